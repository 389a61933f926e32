/*
 * Keeps the space workspace's single solid, its last matrix and its record of applied matrices in
 * globals, and carries out the operations on them. A bar movement becomes a matrix through the
 * pure functions of space_transforms.h, is announced to the record and is then applied to the
 * solid. Completed edits end in Changed, which informs the history before listeners. The history
 * in turn works through Snapshot, SameAsNow and PutBack, which must cover the same four pieces of
 * state.
 */
#include "model/space/space_state.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/common/track_steps.h"

#include <functional>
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
std::shared_ptr<const CTeleso> OriginalSolid;
namespace {
// The identity and the product of this workspace's record.
const common::AppliedMatrices<SpaceMatrix, CTeleso>::Algebra Algebra{
    SpaceIdentity(), [](const SpaceMatrix& a, const SpaceMatrix& b) { return SpaceProduct(a, b); }};
} // namespace
// Algebra has to be defined above this: objects in one source file are initialised in order of
// definition, and this constructor reads it.
common::AppliedMatrices<SpaceMatrix, CTeleso> Applied(Algebra);

common::ChangeSignal& Changes()
{
    static common::ChangeSignal changes;
    return changes;
}

namespace {

using common::SameBits;

// Compares geometry by number, not by shape: the same solid with its vertices listed in another
// order counts as different. Two missing solids are equal, one missing is not.
bool SameSolid(const CTeleso* a, const CTeleso* b)
{
    if (!a || !b)
        return !a && !b;
    if (a == b)
        return true;
    // Equal counts come first because the loops below run to a's counts and index b with them,
    // from 1.
    if (a->GetVertexCount() != b->GetVertexCount() || a->GetEdgeCount() != b->GetEdgeCount() ||
        a->GetFaceCount() != b->GetFaceCount())
        return false;
    for (int i = 1; i <= a->GetVertexCount(); ++i)
        if (!SameBits(a->GetX(i), b->GetX(i)) || !SameBits(a->GetY(i), b->GetY(i)) || !SameBits(a->GetZ(i), b->GetZ(i)))
            return false;
    for (int k = 1; k <= a->GetEdgeCount(); ++k)
        if (a->Edge(k).From != b->Edge(k).From || a->Edge(k).To != b->Edge(k).To)
            return false;
    for (int k = 1; k <= a->GetFaceCount(); ++k)
        if (a->Face(k).IndexCount != b->Face(k).IndexCount || a->Face(k).Indices != b->Face(k).Indices)
            return false;
    return true;
}

// Whether an entry would put back what is there already.
bool SameAsNow(const SpaceSnapshot& snapshot)
{
    return SameBits(snapshot.last.cells, LastSpaceMatrix.cells) &&
           SameBits(snapshot.applied.SinceOriginal().cells, Applied.SinceOriginal().cells) &&
           SameSolid(snapshot.solid.get(), CurrentSolid.get()) && SameSolid(snapshot.original.get(), OriginalSolid.get());
}

void Changed()
{
    // The history hears of the change before the signal goes out, so a directly connected listener
    // that asks it finds the change noted.
    SpaceHistory().Changed();
    emit Changes().changed();
}

SpaceSnapshot Snapshot()
{
    // The current solid is copied because later steps alter it in place. The original can be
    // shared, since it is const and gets replaced, not edited.
    return {CurrentSolid ? std::make_shared<const CTeleso>(*CurrentSolid) : nullptr, LastSpaceMatrix, OriginalSolid,
            Applied};
}

void PutBack(const SpaceSnapshot& snapshot)
{
    // An existing solid is assigned to, so its address survives an undo. The entry is copied from
    // and stays usable.
    if (!snapshot.solid)
        CurrentSolid.reset();
    else if (CurrentSolid)
        *CurrentSolid = *snapshot.solid;
    else
        CurrentSolid = std::make_unique<CTeleso>(*snapshot.solid);
    LastSpaceMatrix = snapshot.last;
    OriginalSolid = snapshot.original;
    Applied = snapshot.applied;
    // Emitted directly: going through Changed would report the restoring to the history as a new
    // edit.
    emit Changes().changed();
}

// One step's matrix replaces LastSpaceMatrix and moves the solid.
// The bars and their options, for telling one action of a bar from the next:
// a kind of step and its axis or pair of axes.
int KindOf(int bar, int axis) { return bar * 8 + axis + 1; }

// One step's matrix replaces LastSpaceMatrix and moves the solid; the step of
// `amount` is part of the bar's gesture that is open.
void ApplyStep(const SpaceMatrix& step, int kind, double amount, bool multiplies,
               std::function<common::Factor(double total)> factor)
{
    // Kept before the overwrite, as a refused result needs the earlier matrix back.
    const SpaceMatrix before = LastSpaceMatrix;
    LastSpaceMatrix = step;
    Applied.ComposingStep({SpaceHistory().OpenGesture(), kind, amount, multiplies, std::move(factor)});
    ApplyLastSpaceMatrix(before);
}

} // namespace

SpaceScreenMapping ScreenMapping() { return {ScreenCentreX, ScreenCentreY}; }

