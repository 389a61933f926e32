/*
 * Works out the user's home and configuration paths from the environment, with the password
 * database as the fallback; an empty string travels up as the sign that no home was found.
 */
#include "model/common/home_folder.h"

#include <QDir>
#include <QFile>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace common {

QString PasswordDatabaseHome()
{
    // sysconf gives -1 when the system names no size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    // pw_dir points into buffer, so it is decoded to a QString before the buffer goes.
    return QFile::decodeName(found->pw_dir);
}

QString UserHome()
{
    const QByteArray home = qgetenv("HOME");
    return home.isEmpty() ? PasswordDatabaseHome() : QFile::decodeName(home);
}

QString UserConfigurationFile(const QString& name)
{
    QString folder = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(folder)) {
        const QString home = UserHome();
        if (home.isEmpty())
            return {};
        folder = QDir(home).filePath(QStringLiteral(".config"));
    }
    return QDir(folder).filePath(name);
}

} // namespace common
