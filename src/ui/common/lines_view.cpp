/*
 * Shows a text of many lines in a scroll area, with one cached QTextLayout a line reused between
 * paints. The text is read through source_, which is either list_, filled by SetLines, or what
 * SetSource was given. The scroll bar counts screen lines; Top and TopY turn its value into a text
 * line and a y, from which painting, OffsetAt and CharacterRect walk line by line. Layout marks
 * the range stale when a line wraps differently, and the next paint queues UpdateScrollBars. The
 * selection is two offsets into the joined text.
 */
#include "ui/common/lines_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

// The space around the text, as a text document leaves it.
constexpr qreal Margin = 4;

} // namespace

// The lines SetLines gives, with where each begins.
class LinesView::ListLines : public LineSource {
public:
    explicit ListLines(const QStringList& lines) : lines_(lines) { Measure(); }
    int Count() const override { return static_cast<int>(lines_.size()); }
    int Length(int i) const override { return static_cast<int>(lines_[i].size()); }
    QString Text(int i) const override { return lines_[i]; }
    int Start(int i) const override { return starts_[static_cast<std::size_t>(i)]; }
    int LineAt(int offset) const override
    {
        const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, offset);
        return std::clamp(static_cast<int>(after - starts_.begin()) - 1, 0, Count() - 1);
    }
    const QStringList& Lines() const { return lines_; }
    // Line i's text anew: false when it is the same.
    bool Set(qsizetype i, const QString& text)
    {
        if (lines_[i] == text)
            return false;
        lines_[i] = text;
        return true;
    }
    // Where each line begins, after a change.
    void Measure()
    {
        // One entry more than there are lines, each start being the previous one plus the length
        // and one for the line feed: "ab" and "c" give 0, 3, 5. Must run after each change of
        // lines_, or offsets no longer match the text.
        starts_.assign(static_cast<std::size_t>(lines_.size()) + 1, 0);
        for (qsizetype i = 0; i < lines_.size(); ++i)
            starts_[static_cast<std::size_t>(i) + 1] = starts_[static_cast<std::size_t>(i)] + static_cast<int>(lines_[i].size()) + 1;
    }

private:
    QStringList lines_;
    std::vector<int> starts_; // one past the last line's end last
};

LinesView::LinesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One empty line from the start, so source_ is set before the first SetLines or SetSource.
    list_ = std::make_shared<ListLines>(QStringList{QString()});
    source_ = list_;
}

LinesView::~LinesView() = default;

void LinesView::SetLines(const QStringList& lines)
{
    // An empty text is one empty line, as in a text document.
    const QStringList& given = lines.isEmpty() ? QStringList{QString()} : lines;
    // After SetSource list_ is null; the first comparison is then true and keeps list_ from being
    // read.
    const bool counted = source_ != list_ || list_->Count() != given.size();
    bool changed = counted;
    if (counted) {
        cache_ = {};
        list_ = std::make_shared<ListLines>(given);
        source_ = list_;
    } else {
        for (qsizetype i = 0; i < given.size(); ++i) {
            if (!list_->Set(i, given[i]))
                continue; // unchanged: it keeps its layout
            // Only the layout goes. The line's entry in cache_.rows stays, because Layout needs
            // the old number of screen lines to correct extraRows by the difference.
            cache_.layouts.erase(static_cast<int>(i));
            changed = true;
        }
        // Before LinesChanged, which reads the new starts through CharacterCount.
        if (changed)
            list_->Measure();
    }
    if (!changed)
        return;
    // The same number of lines keeps the range: a changed line that wraps anew
    // corrects it when it is laid out.
    LinesChanged(counted);
}

void LinesView::SetSource(std::shared_ptr<const LineSource> source)
{
    source_ = std::move(source);
    list_.reset();
    // Layouts and row counts are keyed by line number alone, so none of them may outlive the text
    // they were made from.
    cache_ = {};
    LinesChanged(true);
}

void LinesView::LinesChanged(bool counted)
{
    const int end = CharacterCount();
    // The selection keeps its offsets across a new text and is only cut to its length; what it
    // covers may be other characters than before.
    anchor_ = std::min(anchor_, end);
    position_ = std::min(position_, end);
    if (counted)
        UpdateScrollBars();
    viewport()->update();
}

