#pragma once

#include "model/plane/plane_matrix.h"
#include "model/plane/polygon.h"

#include <memory>

// State of the plane workspace shared by its handlers.
namespace plane {

// The plane's action log, relative to the working folder, without ".txt".
inline constexpr char16_t LogBaseName[] = u"./logs/log2d";

// The last transformation; all zeros at start and never reset.
extern PlaneMatrix LastPlaneMatrix;
// The one polygon, created and destroyed with the plane window.
extern std::unique_ptr<CPolygon> CurrentPolygon;
// Track bar positions for which the polygon was last brought up to date.
extern int PrevRotationPos;
extern int PrevTranslationPos;
extern int PrevScalePos;
extern int PrevShearPos;

// Back to the state at program start (tests).
void ResetPlaneState();

} // namespace plane
