/*
 * Computes the plane's matrices from entered values or bar steps without touching the workspace's
 * shared state. A press composes its ticked steps in a fixed order: translation, rotation about
 * the centre, rotation about the origin, scalings, shears. On request it also collects the factors
 * the product is made of, with names as functions that are called once the decimal separator is
 * known. For a bar step, the matrix and its named factor come from the same helpers, so the two
 * agree.
 */
#include "model/plane/plane_transforms.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"

namespace plane {

namespace {

using common::FormatG;
using Factors = std::vector<common::Factor>;

using Name = common::LazyFactors::Name;

// Steps act in the order they are composed: M := M · step. With `factors`, the
// step is added to them under the name `name` makes.
void Compose(PlaneMatrix& composed, const PlaneMatrix& step, common::LazyFactors* factors, Name name)
{
    composed = PlaneProduct(composed, step, 3);
    // The factor goes in without a text; `name` is kept as a function and called later.
    if (factors)
        factors->Add(common::MakeFactor(QString(), step, 3), std::move(name));
}

// The centre as the Info text writes it.
QString CentreText(PlanePoint c, QStringView separator)
{
    return u'[' + common::FormatFixed(c.x, 2, separator) + QStringLiteral(" ; ") + common::FormatFixed(c.y, 2, separator) +
           u']';
}

// Adds exactly three factors, with the step in the middle. ComposePlanePress relies on this when
// it reaches the step at Size() - 2; a factor added after it would shift that index.
void AddAboutCentre(common::LazyFactors& factors, PlanePoint c, const PlaneMatrix& step, Name name)
{
    factors.Add(common::MakeFactor(QString(), PlaneTranslation(-c.x, -c.y), 3), [c](QStringView separator) {
        return QStringLiteral("Posun středu ") + CentreText(c, separator) + QStringLiteral(" do počátku");
    });
    factors.Add(common::MakeFactor(QString(), step, 3), std::move(name));
    factors.Add(common::MakeFactor(QString(), PlaneTranslation(c.x, c.y), 3), [c](QStringView separator) {
        return QStringLiteral("Posun z počátku zpět do středu ") + CentreText(c, separator);
    });
}

// `makeStep` about the centre as moved by what is composed so far, as
// PlaneAboutPoint composes it; the centre is taken before makeStep converts its
// value, so a value that does not convert leaves the move to the centre composed.
template <typename MakeStep>
void ComposeAboutMovedCentre(PlaneMatrix& composed, PlanePoint centre, MakeStep makeStep, common::LazyFactors* factors)
{
    // A centre (2, 3) after a translation by (10, 5) gives the pivot (12, 8). Using the original
    // centre would turn or scale the moved polygon about the wrong point.
    const PlanePoint c = TransformPlanePoint(centre, composed, 3);
    composed = PlaneProduct(composed, PlaneTranslation(-c.x, -c.y), 3);
    const PlaneMatrix step = makeStep();
    composed = PlaneProduct(composed, step, 3);
    composed = PlaneProduct(composed, PlaneTranslation(c.x, c.y), 3);
    // The step's name is left empty, because its value is known only once makeStep has run; the
    // caller then fills it in with Rename.
    if (factors)
        AddAboutCentre(*factors, c, step, {});
}

PlaneMatrix Move(double v, Axis axis) { return axis == Axis::X ? PlaneTranslation(v, 0.0) : PlaneTranslation(0.0, v); }
// The other axis gets the factor 1, where Move and Shear use 0: each is the value that changes
// nothing.
PlaneMatrix Scale(double v, Axis axis) { return axis == Axis::X ? PlaneScaling(v, 1.0) : PlaneScaling(1.0, v); }
PlaneMatrix Shear(double v, Axis axis) { return axis == Axis::X ? PlaneShear(v, 0.0) : PlaneShear(0.0, v); }

// A track-bar step's matrix: the step composed onto the identity, as a press
// composes its first step (see PlaneProduct on why the product is kept).
PlaneMatrix FromIdentity(const PlaneMatrix& step) { return PlaneProduct(PlaneIdentity(), step, 3); }

// A step about the centre: the identity followed by `step` about it.
PlaneMatrix AboutCentre(PlanePoint centre, const PlaneMatrix& step)
{
    // The centre passes through the identity just as it passes through the matrix composed so far
    // in a press, so both ways do the same arithmetic.
    const PlaneMatrix identity = PlaneIdentity();
    return PlaneAboutPoint(identity, TransformPlanePoint(centre, identity, 3), step);
}

// The rotation's factor knows its angle, so that a replay can turn it part way.
common::Factor& Turned(common::Factor& f, double degrees)
{
    // Replaces the whole turn, without a pivot; a pivot has to be set after this call.
    f.turn = common::Turn{1, 2, common::DegToRad(degrees)};
    return f;
}

QString AxisName(Axis axis) { return axis == Axis::X ? QStringLiteral("x") : QStringLiteral("y"); }

// The factors' names, as functions of the decimal separator.
Name RotationName(double degrees, bool aboutOrigin)
{
    // Captures its values by copy, so the name can be made long after the step's own variables are
    // gone. The other name functions do the same.
    return [degrees, aboutOrigin](QStringView separator) {
        return (aboutOrigin ? QStringLiteral("Otočení kolem počátku o ") : QStringLiteral("Otočení o ")) +
               FormatG(degrees, separator) + u'°';
    };
}
Name ScaleName(double factor, Axis axis)
{
    return [factor, axis](QStringView separator) {
        return QStringLiteral("Změna měřítka ve směru ") + AxisName(axis) + QStringLiteral(" s koeficientem ") +
               FormatG(factor, separator);
    };
}
Name ShearName(double shear, Axis axis)
{
    return [shear, axis](QStringView separator) {
        return QStringLiteral("Zkosení ve směru ") + AxisName(axis) + QStringLiteral(" o ") + FormatG(shear, separator);
    };
}
Name MoveName(double delta, Axis axis)
{
    return [delta, axis](QStringView separator) {
        return QStringLiteral("Posun ve směru ") + AxisName(axis) + QStringLiteral(" o ") + FormatG(delta, separator);
    };
}

// One factor named now, for a track-bar step.
common::Factor NamedNow(const Name& name, const PlaneMatrix& m)
{
    // Calls the name function at once with the separator in force now, so a later change of
    // separator does not alter the text.
    return common::MakeFactor(name(common::DecimalSeparator()), m, 3);
}

} // namespace

QString ComposePlanePress(const PlaneStaticInput& in, PlanePoint centre, PlaneMatrix& m, common::LazyFactors* factors)
{
    using common::DegToRad;
    using common::ToReal;
    // A press starts anew and does not continue the previous matrix. `m` is written while the
    // steps are composed, so an entry that fails to convert leaves in it whatever was composed
    // before.
    m = PlaneIdentity();
    QString text;
    text.reserve(160);
    // The value of a step, converted once: for its matrix and for its name.
    double value = 0.0;
    const auto read = [&value](const StaticEntry& entry) { return value = ToReal(entry.text); };

    // Both moves ticked make one step and one factor, not two. Both values are converted before
    // Compose, so if either fails, `m` is still the identity.
    if (in.translateX.ticked && in.translateY.ticked) {
        const double x = ToReal(in.translateX.text);
        const double y = ToReal(in.translateY.text);
        Compose(m, PlaneTranslation(x, y), factors, [y, xName = MoveName(x, Axis::X)](QStringView separator) {
            return xName(separator) + QStringLiteral(" a ve směru y o ") + FormatG(y, separator);
        });
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral(", y: ") +
                in.translateY.Logged() + QStringLiteral("; ");
    } else if (in.translateX.ticked) {
        const double x = ToReal(in.translateX.text);
        Compose(m, Move(x, Axis::X), factors, MoveName(x, Axis::X));
        text += QStringLiteral("Posun polygonu ve smeru x: ") + in.translateX.Logged() + QStringLiteral("; ");
    } else if (in.translateY.ticked) {
        const double y = ToReal(in.translateY.text);
        Compose(m, Move(y, Axis::Y), factors, MoveName(y, Axis::Y));
        text += QStringLiteral("Posun polygonu ve smeru y: ") + in.translateY.Logged() + QStringLiteral("; ");
    }
    if (in.rotateCentre.ticked) {
        // The entry is converted inside the lambda, after the move to the centre is composed;
        // `read` leaves the number in `value` for the angle and the name below.
        ComposeAboutMovedCentre(
            m, centre, [&] { return PlaneRotation(DegToRad(read(in.rotateCentre))); }, factors);
        if (factors) {
            // The rotation is the middle one of the three factors just added. Only it gets the
            // angle; the moves around it stay plain translations.
            Turned(factors->At(factors->Size() - 2), value);
            factors->Rename(factors->Size() - 2, RotationName(value, false));
        }
        text += QStringLiteral("Otočení polygonu kolem středu o úhel ") + in.rotateCentre.Logged() + QStringLiteral("; ");
    }
    if (in.rotateOrigin.ticked) {
        const double degrees = ToReal(in.rotateOrigin.text);
        // This moves the centre too: a centre (2, 0) turned by 90 degrees comes to (0, 2), and the
        // steps below pivot there.
        Compose(m, PlaneRotation(DegToRad(degrees)), factors, RotationName(degrees, true));
        // Here the rotation is a single factor, so it is the last one and not the last but one.
        if (factors)
            Turned(factors->At(factors->Size() - 1), degrees);
        text += QStringLiteral("Otočení polygonu kolem počátku o úhel ") + in.rotateOrigin.Logged() + QStringLiteral("; ");
    }
    // The order of the rows is the order in which the steps act, and it matters. For a point at
    // (1, 1) from the centre, scaling x by 2 and then shearing x by 0.5 gives (2.5, 1); the
    // opposite order gives (3, 1). The entries are references into `in` and serve only during this
    // call.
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
            factors);
        // `value` now holds the number this row's lambda has just read, so the rename must stay
        // after the composing and within the same pass of the loop.
        if (factors)
            factors->Rename(factors->Size() - 2, step.shear ? ShearName(value, step.axis) : ScaleName(value, step.axis));
        text += QString::fromUtf8(step.logged) + step.entry.Logged() + QStringLiteral("; ");
    }
    return text;
}

