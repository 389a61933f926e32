#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// The reading rules the figure files share (solids, polygons): numbers between
// blanks, the text after a line's numbers a comment; lines and columns counted,
// so that a message can point at what is wrong.
namespace common {

inline constexpr int EndOfFile = -1;
inline constexpr unsigned char EndOfFileMark = 26;

// Bytes in memory.
class MemorySource {
public:
    MemorySource(const char* data, std::size_t size) : data_(data), size_(size) {}
    int Peek() const { return pos_ < size_ ? static_cast<unsigned char>(data_[pos_]) : EndOfFile; }
    void Advance() { ++pos_; }
    bool Failed() const { return false; }
    QString FailureReason() const { return {}; }
    // Passes over `prefix` when the bytes begin with it.
    void SkipPrefix(std::string_view prefix)
    {
        if (pos_ == 0 && std::string_view(data_, size_).substr(0, prefix.size()) == prefix)
            pos_ = prefix.size();
    }

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The values of a run of "key: value" lines in memory, one after another as the
// lines of a file of their own: the bytes of a figure given inline in a task
// file, read once. Every line of the run starts with the key and its colon at
// its first byte; the blanks after the colon are passed over. The run ends
// before the first line that is not such a line, and the source ends there.
// Lines end with LF alone (the caller sees to it). The reader tells the source
// of every LF it passes (LineEnded); each finished line's value, cut of the
// blanks at its end, is written to `text` with CR LF, as it would be copied.
class KeyedLinesSource {
public:
    // The run's first line starts at `lineStart` of `bytes`, its value at `valueAt`.
    KeyedLinesSource(std::string_view bytes, std::size_t lineStart, std::size_t valueAt, std::string_view key,
                     QByteArray& text);
    int Peek() const { return pos_ < end_ ? static_cast<unsigned char>(data_[pos_]) : EndOfFile; }
    void Advance() { ++pos_; }
    bool Failed() const { return false; }
    QString FailureReason() const { return {}; }
    void SkipPrefix(std::string_view prefix);
    // The byte before was an LF: that line's value is taken, and the next line
    // is the run's or the run ends before it.
    void LineEnded();
    // After the reading: where the first line not taken into `text` starts (the
    // line the reading stopped in, unless the bytes end in it: then it is taken).
    // `text` then holds the lines taken and nothing more.
    std::size_t Finish();
    // The lines taken into `text`.
    int Lines() const { return lines_; }

private:
    static constexpr std::size_t NoValue = ~std::size_t(0);
    static constexpr std::size_t CopyWord = 32;
    // The value from `value` to `end` without its blanks at the end, and CR LF,
    // written at `out`; `readable` bytes from `value` on may be read. Past them.
    static char* Copy(char* out, const char* value, const char* end, std::size_t readable);
    const char* data_;
    std::size_t size_;
    std::size_t end_;
    std::size_t pos_;
    std::size_t lineStart_;
    std::size_t value_;
    std::string_view key_;
    QByteArray& text_;
    char* out_;
    // The key and its colon as the first bytes of a word, and which bytes they fill.
    std::uint64_t keyWord_ = 0;
    std::uint64_t keyMask_ = 0;
    int lines_ = 0;
};

// Why a file larger than `maxSize` bytes is not read.
QString TooLargeReason(qint64 maxSize);

// Bytes read in blocks, so that a huge file is never held in memory at once. The
// bytes really read are counted: past `limit` the source ends and fails as too
// large, whatever size the file reported (a /proc file, a device behind a link,
// a file that grows while it is read). `read` fills at most `size` bytes and
// gives how many, 0 at the end and a negative number on an error.
class BlockSource {
public:
    using ReadBlock = std::function<long long(char* buffer, std::size_t size)>;
    BlockSource(ReadBlock read, qint64 limit) : read_(std::move(read)), limit_(limit) { Fill(); }
    int Peek() const { return pos_ < length_ ? static_cast<unsigned char>(buffer_[pos_]) : EndOfFile; }
    void Advance()
    {
        if (++pos_ >= length_)
            Fill();
    }
    bool Failed() const { return failed_ || tooLarge_; }
    QString FailureReason() const
    {
        return tooLarge_ ? TooLargeReason(limit_) : failed_ ? QStringLiteral("chyba při čtení souboru") : QString();
    }
    void SkipPrefix(std::string_view prefix)
    {
        // The first block may be shorter than the prefix (a pipe, a slow device).
        while (taken_ == static_cast<qint64>(length_) && length_ < prefix.size() && !Failed()) {
            const long long n = read_(buffer_ + length_, sizeof buffer_ - length_);
            if (n <= 0) {
                failed_ = failed_ || n < 0;
                break;
            }
            Count(static_cast<std::size_t>(n));
            if (tooLarge_)
                break;
            length_ += static_cast<std::size_t>(n);
        }
        if (pos_ == 0 && std::string_view(buffer_, length_).substr(0, prefix.size()) == prefix)
            pos_ = prefix.size();
        if (pos_ >= length_)
            Fill();
    }
    // The bytes read so far.
    qint64 Taken() const { return taken_; }

private:
    void Fill()
    {
        pos_ = 0;
        length_ = 0;
        if (Failed())
            return;
        const long long n = read_(buffer_, sizeof buffer_);
        failed_ = n < 0;
        if (n > 0) {
            Count(static_cast<std::size_t>(n));
            if (!tooLarge_)
                length_ = static_cast<std::size_t>(n);
        }
    }
    void Count(std::size_t n)
    {
        taken_ += static_cast<qint64>(n);
        tooLarge_ = taken_ > limit_;
        if (tooLarge_)
            length_ = 0;
    }
    ReadBlock read_;
    qint64 limit_;
    qint64 taken_ = 0;
    char buffer_[65536];
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
    bool failed_ = false;
    bool tooLarge_ = false;
};

// A file's blocks for BlockSource, read through its descriptor.
BlockSource::ReadBlock ReadFromDescriptor(int fd);

// Reads a descriptor to its end into `bytes`, but never more than `limit` + 1
// bytes: the bytes really read count, so a file beyond the limit (whatever size
// it reported) comes back longer than `limit`. `expected` (the size the file
// reports) sizes the buffer at once. False, with errno, on a read error.
bool ReadUpTo(int fd, qint64 limit, qint64 expected, QByteArray& bytes);

// The reading rules of the figure files on any source of bytes. A byte of
// code 32 or less is a blank; the byte 26 ends the file; a line ends with CR LF,
// a bare CR or a bare LF.
template <typename Source>
class Reader {
public:
    // A UTF-8 byte-order mark first, as some editors write, is passed over and
    // not counted in the columns.
    explicit Reader(Source& source) : source_(source) { source_.SkipPrefix("\xEF\xBB\xBF"); }

