#pragma once

#include <QPointF>
#include <QColor>
#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <span>

namespace common {

class Canvas;

// "Popisky vrcholů": where a vertex's name goes. A box of `size` beside the vertex
// at `at`, in the widest angle between the lines that leave it (their directions
// in pixels; zero ones are ignored), so far out that neither line bounding that
// angle comes within `margin` pixels of it. With no line, above and to the right.
QRectF LabelBox(QPointF at, std::span<const QPointF> directions, QSizeF size, double margin = 3.0);

// A vertex's name and the pixels it takes, placed by LabelBox for the canvas's
// font and lines.
struct PlacedLabel {
    QRect box;
    QString text;
};
PlacedLabel PlaceVertexLabel(const Canvas& canvas, QPointF at, std::span<const QPointF> directions, QString text);
// Writes the names, each on the picture's background: readable over any line.
void DrawLabels(Canvas& canvas, std::span<const PlacedLabel> labels);
// Whether a text of the picture at `box` would run into one of the names.
bool HitsLabel(std::span<const PlacedLabel> labels, const QRect& box);
// Whether a text at `box` would touch a line of the picture: one of `lines`
// passes through the box or its ring of one pixel around it.
bool HitsLine(std::span<const QLineF> lines, const QRect& box);

} // namespace common
