#pragma once

#include <QString>

// The view options of "Nástroje", remembered for the user between starts in the
// user's configuration (an INI file, cz.zerkavo.Zerkavo/zobrazeni.ini in the
// configuration folder, ~/.config unless XDG_CONFIG_HOME says otherwise). A new
// user has every option off, and the program looks as it always has.
namespace common {

bool ViewOption(const QString& key);
void SetViewOption(const QString& key, bool on);
// Every option off again, as for a new user (tests).
void ClearViewOptions();

} // namespace common
