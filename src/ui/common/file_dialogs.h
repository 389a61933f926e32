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

// A folder chosen in a dialog, starting at `folder`; empty when cancelled.
QString ChooseFolder(QWidget* parent, const char* objectName, const QString& title, const QString& folder);

// Writes a file chosen in a dialog whole, or reports why not and leaves the
// file that was there as it was; nothing for an empty path (a cancelled dialog).
void SaveChosenFile(const QString& path, const QByteArray& bytes);

// The completion pop-ups of a file dialog's name field are windows of their own:
// they close with the dialog (a name typed and opened with Enter left one over the
// workspace).
void CloseCompletionWithDialog(QFileDialog* dialog);

} // namespace common
