#include "model/plane/plane_transforms.h"

#include "model/common/numbers.h"

namespace plane {

namespace {

// Steps act in the order they are composed: M := M · step.
void Compose(PlaneMatrix& composed, const PlaneMatrix& step) { composed = PlaneProduct(composed, step, 3); }

// `makeStep` about the centre as moved by what is composed so far, as
// PlaneAboutPoint composes it; the centre is taken before makeStep converts its
// value, so a value that does not convert leaves the move to the centre composed.
template <typename MakeStep>
void ComposeAboutMovedCentre(PlaneMatrix& composed, PlanePoint centre, MakeStep makeStep)
{
    const PlanePoint c = TransformPlanePoint(centre, composed, 3);
    Compose(composed, PlaneTranslation(-c.x, -c.y));
    Compose(composed, makeStep());
    Compose(composed, PlaneTranslation(c.x, c.y));
}

// A step about the centre: the identity followed by `step` about it.
PlaneMatrix AboutCentre(PlanePoint centre, const PlaneMatrix& step)
{
    const PlaneMatrix identity = PlaneIdentity();
    return PlaneAboutPoint(identity, TransformPlanePoint(centre, identity, 3), step);
}

} // namespace

QString ComposePlanePress(const PlaneStaticInput& in, PlanePoint centre, PlaneMatrix& m)
{
    using common::DegToRad;
    using common::ToReal;
    m = PlaneIdentity();
    QString text;

    if (in.translateX.ticked && in.translateY.ticked) {
        const double x = ToReal(in.translateX.text);
        const double y = ToReal(in.translateY.text);
        Compose(m, PlaneTranslation(x, y));
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral(", y: ") +
                in.translateY.Logged() + QStringLiteral("; ");
    } else if (in.translateX.ticked) {
        Compose(m, PlaneTranslation(ToReal(in.translateX.text), 0.0));
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral("; ");
    } else if (in.translateY.ticked) {
        Compose(m, PlaneTranslation(0.0, ToReal(in.translateY.text)));
        text += QStringLiteral("Posun polygonu ve smeru y: ") + in.translateY.Logged() + QStringLiteral("; ");
    }
    if (in.rotateCentre.ticked) {
        ComposeAboutMovedCentre(m, centre, [&] { return PlaneRotation(DegToRad(ToReal(in.rotateCentre.text))); });
        text += QStringLiteral("Otočení polygonu kolem středu o úhel ") + in.rotateCentre.Logged() + QStringLiteral("; ");
    }
    if (in.rotateOrigin.ticked) {
        Compose(m, PlaneRotation(DegToRad(ToReal(in.rotateOrigin.text))));
        text += QStringLiteral("Otočení polygonu kolem počátku o úhel ") + in.rotateOrigin.Logged() + QStringLiteral("; ");
    }
    if (in.scaleX.ticked) {
        ComposeAboutMovedCentre(m, centre, [&] { return PlaneScaling(ToReal(in.scaleX.text), 1.0); });
        text += QStringLiteral("Změna měřítka polygonu ve směru x: ") + in.scaleX.Logged() + QStringLiteral("; ");
    }
    if (in.scaleY.ticked) {
        ComposeAboutMovedCentre(m, centre, [&] { return PlaneScaling(1.0, ToReal(in.scaleY.text)); });
        text += QStringLiteral("Změna měřítka polygonu ve směru y: ") + in.scaleY.Logged() + QStringLiteral("; ");
    }
    if (in.shearX.ticked) {
        ComposeAboutMovedCentre(m, centre, [&] { return PlaneShear(ToReal(in.shearX.text), 0.0); });
        text += QStringLiteral("Zkosení polygonu ve směru x: ") + in.shearX.Logged() + QStringLiteral("; ");
    }
    if (in.shearY.ticked) {
        ComposeAboutMovedCentre(m, centre, [&] { return PlaneShear(0.0, ToReal(in.shearY.text)); });
        text += QStringLiteral("Zkosení polygonu ve směru y: ") + in.shearY.Logged() + QStringLiteral("; ");
    }
    return text;
}

PlaneMatrix RotationStepMatrix(int degrees, bool aboutCentre, PlanePoint centre)
{
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(degrees));
    return aboutCentre ? AboutCentre(centre, rotation) : PlaneProduct(PlaneIdentity(), rotation, 3);
}

PlaneMatrix TranslationStepMatrix(double delta, Axis axis)
{
    return PlaneProduct(PlaneIdentity(), axis == Axis::X ? PlaneTranslation(delta, 0.0) : PlaneTranslation(0.0, delta), 3);
}

PlaneMatrix ScaleStepMatrix(double factor, Axis axis, PlanePoint centre)
{
    return AboutCentre(centre, axis == Axis::X ? PlaneScaling(factor, 1.0) : PlaneScaling(1.0, factor));
}

PlaneMatrix ShearStepMatrix(double shear, Axis axis, PlanePoint centre)
{
    return AboutCentre(centre, axis == Axis::X ? PlaneShear(shear, 0.0) : PlaneShear(0.0, shear));
}

} // namespace plane
