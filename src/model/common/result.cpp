/*
 * Turns one task result into a text of "key: value" lines and back, and gathers a folder of such
 * texts into one sorted table. Reading runs in two stages: the lines are first sorted by key, then
 * checked in a fixed order, because the workspace decides how the matrix and the chain are read. A
 * refusal anywhere inside the parser is thrown and comes out as a line, a column and a reason. For
 * a class, the folder is listed, the task files are digested first, then each result is read and
 * compared with the digest of the task bearing its title. The text and CSV tables keep the order
 * made there.
 */
#include "model/common/result.h"

#include "model/common/file_writer.h"
#include "model/common/number_reader.h"

#include <QCryptographicHash>
#include <QCollator>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace common {

// The accented spelling matters: an attempt's name is free text in the file, while the overall
// result is the plain "spravne". The parser relies on this test when it holds a right result
// against its last attempt.
bool ResultAttempt::right() const { return name == QStringLiteral("správně"); }

// For showing only: fileName keeps the folder entry's bytes as the system gave them, and those are
// what opens the file.
QString ClassResult::file() const
{
    return Printable(std::string_view(fileName.constData(), std::size_t(fileName.size())));
}


// Lower-case hexadecimal, 64 characters: the one form that the parser accepts for "otisk", so the
// two can be compared byte by byte.
QByteArray TaskDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

