/*
 * Checks number fields when the user leaves them and lets Enter in a panel's fields press its
 * button. OnFieldExit watches a field's focus, IsFieldExit decides whether a change counts as
 * leaving, and CheckNumericEntry can serve as the handler that reports bad text and returns the
 * focus.
 */
#include "ui/common/entry_check.h"

#include "model/common/numbers.h"
#include "ui/common/error_report.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace common {

namespace {

class FieldExitFilter : public QObject {
public:
    // The field owns the filter, and the filter is the timer's context, so a check still pending
    // when the field is destroyed does not run.
    FieldExitFilter(QLineEdit* field, std::function<void()> handler)
        : QObject(field), field_(field), handler_(std::move(handler))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field_ && event->type() == QEvent::FocusOut &&
            IsFieldExit(static_cast<QFocusEvent*>(event)->reason(), field_, QApplication::focusWidget())) {
            // Deferred until the focus change is complete, so the box never
            // interrupts the click or key press that moved the focus.
            QTimer::singleShot(0, this, [this] { Guard(handler_); });
        }
        return false;
    }

private:
    QLineEdit* field_;
    std::function<void()> handler_;
};

} // namespace

void OnFieldExit(QLineEdit* field, std::function<void()> handler) { new FieldExitFilter(field, std::move(handler)); }

// Leaving means that the user moved to another widget of the same window. Switching to another
// window or opening a popup comes with other reasons and does not count.
bool IsFieldExit(Qt::FocusReason reason, const QWidget* field, const QWidget* newFocus)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return newFocus != nullptr && newFocus != field && newFocus->window() == field->window();
    default:
        return false;
    }
}

void PressOnEnter(QWidget* panel, QPushButton* button)
{
    // Covers the fields that exist at this call; one added to the panel later is not connected.
    for (QLineEdit* field : panel->findChildren<QLineEdit*>())
        QObject::connect(field, &QLineEdit::returnPressed, button, [button] {
            // The focus moves first, for a reason IsFieldExit accepts, so the exit check of a
            // field watched by OnFieldExit is queued before the click.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        });
    // The button is the default only while the focus is inside the panel, and stops being so when
    // no widget has it.
    QObject::connect(qApp, &QApplication::focusChanged, button, [panel, button](QWidget*, QWidget* now) {
        button->setDefault(now != nullptr && panel->isAncestorOf(now));
    });
}

QString NumericEntryMessage(const QString& text)
{
    return QStringLiteral("Zadana hodnota \"") + text + QStringLiteral("\" nelze prevest na realne cislo!");
}

void CheckNumericEntry(QLineEdit* field)
{
    const QString text = field->text();
    if (ParseReal(text))
        return;
    ShowPlainMessage(field->window(), QStringLiteral("Chyba"), NumericEntryMessage(field->text()));
    // OtherFocusReason is not an exit to IsFieldExit, so taking the focus back from a second
    // watched field does not start that field's check too.
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace common
