/*
 * Keeps an editable chain of transformations in a table and shows what it amounts to. Edits made
 * in the table's model or by the buttons lead to ChainWindow::Changed, which works out the chain's
 * product and, while two rows are being compared, the product with those two exchanged. It then
 * refreshes the text and the buttons and last calls workspace_.changed, after which the workspace
 * can fetch the results through Ghosts. Only Apply hands the factors to the workspace for use.
 * Rows count from 0 in the code and from 1 on screen.
 */
#include "ui/common/chain_window.h"

#include "model/common/action_log.h"
#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/lines_view.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace common {

namespace {

// The dragged data is a list of row numbers, which mean something only to the table they came
// from, hence a type of its own.
const QString RowsMime = u"application/x-zerkavo-chain-rows"_s;

} // namespace

// The chain as the table shows it: a row a factor, its name with the tick, then
// its values, which are edited in place.
class ChainModel : public QAbstractTableModel {
public:
    ChainModel(const ChainKinds& kinds, QObject* parent) : QAbstractTableModel(parent), kinds_(kinds) {}

    const Chain& Links() const { return links_; }
    // A model reset drops the view's selection without a selectionChanged signal and emits no
    // dataChanged either, so the window has to call Changed itself afterwards.
    void SetLinks(Chain links)
    {
        beginResetModel();
        links_ = std::move(links);
        endResetModel();
    }
    void Insert(int row, ChainLink link)
    {
        beginInsertRows({}, row, row);
        links_.insert(links_.begin() + row, std::move(link));
        endInsertRows();
    }
    void Remove(int row)
    {
        beginRemoveRows({}, row, row);
        links_.erase(links_.begin() + row);
        endRemoveRows();
    }
    // The rows `rows` (ascending) taken out and put back in their order before the
    // row `before` was; where they are then.
    std::vector<int> MoveRows(const std::vector<int>& rows, int before)
    {
        Chain moved;
        Chain rest;
        // Turns `before`, a position in the old list, into one among the rows that stay. For A B C
        // with row 0 moved before row 2, `rest` holds only B when i reaches 2, so insertAt is 1,
        // the result is B A C and the returned row is 1. The test comes before row i is sorted
        // into either list, so it also works when `before` is itself a moved row.
        int insertAt = 0;
        for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
            if (i == before)
                insertAt = static_cast<int>(rest.size());
            if (std::find(rows.begin(), rows.end(), i) != rows.end())
                moved.push_back(links_[static_cast<std::size_t>(i)]);
            else
                rest.push_back(links_[static_cast<std::size_t>(i)]);
        }
        // The loop does not reach an index equal to the size, so a move to the very end is settled
        // here.
        if (before >= static_cast<int>(links_.size()))
            insertAt = static_cast<int>(rest.size());
        rest.insert(rest.begin() + insertAt, moved.begin(), moved.end());
        std::vector<int> now;
        for (int i = 0; i < static_cast<int>(moved.size()); ++i)
            now.push_back(insertAt + i);
        // A move that changes nothing skips the reset and so leaves the selection alone.
        if (rest != links_) {
            beginResetModel();
            links_ = std::move(rest);
            endResetModel();
        }
        return now;
    }
    void SwapRows(int a, int b)
    {
        // No reset here: the selection stays on the same two positions while their contents change
        // places. The signal's range also covers the rows between them, which are merely redrawn.
        std::swap(links_[static_cast<std::size_t>(a)], links_[static_cast<std::size_t>(b)]);
        emit dataChanged(index(std::min(a, b), 0), index(std::max(a, b), 1));
    }
    // The reason the last edit of values was refused, or empty.
    QString Refusal() const { return refusal_; }
    // Called after a refused edit and after a drop, since neither emits dataChanged; accepted
    // edits reach the window through that signal.
    std::function<void()> onChanged;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(links_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return section == 0 ? u"Činitel"_s : u"Hodnoty"_s;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const ChainLink& link = links_[static_cast<std::size_t>(index.row())];
        if (index.column() == 0) {
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return LinkName(kinds_, link);
            if (role == Qt::CheckStateRole)
                return link.on ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return LinkValuesText(kinds_, link);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return false;
        ChainLink& link = links_[static_cast<std::size_t>(index.row())];
        if (index.column() == 0 && role == Qt::CheckStateRole) {
            link.on = value.toInt() == Qt::Checked;
        } else if (index.column() == 1 && role == Qt::EditRole) {
            QString reason;
            if (!ReadLinkValues(kinds_, value.toString(), link, reason)) {
                refusal_ = u"Hodnoty činitele %1 nelze přečíst: %2."_s.arg(index.row() + 1).arg(reason);
                if (onChanged)
                    onChanged();
                return false;
            }
        } else {
            return false;
        }
        // Cleared before the signal, because the window's Changed runs from it and reads
        // Refusal(). Ticking a row therefore clears an older message too.
        refusal_.clear();
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
        return true;
    }
    // Only the invalid root index accepts drops, which aims them between rows instead of into a
    // cell. The values cell is editable just for kinds that have values.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (index.column() == 0)
            flags |= Qt::ItemIsUserCheckable;
        else if (!kinds_.kinds[static_cast<std::size_t>(links_[static_cast<std::size_t>(index.row())].kind)].values.empty())
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {RowsMime}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        std::vector<int> rows;
        for (const QModelIndex& index : indexes)
            rows.push_back(index.row());
        // Both cells of a selected row may be among the indexes, so duplicates are removed. Rows 3
        // and 1 become "1 3 " in ascending order, as MoveRows expects.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        QByteArray bytes;
        for (int row : rows)
            bytes += QByteArray::number(row) + ' ';
        auto* data = new QMimeData;
        data->setData(RowsMime, bytes);
        return data;
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent) override
    {
        if (action != Qt::MoveAction || !data->hasFormat(RowsMime))
            return false;
        std::vector<int> rows;
        // The trailing space yields an empty last part; it fails toInt and is skipped, as are
        // numbers outside the table.
        for (const QByteArray& part : data->data(RowsMime).split(' ')) {
            bool ok = false;
            const int r = part.toInt(&ok);
            if (ok && r >= 0 && r < rowCount())
                rows.push_back(r);
        }
        if (rows.empty())
            return false;
        // Dropped on a row: before it when dragged up, after it when dragged down.
        int before = row;
        // A negative row means the drop names no gap. Row 1 dropped on row 3 gives 4, after it;
        // row 3 dropped on row 1 gives 1, before it; a drop on the empty area gives rowCount(),
        // the end.
        if (before < 0)
            before = parent.isValid() ? (parent.row() > rows.front() ? parent.row() + 1 : parent.row()) : rowCount();
        dropped = MoveRows(rows, before);
        if (onChanged)
            onChanged();
        return true;
    }
    // Where the last drop put its rows. The reset in MoveRows loses the selection, so
    // ChainView::startDrag reads this to select them again.
    std::vector<int> dropped;

