// The static panel of the plane window: ticked steps, typed values, "Proveď".
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/plane/plane_transforms.h"
#include "ui/common/entry_check.h"
#include "ui/common/error_report.h"
#include "ui/common/paint_box.h"
#include "ui/common/placement.h"
#include "ui/common/tab_order.h"
#include "ui/common/workspace_layout.h"
#include "ui/plane/plane_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Gives the box no layout, as its contents get fixed rectangles from PlaceAll. The dynamic panel's
// AddGroup is a different function; unnamed namespaces keep the two apart.
QGroupBox* AddGroup(QWidget* panel, const char* name, const QString& caption)
{
    auto* group = new QGroupBox(caption, panel);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// One row of a group: a check box (captioned above the row, or beside the field
// without a caption), the label, which it returns, and the field.
QLabel* AddRow(QGroupBox* group, QCheckBox*& box, const char* boxName, const QString& boxCaption, const QString& label,
               QLineEdit*& field, const char* fieldName, const QString& initial, const QString& accessibleName)
{
    box = new QCheckBox(boxCaption, group);
    box->setObjectName(QString::fromLatin1(boxName));
    auto* caption = new QLabel(label, group);
    field = new QLineEdit(initial, group);
    field->setObjectName(QString::fromLatin1(fieldName));
    // Matches the box, which starts unticked; from then on SwitchField keeps the two in step.
    field->setEnabled(false);
    field->setAccessibleName(accessibleName);
    caption->setBuddy(field);
    // A box without a caption would have no name for a screen reader, so it borrows the field's. A
    // captioned box keeps its own caption as its name.
    if (boxCaption.isEmpty())
        box->setAccessibleName(accessibleName);
    return caption;
}

} // namespace

// Creates the rows first, then places them, and wires them last. Boxes and fields are stored in
// members through AddRow's references; the labels stay local because only PlaceAll needs them, and
// their group boxes own them.
void TForm2::BuildStaticPanel()
{
    grp1 = AddGroup(pnl1, "grp1", u"Posun"_s);
    QLabel* const moveX = AddRow(grp1, chk3, "chk3", {}, u"X:"_s, edt1, "edt1", u"0"_s, u"Posun X"_s);
    QLabel* const moveY = AddRow(grp1, chk4, "chk4", {}, u"Y:"_s, edt2, "edt2", u"0"_s, u"Posun Y"_s);
    grp2 = AddGroup(pnl1, "grp2", u"Otočení"_s);
    // The numbers of box and field do not run in parallel: chk1 goes with edt3 and chk2 with edt4,
    // while chk3 and chk4 go with edt1 and edt2. The same pairs return in AddFieldSwitches and in
    // btn1Click.
    QLabel* const origin = AddRow(grp2, chk1, "chk1", u"- kolem počátku"_s, u"Úhel:"_s, edt3, "edt3", u"0"_s, u"Otočení kolem počátku, úhel"_s);
    QLabel* const centre = AddRow(grp2, chk2, "chk2", u"- kolem středu"_s, u"Úhel:"_s, edt4, "edt4", u"0"_s, u"Otočení kolem středu, úhel"_s);
    grp3 = AddGroup(pnl1, "grp3", u"Zvětšení/Zmenšení"_s);
    // Scaling starts at 1 and the other rows at 0, the values that change nothing, so a box ticked
    // without typing leaves the figure as it is.
    QLabel* const scaleX = AddRow(grp3, chk5, "chk5", {}, u"X:"_s, edt5, "edt5", u"1"_s, u"Zvětšení/Zmenšení X"_s);
    QLabel* const scaleY = AddRow(grp3, chk6, "chk6", {}, u"Y:"_s, edt6, "edt6", u"1"_s, u"Zvětšení/Zmenšení Y"_s);
    grp4 = AddGroup(pnl1, "grp4", u"Zkosení"_s);
    QLabel* const shearX = AddRow(grp4, chk7, "chk7", {}, u"X: "_s, edt7, "edt7", u"0"_s, u"Zkosení X"_s);
    QLabel* const shearY = AddRow(grp4, chk8, "chk8", {}, u"Y: "_s, edt8, "edt8", u"0"_s, u"Zkosení Y"_s);

    btn1 = new QPushButton(u"Proveď"_s, pnl1);
    btn1->setObjectName(u"btn1"_s);
    connect(btn1, &QPushButton::clicked, this, common::Guarded([this] { btn1Click(); }));
    btn2 = new QPushButton(u"Smaž"_s, pnl1);
    btn2->setObjectName(u"btn2"_s);
    connect(btn2, &QPushButton::clicked, this, common::Guarded([this] { btn2Click(); }));

    // Rows of a caption-less box: label, field and box side by side; rows of a
    // captioned box: the box, and label and field 20 pixels below it.
    common::PlaceAll({
        {grp1, QRect(4, 4, 129, 72)},
        {moveX, QRect(8, 23, 34, 17)}, {edt1, QRect(44, 20, 49, 21)}, {chk3, QRect(100, 22, 17, 17)},
        {moveY, QRect(8, 47, 34, 17)}, {edt2, QRect(44, 44, 49, 21)}, {chk4, QRect(100, 46, 17, 17)},
        {grp2, QRect(4, 80, 129, 108)},
        {chk1, QRect(8, 18, 117, 17)}, {origin, QRect(8, 41, 34, 17)}, {edt3, QRect(44, 38, 49, 21)},
        {chk2, QRect(8, 62, 117, 17)}, {centre, QRect(8, 85, 34, 17)}, {edt4, QRect(44, 82, 49, 21)},
        {grp3, QRect(4, 192, 129, 72)},
        {scaleX, QRect(8, 23, 34, 17)}, {edt5, QRect(44, 20, 49, 21)}, {chk5, QRect(100, 22, 17, 17)},
        {scaleY, QRect(8, 47, 34, 17)}, {edt6, QRect(44, 44, 49, 21)}, {chk6, QRect(100, 46, 17, 17)},
        {grp4, QRect(4, 268, 129, 72)},
        {shearX, QRect(8, 23, 34, 17)}, {edt7, QRect(44, 20, 49, 21)}, {chk7, QRect(100, 22, 17, 17)},
        {shearY, QRect(8, 47, 34, 17)}, {edt8, QRect(44, 44, 49, 21)}, {chk8, QRect(100, 46, 17, 17)},
        {btn1, QRect(8, 348, 75, 25)},
        {btn2, QRect(8, 380, 75, 25)},
    });

    // TForm2 is named explicitly because the handlers are its own members, and the base class
    // casts itself to that type to call them. SwitchField is given just the box, so a box missing
    // here would have no field to switch.
    AddFieldSwitches<TForm2>({{chk1, edt3, &TForm2::chk1Click},
                              {chk2, edt4, &TForm2::chk2Click},
                              {chk3, edt1, &TForm2::chk3Click},
                              {chk4, edt2, &TForm2::chk4Click},
                              {chk5, edt5, &TForm2::chk5Click},
                              {chk6, edt6, &TForm2::chk6Click},
                              {chk7, edt7, &TForm2::chk7Click},
                              {chk8, edt8, &TForm2::chk8Click}});
    // Each lambda copies the field's pointer, so one edtExit serves all eight fields and still
    // knows which one was left.
    for (QLineEdit* field : {edt1, edt2, edt3, edt4, edt5, edt6, edt7, edt8})
        common::OnFieldExit(field, [this, field] { edtExit(field); });
    common::PressOnEnter(pnl1, btn1);
    // Works from positions, so it has to follow PlaceAll; a widget added to the panel later would
    // need this call again.
    common::OrderTabsByPosition(pnl1);
}

