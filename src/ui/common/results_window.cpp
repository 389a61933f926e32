/*
 * Shows the results read from one folder as a sortable table, with two labels of text beneath it.
 * The constructor builds the controls once and ends with Show, which does all the filling; the
 * refresh button and the folder button come back to Show with the current or a newly chosen
 * folder. Show keeps the folder and the results read, rebuilds the rows from them and then takes
 * the label texts from the lines of ClassResultsText. The cells carry their own comparison, so
 * that sorting by a header click orders numbers by value and texts by locale.
 */
#include "ui/common/results_window.h"

#include "ui/common/file_dialogs.h"
#include "ui/common/window_look.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace common {

namespace {

// A cell sorted by a number of its own (seconds, attempts), shown as text.
class NumberItem : public QTableWidgetItem {
public:
    NumberItem(const QString& text, double key) : QTableWidgetItem(text), key_(key) {}
    // Compares the keys and not the texts, since as text "10" would come before "9". A cell of
    // another type has no key, so the base comparison decides there.
    bool operator<(const QTableWidgetItem& other) const override
    {
        if (const auto* number = dynamic_cast<const NumberItem*>(&other))
            return key_ < number->key_;
        return QTableWidgetItem::operator<(other);
    }

private:
    double key_;
};

// Text sorted as the locale sorts names.
class TextItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        return QString::localeAwareCompare(text(), other.text()) < 0;
    }
};

} // namespace

ResultsWindow::ResultsWindow(QWidget* owner, const QString& folder) : QWidget(owner, Qt::Tool)
{
    setObjectName(u"frmVysledky"_s);
    setWindowTitle(u"Výsledky třídy"_s);
    // Closing, by Esc too, only hides the window; the object and its last results stay until the
    // owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblSlozka = new QLabel(this);
    lblSlozka->setObjectName(u"lblSlozka"_s);
    lblSlozka->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(lblSlozka, 1);
    btnObnovit = new QPushButton(u"&Obnovit"_s, this);
    btnObnovit->setObjectName(u"btnObnovit"_s);
    top->addWidget(btnObnovit);
    btnSlozka = new QPushButton(u"Jiná &složka…"_s, this);
    btnSlozka->setObjectName(u"btnSlozka"_s);
    top->addWidget(btnSlozka);
    layout->addLayout(top);
    tblVysledky = new QTableWidget(0, 7, this);
    tblVysledky->setObjectName(u"tblVysledky"_s);
    tblVysledky->setAccessibleName(u"Výsledky třídy"_s);
    tblVysledky->setHorizontalHeaderLabels(
        {u"Student"_s, u"Úloha"_s, u"Varianta"_s, u"Správně"_s, u"Pokusy"_s, u"Doba"_s, u"Poslední vysvětlení"_s});
    tblVysledky->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblVysledky->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblVysledky->horizontalHeader()->setStretchLastSection(true);
    tblVysledky->verticalHeader()->hide();
    // The indicator is set before sorting is switched on, because switching it on sorts at once by
    // the column and direction the indicator holds.
    tblVysledky->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    tblVysledky->setSortingEnabled(true);
    layout->addWidget(tblVysledky, 1);
    lblPodily = new QLabel(this);
    lblPodily->setObjectName(u"lblPodily"_s);
    lblPodily->setWordWrap(true);
    lblPodily->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblPodily);
    lblNecitelne = new QLabel(this);
    lblNecitelne->setObjectName(u"lblNecitelne"_s);
    lblNecitelne->setWordWrap(true);
    lblNecitelne->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblNecitelne);
    connect(btnObnovit, &QPushButton::clicked, this, [this] { Show(folder_); });
    connect(btnSlozka, &QPushButton::clicked, this, [this] {
        // An empty answer means no folder was chosen, and the table stays as it is.
        const QString chosen = ChooseFolder(this, "dlgSlozkaVysledku", u"Složka s výsledky"_s, folder_);
        if (!chosen.isEmpty())
            Show(chosen);
    });
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    resize(760, 420);
    // Comes last because Show writes into the labels and the table created above.
    Show(folder);
}

void ResultsWindow::Show(const QString& folder)
{
    folder_ = folder;
    lblSlozka->setText(u"Složka: "_s + QDir::toNativeSeparators(folder));
    std::vector<const ChainKinds*> known;
    for (const TaskFigures* figures : TaskWorkspaces())
        known.push_back(figures->kinds);
    results_ = ReadClassResults(folder, known, TaskWorkspaces());
    // Sorting must be off while rows are filled: with it on, setting a cell in the sorted column
    // could move the row at once, and the cells after it would land in another student's row.
    tblVysledky->setSortingEnabled(false);
    tblVysledky->setRowCount(0);
    for (const ClassResult& r : results_.results) {
        // A file that did not read gets no row; the label at the bottom is the place for such
        // files.
        if (!r.read)
            continue;
        const int row = tblVysledky->rowCount();
        tblVysledky->insertRow(row);
        // Without an attempt there is no last explanation to show, so the cell gets a dash.
        const QString last = r.attempts == 0 ? u"—"_s : r.last;
        tblVysledky->setItem(row, 0, new TextItem(r.student));
        tblVysledky->setItem(row, 1, new TextItem(r.title + (r.otherTask ? u" (jiná úloha ve složce)"_s : QString())));
        tblVysledky->setItem(row, 2, new TextItem(DrawnText(r.drawn)));
        tblVysledky->setItem(row, 3, new TextItem(r.right ? u"ano"_s : u"ne"_s));
        tblVysledky->setItem(row, 4, new NumberItem(QString::number(r.attempts), double(r.attempts)));
        // The cell shows the duration as text but sorts by the seconds, so the wording of
        // DurationText does not affect the order.
        tblVysledky->setItem(row, 5, new NumberItem(DurationText(r.seconds), double(r.seconds)));
        tblVysledky->setItem(row, 6, new TextItem(last));
    }
    // Sorts the new rows at once by the column chosen before, so a refresh keeps the user's order.
    tblVysledky->setSortingEnabled(true);
    // The order as read (by student, then task) until a column is chosen.
    if (tblVysledky->horizontalHeader()->sortIndicatorSection() == 0)
        tblVysledky->sortByColumn(0, Qt::AscendingOrder);
    tblVysledky->resizeColumnsToContents();
    // The shares and the unread files, as the command line prints them.
    QStringList shares;
    QStringList unread;
    // The labels depend on the wording of this text: a share is a line opening with „, and the
    // unread part begins at its heading. If either changes in ClassResultsText, the lines no
    // longer reach their label.
    const QStringList lines = QString::fromUtf8(ClassResultsText(results_)).split(u'\n', Qt::SkipEmptyParts);
    bool inUnread = false;
    for (const QString& line : lines) {
        if (line.startsWith(u"Nečitelných souborů"_s))
            inUnread = true;
        // Tested before the quotation mark, so from the heading on every line goes to the unread
        // files, even one that opens with „. Lines before it that are not shares are dropped.
        if (inUnread)
            unread << line;
        else if (line.startsWith(u'„'))
            shares << line;
    }
    lblPodily->setText(shares.isEmpty() ? u"Ve složce nejsou žádné výsledky."_s : shares.join(u'\n'));
    lblNecitelne->setText(unread.join(u'\n'));
    lblNecitelne->setVisible(!unread.isEmpty());
}

} // namespace common
