#pragma once

// Rounding doubles to ints: half to even, never out of range.
namespace common {

// Nearest integer, halves to the even neighbour; NaN gives 0 and values beyond
// the int range give its ends, so no out-of-range double is ever converted.
int RoundHalfEven(double v);

// A pixel position: rounded half to even and kept within +-2^30, far outside any
// surface, so that drawing offsets from it never overflow an int.
inline constexpr int PixelLimit = 1 << 30;
int RoundToPixel(double v);

} // namespace common
