#pragma once

#include "model/space/space_matrix.h"

#include <memory>

// State of the space workspace shared by its handlers; it outlives the space window.
namespace space {

class CTeleso;

// The space's action log, relative to the working folder, without ".txt".
inline constexpr char16_t LogBaseName[] = u"./logs/log3d";

// The loaded solid, or none.
extern std::unique_ptr<CTeleso> CurrentSolid;
// The last transformation; all zeros at start and never reset.
extern SpaceMatrix LastSpaceMatrix;
// Pixel of the space origin in the drawing surface.
extern int ScreenCentreX;
extern int ScreenCentreY;
// Track bar positions for which the solid was last brought up to date.
extern int PrevTranslationPos;
extern int PrevRotationPos;
extern int PrevScalePos;
extern int PrevDeformationPos;

// Back to the state at program start (tests).
void ResetSpaceState();

} // namespace space
