#pragma once

#include "model/common/applied_matrices.h"
#include "model/common/change_signal.h"
#include "model/common/history.h"
#include "model/plane/plane_matrix.h"
#include "model/plane/plane_transforms.h"
#include "model/plane/polygon.h"
#include "model/plane/world_mapping.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The plane workspace's state, shared by its handlers, and the operations on it.
// Only this module and the plane window touch the state; what it computes comes
// from the pure functions of plane_matrix.h and plane_transforms.h.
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

// Announces every change of the polygon or of LastPlaneMatrix made through the
// operations below.
common::ChangeSignal& Changes();

// Moves every vertex of CurrentPolygon by M and recomputes its centre. A result
// that would not be finite leaves the polygon as it is and raises
// common::RangeError.
void TransformPolygon(PlaneMatrix m);

// A left click at pixel (x, y): a new vertex at the world point under it, or,
// with all ten entered, the polygon closed. A right click: the polygon closed
// once it has three vertices. Nothing happens to a closed polygon.
void ClickVertex(int x, int y, const WorldScreenMapping& mapping);
// The same with the new vertex at the world point `at` ("Přichytit k mřížce").
void ClickVertexAt(PlanePoint at);
void ClickClose();
// "Smazat": no vertices, open again; the centre keeps its value.
void ClearPolygon();
// "Načíst polygon…": the vertices read become the polygon, as one action; one of
// three or more is closed, its centre computed, and it is the new original.
// "Vrcholy…" leaves it open unless `close` is set.
void LoadPolygon(const CPolygon& read, bool close = true);

// Composes LastPlaneMatrix from the ticked steps, about CurrentPolygon's centre,
// and returns the log text of the press (see the pure ComposePlanePress).
QString ComposePlanePress(const PlaneStaticInput& input);

// Moves the polygon by LastPlaneMatrix. A result that would not be finite is
// refused whole: the polygon stays, LastPlaneMatrix becomes `before` again and
// common::RangeError is raised.
void ApplyLastPlaneMatrix(const PlaneMatrix& before);

// One track bar step: the change since the stored position becomes one matrix,
// which replaces LastPlaneMatrix and moves the polygon; the stored position
// becomes `position`. Scaling and shear bars count in fiftieths.
void RotationStep(int position, bool aboutCentre);
void TranslationStep(int position, Axis axis);
void ScaleStep(int position, Axis axis);
void ShearStep(int position, Axis axis);

// The polygon as it was when it was last closed, or none yet.
extern std::optional<CPolygon> OriginalPolygon;
// What the matrices applied to the polygon are made of, their product since it
// was closed, and the polygon before the last of them ("Přehrát"); none of it
// before the first matrix applied.
extern common::AppliedMatrices<PlaneMatrix, CPolygon> Applied;
// "Vlastní matice" and "Použít": `m` becomes the last matrix and moves the figure,
// as one action; a result that would not be finite is refused as a press is.
// False, and nothing done, without a figure.
bool ApplyOwnMatrix(const PlaneMatrix& m);
// "Řetězec transformací": the product of the chain's factors, as "Použít" of
// "Vlastní matice" applies a matrix, the factors what it is made of.
bool ApplyChain(std::vector<common::Factor> factors);

// One entry of the way back: the figure, the last matrix, the original and what
// the matrices applied are made of.
struct PlaneSnapshot {
    std::optional<CPolygon> polygon;
    PlaneMatrix last;
    std::optional<CPolygon> original;
    common::AppliedMatrices<PlaneMatrix, CPolygon> applied;
};
// The way back: an action begins (`Begin`) at the first change of the polygon or
// the last matrix; a track bar's drag or key steps are one action together;
// "Zpět" and "Znovu" put the polygon, the last matrix and the original back
// exactly as they were before (after) an action.
common::History<PlaneSnapshot>& PlaneHistory();
// One command, with everything it runs, as one action.
using Action = common::Command<PlaneHistory>;
// "Obnovit původní": the original polygon again, the identity as the last
// matrix; one action. Nothing without an original.
void RestoreOriginal();
// The history starts anew, without an original.
void ClearHistory();
// A new plane window: an empty, open polygon with a history of its own. When it
// closes: no polygon, no history.
void StartPolygon();
void EndPolygon();

// Back to the state at program start (tests).
void ResetPlaneState();

} // namespace plane
