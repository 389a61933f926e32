#pragma once

#include <QString>

// The view options of "Nástroje", remembered for the user between starts in the
// user's configuration (an INI file, cz.zerkavo.Zerkavo/zobrazeni.ini in the
// configuration folder, ~/.config unless XDG_CONFIG_HOME says otherwise). A new
// user has every option off, and the program looks as it always has.
//
// The file is read only when it is a regular file (never through a link) of at
// most MaxViewOptionsFile bytes, and written whole or not at all, never through a
// link. When it cannot be read or kept (a FIFO, a link, a folder, an unreadable or
// huge file in its place, or no home folder at all), the options start off, are
// kept in memory only, and the error report says once why.
namespace common {

inline constexpr qint64 MaxViewOptionsFile = 64 * 1024;

bool ViewOption(const QString& key);
// Remembers the option; a file that cannot be written is reported, and the
// option stays as set for this run.
void SetViewOption(const QString& key, bool on);
// Every option off again, as for a new user, and the file looked for anew (tests).
void ClearViewOptions();

} // namespace common