private:
    const ChainKinds& kinds_;
    Chain links_;
    QString refusal_;
};

namespace {

// The table: a drag moves rows within it. Qt's own drag would remove the rows it
// moved once more after the drop, so the drag here only hands the rows over.
class ChainView : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void(const std::vector<int>& rows)> onDropped;

protected:
    void startDrag(Qt::DropActions) override
    {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty())
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(model()->mimeData(rows));
        // Returns only when the drag is over, so a drop in this table has already gone through
        // dropMimeData. The model must be a ChainModel for the cast below, as ChainWindow sets it.
        drag->exec(Qt::MoveAction, Qt::MoveAction);
        auto* chain = static_cast<ChainModel*>(model());
        if (!chain->dropped.empty() && onDropped)
            onDropped(chain->dropped);
        // Emptied so that a later drag that is cancelled does not select these rows again.
        chain->dropped.clear();
    }
};

QPushButton* Button(QWidget* owner, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

// The model is built from *workspace_.kinds and keeps a reference to it: workspace_ has to be
// initialised before model_, and the kinds must not be null and must outlive the window.
ChainWindow::ChainWindow(QWidget* owner, ChainWorkspace workspace)
    : QWidget(owner, Qt::Tool), workspace_(std::move(workspace)), model_(new ChainModel(*workspace_.kinds, this))
{
    setObjectName(u"frmRetezec"_s);
    setWindowTitle(u"Řetězec transformací"_s);
    ApplyWindowLook(this);
    PlaceWindow(this, 640, 120, 560, 600);
    auto* layout = new QVBoxLayout(this);

    lblPoradi = new QLabel(u"Činitelé působí na útvar v pořadí shora dolů: první nahoře působí první."_s, this);
    lblPoradi->setObjectName(u"lblPoradi"_s);
    lblPoradi->setWordWrap(true);
    layout->addWidget(lblPoradi);

    auto* view = new ChainView(this);
    tblRetezec = view;
    tblRetezec->setObjectName(u"tblRetezec"_s);
    tblRetezec->setAccessibleName(u"Činitelé řetězce"_s);
    tblRetezec->setModel(model_);
    tblRetezec->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRetezec->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblRetezec->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    tblRetezec->setDragEnabled(true);
    tblRetezec->setAcceptDrops(true);
    tblRetezec->setDropIndicatorShown(true);
    tblRetezec->setDragDropMode(QAbstractItemView::InternalMove);
    tblRetezec->setDefaultDropAction(Qt::MoveAction);
    tblRetezec->setDragDropOverwriteMode(false);
    tblRetezec->setWordWrap(false);
    tblRetezec->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    tblRetezec->horizontalHeader()->setStretchLastSection(true);
    tblRetezec->setColumnWidth(0, 300);
    tblRetezec->verticalHeader()->setDefaultSectionSize(tblRetezec->fontMetrics().height() + 8);
    view->onDropped = [this](const std::vector<int>& rows) { SelectRows(rows); };
    layout->addWidget(tblRetezec, 3);

    auto* edits = new QHBoxLayout;
    btnPridat = Button(this, edits, "btnPridat", u"Přidat"_s);
    mnuDruhy = new QMenu(btnPridat);
    mnuDruhy->setObjectName(u"mnuDruhy"_s);
    // The position k in the list is the kind number that Add passes to NewLink, so the menu must
    // keep the order of the kinds.
    for (std::size_t k = 0; k < workspace_.kinds->kinds.size(); ++k) {
        QAction* action = mnuDruhy->addAction(QString::fromUtf8(workspace_.kinds->kinds[k].caption));
        action->setObjectName(u"mniDruh"_s + QString::fromLatin1(workspace_.kinds->kinds[k].keyword));
        connect(action, &QAction::triggered, this, Guarded([this, k] { Add(static_cast<int>(k)); }));
    }
    btnPridat->setMenu(mnuDruhy);
    btnOdebrat = Button(this, edits, "btnOdebrat", u"Odebrat"_s);
    btnNahoru = Button(this, edits, "btnNahoru", u"Nahoru"_s);
    btnDolu = Button(this, edits, "btnDolu", u"Dolů"_s);
    btnProhodit = Button(this, edits, "btnProhodit", u"Prohodit"_s);
    btnVycistit = Button(this, edits, "btnVycistit", u"Vyčistit"_s);
    layout->addLayout(edits);
    connect(btnOdebrat, &QPushButton::clicked, this, Guarded([this] { Remove(); }));
    connect(btnNahoru, &QPushButton::clicked, this, Guarded([this] { Move(-1); }));
    connect(btnDolu, &QPushButton::clicked, this, Guarded([this] { Move(+1); }));
    connect(btnProhodit, &QPushButton::clicked, this, Guarded([this] { Swap(); }));
    connect(btnVycistit, &QPushButton::clicked, this, Guarded([this] { Clear(); }));
    btnNahoru->setToolTip(u"Alt+Nahoru"_s);
    btnDolu->setToolTip(u"Alt+Dolů"_s);
    // The keys work in the table too, which would otherwise take Alt+Up as Up.
    for (const auto& [key, by] : {std::pair{Qt::Key_Up, -1}, std::pair{Qt::Key_Down, +1}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, Guarded([this, by = by] { Move(by); }));
    }
    // Bound to the table's own focus, so Delete inside an open cell editor still deletes text and
    // not the row.
    auto* remove = new QShortcut(QKeySequence::Delete, tblRetezec);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, Guarded([this] { Remove(); }));

    auto* result = new QHBoxLayout;
    btnPorovnat = Button(this, result, "btnPorovnat", u"Porovnat pořadí"_s);
    btnPorovnat->setCheckable(true);
    btnPorovnat->setToolTip(u"Vyberte dva činitele: vedle řetězce se nakreslí i řetězec s nimi prohozenými."_s);
    btnPouzit = Button(this, result, "btnPouzit", u"Použít"_s);
    result->addStretch(1);
    layout->addLayout(result);
    connect(btnPorovnat, &QPushButton::toggled, this, Guarded([this] { Changed(); }));
    connect(btnPouzit, &QPushButton::clicked, this, Guarded([this] { Apply(); }));

    lblZprava = new QLabel(this);
    lblZprava->setObjectName(u"lblZprava"_s);
    lblZprava->setWordWrap(true);
    lblZprava->setStyleSheet(u"color: #b00000"_s);
    layout->addWidget(lblZprava);

    mmoSoucin = new LinesView(this);
    mmoSoucin->setObjectName(u"mmoSoucin"_s);
    mmoSoucin->setAccessibleName(u"Součin řetězce"_s);
    mmoSoucin->setTabStopDistance(8 * QFontMetricsF(mmoSoucin->font()).averageCharWidth());
    layout->addWidget(mmoSoucin, 2);

    auto* files = new QHBoxLayout;
    btnUlozit = Button(this, files, "btnUlozit", u"Uložit řetězec…"_s);
    btnNacist = Button(this, files, "btnNacist", u"Načíst řetězec…"_s);
    btnLatex = Button(this, files, "btnLatex", u"Kopírovat jako LaTeX"_s);
    files->addStretch(1);
    layout->addLayout(files);
    connect(btnUlozit, &QPushButton::clicked, this, Guarded([this] { Save(); }));
    connect(btnNacist, &QPushButton::clicked, this, Guarded([this] { Load(); }));
    connect(btnLatex, &QPushButton::clicked, this, Guarded([this] { CopyLatex(); }));

    // Esc closes it, as it closes Info.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    model_->onChanged = [this] { Changed(); };
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { Changed(); });
    // Connected after setModel, which gives the table a new selection model. Comparing makes sense
    // for exactly two rows, so any other selection releases the button first; Changed then no
    // longer makes a swapped product.
    connect(tblRetezec->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (SelectedRows().size() != 2)
            btnPorovnat->setChecked(false);
        UpdateButtons();
        Changed();
    });
    // Has to come last, since it uses the buttons, the message label and the product view. It also
    // calls workspace_.changed before the constructor has returned, so that callback cannot count
    // on the owner already holding this window's pointer.
    Changed();
}

