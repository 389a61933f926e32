#include "model/plane/plane_state.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/common/track_steps.h"


namespace plane {

PlaneMatrix LastPlaneMatrix{};
std::unique_ptr<CPolygon> CurrentPolygon;
int PrevRotationPos = 0;
int PrevTranslationPos = 0;
int PrevScalePos = 0;
int PrevShearPos = 0;
std::optional<CPolygon> OriginalPolygon;
FactorsMaker LastFactors;
PlaneMatrix SinceOriginal = PlaneIdentity();
std::shared_ptr<const CPolygon> BeforeLast;

common::ChangeSignal& Changes()
{
    static common::ChangeSignal changes;
    return changes;
}

namespace {

using common::SameBits;

bool SamePolygon(const std::optional<CPolygon>& a, const CPolygon* b)
{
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
           SameBits(snapshot.sinceOriginal.cells, SinceOriginal.cells) && SamePolygon(snapshot.polygon, CurrentPolygon.get()) &&
           SamePolygon(snapshot.original, OriginalPolygon ? &*OriginalPolygon : nullptr);
}

void Changed()
{
    PlaneHistory().Changed();
    emit Changes().changed();
}

PlaneSnapshot Snapshot()
{
    PlaneSnapshot snapshot;
    if (CurrentPolygon)
        snapshot.polygon = *CurrentPolygon;
    snapshot.last = LastPlaneMatrix;
    snapshot.original = OriginalPolygon;
    snapshot.factors = LastFactors;
    snapshot.sinceOriginal = SinceOriginal;
    snapshot.beforeLast = BeforeLast;
    return snapshot;
}

void PutBack(const PlaneSnapshot& snapshot)
{
    if (CurrentPolygon && snapshot.polygon)
        *CurrentPolygon = *snapshot.polygon;
    LastPlaneMatrix = snapshot.last;
    OriginalPolygon = snapshot.original;
    LastFactors = snapshot.factors;
    SinceOriginal = snapshot.sinceOriginal;
    BeforeLast = snapshot.beforeLast;
    emit Changes().changed();
}

void Closed()
{
    CurrentPolygon->SetClosed(true);
    CurrentPolygon->ComputeCentre();
    OriginalPolygon = *CurrentPolygon;
    SinceOriginal = PlaneIdentity();
    BeforeLast.reset();
}

// The factors of the matrix being applied, kept once it is applied.
FactorsMaker Applying;

PlanePoint Centre() { return CurrentPolygon ? CurrentPolygon->GetCentre() : PlanePoint{}; }

// One step's matrix replaces LastPlaneMatrix and moves the polygon.
void ApplyStep(const PlaneMatrix& step, FactorsMaker factors)
{
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = step;
    Applying = std::move(factors);
    ApplyLastPlaneMatrix(before);
}

} // namespace

void TransformPolygon(PlaneMatrix m)
{
    if (!CurrentPolygon)
        return;
    if (!CurrentPolygon->Transform(m))
        throw common::RangeError();
    Changed();
}

void ClickVertex(int x, int y, const WorldScreenMapping& mapping)
{
    if (!CurrentPolygon || CurrentPolygon->IsClosed())
        return;
    CPolygon& polygon = *CurrentPolygon;
    if (polygon.GetVertexCount() == CPolygon::MaxVertices) {
        Closed();
    } else {
        polygon.SetVertexCount(polygon.GetVertexCount() + 1);
        polygon.SetVertexFromScreen(polygon.GetVertexCount(), x, y, mapping);
    }
    Changed();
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
    CurrentPolygon->SetVertexCount(0);
    CurrentPolygon->SetClosed(false);
    BeforeLast.reset();
    Changed();
}

void LoadPolygon(const CPolygon& read)
{
    if (!CurrentPolygon)
        return;
    const Action action;
    *CurrentPolygon = read;
    CurrentPolygon->SetClosed(false);
    BeforeLast.reset();
    if (CurrentPolygon->GetVertexCount() >= 3)
        Closed();
    Changed();
}

QString ComposePlanePress(const PlaneStaticInput& input)
{
    auto factors = std::make_shared<std::vector<common::Factor>>();
    Applying = nullptr;
    const QString text = ComposePlanePress(input, Centre(), LastPlaneMatrix, factors.get());
    Applying = [factors] { return *factors; };
    return text;
}

void ApplyLastPlaneMatrix(const PlaneMatrix& before)
{
    FactorsMaker applying = std::move(Applying);
    Applying = nullptr;
    if (!CurrentPolygon)
        return;
    auto unmoved = std::make_shared<const CPolygon>(*CurrentPolygon);
    if (!CurrentPolygon->Transform(LastPlaneMatrix)) {
        LastPlaneMatrix = before;
        throw common::RangeError();
    }
    BeforeLast = std::move(unmoved);
    LastFactors = applying ? std::move(applying) : FactorsMaker([m = LastPlaneMatrix] {
        return std::vector<common::Factor>{common::MakeFactor(QStringLiteral("Matice"), m, 3)};
    });
    SinceOriginal = PlaneProduct(SinceOriginal, LastPlaneMatrix, 3);
    Changed();
}

std::function<QStringList()> CompositionTextOfNow()
{
    return [factors = LastFactors, last = LastPlaneMatrix, since = SinceOriginal] {
        return common::CompositionText(factors ? factors() : std::vector<common::Factor>{},
                                       common::MakeFactor(QString(), last, 3), common::MakeFactor(QString(), since, 3));
    };
}

QStringList CompositionText() { return CompositionTextOfNow()(); }

bool ApplyOwnMatrix(const PlaneMatrix& m)
{
    if (!CurrentPolygon || CurrentPolygon->GetVertexCount() == 0)
        return false;
    const Action action;
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = m;
    Applying = [m] { return std::vector<common::Factor>{common::MakeFactor(QStringLiteral("Vlastní matice"), m, 3)}; };
    ApplyLastPlaneMatrix(before);
    return true;
}

std::vector<common::Factor> ReplayFactors()
{
    if (!BeforeLast || !CurrentPolygon || !LastFactors)
        return {};
    return LastFactors();
}

QString CompositionLatex()
{
    return common::CompositionLatex(LastFactors ? LastFactors() : std::vector<common::Factor>{},
                                    common::MakeFactor(QString(), LastPlaneMatrix, 3));
}

void RotationStep(int position, bool aboutCentre)
{
    const int delta = position - PrevRotationPos;
    PrevRotationPos = position;
    ApplyStep(RotationStepMatrix(delta, aboutCentre, Centre()),
              [delta, aboutCentre, c = Centre()] { return RotationStepFactors(delta, aboutCentre, c); });
}

void TranslationStep(int position, Axis axis)
{
    const double delta = position - PrevTranslationPos;
    PrevTranslationPos = position;
    ApplyStep(TranslationStepMatrix(delta, axis), [delta, axis] { return TranslationStepFactors(delta, axis); });
}

void ScaleStep(int position, Axis axis)
{
    const double factor = common::ScaleStepFactor(common::StepDelta(position, PrevScalePos, common::ScalePositions));
    PrevScalePos = position;
    ApplyStep(ScaleStepMatrix(factor, axis, Centre()),
              [factor, axis, c = Centre()] { return ScaleStepFactors(factor, axis, c); });
}

void ShearStep(int position, Axis axis)
{
    const double shear = common::StepDelta(position, PrevShearPos, common::ShearPositions);
    PrevShearPos = position;
    ApplyStep(ShearStepMatrix(shear, axis, Centre()),
              [shear, axis, c = Centre()] { return ShearStepFactors(shear, axis, c); });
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
    Action action;
    *CurrentPolygon = *OriginalPolygon;
    LastPlaneMatrix = PlaneIdentity();
    LastFactors = [] {
        return std::vector<common::Factor>{common::MakeFactor(QStringLiteral("Návrat k původnímu tvaru"), PlaneIdentity(), 3)};
    };
    SinceOriginal = PlaneIdentity();
    BeforeLast = std::make_shared<const CPolygon>(*CurrentPolygon);
    Changed();
}

void ClearHistory()
{
    PlaneHistory().Clear();
    OriginalPolygon.reset();
    LastFactors = nullptr;
    SinceOriginal = PlaneIdentity();
    BeforeLast.reset();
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
    LastPlaneMatrix = PlaneMatrix{};
    CurrentPolygon.reset();
    PrevRotationPos = PrevTranslationPos = PrevScalePos = PrevShearPos = 0;
}

} // namespace plane
