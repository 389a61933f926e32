#pragma once

#include "model/common/chain.h"

namespace space {

class CTeleso;

// In this order in "Přidat" and by these indices in a link.
enum class ChainKind {
    Translation,
    RotationX,
    RotationY,
    RotationZ,
    RotationLine,
    ScalingOrigin,
    ScalingCentre,
    ScalingPoint,
    DeformationXY,
    DeformationXZ,
    DeformationYZ,
    ReflectionXY,
    ReflectionYZ,
    ReflectionZX,
    Matrix,
};

// The space's kinds: 4 x 4 matrices, "retezec prostor" in a file.
const common::ChainKinds& SpaceChainKinds();

// The centre of the solid's vertices (their mean); the origin for none.
common::ChainPoint VerticesCentre(const CTeleso* solid);

} // namespace space
