#pragma once

#include "model/common/static_entry.h"
#include "model/space/space_matrix.h"

#include <QString>

namespace space {

using common::StaticEntry;

struct SpaceStaticInput {
    StaticEntry translateX; // edt1
    StaticEntry translateY; // edt2
    StaticEntry translateZ; // edt3
    StaticEntry rotateX;    // edt4, degrees
    StaticEntry rotateY;    // edt5, degrees
    StaticEntry rotateZ;    // edt6, degrees
    StaticEntry scaleX;     // edt7
    StaticEntry scaleY;     // edt8
    StaticEntry scaleZ;     // edt9
    StaticEntry deformXY;   // edt10
    StaticEntry deformXZ;   // edt11
    StaticEntry deformYZ;   // edt12
};

// Composes LastSpaceMatrix from the ticked steps (translations, rotations about
// X, Y, Z through the origin, scalings, deformations YZ, XZ, XY) and returns the
// log text, whose pieces stand in another order (rotations first, deformations
// XY, XZ, YZ). A text that does not convert raises ConversionError, leaving the
// matrix as composed so far.
QString ComposeSpacePress(const SpaceStaticInput& input);

// Moves the solid by LastSpaceMatrix. A result that would not be finite is
// refused whole: the solid stays, LastSpaceMatrix becomes `before` again and
// common::RangeError is raised.
void ApplyLastSpaceMatrix(const SpaceMatrix& before);

enum class Axis { X, Y, Z };
enum class AxisPair { XY, XZ, YZ };

// One track bar step: the change since the stored position becomes one matrix,
// which replaces LastSpaceMatrix and moves the solid; the stored position becomes
// `position`. Scaling counts in fiftieths, deformation in twentieths.
void TranslationStep(int position, Axis axis);
void RotationStep(int position, Axis axis);
void ScaleStep(int position, Axis axis);
void DeformationStep(int position, AxisPair pair);

} // namespace space
