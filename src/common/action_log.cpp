/*
 * Appends one time-stamped line per call to a log file, in windows-1250 with CR LF at its end.
 * AppendLogLine opens the file, notes its size, writes and closes it again, so no descriptor
 * outlives a call. Failures leave as an IoError thrown by Fail. The time comes from the clock
 * given to SetLogClock, or from the system while that is empty.
 */
#include "common/action_log.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

std::function<QDateTime()>& Clock()
{
    // Made on first use, so it can be set at any point of the start-up; it is shared without a
    // lock.
    static std::function<QDateTime()> clock;
    return clock;
}

QString Cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void Fail(const char* what, const QString& fileName, const QString& cause)
{
    throw IoError(QCoreApplication::translate("log", what).arg(fileName, cause));
}

} // namespace

void SetLogClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

void AppendLogLine(const QString& baseName, const QString& text)
{
    const QString fileName = baseName + QStringLiteral(".txt");
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    QStringEncoder encoder("windows-1250");
    QByteArray line = encoder(u'[' + TimeStamp(now) + QStringLiteral("] :: ") + text);
    line += "\r\n";

    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName, Cause(errno));
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        // Kept aside because close() may overwrite errno before the message is made.
        const int error = errno;
        ::close(fd);
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName, Cause(error));
    }

    // One write for the whole line; a line cut short is taken back, so the log
    // never holds a torn line.
    ssize_t written;
    // An interrupted write returns -1 with nothing written, so repeating it cannot double the
    // line.
    do
        written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
    while (written < 0 && errno == EINTR);
    if (written != line.size()) {
        // The cause is read before ftruncate, which may change errno. If 25 of 40 bytes reach a
        // file of 1000 bytes, it is cut from 1025 back to 1000; after -1 there is nothing to take
        // back.
        QString cause = written < 0 ? Cause(errno) : QCoreApplication::translate("log", "zapsána jen část řádku");
        if (written > 0 && ::ftruncate(fd, before.st_size) != 0)
            cause += QCoreApplication::translate("log", "; neúplný řádek se nepodařilo odebrat: ") + Cause(errno);
        ::close(fd);
        Fail("Zápis do souboru „%1“ se nezdařil: %2", fileName, cause);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0)
        Fail("Soubor „%1“ nelze uzavřít: %2", fileName, Cause(errno));
}

} // namespace common
