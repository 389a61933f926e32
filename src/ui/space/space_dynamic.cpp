// The dynamic panel of the space window: four track bars that transform the
// solid step by step, and radio buttons that load them from the static fields.
#include "model/common/history.h"
#include "model/common/track_steps.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "model/space/space_transforms.h"
#include "ui/common/paint_box.h"
#include "ui/common/placement.h"
#include "ui/common/tab_order.h"
#include "ui/common/track_bar.h"
#include "ui/common/workspace_layout.h"
#include "ui/space/space_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using namespace Qt::StringLiterals;
using common::LoadTrackBar;
using common::TrackBarText;

namespace {

// One group box with its three options. The place of a button in the array is its meaning:
// BarChanged uses the same index for the text field and for the axis.
struct DynamicGroup {
    QGroupBox* box;
    QRadioButton* buttons[3];
};

// Builds the group and its options in the order given. The array has three places and the loop
// does not test for more, so a caller must pass no more than three pairs.
DynamicGroup AddGroup(QWidget* panel, const char* name, const QString& caption,
                      std::initializer_list<std::pair<const char*, const char*>> buttons)
{
    DynamicGroup group{new QGroupBox(caption, panel), {}};
    group.box->setObjectName(QString::fromLatin1(name));
    int i = 0;
    for (const auto& [buttonName, buttonCaption] : buttons) {
        auto* button = new QRadioButton(QString::fromLatin1(buttonCaption), group.box);
        button->setObjectName(QString::fromLatin1(buttonName));
        // An option's caption is just "X" or "XY", so its accessible name takes the group's
        // caption in front, as in "Posun X".
        button->setAccessibleName(caption + u' ' + button->text());
        // The first option starts selected. The click handlers are connected later, in
        // BuildDynamicPanel, so this choice loads no bar.
        button->setChecked(i == 0);
        group.buttons[i++] = button;
    }
    return group;
}

// The guard: no step while a radio button of the group loads its bar, or without a solid.
bool Open(const DynamicGroup& group)
{
    return space::CurrentSolid && common::GroupOpen({group.buttons[0], group.buttons[1], group.buttons[2]});
}

// Index of the selected radio button of a group.
int Selected(QRadioButton* a, QRadioButton* b) { return a->isChecked() ? 0 : b->isChecked() ? 1 : 2; }

} // namespace

