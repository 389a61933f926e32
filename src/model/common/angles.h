#pragma once

// Angles in extended precision, so that a turn's matrix is the nearest doubles to
// the exact values.
namespace common {

// Degrees to radians: v * pi / 180 in extended precision, rounded to a double.
double DegToRad(double degrees);
// Sine and cosine computed in extended precision and rounded to a double.
double SinExt(double radians);
double CosExt(double radians);

} // namespace common
