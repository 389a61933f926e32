/*
 * An event filter on the whole application turns Enter on a focused push button into a click. It
 * sees the events of every object in the main thread, so it first narrows them down to a plain
 * Enter press on an enabled button and lets the rest through.
 */
#include "ui/common/enter_key.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace common {

namespace {

class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out;
        // Ctrl+Enter and the like are left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->hasFocus() || !button->isEnabled())
            return false;
        // A dialog's auto-default and default buttons take Enter themselves.
        if (qobject_cast<QDialog*>(button->window()) != nullptr && (button->autoDefault() || button->isDefault()))
            return false;
        button->click();
        // Consumes the key press, so the button does not handle it as well.
        return true;
    }
};

} // namespace

void InstallEnterPressesFocusedButton(QCoreApplication* application)
{
    static const char* const marker = "zerkavoEnterPressesFocusedButton";
    if (application->property(marker).toBool())
        return;
    application->setProperty(marker, true);
    application->installEventFilter(new EnterPressesFocusedButton(application));
}

} // namespace common
