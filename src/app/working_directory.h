#pragma once

#include "model/common/home_folder.h"

#include <QString>
#include <functional>

namespace app {

// The id under which the program is installed: desktop entry, icon, metainfo
// and the per-user data directory.
inline constexpr char AppId[] = ZERKAVO_APP_ID;

// The stock solids as installed, relative to the executable (so a relocated
// installation finds its own).
QString InstalledStockSolids();

// Chooses the directory the program works in and makes it current, so that
// ./objekty and ./logs mean the same wherever it was started. A current
// directory holding an `objekty` folder (the repository, a teacher's class
// folder) is kept. Otherwise the per-user data directory is used: made on first
// use with `logs/` and `objekty/`, which receives every stock solid from
// `stockSolids` it does not hold yet (a solid the user has changed there is never
// overwritten). Returns an empty text, or why the per-user directory could not
// be used; the program then stays where it was started. Without HOME (run by a
// service, say) the user's home folder is the password database's
// (`passwordHome`); with none, the program stays where it was started.
QString EnterWorkingDirectory(const QString& stockSolids,
                              const std::function<QString()>& passwordHome = common::PasswordDatabaseHome);

} // namespace app
