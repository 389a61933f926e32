#include "ui/common/vertex_labels.h"

#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "ui/common/paint_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace common {

namespace {

// Lines at an angle narrower than this leave no room worth looking for.
constexpr double LeastGap = 0.2;
// No name is put further from its vertex than this.
constexpr double FarthestOut = 400.0;

struct Direction {
    double x;
    double y;
};

// Whether a box of half sides (w, h), centred at distance t along u from the
// vertex, meets the line leaving the vertex along r: whether some s >= 0 has
// |t u - s r| within (w, h) on both axes.
bool Meets(double t, Direction u, Direction r, double w, double h)
{
    double low = 0.0;
    double high = std::numeric_limits<double>::infinity();
    const auto within = [&](double centre, double along, double half) {
        if (along == 0.0)
            return std::fabs(centre) <= half;
        double a = (centre - half) / along;
        double b = (centre + half) / along;
        if (a > b)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        return low <= high;
    };
    return within(t * u.x, r.x, w) && within(t * u.y, r.y, h);
}

// How far out along u the box of half sides (w, h) still meets the vertex or one
// of the lines (their directions of any length): every such stretch runs from the vertex out (at the vertex the
// box holds it and meets every line), and Meets's conditions are linear in t,
// each giving a bound of its own; infinity where the box never leaves a line.
double Reach(Direction u, std::span<const Direction> lines, double w, double h)
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    // |t along| <= half up to this t.
    const auto within = [](double along, double half) { return along != 0.0 ? half / std::fabs(along) : Never; };
    double reach = std::min(within(u.x, w), within(u.y, h));
    for (const Direction& r : lines) {
        // The box's stretch of the line, s from k t - half/|r| to k t + half/|r|
        // on each axis, must reach s >= 0 and overlap the other axis's.
        double most = Never;
        // One axis: its slope k and half width of the stretch, and the bound it sets.
        const auto axis = [&](double along, double towards, double half, double& k, double& width) {
            if (along == 0.0) {
                most = std::min(most, within(towards, half));
                return;
            }
            k = towards / along;
            width = half / std::fabs(along);
            if (k < 0.0)
                most = std::min(most, width / -k);
        };
        double kx = 0.0;
        double ky = 0.0;
        double wx = 0.0;
        double wy = 0.0;
        axis(r.x, u.x, w, kx, wx);
        axis(r.y, u.y, h, ky, wy);
        if (r.x != 0.0 && r.y != 0.0 && kx != ky)
            most = std::min(most, (wx + wy) / std::fabs(kx - ky));
        reach = std::max(reach, most);
    }
    return reach;
}

} // namespace

QRectF LabelBox(QPointF at, std::span<const QPointF> directions, QSizeF size, double margin)
{
    // The lines' directions: as given (their lengths do not change the reach) or,
    // where their squares overflow or vanish, scaled to length 1, for the reach;
    // and of length 1 by hypot, made only when the test itself is asked.
    // (Only the first `count` of each are set and read.)
    std::array<Direction, 16> taken;
    std::array<Direction, 16> ways;
    std::array<Direction, 16> lines;
    bool exact = false;
    std::array<double, 16> angles;
    std::size_t count = 0;
    for (const QPointF& d : directions) {
        if (count == angles.size())
            break;
        // A line of finite, nonzero length; where the squares neither overflow nor
        // vanish, they tell without hypot.
        const double square = d.x() * d.x() + d.y() * d.y();
        if (std::isfinite(square) && square > 1e-290) {
            ways[count] = {d.x(), d.y()};
        } else {
            const double length = std::hypot(d.x(), d.y());
            if (!(length > 0.0 && std::isfinite(length)))
                continue;
            ways[count] = {d.x() / length, d.y() / length};
        }
        taken[count] = {d.x(), d.y()};
        angles[count++] = std::atan2(d.y(), d.x());
    }
    constexpr double Turn = 2 * std::numbers::pi;
    double middle = -std::numbers::pi / 4; // above and to the right: pixel rows grow downwards
    if (count > 0) {
        std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
        // The middle of the widest gap between neighbouring directions, going round.
        double widest = -1.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double from = angles[i];
            const double to = i + 1 < count ? angles[i + 1] : angles[0] + Turn;
            if (to - from > widest) {
                widest = to - from;
                middle = from + std::max(widest, LeastGap) / 2;
            }
        }
    }
    const Direction u{std::cos(middle), std::sin(middle)};
    // The box grown by the margin is clear of the vertex and of every line from
    // some distance on (each line meets it over a stretch from the vertex out):
    // the least such distance, to a hundredth of a pixel.
    const double w = size.width() / 2 + margin;
    const double h = size.height() / 2 + margin;
    const auto clear = [&](double t) {
        if (std::fabs(t * u.x) <= w && std::fabs(t * u.y) <= h)
            return false;
        if (!exact) {
            for (std::size_t i = 0; i < count; ++i) {
                const double length = std::hypot(taken[i].x, taken[i].y);
                lines[i] = {taken[i].x / length, taken[i].y / length};
            }
            exact = true;
        }
        for (std::size_t i = 0; i < count; ++i)
            if (Meets(t, u, lines[i], w, h))
                return false;
        return true;
    };
    // The search halves towards the least clear distance with the test above. The
    // reach decides each step at once; a step within a hair of it is left to the
    // test itself, so that every step, and the place found, are the test's own.
    const double reach = Reach(u, std::span(ways.data(), count), w, h);
    const double hair = 1e-5 * (1.0 + reach);
    const auto clearAt = [&](double t) {
        if (!(reach < std::numeric_limits<double>::infinity()))
            return false;
        if (t > reach + hair)
            return true;
        if (t < reach - hair)
            return false;
        return clear(t);
    };
    double near = 0.0;
    double far = FarthestOut;
    if (clearAt(far)) {
        // The halving visits only multiples of 400 / 2^16 and ends at the first
        // clear one after one that is not: where neither multiple next to the
        // reach lies within a hair of it, that is the one just beyond it.
        constexpr double Step = FarthestOut / 65536;
        const double below = std::floor(reach / Step) * Step;
        if (reach - below > hair && below + Step - reach > hair && below + Step <= FarthestOut)
            far = below + Step;
        else
            while (far - near > 0.01) {
                const double t = (near + far) / 2;
                (clearAt(t) ? far : near) = t;
            }
    }
    const QPointF centre(at.x() + far * u.x, at.y() + far * u.y);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