void TForm3::BuildDynamicPanel()
{
    const auto translation = AddGroup(pnl2, "grp5", u"Posun"_s, {{"rb1", "X"}, {"rb2", "Y"}, {"rb3", "Z"}});
    const auto rotation = AddGroup(pnl2, "grp6", u"Otočení kolem osy"_s, {{"rb4", "X"}, {"rb5", "Y"}, {"rb6", "Z"}});
    // The numbers of the options do not follow the groups: rb10 to rb12 belong to scaling in grp7,
    // rb7 to rb9 to deformation in grp8.
    const auto scale = AddGroup(pnl2, "grp7", u"Zvětšení/Zmenšení"_s, {{"rb10", "X"}, {"rb11", "Y"}, {"rb12", "Z"}});
    const auto deformation = AddGroup(pnl2, "grp8", u"Deformace"_s, {{"rb7", "XY"}, {"rb8", "XZ"}, {"rb9", "YZ"}});
    grp5 = translation.box;
    grp6 = rotation.box;
    grp7 = scale.box;
    grp8 = deformation.box;
    rb1 = translation.buttons[0];
    rb2 = translation.buttons[1];
    rb3 = translation.buttons[2];
    rb4 = rotation.buttons[0];
    rb5 = rotation.buttons[1];
    rb6 = rotation.buttons[2];
    rb10 = scale.buttons[0];
    rb11 = scale.buttons[1];
    rb12 = scale.buttons[2];
    rb7 = deformation.buttons[0];
    rb8 = deformation.buttons[1];
    rb9 = deformation.buttons[2];

    // The four bars are given the same history, that of the space window.
    common::WayBack& history = space::SpaceHistory();
    trckbr1 = common::MakeStepBar(grp5, "trckbr1", -500, 500, 0, 2, common::WholeUnitPositions, history,
                                  [this] { trckbr1Change(); });
    trckbr2 = common::MakeStepBar(grp6, "trckbr2", -360, 360, 0, 2, common::WholeUnitPositions, history,
                                  [this] { trckbr2Change(); });
    // The 50 here agrees with PrevScalePos = 50 in FormCreate, as the 0 of the other bars agrees
    // with their remembered positions. Change such a pair together.
    trckbr3 = common::MakeStepBar(grp7, "trckbr3", 0, 100, 50, 2, common::ScalePositions, history,
                                  [this] { trckbr3Change(); });
    trckbr4 = common::MakeStepBar(grp8, "trckbr4", -200, 200, 0, 2, common::DeformationPositions, history,
                                  [this] { trckbr4Change(); });

    // Four groups side by side, each with its options in a row above its bar.
    const QRect option(8, 16, 38, 17);
    // Positions are relative to the group box, so one option rectangle and one bar rectangle serve
    // all four groups. The options start at x = 8, 8 + 40 = 48 and 8 + 80 = 88.
    const QRect bar(8, 34, 129, 19);
    common::PlaceAll({
        {grp5, QRect(16, 8, 145, 57)}, {rb1, option}, {rb2, option.translated(40, 0)}, {rb3, option.translated(80, 0)},
        {trckbr1, bar},
        {grp6, QRect(168, 8, 145, 57)}, {rb4, option}, {rb5, option.translated(40, 0)}, {rb6, option.translated(80, 0)},
        {trckbr2, bar},
        {grp7, QRect(320, 8, 145, 57)}, {rb10, option}, {rb11, option.translated(40, 0)},
        {rb12, option.translated(80, 0)}, {trckbr3, bar},
        {grp8, QRect(480, 8, 145, 57)}, {rb7, option}, {rb8, option.translated(40, 0)}, {rb9, option.translated(80, 0)},
        {trckbr4, bar},
    });

    const std::pair<QRadioButton*, void (TForm3::*)()> buttons[] = {
        {rb1, &TForm3::rb1Click},   {rb2, &TForm3::rb2Click},   {rb3, &TForm3::rb3Click},
        {rb4, &TForm3::rb4Click},   {rb5, &TForm3::rb5Click},   {rb6, &TForm3::rb6Click},
        {rb7, &TForm3::rb7Click},   {rb8, &TForm3::rb8Click},   {rb9, &TForm3::rb9Click},
        {rb10, &TForm3::rb10Click}, {rb11, &TForm3::rb11Click}, {rb12, &TForm3::rb12Click}};
    // The handler is copied into the lambda, which therefore does not depend on the local table
    // after this method returns.
    for (const auto& [button, handler] : buttons)
        common::OnSelected(button, [this, handler = handler] { (this->*handler)(); });
    // Has to come after PlaceAll, as the tab order is taken from the positions.
    common::OrderTabsByPosition(pnl2);
}

// False chooses the dynamic panel; the static command passes true.
void TForm3::mnizadavani21Click() { SwitchPanels(false); }

