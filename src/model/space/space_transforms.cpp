/*
 * Turns typed entries and track-bar amounts into 4 x 4 matrices, named factors and log text,
 * without keeping any state. A press walks its ticked entries twice: once in the order the steps
 * act, multiplying the matrices and collecting factors, and once in the order of the log. Bar
 * steps use the same small matrix builders for the matrix and for the factor, so the two describe
 * the same transformation.
 */
#include "model/space/space_transforms.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"
#include "model/common/track_steps.h"

namespace space {

namespace {

// Steps act in the order they are composed: M := M · step.
void Compose(SpaceMatrix& composed, const SpaceMatrix& step) { composed = SpaceProduct(composed, step); }

// Throws ConversionError on text that is not a number, so it is called for ticked entries only; an
// unticked field may hold anything.
double Value(const StaticEntry& entry) { return common::ToReal(entry.text); }

using common::FormatG;

// Indexed by the values of Axis, as PairNames is by those of AxisPair; reordering either enum
// would misname the steps.
const char* const AxisNames[] = {"X", "Y", "Z"};
const char* const PairNames[] = {"XY", "XZ", "YZ"};

using Name = common::LazyFactors::Name;

// A factor's name, as a function of the decimal separator: what the step does
// and to which axes (an index into AxisNames, or into PairNames for a
// deformation), then its value in general format. Small enough to be kept
// without an allocation.
enum class Does : unsigned char { Move, Turn, Scale, Deform };
// The returned function captures three small values and builds the string when called.
// Named(Does::Turn, 2, 90) gives "Otočení kolem osy Z o 90°".
Name Named(Does does, int axes, double v)
{
    return [does, axes, v](QStringView separator) {
        static const char* const words[][3] = {{"Posun ve směru osy ", " o ", ""},
                                               {"Otočení kolem osy ", " o ", "°"},
                                               {"Změna měřítka ve směru osy ", " s koeficientem ", ""},
                                               {"Deformace ve směru os ", " o ", ""}};
        // The rows above must follow the order of Does: text before the axis, text between axis
        // and value, text after the value.
        const auto& w = words[static_cast<int>(does)];
        return QString::fromUtf8(w[0]) + QLatin1String(does == Does::Deform ? PairNames[axes] : AxisNames[axes]) +
               QString::fromUtf8(w[1]) + FormatG(v, separator) + QString::fromUtf8(w[2]);
    };
}
Name MoveName(double v, Axis axis) { return Named(Does::Move, static_cast<int>(axis), v); }
Name RotationName(double degrees, Axis axis) { return Named(Does::Turn, static_cast<int>(axis), degrees); }
Name ScaleName(double v, Axis axis) { return Named(Does::Scale, static_cast<int>(axis), v); }
Name DeformationName(double v, AxisPair pair) { return Named(Does::Deform, static_cast<int>(pair), v); }
// A name written now, for a track-bar step.
QString Now(const Name& name) { return name(common::DecimalSeparator()); }

SpaceMatrix Move(double v, Axis axis)
{
    return axis == Axis::X ? SpaceTranslation(v, 0, 0) : axis == Axis::Y ? SpaceTranslation(0, v, 0) : SpaceTranslation(0, 0, v);
}
SpaceMatrix Turn(double degrees, Axis axis)
{
    // Entries and bars give degrees, while the rotation matrices take radians.
    const double a = common::DegToRad(degrees);
    return axis == Axis::X ? SpaceRotationX(a) : axis == Axis::Y ? SpaceRotationY(a) : SpaceRotationZ(a);
}
// A rotation's factor, with the plane it turns in and its angle for a replay.
common::Factor TurnFactor(QString name, double degrees, Axis axis)
{
    // The two coordinates that turn, numbered from 1 and taken cyclically: X gives (2, 3), Y gives
    // (3, 1), Z gives (1, 2). Their order matters, as swapping them reverses the sense of the
    // angle.
    const int a = axis == Axis::X ? 2 : axis == Axis::Y ? 3 : 1;
    const int b = axis == Axis::X ? 3 : axis == Axis::Y ? 1 : 2;
    return common::Turning(common::MakeFactor(std::move(name), Turn(degrees, axis), 4), a, b, common::DegToRad(degrees));
}
SpaceMatrix Scale(double v, Axis axis)
{
    // The other axes get 1, which leaves them as they are; 0 would flatten the solid.
    return axis == Axis::X ? SpaceScaling(v, 1, 1) : axis == Axis::Y ? SpaceScaling(1, v, 1) : SpaceScaling(1, 1, v);
}
SpaceMatrix Deform(double v, AxisPair pair)
{
    // One value serves both axes of the pair. With XY and v = 0.5 the point (1, 1, 2) goes to (2,
    // 2, 2), as each of x and y gains 0.5 * 2.
    return pair == AxisPair::XY ? SpaceDeformationXY(v, v) : pair == AxisPair::XZ ? SpaceDeformationXZ(v, v)
                                                                                  : SpaceDeformationYZ(v, v);
}

} // namespace

QString ComposeSpacePress(const SpaceStaticInput& in, SpaceMatrix& composed, common::LazyFactors* factors)
{
    // Written straight into the caller's matrix, which is why a conversion error further down
    // leaves it holding the steps before the bad entry.
    composed = SpaceIdentity();
    enum class Kind { Move, Turn, Scale, Deform };
    // The row order is the order of action and changes the result: moving by 1 along x and then
    // scaling x by 2 takes the origin to x = 2, while the reverse order would give 1. The rows
    // hold references into the input, which must outlive the table.
    const struct {
        const StaticEntry& entry;
        Kind kind;
        int which; // the axis, or the pair of axes
    } steps[] = {
        {in.translateX, Kind::Move, 0}, {in.translateY, Kind::Move, 1}, {in.translateZ, Kind::Move, 2},
        {in.rotateX, Kind::Turn, 0},    {in.rotateY, Kind::Turn, 1},    {in.rotateZ, Kind::Turn, 2},
        {in.scaleX, Kind::Scale, 0},    {in.scaleY, Kind::Scale, 1},    {in.scaleZ, Kind::Scale, 2},
        {in.deformYZ, Kind::Deform, 2}, {in.deformXZ, Kind::Deform, 1}, {in.deformXY, Kind::Deform, 0},
    };
    for (const auto& step : steps) {
        if (!step.entry.ticked)
            continue;
        const double v = Value(step.entry);
        // Both casts are valid for every row, since each enum has the values 0 to 2; the kind
        // decides which of the two is used.
        const auto axis = static_cast<Axis>(step.which);
        const auto pair = static_cast<AxisPair>(step.which);
        const SpaceMatrix m = step.kind == Kind::Move   ? Move(v, axis)
                              : step.kind == Kind::Turn  ? Turn(v, axis)
                              : step.kind == Kind::Scale ? Scale(v, axis)
                                                         : Deform(v, pair);
        Compose(composed, m);
        // Rotations take their own path so that the factor also carries its plane and angle. The
        // names inside the factors stay empty here, because the naming function is handed over
        // beside each one.
        if (factors && step.kind == Kind::Turn)
            factors->Add(TurnFactor(QString(), v, axis), RotationName(v, axis));
        else if (factors)
            factors->Add(common::MakeFactor(QString(), m, 4), step.kind == Kind::Move    ? MoveName(v, axis)
                                                             : step.kind == Kind::Scale ? ScaleName(v, axis)
                                                                                        : DeformationName(v, pair));
    }

    // The same twelve entries in the order of the log, which does not show the order in which the
    // steps act.
    const struct {
        const StaticEntry& entry;
        const char* prefix;
        const char* suffix;
    } pieces[] = {
        {in.rotateX, "Rotace kolem osy X o úhel: ", "° ; "},
        {in.rotateY, "Rotace kolem osy Y o úhel: ", "° ; "},
        {in.rotateZ, "Rotace kolem osy Z o úhel: ", "° ; "},
        {in.translateX, "Posun ve směru osy X o hodnotu: ", " ; "},
        {in.translateY, "Posun ve směru osy Y o hodnotu: ", " ; "},
        {in.translateZ, "Posun ve směru osy Z o hodnotu: ", " ; "},
        {in.scaleX, "Změna měřítka ve směru osy X hodnoutou: ", " ; "},
        {in.scaleY, "Změna měřítka ve směru osy Y hodnoutou: ", " ; "},
        {in.scaleZ, "Změna měřítka ve směru osy Z hodnoutou: ", " ; "},
        {in.deformXY, "Deformace ve směru os XY o hodnotu: ", " ; "},
        {in.deformXZ, "Deformace ve směru os XZ o hodnotu: ", " ; "},
        {in.deformYZ, "Deformace ve směru os YZ o hodnotu: ", " ; "},
    };
    // Reached only when every ticked entry has converted, so a failed press yields no partial log
    // text. With nothing ticked the text is empty and the matrix is the identity.
    QString text;
    for (const auto& piece : pieces)
        if (piece.entry.ticked)
            text += QString::fromUtf8(piece.prefix) + piece.entry.Logged() + QString::fromUtf8(piece.suffix);
    return text;
}

QString ComposeSpacePress(const SpaceStaticInput& in, SpaceMatrix& composed, std::vector<common::Factor>* factors)
{
    // The lambda's parameter type selects the LazyFactors overload above; passing the vector
    // pointer on would make this function call itself.
    return common::LazyFactors::NamedAtOnce(
        factors, [&](common::LazyFactors* later) { return ComposeSpacePress(in, composed, later); });
}

namespace {

// A track-bar step's matrix: the step composed onto the identity, as a press
// composes its first step.
SpaceMatrix FromIdentity(const SpaceMatrix& step)
{
    SpaceMatrix m = SpaceIdentity();
    Compose(m, step);
    return m;
}

} // namespace

SpaceMatrix TranslationStepMatrix(double d, Axis axis) { return FromIdentity(Move(d, axis)); }

// Whole degrees, as one bar step delivers them; the matching factor takes a double because it is
// given a gesture's total.
SpaceMatrix RotationStepMatrix(int degrees, Axis axis) { return FromIdentity(Turn(degrees, axis)); }

SpaceMatrix ScaleStepMatrix(double f, Axis axis) { return FromIdentity(Scale(f, axis)); }

SpaceMatrix DeformationStepMatrix(double d, AxisPair pair) { return FromIdentity(Deform(d, pair)); }

common::Factor TranslationStepFactor(double d, Axis axis)
{
    // The name is written at once with the decimal separator in force now, so a later change of
    // separator does not alter it. The names of a press wait until they are asked for.
    return common::MakeFactor(Now(MoveName(d, axis)), Move(d, axis), 4);
}

common::Factor RotationStepFactor(double degrees, Axis axis)
{
    // Goes through TurnFactor like a rotation of a press, so both kinds carry the plane and angle.
    return TurnFactor(Now(RotationName(degrees, axis)), degrees, axis);
}

common::Factor ScaleStepFactor(double f, Axis axis)
{
    // Here f is the product of a gesture's steps, so 1 stands for no change.
    return common::MakeFactor(Now(ScaleName(f, axis)), Scale(f, axis), 4);
}

common::Factor DeformationStepFactor(double d, AxisPair pair)
{
    // Here d is a sum, so 0 stands for no change.
    return common::MakeFactor(Now(DeformationName(d, pair)), Deform(d, pair), 4);
}

} // namespace space