PlacedLabel PlaceVertexLabel(const Canvas& canvas, QPointF at, std::span<const QPointF> directions, QString text)
{
    // Wide lines reach further from their middle: as much more room.
    const QSize size = canvas.TextSize(text);
    const QRectF box = LabelBox(at, directions, QSizeF(size), 3.0 + (canvas.LineWidth() - 1));
    return {QRect(QPoint(RoundToPixel(box.left()), RoundToPixel(box.top())), size), std::move(text)};
}

Buckets::Buckets(std::span<const std::pair<int, int>> pairs, int bucketCount)
    : starts_(static_cast<std::size_t>(std::max(bucketCount, 0)) + 1, 0)
{
    // Counted, then filled in the pairs' order.
    const auto in = [&](int bucket) { return bucket >= 0 && bucket < bucketCount; };
    for (const auto& [bucket, item] : pairs)
        if (in(bucket))
            ++starts_[static_cast<std::size_t>(bucket) + 1];
    for (std::size_t i = 1; i < starts_.size(); ++i)
        starts_[i] += starts_[i - 1];
    items_.resize(static_cast<std::size_t>(starts_.back()));
    std::vector<int> filled(starts_.begin(), starts_.end() - 1);
    for (const auto& [bucket, item] : pairs)
        if (in(bucket))
            items_[static_cast<std::size_t>(filled[static_cast<std::size_t>(bucket)]++)] = item;
}

std::span<const int> Buckets::Of(int bucket) const
{
    if (bucket < 0 || static_cast<std::size_t>(bucket) + 1 >= starts_.size())
        return {};
    const auto from = static_cast<std::size_t>(starts_[static_cast<std::size_t>(bucket)]);
    const auto to = static_cast<std::size_t>(starts_[static_cast<std::size_t>(bucket) + 1]);
    return std::span(items_).subspan(from, to - from);
}

bool Within(double x, double y, double distance)
{
    // The sum of the squares is within a few parts in 1e16 of the root's square;
    // a hair either side of the bound, the root itself decides.
    const double square = x * x + y * y;
    const double bound = distance * distance;
    if (bound > 1e-280 && bound < 1e280) {
        if (square < bound * (1 - 1e-9))
            return true;
        if (square > bound * (1 + 1e-9))
            return false;
    }
    return std::hypot(x, y) < distance;
}

