#pragma once

#include "model/common/composition.h"
#include "model/common/static_entry.h"
#include "model/plane/plane_matrix.h"

#include <QString>
#include <vector>

// The plane's transformations as pure functions: each takes what it uses. The
// plane's state module (plane_state.h) applies them to the current polygon.
namespace plane {

using common::StaticEntry;

struct PlaneStaticInput {
    StaticEntry translateX;   // edt1
    StaticEntry translateY;   // edt2
    StaticEntry rotateOrigin; // edt3, degrees
    StaticEntry rotateCentre; // edt4, degrees
    StaticEntry scaleX;       // edt5
    StaticEntry scaleY;       // edt6
    StaticEntry shearX;       // edt7
    StaticEntry shearY;       // edt8
};

// Composes into `composed`, from the identity, the ticked steps in their fixed
// order and returns the log text of the press. Each value is converted when its
// step is reached; a text that does not convert raises ConversionError, leaving
// `composed` as composed so far. Steps about the centre pivot on `centre` as
// moved by the steps before them. With `factors`, every simple matrix composed is
// added to it with its name, in the order the product applies it (a step about
// the centre as the move of the centre to the origin, the step, the move back).
QString ComposePlanePress(const PlaneStaticInput& input, PlanePoint centre, PlaneMatrix& composed,
                          std::vector<common::Factor>* factors = nullptr);
// The same with the factors' names written only when asked for.
QString ComposePlanePress(const PlaneStaticInput& input, PlanePoint centre, PlaneMatrix& composed,
                          common::LazyFactors* factors);

enum class Axis { X, Y };

// The matrix of one track bar step, the change since the stored position:
// degrees, world units, a scaling factor, a shear. Those about the centre pivot
// on `centre`.
PlaneMatrix RotationStepMatrix(double degrees, bool aboutCentre, PlanePoint centre);
PlaneMatrix TranslationStepMatrix(double delta, Axis axis);
PlaneMatrix ScaleStepMatrix(double factor, Axis axis, PlanePoint centre);
PlaneMatrix ShearStepMatrix(double shear, Axis axis, PlanePoint centre);

// A bar's action as one named factor with its whole amount (the steps of a drag
// together): the matrix of one step of that amount, about the centre for those
// that pivot on it; a rotation about the centre turns about it in a replay.
common::Factor RotationStepFactor(double degrees, bool aboutCentre, PlanePoint centre);
common::Factor TranslationStepFactor(double delta, Axis axis);
common::Factor ScaleStepFactor(double factor, Axis axis, PlanePoint centre);
common::Factor ShearStepFactor(double shear, Axis axis, PlanePoint centre);

} // namespace plane
