#include "model/space/space_state.h"

#include "model/space/solid.h"

namespace space {

std::unique_ptr<CTeleso> CurrentSolid;
SpaceMatrix LastSpaceMatrix{};
int ScreenCentreX = 0;
int ScreenCentreY = 0;
int PrevTranslationPos = 0;
int PrevRotationPos = 0;
int PrevScalePos = 0;
int PrevDeformationPos = 0;

void ResetSpaceState()
{
    CurrentSolid.reset();
    LastSpaceMatrix = SpaceMatrix{};
    ScreenCentreX = ScreenCentreY = 0;
    PrevTranslationPos = PrevRotationPos = PrevScalePos = PrevDeformationPos = 0;
}

} // namespace space