QString ComposePlanePress(const PlaneStaticInput& in, PlanePoint centre, PlaneMatrix& m, Factors* factors)
{
    // Runs the overload above with the collector that NamedAtOnce passes in, so the order of steps
    // is written only once.
    return common::LazyFactors::NamedAtOnce(
        factors, [&](common::LazyFactors* later) { return ComposePlanePress(in, centre, m, later); });
}

PlaneMatrix RotationStepMatrix(double degrees, bool aboutCentre, PlanePoint centre)
{
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(degrees));
    // Without `aboutCentre` the centre is not used and the rotation is about the origin.
    return aboutCentre ? AboutCentre(centre, rotation) : FromIdentity(rotation);
}

PlaneMatrix TranslationStepMatrix(double delta, Axis axis) { return FromIdentity(Move(delta, axis)); }

PlaneMatrix ScaleStepMatrix(double factor, Axis axis, PlanePoint centre) { return AboutCentre(centre, Scale(factor, axis)); }

// The shear pivots on the centre: with an x shear, points level with the centre stay in place and
// those 1 above it move by `shear`.
PlaneMatrix ShearStepMatrix(double shear, Axis axis, PlanePoint centre) { return AboutCentre(centre, Shear(shear, axis)); }

namespace {

// A name of a step about the centre, which says so: its one factor holds the
// moves to the centre and back.
Name AboutTheCentre(Name name)
{
    return [name = std::move(name)](QStringView separator) { return name(separator) + QStringLiteral(" kolem středu"); };
}

} // namespace