// Ticking a box only opens its field for typing. The figure does not move until btn1Click reads
// all eight rows together.
void TForm2::chk1Click() { SwitchField(chk1); }
void TForm2::chk2Click() { SwitchField(chk2); }
void TForm2::chk3Click() { SwitchField(chk3); }
void TForm2::chk4Click() { SwitchField(chk4); }
void TForm2::chk5Click() { SwitchField(chk5); }
void TForm2::chk6Click() { SwitchField(chk6); }
void TForm2::chk7Click() { SwitchField(chk7); }
void TForm2::chk8Click() { SwitchField(chk8); }

void TForm2::edtExit(QLineEdit* sender) { common::CheckNumericEntry(sender); }

void TForm2::zadavani11Click() { SwitchPanels(true); }

// One press of "Proveď": collects the eight rows, composes them into a single matrix, applies it
// and logs the text the composing returned. An exception on the way skips the steps after it, so a
// press that fails while composing is neither applied nor logged here.
void TForm2::btn1Click()
{
    // A named object, so that it lives to the end of the press and is also destroyed when a later
    // step throws. An unnamed temporary would end on this very line.
    const plane::Action action;
    // Takes the text unconverted, and does so for unticked rows too; the tick travels beside it.
    auto entry = [](QCheckBox* box, QLineEdit* field) { return plane::StaticEntry{box->isChecked(), field->text()}; };
    // The order is translation, rotation around the origin, rotation around the centre, scaling,
    // shear, which is not the order of the box numbers. All eight entries have the same type, so
    // two swapped ones would still compile and quietly exchange their values.
    const plane::PlaneStaticInput input{entry(chk3, edt1), entry(chk4, edt2), entry(chk1, edt3), entry(chk2, edt4),
                                        entry(chk5, edt5), entry(chk6, edt6), entry(chk7, edt7), entry(chk8, edt8)};
    // Copied by value and before composing: a reference would follow any change ComposePlanePress
    // makes to LastPlaneMatrix, and the matrix from before the press would be lost to
    // ApplyLastPlaneMatrix.
    const plane::PlaneMatrix before = plane::LastPlaneMatrix;
    const QString text = plane::ComposePlanePress(input);
    plane::ApplyLastPlaneMatrix(before);
    common::AppendLogLine(QString::fromUtf16(plane::LogBaseName), text);
}
