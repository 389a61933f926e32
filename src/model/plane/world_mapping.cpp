#include "model/plane/world_mapping.h"

#include "model/common/numbers.h"

#include <cmath>

namespace plane {

bool HasUsableWidths(const WorldRect& world)
{
    const auto usable = [](double width) { return width != 0.0 && std::isfinite(width); };
    return usable(world.xmax - world.xmin) && usable(world.ymax - world.ymin);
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