    int Peek() const
    {
        const int c = source_.Peek();
        return c == EndOfFileMark ? EndOfFile : c;
    }
    bool Failed() const { return source_.Failed(); }
    QString FailureReason() const { return source_.FailureReason(); }

    // The next number's text; blanks and, with acrossLines, line ends before it
    // are passed over. Empty at the end of the file.
    // The text stays valid until the next token is read.
    std::string_view Token(bool acrossLines)
    {
        int c = Peek();
        while (c != EndOfFile && c <= ' ' && (acrossLines || (c != '\r' && c != '\n'))) {
            Advance(c);
            c = Peek();
        }
        tokenLine_ = line_;
        tokenColumn_ = static_cast<int>(offset_ - lineStart_) + 1;
        std::size_t size = 0;
        overlong_ = false;
        for (; c != EndOfFile && c > ' '; c = Peek()) {
            if (size < MaxToken)
                token_[size++] = static_cast<char>(c);
            else
                overlong_ = true; // longer than any number: read to its end, then refused
            Advance(c);
        }
        size_ = size;
        return overlong_ ? std::string_view("#") : std::string_view(token_, size);
    }
    // The last token's first character (or the end of the file, for an empty
    // one): its line and its column in bytes, both from 1; and its text as read,
    // at most its first 4096 bytes.
    int TokenLine() const { return tokenLine_; }
    int TokenColumn() const { return tokenColumn_; }
    std::string_view TokenText() const { return std::string_view(token_, size_); }
    bool TokenOverlong() const { return overlong_; }
    bool AtEnd() const { return Peek() == EndOfFile; }

