/*
 * Shows one task to the student, runs checks of the answer and counts them. The constructor builds
 * only the widgets the task calls for, so the optional ones stay null and later code tests for
 * them. The button runs Check, which asks the callback given at construction for a verdict and
 * puts its sentence and colour into the result label. attempts_ is what a check changes in the
 * window's own state: CanCheck compares it with the task's limit, and ShowAttempts brings the
 * label and the button into line with it.
 */
#include "ui/common/task_window.h"

#include "model/common/numbers.h"
#include "ui/common/error_report.h"
#include "ui/common/lines_view.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace common {

TaskWindow::TaskWindow(QWidget* owner, Task task, std::function<std::optional<TaskVerdict>()> check)
    : QWidget(owner, Qt::Tool), task_(std::move(task)), check_(std::move(check))
{
    setObjectName(u"frmUloha"_s);
    setWindowTitle(u"Úloha"_s);
    ApplyWindowLook(this);
    PlaceWindow(this, 640, 120, 420, 520);
    auto* layout = new QVBoxLayout(this);
    lblNazev = new QLabel(task_.title, this);
    lblNazev->setObjectName(u"lblNazev"_s);
    lblNazev->setWordWrap(true);
    QFont bold = lblNazev->font();
    bold.setBold(true);
    lblNazev->setFont(bold);
    layout->addWidget(lblNazev);
    lblZadani = new QLabel(task_.wording.join(u'\n'), this);
    lblZadani->setObjectName(u"lblZadani"_s);
    lblZadani->setWordWrap(true);
    lblZadani->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblZadani);
    if (!task_.drawn.empty()) {
        // The numbers drawn for this student, in the locale's form.
        QStringList numbers;
        for (const TaskDrawn& d : task_.drawn)
            numbers << d.name + u" = "_s + FormatG(d.value);
        lblCisla = new QLabel(u"Vaše čísla: "_s + numbers.join(u"; "_s), this);
        lblCisla->setObjectName(u"lblCisla"_s);
        lblCisla->setWordWrap(true);
        lblCisla->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(lblCisla);
    }

    if (task_.kind == TaskKind::ImageOf) {
        // The matrix given, in Info's format; for a chain its factors first.
        mmoMatice = new LinesView(this);
        mmoMatice->setObjectName(u"mmoMatice"_s);
        mmoMatice->setAccessibleName(u"Daná matice"_s);
        // Tab stops lie eight average characters of this view's own font apart, so they follow its
        // size: at 7 pixels a character, every 56 pixels.
        mmoMatice->setTabStopDistance(8 * QFontMetricsF(mmoMatice->font()).averageCharWidth());
        QStringList lines;
        for (const Factor& f : task_.factors) {
            lines << f.name;
            lines << MatrixRows(f);
        }
        // The heading says "Výsledná matice" only when factors stand above it; a matrix without
        // factors is simply "Matice".
        if (task_.matrix) {
            lines << (task_.factors.empty() ? u"Matice"_s : u"Výsledná matice"_s);
            lines << MatrixRows(*task_.matrix);
        }
        mmoMatice->SetLines(lines);
        layout->addWidget(mmoMatice, 1);
        // Without this table tblObraz stays null, and TypedImage then succeeds with no vertices.
        if (task_.figures->kinds->n == 4) {
            tblObraz = new QTableWidget(int(task_.start.size()), 3, this);
            tblObraz->setObjectName(u"tblObraz"_s);
            tblObraz->setAccessibleName(u"Souřadnice obrazu"_s);
            tblObraz->setHorizontalHeaderLabels({u"x"_s, u"y"_s, u"z"_s});
            QStringList names;
            // Names count from 1 while rows count from 0: row 2 is V3, as in TypedImage's message.
            for (std::size_t i = 1; i <= task_.start.size(); ++i)
                names << u"V%1"_s.arg(i);
            tblObraz->setVerticalHeaderLabels(names);
            tblObraz->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            tblObraz->verticalHeader()->setDefaultSectionSize(tblObraz->fontMetrics().height() + 8);
            for (int r = 0; r < tblObraz->rowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    tblObraz->setItem(r, c, new QTableWidgetItem(QString()));
            layout->addWidget(tblObraz, 1);
        }
    }

    auto* row = new QHBoxLayout;
    btnZkontrolovat = new QPushButton(u"Zkontrolovat"_s, this);
    btnZkontrolovat->setObjectName(u"btnZkontrolovat"_s);
    btnZkontrolovat->setAutoDefault(false);
    row->addWidget(btnZkontrolovat);
    lblPokusy = new QLabel(this);
    lblPokusy->setObjectName(u"lblPokusy"_s);
    row->addWidget(lblPokusy, 1);
    layout->addLayout(row);
    lblVysledek = new QLabel(this);
    lblVysledek->setObjectName(u"lblVysledek"_s);
    lblVysledek->setWordWrap(true);
    lblVysledek->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Height for three lines is reserved from the start, so a short verdict does not push the
    // other widgets about when it appears.
    lblVysledek->setMinimumHeight(3 * lblVysledek->fontMetrics().lineSpacing());
    lblVysledek->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(lblVysledek);
    // With no matrix view to take the spare height, a stretch at the bottom keeps the widgets
    // together at the top.
    if (!mmoMatice)
        layout->addStretch(1);
    connect(btnZkontrolovat, &QPushButton::clicked, this, Guarded([this] { Check(); }));
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // Comes last because it writes to lblPokusy and btnZkontrolovat, which must exist by now.
    ShowAttempts();
}