namespace {

// The Z is plain text to the formatter and converts nothing, so the writer must turn the time to
// UTC first. The result has the 20 characters that UtcTime expects.
constexpr char TimeFormat[] = "yyyy-MM-ddTHH:mm:ssZ";

// A text for one field of a line: no line end, no "|" (the attempts' separator).
QByteArray Field(const QString& text)
{
    QString field = text;
    for (QChar& c : field)
        if (c == u'\r' || c == u'\n' || c == u'|' || c.unicode() < 0x20)
            c = u' ';
    // Trimmed after the replacing, so that a line end at the edge goes too: "Jan|Novák\n" gives
    // "Jan Novák".
    return field.trimmed().toUtf8();
}

// Narrows the view and copies nothing, so the result lives as long as the bytes it was given.
std::string_view Trimmed(std::string_view text)
{
    // Without the cast, the bytes of a non-ASCII letter would be negative where char is signed,
    // and would be cut off as blanks.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// Thrown by the parser's checks and caught in ResultParser::Read. Lines and columns count from 1,
// columns in bytes; 0 and 0 mean that the whole file is refused, as for a missing key.
struct Refusal {
    int line;
    int column;
    QString reason;
};

// Never returning is part of the contract: callers go on after a failed check as if it had held,
// for instance using `kinds` right after the test for null.
[[noreturn]] void Refuse(int line, int column, const QString& reason) { throw Refusal{line, column, reason}; }

// "2026-12-21T09:30:00Z", read without a time zone's files.
QDateTime UtcTime(std::string_view text)
{
    // The length is tested first, so every index used here and below is within the text.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != 'Z')
        return {};
    int parts[6] = {};
    // The offset and the number of digits of year, month, day, hour, minute and second.
    const int at[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
    for (int k = 0; k < 6; ++k)
        for (int d = 0; d < at[k][1]; ++d) {
            const char c = text[std::size_t(at[k][0] + d)];
            if (c < '0' || c > '9')
                return {};
            parts[k] = parts[k] * 10 + (c - '0');
        }
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    // Digits alone are not enough: 2026-02-30 or a minute of 75 gets this far. The invalid time
    // returned is the caller's sign to refuse.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// A character a terminal or a table would not show as itself: a control or a
// format character (a direction override among them).
bool Unshown(QChar c)
{
    // Printable ASCII is answered without looking up a category.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return false;
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// Holds only the known kinds, whose array must outlive the parser; all that belongs to one reading
// is local to Parse.
class ResultParser {
public:
    explicit ResultParser(std::span<const ChainKinds* const> known) : known_(known) {}

    ResultRead Read(std::string_view bytes)
    {
        ResultRead result;
        try {
            Parse(bytes, result.value);
            result.read = true;
        } catch (const Refusal& refusal) {
            // Parse fills the value field by field, so after a refusal it may be half done; it is
            // replaced with an empty one, and `read` is set only when Parse has returned.
            result.line = refusal.line;
            result.column = refusal.column;
            result.reason = refusal.reason;
            result.value = TaskResult{};
        }
        return result;
    }

private:
    // One line's value with its place: the line's number and the column where the value begins,
    // both from 1. The value is a view into the bytes being read.
    struct Entry {
        int number;
        int column;
        std::string_view value;
    };

    void Parse(std::string_view bytes, TaskResult& result)
    {
        // A byte order mark is dropped before any counting, so it moves no column of the first
        // line.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        // The keys by index; the ones given once a line, the others ("cislo",
        // "pokus", "retezec") in their order among all.
        static constexpr std::string_view keys[] = {"plocha", "student", "nazev",  "otisk",  "vysledek",
                                                    "matice", "cislo",   "pokus", "retezec"};
        // Indexes below this have a slot in `once`, the rest go to `entries`. The order of `keys`
        // is therefore binding: the matrix is later taken as slot 5.
        constexpr std::size_t firstRepeated = 6;
        std::array<std::optional<Entry>, firstRepeated> once{};
        std::vector<std::pair<std::size_t, Entry>> entries;
        entries.reserve(8);
        int number = 0;
        std::size_t pos = 0;
        bool first = true;
        // A file with no CR (as written) has its lines ended by LF alone.
        const bool anyCr = std::memchr(bytes.data(), '\r', bytes.size()) != nullptr;
        // The whole text is tested in one go; only a failure pays for the search line by line.
        if (!ValidUtf8(bytes)) {
            // The first line that is not valid text is named.
            std::size_t from = 0;
            for (int n = 1;; ++n) {
                std::size_t to = from;
                while (to < bytes.size() && bytes[to] != '\n' && bytes[to] != '\r')
                    ++to;
                // A line end is never part of a longer UTF-8 sequence, so some line must fail by
                // itself. Reaching the end also refuses, which makes sure that this loop ends.
                if (!ValidUtf8(bytes.substr(from, to - from)) || to >= bytes.size())
                    Refuse(n, 1, QStringLiteral("řádek není platný text v UTF-8"));
                // CR and LF together are one line end, as in the main loop below, so both number
                // the lines alike.
                from = to < bytes.size() && bytes[to] == '\r' && to + 1 < bytes.size() && bytes[to + 1] == '\n' ? to + 2 : to + 1;
            }
        }
        // First stage: splits the text into lines and files each value under its key. No value is
        // judged yet except the heading.
        while (pos < bytes.size()) {
            ++number;
            const char* from = bytes.data() + pos;
            const auto* lf = static_cast<const char*>(std::memchr(from, '\n', bytes.size() - pos));
            std::size_t end = lf ? std::size_t(lf - bytes.data()) : bytes.size();
            // A CR is looked for only up to the LF already found, so whichever comes first ends
            // the line: "a\rb\n" is two lines.
            if (anyCr)
                if (const auto* cr = static_cast<const char*>(std::memchr(from, '\r', end - pos)))
                    end = std::size_t(cr - bytes.data());
            const std::string_view line = bytes.substr(pos, end - pos);
            pos = end;
            if (pos < bytes.size() && bytes[pos] == '\r') {
                ++pos;
                if (pos < bytes.size() && bytes[pos] == '\n')
                    ++pos;
            } else if (pos < bytes.size() && bytes[pos] == '\n') {
                ++pos;
            }
            const std::string_view trimmed = Trimmed(line);
            // Blank lines and comments are skipped even before the heading, but they have been
            // counted, so the numbers in refusals match what an editor shows.
            if (trimmed.empty() || trimmed.front() == '#')
                continue;
            if (first) {
                if (trimmed != "vysledek 1")
                    Refuse(number, 1, QStringLiteral("soubor výsledku začíná řádkem „vysledek 1“"));
                first = false;
                continue;
            }
            // The first colon divides the line; later ones belong to the value, as in the time
            // 09:30:00.
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                Refuse(number, 1, QStringLiteral("řádek nemá tvar „klíč: hodnota“"));
            const std::string_view key = Trimmed(line.substr(0, colon));
            // In "plocha: rovina" the colon is at 6 and the value at 8, so its column is 9. With
            // no value this stops at the end of the line, where substr still gives an empty view.
            std::size_t valueAt = colon + 1;
            while (valueAt < line.size() && static_cast<unsigned char>(line[valueAt]) <= ' ')
                ++valueAt;
            const std::size_t index = std::size_t(std::find(std::begin(keys), std::end(keys), key) - std::begin(keys));
            if (index == std::size(keys))
                Refuse(number, 1, QStringLiteral("neznámý klíč „%1“").arg(Text(key)));
            const Entry entry{number, int(valueAt) + 1, Trimmed(line.substr(valueAt))};
            if (index < firstRepeated) {
                // A second value does not replace the first: the file is refused at the repeated
                // line.
                if (once[index])
                    Refuse(number, 1, QStringLiteral("klíč „%1“ je tu podruhé").arg(Text(key)));
                once[index] = entry;
            } else {
                entries.emplace_back(index, entry);
            }
        }
        // Still true when the file held nothing but blanks and comments.
        if (first)
            Refuse(0, 0, QStringLiteral("soubor je prázdný"));
        // The value of a key that must be present. It refuses without a line, as there is none to
        // point at.
        const auto one = [&](std::string_view key) -> const Entry& {
            const std::size_t index = std::size_t(std::find(std::begin(keys), std::end(keys), key) - std::begin(keys));
            if (!once[index])
                Refuse(0, 0, QStringLiteral("chybí klíč „%1“").arg(Text(key)));
            return *once[index];
        };

        // The workspace comes first because the size of the matrix and the kinds of the chain
        // depend on it.
        const Entry& plocha = one("plocha");
        const ChainKinds* kinds = nullptr;
        for (const ChainKinds* k : known_)
            if (plocha.value == k->workspace)
                kinds = k;
        if (!kinds)
            Refuse(plocha.number, plocha.column, QStringLiteral("„%1“ není „rovina“ ani „prostor“").arg(Text(plocha.value)));
        result.workspace = QString::fromLatin1(kinds->workspace);
        const auto text = [&](std::string_view key, const char* what) {
            const Entry& e = one(key);
            const QString value = Text(e.value);
            // The length is in UTF-16 units, after the blanks around were trimmed.
            if (value.isEmpty() || value.size() > 200)
                Refuse(e.number, e.column, QStringLiteral("%1 má mít 1 až 200 znaků").arg(QString::fromUtf8(what)));
            // The column counts bytes, so the part before the character is turned back to UTF-8:
            // in "Žák|" the bar is the fourth character but lies 5 bytes past the value's start.
            for (qsizetype k = 0; k < value.size(); ++k)
                if (Unshown(value[k]) || value[k] == u'|')
                    Refuse(e.number, e.column + int(value.left(k).toUtf8().size()),
                           QStringLiteral("%1 obsahuje řídicí znak nebo „|“").arg(QString::fromUtf8(what)));
            return value;
        };
        result.student = text("student", "jméno studenta");
        result.title = text("nazev", "název úlohy");
        const Entry& otisk = one("otisk");
        // Capitals are refused as well: ReadClassResults compares the digest byte by byte with one
        // written in lower case.
        if (otisk.value.size() != 64 || !std::all_of(otisk.value.begin(), otisk.value.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }))
            Refuse(otisk.number, otisk.column, QStringLiteral("otisk úlohy má být 64 číslic SHA-256 (0–9, a–f)"));
        result.digest = QByteArray(otisk.value.data(), qsizetype(otisk.value.size()));
        const Entry& vysledek = one("vysledek");
        if (vysledek.value != "spravne" && vysledek.value != "nespravne")
            Refuse(vysledek.number, vysledek.column, QStringLiteral("výsledek je „spravne“ nebo „nespravne“"));
        result.right = vysledek.value == "spravne";

        QByteArray chainText;
        std::vector<const Entry*> chainLines;
        // Counted ahead to reserve room once, and capped so that a file with too many attempts
        // reserves no more than the limit before it is refused.
        std::size_t attempts = 0;
        for (const auto& [index, e] : entries)
            attempts += keys[index] == "pokus" ? 1 : 0;
        result.attempts.reserve(std::min(attempts, MaxResultAttempts));
        if (once[5])
            result.matrix = Matrix(*once[5], kinds->n);
        // Second stage for the repeated keys, in the order of the file: the attempts are a history
        // and the chain is a sequence, so neither may be regrouped.
        for (const auto& [index, e] : entries) {
            const std::string_view key = keys[index];
            if (key == "cislo") {
                const std::size_t blank = e.value.find(' ');
                double v = 0.0;
                const std::string_view name = e.value.substr(0, blank);
                const bool named = !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
                });
                // The test for a missing blank must come first: substr from npos would throw
                // std::out_of_range instead of refusing the line.
                if (blank == std::string_view::npos || !named || !ParseReal(Trimmed(e.value.substr(blank)), v) ||
                    !std::isfinite(v))
                    Refuse(e.number, e.column, QStringLiteral("číslo má tvar „název hodnota“"));
                result.drawn.push_back({Text(e.value.substr(0, blank)), v});
            } else if (key == "pokus") {
                // Tested before the attempt is looked into, so a line over the limit is refused
                // for that whatever it holds.
                if (result.attempts.size() == MaxResultAttempts)
                    Refuse(e.number, 1, QStringLiteral("výsledek má nejvýš %1 pokusů").arg(MaxResultAttempts));
                // With no first bar the second counts as missing too, so one test covers both. Any
                // further bar stays in the sentence.
                const std::size_t bar = e.value.find('|');
                const std::size_t bar2 = bar == std::string_view::npos ? bar : e.value.find('|', bar + 1);
                if (bar2 == std::string_view::npos)
                    Refuse(e.number, e.column, QStringLiteral("pokus má tvar „čas | výsledek | věta“"));
                ResultAttempt attempt;
                attempt.time = UtcTime(Trimmed(e.value.substr(0, bar)));
                if (!attempt.time.isValid())
                    Refuse(e.number, e.column, QStringLiteral("čas pokusu má tvar 2026-12-21T09:30:00Z"));
                attempt.name = Text(Trimmed(e.value.substr(bar + 1, bar2 - bar - 1)));
                attempt.sentence = Text(Trimmed(e.value.substr(bar2 + 1)));
                for (const QString& part : {attempt.name, attempt.sentence})
                    if (std::any_of(part.begin(), part.end(), Unshown))
                        Refuse(e.number, e.column, QStringLiteral("pokus obsahuje řídicí znak"));
                // Only the outcome is required; an empty sentence is accepted.
                if (attempt.name.isEmpty())
                    Refuse(e.number, e.column + int(bar) + 1, QStringLiteral("pokusu chybí výsledek"));
                // Equal times pass, since the format holds whole seconds. The order lets
                // ReadClassResults take the time from the first attempt to the last as the
                // duration.
                if (!result.attempts.empty() && attempt.time < result.attempts.back().time)
                    Refuse(e.number, e.column, QStringLiteral("pokus je dřív než ten před ním"));
                result.attempts.push_back(attempt);
            } else if (key == "retezec") {
                // The values are put together as a chain file of their own, with the heading that
                // the result file leaves out, so the chain reader can take them.
                if (chainText.isEmpty())
                    chainText = QByteArray("retezec ") + kinds->workspace + '\n';
                chainText += QByteArray(e.value.data(), qsizetype(e.value.size())) + '\n';
                // A pointer into `entries`, which stays valid because nothing is added to it any
                // more.
                chainLines.push_back(&e);
            }
        }
        // A right result must be borne out by its last attempt; a wrong one sets no condition on
        // the attempts.
        if (result.right && (result.attempts.empty() || !result.attempts.back().right()))
            Refuse(vysledek.number, vysledek.column, QStringLiteral("výsledek „spravne“ bez správného posledního pokusu"));
        if (!chainLines.empty()) {
            const ChainKinds* only[] = {kinds};
            const ChainRead read = ReadChainBytes(chainText.constData(), std::size_t(chainText.size()), only, kinds);
            if (!read.read) {
                const Entry& at = *chainLines[std::size_t(std::clamp(read.line - 2, 0, int(chainLines.size()) - 1))];
                // The chain reader counts columns from 1 within the value: its column 4 is 3 bytes
                // past the value's start here. A column of 0 points at the start.
                Refuse(at.number, at.column + std::max(0, read.column - 1), read.reason);
            }
            result.chain = read.links;
        }
    }

    // Reads n rows parted by semicolons, each of n numbers parted by blanks, such as "1 0 0; 0 1
    // 0; 0 0 1" for n = 3. Too few or too many of either are refused.
    static Factor Matrix(const Entry& e, int n)
    {
        Factor m = Identity(n);
        int r = 0;
        std::size_t from = 0;
        // Equality is let in on purpose: with n = 2, "1 0;0 1;" comes round once more with an
        // empty third row and is refused. After the last row `from` is one past the end, which
        // stops the loop.
        while (from <= e.value.size()) {
            std::size_t to = e.value.find(';', from);
            if (to == std::string_view::npos)
                to = e.value.size();
            // Must come before the row is read, as it keeps the index into the cells below n * n.
            if (r == n)
                Refuse(e.number, e.column + int(from), QStringLiteral("matice má mít %1 řádky").arg(n));
            std::string_view row = e.value.substr(from, to - from);
            int c = 0;
            std::size_t at = 0;
            while (at < row.size()) {
                while (at < row.size() && static_cast<unsigned char>(row[at]) <= ' ')
                    ++at;
                std::size_t stop = at;
                while (stop < row.size() && static_cast<unsigned char>(row[stop]) > ' ')
                    ++stop;
                // Only blanks were left in the row.
                if (stop == at)
                    break;
                double v = 0.0;
                // A full row is tested first, so a surplus number is refused before it could be
                // stored in the next row's cells.
                if (c == n || !ParseReal(row.substr(at, stop - at), v) || !std::isfinite(v))
                    Refuse(e.number, e.column + int(from + at), QStringLiteral("matice má po %1 reálných číslech v řádku").arg(n));
                // Row by row: with n = 3, row 1 and column 2 go to cell 5.
                m.cells[std::size_t(r * n + c++)] = v;
                at = stop;
            }
            if (c != n)
                Refuse(e.number, e.column + int(from), QStringLiteral("matice má po %1 reálných číslech v řádku").arg(n));
            ++r;
            from = to + 1;
        }
        if (r != n)
            Refuse(e.number, e.column, QStringLiteral("matice má mít %1 řádky").arg(n));
        return m;
    }

    std::span<const ChainKinds* const> known_;
};

} // namespace

// The counterpart of ResultParser. The heading must be the first line; attempts and chain lines
// keep their order, which the parser reads as meaningful.
QByteArray ResultFileText(const TaskResult& result, const ChainKinds& kinds)
{
    QByteArray text = "vysledek 1\n";
    text += QByteArray("plocha: ") + kinds.workspace + '\n';
    text += "student: " + Field(result.student) + '\n';
    text += "nazev: " + Field(result.title) + '\n';
    text += "otisk: " + result.digest + '\n';
    for (const TaskDrawn& d : result.drawn)
        text += "cislo: " + d.name.toUtf8() + ' ' + ShortestText(d.value) + '\n';
    for (const ResultAttempt& a : result.attempts)
        text += "pokus: " + a.time.toUTC().toString(QString::fromLatin1(TimeFormat)).toLatin1() + " | " + Field(a.name) +
                " | " + Field(a.sentence) + '\n';
    text += QByteArray("vysledek: ") + (result.right ? "spravne" : "nespravne") + '\n';
    if (result.matrix)
        text += "matice: " + MatrixFileText(*result.matrix) + '\n';
    if (!result.chain.empty()) {
        // Element 0 is the chain's own heading and is left out; the parser puts it back from the
        // workspace.
        const QList<QByteArray> lines = ChainFileText(kinds, result.chain).split('\n');
        for (qsizetype k = 1; k < lines.size(); ++k)
            if (!lines[k].trimmed().isEmpty())
                text += "retezec: " + lines[k].trimmed() + '\n';
    }
    return text;
}

ResultRead ReadResultBytes(const char* data, std::size_t size, std::span<const ChainKinds* const> known)
{
    // Refused by size alone, before any parsing.
    if (size > std::size_t(MaxResultFileSize)) {
        ResultRead result;
        result.reason = TooLargeReason(MaxResultFileSize);
        return result;
    }
    return ResultParser(known).Read(std::string_view(data, size));
}

ResultRead ReadResultFile(const QString& path, std::span<const ChainKinds* const> known)
{
    ResultRead result;
    qint64 size = 0;
    const int fd = OpenRegularFile(path, MaxResultFileSize, result.reason, &size);
    if (fd < 0)
        return result;
    QByteArray bytes;
    // The descriptor belongs to this function and is closed before the outcome is looked at, so a
    // failed read does not leave it open.
    const bool ok = ReadUpTo(fd, MaxResultFileSize, size, bytes);
    ::close(fd);
    if (!ok) {
        result.reason = QStringLiteral("chyba při čtení souboru");
        return result;
    }
    return ReadResultBytes(bytes.constData(), std::size_t(bytes.size()), known);
}

bool LooksLikeResult(const QByteArray& head)
{
    QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    // The line end is asked for so that "vysledek 10" does not match; the bare heading counts when
    // it is all there is. Unlike the parser, this allows no comment or blank before it.
    return start.startsWith("vysledek 1\n") || start.startsWith("vysledek 1\r") || start == "vysledek 1";
}

QStringList ResultCheckLines(const ResultRead& read, const QString& name)
{
    if (!read.read)
        return {RefusalLine(name, read.line, read.column, read.reason)};
    // All three texts go into one arg call, which replaces them together: a "%2" inside a
    // student's name stays as it is.
    return {name + QStringLiteral(": v pořádku: výsledek „%1“, úloha „%2“, %3")
                       .arg(read.value.student, read.value.title,
                            read.value.right ? QStringLiteral("správně") : QStringLiteral("nesprávně"))};
}

namespace {

QString Escaped(const QString& name)
{
    QString out;
    for (const QChar c : StudentName(name)) {
        // Everything else becomes "_" and four hexadecimal digits: a blank is _0020, "/" is _002F.
        // The underscore itself becomes _005F, so different texts stay different, and a double
        // underscore occurs only between the two parts of a file name.
        if ((c.isLetterOrNumber() && !c.isSurrogate()) || c == u'-')
            out += c;
        else
            out += u'_' + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

} // namespace

QString ResultFileName(const QString& student, const QString& title)
{
    const QString name = Escaped(student) + QStringLiteral("__") + Escaped(title);
    // A file system holds 255 bytes of a name.
    if (name.toUtf8().size() + int(sizeof ResultSuffix) - 1 <= 200)
        return name + QString::fromLatin1(ResultSuffix);
    // A UTF-16 unit can take 3 bytes in UTF-8, so 80 of them may still be 240 bytes; hence the cut
    // by bytes that follows.
    QString head = name.left(80);
    while (head.toUtf8().size() > 160)
        head.chop(1);
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    // The digest is of the full name, so long names with the same beginning get different files,
    // while the same student and title lead to the same one. Escaped never leaves a "~", so a
    // shortened name cannot equal a short one.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return head + u'~' + QString::fromLatin1(digest) + QString::fromLatin1(ResultSuffix);
}

bool HandIn(const QString& folder, const TaskResult& result, const ChainKinds& kinds, QString& message,
            QString* writtenPath)
{
    const QFileInfo info(folder);
    // An empty folder is tested by itself because QDir takes an empty path for the current
    // directory. `message` is set only on failure, `writtenPath` only on success and when given.
    if (folder.isEmpty() || !info.isDir()) {
        message = QStringLiteral("Složka „%1“ pro odevzdání neexistuje.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString path = QDir(folder).filePath(ResultFileName(result.student, result.title));
    WriteProblem problem;
    if (!WriteFileWhole(path, ResultFileText(result, kinds), problem)) {
        message = WriteProblemMessage(QStringLiteral("Výsledek"), path, problem);
        return false;
    }
    if (writtenPath)
        *writtenPath = path;
    return true;
}

namespace {

// The names in `folder` that end in `suffix`, as the system's bytes, in byte
// order: read from the folder itself, no file looked at (opening one checks it).
std::vector<QByteArray> NamesEndingIn(const QByteArray& folder, std::string_view suffix)
{
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    // A folder that cannot be opened gives the same answer as one with no such names.
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // A name that is nothing but the suffix is left out too.
        if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
            continue;
        // Some file systems do not tell the type, and a link's target is not known here; both are
        // let through for the opening to judge.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        // Copied at once, as the next readdir may overwrite the entry.
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // readdir promises no order. The sorting makes the table repeatable: it settles ties between
    // equal results and which of two tasks with one title counts.
    std::sort(names.begin(), names.end());
    return names;
}

// The file's bytes into `buffer` (kept from file to file), at most `limit` and one more.
bool ReadWhole(const QByteArray& path, qint64 limit, std::vector<char>& buffer, std::string_view& bytes, QString& reason)
{
    qint64 size = 0;
    const int fd = OpenRegularFile(path, limit, reason, &size);
    if (fd < 0)
        return false;
    std::size_t length = 0;
    bool ok = true;
    for (;;) {
        // Grows only, so one buffer serves a whole folder. The first size leaves a byte beyond the
        // expected length, and a file that grew meanwhile gets more room.
        if (buffer.size() < length + 4096)
            buffer.resize(std::max<std::size_t>(std::size_t(size) + 1, length + 65536));
        // One byte over the limit may be read, never more: that byte shows ReadResultBytes that
        // the file is too large. At limit + 1 the room is 0 and the loop ends.
        const std::size_t room = std::min<std::size_t>(buffer.size() - length, std::size_t(limit) + 1 - length);
        if (room == 0)
            break;
        // A read interrupted by a signal is no failure and is repeated.
        ssize_t n;
        do
            n = ::read(fd, buffer.data() + length, room);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        length += std::size_t(n);
    }
    ::close(fd);
    if (!ok) {
        reason = QStringLiteral("chyba při čtení souboru");
        return false;
    }
    // The view is valid only until the next call with this buffer; what should last must be copied
    // first.
    bytes = std::string_view(buffer.data(), length);
    return true;
}

} // namespace

ClassResults ReadClassResults(const QString& folder, std::span<const ChainKinds* const> known,
                              std::span<const TaskFigures* const> tasks)
{
    ClassResults all;
    const QByteArray native = QFile::encodeName(folder);
    const QByteArray prefix = native.endsWith('/') ? native : native + '/';
    // The task files by title: their digests.
    std::map<QString, QByteArray> digests;
    std::vector<char> buffer;
    std::string_view bytes;
    // A task that cannot be read is passed over without a word: its results are then simply not
    // compared.
    for (const QByteArray& name : NamesEndingIn(native, ".uloha")) {
        QString reason;
        if (!ReadWhole(prefix + name, MaxTaskFileSize, buffer, bytes, reason))
            continue;
        const TaskRead task = ReadTaskBytes(bytes.data(), bytes.size(), tasks);
        // The digest covers the file's exact bytes, not the parsed task. Of two tasks with the
        // same title, the one later in byte order counts.
        if (task.read)
            digests[task.value.title] = TaskDigest(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
    const std::vector<QByteArray> names = NamesEndingIn(native, ResultSuffix);
    all.results.reserve(names.size());
    // A class's results share their tasks' titles and most sentences: each text
    // kept once (shared), each title's sort key made once.
    QHash<QString, QString> shared;
    // Gives back the first copy met of an equal text, so that its characters are held once. Past
    // 4096 texts new ones are returned as they came, which costs memory and changes no result.
    const auto once = [&shared](const QString& text) {
        const auto it = shared.constFind(text);
        if (it != shared.constEnd())
            return it.value();
        if (shared.size() < 4096)
            shared.insert(text, text);
        return text;
    };
    for (const QByteArray& name : names) {
        ClassResult entry;
        entry.fileName = name;
        ResultRead read;
        // When the file cannot be opened or read, `read` keeps its reason and goes the way of a
        // refused one.
        if (ReadWhole(prefix + name, MaxResultFileSize, buffer, bytes, read.reason))
            read = ReadResultBytes(bytes.data(), bytes.size(), known);
        entry.read = read.read;
        // An unread file keeps its place in the results with its refusal, so that the tables can
        // name it.
        if (!read.read) {
            entry.refusal = RefusalLine(entry.file(), read.line, read.column, read.reason);
            ++all.unread;
        } else {
            const TaskResult& v = read.value;
            entry.student = v.student;
            entry.title = once(v.title);
            entry.drawn = v.drawn;
            for (TaskDrawn& d : entry.drawn)
                d.name = once(d.name);
            entry.right = v.right;
            entry.attempts = int(v.attempts.size());
            if (!v.attempts.empty()) {
                // From the first attempt to the last, so a single attempt gives 0 seconds.
                entry.seconds = v.attempts.front().time.secsTo(v.attempts.back().time);
                entry.last = once(v.attempts.back().sentence);
            }
            const auto task = digests.find(v.title);
            // Marked only when the folder has a task with this title and other bytes; with no such
            // task there is nothing to compare and the mark stays off.
            entry.otherTask = task != digests.end() && task->second != v.digest;
        }
        all.results.push_back(std::move(entry));
    }
    // By student, then task, as the locale orders names: each name's key made once.
    QCollator collator;
    std::vector<std::pair<QCollatorSortKey, QCollatorSortKey>> keys;
    keys.reserve(all.results.size());
    QHash<QString, QCollatorSortKey> titleKeys;
    // Unread results get keys as well, from empty texts: index k must mean the same result in
    // `keys` and in `all.results`.
    for (const ClassResult& r : all.results) {
        auto title = titleKeys.constFind(r.title);
        if (title == titleKeys.constEnd())
            title = titleKeys.insert(r.title, collator.sortKey(r.title));
        keys.emplace_back(collator.sortKey(r.student), title.value());
    }
    // Indexes are sorted instead of the results, since moving those would part them from their
    // keys.
    std::vector<std::size_t> order(all.results.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ClassResult& x = all.results[a];
        const ClassResult& y = all.results[b];
        // Read results come before unread ones. The unread all have equal keys, so the stable sort
        // leaves them in the order of their file names.
        if (x.read != y.read)
            return x.read;
        const int student = keys[a].first.compare(keys[b].first);
        if (student != 0)
            return student < 0;
        return keys[a].second.compare(keys[b].second) < 0;
    });
    // Put in that order in place, a cycle of the permutation at a time.
    std::vector<bool> placed(order.size(), false);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        // order[k] says which result belongs at place k. With order {2, 0, 1} result 0 is held, 2
        // moves to place 0, 1 to place 2, and the held one ends at place 1. Each is moved before
        // its place is overwritten.
        ClassResult held = std::move(all.results[start]);
        std::size_t at = start;
        while (order[at] != start) {
            all.results[at] = std::move(all.results[order[at]]);
            placed[at] = true;
            at = order[at];
        }
        all.results[at] = std::move(held);
        placed[at] = true;
    }
    return all;
}

QString DurationText(qint64 seconds)
{
    // Hours are shown only when there are some: 3725 seconds give "1:02:05", 65 give "1:05", 5
    // give "0:05". Below zero counts as zero.
    seconds = std::max<qint64>(0, seconds);
    const qint64 h = seconds / 3600;
    const int m = int(seconds / 60 % 60);
    const int sec = int(seconds % 60);
    char text[32];
    const int n = h > 0 ? std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(h), m, sec)
                        : std::snprintf(text, sizeof text, "%d:%02d", m, sec);
    return QString::fromLatin1(text, n);
}

QString DrawnText(const std::vector<TaskDrawn>& drawn)
{
    if (drawn.empty())
        return QStringLiteral("—");
    QString text;
    for (const TaskDrawn& d : drawn) {
        if (!text.isEmpty())
            text += QLatin1String(", ");
        text += d.name;
        text += QLatin1String(" = ");
        text += QLatin1String(ShortestText(d.value));
    }
    return text;
}

namespace {

QString LastExplanation(const ClassResult& r)
{
    // The dash stands for no attempt at all; an attempt without a sentence shows as empty.
    return r.attempts == 0 ? QStringLiteral("—") : r.last;
}

// The share of each task's results that ended right.
QStringList Shares(const ClassResults& results)
{
    std::map<QString, std::pair<int, int>> tasks;
    for (const ClassResult& r : results.results)
        if (r.read) {
            // A title's first result starts both counts at 0 and raises the total at once, so the
            // division below never meets a zero.
            auto& [right, all] = tasks[r.title];
            right += r.right ? 1 : 0;
            ++all;
        }
    QStringList lines;
    // Rounded to whole percent: 2 of 3 is 66.7 and shows as 67. The titles come in the map's plain
    // character order, not the locale's.
    for (const auto& [title, counts] : tasks)
        lines << QStringLiteral("„%1“: správně %2 z %3 (%4 %)")
                     .arg(title)
                     .arg(counts.first)
                     .arg(counts.second)
                     .arg(std::lround(100.0 * counts.first / counts.second));
    return lines;
}

QByteArray CsvField(const QString& text)
{
    // A field a spreadsheet would take for a formula (a student's name is
    // anyone's text) begins with an apostrophe, as spreadsheets show text.
    QByteArray field = text.toUtf8();
    if (!field.isEmpty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
        field.prepend('\'');
    // Comes after the apostrophe, so that it ends up inside the quotes: =1,2 becomes "'=1,2". The
    // inner quotes must be doubled before the outer ones are added, or those would be doubled too.
    if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace("\"", "\"\"");
        field = '"' + field + '"';
    }
    return field;
}

} // namespace

void ClassResultsText(const ClassResults& results, const std::function<void(const QByteArray& part)>& write)
{
    // A few hundred lines at a time: the table of a large class is never held whole.
    QString text;
    // Larger than the limit at which a part is sent, so the line that crosses it usually needs no
    // new memory.
    text.reserve(40 * 1024);
    QByteArray utf8;
    // Called between whole lines only, so no character is split between parts. The array handed to
    // `write` is used again for the next part, so the receiver must use or copy it within the
    // call.
    const auto flush = [&](bool always) {
        if (always || text.size() > 32 * 1024) {
            utf8.resize(0);
            utf8.append(text.toUtf8());
            write(utf8);
            text.resize(0); // the room kept for the next part
        }
    };
    for (const ClassResult& r : results.results) {
        if (!r.read)
            continue;
        text += r.student;
        text += QLatin1String(" | ");
        text += r.title;
        text += QLatin1String(" | ");
        text += DrawnText(r.drawn);
        text += r.right ? QStringLiteral(" | správně | pokusů ") : QStringLiteral(" | nesprávně | pokusů ");
        text += QString::number(r.attempts);
        text += QLatin1String(" | ");
        text += DurationText(r.seconds);
        text += QLatin1String(" | ");
        text += LastExplanation(r);
        if (r.otherTask)
            text += QStringLiteral(" [úloha ve složce je jiná než odevzdaná]");
        text += u'\n';
        flush(false);
    }
    for (const QString& line : Shares(results))
        text += line + u'\n';
    if (results.unread > 0) {
        text += QStringLiteral("Nečitelných souborů výsledků: %1\n").arg(results.unread);
        // The unread files were passed over above and are listed here, each with its reason.
        for (const ClassResult& r : results.results)
            if (!r.read) {
                text += r.refusal + u'\n';
                flush(false);
            }
    }
    // Sends the rest whatever its size, so `write` is called at least once, with an empty part
    // when there is nothing to tell.
    flush(true);
}

QByteArray ClassResultsText(const ClassResults& results)
{
    QByteArray text;
    ClassResultsText(results, [&text](const QByteArray& part) { text += part; });
    return text;
}

QByteArray ClassResultsCsv(const ClassResults& results)
{
    // The fields built below must stay in the order of these nine names. Unread files have no row
    // and are not counted here.
    QByteArray text = "student,uloha,varianta,spravne,pokusy,doba_s,posledni_vysvetleni,jina_uloha,soubor\r\n";
    for (const ClassResult& r : results.results) {
        if (!r.read)
            continue;
        // Meant for calculation rather than reading: the duration is plain seconds, and what the
        // text table shows as a dash is left empty.
        const QStringList fields{r.student,
                                 r.title,
                                 r.drawn.empty() ? QString() : DrawnText(r.drawn),
                                 r.right ? QStringLiteral("ano") : QStringLiteral("ne"),
                                 QString::number(r.attempts),
                                 QString::number(r.seconds),
                                 r.last,
                                 r.otherTask ? QStringLiteral("ano") : QStringLiteral("ne"),
                                 r.file()};
        QByteArrayList csv;
        for (const QString& f : fields)
            csv << CsvField(f);
        text += csv.join(',') + "\r\n";
    }
    return text;
}

} // namespace common
