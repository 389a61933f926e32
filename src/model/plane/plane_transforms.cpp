#include "model/plane/plane_transforms.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/plane/plane_state.h"

namespace plane {

namespace {

void Compose(const PlaneMatrix& step) { LastPlaneMatrix = PlaneProduct(LastPlaneMatrix, step, 3); }

// The step built by makeStep, wrapped in translations to and from the moved centre;
// the centre is taken before makeStep converts its value.
template <typename MakeStep>
void ComposeAboutMovedCentre(MakeStep makeStep)
{
    const PlanePoint c = TransformPlanePoint(CurrentPolygon ? CurrentPolygon->GetCentre() : PlanePoint{}, LastPlaneMatrix, 3);
    Compose(PlaneTranslation(-c.x, -c.y));
    Compose(makeStep());
    Compose(PlaneTranslation(c.x, c.y));
}

} // namespace

QString ComposePlanePress(const PlaneStaticInput& in)
{
    using common::DegToRad;
    using common::ToReal;
    LastPlaneMatrix = PlaneIdentity();
    QString text;

    if (in.translateX.ticked && in.translateY.ticked) {
        const double x = ToReal(in.translateX.text);
        const double y = ToReal(in.translateY.text);
        Compose(PlaneTranslation(x, y));
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral(", y: ") +
                in.translateY.Logged() + QStringLiteral("; ");
    } else if (in.translateX.ticked) {
        Compose(PlaneTranslation(ToReal(in.translateX.text), 0.0));
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral("; ");
    } else if (in.translateY.ticked) {
        Compose(PlaneTranslation(0.0, ToReal(in.translateY.text)));
        text += QStringLiteral("Posun polygonu ve smeru y: ") + in.translateY.Logged() + QStringLiteral("; ");
    }
    if (in.rotateCentre.ticked) {
        ComposeAboutMovedCentre([&] { return PlaneRotation(DegToRad(ToReal(in.rotateCentre.text))); });
        text += QStringLiteral("Otočení polygonu kolem středu o úhel ") + in.rotateCentre.Logged() + QStringLiteral("; ");
    }
    if (in.rotateOrigin.ticked) {
        Compose(PlaneRotation(DegToRad(ToReal(in.rotateOrigin.text))));
        text += QStringLiteral("Otočení polygonu kolem počátku o úhel ") + in.rotateOrigin.Logged() + QStringLiteral("; ");
    }
    if (in.scaleX.ticked) {
        ComposeAboutMovedCentre([&] { return PlaneScaling(ToReal(in.scaleX.text), 1.0); });
        text += QStringLiteral("Změna měřítka polygonu ve směru x: ") + in.scaleX.Logged() + QStringLiteral("; ");
    }
    if (in.scaleY.ticked) {
        ComposeAboutMovedCentre([&] { return PlaneScaling(1.0, ToReal(in.scaleY.text)); });
        text += QStringLiteral("Změna měřítka polygonu ve směru y: ") + in.scaleY.Logged() + QStringLiteral("; ");
    }
    if (in.shearX.ticked) {
        ComposeAboutMovedCentre([&] { return PlaneShear(ToReal(in.shearX.text), 0.0); });
        text += QStringLiteral("Zkosení polygonu ve směru x: ") + in.shearX.Logged() + QStringLiteral("; ");
    }
    if (in.shearY.ticked) {
        ComposeAboutMovedCentre([&] { return PlaneShear(0.0, ToReal(in.shearY.text)); });
        text += QStringLiteral("Zkosení polygonu ve směru y: ") + in.shearY.Logged() + QStringLiteral("; ");
    }
    return text;
}

void ApplyLastPlaneMatrix(const PlaneMatrix& before)
{
    try {
        TransformPolygon(LastPlaneMatrix);
    } catch (const common::RangeError&) {
        LastPlaneMatrix = before;
        throw;
    }
}

void RotationStep(int position, bool aboutCentre)
{
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = PlaneIdentity();
    const int delta = position - PrevRotationPos;
    PrevRotationPos = position;
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(delta));
    if (aboutCentre)
        ComposeAboutMovedCentre([&] { return rotation; });
    else
        Compose(rotation);
    ApplyLastPlaneMatrix(before);
}

void TranslationStep(int position, Axis axis)
{
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = PlaneIdentity();
    const double delta = position - PrevTranslationPos;
    PrevTranslationPos = position;
    Compose(axis == Axis::X ? PlaneTranslation(delta, 0.0) : PlaneTranslation(0.0, delta));
    ApplyLastPlaneMatrix(before);
}

void ScaleStep(int position, Axis axis)
{
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = PlaneIdentity();
    const double f = common::ScaleStepFactor(common::StepDelta(position, PrevScalePos, 50));
    PrevScalePos = position;
    ComposeAboutMovedCentre([&] { return axis == Axis::X ? PlaneScaling(f, 1.0) : PlaneScaling(1.0, f); });
    ApplyLastPlaneMatrix(before);
}

void ShearStep(int position, Axis axis)
{
    const PlaneMatrix before = LastPlaneMatrix;
    LastPlaneMatrix = PlaneIdentity();
    const double d = common::StepDelta(position, PrevShearPos, 50);
    PrevShearPos = position;
    ComposeAboutMovedCentre([&] { return axis == Axis::X ? PlaneShear(d, 0.0) : PlaneShear(0.0, d); });
    ApplyLastPlaneMatrix(before);
}

} // namespace plane
