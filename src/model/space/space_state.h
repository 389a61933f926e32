#pragma once

#include "model/common/applied_matrices.h"
#include "model/common/change_signal.h"
#include "model/common/history.h"
#include "model/space/space_matrix.h"
#include "model/space/space_transforms.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The space workspace's state, shared by its handlers, and the operations on it;
// it outlives the space window. Only this module and the space window touch the
// state; what it computes comes from the pure functions of space_matrix.h and
// space_transforms.h.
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

// Announces every change of the solid or of LastSpaceMatrix made through the
// operations below.
common::ChangeSignal& Changes();

// The view's mapping around ScreenCentre as it stands.
SpaceScreenMapping ScreenMapping();

// Loads a solid file into CurrentSolid, reusing the one there is; a file that
// cannot be read leaves no solid. Projected at once.
void LoadCurrentSolid(const QString& path);
// The solid read from the solid file format's bytes (a task's start) becomes
// the current one and the original, as one action; false, and nothing changed,
// when they do not read.
bool LoadSolidBytes(const QByteArray& bytes);
// "Smazat": no solid.
void DiscardSolid();

// Moves every vertex of the current solid by M; nothing without a solid. A
// result that would not be finite leaves the solid as it is and raises
// common::RangeError.
void TransformSolid(SpaceMatrix m);

// "Proveď" and a track-bar step work as in the plane (plane_state.h), on the solid and LastSpaceMatrix: the press composes and
// returns its log text (see the pure ComposeSpacePress), ApplyLastSpaceMatrix
// moves the solid or refuses a result that would not be finite whole
// (common::RangeError, `before` the last matrix again), and each bar's change
// since its stored position is one matrix (scaling in fiftieths, deformation in
// twentieths).
QString ComposeSpacePress(const SpaceStaticInput& input);
void ApplyLastSpaceMatrix(const SpaceMatrix& before);
void TranslationStep(int position, Axis axis);
void RotationStep(int position, Axis axis);
void ScaleStep(int position, Axis axis);
void DeformationStep(int position, AxisPair pair);

// The solid as it was loaded, or none.
extern std::shared_ptr<const CTeleso> OriginalSolid;
// As in the plane: what the matrices applied to the solid are made of, their
// product since it was loaded, the solid before the last of them.
extern common::AppliedMatrices<SpaceMatrix, CTeleso> Applied;
// "Vlastní matice" and "Použít", as in the plane; false without a solid.
bool ApplyOwnMatrix(const SpaceMatrix& m);
// "Řetězec transformací": the product of the chain's factors, as "Použít" of
// "Vlastní matice" applies a matrix, the factors what it is made of.
bool ApplyChain(std::vector<common::Factor> factors);

// One entry of the way back: the solid (or none), the last matrix, the original
// and what the matrices applied are made of. The history lives as long as the
// solid does, beyond the window.
struct SpaceSnapshot {
    std::shared_ptr<const CTeleso> solid;
    SpaceMatrix last;
    std::shared_ptr<const CTeleso> original;
    common::AppliedMatrices<SpaceMatrix, CTeleso> applied;
};
// The way back, as in the plane (plane_state.h).
common::History<SpaceSnapshot>& SpaceHistory();
using Action = common::Command<SpaceHistory>;
// "Obnovit původní": the solid as loaded, the identity as the last matrix.
void RestoreOriginal();

// Back to the state at program start (tests).
void ResetSpaceState();

} // namespace space
