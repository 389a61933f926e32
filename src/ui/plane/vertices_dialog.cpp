/*
 * Edits the plane's current polygon as numbers in a two-column table. Fill copies the polygon into
 * the table, AddRow and RemoveRow change only table rows, and Apply reads the rows back, checks
 * them and hands a newly built polygon to plane::LoadPolygon. Until that call the current polygon
 * is untouched, so a refused entry leaves it as it was. Table rows count from 0, but the polygon's
 * vertices and the row names count from 1.
 */
#include "ui/plane/vertices_dialog.h"

#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/entry_check.h"
#include "ui/common/error_report.h"
#include "ui/common/window_look.h"
#include "ui/plane/plane_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

using namespace Qt::StringLiterals;

VerticesDialog::VerticesDialog(TForm2* plane) : QDialog(plane), plane_(plane)
{
    setObjectName(u"dlgVrcholy"_s);
    setWindowTitle(u"Vrcholy"_s);
    common::ApplyWindowLook(this);
    auto* grid = new QGridLayout(this);
    tblVrcholy = new QTableWidget(0, 2, this);
    tblVrcholy->setObjectName(u"tblVrcholy"_s);
    tblVrcholy->setAccessibleName(u"Vrcholy"_s);
    tblVrcholy->setHorizontalHeaderLabels({u"x"_s, u"y"_s});
    tblVrcholy->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->addWidget(tblVrcholy, 0, 0);
    chkUzavrit = new QCheckBox(u"&Uzavřít"_s, this);
    chkUzavrit->setObjectName(u"chkUzavrit"_s);
    grid->addWidget(chkUzavrit, 1, 0);
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, 2, 0);
    btnPridat = common::AddDialogButton(this, buttons, "btnPridat", u"&Přidat"_s, [this] { AddRow(); });
    btnOdebrat = common::AddDialogButton(this, buttons, "btnOdebrat", u"&Odebrat"_s, [this] { RemoveRow(); });
    btnPouzit = common::AddDialogButton(this, buttons, "btnPouzit", u"Použí&t"_s, [this] { Apply(); });
    btnZavrit = common::AddDialogButton(this, buttons, "btnZavrit", u"&Zavřít"_s);
    resize(300, 360);
    // Comes last, because through ShowRowNames it sets the state of btnPridat and btnOdebrat,
    // which must exist by then.
    Fill();
}

void VerticesDialog::Fill()
{
    tblVrcholy->setRowCount(0);
    const plane::CPolygon* polygon = plane::CurrentPolygon.get();
    // Without a polygon n is 0, so the loop does not run and the table stays empty.
    const int n = polygon ? polygon->GetVertexCount() : 0;
    tblVrcholy->setRowCount(n);
    for (int i = 1; i <= n; ++i) {
        const plane::PlanePoint v = polygon->GetVertex(i);
        tblVrcholy->setItem(i - 1, 0, new QTableWidgetItem(common::FormatG(v.x)));
        tblVrcholy->setItem(i - 1, 1, new QTableWidgetItem(common::FormatG(v.y)));
    }
    chkUzavrit->setChecked(polygon && polygon->IsClosed());
    ShowRowNames();
}

// Must follow each change of the row count: rows are named by position, so when V2 of three is
// removed the old V3 becomes V2. The two buttons are held to the range 0 to MaxVertices here as
// well.
void VerticesDialog::ShowRowNames()
{
    QStringList names;
    for (int i = 1; i <= tblVrcholy->rowCount(); ++i)
        names << u"V%1"_s.arg(i);
    tblVrcholy->setVerticalHeaderLabels(names);
    btnPridat->setEnabled(tblVrcholy->rowCount() < plane::CPolygon::MaxVertices);
    btnOdebrat->setEnabled(tblVrcholy->rowCount() > 0);
}

void VerticesDialog::AddRow()
{
    const int row = tblVrcholy->rowCount();
    // The method is public, so the limit is tested here too and not left to the disabled button.
    if (row >= plane::CPolygon::MaxVertices)
        return;
    tblVrcholy->insertRow(row);
    tblVrcholy->setItem(row, 0, new QTableWidgetItem(u"0"_s));
    tblVrcholy->setItem(row, 1, new QTableWidgetItem(u"0"_s));
    ShowRowNames();
    tblVrcholy->setCurrentCell(row, 0);
}

void VerticesDialog::RemoveRow()
{
    if (tblVrcholy->rowCount() == 0)
        return;
    // currentRow is -1 when no cell is current; then the last row goes, index 2 of three.
    const int row = tblVrcholy->currentRow() >= 0 ? tblVrcholy->currentRow() : tblVrcholy->rowCount() - 1;
    tblVrcholy->removeRow(row);
    ShowRowNames();
}

void VerticesDialog::Refuse(int row, int column, const QString& message)
{
    common::ShowPlainMessage(this, u"Chyba"_s, message);
    tblVrcholy->setFocus(Qt::OtherFocusReason);
    tblVrcholy->setCurrentCell(row, column);
}

void VerticesDialog::Apply()
{
    // A cell being edited counts with what it shows.
    if (QWidget* editor = tblVrcholy->focusWidget(); editor && editor != tblVrcholy)
        tblVrcholy->setFocus(Qt::OtherFocusReason);
    const int n = tblVrcholy->rowCount();
    plane::CPolygon polygon;
    polygon.SetVertexCount(n);
    // The limits and the scale are taken once, so that the rows are all measured against the same
    // picture.
    const plane::WorldRect world = plane_->ShownWorld();
    const plane::WorldScreenMapping m = plane_->Mapping();
    for (int r = 0; r < n; ++r) {
        double xy[2] = {};
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = tblVrcholy->item(r, c);
            const QString text = item ? item->text() : QString();
            const std::optional<double> value = common::ParseReal(text);
            if (!value) {
                Refuse(r, c, common::NumericEntryMessage(text));
                return;
            }
            xy[c] = *value;
        }
        // Its pixel as the surface would draw it, within the pixels a mapping keeps.
        const double px = (xy[0] - world.xmin) * m.PixelsPerUnitX();
        // Pixels run downwards from ymax: with ymax 10 and 20 pixels a unit, y = 4 gives (10 - 4)
        // * 20 = 120.
        const double py = (world.ymax - xy[1]) * m.PixelsPerUnitY();
        // Finiteness is tested apart from the limit, because a NaN compares false with it and
        // would pass.
        if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > common::PixelLimit || std::fabs(py) > common::PixelLimit) {
            Refuse(r, 0, u"Vrchol V%1 nelze nakreslit: pro rozsah os leží příliš daleko."_s.arg(r + 1));
            return;
        }
        polygon.SetVertex(r + 1, {xy[0], xy[1]});
    }
    const bool close = chkUzavrit->isChecked() && n >= 3;
    if (close) {
        // The centre is tried on a copy, since large finite coordinates can still add up to
        // infinity. No single vertex is to blame then, so the first cell gets the focus.
        plane::CPolygon closed = polygon;
        closed.ComputeCentre();
        const plane::PlanePoint c = closed.GetCentre();
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) {
            Refuse(0, 0, u"Střed polygonu nelze spočítat: souřadnice vrcholů jsou příliš velké."_s);
            return;
        }
    }
    plane::LoadPolygon(polygon, close);
    // Rereads the polygon now in place, so the numbers and the box show what was stored, not what
    // was typed.
    Fill();
}
