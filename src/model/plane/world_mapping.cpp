#include "model/plane/world_mapping.h"

#include "model/common/numbers.h"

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
    const double ky = h / std::fabs(dy);
    WorldRect equal = world;
    if (kx < ky) {
        const double wide = std::copysign(h / kx, dy);
        const double centre = world.ymin / 2 + world.ymax / 2;
        equal.ymin = centre - wide / 2;
        equal.ymax = centre + wide / 2;
    } else if (ky < kx) {
        const double wide = std::copysign(w / ky, dx);
        const double centre = world.xmin / 2 + world.xmax / 2;
        equal.xmin = centre - wide / 2;
        equal.xmax = centre + wide / 2;
    }
    return HasUsableWidths(equal, screen) ? equal : world;
}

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
    return common::RoundToPixel(screen_.top + (world_.ymax - y) * ky_);
}

double WorldScreenMapping::ScreenToWorldX(int px) const { return world_.xmin + (px - screen_.left) / kx_; }

double WorldScreenMapping::ScreenToWorldY(int py) const { return world_.ymax - (py - screen_.top) / ky_; }

} // namespace plane
