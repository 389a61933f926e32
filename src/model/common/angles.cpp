/*
 * Angles are worked out in long double and narrowed only on return, so the intermediate steps add
 * no double rounding of their own.
 */
#include "model/common/angles.h"

#include <cmath>
#include <numbers>

namespace common {

double DegToRad(double degrees)
{
    return static_cast<double>(degrees * std::numbers::pi_v<long double> / 180.0L);
}

double SinExt(double radians) { return static_cast<double>(std::sin(static_cast<long double>(radians))); }

double CosExt(double radians) { return static_cast<double>(std::cos(static_cast<long double>(radians))); }

} // namespace common
