// The static panel of the space window: ticked steps, typed values, "Proveď".
#include "model/common/action_log.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "model/space/space_transforms.h"
#include "ui/common/entry_check.h"
#include "ui/common/error_report.h"
#include "ui/common/paint_box.h"
#include "ui/common/placement.h"
#include "ui/common/tab_order.h"
#include "ui/common/workspace_layout.h"
#include "ui/space/space_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QGroupBox* AddGroup(QWidget* panel, const char* name, const QString& caption)
{
    auto* group = new QGroupBox(caption, panel);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// The field starts disabled to agree with its box, which starts unticked; AddFieldSwitches later
// ties the two together.
QLineEdit* AddField(QGroupBox* group, const char* name, const QString& initial, const QString& accessibleName)
{
    auto* field = new QLineEdit(initial, group);
    field->setObjectName(QString::fromLatin1(name));
    field->setEnabled(false);
    field->setAccessibleName(accessibleName);
    return field;
}

QLabel* AddLabel(QGroupBox* group, const char* name, const QString& caption, QLineEdit* buddy)
{
    auto* label = new QLabel(caption, group);
    label->setObjectName(QString::fromLatin1(name));
    // The buddy links the label to its field for assistive tools, so the field has to be made
    // before the label.
    label->setBuddy(buddy);
    return label;
}

QCheckBox* AddBox(QGroupBox* group, const char* name, const QString& caption, const QString& accessibleName)
{
    auto* box = new QCheckBox(caption, group);
    box->setObjectName(QString::fromLatin1(name));
    // A box with a caption is already announced by it. The boxes of the axis rows have none and
    // would be nameless without this.
    if (caption.isEmpty())
        box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

// Makes the widgets first, then places them, then connects them. The member pointers must be set
// before PlaceAll, the switches and the exit handlers take them.
void TForm3::BuildStaticPanel()
{
    // Rows of "label, field, caption-less box" along the axes.
    const auto axisRow = [](QGroupBox* group, QCheckBox*& box, const char* boxName, QLineEdit*& field,
                            const char* fieldName, const char* labelName, const QString& label, const QString& initial,
                            const QString& name) {
        // The box and the field come in as references to the window's members, so this sets edt1,
        // chk4 and their like. The label is returned instead, because it is needed just for the
        // placement below.
        field = AddField(group, fieldName, initial, name);
        QLabel* caption = AddLabel(group, labelName, label, field);
        box = AddBox(group, boxName, {}, name);
        return caption;
    };
    grp1 = AddGroup(pnl1, "grp1", u"Posun"_s);
    QLabel* const lbl1 = axisRow(grp1, chk4, "chk4", edt1, "edt1", "lbl1", u"X:"_s, u"0"_s, u"Posun X"_s);
    QLabel* const lbl2 = axisRow(grp1, chk5, "chk5", edt2, "edt2", "lbl2", u"Y:"_s, u"0"_s, u"Posun Y"_s);
    QLabel* const lbl3 = axisRow(grp1, chk6, "chk6", edt3, "edt3", "lbl3", u"Z:"_s, u"0"_s, u"Posun Z"_s);
    grp3 = AddGroup(pnl1, "grp3", u"Zvětšení/Zmenšení"_s);
    // Scaling starts at 1, the factor that changes nothing; the other three groups start at 0 for
    // the same reason.
    QLabel* const lbl9 = axisRow(grp3, chk8, "chk8", edt7, "edt7", "lbl9", u"X:"_s, u"1"_s, u"Zvětšení/Zmenšení X"_s);
    QLabel* const lbl10 = axisRow(grp3, chk9, "chk9", edt8, "edt8", "lbl10", u"Y:"_s, u"1"_s, u"Zvětšení/Zmenšení Y"_s);
    QLabel* const lbl11 = axisRow(grp3, chk10, "chk10", edt9, "edt9", "lbl11", u"Z:"_s, u"1"_s, u"Zvětšení/Zmenšení Z"_s);

    grp2 = AddGroup(pnl1, "grp2", u"Rotace"_s);
    chk1 = AddBox(grp2, "chk1", u"kolem osy X"_s, {});
    // The three angle labels read alike, so the accessible name of the field says which axis it
    // belongs to.
    edt4 = AddField(grp2, "edt4", u"0"_s, u"Rotace kolem osy X, úhel"_s);
    QLabel* const lbl4 = AddLabel(grp2, "lbl4", u"úhel"_s, edt4);
    chk2 = AddBox(grp2, "chk2", u"kolem osy Y"_s, {});
    edt5 = AddField(grp2, "edt5", u"0"_s, u"Rotace kolem osy Y, úhel"_s);
    QLabel* const lbl5 = AddLabel(grp2, "lbl5", u"úhel"_s, edt5);
    chk3 = AddBox(grp2, "chk3", u"kolem osy Z"_s, {});
    edt6 = AddField(grp2, "edt6", u"0"_s, u"Rotace kolem osy Z, úhel"_s);
    QLabel* const lbl6 = AddLabel(grp2, "lbl6", u"úhel"_s, edt6);

    grp4 = AddGroup(pnl1, "grp4", u"Deformace"_s);
    chk11 = AddBox(grp4, "chk11", u"směr os XY"_s, {});
    edt10 = AddField(grp4, "edt10", u"0"_s, u"Deformace ve směru os XY"_s);
    chk12 = AddBox(grp4, "chk12", u"směr os XZ"_s, {});
    edt11 = AddField(grp4, "edt11", u"0"_s, u"Deformace ve směru os XZ"_s);
    chk13 = AddBox(grp4, "chk13", u"smět os YZ"_s, {});
    edt12 = AddField(grp4, "edt12", u"0"_s, u"Deformace ve směru os YZ"_s);

    btn5 = new QPushButton(u"Proveď"_s, pnl1);
    btn5->setObjectName(u"btn5"_s);
    // This box is hidden but in use: pb1Paint asks it whether to draw the axes, and BuildMenu
    // hands it to the view menu. It must therefore exist before the menu is built.
    chk7 = new QCheckBox(u"zobraz osy"_s, pnl1);
    chk7->setObjectName(u"chk7"_s);
    chk7->hide();

    // Positions are relative to the parent, so grp1 and grp3 can use the same numbers, with rows
    // 24 pixels apart. In grp2 and grp4 the rows are 48 apart, which puts the fields at 36, 84 and
    // 132. Labels get a point and no size.
    common::PlaceAll({
        {grp1, QRect(8, 8, 97, 97)},
        {lbl1, QPoint(8, 23)}, {edt1, QRect(24, 20, 41, 21)}, {chk4, QRect(71, 22, 17, 17)},
        {lbl2, QPoint(8, 47)}, {edt2, QRect(24, 44, 41, 21)}, {chk5, QRect(71, 46, 17, 17)},
        {lbl3, QPoint(8, 71)}, {edt3, QRect(24, 68, 41, 21)}, {chk6, QRect(71, 70, 17, 17)},
        {grp3, QRect(112, 8, 97, 97)},
        {lbl9, QPoint(8, 23)}, {edt7, QRect(24, 20, 41, 21)}, {chk8, QRect(71, 22, 17, 17)},
        {lbl10, QPoint(8, 47)}, {edt8, QRect(24, 44, 41, 21)}, {chk9, QRect(71, 46, 17, 17)},
        {lbl11, QPoint(8, 71)}, {edt9, QRect(24, 68, 41, 21)}, {chk10, QRect(71, 70, 17, 17)},
        {grp2, QRect(8, 112, 97, 161)},
        {chk1, QRect(8, 16, 85, 17)}, {lbl4, QPoint(8, 39)}, {edt4, QRect(36, 36, 49, 21)},
        {chk2, QRect(8, 64, 85, 17)}, {lbl5, QPoint(8, 87)}, {edt5, QRect(36, 84, 49, 21)},
        {chk3, QRect(8, 112, 85, 17)}, {lbl6, QPoint(8, 135)}, {edt6, QRect(36, 132, 49, 21)},
        {grp4, QRect(112, 112, 97, 161)},
        {chk11, QRect(8, 16, 85, 17)}, {edt10, QRect(36, 36, 49, 21)},
        {chk12, QRect(8, 64, 85, 17)}, {edt11, QRect(36, 84, 49, 21)},
        {chk13, QRect(8, 112, 85, 17)}, {edt12, QRect(36, 132, 49, 21)},
        {btn5, QRect(8, 288, 75, 25)},
        {chk7, QRect(8, 0, 97, 17)},
    });

    connect(btn5, &QPushButton::clicked, this, common::Guarded([this] { btn5Click(); }));

    // Pairs each box with the field it switches. The numbers cross: chk4 to chk6 belong to edt1 to
    // edt3, and chk1 to chk3 to edt4 to edt6. The box chk7 is left out, as it shows the axes and
    // has no field.
    AddFieldSwitches<TForm3>({{chk1, edt4, &TForm3::chk1Click},
                              {chk2, edt5, &TForm3::chk2Click},
                              {chk3, edt6, &TForm3::chk3Click},
                              {chk4, edt1, &TForm3::chk4Click},
                              {chk5, edt2, &TForm3::chk5Click},
                              {chk6, edt3, &TForm3::chk6Click},
                              {chk8, edt7, &TForm3::chk8Click},
                              {chk9, edt8, &TForm3::chk9Click},
                              {chk10, edt9, &TForm3::chk10Click},
                              {chk11, edt10, &TForm3::chk11Click},
                              {chk12, edt11, &TForm3::chk12Click},
                              {chk13, edt12, &TForm3::chk13Click}});
    // The field is captured by value, since the loop variable is a different one in the next
    // round.
    for (QLineEdit* field : {edt1, edt2, edt3, edt4, edt5, edt6, edt7, edt8, edt9, edt10, edt11, edt12})
        common::OnFieldExit(field, [this, field] { edtexit(field); });
    common::PressOnEnter(pnl1, btn5);
    // Comes after PlaceAll, because the order is read from the positions.
    common::OrderTabsByPosition(pnl1);
}

void TForm3::chk1Click() { SwitchField(chk1); }
void TForm3::chk2Click() { SwitchField(chk2); }
void TForm3::chk3Click() { SwitchField(chk3); }
void TForm3::chk4Click() { SwitchField(chk4); }
void TForm3::chk5Click() { SwitchField(chk5); }
void TForm3::chk6Click() { SwitchField(chk6); }
void TForm3::chk8Click() { SwitchField(chk8); }
void TForm3::chk9Click() { SwitchField(chk9); }
void TForm3::chk10Click() { SwitchField(chk10); }
void TForm3::chk11Click() { SwitchField(chk11); }
void TForm3::chk12Click() { SwitchField(chk12); }
void TForm3::chk13Click() { SwitchField(chk13); }

// Nothing is kept from this check; btn5Click reads the texts again when the button is pressed.
void TForm3::edtexit(QLineEdit* sender) { common::CheckNumericEntry(sender); }

// True chooses the static panel.
void TForm3::mnizadavani11Click() { SwitchPanels(true); }

// One press gathers the twelve entries, composes them into the last matrix, applies that matrix to
// the solid and appends the text of the composition to the log.
void TForm3::btn5Click()
{
    // Without a solid there is nothing to transform: no action is begun and no line is logged.
    if (!space::CurrentSolid)
        return;
    // Lives to the end of the method, so that composing, applying and logging all fall within the
    // one action.
    const space::Action action;
    // The text is passed on even when the box is unticked; the flag beside it tells the two cases
    // apart.
    auto entry = [](QCheckBox* box, QLineEdit* field) { return space::StaticEntry{box->isChecked(), field->text()}; };
    // The order is translation, rotation, scaling, deformation, which is not the order of the box
    // numbers. All twelve entries have one type, so two swapped by mistake would still compile.
    const space::SpaceStaticInput input{entry(chk4, edt1),  entry(chk5, edt2),   entry(chk6, edt3),
                                        entry(chk1, edt4),  entry(chk2, edt5),   entry(chk3, edt6),
                                        entry(chk8, edt7),  entry(chk9, edt8),   entry(chk10, edt9),
                                        entry(chk11, edt10), entry(chk12, edt11), entry(chk13, edt12)};
    // A copy by value, taken before composing, because ApplyLastSpaceMatrix is to get the matrix
    // as it stood before this press.
    const space::SpaceMatrix before = space::LastSpaceMatrix;
    const QString text = space::ComposeSpacePress(input);
    space::ApplyLastSpaceMatrix(before);
    common::AppendLogLine(QString::fromUtf16(space::LogBaseName), text);
}
