/*
 * Lets the user pick the axis and outline colours, which live in the globals AxisColor and
 * PolygonColor. The dialog only reads them, into its two boxes; ChooseColours writes them back
 * once the dialog has been accepted, so a cancelled choice leaves them as they were.
 */
#include "ui/common/colour_dialog.h"

#include "model/common/colours.h"
#include "ui/common/colour_box.h"
#include "ui/common/paint_box.h"
#include "ui/common/placement.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

TForm5::TForm5(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"Form5"_s);
    setWindowTitle(u"Nastavení barev"_s);
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 542, 151, 261, 203);

    // Makes one captioned box. The label goes out through the reference into the member, the box
    // is the result; the caption also serves as the box's accessible name, since a combo box has
    // no caption of its own.
    auto addRow = [this](const char* labelName, const QString& caption, const char* boxName, QLabel*& label) {
        label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        auto* box = new ColourBox(this);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setAccessibleName(caption);
        label->setBuddy(box);
        return box;
    };
    clrbx1 = addRow("lbl1", u"barva os"_s, "clrbx1", lbl1);
    clrbx2 = addRow("lbl2", u"barva polygonu"_s, "clrbx2", lbl2);

    btn1 = new QPushButton(u"OK"_s, this);
    btn1->setObjectName(u"btn1"_s);
    btn1->setDefault(true);
    connect(btn1, &QPushButton::clicked, this, &QDialog::accept);
    btn2 = new QPushButton(u"Cancel"_s, this);
    btn2->setObjectName(u"btn2"_s);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);

    common::PlaceAll({
        {lbl1, QPoint(16, 20)}, {clrbx1, QRect(112, 16, 121, 22)},
        {lbl2, QPoint(16, 68)}, {clrbx2, QRect(112, 64, 121, 22)},
        {btn1, QRect(24, 112, 75, 25)},
        {btn2, QRect(160, 112, 75, 25)},
    });

    // Has to follow the creation of both boxes, which it writes to.
    FormCreate();
}

void TForm5::FormCreate()
{
    clrbx2->SetSelected(common::PolygonColor);
    clrbx1->SetSelected(common::AxisColor);
}

void TForm5::FormShow() { FormCreate(); }

// Each show event loads the globals again, replacing whatever the boxes held.
void TForm5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

namespace common {

void ChooseColours(QWidget* owner, PaintBox* view)
{
    // The dialog lives on the stack and exec() only hides it on closing, so its boxes can still be
    // read afterwards.
    TForm5 dialog(owner);
    if (dialog.exec() == QDialog::Accepted) {
        PolygonColor = dialog.clrbx2->Selected();
        AxisColor = dialog.clrbx1->Selected();
    }
    view->update();
}

} // namespace common
