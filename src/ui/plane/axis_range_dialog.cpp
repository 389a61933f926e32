/*
 * Lets the user type new bounds for the world range that the plane window shows. The constructor
 * builds the fields and fills them from the plane window's WorldWindow, the only place the range
 * is kept. OK reads the texts into a copy, has that copy judged by CheckAxisRange, and only then
 * writes it back and asks for a repaint. The judging looks at the surface as it is now and at the
 * largest it could become, so a range accepted here still maps after the window is enlarged.
 */
#include "ui/plane/axis_range_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "ui/common/error_report.h"
#include "ui/common/paint_box.h"
#include "ui/common/placement.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"
#include "ui/plane/plane_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Returns the field and hands the label back through `label`, because the constructor needs both
// for placing. Both are children of `group`, which owns them and which their coordinates are
// relative to; that is why lbl1 and lbl3 can share the point (18, 22).
QLineEdit* AddBound(QGroupBox* group, const char* labelName, const QString& caption, const char* fieldName,
                    QLabel*& label, const QString& accessibleName)
{
    label = new QLabel(caption, group);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* field = new QLineEdit(group);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setAccessibleName(accessibleName);
    label->setBuddy(field);
    return field;
}

} // namespace

TForm4::TForm4(TForm2* owner) : QDialog(owner), plane_(owner)
{
    setObjectName(u"Form4"_s);
    setWindowTitle(u"Rozsah os"_s);
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 476, 226, 203, 258);

    grp1 = new QGroupBox(u"Osa X"_s, this);
    grp1->setObjectName(u"grp1"_s);
    edt1 = AddBound(grp1, "lbl1", u"minimum"_s, "edt1", lbl1, u"Osa X minimum"_s);
    edt2 = AddBound(grp1, "lbl2", u"maximum"_s, "edt2", lbl2, u"Osa X maximum"_s);
    grp2 = new QGroupBox(u"Osa Y"_s, this);
    grp2->setObjectName(u"grp2"_s);
    edt3 = AddBound(grp2, "lbl3", u"minimum"_s, "edt3", lbl3, u"Osa Y minimum"_s);
    edt4 = AddBound(grp2, "lbl4", u"maximum"_s, "edt4", lbl4, u"Osa Y maximum"_s);

    btn1 = new QPushButton(u"OK"_s, this);
    btn1->setObjectName(u"btn1"_s);
    // Enter pressed in one of the fields then acts as OK.
    btn1->setDefault(true);
    connect(btn1, &QPushButton::clicked, this, common::Guarded([this] { btn1Click(); }));
    btn2 = new QPushButton(u"Cancel"_s, this);
    btn2->setObjectName(u"btn2"_s);
    // Goes straight to reject: WorldWindow is written only in btn1Click, so there is nothing to
    // undo.
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);

    common::PlaceAll({
        {grp1, QRect(16, 16, 161, 73)},
        {lbl1, QPoint(18, 22)}, {edt1, QRect(81, 19, 56, 21)},
        {lbl2, QPoint(16, 48)}, {edt2, QRect(81, 43, 56, 21)},
        {grp2, QRect(16, 96, 161, 73)},
        {lbl3, QPoint(18, 22)}, {edt3, QRect(81, 19, 56, 21)},
        {lbl4, QPoint(16, 48)}, {edt4, QRect(81, 43, 56, 21)},
        {btn1, QRect(16, 184, 75, 25)},
        {btn2, QRect(104, 184, 75, 25)},
    });

    // Has to come after the fields are made, since it writes into all four.
    FormCreate();
}

void TForm4::FormCreate()
{
    const plane::WorldRect& w = plane_->WorldWindow;
    edt1->setText(common::FormatG(w.xmin));
    edt2->setText(common::FormatG(w.xmax));
    edt3->setText(common::FormatG(w.ymin));
    edt4->setText(common::FormatG(w.ymax));
}

namespace {

// The largest the drawing surface can become: as large as any screen, or as it
// is now if larger. A range judged for the surface as it is now could not be
// drawn once the window grows.
plane::ScreenRectangle LargestSurface(const plane::ScreenRectangle& now)
{
    // Only right and bottom grow, the corner at left and top stays. With no screen reported the
    // surface comes back as it is.
    plane::ScreenRectangle largest = now;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size();
        // The edges are inclusive, hence the -1: with left 0, a screen 1920 wide gives right 1919.
        // Width and height are maximised separately, so the result may combine two screens.
        largest.right = std::max(largest.right, largest.left + size.width() - 1);
        largest.bottom = std::max(largest.bottom, largest.top + size.height() - 1);
    }
    return largest;
}

bool Usable(const plane::WorldRect& range, const plane::ScreenRectangle& now)
{
    return plane::HasUsableWidths(range, now) && plane::HasUsableWidths(range, LargestSurface(now));
}

} // namespace

void CheckAxisRange(const plane::WorldRect& range, const plane::ScreenRectangle& surface)
{
    // Refused: every click would map to one world point, or the scale would be zero.
    if (Usable(range, surface))
        return;
    // Only chooses the message, the range is already refused here. Bounds 5 and 5 give width 0,
    // and -1e308 and 1e308 give a difference that overflows to infinity; both get the second
    // message. A negative finite width counts as fine here, so swapped bounds are never told that
    // they must differ.
    const auto widthOk = [](double width) { return width != 0.0 && std::isfinite(width); };
    if (widthOk(range.xmax - range.xmin) && widthOk(range.ymax - range.ymin))
        throw common::RangeError(QStringLiteral("Rozsah os nelze použít: rozsah je příliš úzký, aby se dal zobrazit."));
    throw common::RangeError(QStringLiteral("Rozsah os nelze použít: minimum a maximum každé osy se musí lišit a jejich rozdíl musí být "
                 "konečné číslo."));
}

void TForm4::btn1Click()
{
    plane::WorldRect& w = plane_->WorldWindow;
    // Starts as a copy of the present range, so bounds that are not reached keep their old values.
    // If edt2 does not convert, `read` holds the new xmin with the old xmax, ymin and ymax.
    plane::WorldRect read = w;
    try {
        read.xmin = common::ToReal(edt1->text());
        read.xmax = common::ToReal(edt2->text());
        read.ymin = common::ToReal(edt3->text());
        read.ymax = common::ToReal(edt4->text());
    } catch (const common::ConversionError&) {
        // The bounds before the field keep their new values and the dialog closes,
        // unless they would leave an axis that cannot be mapped.
        if (Usable(read, plane_->ScreenRect))
            w = read;
        // Closes before rethrowing, as nothing after the throw runs; the error then travels on to
        // the Guarded wrapper around the click.
        accept();
        throw;
    }
    // Refused, with the dialog left open for a correction.
    CheckAxisRange(read, plane_->ScreenRect);
    // Reached only when CheckAxisRange did not throw; its RangeError is raised outside the try
    // block, so it leaves WorldWindow untouched. The repaint is merely scheduled by update(), so
    // it will find the new range in place.
    w = read;
    plane_->pb1->update();
    accept();
}
