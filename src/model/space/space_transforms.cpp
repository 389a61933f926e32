#include "model/space/space_transforms.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"

namespace space {

namespace {

void Compose(const SpaceMatrix& step) { LastSpaceMatrix = SpaceProduct(LastSpaceMatrix, step); }

double Value(const StaticEntry& entry) { return common::ToReal(entry.text); }

double Radians(const StaticEntry& entry) { return common::DegToRad(Value(entry)); }

} // namespace

QString ComposeSpacePress(const SpaceStaticInput& in)
{
    LastSpaceMatrix = SpaceIdentity();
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
            Compose(step.build(step.entry));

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

void ApplyLastSpaceMatrix(const SpaceMatrix& before)
{
    try {
        TransformSolid(LastSpaceMatrix);
    } catch (const common::RangeError&) {
        LastSpaceMatrix = before;
        throw;
    }
}

namespace {

void Step(const SpaceMatrix& step)
{
    const SpaceMatrix before = LastSpaceMatrix;
    LastSpaceMatrix = SpaceIdentity();
    Compose(step);
    ApplyLastSpaceMatrix(before);
}

} // namespace

void TranslationStep(int position, Axis axis)
{
    const double d = position - PrevTranslationPos;
    PrevTranslationPos = position;
    Step(axis == Axis::X ? SpaceTranslation(d, 0, 0) : axis == Axis::Y ? SpaceTranslation(0, d, 0) : SpaceTranslation(0, 0, d));
}

void RotationStep(int position, Axis axis)
{
    const double a = common::DegToRad(position - PrevRotationPos);
    PrevRotationPos = position;
    Step(axis == Axis::X ? SpaceRotationX(a) : axis == Axis::Y ? SpaceRotationY(a) : SpaceRotationZ(a));
}

void ScaleStep(int position, Axis axis)
{
    const double f = common::ScaleStepFactor(common::StepDelta(position, PrevScalePos, 50));
    PrevScalePos = position;
    Step(axis == Axis::X ? SpaceScaling(f, 1, 1) : axis == Axis::Y ? SpaceScaling(1, f, 1) : SpaceScaling(1, 1, f));
}

void DeformationStep(int position, AxisPair pair)
{
    const double d = common::StepDelta(position, PrevDeformationPos, 20);
    PrevDeformationPos = position;
    Step(pair == AxisPair::XY   ? SpaceDeformationXY(d, d)
         : pair == AxisPair::XZ ? SpaceDeformationXZ(d, d)
                                : SpaceDeformationYZ(d, d));
}

} // namespace space
