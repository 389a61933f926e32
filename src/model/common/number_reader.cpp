/*
 * Turns raw bytes into numbers, printable text and figure lines, and opens and reads the files
 * they come from. OpenRegularFile yields a checked descriptor, which ReadFromDescriptor wraps for
 * reading in blocks and ReadUpTo drains into memory. ParseInteger and ParseReal convert single
 * tokens, while Shown quotes one for a message with the help of Printable and DecodeUtf8.
 * KeyedLinesSource carries state from call to call: LineEnded has to follow each LF passed, and
 * Finish comes last, since it trims the text to what was copied.
 */
#include "model/common/number_reader.h"

#include "model/common/numbers.h"

#include <QFile>
#include <charconv>
#include <algorithm>
#include <limits>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace common {

// Gathers the digits in a wider type and checks the bound after each one, so a very long token
// stops early. On false, value is left as it was.
bool ParseInteger(std::string_view token, int& value)
{
    if (token.empty()) {
        value = 0; // an awaited number at the end of the file
        return true;
    }
    const bool negative = token[0] == '-';
    std::size_t i = negative || token[0] == '+' ? 1 : 0;
    // A sign with no digit after it is refused.
    if (i == token.size())
        return false;
    long long magnitude = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // 2147483648 itself passes here, because with a minus it is the smallest int; without one
        // it is refused by the check against max() below.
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

namespace {

// The code point of the well-formed UTF-8 sequence at `text[i]` and its length,
// or a length of 0 for a byte that begins none (a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF, cut short).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could begin only overlong
    // forms, so a lead below 0xC2 gets length 0.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return {0, 0};
    // The mask keeps the lead's own bits: for length 2 it is 0x1F, so 0xC3 gives 3, and the next
    // byte 0xA9 makes it 3 * 64 + 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The least code point that needs this length; a smaller one is an overlong form, as E0 80 80
    // would be for 0.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

} // namespace

QString Printable(std::string_view bytes, qsizetype maxCharacters, bool* cut)
{
    QString shown;
    shown.reserve(qsizetype(std::min<std::size_t>(bytes.size(), maxCharacters >= 0 ? std::size_t(maxCharacters) : bytes.size())));
    if (cut)
        *cut = false;
    for (std::size_t i = 0; i < bytes.size();) {
        // Reached only while bytes remain, so a text that ends exactly at the limit is not
        // reported as cut.
        if (maxCharacters >= 0 && shown.size() >= maxCharacters) {
            if (cut)
                *cut = true;
            break;
        }
        // Printable ASCII as it is: most of any name.
        if (const auto b = static_cast<unsigned char>(bytes[i]); b >= 0x20 && b < 0x7F) {
            shown += QLatin1Char(char(b));
            ++i;
            continue;
        }
        const auto [c, length] = DecodeUtf8(bytes, i);
        // Only the one bad byte is escaped, and decoding starts afresh at the next, so valid text
        // after it still shows.
        if (length == 0) {
            shown += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QLatin1Char('0'));
            ++i;
            continue;
        }
        i += length;
        const char32_t ucs4[1] = {c};
        const QString character = QString::fromUcs4(ucs4, 1);
        const QChar first = character.front();
        // Beyond 0xFFFF the character is a surrogate pair and front() would be just half of it, so
        // the code point itself is tested.
        const bool printable = c > 0xFFFF ? QChar::isPrint(c) : first.isPrint() && first.category() != QChar::Other_Format;
        if (printable)
            shown += character;
        else if (c < 0x100)
            shown += QStringLiteral("\\x%1").arg(static_cast<unsigned>(c), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(static_cast<unsigned>(c), c > 0xFFFF ? 6 : 4, 16, QLatin1Char('0'));
    }
    return shown;
}

QString Shown(std::string_view token, bool overlong)
{
    bool cut = false;
    // A character takes at most four bytes, so the first 160 hold the 40 that can be shown, and a
    // sequence split at byte 160 lies past that limit.
    const QString shown = Printable(token.substr(0, 160), 40, &cut);
    overlong = overlong || cut || (token.size() > 160);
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

QString TooLargeReason(qint64 maxSize)
{
    // The division gives whole units: a limit of 65536 reads as 64 KiB.
    return maxSize >= 1024 * 1024 ? QStringLiteral("soubor je větší než %1 MiB, nečte se").arg(maxSize / (1024 * 1024))
                                  : QStringLiteral("soubor je větší než %1 KiB, nečte se").arg(maxSize / 1024);
}

KeyedLinesSource::KeyedLinesSource(std::string_view bytes, std::size_t lineStart, std::size_t valueAt,
                                   std::string_view key, QByteArray& text)
    : data_(bytes.data()), size_(bytes.size()), end_(bytes.size()), pos_(valueAt), lineStart_(lineStart),
      value_(valueAt), key_(key), text_(text)
{
    // A line's value with CR LF is never longer than the line with its key, its
    // colon and its LF: the bytes from here are room enough, and a short value
    // is copied as a whole word of CopyWord bytes.
    text_.resize(qsizetype(size_ - lineStart + CopyWord));
    // out_ points into the buffer of text_, so text must not be resized or reassigned by anyone
    // until Finish.
    out_ = text_.data();
    // For the key "abc" the word holds "abc:" and four zero bytes, and the mask covers the first
    // four, so one masked comparison tests key and colon. Both are filled by memcpy and so follow
    // the machine's byte order. A key of 8 bytes or more leaves no room for the colon and is
    // compared by bytes in LineEnded.
    if (key.size() < 8) {
        char word[8] = {};
        std::memcpy(word, key.data(), key.size());
        word[key.size()] = ':';
        std::memcpy(&keyWord_, word, 8);
        char mask[8] = {};
        std::memset(mask, 0xFF, key.size() + 1);
        std::memcpy(&keyMask_, mask, 8);
    }
}

inline char* KeyedLinesSource::Copy(char* out, const char* value, const char* end, std::size_t readable)
{
    // Stops at value, so a line of blanks alone becomes an empty line.
    while (end > value && static_cast<unsigned char>(end[-1]) <= ' ')
        --end;
    const std::size_t length = std::size_t(end - value);
    // The fixed-size copy may bring bytes beyond the value. They do no harm, as out moves by
    // length only and what follows overwrites them.
    if (length <= CopyWord && readable >= CopyWord)
        std::memcpy(out, value, CopyWord);
    else
        std::memcpy(out, value, length);
    out += length;
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void KeyedLinesSource::SkipPrefix(std::string_view prefix)
{
    // Only the first value's beginning counts. value_ stays where it was, so a prefix passed over
    // for the reader is still copied into text.
    if (lines_ == 0 && pos_ == value_ && std::string_view(data_ + pos_, end_ - pos_).substr(0, prefix.size()) == prefix)
        pos_ += prefix.size();
}

void KeyedLinesSource::LineEnded()
{
    // Members into locals: a byte written through char* could be any of them.
    const char* const data = data_;
    const std::size_t size = size_;
    std::size_t pos = pos_;
    // pos is just past the LF, so pos - 1 leaves the LF out of the value.
    out_ = Copy(out_, data + value_, data + pos - 1, size - value_);
    ++lines_;
    lineStart_ = pos;
    bool run = false;
    // Near the end of the bytes a whole word can no longer be read, so the key is compared by
    // itself.
    if (size - pos >= 8 && key_.size() < 8) {
        // The key and its colon in one word: a key is a few bytes.
        std::uint64_t word = 0;
        std::memcpy(&word, data + pos, 8);
        run = (word & keyMask_) == keyWord_;
    } else {
        const std::size_t k = key_.size();
        run = size - pos > k && data[pos + k] == ':' && std::memcmp(data + pos, key_.data(), k) == 0;
    }
    if (run) {
        pos += key_.size() + 1;
        // An LF counts as a blank elsewhere but must stop this loop, or an empty value would run
        // on into the next line.
        while (pos < size && data[pos] != '\n' && static_cast<unsigned char>(data[pos]) <= ' ')
            ++pos;
        value_ = pos;
    } else {
        // With end_ here Peek gives EndOfFile from now on, and NoValue tells Finish that no line
        // is open.
        end_ = pos;
        value_ = NoValue;
    }
    pos_ = pos;
}

std::size_t KeyedLinesSource::Finish()
{
    // True for a last line that reached the end of the bytes without an LF; after an LF there,
    // LineEnded has already taken it and set NoValue.
    if (value_ != NoValue && pos_ >= size_) {
        out_ = Copy(out_, data_ + value_, data_ + size_, size_ - value_);
        ++lines_;
        value_ = NoValue;
        lineStart_ = size_;
    }
    // Drops the spare room along with whatever a fixed-size copy left after the last CR LF.
    text_.truncate(qsizetype(out_ - text_.constData()));
    return lineStart_;
}

BlockSource::ReadBlock ReadFromDescriptor(int fd)
{
    // The function holds just the descriptor's number, so the descriptor must stay open while it
    // is in use.
    return [fd](char* buffer, std::size_t size) -> long long {
        ssize_t n;
        do
            n = ::read(fd, buffer, size);
        while (n < 0 && errno == EINTR);
        return n;
    };
}

bool ReadUpTo(int fd, qint64 limit, qint64 expected, QByteArray& bytes)
{
    const BlockSource::ReadBlock read = ReadFromDescriptor(fd);
    bytes.clear();
    // The clamp keeps a wrong reported size from reserving more than limit + 1 bytes.
    bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(expected, 0, limit) + 1));
    qsizetype length = 0;
    // With a limit of 10 the loop can take an 11th byte and then stops, which is how the caller
    // learns that the file is too long.
    while (length <= limit) {
        // The room reserved for the size expected first (one byte more, to see the end), then blocks.
        const qsizetype free = bytes.capacity() - length;
        const qsizetype room = std::min<qsizetype>(free > 0 ? free : 65536, static_cast<qsizetype>(limit) + 1 - length);
        bytes.resize(length + room);
        const long long n = read(bytes.data() + length, static_cast<std::size_t>(room));
        if (n < 0) {
            // Clearing the array may change errno, so the read's error is put back after it.
            const int error = errno;
            bytes.clear();
            errno = error;
            return false;
        }
        length += static_cast<qsizetype>(n);
        if (n == 0)
            break;
    }
    bytes.truncate(length);
    return true;
}

int OpenRegularFile(const QString& path, qint64 maxSize, QString& reason, qint64* size)
{
    return OpenRegularFile(QFile::encodeName(path), maxSize, reason, size);
}

int OpenRegularFile(const QByteArray& nativePath, qint64 maxSize, QString& reason, qint64* size)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = OpenFailure(errno);
        return -1;
    }
    // The open descriptor is examined, not the path, so the answer holds for the file that will be
    // read even if the name changes meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        reason = OpenFailure(errno);
    else if (S_ISDIR(status.st_mode))
        reason = OpenFailure(EISDIR);
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("není obyčejný soubor");
    else if (status.st_size > maxSize)
        reason = TooLargeReason(maxSize);
    else {
        // The one branch that hands the descriptor over; the others set a reason and fall through
        // to the close.
        if (size)
            *size = status.st_size;
        return fd;
    }
    ::close(fd);
    return -1;
}

QByteArray ShortestText(double v)
{
    // The shortest form takes at most 24 characters, as in -2.2250738585072014e-308, so it fits.
    // to_chars adds no NUL, hence the length taken from its end pointer.
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, v).ptr;
    return QByteArray(text, static_cast<qsizetype>(end - text));
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut short.
bool ValidUtf8(std::string_view bytes)
{
    const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII 32 bytes at a time, then eight: most of a task is.
        if (i + 32 <= bytes.size()) {
            std::uint64_t four[4];
            std::memcpy(four, bytes.data() + i, sizeof four);
            // A byte outside ASCII has its top bit set, and joining the four words with OR tests
            // all 32 bytes at once.
            if (((four[0] | four[1] | four[2] | four[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        // Also covers the ASCII just before a longer character, after the wider step has failed.
        if (i + 8 <= bytes.size()) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes.data() + i, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
        const unsigned char second = byte(i + 1);
        // The second byte alone settles these cases without decoding: E0 A0 begins at U+0800, ED
        // A0 would begin the surrogates at U+D800, F0 90 begins at U+10000, and F4 90 would be
        // U+110000.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second >= 0x90))
            return false;
        i += length;
    }
    return true;
}

} // namespace common
