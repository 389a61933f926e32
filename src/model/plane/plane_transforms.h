#pragma once

#include "model/common/static_entry.h"
#include "model/plane/plane_matrix.h"

#include <QString>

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

// Composes LastPlaneMatrix from the ticked steps in their fixed order and returns
// the log text of the press. Each value is converted when its step is reached;
// a text that does not convert raises ConversionError, leaving LastPlaneMatrix
// as composed so far. Steps about the centre pivot on the centre as moved by the
// steps before them.
QString ComposePlanePress(const PlaneStaticInput& input);

// Moves the polygon by LastPlaneMatrix. A result that would not be finite is
// refused whole: the polygon stays, LastPlaneMatrix becomes `before` again and
// common::RangeError is raised.
void ApplyLastPlaneMatrix(const PlaneMatrix& before);

enum class Axis { X, Y };

// One track bar step: the change since the stored position becomes one matrix,
// which replaces LastPlaneMatrix and moves the polygon; the stored position
// becomes `position`. Scaling and shear bars count in fiftieths.
void RotationStep(int position, bool aboutCentre);
void TranslationStep(int position, Axis axis);
void ScaleStep(int position, Axis axis);
void ShearStep(int position, Axis axis);

} // namespace plane