// A limit of 0 means no limit. With a limit of 3, counts 0, 1 and 2 allow another check and 3 does
// not.
bool TaskWindow::CanCheck() const { return task_.attempts == 0 || attempts_ < task_.attempts; }

// Tests the limit itself, so a direct call is bound by it as much as the button is.
std::optional<TaskVerdict> TaskWindow::Check()
{
    if (!CanCheck())
        return std::nullopt;
    const std::optional<TaskVerdict> verdict = check_();
    if (!verdict)
        return std::nullopt;
    // Counted only once there is a verdict: an answer that could not be checked costs no attempt.
    ++attempts_;
    lblVysledek->setText(verdict->sentence);
    // Green for right, red for a mistake (a palette: a style sheet costs a restyle).
    QPalette palette = lblVysledek->palette();
    const QColor colour = verdict->right ? QColor(0, 100, 0) : QColor(160, 0, 0);
    // Two verdicts of the same kind in a row leave the palette alone.
    if (palette.color(QPalette::WindowText) != colour) {
        palette.setColor(QPalette::WindowText, colour);
        lblVysledek->setPalette(palette);
    }
    ShowAttempts();
    return verdict;
}

// Reads row by row and stops at the first cell that is not a number; `vertices` then holds just
// the rows before it, so use it only on true.
bool TaskWindow::TypedImage(std::vector<ChainPoint>& vertices) const
{
    vertices.clear();
    for (int r = 0; tblObraz && r < tblObraz->rowCount(); ++r) {
        ChainPoint p{};
        for (int c = 0; c < 3; ++c) {
            // A cell without an item reads as empty text.
            const QString text = tblObraz->item(r, c) ? tblObraz->item(r, c)->text() : QString();
            const std::optional<double> v = ParseReal(text);
            if (!v) {
                // The letters x, y and z have consecutive codes, so column 1 gives y. The typed
                // text is put in last, so a "%1" within it is not taken for a placeholder.
                ReportError(u"Souřadnice %1 vrcholu V%2 „%3“ není číslo."_s.arg(QChar(u'x' + c)).arg(r + 1).arg(text));
                tblObraz->setCurrentCell(r, c);
                return false;
            }
            p[std::size_t(c)] = *v;
        }
        vertices.push_back(p);
    }
    return true;
}

// Must follow every change of attempts_, or the label and the button would show the old count.
void TaskWindow::ShowAttempts()
{
    QString text = task_.attempts > 0 ? u"Pokusy: %1 z %2"_s.arg(attempts_).arg(task_.attempts)
                                      : u"Pokusy: %1"_s.arg(attempts_);
    if (!CanCheck())
        text += u" – pokusy jsou vyčerpány"_s;
    lblPokusy->setText(text);
    btnZkontrolovat->setEnabled(CanCheck());
}

} // namespace common