// Handles a move of one bar: it finds the selected option, writes the position into that option's
// static field and then carries out the step. The group is an index into the table below, 0 to 3,
// and is not checked.
void TForm3::BarChanged(int group)
{
    // Each bar: its group's options, its three fields, its units, its step.
    using StepOf = void (*)(int position, int which);
    // The option's index is cast straight to Axis or AxisPair, so the buttons and fields of a row
    // must stand in the order of that enumeration. A row also has to name the units its bar was
    // made with.
    const struct {
        DynamicGroup options;
        QSlider* bar;
        QLineEdit* fields[3];
        int units;
        StepOf step;
    } bars[] = {
        {{grp5, {rb1, rb2, rb3}}, trckbr1, {edt1, edt2, edt3}, common::WholeUnitPositions,
         [](int p, int w) { space::TranslationStep(p, static_cast<space::Axis>(w)); }},
        {{grp6, {rb4, rb5, rb6}}, trckbr2, {edt4, edt5, edt6}, common::WholeUnitPositions,
         [](int p, int w) { space::RotationStep(p, static_cast<space::Axis>(w)); }},
        {{grp7, {rb10, rb11, rb12}}, trckbr3, {edt7, edt8, edt9}, common::ScalePositions,
         [](int p, int w) { space::ScaleStep(p, static_cast<space::Axis>(w)); }},
        {{grp8, {rb7, rb8, rb9}}, trckbr4, {edt10, edt11, edt12}, common::DeformationPositions,
         [](int p, int w) { space::DeformationStep(p, static_cast<space::AxisPair>(w)); }},
    };
    const auto& b = bars[group];
    // Leaving here keeps both the field and the solid unchanged, so loading a bar from a field
    // does not write back to that field.
    if (!Open(b.options))
        return;
    const int which = Selected(b.options.buttons[0], b.options.buttons[1]);
    // The static panel's field takes the value, and LoadTrackBar reads it again when the option is
    // next selected. With "Y" selected and the first bar at 120, edt2 gets the text for 120 and
    // TranslationStep gets 120 and axis 1.
    b.fields[which]->setText(TrackBarText(b.bar->value(), b.units));
    // The step is given the bar's position, not the distance it has moved.
    b.step(b.bar->value(), which);
}

void TForm3::trckbr1Change() { BarChanged(0); }
void TForm3::trckbr2Change() { BarChanged(1); }
void TForm3::trckbr3Change() { BarChanged(2); }
void TForm3::trckbr4Change() { BarChanged(3); }

// Options of a group share one bar and one remembered position, so these handlers differ just in
// the button and the field. The units must be those BarChanged uses for the same bar, or a number
// would change its meaning on the way between field and bar.
void TForm3::rb1Click() { LoadTrackBar(rb1, edt1, trckbr1, space::PrevTranslationPos, common::WholeUnitPositions); }
void TForm3::rb2Click() { LoadTrackBar(rb2, edt2, trckbr1, space::PrevTranslationPos, common::WholeUnitPositions); }
void TForm3::rb3Click() { LoadTrackBar(rb3, edt3, trckbr1, space::PrevTranslationPos, common::WholeUnitPositions); }
void TForm3::rb4Click() { LoadTrackBar(rb4, edt4, trckbr2, space::PrevRotationPos, common::WholeUnitPositions); }
void TForm3::rb5Click() { LoadTrackBar(rb5, edt5, trckbr2, space::PrevRotationPos, common::WholeUnitPositions); }
void TForm3::rb6Click() { LoadTrackBar(rb6, edt6, trckbr2, space::PrevRotationPos, common::WholeUnitPositions); }
// The scaling options rb10 to rb12 go with edt7 to edt9, and the deformation options rb7 to rb9
// with edt10 to edt12, as in BarChanged.
void TForm3::rb10Click() { LoadTrackBar(rb10, edt7, trckbr3, space::PrevScalePos, common::ScalePositions); }
void TForm3::rb11Click() { LoadTrackBar(rb11, edt8, trckbr3, space::PrevScalePos, common::ScalePositions); }
void TForm3::rb12Click() { LoadTrackBar(rb12, edt9, trckbr3, space::PrevScalePos, common::ScalePositions); }
void TForm3::rb7Click() { LoadTrackBar(rb7, edt10, trckbr4, space::PrevDeformationPos, common::DeformationPositions); }
void TForm3::rb8Click() { LoadTrackBar(rb8, edt11, trckbr4, space::PrevDeformationPos, common::DeformationPositions); }
void TForm3::rb9Click() { LoadTrackBar(rb9, edt12, trckbr4, space::PrevDeformationPos, common::DeformationPositions); }
