/*
 * Builds a dialog with one field per matrix entry and talks to its owner through the callbacks in
 * Workspace. The fields are stored row by row, and filling and reading them rely on the same index
 * formula. The last and the inverse matrix are merely written into the fields; the owner receives
 * numbers, with a text for the log, when Apply() runs.
 */
#include "ui/common/own_matrix_dialog.h"

#include "model/common/numbers.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/entry_check.h"
#include "ui/common/error_report.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace common {

OwnMatrixDialog::OwnMatrixDialog(QWidget* parent, Workspace workspace) : QDialog(parent), workspace_(std::move(workspace))
{
    setObjectName(u"dlgVlastniMatice"_s);
    setWindowTitle(u"Vlastní matice"_s);
    ApplyWindowLook(this);
    auto* grid = new QGridLayout(this);
    const int n = workspace_.n;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            // The fields start as the identity matrix. Fill() skips the last column, so its 0 … 0
            // 1 stays as set here.
            auto* field = new QLineEdit(r == c ? u"1"_s : u"0"_s, this);
            const QString name = u'm' + QString::number(r) + QString::number(c);
            field->setObjectName(name);
            field->setAccessibleName(name);
            if (c == n) {
                // Without focus, Tab passes from a row's last editable entry straight to the next
                // row.
                field->setReadOnly(true);
                field->setFocusPolicy(Qt::NoFocus);
            } else {
                OnFieldExit(field, [field] { CheckNumericEntry(field); });
            }
            grid->addWidget(field, r - 1, c - 1);
            // Creation order is the index order: for n = 3, row 2, column 1 is index 3, which (r -
            // 1) * n + c - 1 finds again.
            fields << field;
        }
    // The four buttons in a row of their own under the fields, whatever their number.
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, n, 0, 1, n);
    btnPouzit = AddDialogButton(this, buttons, "btnPouzit", u"Použít"_s, [this] { Apply(); });
    btnPosledni = AddDialogButton(this, buttons, "btnPosledni", u"Poslední"_s, [this] { FillLast(); });
    btnInverzni = AddDialogButton(this, buttons, "btnInverzni", u"Inverzní"_s, [this] { FillInverse(); });
    btnZavrit = AddDialogButton(this, buttons, "btnZavrit", u"Zavřít"_s);
}

// The matrix passes through text: a later Apply() reads back what FormatG() wrote, not `m` itself.
void OwnMatrixDialog::Fill(const Factor& m)
{
    const int n = workspace_.n;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c < n; ++c)
            fields[(r - 1) * n + c - 1]->setText(FormatG(m(r, c)));
}

void OwnMatrixDialog::FillLast() { Fill(workspace_.last()); }

void OwnMatrixDialog::FillInverse()
{
    // The last matrix is asked for anew at each press. Without an inverse the fields keep their
    // contents.
    const std::optional<Factor> inverse = Inverse(workspace_.last());
    if (!inverse) {
        ShowPlainMessage(this, u"Zerkavo"_s, u"Matice není regulární, inverzní matice neexistuje."_s);
        return;
    }
    Fill(*inverse);
}

void OwnMatrixDialog::Apply()
{
    const int n = workspace_.n;
    std::vector<double> cells;
    QString logged = u"Vlastní matice: "_s;
    for (int r = 1; r <= n; ++r) {
        QStringList row;
        for (int c = 1; c <= n; ++c) {
            QLineEdit* field = fields[(r - 1) * n + c - 1];
            cells.push_back(ToReal(field->text()));
            row << field->text().trimmed();
        }
        // The log keeps the entries as typed, apart from outer spaces. An untouched 3 x 3 dialog
        // gives "Vlastní matice: 1 0 0; 0 1 0; 0 0 1; ".
        logged += row.join(u' ') + u"; "_s;
    }
    workspace_.apply(cells, logged);
}

} // namespace common
