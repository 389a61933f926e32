#pragma once

#include <QString>

namespace common {

// The user's home folder in the password database; empty without an entry.
QString PasswordDatabaseHome();

// The user's home folder: HOME, or without it the password database's; empty
// when neither names one (Qt would take the root folder then).
QString UserHome();

// `name` (a path relative to it) in the user's configuration folder:
// XDG_CONFIG_HOME when it is absolute, else ~/.config; empty without a home.
QString UserConfigurationFile(const QString& name);

} // namespace common
