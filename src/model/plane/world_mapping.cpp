/*
 * Converts between world coordinates and pixels with one scale for each axis, and derives from the
 * same ranges a usability test, an equal-scale range and grid lines. HasUsableWidths tries a
 * mapping at the ends of both axes, and EqualUnits applies that test before and after widening.
 * The mapping's constructor checks nothing, so callers that need distinct pixels run
 * HasUsableWidths first.
 */
#include "model/plane/world_mapping.h"

#include "model/common/numbers.h"
#include "model/common/rounding.h"

#include <algorithm>
#include <cmath>

namespace plane {

bool HasUsableWidths(const WorldRect& world, const ScreenRectangle& screen)
{
    const auto usable = [](double width) { return width != 0.0 && std::isfinite(width); };
    if (!usable(world.xmax - world.xmin) || !usable(world.ymax - world.ymin))
        return false;
    const WorldScreenMapping m(world, screen);
    const auto distinct = [](double a, double b) { return std::isfinite(a) && std::isfinite(b) && a != b; };
    // Large coordinates can swallow a pixel's step: near 1e17 doubles lie 16 apart, so a range of
    // 160 over 1000 pixels moves 0.16 a pixel and neighbours coincide. A surface of no width is
    // exempt, as its scale of 0 cannot be mapped back.
    const bool xDistinct = screen.right == screen.left ||
                           (distinct(m.ScreenToWorldX(screen.left), m.ScreenToWorldX(screen.left + 1)) &&
                            distinct(m.ScreenToWorldX(screen.right - 1), m.ScreenToWorldX(screen.right)));
    const bool yDistinct = screen.bottom == screen.top ||
                           (distinct(m.ScreenToWorldY(screen.top), m.ScreenToWorldY(screen.top + 1)) &&
                            distinct(m.ScreenToWorldY(screen.bottom - 1), m.ScreenToWorldY(screen.bottom)));
    return std::isfinite(m.PixelsPerUnitX()) && std::isfinite(m.PixelsPerUnitY()) && xDistinct && yDistinct;
}

WorldRect EqualUnits(const WorldRect& world, const ScreenRectangle& screen)
{
    const double w = screen.right - screen.left;
    const double h = screen.bottom - screen.top;
    if (w <= 0 || h <= 0 || !HasUsableWidths(world, screen))
        return world;
    const double dx = world.xmax - world.xmin;
    const double dy = world.ymax - world.ymin;
    // The axis with fewer pixels a unit keeps its range; the other is widened
    // to that many pixels a unit.
    const double kx = w / std::fabs(dx);
    // For -50 to 50 on both axes over 800 x 400 pixels, kx is 8 and ky is 4, so x widens to 800 /
    // 4 = 200 units, -100 to 100.
    const double ky = h / std::fabs(dy);
    WorldRect equal = world;
    if (kx < ky) {
        const double wide = std::copysign(h / kx, dy);
        // Halving before adding keeps the sum of two huge limits from overflowing.
        const double centre = world.ymin / 2 + world.ymax / 2;
        equal.ymin = centre - wide / 2;
        equal.ymax = centre + wide / 2;
    } else if (ky < kx) {
        const double wide = std::copysign(w / ky, dx);
        const double centre = world.xmin / 2 + world.xmax / 2;
        equal.xmin = centre - wide / 2;
        equal.xmax = centre + wide / 2;
    }
    // Widening can push the limits beyond what maps distinctly; the range as given is then kept.
    return HasUsableWidths(equal, screen) ? equal : world;
}

AxisGrid GridOf(double from, double to, int pixels)
{
    AxisGrid grid;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const double span = high - low;
    if (pixels <= 0 || !std::isfinite(span) || span <= 0.0)
        return grid;
    // The world length of the smallest allowed gap: -50 to 50 over 800 pixels gives 40 * 0.125 =
    // 5, hence step 5 and lines -10 to 10; over 600 pixels it is about 6.67, hence step 10 and
    // lines -5 to 5.
    const double least = AxisGrid::MinGridPixels * (span / pixels);
    if (!std::isnormal(least))
        return grid;
    // The power of ten at or below the least step, then the first of 1, 2, 5, 10
    // times it that is not below it (a little slack for the power's rounding).
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    double step = 0.0;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= least * (1.0 - 1e-12))
            break;
    }
    // Rounding inwards keeps the lines within the range. With no multiple inside, last comes out
    // below first and the grid is empty.
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    // A usable axis has far fewer lines than this and far smaller multiples.
    constexpr double Bound = 1e15;
    // Must precede the casts below, since converting a double outside the range of long long is
    // undefined.
    if (!std::isnormal(step) || !std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > Bound ||
        std::fabs(last) > Bound || last - first > pixels)
        return grid;
    grid.step = step;
    grid.first = static_cast<long long>(first);
    grid.last = static_cast<long long>(last);
    return grid;
}

// A reversed range gives a negative scale, which mirrors the axis with no special case elsewhere.
WorldScreenMapping::WorldScreenMapping(const WorldRect& world, const ScreenRectangle& screen)
    : world_(world), screen_(screen),
      kx_(static_cast<double>(screen.right - screen.left) / (world.xmax - world.xmin)),
      ky_(static_cast<double>(screen.bottom - screen.top) / (world.ymax - world.ymin))
{
}

int WorldScreenMapping::WorldToScreenX(double x) const
{
    return common::RoundToPixel(screen_.left + (x - world_.xmin) * kx_);
}

int WorldScreenMapping::WorldToScreenY(double y) const
{
    // Measured down from ymax because rows grow downwards: y = ymax lands on the top row.
    return common::RoundToPixel(screen_.top + (world_.ymax - y) * ky_);
}

double WorldScreenMapping::ScreenToWorldX(int px) const { return world_.xmin + (px - screen_.left) / kx_; }

double WorldScreenMapping::ScreenToWorldY(int py) const { return world_.ymax - (py - screen_.top) / ky_; }

} // namespace plane
