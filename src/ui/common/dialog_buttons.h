#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace common {

// A push button of a tool dialog ("Vlastní matice…", "Vrcholy…") added to `row`:
// not auto-default, so Enter in a field never presses it, while Enter on the
// button itself does (see enter_key.h); `run` is guarded. Without `run` the
// button closes the dialog.
QPushButton* AddDialogButton(QDialog* dialog, QBoxLayout* row, const char* name, const QString& caption,
                             std::function<void()> run = {});

} // namespace common