// The QWidget destructor deletes the children after this class's members are gone but before
// QObject drops the connections, so the ways back into this object are cut here by hand.
ChainWindow::~ChainWindow()
{
    // An edit still open is committed as the window goes: by then nothing of it
    // may follow.
    disconnect(model_, nullptr, this, nullptr);
    disconnect(tblRetezec->selectionModel(), nullptr, this, nullptr);
    model_->onChanged = nullptr;
    workspace_.changed = nullptr;
}

QColor ChainWindow::GhostColour() { return QColor(0, 102, 204); }
QColor ChainWindow::SwappedGhostColour() { return QColor(204, 0, 136); }

const Chain& ChainWindow::Links() const { return model_->Links(); }

void ChainWindow::SetLinks(Chain links)
{
    model_->SetLinks(std::move(links));
    Changed();
}

// Qt promises no order for selected rows. Sorting lets the callers take front() as the topmost row
// and back() as the lowest.
std::vector<int> ChainWindow::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : tblRetezec->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ChainWindow::SelectRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(model_->index(row, 0), model_->index(row, 1));
    // Replaces the old selection. The current index is then set with NoUpdate, so that the
    // keyboard starts from the first row without changing what was just selected.
    tblRetezec->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        tblRetezec->selectionModel()->setCurrentIndex(model_->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

// Factors asks the workspace for the centre on each call, so a recalculation is enough when the
// figure has moved.
void ChainWindow::FigureChanged() { Changed(); }

// Without a centre callback the default ChainPoint is used. The callers take an empty result to
// mean that no factor is ticked.
std::vector<Factor> ChainWindow::Factors(const Chain& chain) const
{
    return ChainFactors(*workspace_.kinds, chain, workspace_.centre ? workspace_.centre() : ChainPoint{});
}

// Fills `swapped` only when it returns true. Rows 0 and 2 of A B C give C B A: the factor between
// them keeps its place.
bool ChainWindow::Swapped(Chain& swapped) const
{
    const std::vector<int> rows = SelectedRows();
    if (!btnPorovnat->isChecked() || rows.size() != 2)
        return false;
    swapped = Links();
    std::swap(swapped[static_cast<std::size_t>(rows[0])], swapped[static_cast<std::size_t>(rows[1])]);
    return true;
}

// Hands out what Changed last stored and calculates nothing. A hidden window has no ghosts, and
// the first one gets a caption only when there is a second to tell it from.
std::vector<ChainWindow::Ghost> ChainWindow::Ghosts() const
{
    std::vector<Ghost> ghosts;
    if (!isVisible() || !product_)
        return ghosts;
    ghosts.push_back({*product_, GhostColour(), swappedProduct_ ? u"A potom B"_s : QString()});
    if (swappedProduct_)
        ghosts.push_back({*swappedProduct_, SwappedGhostColour(), u"B potom A"_s});
    return ghosts;
}

QStringList ChainWindow::ProductLines() const
{
    QStringList lines;
    const auto product = [&lines](const QString& title, const Factor& m) {
        lines << title;
        // A product beyond the doubles has no rows to show; "Použít" refuses it.
        if (!std::all_of(m.cells.begin(), m.cells.begin() + m.n * m.n, [](double v) { return std::isfinite(v); })) {
            lines << u"Součin přesahuje rozsah reálných čísel: řetězec nelze použít."_s;
            return;
        }
        lines << MatrixRows(m);
        lines << u"Determinant: "_s + DeterminantText(DeterminantOf(m));
    };
    if (!product_)
        lines << u"Řetězec je prázdný: žádný činitel není zaškrtnut."_s;
    else
        product(u"Součin řetězce"_s, *product_);
    if (swappedProduct_) {
        // A swapped product exists only if Swapped has found exactly two selected rows, and
        // Changed calls this method straight afterwards, so rows[0] and rows[1] are there.
        const std::vector<int> rows = SelectedRows();
        lines << QString();
        lines << u"A: "_s + LinkName(*workspace_.kinds, Links()[static_cast<std::size_t>(rows[0])]);
        lines << u"B: "_s + LinkName(*workspace_.kinds, Links()[static_cast<std::size_t>(rows[1])]);
        lines << QString();
        product(u"B potom A"_s, *swappedProduct_);
    }
    return lines;
}

// Both products are dropped first, so a chain without factors leaves none behind from before. The
// text needs the new products, and workspace_.changed comes last because the workspace may call
// Ghosts from it.
void ChainWindow::Changed()
{
    const int n = workspace_.kinds->n;
    const std::vector<Factor> factors = Factors(Links());
    product_.reset();
    swappedProduct_.reset();
    if (!factors.empty())
        product_ = ChainProduct(factors, n);
    Chain swapped;
    if (product_ && Swapped(swapped))
        swappedProduct_ = ChainProduct(Factors(swapped), n);
    mmoSoucin->SetLines(ProductLines());
    lblZprava->setText(model_->Refusal());
    UpdateButtons();
    if (workspace_.changed)
        workspace_.changed();
}

// Relies on the sorted rows. With 4 factors and rows 1 and 3 selected, moving up is possible
// because 1 > 0, but moving down is not, because 3 is the last row.
void ChainWindow::UpdateButtons()
{
    const std::vector<int> rows = SelectedRows();
    const int count = static_cast<int>(Links().size());
    btnOdebrat->setEnabled(!rows.empty());
    btnNahoru->setEnabled(!rows.empty() && rows.front() > 0);
    btnDolu->setEnabled(!rows.empty() && rows.back() < count - 1);
    btnProhodit->setEnabled(rows.size() == 2);
    btnPorovnat->setEnabled(rows.size() == 2);
    btnVycistit->setEnabled(count > 0);
    btnPridat->setEnabled(count < static_cast<int>(MaxChainLinks));
}

void ChainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Ghosts depends on visibility, so the workspace has to be told once the window is shown;
    // hiding changes no product and merely needs the notice.
    Changed();
}

void ChainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (workspace_.changed)
        workspace_.changed();
}

void ChainWindow::Add(int kind)
{
    if (Links().size() >= MaxChainLinks)
        return;
    // After the selection, or at the end.
    const std::vector<int> rows = SelectedRows();
    // With rows 0 and 2 selected the new factor becomes row 3. It is then selected itself, so
    // repeated additions follow one another in the order they were made.
    const int row = rows.empty() ? static_cast<int>(Links().size()) : rows.back() + 1;
    model_->Insert(row, NewLink(*workspace_.kinds, kind));
    SelectRows({row});
    Changed();
}

void ChainWindow::Remove()
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // From the bottom up, so that the numbers still to be removed stay valid: taking row 1 first
    // would turn row 3 into row 2. `rows` is a copy, as each removal alters the selection.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        model_->Remove(*it);
    const int count = static_cast<int>(Links().size());
    // The row that moved into the first gap is selected, or the last one if the gap was at the
    // end, so Delete can be pressed repeatedly.
    if (count > 0)
        SelectRows({std::min(rows.front(), count - 1)});
    Changed();
}

void ChainWindow::Move(int by)
{
    const std::vector<int> rows = SelectedRows();
    const int count = static_cast<int>(Links().size());
    if (rows.empty() || (by < 0 && rows.front() == 0) || (by > 0 && rows.back() == count - 1))
        return;
    // The block of selected rows passes the row above (or below) it.
    const int before = by < 0 ? rows.front() - 1 : rows.back() + 2;
    // A selection with gaps is gathered into one block. In A B C D E with rows 1 and 3, moving
    // down gives before = 5, the order A C E B D and rows 3 and 4; moving up gives before = 0 and
    // B D A C E. The returned rows restore the selection that the reset lost.
    SelectRows(model_->MoveRows(rows, before));
    Changed();
}

