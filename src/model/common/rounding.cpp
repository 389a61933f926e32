#include "model/common/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {

int RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // Below 2^51 in size, adding and taking away 1.5 * 2^52 rounds to the whole
    // number half to even, as nearbyint does in the usual rounding mode, without
    // its library call; larger numbers are whole already.
    constexpr double Shift = 6755399441055744.0;
    const double r = std::fabs(v) < 2251799813685248.0 ? (v + Shift) - Shift : std::nearbyint(v);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (r <= lo)
        return std::numeric_limits<int>::min();
    if (r >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int RoundToPixel(double v) { return std::clamp(RoundHalfEven(v), -PixelLimit, PixelLimit); }

} // namespace common