    void SkipRestOfLine()
    {
        for (int c = Peek(); c != '\r' && c != '\n' && c != EndOfFile; c = Peek())
            Advance(c);
        PassLineEnd();
    }

    void PassLineEnd()
    {
        if (Peek() == '\r') {
            Advance('\r');
            if (Peek() == '\n')
                Advance('\n');
        } else if (Peek() == '\n') {
            Advance('\n');
        }
    }

private:
    // Past the byte `c` just peeked, counting lines (CR LF, a bare CR or a bare
    // LF ends one); a column is the distance from the line's first byte. Only a
    // byte below 14 costs more than a count.
    void Advance(int c)
    {
        source_.Advance();
        ++offset_;
        if (c <= '\r') [[unlikely]] {
            if (c == '\r' || (c == '\n' && crEnd_ != offset_ - 1))
                ++line_;
            if (c == '\r' || c == '\n')
                lineStart_ = offset_;
            if (c == '\r')
                crEnd_ = offset_;
            if constexpr (requires(Source& s) { s.LineEnded(); })
                if (c == '\n')
                    source_.LineEnded();
        }
    }

    static constexpr std::size_t MaxToken = 4096;
    Source& source_;
    char token_[MaxToken];
    std::size_t size_ = 0;
    bool overlong_ = false;
    long long offset_ = 0;    // of the next byte
    long long lineStart_ = 0; // of the current line's first byte
    long long crEnd_ = -1;    // just past the last CR
    int line_ = 1;
    int tokenLine_ = 1;
    int tokenColumn_ = 1;
};

// An optional sign followed by decimal digits, within 32 bits; an empty token is
// an awaited number at the end of the file and reads as 0.
bool ParseInteger(std::string_view token, int& value);

// A real with the full stop whatever the locale; an empty token reads as 0.
bool ParseReal(std::string_view token, double& value);

// Bytes as a message shows them: UTF-8 text as it is, a byte that is not part of
// valid UTF-8 as \xNN, and a character that is not printable (a control
// character, a format character) as \xNN or \uNNNN, so that no byte can steer a
// terminal. At most `maxCharacters` characters (all for -1); `cut` tells whether
// more followed.
QString Printable(std::string_view bytes, qsizetype maxCharacters = -1, bool* cut = nullptr);

// A token as a message shows it, in Czech quotes: at most 40 characters of it,
// Printable.
QString Shown(std::string_view token, bool overlong);

// Opens a regular file of at most `maxSize` bytes for reading, without blocking
// on a FIFO; -1 and the reason in Czech otherwise ("soubor neexistuje", "není
// obyčejný soubor", …). The caller closes the descriptor.
// With `size`, the file's size as it was opened.
int OpenRegularFile(const QString& path, qint64 maxSize, QString& reason, qint64* size = nullptr);
// The same for a name as the system's bytes (one that is not valid UTF-8 too).
int OpenRegularFile(const QByteArray& nativePath, qint64 maxSize, QString& reason, qint64* size = nullptr);

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut short.
bool ValidUtf8(std::string_view bytes);

// The shortest text that reads back to the same double, with a full stop
// ("0.1", "-0", "1e+300"): what the figure files are written with.
QByteArray ShortestText(double v);

} // namespace common
