#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace common {

// Runs `handler` whenever the focus leaves `field` for another control of the
// same window (Tab, Backtab, mouse, shortcut); never when the window loses
// activation or a menu opens, so a refusal cannot loop.
void OnFieldExit(QLineEdit* field, std::function<void()> handler);
bool IsFieldExit(Qt::FocusReason reason, const QWidget* field, const QWidget* newFocus);

// Enter in any field of `panel` presses `button` as a click on it does: the focus
// moves to the button (so the field's exit check runs as after a click), then the
// button is pressed. While the focus is in the panel the button is drawn as its
// default.
void PressOnEnter(QWidget* panel, QPushButton* button);

// The check of a numeric entry field: a text that is not a real number in the
// user's locale is reported in a "Chyba" box and the focus goes back to the field.
void CheckNumericEntry(QLineEdit* field);
QString NumericEntryMessage(const QString& text);

} // namespace common
