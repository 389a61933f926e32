/*
 * Holds the polygon, the last matrix, the original and the record of applied matrices as shared
 * variables, and carries out the operations on them. A bar step takes the change since the stored
 * position, builds its matrix, describes the step to Applied and then moves the polygon. Edits end
 * in Changed, which informs the history and then the listeners. Snapshot, SameAsNow and PutBack
 * are how the history copies, compares and restores this state, so a new variable that undo must
 * cover belongs in all three.
 */
#include "model/plane/plane_state.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/common/track_steps.h"

#include <functional>


namespace plane {

PlaneMatrix LastPlaneMatrix{};
std::unique_ptr<CPolygon> CurrentPolygon;
int PrevRotationPos = 0;
int PrevTranslationPos = 0;
int PrevScalePos = 0;
int PrevShearPos = 0;
std::optional<CPolygon> OriginalPolygon;
namespace {
// The identity and the product of this workspace's record.
const common::AppliedMatrices<PlaneMatrix, CPolygon>::Algebra Algebra{
    PlaneIdentity(), [](const PlaneMatrix& a, const PlaneMatrix& b) { return PlaneProduct(a, b, 3); }};
} // namespace
// Must stay below Algebra: objects of one source file are constructed in the order of their
// definitions, and this one is constructed from it.
common::AppliedMatrices<PlaneMatrix, CPolygon> Applied(Algebra);

common::ChangeSignal& Changes()
{
    // Constructed at the first call, so it can be used whatever the order in which other files'
    // static objects are built.
    static common::ChangeSignal changes;
    return changes;
}

namespace {

using common::SameBits;

bool SamePolygon(const std::optional<CPolygon>& a, const CPolygon* b)
{
    // Two missing polygons are the same, one missing is not. The counts are compared before the
    // loop, so that its index is valid in both polygons.
    if (!a || !b)
        return !a && !b;
    if (a->GetVertexCount() != b->GetVertexCount() || a->IsClosed() != b->IsClosed() ||
        !SameBits(a->GetCentreCoord(1), b->GetCentreCoord(1)) || !SameBits(a->GetCentreCoord(2), b->GetCentreCoord(2)))
        return false;
    for (int i = 1; i <= a->GetVertexCount(); ++i)
        if (!SameBits(a->GetVertexCoord(i, 1), b->GetVertexCoord(i, 1)) ||
            !SameBits(a->GetVertexCoord(i, 2), b->GetVertexCoord(i, 2)))
            return false;
    return true;
}

// Whether an entry would put back what is there already.
bool SameAsNow(const PlaneSnapshot& snapshot)
{
    return SameBits(snapshot.last.cells, LastPlaneMatrix.cells) &&
           SameBits(snapshot.applied.SinceOriginal().cells, Applied.SinceOriginal().cells) &&
           SamePolygon(snapshot.polygon, CurrentPolygon.get()) &&
           SamePolygon(snapshot.original, OriginalPolygon ? &*OriginalPolygon : nullptr);
}

void Changed()
{
    // The history is told first, so that whoever answers the signal finds it already up to date.
    PlaneHistory().Changed();
    emit Changes().changed();
}

PlaneSnapshot Snapshot()
{
    // The polygon is copied out of its pointer, so later edits of CurrentPolygon do not reach the
    // entry.
    return {CurrentPolygon ? std::optional<CPolygon>(*CurrentPolygon) : std::nullopt, LastPlaneMatrix, OriginalPolygon,
            Applied};
}

void PutBack(const PlaneSnapshot& snapshot)
{
    // Assigns into the existing polygon instead of replacing it, so pointers to it stay valid.
    // With either side missing, the polygon is left alone and the rest is still put back.
    if (CurrentPolygon && snapshot.polygon)
        *CurrentPolygon = *snapshot.polygon;
    LastPlaneMatrix = snapshot.last;
    OriginalPolygon = snapshot.original;
    Applied = snapshot.applied;
    // Only the signal is sent: calling Changed here would report the restoring to the history as a
    // new change.
    emit Changes().changed();
}

// Needs a CurrentPolygon; the callers check for it. The centre is computed before the copy, so
// that the original carries the right one.
void Closed()
{
    CurrentPolygon->SetClosed(true);
    CurrentPolygon->ComputeCentre();
    OriginalPolygon = *CurrentPolygon;
    Applied.NewOriginal();
}

// Without a polygon the centre counts as the origin, so steps can still be composed.
PlanePoint Centre() { return CurrentPolygon ? CurrentPolygon->GetCentre() : PlanePoint{}; }

// The bars and their options, for telling one action of a bar from the next.
enum StepKind { RotationAboutCentre = 1, RotationAboutOrigin, MoveX, MoveY, ScaleX, ScaleY, ShearX, ShearY };

StepKind KindOf(Axis axis, StepKind x, StepKind y) { return axis == Axis::X ? x : y; }

// One step's matrix replaces LastPlaneMatrix and moves the polygon; the step of
// `amount` is part of the bar's gesture that is open.
void ApplyStep(const PlaneMatrix& step, StepKind kind, double amount, bool multiplies,
               std::function<common::Factor(double total)> factor)
{
    // Saved before the overwrite, because a refused result must put the former matrix back. The
    // step is described to Applied before it is applied. `multiplies` is true for scaling, whose
    // amounts combine as a product (1.5 and 2 make 3), while turns of 10 and 5 degrees add up to
    // 15.
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = step;
    Applied.ComposingStep({PlaneHistory().OpenGesture(), kind, amount, multiplies, std::move(factor)});
    ApplyLastPlaneMatrix(before);
}

} // namespace

void TransformPolygon(PlaneMatrix m)
{
    if (!CurrentPolygon)
        return;
    // The throw skips Changed, so a refused matrix is neither recorded nor announced.
    if (!CurrentPolygon->Transform(m))
        throw common::RangeError();
    Changed();
}

namespace {

// A left click: `place` puts the new vertex, or with all ten the polygon closes.
template <typename Place>
void Click(Place place)
{
    if (!CurrentPolygon || CurrentPolygon->IsClosed())
        return;
    CPolygon& polygon = *CurrentPolygon;
    if (polygon.GetVertexCount() == CPolygon::MaxVertices) {
        Closed();
    } else {
        // The count grows first, because `place` writes to the new last vertex: with four vertices
        // it becomes 5 and `place` gets 5.
        polygon.SetVertexCount(polygon.GetVertexCount() + 1);
        place(polygon, polygon.GetVertexCount());
    }
    Changed();
}

} // namespace

void ClickVertex(int x, int y, const WorldScreenMapping& mapping)
{
    Click([&](CPolygon& polygon, int i) { polygon.SetVertexFromScreen(i, x, y, mapping); });
}

void ClickVertexAt(PlanePoint at)
{
    Click([at](CPolygon& polygon, int i) { polygon.SetVertex(i, at); });
}

void ClickClose()
{
    if (!CurrentPolygon || CurrentPolygon->IsClosed())
        return;
    if (CurrentPolygon->GetVertexCount() > 2)
        Closed();
    Changed();
}

void ClearPolygon()
{
    if (!CurrentPolygon)
        return;
    // OriginalPolygon is not touched, so RestoreOriginal can still bring the figure back after
    // clearing.
    CurrentPolygon->SetVertexCount(0);
    CurrentPolygon->SetClosed(false);
    Applied.Cleared();
    Changed();
}

void LoadPolygon(const CPolygon& read, bool close)
{
    if (!CurrentPolygon)
        return;
    // Lives to the end of the function, so that loading and closing make one action.
    const Action action;
    *CurrentPolygon = read;
    // Whatever flag was read is dropped; only `close` and the vertex count decide. Cleared comes
    // before Closed, which starts the record of the new original.
    CurrentPolygon->SetClosed(false);
    Applied.Cleared();
    if (close && CurrentPolygon->GetVertexCount() >= 3)
        Closed();
    Changed();
}

QString ComposePlanePress(const PlaneStaticInput& input)
{
    // Shared with the function given to Applied, which outlives this call and makes the names only
    // when asked. If composing raises an error, Composing is not reached and Applied stays as
    // Refused left it.
    auto factors = std::make_shared<common::LazyFactors>();
    Applied.Refused();
    const QString text = ComposePlanePress(input, Centre(), LastPlaneMatrix, factors.get());
    Applied.Composing([factors] { return factors->Named(); });
    return text;
}

void ApplyLastPlaneMatrix(const PlaneMatrix& before)
{
    // Without a polygon LastPlaneMatrix keeps its new value; only the record of the step is
    // dropped.
    if (!CurrentPolygon) {
        Applied.Refused();
        return;
    }
    Applied.Apply(CurrentPolygon.get(), LastPlaneMatrix, before);
    Changed();
}

bool ApplyOwnMatrix(const PlaneMatrix& m)
{
    // A polygon without vertices is passed as null, the same as no polygon, and so counts as no
    // figure.
    CPolygon* const polygon = CurrentPolygon && CurrentPolygon->GetVertexCount() > 0 ? CurrentPolygon.get() : nullptr;
    return Applied.ApplyOwn<Action>(polygon, LastPlaneMatrix, m, Changed);
}

bool ApplyChain(std::vector<common::Factor> factors)
{
    CPolygon* const polygon = CurrentPolygon && CurrentPolygon->GetVertexCount() > 0 ? CurrentPolygon.get() : nullptr;
    return Applied.ApplyChain<Action>(polygon, LastPlaneMatrix, std::move(factors), Changed);
}

void RotationStep(int position, bool aboutCentre)
{
    // The stored position moves on before the step is applied, so a step refused with RangeError
    // is not added to the next one. From 20 to 30 the step is 10 degrees.
    const int delta = common::TakeStep(position, PrevRotationPos);
    // Read before the polygon moves and captured by value: the factor is made later from the
    // gesture's total and must use the centre the step used.
    const PlanePoint c = Centre();
    ApplyStep(RotationStepMatrix(delta, aboutCentre, c), aboutCentre ? RotationAboutCentre : RotationAboutOrigin, delta,
              false, [aboutCentre, c](double total) { return RotationStepFactor(total, aboutCentre, c); });
}

void TranslationStep(int position, Axis axis)
{
    const int delta = common::TakeStep(position, PrevTranslationPos);
    ApplyStep(TranslationStepMatrix(delta, axis), KindOf(axis, MoveX, MoveY), delta, false,
              [axis](double total) { return TranslationStepFactor(total, axis); });
}

void ScaleStep(int position, Axis axis)
{
    // From position 0 to 25 the factor is 1.5. It is passed with `multiplies` set, unlike the
    // other bars' amounts.
    const double factor = common::TakeScaleStep(position, PrevScalePos);
    const PlanePoint c = Centre();
    ApplyStep(ScaleStepMatrix(factor, axis, c), KindOf(axis, ScaleX, ScaleY), factor, true,
              [axis, c](double total) { return ScaleStepFactor(total, axis, c); });
}

void ShearStep(int position, Axis axis)
{
    // Ten positions up make a shear of 10 / 50 = 0.2.
    const double shear = common::TakeStep(position, PrevShearPos, common::ShearPositions);
    const PlanePoint c = Centre();
    ApplyStep(ShearStepMatrix(shear, axis, c), KindOf(axis, ShearX, ShearY), shear, false,
              [axis, c](double total) { return ShearStepFactor(total, axis, c); });
}

common::History<PlaneSnapshot>& PlaneHistory()
{
    static common::History<PlaneSnapshot> history({Snapshot, SameAsNow, PutBack});
    return history;
}

void RestoreOriginal()
{
    if (!CurrentPolygon || !OriginalPolygon)
        return;
    // Begun before the first assignment, so that the history can keep the state that is about to
    // be replaced.
    Action action;
    *CurrentPolygon = *OriginalPolygon;
    LastPlaneMatrix = PlaneIdentity();
    // Called after the assignment, because it is given the polygon already restored.
    Applied.Restored(*CurrentPolygon);
    Changed();
}

void ClearHistory()
{
    PlaneHistory().Clear();
    OriginalPolygon.reset();
    Applied.Clear();
}

void StartPolygon()
{
    CurrentPolygon = std::make_unique<CPolygon>();
    ClearHistory();
}

void EndPolygon()
{
    CurrentPolygon.reset();
    ClearHistory();
}

void ResetPlaneState()
{
    ClearHistory();
    // All zeros, as at program start, and not the identity.
    LastPlaneMatrix = PlaneMatrix{};
    CurrentPolygon.reset();
    PrevRotationPos = PrevTranslationPos = PrevScalePos = PrevShearPos = 0;
}

} // namespace plane
