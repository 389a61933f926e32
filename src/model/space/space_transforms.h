#pragma once

#include "model/common/composition.h"
#include "model/common/static_entry.h"
#include "model/common/track_steps.h"
#include "model/space/space_matrix.h"

#include <QString>
#include <vector>

// The space's transformations as pure functions: each takes what it uses. The
// space's state module (space_state.h) applies them to the current solid.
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

// Composes into `composed`, from the identity, the ticked steps (translations,
// rotations about X, Y, Z through the origin, scalings, deformations YZ, XZ, XY)
// and returns the log text, whose pieces stand in another order (rotations
// first, deformations XY, XZ, YZ). A text that does not convert raises
// ConversionError, leaving `composed` as composed so far. With `factors`, every
// step composed is added to it with its name, in the order the product applies it.
QString ComposeSpacePress(const SpaceStaticInput& input, SpaceMatrix& composed,
                          std::vector<common::Factor>* factors = nullptr);
// The same with the factors' names written only when asked for.
QString ComposeSpacePress(const SpaceStaticInput& input, SpaceMatrix& composed, common::LazyFactors* factors);

enum class Axis { X, Y, Z };
enum class AxisPair { XY, XZ, YZ };

// The matrix of one track bar step, the change since the stored position: world
// units, degrees, a scaling factor, a deformation.
SpaceMatrix TranslationStepMatrix(double delta, Axis axis);
SpaceMatrix RotationStepMatrix(int degrees, Axis axis);
SpaceMatrix ScaleStepMatrix(double factor, Axis axis);
SpaceMatrix DeformationStepMatrix(double deformation, AxisPair pair);

// The factor of the same step, named.
common::Factor TranslationStepFactor(double delta, Axis axis);
common::Factor RotationStepFactor(double degrees, Axis axis);
common::Factor ScaleStepFactor(double factor, Axis axis);
common::Factor DeformationStepFactor(double deformation, AxisPair pair);

} // namespace space
