/*
 * Keeps on/off options under "group/key" names in memory and mirrors them in a file in the user's
 * configuration. The first ViewOption or SetViewOption loads the file through Loaded into the one
 * shared Store, and each SetViewOption then rewrites the file whole. When the file cannot be read,
 * the options still work in memory but nothing is written, so the file stays as it is.
 * ClearViewOptions returns the Store to its unloaded state, and the next use reads the file again.
 */
#include "ui/common/view_options.h"

#include "model/common/file_writer.h"
#include "model/common/home_folder.h"
#include "model/common/number_reader.h"
#include "ui/common/error_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// `loaded` says that loading was tried, not that it succeeded; `keep` says whether changes may be
// written to `path`.
struct Store {
    bool loaded = false;
    QString path;  // empty: kept in memory only
    bool keep = false;
    std::map<QString, bool> values; // "group/key"
};

Store& TheStore()
{
    static Store store;
    return store;
}

QString OptionsFile() { return UserConfigurationFile(QStringLiteral(ZERKAVO_APP_ID "/zobrazeni.ini")); }

// "[group]" lines and "key=true" or "key=false" lines; anything else is passed over.
void Parse(const QByteArray& bytes, std::map<QString, bool>& values)
{
    QString group;
    for (QByteArray line : bytes.split('\n')) {
        // Trimming also removes the carriage return of a CRLF line end.
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            group = QString::fromUtf8(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips a line with no equals sign (-1), one with nothing before it (0), and keys that
        // come before a named group.
        if (equals <= 0 || group.isEmpty())
            continue;
        const QByteArray value = line.mid(equals + 1).trimmed();
        // Under "[a]", "x = true" sets "a/x"; "True" or "1" sets nothing. The last of repeated
        // keys wins.
        if (value == "true" || value == "false")
            values[group + u'/' + QString::fromUtf8(line.left(equals).trimmed())] = value == "true";
    }
}

// The map is sorted, so keys of one group stand together and each group gets one heading: "a/x",
// "a/y", "b/z" give [a] with x and y, then [b] with z.
QByteArray Text(const std::map<QString, bool>& values)
{
    QByteArray text;
    QString group;
    for (const auto& [key, on] : values) {
        const qsizetype slash = key.indexOf(u'/');
        const QString keyGroup = key.left(slash);
        // The test for empty text gives the first key its heading even when its group name is
        // empty and so equals the initial `group`.
        if (keyGroup != group || text.isEmpty()) {
            text += (text.isEmpty() ? "[" : "\n[") + keyGroup.toUtf8() + "]\n";
            group = keyGroup;
        }
        text += key.mid(slash + 1).toUtf8() + (on ? "=true\n" : "=false\n");
    }
    return text;
}

// Reads the file; why it cannot be kept otherwise (empty when it can).
QString Read(const QString& path, std::map<QString, bool>& values)
{
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_NONBLOCK keeps the open from waiting
    // on a pipe that has no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        // A missing file is no problem: `keep` becomes true and the first save creates it.
        case ENOENT: // a new user
            return {};
        case ENOTDIR:
            return QStringLiteral("nelze vytvořit: v cestě ke složce je soubor");
        case ELOOP:
            return QStringLiteral("je symbolický odkaz");
        case EACCES:
        case EPERM:
            return QStringLiteral("soubor nelze číst: chybí oprávnění");
        default:
            return QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    QString problem;
    // Asking the open descriptor, not the path, describes the very file that is read below.
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        problem = QStringLiteral("je to složka");
    else if (!S_ISREG(status.st_mode))
        problem = QStringLiteral("není obyčejný soubor");
    else if (status.st_size > MaxViewOptionsFile)
        problem = QStringLiteral("soubor je větší než %1 KiB").arg(MaxViewOptionsFile / 1024);
    QByteArray bytes;
    // The size is tested again after reading, as the file may have grown since fstat.
    if (problem.isEmpty() && !ReadUpTo(fd, MaxViewOptionsFile, status.st_size, bytes))
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (problem.isEmpty() && bytes.size() > MaxViewOptionsFile)
        problem = QStringLiteral("soubor je větší než %1 KiB").arg(MaxViewOptionsFile / 1024);
    ::close(fd);
    if (problem.isEmpty())
        Parse(bytes, values);
    return problem;
}

Store& Loaded()
{
    Store& store = TheStore();
    if (store.loaded)
        return store;
    // Set before reading, so a failed load is reported once and not at every lookup.
    store.loaded = true;
    store.path = OptionsFile();
    if (store.path.isEmpty()) {
        store.keep = false;
        ReportError(QStringLiteral("Volby zobrazení se neuchovají pro příští spuštění: uživatel nemá domovskou složku."));
        return store;
    }
    const QString problem = Read(store.path, store.values);
    store.keep = problem.isEmpty();
    if (!store.keep) {
        store.values.clear();
        ReportError(QStringLiteral("Volby zobrazení se neuchovají pro příští spuštění: soubor „%1“ %2.")
                        .arg(QDir::toNativeSeparators(store.path), problem));
    }
    return store;
}

bool Save(const Store& store, bool report)
{
    // Having nothing to write counts as success; the failure was already reported on loading.
    if (!store.keep)
        return true;
    WriteProblem problem;
    if (!QDir().mkpath(QFileInfo(store.path).path()))
        problem.reason = QStringLiteral("složku nelze vytvořit");
    else if (WriteFileWhole(store.path, Text(store.values), problem))
        return true;
    if (report)
        ReportError(WriteProblemMessage(QStringLiteral("Soubor voleb zobrazení"), store.path, problem));
    return false;
}

} // namespace

// An unknown key is off. The lookup uses find, since operator[] would add the key and the next
// save would write it.
bool ViewOption(const QString& key)
{
    const Store& store = Loaded();
    const auto found = store.values.find(key);
    return found != store.values.end() && found->second;
}

// The value in memory changes first and stays changed even if the save fails.
void SetViewOption(const QString& key, bool on)
{
    Store& store = Loaded();
    store.values[key] = on;
    Save(store, true);
}

void ClearViewOptions()
{
    // TheStore instead of Loaded: clearing does not itself load the file, and it empties the file
    // only if it was loaded and may be written.
    Store& store = TheStore();
    if (store.loaded && store.keep) {
        store.values.clear();
        Save(store, false);
    }
    store = Store();
}

} // namespace common
