#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace common {

// Lines kept elsewhere and read when they are shown: for a text too large to hold
// as one string a line. Offsets count UTF-16 code units of the lines joined by
// line feeds.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int Count() const = 0;
    // Line i's length in UTF-16 code units, without its line break.
    virtual int Length(int i) const = 0;
    virtual QString Text(int i) const = 0;
    // The offset of line i's first character (i below Count()).
    virtual int Start(int i) const = 0;
    // The line that holds an offset (its line feed counts to it), within 0 to
    // Count() - 1.
    virtual int LineAt(int offset) const = 0;
};

// A read-only text of whole lines that looks and scrolls as a read-only plain
// text memo does, but is made for a text rewritten many times a second: a new
// text replaces only the lines that changed, and only the lines on screen are
// laid out (each once per text) and drawn. The text can be selected with the
// mouse, selected whole and copied; screen readers read it as one text. Where it
// stands in for QPlainTextEdit it has that class's names (toPlainText, selectAll,
// copy, …); its own functions have the house style's.
class LinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LinesView(QWidget* parent = nullptr);
    ~LinesView() override;

    void SetLines(const QStringList& lines);
    // Shows the lines of a source. Only the lines on screen are laid out, and only
    // those near the screen keep their layouts; the scroll range counts a line not
    // yet laid out as one screen line and grows as wrapped lines are laid out, as
    // a plain text memo's does.
    void SetSource(std::shared_ptr<const LineSource> source);
    QStringList Lines() const;
    // An empty text is one empty line, as in a text document.
    int LineCount() const { return std::max(1, source_->Count()); }
    // The text from one offset to another, line breaks as line feeds.
    QString TextBetween(int start, int end) const;
    int CharacterCount() const;
    // The lines joined by line feeds.
    QString toPlainText() const;
    bool isReadOnly() const { return true; }

    void setTabStopDistance(qreal distance);
    qreal tabStopDistance() const { return tabStop_; }

    // Line i laid out at the view's width, as it is drawn.
    const QTextLayout& LineLayout(int i) const;

    // The selection as offsets into the text, anchor first.
    int SelectionAnchor() const { return anchor_; }
    int SelectionEnd() const { return position_; }
    void Select(int anchor, int position);
    void selectAll();
    QString SelectedText() const;
    void copy() const;
    // The offset of the character under a point of the viewport (or nearest it).
    int OffsetAt(QPoint point) const;
    // Where the character at an offset is drawn, in viewport coordinates.
    QRect CharacterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class ListLines;
    QString Text(int i) const;
    int Length(int i) const;
    void LinesChanged(bool counted);
    // In a source's text, drops the layouts of lines far from those on screen.
    void ForgetFarLayouts(int first, int last) const;
    QTextLayout& Layout(int i) const;
    // Lines of the screen a text line takes, as last laid out.
    int VisualLines(int i) const;
    qreal Height(int i) const;
    void ForgetLayouts();
    void UpdateScrollBars();
    // The text line and the visual line within it at the top of the view.
    std::pair<int, int> Top() const;
    // The y of the top of text line `first` in the viewport.
    qreal TopY(int first, int lineInFirst) const;
    int LineStart(int i) const { return i < source_->Count() ? source_->Start(i) : 0; }
    int LineOf(int offset) const { return source_->Count() > 0 ? source_->LineAt(offset) : 0; }
    void SelectionChanged(int oldAnchor, int oldPosition);

    // The layout cache, filled as lines are drawn or measured (from const
    // functions too): the layouts of the lines laid out (of a source's text only
    // those near the screen), the screen lines of every line laid out that took
    // more than one (nothing is kept for a line that took one, so that a text of
    // millions of short lines costs nothing a line), their sum beyond one a line,
    // and whether a line laid out anew took another number of screen lines, so
    // that the scroll range is stale.
    struct LayoutCache {
        std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts;
        std::map<int, int> rows;
        long long extraRows = 0;
        bool rangeStale = false;
    };
    mutable LayoutCache cache_;
    std::shared_ptr<ListLines> list_;          // the lines SetLines gave, or none
    std::shared_ptr<const LineSource> source_; // what is shown: list_ or a source
    qreal tabStop_ = 80;
    int anchor_ = 0;
    int position_ = 0;
    bool selecting_ = false;
};

} // namespace common
