#pragma once

#include <QString>

// What a lab sets once and a student once: the class's folders, from the system
// configuration (an administrator's), and the student's name and hand-in folder,
// remembered for the user.
//
// The class's folders are in cz.zerkavo.Zerkavo/trida.ini in the first folder
// of XDG_CONFIG_DIRS that has one (/etc/xdg unless it says otherwise): lines
// "ulohy=FOLDER" (where "Otevřít úlohu…" starts) and "vysledky=FOLDER" (where
// work is handed in and the class's results are read), an optional "[trida]"
// line before them. The user's own choices are in cz.zerkavo.Zerkavo/student.ini
// in the user's configuration folder ("jmeno=", "odevzdat="); a folder the user
// picked overrides the class's. Both files are read only when they are regular
// files of at most 64 KiB; the user's is written whole.
namespace common {

struct ClassFolders {
    QString tasks;
    QString results;
};
ClassFolders SystemClassFolders();

QString SavedStudentName();
QString SavedHandInFolder();
// Remembers the value; false and the message in Czech when it cannot be kept.
bool SaveStudentName(const QString& name, QString& message);
bool SaveHandInFolder(const QString& folder, QString& message);

// Where work is handed in and results read: the user's folder, else the class's.
QString ResultsFolder();
// Where "Otevřít úlohu…" starts: the class's tasks folder, else the working folder.
QString TasksFolder();

} // namespace common
