/*
 * Settles which directory relative paths start from, in stages that each depend on the one before:
 * an existing objekty folder, a home folder, the data location, its subfolders, the stock solids
 * and last the change of directory. Failures return through Refusal. As setCurrent comes last, a
 * failure leaves the current directory as it was, though folders and solids already made remain.
 */
#include "app/working_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

QString Refusal(const QString& folder, const QString& cause)
{
    // One arg() call fills all three places in a single pass, so a "%2" inside a folder's name is
    // not taken for a placeholder.
    return QStringLiteral("Pracovní složku „%1“ nelze použít: %2. Tělesa a protokoly se "
                                                "hledají ve složce „%3“.")
        .arg(folder, cause, QDir::currentPath());
}

} // namespace

QString InstalledStockSolids()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZERKAVO_STOCK_SOLIDS_FROM_BINARY));
}

QString EnterWorkingDirectory(const QString& stockSolids, const std::function<QString()>& passwordHome)
{
    if (QFileInfo(QStringLiteral("objekty")).isDir())
        return {};
    // Without HOME, Qt would take the root folder for the home folder.
    if (qEnvironmentVariableIsEmpty("HOME")) {
        // HOME has to be set before writableLocation is asked below. With no home folder at all, a
        // set XDG_DATA_HOME is still enough to go on.
        const QString home = passwordHome();
        if (!home.isEmpty())
            qputenv("HOME", QFile::encodeName(home));
        else if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
            return Refusal(QStringLiteral("$HOME/.local/share/") + QLatin1String(AppId),
                           QStringLiteral("uživatel nemá domovskou složku"));
    }
    // This path contains the application's name, which must therefore be set before the call.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (home.isEmpty())
        return Refusal(home, QStringLiteral("uživatel nemá složku pro data"));
    for (const char* sub : {"logs", "objekty"}) {
        std::error_code error;
        // Folders that already exist are no error, so later starts pass through here too.
        std::filesystem::create_directories(QFile::encodeName(QDir(home).filePath(QLatin1String(sub))).toStdString(),
                                            error);
        if (error)
            return Refusal(home, QString::fromLocal8Bit(error.message()));
    }
    const QDir stock(stockSolids);
    // A missing stock folder gives an empty list: nothing is copied and the start goes on.
    for (const QString& name : stock.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QString target = QDir(home).filePath(QStringLiteral("objekty/") + name);
        if (!QFileInfo::exists(target) && !QFile::copy(stock.filePath(name), target))
            return Refusal(home, QStringLiteral("těleso „%1“ nelze zkopírovat").arg(name));
    }
    if (!QDir::setCurrent(home))
        return Refusal(home, QStringLiteral("nelze do ní přejít"));
    return {};
}

} // namespace app