int LinesView::CharacterCount() const
{
    // The last line has no line feed, so "ab" and "c" count 4. A source without lines counts 0,
    // although LineCount() is 1.
    const int count = source_->Count();
    return count > 0 ? source_->Start(count - 1) + source_->Length(count - 1) : 0;
}

QString LinesView::Text(int i) const { return i < source_->Count() ? source_->Text(i) : QString(); }

int LinesView::Length(int i) const { return i < source_->Count() ? source_->Length(i) : 0; }

int LinesView::VisualLines(int i) const
{
    const auto found = cache_.rows.find(i);
    return found == cache_.rows.end() ? 1 : found->second;
}

QStringList LinesView::Lines() const
{
    if (list_)
        return list_->Lines();
    QStringList lines;
    lines.reserve(LineCount());
    for (int i = 0; i < LineCount(); ++i)
        lines << Text(i);
    return lines;
}

QString LinesView::TextBetween(int start, int end) const
{
    start = std::clamp(start, 0, CharacterCount());
    // An end before start is raised to start, so a reversed range gives an empty text.
    end = std::clamp(end, start, CharacterCount());
    QString text;
    text.reserve(end - start);
    for (int i = LineOf(start); i < LineCount() && LineStart(i) < end; ++i) {
        const int from = std::max(start - LineStart(i), 0);
        const int to = std::min(end - LineStart(i), Length(i) + 1);
        text += Text(i).mid(from, std::min(to, Length(i)) - from);
        if (to > Length(i))
            text += u'\n';
    }
    return text;
}

QString LinesView::toPlainText() const { return Lines().join(u'\n'); }

void LinesView::setTabStopDistance(qreal distance)
{
    tabStop_ = distance;
    ForgetLayouts();
}

const QTextLayout& LinesView::LineLayout(int i) const { return Layout(i); }

QTextLayout& LinesView::Layout(int i) const
{
    // A reference into the map, filled at the end. It stays valid while other lines are added, but
    // not once this line is erased, so a caller must not hold a layout across ForgetLayouts or
    // ForgetFarLayouts.
    std::unique_ptr<QTextLayout>& laidOut = cache_.layouts[i];
    if (laidOut)
        return *laidOut;
    // Laid out as a plain text document lays out a block: wrapped at the width
    // inside the margins, leading included, the glyphs kept for the next paints.
    auto layout = std::make_unique<QTextLayout>(Text(i), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(tabStop_);
    option.setTextDirection(layoutDirection());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // A viewport without width yet gets a huge one, so that lines are not broken at each
    // character.
    qreal width = viewport()->width();
    if (width <= 0)
        width = qreal(INT_MAX);
    width -= 2 * Margin;
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(width);
        row.setPosition(QPointF(Margin, height));
        height += row.height();
        if (row.leading() < 0)
            height += std::ceil(row.leading());
    }
    layout->endLayout();
    const int rows = std::max(1, layout->lineCount());
    // extraRows stays the sum of rows beyond one a line. A line going from 3 screen lines to 1
    // adds -2 and loses its entry; one going from 1 to 3 adds 2 and gets one. The range is only
    // marked here, since this runs in the middle of painting and measuring.
    if (rows != VisualLines(i)) {
        cache_.extraRows += rows - VisualLines(i);
        if (rows == 1)
            cache_.rows.erase(i);
        else
            cache_.rows[i] = rows;
        cache_.rangeStale = true;
    }
    laidOut = std::move(layout);
    return *laidOut;
}

qreal LinesView::Height(int i) const { return Layout(i).boundingRect().bottom(); }

void LinesView::ForgetLayouts()
{
    // The row counts are kept as the best estimate until each line is laid out again, when Layout
    // corrects them.
    cache_.layouts.clear();
    UpdateScrollBars();
    viewport()->update();
}

