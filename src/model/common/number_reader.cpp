#include "model/common/number_reader.h"

#include "model/common/numbers.h"

#include <QFile>
#include <charconv>
#include <algorithm>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace common {

bool ParseInteger(std::string_view token, int& value)
{
    if (token.empty()) {
        value = 0; // an awaited number at the end of the file
        return true;
    }
    const bool negative = token[0] == '-';
    std::size_t i = negative || token[0] == '+' ? 1 : 0;
    if (i == token.size())
        return false;
    long long magnitude = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) // beyond any int, and far from overflowing
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool ParseReal(std::string_view token, double& value)
{
    if (token.empty()) {
        value = 0.0;
        return true;
    }
    const auto parsed = common::ParseCReal(token);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

QString Shown(std::string_view token, bool overlong)
{
    const QString text = QString::fromUtf8(token.data(), static_cast<qsizetype>(std::min<std::size_t>(token.size(), 160)));
    QString shown;
    for (const QChar c : text) {
        if (shown.size() >= 40) {
            overlong = true;
            break;
        }
        if (c.isPrint() && c.category() != QChar::Other_Format)
            shown += c;
        else
            shown += (c.unicode() < 0x100 ? QStringLiteral("\\x%1") : QStringLiteral("\\u%1"))
                         .arg(c.unicode(), c.unicode() < 0x100 ? 2 : 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("„") + shown + (overlong ? QStringLiteral("…“") : QStringLiteral("“"));
}

namespace {

QString OpenFailure(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("soubor neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("soubor nelze číst: chybí oprávnění");
    case EISDIR:
        return QStringLiteral("není obyčejný soubor, ale složka");
    default:
        return QStringLiteral("soubor nelze otevřít: ") + QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

int OpenRegularFile(const QString& path, qint64 maxSize, QString& reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = OpenFailure(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        reason = OpenFailure(errno);
    else if (S_ISDIR(status.st_mode))
        reason = OpenFailure(EISDIR);
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("není obyčejný soubor");
    else if (status.st_size > maxSize)
        reason = maxSize >= 1024 * 1024
                     ? QStringLiteral("soubor je větší než %1 MiB, nečte se").arg(maxSize / (1024 * 1024))
                     : QStringLiteral("soubor je větší než %1 KiB, nečte se").arg(maxSize / 1024);
    else
        return fd;
    ::close(fd);
    return -1;
}

QByteArray ShortestText(double v)
{
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, v).ptr;
    return QByteArray(text, static_cast<qsizetype>(end - text));
}

} // namespace common