common::Factor RotationStepFactor(double degrees, bool aboutCentre, PlanePoint centre)
{
    const PlaneMatrix rotation = PlaneRotation(common::DegToRad(degrees));
    // One factor holds the whole step, unlike a press, which lists the moves to the centre and
    // back separately.
    common::Factor f = aboutCentre ? NamedNow(AboutTheCentre(RotationName(degrees, false)), AboutCentre(centre, rotation))
                                   : NamedNow(RotationName(degrees, true), FromIdentity(rotation));
    Turned(f, degrees);
    // The matrix already includes the moves, but turning it part way needs the point it turns
    // about. Turned has to come first: it creates the turn that is dereferenced here and would
    // overwrite the pivot.
    if (aboutCentre)
        f.turn->pivot = {centre.x, centre.y, 0.0};
    return f;
}

common::Factor TranslationStepFactor(double delta, Axis axis)
{
    // Builds the matrix afresh from the amount it is given, so a gesture's total of 15 makes one
    // move by 15 and not a product of small ones.
    return NamedNow(MoveName(delta, axis), TranslationStepMatrix(delta, axis));
}

common::Factor ScaleStepFactor(double factor, Axis axis, PlanePoint centre)
{
    // For a gesture, `factor` is the product of its steps: two steps of 1.5 come as 2.25.
    return NamedNow(AboutTheCentre(ScaleName(factor, axis)), ScaleStepMatrix(factor, axis, centre));
}

common::Factor ShearStepFactor(double shear, Axis axis, PlanePoint centre)
{
    return NamedNow(AboutTheCentre(ShearName(shear, axis)), ShearStepMatrix(shear, axis, centre));
}

} // namespace plane
