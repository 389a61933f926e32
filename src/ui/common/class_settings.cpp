/*
 * Reads and writes small "key=value" files: a system one naming the class's folders and a per-user
 * one holding the student's name and hand-in folder. Both pass through ReadSettings, which gives
 * an empty map when a file cannot be read, so callers see an unreadable file and an absent key
 * alike, as an empty string. Nothing is cached; a getter goes back to the disk at each call.
 * Saving reads the user's map, changes one key and writes the file anew, carrying over the other
 * keys it read.
 */
#include "ui/common/class_settings.h"

#include "model/common/file_writer.h"
#include "model/common/home_folder.h"
#include "model/common/number_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <unistd.h>

namespace common {

namespace {

constexpr qint64 MaxSettingsFile = 64 * 1024;

// "key=value" lines; "[group]" lines, blank lines and "#" or ";" comments passed over.
std::map<QString, QString> ReadSettings(const QString& path)
{
    std::map<QString, QString> values;
    QString reason;
    qint64 size = 0;
    const int fd = OpenRegularFile(path, MaxSettingsFile, reason, &size);
    if (fd < 0)
        return values;
    QByteArray bytes;
    const bool ok = ReadUpTo(fd, MaxSettingsFile, size, bytes);
    ::close(fd);
    // The limit is applied to the bytes that came back; a file over it counts as having no
    // settings rather than being used in part.
    if (!ok || bytes.size() > MaxSettingsFile)
        return values;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || line.startsWith('['))
            continue;
        // The first "=" splits the line, so "ulohy=/a=b" gives the value "/a=b". A line without
        // "=" or with nothing before it is skipped, and a repeated key keeps its last value.
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        values[QString::fromUtf8(line.left(eq).trimmed())] = QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return values;
}

QString UserFile() { return UserConfigurationFile(QStringLiteral(ZERKAVO_APP_ID "/student.ini")); }

bool SaveUserValue(const QString& key, const QString& value, QString& message)
{
    const QString path = UserFile();
    if (path.isEmpty()) {
        message = QStringLiteral("Nastavení nelze uložit: uživatel nemá domovskou složku.");
        return false;
    }
    std::map<QString, QString> values = ReadSettings(path);
    // A value has to stay on one line: "a", a line break and "b=c" would read back as a second key
    // "b", so it is stored as "a b=c".
    values[key] = QString(value).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The text is rebuilt from the map, so the keys come out sorted and comments in the old file
    // are not carried over.
    QByteArray text = "[student]\n";
    for (const auto& [k, v] : values)
        text += k.toUtf8() + '=' + v.toUtf8() + '\n';
    QDir().mkpath(QFileInfo(path).path());
    WriteProblem problem;
    if (!WriteFileWhole(path, text, problem)) {
        message = WriteProblemMessage(QStringLiteral("Soubor nastavení"), path, problem);
        return false;
    }
    return true;
}

QString UserValue(const QString& key)
{
    const QString path = UserFile();
    if (path.isEmpty())
        return {};
    const std::map<QString, QString> values = ReadSettings(path);
    const auto it = values.find(key);
    return it == values.end() ? QString() : it->second;
}

} // namespace

ClassFolders SystemClassFolders()
{
    QString dirs = QFile::decodeName(qgetenv("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(dir))
            continue;
        const QString path = QDir(dir).filePath(QStringLiteral(ZERKAVO_APP_ID "/trida.ini"));
        if (!QFileInfo(path).isFile())
            continue;
        // The first folder that has the file decides alone. With "/a:/b" and a file in both, a key
        // missing from the one in /a stays empty and /b is not consulted.
        const std::map<QString, QString> values = ReadSettings(path);
        ClassFolders folders;
        if (const auto it = values.find(QStringLiteral("ulohy")); it != values.end())
            folders.tasks = it->second;
        if (const auto it = values.find(QStringLiteral("vysledky")); it != values.end())
            folders.results = it->second;
        return folders;
    }
    return {};
}

QString SavedStudentName() { return UserValue(QStringLiteral("jmeno")); }
QString SavedHandInFolder() { return UserValue(QStringLiteral("odevzdat")); }
bool SaveStudentName(const QString& name, QString& message) { return SaveUserValue(QStringLiteral("jmeno"), name, message); }
bool SaveHandInFolder(const QString& folder, QString& message)
{
    return SaveUserValue(QStringLiteral("odevzdat"), folder, message);
}

QString ResultsFolder()
{
    const QString own = SavedHandInFolder();
    // Saving an empty hand-in folder therefore brings the class's folder back into use.
    return own.isEmpty() ? SystemClassFolders().results : own;
}

QString TasksFolder()
{
    const QString tasks = SystemClassFolders().tasks;
    return tasks.isEmpty() || !QFileInfo(tasks).isDir() ? QDir::currentPath() : tasks;
}

} // namespace common
