#include "model/common/action_log.h"

#include "model/common/errors.h"
#include "model/common/numbers.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <ctime>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// The long time format of the locale without the time zone ("t" outside quotes).
QString TimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString TimeStamp(const QDateTime& moment) { return TimeStamp(moment.date(), moment.time()); }

QString TimeStamp(QDate date, QTime time)
{
    const QLocale locale = UserLocale();
    const QString day = locale.toString(date, QLocale::ShortFormat);
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return day;
    return day + u' ' + locale.toString(time, TimeFormatWithoutZone(locale));
}

namespace {

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// A local date and time as the clock shows them.
struct Moment {
    QDate date;
    QTime time;
};

// The stamp changes once a second: a press within the same second and locale
// reuses it.
QString StampOf(const Moment& now)
{
    static Moment last;
    static QLocale locale;
    static QString stamp;
    const QTime second(now.time.hour(), now.time.minute(), now.time.second());
    const QLocale current = UserLocale();
    if (now.date != last.date || second != last.time || current != locale || stamp.isEmpty()) {
        last = {now.date, second};
        locale = current;
        stamp = TimeStamp(now.date, now.time);
    }
    return stamp;
}

// The local time from the C library's cached time zone: no file is looked at
// again for every line, as a full time zone conversion would.
Moment LocalNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1000000))};
}

// The log's encoding. A press writes one line and the converter's set-up costs
// more than the line: the characters the code page holds both ways are looked up
// in a table made once by the converter itself, and a line with any other
// character goes through the converter whole, so every byte is as it would write it.
class Windows1250Encoder {
public:
    Windows1250Encoder()
    {
        QStringDecoder decoder("windows-1250");
        for (int byte = 0x80; byte <= 0xff; ++byte) {
            const char in = static_cast<char>(byte);
            const QString decoded = decoder(QByteArrayView(&in, 1));
            if (decoded.size() != 1)
                continue;
            encoder_.resetState();
            const QByteArray back = encoder_(decoded);
            if (back.size() == 1 && back[0] == in)
                upper_.push_back({decoded[0].unicode(), in});
        }
        std::sort(upper_.begin(), upper_.end(), [](const Mapping& a, const Mapping& b) { return a.unit < b.unit; });
    }

    // `text` encoded, with `end` appended.
    QByteArray operator()(const QString& text, QByteArrayView end)
    {
        QByteArray out(text.size() + end.size(), Qt::Uninitialized);
        char* to = out.data();
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            if (unit < 0x80) {
                *to++ = static_cast<char>(unit);
                continue;
            }
            const auto found = std::lower_bound(upper_.begin(), upper_.end(), unit,
                                                [](const Mapping& m, char16_t u) { return m.unit < u; });
            if (found == upper_.end() || found->unit != unit) {
                encoder_.resetState();
                QByteArray whole = encoder_(text);
                whole += end;
                return whole;
            }
            *to++ = found->byte;
        }
        std::memcpy(to, end.data(), static_cast<std::size_t>(end.size()));
        return out;
    }

private:
    struct Mapping {
        char16_t unit;
        char byte;
    };
    QStringEncoder encoder_{"windows-1250"};
    std::vector<Mapping> upper_;
};

QByteArray Windows1250(const QString& text, QByteArrayView end)
{
    static Windows1250Encoder encoder;
    return encoder(text, end);
}

QString Cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void Fail(const char* what, const QString& fileName, const QString& cause)
{
    throw IoError(QString::fromUtf8(what).arg(fileName, cause));
}

bool IsSymbolicLink(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

struct LockResult {
    bool timedOut = false;
    int error = 0;
};

// Takes the exclusive lock of an open file, trying again every few milliseconds
// while another holder has it, for at most `wait`.
LockResult LockWithin(int fd, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return {};
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return {false, errno};
        if (std::chrono::steady_clock::now() >= deadline)
            return {true, 0};
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace

void SetLogClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

QString LogFileName(const QString& baseName) { return baseName + QStringLiteral(".txt"); }

void AppendLogLine(const QString& baseName, const QString& text)
{
    const QString fileName = LogFileName(baseName);
    Moment now = LocalNow();
    if (Clock()) {
        const QDateTime moment = Clock()();
        now = {moment.date(), moment.time()};
    }
    const QByteArray line = Windows1250(u'[' + StampOf(now) + QStringLiteral("] :: ") + text, "\r\n");

    const QByteArray path = QFile::encodeName(fileName);
    // Without blocking: a FIFO in the log's place must not hang the program. A
    // symbolic link in its place is not followed: the line would go to whatever
    // file it names (the logs folder itself may be a link).
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        if (IsSymbolicLink(path))
            throw IoError(QStringLiteral("Soubor „%1“ je symbolický odkaz, do protokolu se nezapisuje.").arg(fileName));
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName, Cause(error));
    }
    // Other programs append to the same log: while the lock is held the file
    // ends where this line begins, so a torn line is cut back without touching
    // theirs. Anyone who can read the log can take its lock, so it is waited for
    // a bounded time only. One look at the locked file tells both that it is a
    // regular file and where it ends.
    const LockResult locked = LockWithin(fd, LogLockWait);
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(fd);
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName,
             QStringLiteral("není to obyčejný soubor"));
    }
    if (locked.timedOut) {
        ::close(fd);
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName, QStringLiteral("protokol je zamčen jiným programem"));
    }
    if (locked.error != 0) {
        ::close(fd);
        Fail("Do souboru „%1“ nelze zapisovat: %2", fileName, Cause(locked.error));
    }

    // One write for the whole line; a line cut short is taken back, so the log
    // never holds a torn line.
    ssize_t written;
    do
        written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
    while (written < 0 && errno == EINTR);
    if (written != line.size()) {
        QString cause = written < 0 ? Cause(errno) : QStringLiteral("zapsána jen část řádku");
        if (written > 0 && ::ftruncate(fd, before.st_size) != 0)
            cause += QStringLiteral("; neúplný řádek se nepodařilo odebrat: ") + Cause(errno);
        ::close(fd);
        Fail("Zápis do souboru „%1“ se nezdařil: %2", fileName, cause);
    }
    if (::close(fd) != 0)
        Fail("Soubor „%1“ nelze uzavřít: %2", fileName, Cause(errno));
}

QDateTime LogClockNow()
{
    if (Clock())
        return Clock()();
    return QDateTime::currentDateTime();
}

} // namespace common
