// The static panel of the plane window: ticked steps, typed values, "Proveď".
#include "model/common/action_log.h"
#include "ui/common/entry_check.h"
#include "ui/common/error_report.h"
#include "ui/common/paint_box.h"
#include "ui/common/workspace_layout.h"
#include "model/plane/plane_transforms.h"
#include "model/plane/plane_state.h"
#include "ui/plane/plane_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QGroupBox* AddGroup(QWidget* panel, const char* name, const QString& caption, int top, int height)
{
    auto* group = new QGroupBox(caption, panel);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(4, top, 129, height);
    return group;
}

// One row of a group: an optional captioned check box above, then the label,
// the field and (when the box has no caption) the box beside the field.
struct FieldRow {
    QCheckBox* box;
    QLineEdit* field;
};

FieldRow AddRow(QGroupBox* group, int top, const char* boxName, const QString& boxCaption, const QString& label,
                const char* fieldName, const QString& initial, const QString& accessibleName)
{
    auto* box = new QCheckBox(boxCaption, group);
    box->setObjectName(QString::fromLatin1(boxName));
    int fieldTop = top;
    if (boxCaption.isEmpty()) {
        box->setGeometry(100, top + 2, 17, 17);
    } else {
        box->setGeometry(8, top, 117, 17);
        fieldTop = top + 20;
    }
    auto* caption = new QLabel(label, group);
    caption->setGeometry(8, fieldTop + 3, 34, 17);
    auto* field = new QLineEdit(initial, group);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setGeometry(44, fieldTop, 49, 21);
    field->setEnabled(false);
    field->setAccessibleName(accessibleName);
    caption->setBuddy(field);
    if (boxCaption.isEmpty())
        box->setAccessibleName(accessibleName);
    return {box, field};
}

} // namespace

void TForm2::BuildStaticPanel()
{
    grp1 = AddGroup(pnl1, "grp1", u"Posun"_s, 4, 72);
    auto rowX = AddRow(grp1, 20, "chk3", {}, u"X:"_s, "edt1", u"0"_s, u"Posun X"_s);
    chk3 = rowX.box;
    edt1 = rowX.field;
    auto rowY = AddRow(grp1, 44, "chk4", {}, u"Y:"_s, "edt2", u"0"_s, u"Posun Y"_s);
    chk4 = rowY.box;
    edt2 = rowY.field;

    grp2 = AddGroup(pnl1, "grp2", u"Otočení"_s, 80, 108);
    auto origin = AddRow(grp2, 18, "chk1", u"- kolem počátku"_s, u"Úhel:"_s, "edt3", u"0"_s, u"Otočení kolem počátku, úhel"_s);
    chk1 = origin.box;
    edt3 = origin.field;
    auto centre = AddRow(grp2, 62, "chk2", u"- kolem středu"_s, u"Úhel:"_s, "edt4", u"0"_s, u"Otočení kolem středu, úhel"_s);
    chk2 = centre.box;
    edt4 = centre.field;

    grp3 = AddGroup(pnl1, "grp3", u"Zvětšení/Zmenšení"_s, 192, 72);
    auto scaleX = AddRow(grp3, 20, "chk5", {}, u"X:"_s, "edt5", u"1"_s, u"Zvětšení/Zmenšení X"_s);
    chk5 = scaleX.box;
    edt5 = scaleX.field;
    auto scaleY = AddRow(grp3, 44, "chk6", {}, u"Y:"_s, "edt6", u"1"_s, u"Zvětšení/Zmenšení Y"_s);
    chk6 = scaleY.box;
    edt6 = scaleY.field;

    grp4 = AddGroup(pnl1, "grp4", u"Zkosení"_s, 268, 72);
    auto shearX = AddRow(grp4, 20, "chk7", {}, u"X: "_s, "edt7", u"0"_s, u"Zkosení X"_s);
    chk7 = shearX.box;
    edt7 = shearX.field;
    auto shearY = AddRow(grp4, 44, "chk8", {}, u"Y: "_s, "edt8", u"0"_s, u"Zkosení Y"_s);
    chk8 = shearY.box;
    edt8 = shearY.field;

    btn1 = new QPushButton(u"Proveď"_s, pnl1);
    btn1->setObjectName(u"btn1"_s);
    btn1->setGeometry(8, 348, 75, 25);
    connect(btn1, &QPushButton::clicked, this, common::Guarded([this] { btn1Click(); }));
    btn2 = new QPushButton(u"Smaž"_s, pnl1);
    btn2->setObjectName(u"btn2"_s);
    btn2->setGeometry(8, 380, 75, 25);
    connect(btn2, &QPushButton::clicked, this, common::Guarded([this] { btn2Click(); }));

    const std::pair<QCheckBox*, void (TForm2::*)()> boxes[] = {
        {chk1, &TForm2::chk1Click}, {chk2, &TForm2::chk2Click}, {chk3, &TForm2::chk3Click}, {chk4, &TForm2::chk4Click},
        {chk5, &TForm2::chk5Click}, {chk6, &TForm2::chk6Click}, {chk7, &TForm2::chk7Click}, {chk8, &TForm2::chk8Click}};
    for (const auto& [box, handler] : boxes)
        connect(box, &QCheckBox::toggled, this, common::Guarded([this, handler = handler] { (this->*handler)(); }));
    for (QLineEdit* field : {edt1, edt2, edt3, edt4, edt5, edt6, edt7, edt8})
        common::OnFieldExit(field, [this, field] { edtExit(field); });
    common::PressOnEnter(pnl1, btn1);
    common::OrderTabsByPosition(pnl1);
}

void TForm2::chk1Click() { edt3->setEnabled(chk1->isChecked()); }
void TForm2::chk2Click() { edt4->setEnabled(chk2->isChecked()); }
void TForm2::chk3Click() { edt1->setEnabled(chk3->isChecked()); }
void TForm2::chk4Click() { edt2->setEnabled(chk4->isChecked()); }
void TForm2::chk5Click() { edt5->setEnabled(chk5->isChecked()); }
void TForm2::chk6Click() { edt6->setEnabled(chk6->isChecked()); }
void TForm2::chk7Click() { edt7->setEnabled(chk7->isChecked()); }
void TForm2::chk8Click() { edt8->setEnabled(chk8->isChecked()); }

void TForm2::edtExit(QLineEdit* sender) { common::CheckNumericEntry(sender); }

void TForm2::zadavani11Click() { SwitchPanels(true); }

void TForm2::btn1Click()
{
    auto entry = [](QCheckBox* box, QLineEdit* field) { return plane::StaticEntry{box->isChecked(), field->text()}; };
    const plane::PlaneStaticInput input{entry(chk3, edt1), entry(chk4, edt2), entry(chk1, edt3), entry(chk2, edt4),
                                        entry(chk5, edt5), entry(chk6, edt6), entry(chk7, edt7), entry(chk8, edt8)};
    const plane::PlaneMatrix before = plane::LastPlaneMatrix;
    const QString text = plane::ComposePlanePress(input);
    plane::ApplyLastPlaneMatrix(before);
    common::AppendLogLine(QString::fromUtf16(plane::LogBaseName), text);
}
