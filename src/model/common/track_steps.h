#pragma once

// The track bars' arithmetic, shared by both workspaces' step builders and panels.
namespace common {

// Positions of a bar per unit of the value it changes: rotation and translation
// move one degree or one world unit a position; a scaling bar 1/50 of the factor's
// change, the plane's shear 1/50, the space's deformation 1/20.
inline constexpr int WholeUnitPositions = 1;
inline constexpr int ScalePositions = 50;
inline constexpr int ShearPositions = 50;
inline constexpr int DeformationPositions = 20;

// A track bar's change between two positions counted in fractions of a value
// (each quotient taken as a real, the difference rounded to a double).
double StepDelta(int position, int previous, int unitsPerValue);
// The factor of a scaling step of d: 1 + d up, 1 / (1 - d) down, so that a step
// and its opposite cancel.
double ScaleStepFactor(double d);

// A bar moved to `position` from the position it was last stepped at, which
// becomes `position`: the change in whole units (rotation, translation), in
// values of `unitsPerValue` positions each, or as a scaling step's factor.
int TakeStep(int position, int& previous);
double TakeStep(int position, int& previous, int unitsPerValue);
double TakeScaleStep(int position, int& previous);

} // namespace common
