#pragma once

#include <QPoint>
#include <QRect>
#include <initializer_list>

class QWidget;

namespace common {

// A control and its fixed place in its parent, in pixels: a rectangle, or a top
// left corner alone for a label that keeps its own size. Each panel and dialog
// gives all of its places in one table of these.
struct Place {
    Place(QWidget* control, const QRect& rect) : control(control), rect(rect) {}
    Place(QWidget* control, const QPoint& at) : control(control), rect(at, QSize()) {}
    QWidget* control;
    QRect rect;
};

void PlaceAll(std::initializer_list<Place> table);

} // namespace common
