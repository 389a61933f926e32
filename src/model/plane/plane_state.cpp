#include "model/plane/plane_state.h"

namespace plane {

PlaneMatrix LastPlaneMatrix{};
std::unique_ptr<CPolygon> CurrentPolygon;
int PrevRotationPos = 0;
int PrevTranslationPos = 0;
int PrevScalePos = 0;
int PrevShearPos = 0;

void ResetPlaneState()
{
    LastPlaneMatrix = PlaneMatrix{};
    CurrentPolygon.reset();
    PrevRotationPos = PrevTranslationPos = PrevScalePos = PrevShearPos = 0;
}

} // namespace plane