SegmentsNear::SegmentsNear(std::span<const Segment> segments, std::span<const QPointF> points, double reach)
{
    if (points.empty())
        return;
    double right = points.front().x();
    double bottom = points.front().y();
    left_ = right;
    top_ = bottom;
    for (const QPointF& p : points) {
        left_ = std::min(left_, p.x());
        right = std::max(right, p.x());
        top_ = std::min(top_, p.y());
        bottom = std::max(bottom, p.y());
    }
    // About 16 cells a side, none smaller than 16 pixels.
    constexpr int Side = 16;
    cell_ = std::max({16.0, (right - left_) / Side, (bottom - top_) / Side});
    perCell_ = 1.0 / cell_;
    columns_ = std::clamp(static_cast<int>((right - left_) * perCell_) + 1, 1, Side + 1);
    rows_ = std::clamp(static_cast<int>((bottom - top_) * perCell_) + 1, 1, Side + 1);
    // A pixel more than asked for, against the rounding of the cells' edges.
    const double m = reach + 1.0;
    // Each segment goes into the cells of each row it passes within m of: those
    // its stretch in the row's band, grown by m, spans. Counted, then filled in
    // the segments' order.
    const auto visit = [&](const Segment& s, const auto& cell) {
        if (!std::isfinite(s.a.x()) || !std::isfinite(s.a.y()) || !std::isfinite(s.b.x()) || !std::isfinite(s.b.y())) {
            for (int i = 0; i < columns_ * rows_; ++i)
                cell(i); // no telling where it passes: near every point
            return;
        }
        const double y0 = std::min(s.a.y(), s.b.y()) - m;
        const double y1 = std::max(s.a.y(), s.b.y()) + m;
        if (!(std::max(s.a.x(), s.b.x()) + m >= left_ && std::min(s.a.x(), s.b.x()) - m <= right && y1 >= top_ &&
              y0 <= bottom))
            return; // wholly beside the points' area (or not a place at all)
        const double dy = s.b.y() - s.a.y();
        const double perDy = dy != 0.0 ? 1.0 / dy : 0.0;
        for (int row = RowOf(y0), last = RowOf(y1); row <= last; ++row) {
            const double low = top_ + row * cell_ - m;
            const double high = top_ + (row + 1) * cell_ + m;
            double x0 = std::min(s.a.x(), s.b.x());
            double x1 = std::max(s.a.x(), s.b.x());
            if (dy != 0.0) {
                // The segment's stretch with y from low to high (to a hair: the
                // pixel more covers it).
                double t0 = std::clamp((low - s.a.y()) * perDy, 0.0, 1.0);
                double t1 = std::clamp((high - s.a.y()) * perDy, 0.0, 1.0);
                if (t0 > t1)
                    std::swap(t0, t1);
                const double xa = s.a.x() + t0 * (s.b.x() - s.a.x());
                const double xb = s.a.x() + t1 * (s.b.x() - s.a.x());
                x0 = std::min(xa, xb);
                x1 = std::max(xa, xb);
            }
            for (int column = ColumnOf(x0 - m), end = ColumnOf(x1 + m); column <= end; ++column)
                cell(row * columns_ + column);
        }
    };
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(segments.size() * 8);
    for (const Segment& s : segments)
        visit(s, [&](int cell) { pairs.emplace_back(cell, s.index); });
    cells_ = Buckets(pairs, columns_ * rows_);
}

// Monotonic in x, clamped to the grid (a whole part of a number not below 0
// is its floor): a segment's cells from ColumnOf of its box's left to ColumnOf
// of its right hold every point between. For finite x only.
int SegmentsNear::ColumnOf(double x) const
{
    return static_cast<int>(std::clamp((x - left_) * perCell_, 0.0, double(columns_ - 1)));
}

int SegmentsNear::RowOf(double y) const
{
    return static_cast<int>(std::clamp((y - top_) * perCell_, 0.0, double(rows_ - 1)));
}

std::span<const int> SegmentsNear::Near(QPointF p) const
{
    if (columns_ == 0 || !std::isfinite(p.x()) || !std::isfinite(p.y()))
        return {};
    const std::size_t cell = static_cast<std::size_t>(RowOf(p.y()) * columns_ + ColumnOf(p.x()));
    return cells_.Of(static_cast<int>(cell));
}

QString VertexName(QStringView prefix, int i)
{
    // Each prefix's names so far, for the few prefixes a picture uses.
    thread_local std::vector<std::pair<QString, std::vector<QString>>> made;
    auto kept = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == prefix; });
    if (kept == made.end()) {
        if (made.size() >= 8)
            made.clear();
        made.emplace_back(prefix.toString(), std::vector<QString>{});
        kept = made.end() - 1;
    }
    if (i < 0 || i > 4096)
        return prefix.toString() + QString::number(i);
    std::vector<QString>& names = kept->second;
    if (static_cast<std::size_t>(i) >= names.size())
        names.resize(static_cast<std::size_t>(i) + 1);
    QString& name = names[static_cast<std::size_t>(i)];
    if (name.isNull())
        name = prefix.toString() + QString::number(i);
    return name;
}

void DrawLabels(Canvas& canvas, std::span<const PlacedLabel> labels)
{
    if (labels.empty())
        return;
    canvas.SetFontColor(Black);
    canvas.SetTextBackground(true, canvas.Background());
    for (const PlacedLabel& label : labels)
        canvas.TextOut(label.box.left(), label.box.top(), label.text);
}

bool HitsLine(std::span<const QLineF> lines, const QRect& box)
{
    // The pixels the box covers and one more on each side, as a line's pixels
    // are centred on its coordinates.
    const QRectF ring = QRectF(box).adjusted(-1.5, -1.5, 0.5, 0.5);
    return std::any_of(lines.begin(), lines.end(), [&ring](const QLineF& line) {
        QPointF a = line.p1();
        QPointF b = line.p2();
        return ClipSegment(ring, a, b);
    });
}

bool HitsLabel(std::span<const PlacedLabel> labels, const QRect& box)
{
    return std::any_of(labels.begin(), labels.end(), [&box](const PlacedLabel& label) { return label.box.intersects(box); });
}

} // namespace common
