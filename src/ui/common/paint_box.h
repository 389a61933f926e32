#pragma once

#include "model/common/colours.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

namespace common {

// Drawing with a pen position: move-to, line-to (end point not painted), text-out.
// Every segment is clipped to a margin around the surface before QPainter sees it,
// so far-away or extreme pixel positions never reach the raster engine.
class Canvas {
public:
    Canvas(QPainter& painter, const QRect& surface);

    void SetPenColor(ColourValue colour);
    void SetFontColor(ColourValue colour);
    // Text drawn on the given background (true) or with no background box (false).
    void SetTextBackground(bool opaque, const QColor& background = {});

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Writes text with its top-left corner at (x, y).
    void TextOut(int x, int y, const QString& text);

    QPainter& Painter() { return painter_; }

private:
    QPainter& painter_;
    QRectF guard_;
    QPoint pen_;
    QColor penColour_;
    QColor fontColour_;
    // Which of the two the painter holds now, so that it changes pens only when needed.
    enum class Pen { None, Line, Text } current_ = Pen::None;
};

QColor ToQColor(ColourValue colour);

// The drawing surface: forwards paint, mouse-down and resize to its window.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(Canvas&)> onPaint;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;
    std::function<void()> onResize;

    // The same drawing as a paint event, onto any paint device (images, benchmarks).
    void PaintOnto(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace common
