#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace common {

// Qt's own file dialog, in the user's language, modal over `parent`: the file
// chosen, or empty when cancelled. `filters` are name filters ("PNG (*.png)");
// saving, a name without one of their extensions gets the chosen filter's.
QString ChooseFile(QWidget* parent, const char* objectName, const QString& title, QFileDialog::AcceptMode mode,
                   const QString& folder, const QStringList& filters);

// The completion pop-ups of a file dialog's name field are windows of their own:
// they close with the dialog (a name typed and opened with Enter left one over the
// workspace).
void CloseCompletionWithDialog(QFileDialog* dialog);

} // namespace common
