#include "model/space/space_transforms.h"

#include "model/common/numbers.h"

namespace space {

namespace {

// Steps act in the order they are composed: M := M · step.
void Compose(SpaceMatrix& composed, const SpaceMatrix& step) { composed = SpaceProduct(composed, step); }

double Value(const StaticEntry& entry) { return common::ToReal(entry.text); }

double Radians(const StaticEntry& entry) { return common::DegToRad(Value(entry)); }

} // namespace

QString ComposeSpacePress(const SpaceStaticInput& in, SpaceMatrix& composed)
{
    composed = SpaceIdentity();
    const struct {
        const StaticEntry& entry;
        SpaceMatrix (*build)(const StaticEntry&);
    } steps[] = {
        {in.translateX, [](const StaticEntry& e) { return SpaceTranslation(Value(e), 0, 0); }},
        {in.translateY, [](const StaticEntry& e) { return SpaceTranslation(0, Value(e), 0); }},
        {in.translateZ, [](const StaticEntry& e) { return SpaceTranslation(0, 0, Value(e)); }},
        {in.rotateX, [](const StaticEntry& e) { return SpaceRotationX(Radians(e)); }},
        {in.rotateY, [](const StaticEntry& e) { return SpaceRotationY(Radians(e)); }},
        {in.rotateZ, [](const StaticEntry& e) { return SpaceRotationZ(Radians(e)); }},
        {in.scaleX, [](const StaticEntry& e) { return SpaceScaling(Value(e), 1, 1); }},
        {in.scaleY, [](const StaticEntry& e) { return SpaceScaling(1, Value(e), 1); }},
        {in.scaleZ, [](const StaticEntry& e) { return SpaceScaling(1, 1, Value(e)); }},
        {in.deformYZ, [](const StaticEntry& e) { return SpaceDeformationYZ(Value(e), Value(e)); }},
        {in.deformXZ, [](const StaticEntry& e) { return SpaceDeformationXZ(Value(e), Value(e)); }},
        {in.deformXY, [](const StaticEntry& e) { return SpaceDeformationXY(Value(e), Value(e)); }},
    };
    for (const auto& step : steps)
        if (step.entry.ticked)
            Compose(composed, step.build(step.entry));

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
    QString text;
    for (const auto& piece : pieces)
        if (piece.entry.ticked)
            text += QString::fromUtf8(piece.prefix) + piece.entry.Logged() + QString::fromUtf8(piece.suffix);
    return text;
}

namespace {

SpaceMatrix Step(const SpaceMatrix& step)
{
    SpaceMatrix m = SpaceIdentity();
    Compose(m, step);
    return m;
}

} // namespace

SpaceMatrix TranslationStepMatrix(double d, Axis axis)
{
    return Step(axis == Axis::X ? SpaceTranslation(d, 0, 0) : axis == Axis::Y ? SpaceTranslation(0, d, 0) : SpaceTranslation(0, 0, d));
}

SpaceMatrix RotationStepMatrix(int degrees, Axis axis)
{
    const double a = common::DegToRad(degrees);
    return Step(axis == Axis::X ? SpaceRotationX(a) : axis == Axis::Y ? SpaceRotationY(a) : SpaceRotationZ(a));
}

SpaceMatrix ScaleStepMatrix(double f, Axis axis)
{
    return Step(axis == Axis::X ? SpaceScaling(f, 1, 1) : axis == Axis::Y ? SpaceScaling(1, f, 1) : SpaceScaling(1, 1, f));
}

SpaceMatrix DeformationStepMatrix(double d, AxisPair pair)
{
    return Step(pair == AxisPair::XY   ? SpaceDeformationXY(d, d)
                : pair == AxisPair::XZ ? SpaceDeformationXZ(d, d)
                                       : SpaceDeformationYZ(d, d));
}

} // namespace space