// Sets the vertical range in screen lines. For a list shown on screen the count is exact, as all
// its lines are laid out first; for a source it rests on the lines laid out so far.
void LinesView::UpdateScrollBars()
{
    const int count = LineCount();
    // Every line's number of screen lines; a source's lines as they are shown.
    if (isVisible() && list_)
        for (int i = 0; i < count; ++i)
            Layout(i);
    // Cleared before the walk from the bottom: a source's last lines may be laid out there for the
    // first time and mark the range stale again, for the next paint to pick up.
    cache_.rangeStale = false;
    const int total = static_cast<int>(std::min<long long>(count + cache_.extraRows, INT_MAX));
    int maximum = 0;
    int page = 0;
    if (isVisible()) {
        // As many screen lines as fit from the bottom decide the range.
        const qreal visible = viewport()->rect().height() - Margin - 1;
        // Sums heights upwards from the last line until the view is full. With a viewport of 105
        // pixels, visible is 100; one-row lines of 20 give 24, 44, 64, 84, then 104, which is too
        // much. The fifth line's only row starts above the cut at 4, so page is 4, and 10 lines
        // give a maximum of 6.
        qreal y = 0;
        for (int i = count - 1; i >= 0; --i) {
            const QTextLayout& layout = Layout(i);
            y += Height(i) + (i == count - 1 ? Margin : 0);
            if (y > visible) {
                // Of the line that crosses the top edge, only the rows lying wholly below it count
                // towards the page.
                int row = 0;
                while (row < layout.lineCount() && layout.lineAt(row).naturalTextRect().top() < y - visible)
                    ++row;
                page += std::max(0, layout.lineCount() - row);
                break;
            }
            page += layout.lineCount();
        }
        maximum = std::max(0, total - page);
    } else {
        // Hidden, nothing is laid out: the range is a rough one from the font's line spacing until
        // the viewport's show event computes it anew.
        maximum = std::max(0, total - 1);
        const int spacing = fontMetrics().lineSpacing();
        page = spacing != 0 ? viewport()->height() / spacing : 0;
    }
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setPageStep(page);
    horizontalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setPageStep(viewport()->width());
}

std::pair<int, int> LinesView::Top() const
{
    // Every line takes one screen line but those the cache knows to take more.
    const long long value = verticalScrollBar()->value();
    long long before = 0; // screen lines beyond one a line above the line looked at
    for (const auto& [line, rows] : cache_.rows) {
        const long long top = line + before;
        if (value < top)
            break;
        if (value < top + rows)
            return {line, static_cast<int>(value - top)};
        before += rows - 1;
    }
    // A value beyond the last line, possible while the range is stale, gives the last line.
    const long long line = value - before;
    return line < LineCount() ? std::pair<int, int>{static_cast<int>(line), 0} : std::pair<int, int>{LineCount() - 1, 0};
}

qreal LinesView::TopY(int first, int lineInFirst) const
{
    // The top margin belongs to the text and scrolls away with it. A result below 0 places the
    // hidden rows of the first line above the view: if the row above ends at 37.6, y is -37.
    qreal y = first == 0 && lineInFirst == 0 ? Margin : 0;
    // Scrolled into a wrapped line, the memo moves by whole pixels: the bottom of
    // the row above, its fraction dropped.
    if (lineInFirst > 0)
        y -= static_cast<int>(Layout(first).lineAt(lineInFirst - 1).naturalTextRect().bottom());
    return y;
}

void LinesView::ForgetFarLayouts(int first, int last) const
{
    // A few screens' worth around the shown lines keep their glyphs.
    constexpr std::size_t Kept = 2048;
    constexpr int Near = 256;
    // A list keeps all its layouts, since UpdateScrollBars lays them all out anyway. For a source
    // the row counts survive, so dropping layouts does not change the scroll range.
    if (list_ || cache_.layouts.size() <= Kept)
        return;
    std::erase_if(cache_.layouts, [first, last](const auto& entry) {
        return entry.first < first - Near || entry.first > last + Near;
    });
}

void LinesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const auto [first, lineInFirst] = Top();
    QPointF offset(0, TopY(first, lineInFirst));
    QRect exposed = event->rect();
    // The right margin stays clean, as in a text document.
    exposed.setRight(std::min(exposed.right(), viewport()->width() - static_cast<int>(Margin)));
    painter.setClipRect(exposed);
    painter.setPen(palette().text().color());
    const int start = std::min(anchor_, position_);
    const int end = std::max(anchor_, position_);
    QTextCharFormat selected;
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const int count = LineCount();
    for (int i = first; i < count; ++i) {
        QTextLayout& layout = Layout(i);
        // Needed even for a line outside the exposed part, as the next line's offset depends on
        // it.
        const qreal height = Height(i);
        if (offset.y() + height >= exposed.top() && offset.y() <= exposed.bottom()) {
            QList<QTextLayout::FormatRange> selections;
            // Selection offsets relative to the line; from may be negative and to may pass its
            // end. Length + 1 counts the line feed, so an empty line within the selection gets a
            // range too.
            const int from = start - LineStart(i);
            const int to = end - LineStart(i);
            if (from < Length(i) + 1 && to > 0 && to > from)
                selections.append({from, to - from, selected});
            layout.draw(&painter, offset, selections, exposed);
        }
        offset.ry() += height;
        if (offset.y() > viewport()->height()) {
            // Called only when the walk is over, because it may free layouts the loop has used.
            ForgetFarLayouts(first, i);
            break;
        }
    }
    // Queued, not called: a new range can move the scroll value, and with it the first line this
    // paint started from.
    if (cache_.rangeStale)
        QMetaObject::invokeMethod(this, &LinesView::UpdateScrollBars, Qt::QueuedConnection);
}

void LinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The wrap width follows the viewport's width, so no line break can be kept.
    ForgetLayouts();
}

void LinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange)
        ForgetLayouts();
}

bool LinesView::viewportEvent(QEvent* event)
{
    // Replaces the rough range set while hidden, now that lines can be measured.
    if (event->type() == QEvent::Show)
        UpdateScrollBars();
    return QAbstractScrollArea::viewportEvent(event);
}

// The distances are in screen lines, not pixels, so the viewport is repainted instead of shifted.
void LinesView::scrollContentsBy(int, int) { viewport()->update(); }

int LinesView::OffsetAt(QPoint point) const
{
    const auto [first, lineInFirst] = Top();
    qreal y = TopY(first, lineInFirst);
    const int count = LineCount();
    for (int i = first; i < count; ++i) {
        const QTextLayout& layout = Layout(i);
        const qreal height = Height(i);
        // The last line also takes points below the text, so a drag past the end selects up to it.
        if (point.y() < y + height || i == count - 1) {
            QTextLine row = layout.lineAt(0);
            // Ends with the lowest row that starts at or above the point; a point above them all
            // keeps row 0.
            for (int r = 0; r < layout.lineCount(); ++r)
                if (point.y() >= y + layout.lineAt(r).y())
                    row = layout.lineAt(r);
            if (point.y() < y && i == first)
                row = layout.lineAt(std::max(0, lineInFirst));
            // xToCursor counts from the start of the text line, not of the wrapped row, so the
            // line's start is all there is to add.
            return LineStart(i) + (row.isValid() ? row.xToCursor(point.x()) : 0);
        }
        y += height;
    }
    return 0;
}

QRect LinesView::CharacterRect(int offset) const
{
    const int i = LineOf(offset);
    const int column = offset - LineStart(i);
    const auto [first, lineInFirst] = Top();
    qreal y = TopY(first, lineInFirst);
    // Walks from the top line down or up to line i, laying out those between, so the cost grows
    // with the distance from the view. A line above the view gets a negative y.
    if (i >= first)
        for (int k = first; k < i; ++k)
            y += Height(k);
    else
        for (int k = i; k < first; ++k)
            y -= Height(k);
    const QTextLayout& layout = Layout(i);
    const QTextLine row = layout.lineForTextPosition(column);
    if (!row.isValid())
        return {};
    const qreal x = row.cursorToX(column);
    // At the end of a row there is no next character; x is taken again and the rectangle becomes
    // one pixel wide.
    const qreal next = column < row.textStart() + row.textLength() ? row.cursorToX(column + 1) : x;
    return QRectF(x, y + row.y(), std::max<qreal>(1, next - x), row.height()).toAlignedRect();
}