void ChainWindow::Swap()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 2)
        return;
    model_->SwapRows(rows[0], rows[1]);
    Changed();
}

void ChainWindow::Clear()
{
    model_->SetLinks({});
    Changed();
}

void ChainWindow::Apply()
{
    // The factors are built anew with the present centre and handed over one by one, not as the
    // stored product.
    const std::vector<Factor> factors = Factors(Links());
    if (factors.empty()) {
        ReportError(u"Řetězec je prázdný: není zaškrtnut žádný činitel, který by se použil."_s);
        return;
    }
    // Unlike centre and changed, apply is called without a test, so the workspace has to supply
    // it. It returns false when there is no figure, and then nothing is logged.
    if (!workspace_.apply(factors)) {
        ReportError(u"Řetězec není na co použít: v pracovní ploše není žádný útvar."_s);
        return;
    }
    AppendLogLine(workspace_.logBaseName, ChainLogText(factors));
}

void ChainWindow::Save()
{
    const QString path = ChooseFile(this, "dlgUlozitRetezec", u"Uložit řetězec"_s, QFileDialog::AcceptSave,
                                    QDir::currentPath(), {u"Řetězec (*.txt)"_s});
    SaveChosenFile(path, ChainFileText(*workspace_.kinds, Links()));
}

void ChainWindow::Load()
{
    const QString path = ChooseFile(this, "dlgNacistRetezec", u"Načíst řetězec"_s, QFileDialog::AcceptOpen,
                                    QDir::currentPath(), {u"Řetězec (*.txt)"_s, u"Všechny soubory (*)"_s});
    if (path.isEmpty())
        return;
    // Only this workspace's kinds are offered to the reader. The present chain is replaced after a
    // successful read, so a cancelled choice or a faulty file leaves it as it was.
    const ChainKinds* known[] = {workspace_.kinds};
    const ChainRead read = ReadChainFile(path, known, workspace_.kinds);
    if (!read.read) {
        ReportError(FileProblem(u"Soubor „%1“ nelze načíst: "_s.arg(QDir::toNativeSeparators(path)), read.line,
                                read.column, read.reason));
        return;
    }
    SetLinks(read.links);
}

void ChainWindow::CopyLatex()
{
    const std::vector<Factor> factors = Factors(Links());
    QGuiApplication::clipboard()->setText(ChainLatex(factors, ChainProduct(factors, workspace_.kinds->n)));
}

} // namespace common