void LoadCurrentSolid(const QString& path)
{
    if (CurrentSolid)
        CurrentSolid->Clear();
    else
        CurrentSolid = std::make_unique<CTeleso>();
    // The old contents are gone by now, so a failed load ends with neither a solid nor an
    // original.
    if (!CurrentSolid->LoadFromFile(path))
        CurrentSolid.reset();
    if (CurrentSolid)
        CurrentSolid->ProjectAll();
    // Copied after ProjectAll, so RestoreOriginal can put the copy back without projecting again.
    OriginalSolid = CurrentSolid ? std::make_shared<const CTeleso>(*CurrentSolid) : nullptr;
    Applied.NewOriginal();
    Changed();
}

bool LoadSolidBytes(const QByteArray& bytes)
{
    // Read into a separate object, so bytes that fail leave the current solid alone and open no
    // action.
    auto solid = std::make_unique<CTeleso>();
    if (!solid->LoadFromBytes(bytes.constData(), std::size_t(bytes.size())))
        return false;
    const Action action;
    solid->ProjectAll();
    // This replaces the object itself; a raw pointer taken from CurrentSolid earlier dangles
    // afterwards.
    CurrentSolid = std::move(solid);
    OriginalSolid = std::make_shared<const CTeleso>(*CurrentSolid);
    Applied.NewOriginal();
    Changed();
    return true;
}

void DiscardSolid()
{
    // OriginalSolid stays, which lets RestoreOriginal bring the solid back.
    CurrentSolid.reset();
    Applied.Cleared();
    Changed();
}

void TransformSolid(SpaceMatrix m)
{
    // The throw comes before Changed, so a refused matrix is not announced. LastSpaceMatrix and
    // Applied are not touched here.
    if (CurrentSolid && !CurrentSolid->Transform(m))
        throw common::RangeError();
    Changed();
}

QString ComposeSpacePress(const SpaceStaticInput& input)
{
    // Shared with the lambda below, which outlives this call and writes the names when asked.
    auto factors = std::make_shared<common::LazyFactors>();
    Applied.Refused();
    // A text that does not convert throws from here with LastSpaceMatrix partly composed, so the
    // caller must save the earlier matrix before the press.
    const QString text = ComposeSpacePress(input, LastSpaceMatrix, factors.get());
    Applied.Composing([factors] { return factors->Named(); });
    return text;
}

void ApplyLastSpaceMatrix(const SpaceMatrix& before)
{
    Applied.Apply(CurrentSolid.get(), LastSpaceMatrix, before);
    Changed();
}

bool ApplyOwnMatrix(const SpaceMatrix& m)
{
    return Applied.ApplyOwn<Action>(CurrentSolid.get(), LastSpaceMatrix, m, Changed);
}

bool ApplyChain(std::vector<common::Factor> factors)
{
    return Applied.ApplyChain<Action>(CurrentSolid.get(), LastSpaceMatrix, std::move(factors), Changed);
}

void TranslationStep(int position, Axis axis)
{
    const int d = common::TakeStep(position, PrevTranslationPos);
    // The lambda receives the gesture's total, not this step's amount: moves of 2 and 3 along one
    // axis make one factor of 5.
    ApplyStep(TranslationStepMatrix(d, axis), KindOf(0, static_cast<int>(axis)), d, false,
              [axis](double total) { return TranslationStepFactor(total, axis); });
}

void RotationStep(int position, Axis axis)
{
    const int degrees = common::TakeStep(position, PrevRotationPos);
    // KindOf keeps bars and axes apart: rotation about X is 1 * 8 + 0 + 1 = 9, translation along Z
    // is 0 * 8 + 2 + 1 = 3.
    ApplyStep(RotationStepMatrix(degrees, axis), KindOf(1, static_cast<int>(axis)), degrees, false,
              [axis](double total) { return RotationStepFactor(total, axis); });
}

void ScaleStep(int position, Axis axis)
{
    const double f = common::TakeScaleStep(position, PrevScalePos);
    // Scaling passes true because its steps multiply: 1.5 and then 2 total 3, not 3.5.
    ApplyStep(ScaleStepMatrix(f, axis), KindOf(2, static_cast<int>(axis)), f, true,
              [axis](double total) { return ScaleStepFactor(total, axis); });
}

void DeformationStep(int position, AxisPair pair)
{
    const double d = common::TakeStep(position, PrevDeformationPos, common::DeformationPositions);
    ApplyStep(DeformationStepMatrix(d, pair), KindOf(3, static_cast<int>(pair)), d, false,
              [pair](double total) { return DeformationStepFactor(total, pair); });
}

common::History<SpaceSnapshot>& SpaceHistory()
{
    static common::History<SpaceSnapshot> history({Snapshot, SameAsNow, PutBack});
    return history;
}

void RestoreOriginal()
{
    if (!OriginalSolid)
        return;
    // Opened only once there is something to restore, and held until after Changed.
    Action action;
    if (CurrentSolid)
        *CurrentSolid = *OriginalSolid;
    else
        CurrentSolid = std::make_unique<CTeleso>(*OriginalSolid);
    LastSpaceMatrix = SpaceIdentity();
    Applied.Restored(*CurrentSolid);
    Changed();
}

void ResetSpaceState()
{
    // Nothing here goes through Changed, so listeners are not told of the reset.
    SpaceHistory().Clear();
    OriginalSolid.reset();
    Applied.Clear();
    CurrentSolid.reset();
    // All zeros as at program start, which is not the identity that RestoreOriginal sets.
    LastSpaceMatrix = SpaceMatrix{};
    ScreenCentreX = ScreenCentreY = 0;
    PrevTranslationPos = PrevRotationPos = PrevScalePos = PrevDeformationPos = 0;
}

} // namespace space
