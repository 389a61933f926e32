/*
 * Lets screen readers read and select text in a LinesView through Qt's accessibility factories.
 * The factory recognises the view by its class name and wraps it in an interface that holds no
 * text or selection itself: each request is answered from the view at that moment. Offsets are the
 * view's character offsets, and points are converted between screen and viewport coordinates. The
 * cursor is the selection's end, so moving it collapses the selection.
 */
#include "ui/common/lines_view_accessible.h"

#include "ui/common/lines_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace common {

#if QT_CONFIG(accessibility)
namespace {

// One read-only text of many lines for screen readers, with its selection.
class LinesViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LinesViewAccessible(LinesView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Callers reach the text methods through this cast. The pointer is converted to the text
        // base here, because a void pointer cannot be adjusted to a second base afterwards.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return View()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // The anchor lies after the end when a selection runs backwards: anchor 9 and end 4 give 4
        // to 9. An empty selection, or an index other than 0, gives 0 to 0.
        if (index == 0 && View()->SelectionAnchor() != View()->SelectionEnd()) {
            *start = std::min(View()->SelectionAnchor(), View()->SelectionEnd());
            *end = std::max(View()->SelectionAnchor(), View()->SelectionEnd());
        }
    }
    int selectionCount() const override { return View()->SelectionAnchor() != View()->SelectionEnd() ? 1 : 0; }
    void addSelection(int start, int end) override { View()->Select(start, end); }
    // Collapses the selection onto its end, so that the cursor stays where it was.
    void removeSelection(int) override { View()->Select(View()->SelectionEnd(), View()->SelectionEnd()); }
    void setSelection(int, int start, int end) override { View()->Select(start, end); }
    int cursorPosition() const override { return View()->SelectionEnd(); }
    void setCursorPosition(int position) override { View()->Select(position, position); }
    QString text(int start, int end) const override { return View()->TextBetween(start, end); }
    int characterCount() const override { return View()->CharacterCount(); }
    QRect characterRect(int offset) const override
    {
        // The view answers in viewport coordinates, while the interface promises screen ones; the
        // corner is mapped and the size kept.
        const QRect r = View()->CharacterRect(offset);
        return QRect(View()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return View()->OffsetAt(View()->viewport()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    // The cast holds because MakeAccessible() checks the class name before it builds this object.
    LinesView* View() const { return static_cast<LinesView*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name and then with those of its bases, namespace
    // included. A null answer lets it go on to other factories.
    if (className == QLatin1String("common::LinesView") && object && object->isWidgetType())
        return new LinesViewAccessible(static_cast<LinesView*>(object));
    return nullptr;
}

} // namespace
#endif

void InstallLinesViewAccessibility()
{
#if QT_CONFIG(accessibility)
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(MakeAccessible);
    installed = true;
#endif
}

} // namespace common
