#pragma once

#include <QPointF>
#include <QColor>
#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <span>
#include <utility>
#include <vector>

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
// The name of vertex i under the prefix ("V1", "C2"): made once, then shared.
QString VertexName(QStringView prefix, int i);
// Writes the names, each on the picture's background: readable over any line.
void DrawLabels(Canvas& canvas, std::span<const PlacedLabel> labels);
// Whether hypot(x, y) < distance, without working the root out where the
// squares tell.
bool Within(double x, double y, double distance);

// Numbers grouped by bucket, each bucket's in the order given: Of(b) lists the
// items of the (bucket, item) pairs whose bucket is b. Buckets outside
// 0..bucketCount-1 are left out.
class Buckets {
public:
    Buckets() = default;
    Buckets(std::span<const std::pair<int, int>> pairs, int bucketCount);
    std::span<const int> Of(int bucket) const;

private:
    std::vector<int> starts_; // each bucket's first item, and the end
    std::vector<int> items_;
};

// Which of a picture's segments pass by each of its points: a grid over the
// points' area holds each segment in the cells it passes within `reach` of.
// Near(p), for one of the points, lists in the order given every segment that
// comes within `reach` of p, and a few more.
class SegmentsNear {
public:
    struct Segment {
        int index;
        QPointF a;
        QPointF b;
    };
    SegmentsNear(std::span<const Segment> segments, std::span<const QPointF> points, double reach);
    std::span<const int> Near(QPointF p) const;

private:
    int ColumnOf(double x) const;
    int RowOf(double y) const;
    double left_ = 0.0;
    double top_ = 0.0;
    double cell_ = 1.0;
    double perCell_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    Buckets cells_; // each cell's segments
};

// Whether a text of the picture at `box` would run into one of the names.
bool HitsLabel(std::span<const PlacedLabel> labels, const QRect& box);
// Whether a text at `box` would touch a line of the picture: one of `lines`
// passes through the box or its ring of one pixel around it.
bool HitsLine(std::span<const QLineF> lines, const QRect& box);

} // namespace common
