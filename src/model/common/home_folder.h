#pragma once

#include <QString>

namespace common {

// The user's home folder in the password database; empty without an entry.
QString PasswordDatabaseHome();

// The user's home folder: HOME, or without it the password database's; empty
// when neither names one (Qt would take the root folder then).
QString UserHome();

} // namespace common
