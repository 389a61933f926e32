#include "model/plane/plane_transforms.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"

namespace plane {

namespace {

using common::FormatG;
using Factors = std::vector<common::Factor>;

// Steps act in the order they are composed: M := M · step. With `factors`, the
// step is added to them under the name `name()` makes.
template <typename Name>
void Compose(PlaneMatrix& composed, const PlaneMatrix& step, Factors* factors, Name name)
{
    composed = PlaneProduct(composed, step, 3);
    if (factors)
        factors->push_back(common::MakeFactor(name(), step, 3));
}

// The centre as the Info text writes it.
QString CentreText(PlanePoint c)
{
    return u'[' + common::FormatFixed(c.x, 2) + QStringLiteral(" ; ") + common::FormatFixed(c.y, 2) + u']';
}

void AddAboutCentre(Factors& factors, PlanePoint c, const PlaneMatrix& step, const QString& name)
{
    factors.push_back(common::MakeFactor(QStringLiteral("Posun středu ") + CentreText(c) + QStringLiteral(" do počátku"),
                                         PlaneTranslation(-c.x, -c.y), 3));
    factors.push_back(common::MakeFactor(name, step, 3));
    factors.push_back(common::MakeFactor(QStringLiteral("Posun z počátku zpět do středu ") + CentreText(c),
                                         PlaneTranslation(c.x, c.y), 3));
}

Factors AboutCentreFactors(PlanePoint c, const PlaneMatrix& step, const QString& name)
{
    Factors factors;
    AddAboutCentre(factors, c, step, name);
    return factors;
}

// `makeStep` about the centre as moved by what is composed so far, as
// PlaneAboutPoint composes it; the centre is taken before makeStep converts its
// value, so a value that does not convert leaves the move to the centre composed.
template <typename MakeStep>
void ComposeAboutMovedCentre(PlaneMatrix& composed, PlanePoint centre, MakeStep makeStep, Factors* factors,
                             const QString& name)
{
    const PlanePoint c = TransformPlanePoint(centre, composed, 3);
    composed = PlaneProduct(composed, PlaneTranslation(-c.x, -c.y), 3);
    const PlaneMatrix step = makeStep();
    composed = PlaneProduct(composed, step, 3);
    composed = PlaneProduct(composed, PlaneTranslation(c.x, c.y), 3);
    if (factors)
        AddAboutCentre(*factors, c, step, name);
}

PlaneMatrix Move(double v, Axis axis) { return axis == Axis::X ? PlaneTranslation(v, 0.0) : PlaneTranslation(0.0, v); }
PlaneMatrix Scale(double v, Axis axis) { return axis == Axis::X ? PlaneScaling(v, 1.0) : PlaneScaling(1.0, v); }
PlaneMatrix Shear(double v, Axis axis) { return axis == Axis::X ? PlaneShear(v, 0.0) : PlaneShear(0.0, v); }

// A track-bar step's matrix: the step composed onto the identity, as a press
// composes its first step (see PlaneProduct on why the product is kept).
PlaneMatrix FromIdentity(const PlaneMatrix& step) { return PlaneProduct(PlaneIdentity(), step, 3); }

// A step about the centre: the identity followed by `step` about it.
PlaneMatrix AboutCentre(PlanePoint centre, const PlaneMatrix& step)
{
    const PlaneMatrix identity = PlaneIdentity();
    return PlaneAboutPoint(identity, TransformPlanePoint(centre, identity, 3), step);
}

// The rotation's factor knows its angle, so that a replay can turn it part way.
common::Factor& Turned(common::Factor& f, double degrees)
{
    f.turn = common::Turn{1, 2, common::DegToRad(degrees)};
    return f;
}

QString AxisName(Axis axis) { return axis == Axis::X ? QStringLiteral("x") : QStringLiteral("y"); }

QString RotationName(double degrees, bool aboutOrigin)
{
    return (aboutOrigin ? QStringLiteral("Otočení kolem počátku o ") : QStringLiteral("Otočení o ")) + FormatG(degrees) +
           u'°';
}
QString ScaleName(double factor, Axis axis)
{
    return QStringLiteral("Změna měřítka ve směru ") + AxisName(axis) + QStringLiteral(" s koeficientem ") + FormatG(factor);
}
QString ShearName(double shear, Axis axis)
{
    return QStringLiteral("Zkosení ve směru ") + AxisName(axis) + QStringLiteral(" o ") + FormatG(shear);
}
QString MoveName(double delta, Axis axis)
{
    return QStringLiteral("Posun ve směru ") + AxisName(axis) + QStringLiteral(" o ") + FormatG(delta);
}

} // namespace

QString ComposePlanePress(const PlaneStaticInput& in, PlanePoint centre, PlaneMatrix& m, Factors* factors)
{
    using common::DegToRad;
    using common::ToReal;
    m = PlaneIdentity();
    QString text;
    // The value of a step, converted once: for its matrix and for its name.
    double value = 0.0;
    const auto read = [&value](const StaticEntry& entry) { return value = ToReal(entry.text); };

    if (in.translateX.ticked && in.translateY.ticked) {
        const double x = ToReal(in.translateX.text);
        const double y = ToReal(in.translateY.text);
        Compose(m, PlaneTranslation(x, y), factors, [&] {
            return MoveName(x, Axis::X) + QStringLiteral(" a ve směru y o ") + FormatG(y);
        });
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral(", y: ") +
                in.translateY.Logged() + QStringLiteral("; ");
    } else if (in.translateX.ticked) {
        const double x = ToReal(in.translateX.text);
        Compose(m, Move(x, Axis::X), factors, [&] { return MoveName(x, Axis::X); });
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral("; ");
    } else if (in.translateY.ticked) {
        const double y = ToReal(in.translateY.text);
        Compose(m, Move(y, Axis::Y), factors, [&] { return MoveName(y, Axis::Y); });
        text += QStringLiteral("Posun polygonu ve smeru y: ") + in.translateY.Logged() + QStringLiteral("; ");
    }
    if (in.rotateCentre.ticked) {
        ComposeAboutMovedCentre(
            m, centre, [&] { return PlaneRotation(DegToRad(read(in.rotateCentre))); }, factors, {});
        if (factors)
            Turned((*factors)[factors->size() - 2], value).name = RotationName(value, false);
        text += QStringLiteral("Otočení polygonu kolem středu o úhel ") + in.rotateCentre.Logged() + QStringLiteral("; ");
    }
    if (in.rotateOrigin.ticked) {
        const double degrees = ToReal(in.rotateOrigin.text);
        Compose(m, PlaneRotation(DegToRad(degrees)), factors, [&] { return RotationName(degrees, true); });
        if (factors)
            Turned(factors->back(), degrees);
        text += QStringLiteral("Otočení polygonu kolem počátku o úhel ") + in.rotateOrigin.Logged() + QStringLiteral("; ");
    }
    const struct {
        const StaticEntry& entry;
        Axis axis;
        bool shear;
        const char* logged;
    } aboutCentre[] = {
        {in.scaleX, Axis::X, false, "Změna měřítka polygonu ve směru x: "},
        {in.scaleY, Axis::Y, false, "Změna měřítka polygonu ve směru y: "},
        {in.shearX, Axis::X, true, "Zkosení polygonu ve směru x: "},
        {in.shearY, Axis::Y, true, "Zkosení polygonu ve směru y: "},
    };
    for (const auto& step : aboutCentre) {
        if (!step.entry.ticked)
            continue;
        ComposeAboutMovedCentre(
            m, centre,
            [&] {
                const double v = read(step.entry);
                return step.shear ? Shear(v, step.axis) : Scale(v, step.axis);
            },
            factors, {});
        if (factors)
            (*factors)[factors->size() - 2].name = step.shear ? ShearName(value, step.axis) : ScaleName(value, step.axis);
        text += QString::fromUtf8(step.logged) + step.entry.Logged() + QStringLiteral("; ");
    }
    return text;
}

PlaneMatrix RotationStepMatrix(int degrees, bool aboutCentre, PlanePoint centre)
{
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(degrees));
    return aboutCentre ? AboutCentre(centre, rotation) : FromIdentity(rotation);
}

