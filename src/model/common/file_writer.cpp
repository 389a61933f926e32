/*
 * Replaces a file by filling a hidden sibling and renaming it over the target; being in the same
 * folder, the rename can swap the two in one step. WriteFileWhole looks at the target first, then
 * creates, fills, sets permissions, flushes, closes and renames, and after a failure skips what is
 * left except the close and the removal of the sibling. The errno of the first failed step goes
 * through WriteFailure into the WriteProblem, from which WriteProblemMessage builds its sentence.
 */
#include "model/common/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

QString WriteFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("na disku není místo");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case ENOENT:
        return QStringLiteral("složka neexistuje");
    case EISDIR:
        return QStringLiteral("na tom místě je složka");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString WriteProblemMessage(const QString& subject, const QString& path, const WriteProblem& problem)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (problem.link)
        return QStringLiteral("Soubor „%1“ je symbolický odkaz, nelze do něj uložit.").arg(shown);
    return QStringLiteral("%1 „%2“ nelze uložit: %3").arg(subject, shown, problem.reason);
}

namespace {

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
        // A signal that came before any byte was written is no failure: the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so the caller would report a stale one.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        // A write may take only a part: of 10 bytes with 4 taken, 6 remain from data + 4.
        data += n;
        size -= n;
    }
    return true;
}

// A new file beside `target` that no other writer can have: created, never
// opened if it exists, never followed through a link.
int CreateBeside(const QByteArray& target, QByteArray& name)
{
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(QFile::decodeName(target));
    const QByteArray folder = QFile::encodeName(info.path());
    const QByteArray base = QFile::encodeName(info.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Target /a/b.txt in process 12 at count 0 gives /a/.b.txt.12.0.tmp; the atomic counter
        // keeps threads of one process apart.
        name = folder + "/." + base + '.' + QByteArray::number(::getpid()) + '.' + QByteArray::number(counter++) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another try. After 100 of them errno is still EEXIST for the
        // caller.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteProblem& problem)
{
    problem = {};
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::lstat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        problem.reason = WriteFailure(errno);
        return false;
    }
    if (exists && S_ISLNK(existing.st_mode)) {
        problem.link = true;
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        problem.reason = S_ISDIR(existing.st_mode) ? WriteFailure(EISDIR) : QStringLiteral("není obyčejný soubor");
        return false;
    }
    QByteArray temporary;
    const int fd = CreateBeside(target, temporary);
    if (fd < 0) {
        problem.reason = WriteFailure(errno);
        return false;
    }
    bool written = WriteAll(fd, bytes.constData(), bytes.size());
    if (written && exists)
        written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (written)
        written = ::fsync(fd) == 0;
    // Saved now, because close may change errno; its own error counts only when nothing failed
    // before.
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // rename() replaces whatever name stands there, a link planted meanwhile
    // included, and never writes through it.
    if (written && ::rename(temporary.constData(), target.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        problem.reason = WriteFailure(error);
    }
    return written;
}

} // namespace common
