#include "ui/common/vertex_labels.h"

#include "model/common/numbers.h"
#include "ui/common/paint_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace common {

namespace {

// Lines at an angle narrower than this leave no room worth looking for.
constexpr double LeastGap = 0.2;

// How far the box reaches from its centre in the direction (x, y) (a unit vector).
double Reach(QSizeF size, double x, double y) { return std::fabs(x) * size.width() / 2 + std::fabs(y) * size.height() / 2; }

} // namespace

QRectF LabelBox(QPointF at, std::span<const QPointF> directions, QSizeF size, double margin)
{
    std::array<double, 16> angles{};
    std::size_t count = 0;
    for (const QPointF& d : directions)
        if ((d.x() != 0.0 || d.y() != 0.0) && std::isfinite(d.x()) && std::isfinite(d.y()) && count < angles.size())
            angles[count++] = std::atan2(d.y(), d.x());
    constexpr double Turn = 2 * std::numbers::pi;
    double middle = -std::numbers::pi / 4; // above and to the right: pixel rows grow downwards
    double half = std::numbers::pi;
    if (count > 0) {
        std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
        // The widest gap between neighbouring directions, going round.
        double widest = -1.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double from = angles[i];
            const double to = i + 1 < count ? angles[i + 1] : angles[0] + Turn;
            if (to - from > widest) {
                widest = to - from;
                middle = from + widest / 2;
            }
        }
        if (count == 1)
            widest = Turn;
        half = std::max(widest, LeastGap) / 2;
    }
    const double ux = std::cos(middle);
    const double uy = std::sin(middle);
    // Clear of the vertex along the middle of the gap ...
    double distance = Reach(size, ux, uy) + margin;
    // ... and of both lines bounding it, where they run beside the box.
    if (half < std::numbers::pi / 2) {
        for (const double side : {-1.0, 1.0}) {
            const double ray = middle + side * half;
            // The normal of the line towards the middle of the gap.
            const double nx = std::cos(ray - side * std::numbers::pi / 2);
            const double ny = std::sin(ray - side * std::numbers::pi / 2);
            distance = std::max(distance, (Reach(size, nx, ny) + margin) / std::sin(half));
        }
    }
    const QPointF centre(at.x() + distance * ux, at.y() + distance * uy);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

PlacedLabel PlaceVertexLabel(const Canvas& canvas, QPointF at, std::span<const QPointF> directions, QString text)
{
    // Wide lines reach further from their middle: as much more room.
    const QRectF box = LabelBox(at, directions, QSizeF(canvas.TextSize(text)), 3.0 + (canvas.LineWidth() - 1));
    return {QRect(QPoint(RoundToPixel(box.left()), RoundToPixel(box.top())), canvas.TextSize(text)), std::move(text)};
}

void DrawLabels(Canvas& canvas, std::span<const PlacedLabel> labels, const QColor& background)
{
    if (labels.empty())
        return;
    canvas.SetFontColor(Black);
    canvas.SetTextBackground(true, background);
    for (const PlacedLabel& label : labels)
        canvas.TextOut(label.box.left(), label.box.top(), label.text);
}

bool HitsLabel(std::span<const PlacedLabel> labels, const QRect& box)
{
    return std::any_of(labels.begin(), labels.end(), [&box](const PlacedLabel& label) { return label.box.intersects(box); });
}

} // namespace common
