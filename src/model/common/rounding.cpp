/*
 * Rounds doubles to int, saturating before the cast, because casting an out-of-range double is
 * undefined behaviour.
 */
#include "model/common/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {

int RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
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