void LinesView::Select(int anchor, int position)
{
    const int end = CharacterCount();
    const int oldAnchor = anchor_;
    const int oldPosition = position_;
    // Clamped, so callers may pass offsets past either end; anchor may lie after position, and
    // readers of the selection order the two themselves.
    anchor_ = std::clamp(anchor, 0, end);
    position_ = std::clamp(position, 0, end);
    SelectionChanged(oldAnchor, oldPosition);
}

void LinesView::SelectionChanged(int oldAnchor, int oldPosition)
{
    // A drag within one character neither repaints nor tells screen readers again.
    if (oldAnchor == anchor_ && oldPosition == position_)
        return;
    viewport()->update();
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(this, std::min(anchor_, position_), std::max(anchor_, position_));
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void LinesView::selectAll() { Select(0, CharacterCount()); }

QString LinesView::SelectedText() const
{
    const int start = std::min(anchor_, position_);
    const int end = std::max(anchor_, position_);
    return TextBetween(start, end);
}

void LinesView::copy() const
{
    // Without a selection the clipboard keeps what it has.
    if (anchor_ != position_)
        QGuiApplication::clipboard()->setText(SelectedText());
}

void LinesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const int offset = OffsetAt(event->position().toPoint());
    // Shift keeps the old anchor and so extends the selection; a plain click sets both ends to one
    // offset, which clears it.
    Select(event->modifiers() & Qt::ShiftModifier ? anchor_ : offset, offset);
    selecting_ = true;
}

void LinesView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    // Outside the view each move event scrolls one screen line. This comes before OffsetAt, so the
    // selection reaches into the line just scrolled in.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Select(anchor_, OffsetAt(point));
}

void LinesView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!selecting_)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    selecting_ = false;
    // Only on platforms with a separate mouse selection, such as X11; the ordinary clipboard is
    // left to copy().
    if (anchor_ != position_ && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Selection);
}

void LinesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    // The word under the pointer.
    const int offset = OffsetAt(event->position().toPoint());
    const int i = LineOf(offset);
    const QString text = Text(i);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(std::min<qsizetype>(offset - LineStart(i), text.size()));
    const qsizetype at = words.position();
    // At the start of a word the position itself is taken, since stepping back would reach the
    // item before. In "foo bar", column 5 steps back to 4, while column 4 stays.
    const qsizetype start = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                                ? at
                                : words.toPreviousBoundary();
    // The step back moved the finder; from the clicked column again, the next boundary is the
    // word's end, 7 for column 5 of "foo bar".
    words.setPosition(at);
    const qsizetype end = words.toNextBoundary();
    if (start >= 0 && end >= 0)
        Select(LineStart(i) + static_cast<int>(start), LineStart(i) + static_cast<int>(end));
    // The button is still down: moving now extends from the start of the word, and the release
    // ends the drag as after a single press.
    selecting_ = true;
}

void LinesView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copy();
        return event->accept();
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return event->accept();
    }
    // Space pages down and Shift+Space up; keys not handled here, such as the arrows, go to the
    // scroll area.
    if (event->key() == Qt::Key_Space) {
        verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                                 : QAbstractSlider::SliderPageStepAdd);
        return event->accept();
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LinesView::contextMenuEvent(QContextMenuEvent* event)
{
    // The read-only memo's own menu, in Qt's words (and translations).
    QMenu menu(this);
    const auto withKey = [](const char* text, QKeySequence::StandardKey key) {
        // The text after the tab is shown in the menu's shortcut column, as in "&Copy", tab,
        // "Ctrl+C". It is a label only; the keys themselves are handled in keyPressEvent.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        const QString caption = QCoreApplication::translate("QWidgetTextControl", text);
        return shortcut.isEmpty() ? caption : caption + u'\t' + shortcut;
    };
    QAction* copyAction = menu.addAction(withKey("&Copy", QKeySequence::Copy), this, &LinesView::copy);
    copyAction->setEnabled(anchor_ != position_);
    menu.addSeparator();
    menu.addAction(withKey("Select All", QKeySequence::SelectAll), this, &LinesView::selectAll);
    menu.exec(event->globalPos());
}

} // namespace common
