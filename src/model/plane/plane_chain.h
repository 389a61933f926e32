#pragma once

#include "model/common/chain.h"

// The plane's kinds of factor for "Řetězec transformací".
namespace plane {

// In this order in "Přidat" and by these indices in a link.
enum class ChainKind {
    Translation,
    RotationOrigin,
    RotationCentre,
    RotationPoint,
    ScalingOrigin,
    ScalingCentre,
    ScalingPoint,
    ShearX,
    ShearY,
    ReflectionX,
    ReflectionY,
    ReflectionDiagonal,
    ReflectionLine,
    PointReflection,
    Matrix,
};

// The plane's kinds: 3 x 3 matrices, "retezec rovina" in a file.
const common::ChainKinds& PlaneChainKinds();

} // namespace plane