PlaneMatrix TranslationStepMatrix(double delta, Axis axis) { return FromIdentity(Move(delta, axis)); }

PlaneMatrix ScaleStepMatrix(double factor, Axis axis, PlanePoint centre) { return AboutCentre(centre, Scale(factor, axis)); }

PlaneMatrix ShearStepMatrix(double shear, Axis axis, PlanePoint centre) { return AboutCentre(centre, Shear(shear, axis)); }

Factors RotationStepFactors(int degrees, bool aboutCentre, PlanePoint centre)
{
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(degrees));
    Factors factors = aboutCentre ? AboutCentreFactors(centre, rotation, RotationName(degrees, false))
                                  : Factors{common::MakeFactor(RotationName(degrees, true), rotation, 3)};
    Turned(factors[aboutCentre ? 1 : 0], degrees);
    return factors;
}

Factors TranslationStepFactors(double delta, Axis axis)
{
    return {common::MakeFactor(MoveName(delta, axis), Move(delta, axis), 3)};
}

Factors ScaleStepFactors(double factor, Axis axis, PlanePoint centre)
{
    return AboutCentreFactors(centre, Scale(factor, axis), ScaleName(factor, axis));
}

Factors ShearStepFactors(double shear, Axis axis, PlanePoint centre)
{
    return AboutCentreFactors(centre, Shear(shear, axis), ShearName(shear, axis));
}

} // namespace plane
