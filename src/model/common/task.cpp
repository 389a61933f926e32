/*
 * Turns the "key: value" text of a task file into a Task, and a Task back into such text. Reading
 * has two stages: Collect sorts the lines by key as views into the file's bytes, then Make
 * interprets them in a fixed order in which later steps use earlier results. A fault anywhere
 * throws a Refusal, which Attempt turns into a failed TaskRead with its place and reason. Numbers
 * given as choices are drawn by hashing the title, the student and the number's name, so the same
 * student gets the same task each time without anything being stored.
 */
#include "model/common/task.h"

#include "model/common/number_reader.h"
#include "model/common/numbers.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <array>
#include <iterator>
#include <numeric>
#include <string_view>
#include <unistd.h>

namespace common {

namespace {

// Indexed by the value of TaskKind: TaskKindWord casts the kind to a position here and Make casts
// a position back to a kind, so the order must stay that of the enum.
const char* const KindWords[] = {"najdi-transformaci", "urci-obraz", "sestav-retezec"};
// A key's position is its index into lines_ and RepeatedKeys, from "plocha" at 0 to "reseni" at
// 13. A new key that may stand on several lines also has to be named in Repeated.
constexpr std::string_view Keys[] = {"plocha", "druh",     "nazev",    "zadani",    "start", "teleso", "cil",
                                     "matice", "retezec", "povoleno", "tolerance", "shoda", "pokusy", "reseni"};
constexpr std::size_t KeyCount = std::size(Keys);
constexpr std::size_t SolidKey = 5; // "teleso"
static_assert(Keys[SolidKey] == "teleso");

// Gives KeyCount for a key that is not in the table, the empty one included. Collect tests for
// that; All indexes lines_ with the result directly, so it may only be asked for names from Keys.
std::size_t KeyIndex(std::string_view key)
{
    std::size_t k = 0;
    // The first byte before the rest: a solid given inline is hundreds of lines of one key.
    while (k < KeyCount && (Keys[k].size() != key.size() || key.empty() || Keys[k][0] != key[0] || Keys[k] != key))
        ++k;
    return k;
}
// The keys a task gives more than once, a line each.
constexpr bool Repeated(std::string_view key)
{
    return key == "zadani" || key == "teleso" || key == "retezec" || key == "povoleno" || key == "reseni";
}
// Worked out at compile time, so that Collect looks up a flag by index for each line instead of
// comparing strings.
constexpr std::array<bool, KeyCount> RepeatedKeys = [] {
    std::array<bool, KeyCount> repeated{};
    for (std::size_t k = 0; k < KeyCount; ++k)
        repeated[k] = Repeated(Keys[k]);
    return repeated;
}();

// Whether `at` begins with `key`, byte by byte: a key is a few bytes, too few for a call to memcmp.
bool SameBytes(std::string_view key, const char* at)
{
    // There is no bound on `at`: the caller must have checked that at least key.size() bytes can
    // be read there.
    for (std::size_t k = 0; k < key.size(); ++k)
        if (key[k] != at[k])
            return false;
    return true;
}

// A number's own name in a task: a small ASCII letter, then letters, digits, "-" or "_".
bool VariableName(std::string_view key)
{
    // Capitals are refused after the first letter too: "uhel2" is a name, "uhelA" is not.
    if (key.empty() || key.size() > 32 || key[0] < 'a' || key[0] > 'z')
        return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}
// Whether a value gives choices rather than a value: "a | b", "a..b".
bool ChoiceText(std::string_view value) { return value.find('|') != std::string_view::npos || value.find("..") != std::string_view::npos; }

// Where a token stood before a number's name in it was replaced by the value drawn.
struct Replaced {
    // Half-open byte ranges counted from 0: the new one in the text after the replacement, the old
    // one in the line's value as it stands in the file.
    int newStart, newEnd, oldStart, oldEnd;
};

// The number and the column count from 1, as they are shown in a refusal. The value is a view, so
// the file's bytes must stay in place for as long as the parser is used.
struct Line {
    int number = 0;
    int column = 0; // of the value's first byte
    std::string_view value;
};

// The mean of the vertices: the polygon's centre, the centre of the solid's vertices.
ChainPoint Centre(const std::vector<ChainPoint>& points)
{
    ChainPoint c{};
    if (points.empty())
        return c;
    // Each term is divided before it is added, so that the sum of large coordinates does not
    // overflow on the way to a mean that is itself in range.
    for (const ChainPoint& p : points)
        for (std::size_t k = 0; k < 3; ++k)
            c[k] += p[k] / static_cast<double>(points.size());
    return c;
}

bool Finite(const std::vector<ChainPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](const ChainPoint& p) {
        return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
    });
}

// Bytes up to 32 count as blanks, control characters included. The cast matters where char is
// signed: the bytes of a Czech letter in UTF-8 would otherwise be negative and be cut off as
// blanks.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// The words of `text` between blanks, each with its column.
std::vector<std::pair<std::string_view, int>> Words(std::string_view text, int column)
{
    // The column passed in is that of the text's first byte. For "0  90" at column 7 the words are
    // "0" at 7 and "90" at 10. A text of blanks gives no words.
    std::vector<std::pair<std::string_view, int>> words;
    std::size_t from = 0;
    for (;;) {
        while (from < text.size() && static_cast<unsigned char>(text[from]) <= ' ')
            ++from;
        if (from >= text.size())
            return words;
        std::size_t to = from;
        while (to < text.size() && static_cast<unsigned char>(text[to]) > ' ')
            ++to;
        words.emplace_back(text.substr(from, to - from), column + int(from));
        from = to;
    }
}

// The parts of `text` between `separator`s, each with its column.
std::vector<std::pair<std::string_view, int>> Split(std::string_view text, int column, char separator)
{
    // Empty parts are kept, so there is at least one part even for an empty text. "1 2;" gives "1
    // 2" and an empty part, which Points then refuses for having too few coordinates rather than
    // passing over the stray separator.
    std::vector<std::pair<std::string_view, int>> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = text.find(separator, from);
        std::string_view part = text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
        std::size_t lead = 0;
        while (lead < part.size() && static_cast<unsigned char>(part[lead]) <= ' ')
            ++lead;
        parts.emplace_back(Trimmed(part), column + static_cast<int>(from + lead));
        if (to == std::string_view::npos)
            break;
        from = to + 1;
    }
    return parts;
}

} // namespace

namespace {
// Built at the first call, so it is ready even when a workspace registers itself while another
// translation unit's static objects are being initialised.
std::vector<const TaskFigures*>& Registered()
{
    static std::vector<const TaskFigures*> all;
    return all;
}
} // namespace

// Keeps the pointer and not a copy, so the figures must outlive their use here. Registering the
// same pointer again changes nothing.
void RegisterTaskWorkspace(const TaskFigures* figures)
{
    if (std::find(Registered().begin(), Registered().end(), figures) == Registered().end())
        Registered().push_back(figures);
}

// The span looks into the vector itself: a later registration may move the elements and leave an
// older span dangling.
std::span<const TaskFigures* const> TaskWorkspaces() { return Registered(); }

QString TaskKindWord(TaskKind kind) { return QString::fromLatin1(KindWords[static_cast<int>(kind)]); }

// The order and the number of points are kept, so vertex k of a target made this way is the image
// of vertex k of the start.
std::vector<ChainPoint> Moved(const std::vector<ChainPoint>& points, const Factor& m)
{
    std::vector<ChainPoint> moved;
    moved.reserve(points.size());
    for (const ChainPoint& p : points)
        moved.push_back(MovedPoint(p, m));
    return moved;
}

namespace {

struct Refusal {
    int line = 0;
    int column = 0;
    QString reason;
};

// A solid given inline that did not read whole where its lines stand: the file
// is read again with the lines copied, as that tells the place and the reason.
struct ReadAgain {};

// An instance is good for one pass over one file: its members fill up as the lines are read and
// are not cleared between passes.
class TaskParser {
public:
    TaskParser(std::span<const TaskFigures* const> known, const TaskFigures* wanted, const QString& student)
        : known_(known), wanted_(wanted), student_(student)
    {
    }

    TaskRead Read(std::string_view bytes)
    {
        // The UTF-8 byte order mark goes before anything is counted, so columns in the first line
        // start after it and its key is recognised.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        try {
            return Attempt(bytes);
        } catch (const ReadAgain&) {
            // A new parser, because this one already holds lines and numbers from the broken-off
            // pass and would refuse them as given twice. With solidAtOnce_ off no solid reader is
            // chosen, so neither place that throws ReadAgain can be reached and the second pass is
            // the last.
            TaskParser again(known_, wanted_, student_);
            again.solidAtOnce_ = false;
            return again.Attempt(bytes);
        }
    }

private:
    // Only a Refusal is caught here; ReadAgain passes through to Read, which discards this result
    // and starts over.
    TaskRead Attempt(std::string_view bytes)
    {
        TaskRead result;
        try {
            Collect(bytes, result);
            Make(result.value);
            result.read = true;
        } catch (const Refusal& refusal) {
            // The half-filled value is dropped, but result.task stays as Collect set it: a refused
            // file still tells whether its first key was one of a task.
            result.read = false;
            result.line = refusal.line;
            result.column = refusal.column;
            result.reason = refusal.reason;
            result.value = Task{};
        }
        return result;
    }

    [[noreturn]] static void Refuse(int line, int column, const QString& reason) { throw Refusal{line, column, reason}; }
    [[noreturn]] static void Refuse(const Line& at, const QString& reason) { Refuse(at.number, at.column, reason); }

    static QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

    // Sorts the lines into lines_ and variables_ without interpreting values, so keys may stand in
    // any order in the file. Faults of form, such as an unknown key or one given twice, are
    // refused here at the first line that has one.
    void Collect(std::string_view bytes, TaskRead& result)
    {
        // The whole file at once; only a file that is not valid UTF-8 is looked at a line at a time.
        const bool validText = ValidUtf8(bytes);
        // A file with no CR at all (most are) has its lines ended by LF alone.
        const bool anyCr = std::memchr(bytes.data(), '\r', bytes.size()) != nullptr;
        // A solid given inline is read where its lines stand, in the same pass, when
        // nothing in the file could read otherwise than in its copy: valid text, lines
        // ended by LF alone, no byte 26 (which ends a solid file).
        const TaskFigures* solidReader = nullptr;
        // "plocha" may stand after the solid, so the workspace is not known yet. The last known
        // one that can read solid lines is taken, and Make checks the guess once the workspace is
        // known.
        if (solidAtOnce_ && validText && !anyCr && !std::memchr(bytes.data(), EndOfFileMark, bytes.size()))
            for (const TaskFigures* figures : known_)
                if (figures->solidLines)
                    solidReader = figures;
        int number = 0;
        std::size_t pos = 0;
        bool first = true;
        // KeyCount means that there is no line before whose key could be tried.
        std::size_t last = KeyCount;
        while (pos < bytes.size()) {
            ++number;
            const std::size_t lineAt = pos;
            // The line's end: the first LF from here, or a CR before it.
            const char* from = bytes.data() + pos;
            const std::size_t rest = bytes.size() - pos;
            const auto* lf = static_cast<const char*>(std::memchr(from, '\n', rest));
            const std::size_t upTo = lf ? std::size_t(lf - from) : rest;
            const auto* cr = anyCr ? static_cast<const char*>(std::memchr(from, '\r', upTo)) : nullptr;
            const std::size_t end = pos + (cr ? std::size_t(cr - from) : upTo);
            const std::string_view line = bytes.substr(pos, end - pos);
            // CR LF, a bare CR or a bare LF ends a line.
            pos = end;
            // CR LF is taken as one end, so it counts as one line. Two CRs in a row are two ends
            // with an empty line between them, which is counted too.
            if (pos < bytes.size() && bytes[pos] == '\r') {
                ++pos;
                if (pos < bytes.size() && bytes[pos] == '\n')
                    ++pos;
            } else if (pos < bytes.size() && bytes[pos] == '\n') {
                ++pos;
            }
            std::size_t lead = 0;
            while (lead < line.size() && static_cast<unsigned char>(line[lead]) <= ' ')
                ++lead;
            // Blank lines and comments still count in `number`, but leave `first` and `last`
            // alone: a comment ahead of the first key, as TaskFileText writes it, does not decide
            // whether this is a task.
            if (lead == line.size() || line[lead] == '#')
                continue;
            // Most lines have the key of the line before (a solid's lines): that one is tried first.
            std::size_t colon = std::string_view::npos;
            std::string_view key;
            std::size_t keyIndex = KeyCount;
            // The length is tested first, which keeps both the look at the colon and SameBytes
            // inside the line. A blank between key and colon fails this test and goes the longer
            // way below, where the key is trimmed.
            if (last < KeyCount && line.size() > lead + Keys[last].size() && line[lead + Keys[last].size()] == ':' &&
                SameBytes(Keys[last], line.data() + lead)) {
                keyIndex = last;
                key = Keys[last];
                colon = lead + key.size();
            } else {
                colon = line.find(':');
                key = colon == std::string_view::npos ? std::string_view() : Trimmed(line.substr(lead, colon - lead));
                keyIndex = KeyIndex(key);
            }
            last = keyIndex;
            const bool knownKey = keyIndex < KeyCount;
            if (first) {
                // Set before the line can be refused, so the answer is there even when the first
                // line itself is at fault.
                result.task = knownKey;
                first = false;
            }
            // When the whole text was valid the lines need no second look. Otherwise the check
            // comes before the key or the value is quoted in a message as text.
            if (!validText && !ValidUtf8(line))
                Refuse(number, 1, QStringLiteral("řádek není platný text v UTF-8"));
            if (colon == std::string_view::npos)
                Refuse(number, int(lead) + 1, QStringLiteral("řádek nemá tvar „klíč: hodnota“"));
            std::size_t valueAt = colon + 1;
            while (valueAt < line.size() && static_cast<unsigned char>(line[valueAt]) <= ' ')
                ++valueAt;
            const Line entry{number, int(valueAt) + 1, Trimmed(line.substr(valueAt))};
            // The value must look like choices, so a misspelt key is still caught: "tolerence:
            // 0.1" has neither "|" nor ".." and is refused as unknown instead of becoming a number
            // of the task's own.
            if (!knownKey) {
                // A number of the task's own, given as choices.
                if (!VariableName(key) || !ChoiceText(entry.value))
                    Refuse(number, int(lead) + 1, QStringLiteral("neznámý klíč „%1“").arg(Text(key)));
                for (const auto& [name, given] : variables_)
                    if (name == key)
                        Refuse(number, int(lead) + 1, QStringLiteral("klíč „%1“ je tu podruhé").arg(Text(key)));
                if (variables_.size() == 20)
                    Refuse(number, int(lead) + 1, QStringLiteral("úloha má nejvýš 20 čísel s volbami"));
                variables_.emplace_back(key, entry);
                continue;
            }
            std::vector<Line>& values = lines_[keyIndex];
            if (!values.empty() && !RepeatedKeys[keyIndex])
                Refuse(number, int(lead) + 1, QStringLiteral("klíč „%1“ je tu podruhé").arg(Text(key)));
            // A key given again is likely given many times (a solid's lines): room at once for
            // as many as the bytes left could hold, each line at least the key, its colon and an end.
            if (values.size() == 1)
                values.reserve(2 + (bytes.size() - pos) / (key.size() + 2));
            values.push_back(entry);
            // Only the first solid line starts the reading at once, and only in the plain form
            // with no blank before the key or the colon. The source begins at this line and takes
            // over the run of lines from here; solid lines standing apart from the run are
            // collected one by one like others.
            if (keyIndex == SolidKey && values.size() == 1 && solidReader && lead == 0 && colon == key.size()) {
                KeyedLinesSource source(bytes, lineAt, lineAt + valueAt, key, solidText_);
                if (!solidReader->solidLines(source, solidVertices_))
                    throw ReadAgain{};
                // Goes on after the run the source consumed. Its first line was already counted at
                // the top of the loop, so a run of 8 lines adds 7. In lines_ the whole run is
                // represented by the single entry pushed above.
                pos = source.Finish();
                if (source.Lines() == 0)
                    throw ReadAgain{};
                number += source.Lines() - 1;
                solidReadBy_ = solidReader;
            }
        }
        // Reached with `first` still set when the file is empty or holds nothing but blank lines
        // and comments.
        if (first)
            Refuse(0, 0, QStringLiteral("soubor je prázdný, chybí klíč „plocha“"));
    }

    // The pointer goes into lines_, which no longer changes once Collect is done. Null means that
    // the key was not given.
    const Line* One(const char* key) const
    {
        const std::vector<Line>& lines = All(key);
        return lines.empty() ? nullptr : &lines.front();
    }
    const std::vector<Line>& All(const char* key) const { return lines_[KeyIndex(key)]; }
    const Line& Required(const char* key) const
    {
        const Line* line = One(key);
        if (!line)
            Refuse(0, 0, QStringLiteral("chybí klíč „%1“").arg(QString::fromLatin1(key)));
        return *line;
    }

    // "x y; x y; …": points of the workspace (2 or 3 coordinates each).
    std::vector<ChainPoint> Points(const Line& at, int coordinates) const
    {
        // With two coordinates the third stays 0. An empty value is still one part with no words,
        // so it is refused as a vertex with too few coordinates and the result is never empty.
        std::vector<ChainPoint> points;
        for (const auto& [part, column] : Split(at.value, at.column, ';')) {
            ChainPoint p{};
            int k = 0;
            for (const auto& [token, tokenColumn] : Words(part, column)) {
                if (k == coordinates)
                    Refuse(at.number, tokenColumn,
                           QStringLiteral("vrchol %1 má víc než %2 souřadnice").arg(points.size() + 1).arg(coordinates));
                double v = 0.0;
                if (!ParseReal(token, v))
                    Refuse(at.number, tokenColumn,
                           QStringLiteral("souřadnice %1 není reálné číslo s desetinnou tečkou").arg(Shown(token, false)));
                p[std::size_t(k++)] = v;
            }
            if (k < coordinates)
                Refuse(at.number, column,
                       QStringLiteral("vrchol %1 má méně než %2 souřadnice").arg(points.size() + 1).arg(coordinates));
            points.push_back(p);
        }
        return points;
    }

    // The n x n matrix "a b c; d e f; g h i", affine and regular.
    Factor Matrix(const Line& at, int n) const
    {
        const auto rows = Split(at.value, at.column, ';');
        if (int(rows.size()) != n)
            Refuse(at, QStringLiteral("matice má mít %1 řádky oddělené středníkem").arg(n));
        // The cells are filled row by row from index 0, while m(r, c) counts from 1. Points are
        // row vectors, so a shift stands in the last row: "1 0 0; 0 1 0; 5 2 1" moves x by 5 and y
        // by 2.
        Factor m = Identity(n);
        for (int r = 0; r < n; ++r) {
            const auto& [row, column] = rows[std::size_t(r)];
            int c = 0;
            for (const auto& [token, tokenColumn] : Words(row, column)) {
                double v = 0.0;
                // The count is tested before the number is read: a surplus word is refused as
                // surplus whatever it says, and it never reaches the cell of the next row or one
                // past the end.
                if (c == n || !ParseReal(token, v))
                    Refuse(at.number, tokenColumn,
                           c == n ? QStringLiteral("řádek %1 matice má víc než %2 čísla").arg(r + 1).arg(n)
                                  : QStringLiteral("číslo %1 není reálné číslo s desetinnou tečkou").arg(Shown(token, false)));
                m.cells[std::size_t(r * n + c++)] = v;
            }
            if (c < n)
                Refuse(at.number, column, QStringLiteral("řádek %1 matice má méně než %2 čísla").arg(r + 1).arg(n));
        }
        // Compared exactly, with no tolerance: 0.999 in the corner is refused.
        for (int r = 1; r <= n; ++r)
            if (m(r, n) != (r == n ? 1.0 : 0.0))
                Refuse(at, QStringLiteral("poslední sloupec matice musí být 0 … 0 1: body jsou řádkové vektory"));
        if (!DeterminantOf(m).regular)
            Refuse(at, QStringLiteral("matice je singulární, útvar by se zploštil"));
        return m;
    }

    // The values of chain lines with the numbers' names replaced by the values
    // drawn (each name used is counted in `used`), and where each replacement stood.
    QByteArray Substituted(std::string_view value, std::vector<Replaced>& replaced, std::vector<bool>& used) const
    {
        // Only a whole word between blanks is replaced: with uhel drawn as 30, "uhel" becomes "30"
        // while "-uhel" stays as it is and is left to the chain reader. Needs drawn_ filled, so
        // Draw must have run.
        QByteArray text;
        std::size_t from = 0;
        while (from < value.size()) {
            std::size_t to = from;
            while (to < value.size() && static_cast<unsigned char>(value[to]) > ' ')
                ++to;
            const std::string_view token = value.substr(from, to - from);
            std::size_t k = 0;
            while (k < variables_.size() && variables_[k].first != token)
                ++k;
            if (!token.empty() && k < variables_.size()) {
                const int start = int(text.size());
                text += ShortestText(drawn_[k]);
                replaced.push_back({start, int(text.size()), int(from), int(to)});
                used[k] = true;
            } else {
                text += QByteArray(token.data(), qsizetype(token.size()));
            }
            // The blanks after it as they are.
            std::size_t next = to;
            while (next < value.size() && static_cast<unsigned char>(value[next]) <= ' ')
                ++next;
            text += QByteArray(value.data() + to, qsizetype(next - to));
            from = next;
        }
        return text;
    }

    // The column in a line's value before the replacements of a column after them.
    static int Unreplaced(const std::vector<Replaced>& replaced, int column)
    {
        // Columns count from 0 here. With uhel = 30, "a uhel b" becomes "a 30 b", and the
        // replacement is new 2 to 4, old 2 to 6. Column 5, the "b", moves by 6 - 4 = 2 to column
        // 7. Column 3 lies inside the number and gives 2, where the name begins.
        int offset = 0;
        for (const Replaced& r : replaced) {
            if (column < r.newStart)
                break;
            if (column < r.newEnd)
                return r.oldStart;
            offset = r.oldEnd - r.newEnd;
        }
        return column + offset;
    }

    // Puts the lines together as the text of a chain file and hands it to the chain reader, so a
    // chain in a task obeys the same rules as one in a file of its own. `lines` must not be empty.
    // The names used are marked in `used`, which Make shares between the chain and the solution.
    Chain ChainOf(const std::vector<Line>& lines, const ChainKinds& kinds, std::vector<bool>& used) const
    {
        QByteArray text;
        text.reserve(64 + qsizetype(lines.size()) * 32);
        text.append("retezec ").append(kinds.workspace).append('\n');
        std::vector<std::vector<Replaced>> replaced(lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (variables_.empty())
                text.append(lines[k].value.data(), qsizetype(lines[k].value.size()));
            else
                text.append(Substituted(lines[k].value, replaced[k], used));
            text.append('\n');
        }
        const ChainKinds* only[] = {&kinds};
        ChainRead read = ReadChainBytes(text.constData(), std::size_t(text.size()), only, &kinds);
        if (!read.read) {
            const std::size_t k = std::size_t(std::max(0, read.line - 2));
            const Line& at = lines[k];
            Refuse(at.number, at.column + Unreplaced(replaced[k], std::max(0, read.column - 1)), read.reason);
        }
        // A chain whose links are all switched off would leave the start figure where it is.
        if (std::none_of(read.links.begin(), read.links.end(), [](const ChainLink& l) { return l.on; }))
            Refuse(lines.front(), QStringLiteral("řetězec nemá žádný činitel, který by působil"));
        return std::move(read.links);
    }

    // The choices of a number: "a | b | c" or "od..do krok k" (the step 1 without "krok").
    std::vector<double> Choices(const Line& at) const
    {
        std::vector<double> values;
        const auto number = [&](std::string_view token, int column, const char* what) {
            double v = 0.0;
            // One check for the choices, both ends of a range and the step: a missing end, as in
            // "..5", and a value that is not finite are refused here with what they were meant to
            // be.
            if (!ParseReal(token, v) || token.empty() || !std::isfinite(v))
                Refuse(at.number, column,
                       QStringLiteral("%1 %2 není reálné číslo s desetinnou tečkou").arg(QString::fromUtf8(what), Shown(token, false)));
            return v;
        };
        // The bar is looked for first, so "1..3" between bars is not taken as a range. A value
        // listed twice is kept twice and is then twice as likely to be drawn.
        if (at.value.find('|') != std::string_view::npos) {
            for (const auto& [part, column] : Split(at.value, at.column, '|')) {
                const auto words = Words(part, column);
                if (words.size() != 1)
                    Refuse(at.number, column, QStringLiteral("mezi svislými čarami má být po jednom čísle"));
                values.push_back(number(words.front().first, words.front().second, "volba"));
                if (values.size() > MaxTaskChoices)
                    Refuse(at.number, column, QStringLiteral("číslo má nejvýš %1 voleb").arg(MaxTaskChoices));
            }
            return values;
        }
        const auto words = Words(at.value, at.column);
        if (words.size() != 1 && (words.size() != 3 || words[1].first != "krok"))
            Refuse(at, QStringLiteral("rozsah má tvar „od..do krok k“"));
        const std::string_view range = words[0].first;
        const std::size_t dots = range.find("..");
        if (dots == std::string_view::npos)
            Refuse(at, QStringLiteral("rozsah má tvar „od..do krok k“"));
        const double low = number(range.substr(0, dots), words[0].second, "začátek rozsahu");
        // The end's own column: in "10..50" at column 7 the dots are at offset 2, so "50" stands
        // at 7 + 2 + 2 = 11.
        const double high = number(range.substr(dots + 2), words[0].second + int(dots) + 2, "konec rozsahu");
        const double step = words.size() == 3 ? number(words[2].first, words[2].second, "krok") : 1.0;
        if (!(step > 0.0))
            Refuse(at.number, words.size() == 3 ? words[2].second : at.column, QStringLiteral("krok má být kladný"));
        if (high < low)
            Refuse(at, QStringLiteral("konec rozsahu je menší než jeho začátek"));
        // The tiny factor makes up for rounding: 0.3 / 0.1 comes out just below 3, and without it
        // "0..0.3 krok 0.1" would lose its last value; with it there are 4. An end that is not a
        // whole number of steps away is left out: "0..10 krok 4" gives 0, 4 and 8.
        const double count = std::floor((high - low) / step * (1.0 + 1e-12)) + 1.0;
        // Asked before the count is converted to int. A range so wide or a step so small that the
        // count is infinite is refused here as well.
        if (!(count <= double(MaxTaskChoices)))
            Refuse(at, QStringLiteral("číslo má nejvýš %1 voleb").arg(MaxTaskChoices));
        // Each value is worked out from the start rather than from the one before, so rounding
        // errors do not add up along the range.
        for (int k = 0; k < int(count); ++k)
            values.push_back(low + k * step);
        return values;
    }

    // The numbers given as choices, drawn for the student.
    void Draw(Task& task)
    {
        // Fills drawn_ in the order of variables_, as Substituted finds a value by the index of
        // its name. The title must be set already, because it is part of what is hashed. Choices
        // never returns an empty list, so the index always points at a value.
        for (const auto& [name, line] : variables_) {
            const std::vector<double> choices = Choices(line);
            const QString text = Text(name);
            const double value = choices[VariantIndex(task.title, student_, text, choices.size())];
            drawn_.push_back(value);
            task.drawn.push_back({text, value});
        }
    }

    // The order counts: the workspace comes first, as it decides how the figures are read; the
    // title comes before the draw; and the start figure comes before the chains, whose factors are
    // worked out about its centre, and before the default tolerance. It also decides which of
    // several faults is reported.
    void Make(Task& task)
    {
        const Line& plocha = Required("plocha");
        const std::string_view word = plocha.value;
        if (word != "rovina" && word != "prostor")
            Refuse(plocha, QStringLiteral("%1 není „rovina“ ani „prostor“").arg(Shown(word, false)));
        // A null wanted_ accepts either workspace. This comes before the search in known_, so that
        // a task for the other workspace is named as such.
        if (wanted_ && word != wanted_->kinds->workspace)
            Refuse(plocha, QStringLiteral("to je úloha %1, ne %2")
                               .arg(word == "rovina" ? QStringLiteral("roviny") : QStringLiteral("prostoru"),
                                    QString::fromUtf8(wanted_->kinds->workspaceOf)));
        for (const TaskFigures* figures : known_)
            if (word == figures->kinds->workspace)
                task.figures = figures;
        if (!task.figures)
            Refuse(plocha, QStringLiteral("úloha %1 se tu nečte").arg(Text(word)));
        const TaskFigures& figures = *task.figures;
        const ChainKinds& kinds = *figures.kinds;
        // The size of the matrices, one more than the coordinates of a point: 3 in the plane,
        // where points have 2.
        const int n = kinds.n;

        const Line& druh = Required("druh");
        const auto kindWord = std::find(std::begin(KindWords), std::end(KindWords), druh.value);
        if (kindWord == std::end(KindWords))
            Refuse(druh, QStringLiteral("%1 není druh úlohy: najdi-transformaci, urci-obraz nebo sestav-retezec")
                             .arg(Shown(druh.value, false)));
        task.kind = static_cast<TaskKind>(kindWord - std::begin(KindWords));
        task.title = Text(Required("nazev").value);
        if (task.title.isEmpty())
            Refuse(Required("nazev"), QStringLiteral("název úlohy je prázdný"));
        Draw(task);
        // The key must be there but its value may be empty, which is how TaskFileText writes a
        // task without wording.
        Required("zadani");
        for (const Line& line : All("zadani"))
            task.wording << Text(line.value);

        // The start figure.
        if (n == 3) {
            if (!All("teleso").empty())
                Refuse(All("teleso").front().number, 1, QStringLiteral("klíč „teleso“ patří jen úloze prostoru"));
            const Line& start = Required("start");
            task.start = Points(start, 2);
            if (task.start.size() < 3 || task.start.size() > 10)
                Refuse(start, QStringLiteral("výchozí polygon má mít 3 až 10 vrcholů, má jich %1").arg(task.start.size()));
        } else {
            const Line* stock = One("start");
            const std::vector<Line>& inline_ = All("teleso");
            if (stock && !inline_.empty())
                Refuse(inline_.front().number, 1, QStringLiteral("těleso je dáno dvakrát: klíčem „start“ i „teleso“"));
            if (!stock && inline_.empty())
                Refuse(0, 0, QStringLiteral("chybí výchozí těleso: klíč „start“ nebo řádky „teleso“"));
            int line = 0;
            int column = 0;
            QString reason;
            if (stock) {
                // A workspace may have no stock solids at all; its pointer is then null and a name
                // is refused like an unknown one.
                if (!figures.stock || !figures.stock(Text(stock->value), task.startSolid))
                    Refuse(*stock, QStringLiteral("%1 není dodané těleso (krychle, kvadr, komjehlan)").arg(Shown(stock->value, false)));
                if (!figures.solid(task.startSolid, task.start, line, column, reason))
                    Refuse(*stock, QStringLiteral("dodané těleso se nepřečte: %1").arg(reason));
            } else if (solidReadBy_) {
                // Read as the file was: the lines after the solid's run are copied after it.
                if (solidReadBy_->solidLines != figures.solidLines)
                    throw ReadAgain{};
                // Starts at 1 because entry 0 stands for the whole run, whose text is already in
                // solidText_.
                for (std::size_t k = 1; k < inline_.size(); ++k)
                    solidText_.append(inline_[k].value.data(), qsizetype(inline_[k].value.size())).append("\r\n", 2);
                task.startSolid = std::move(solidText_);
                task.start = std::move(solidVertices_);
            } else {
                // The size is added up first, two bytes a line for CR LF, so that the copy below
                // is written through a plain pointer into a buffer that exactly fits.
                qsizetype size = 0;
                for (const Line& l : inline_)
                    size += qsizetype(l.value.size()) + 2;
                task.startSolid.resize(size);
                char* to = task.startSolid.data();
                for (const Line& l : inline_) {
                    std::memcpy(to, l.value.data(), l.value.size());
                    to += l.value.size();
                    *to++ = '\r';
                    *to++ = '\n';
                }
                if (!figures.solid(task.startSolid, task.start, line, column, reason)) {
                    const Line& at = inline_[std::size_t(std::clamp(line - 1, 0, int(inline_.size()) - 1))];
                    Refuse(at.number, at.column + std::max(0, column - 1), reason);
                }
            }
            if (task.start.empty())
                Refuse(stock ? *stock : inline_.front(), QStringLiteral("výchozí těleso nemá žádný vrchol"));
        }

        // What the answer must give.
        const Line* cil = One("cil");
        const Line* matice = One("matice");
        const std::vector<Line>& retezec = All("retezec");
        // The solution is not counted: it may accompany any of the three, and makes the target
        // only when none of them is given.
        const int given = (cil ? 1 : 0) + (matice ? 1 : 0) + (retezec.empty() ? 0 : 1);
        std::vector<bool> used(variables_.size(), false);
        if (task.kind == TaskKind::ImageOf && cil)
            Refuse(*cil, QStringLiteral("úloha urci-obraz nedává cíl: obraz určuje student z matice"));
        const std::vector<Line>& reseni = All("reseni");
        if (given == 0 && reseni.empty())
            Refuse(0, 0, task.kind == TaskKind::ImageOf
                             ? QStringLiteral("chybí matice: klíč „matice“ nebo řádky „retezec“ či „reseni“")
                             : QStringLiteral("chybí cíl: klíč „cil“, „matice“ nebo řádky „retezec“ či „reseni“"));
        // Names are replaced in chain lines only. A target or a matrix is written out in fixed
        // numbers, so what was drawn could not change it.
        if (!variables_.empty() && (cil || matice))
            Refuse(variables_.front().second.number, 1,
                   QStringLiteral("čísla s volbami dávají cíl řešením („reseni“) nebo řetězcem, ne klíčem „%1“")
                       .arg(cil ? QStringLiteral("cil") : QStringLiteral("matice")));
        if (given > 1) {
            // Picks the key to point at: the matrix when it stands beside a target, otherwise the
            // first chain line.
            const Line& second = matice && cil ? *matice : !retezec.empty() ? retezec.front() : *matice;
            Refuse(second.number, 1, QStringLiteral("cíl je dán víckrát: jen jeden z klíčů „cil“, „matice“, „retezec“"));
        }
        if (cil) {
            task.target = Points(*cil, n - 1);
            // The target's vertices are paired with the start's, so their counts must agree; the
            // targets computed below have the same count by construction.
            if (task.target.size() != task.start.size())
                Refuse(*cil, QStringLiteral("cíl má jiný počet vrcholů (%1) než výchozí útvar (%2)").arg(task.target.size()).arg(task.start.size()));
        } else if (matice) {
            task.matrix = Matrix(*matice, n);
        } else if (!retezec.empty()) {
            task.chain = ChainOf(retezec, kinds, used);
            task.factors = ChainFactors(kinds, task.chain, Centre(task.start));
            task.matrix = ChainProduct(task.factors, n);
        }
        if (!reseni.empty()) {
            // Read even when the target is given otherwise, so a fault in the solution refuses the
            // task and the names it uses count as used.
            task.solution = ChainOf(reseni, kinds, used);
            // With nothing else given, the solution makes the target (or the matrix
            // to be shown); its factors are never the student's to see.
            if (given == 0)
                task.matrix = ChainProduct(ChainFactors(kinds, task.solution, Centre(task.start)), n);
        }
        // A number used in neither chain would be drawn and listed for the student without having
        // any effect on the task.
        for (std::size_t k = 0; k < variables_.size(); ++k)
            if (!used[k])
                Refuse(variables_[k].second.number, 1,
                       QStringLiteral("číslo „%1“ se v řádcích „reseni“ ani „retezec“ nepoužívá").arg(Text(variables_[k].first)));
        // The target follows from the matrix by whichever way it came. Finite cells and points can
        // still overflow when multiplied, hence the check. A matrix exists only if one of the
        // three keys was given, so the last branch has a line to point at.
        if (task.matrix) {
            task.target = Moved(task.start, *task.matrix);
            if (!Finite(task.target))
                Refuse(matice ? *matice : !retezec.empty() ? retezec.front() : reseni.front(),
                       QStringLiteral("cíl by přesáhl rozsah reálných čísel"));
        }

        for (const Line& line : All("povoleno")) {
            if (task.kind != TaskKind::BuildChain)
                Refuse(line.number, 1, QStringLiteral("klíč „povoleno“ patří jen úloze sestav-retezec"));
            const auto parts = Words(line.value, line.column);
            if (parts.empty())
                Refuse(line, QStringLiteral("chybí činitel, který úloha dovoluje"));
            // -1 marks a keyword not found yet. Without a count the limit is the longest chain
            // there can be, which TaskFileText recognises and leaves out again.
            TaskAllowed allowed{-1, int(MaxChainLinks)};
            for (std::size_t k = 0; k < kinds.kinds.size(); ++k)
                if (parts.front().first == kinds.kinds[k].keyword)
                    allowed.kind = int(k);
            if (allowed.kind < 0)
                Refuse(line, QStringLiteral("neznámý činitel %1").arg(Shown(parts.front().first, false)));
            if (parts.size() > 2 || (parts.size() == 2 && (!ParseInteger(parts[1].first, allowed.most) || allowed.most < 1)))
                Refuse(line.number, parts.back().second, QStringLiteral("za činitelem má být nejvýš počet, celé číslo od 1"));
            task.allowed.push_back(allowed);
        }

        // The tolerance: by default a hundredth of the start figure's size.
        double size = 0.0;
        // The largest extent along an axis. For "0 0; 4 0; 0 3" the extents are 4 and 3, so the
        // default tolerance is 4 / 100 = 0.04.
        for (int k = 0; k < n - 1; ++k) {
            double low = task.start.front()[std::size_t(k)];
            double high = low;
            for (const ChainPoint& p : task.start) {
                low = std::min(low, p[std::size_t(k)]);
                high = std::max(high, p[std::size_t(k)]);
            }
            size = std::max(size, high - low);
        }
        // Where the vertices coincide or the extent overflows there is no usable size; a small
        // positive value stands in, so that the tolerance is never 0 or infinite.
        task.tolerance = size > 0.0 && std::isfinite(size) ? size / 100.0 : 1e-9;
        if (const Line* tolerance = One("tolerance")) {
            double v = 0.0;
            // Written as "not greater than 0", which refuses a NaN as well as zero and negative
            // numbers.
            if (!ParseReal(tolerance->value, v) || tolerance->value.empty() || !(v > 0.0) || !std::isfinite(v))
                Refuse(*tolerance, QStringLiteral("tolerance má být kladné reálné číslo s desetinnou tečkou"));
            task.tolerance = v;
        }
        if (const Line* shoda = One("shoda")) {
            if (shoda->value != "poradi" && shoda->value != "mnozina")
                Refuse(*shoda, QStringLiteral("shoda je „poradi“ nebo „mnozina“"));
            task.asSet = shoda->value == "mnozina";
        }
        if (const Line* pokusy = One("pokusy")) {
            if (!ParseInteger(pokusy->value, task.attempts) || pokusy->value.empty() || task.attempts < 0)
                Refuse(*pokusy, QStringLiteral("počet pokusů má být celé číslo od 0 (0: bez omezení)"));
        }
    }

    // Both this span and wanted_ refer to what the caller owns and must stay valid while the
    // parser reads.
    std::span<const TaskFigures* const> known_;
    const TaskFigures* wanted_;
    QString student_;
    // Indexed by KeyIndex; within a key the lines are in the order of the file.
    std::array<std::vector<Line>, KeyCount> lines_;
    // The numbers given as choices, by name, and the values drawn for them.
    std::vector<std::pair<std::string_view, Line>> variables_;
    // Runs parallel to variables_: drawn_[k] is the value for the name variables_[k].first.
    std::vector<double> drawn_;
    // A solid given inline, read as its lines were collected: by whom, its copy and its vertices.
    bool solidAtOnce_ = true;
    const TaskFigures* solidReadBy_ = nullptr;
    QByteArray solidText_;
    std::vector<ChainPoint> solidVertices_;
};

// Takes over the descriptor: it is closed here once the bytes are in, also when reading failed. A
// negative one means that opening failed, and `reason` already says why.
TaskRead ReadOpened(int fd, qint64 size, const QString& reason, std::span<const TaskFigures* const> known,
                    const TaskFigures* wanted, const QString& student, QByteArray* read = nullptr)
{
    TaskRead result;
    if (fd < 0) {
        result.reason = reason;
        return result;
    }
    QByteArray bytes;
    const bool ok = ReadUpTo(fd, MaxTaskFileSize, size, bytes);
    ::close(fd);
    if (!ok) {
        result.reason = QStringLiteral("chyba při čtení souboru");
        return result;
    }
    // Asked again of the bytes actually read, since a file can grow after its size was taken.
    if (bytes.size() > MaxTaskFileSize) {
        result.reason = TooLargeReason(MaxTaskFileSize);
        return result;
    }
    // Given out before the text is interpreted, so the caller has the bytes even of a file that is
    // then refused, but not of one that could not be read or is too large.
    if (read)
        *read = bytes;
    return TaskParser(known, wanted, StudentName(student)).Read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace

// The bytes are not copied first, so `data` must stay valid and unchanged until the call returns.
TaskRead ReadTaskBytes(const char* data, std::size_t size, std::span<const TaskFigures* const> known,
                       const TaskFigures* wanted, const QString& student)
{
    if (size > std::size_t(MaxTaskFileSize)) {
        TaskRead result;
        result.reason = TooLargeReason(MaxTaskFileSize);
        return result;
    }
    return TaskParser(known, wanted, StudentName(student)).Read(std::string_view(data, size));
}

TaskRead ReadTaskFile(const QString& path, std::span<const TaskFigures* const> known, const TaskFigures* wanted,
                      const QString& student, QByteArray* bytes)
{
    QString reason;
    qint64 size = 0;
    const int fd = OpenRegularFile(path, MaxTaskFileSize, reason, &size);
    return ReadOpened(fd, size, reason, known, wanted, student, bytes);
}

TaskRead ReadTaskFile(const QByteArray& nativePath, std::span<const TaskFigures* const> known)
{
    QString reason;
    qint64 size = 0;
    const int fd = OpenRegularFile(nativePath, MaxTaskFileSize, reason, &size);
    // Any known workspace is accepted, and numbers given as choices are drawn for an empty student
    // name.
    return ReadOpened(fd, size, reason, known, nullptr, QString());
}

QStringList TaskCheckLines(const TaskRead& read, const QString& name)
{
    if (!read.read)
        return {RefusalLine(name, read.line, read.column, read.reason)};
    return {name + QStringLiteral(": v pořádku: úloha ") + QString::fromUtf8(read.value.figures->kinds->workspaceOf) +
            QStringLiteral(" „") + read.value.title + QStringLiteral("“, ") + TaskKindWord(read.value.kind)};
}

QString StudentName(const QString& name)
{
    // Trims the ends, makes runs of white space one blank and composes accents, so that "é" typed
    // as one character or as a letter and an accent gives the same bytes. Capitals and small
    // letters stay different.
    return name.simplified().normalized(QString::NormalizationForm_C);
}

std::size_t VariantIndex(const QString& title, const QString& student, const QString& variable, std::size_t count)
{
    if (count == 0)
        return 0;
    // The separator keeps the three parts from running together, and a student's name cannot
    // contain it after StudentName. Any change to this text, even to the order of its parts, would
    // give students other numbers in tasks they already have.
    const QByteArray text = title.toUtf8() + '\n' + StudentName(student).toUtf8() + '\n' + variable.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    std::uint64_t number = 0;
    // The digest's first 8 bytes, highest first, so the number does not depend on the machine's
    // byte order. The remainder makes it an index: 17 with 5 choices gives 2.
    for (int k = 0; k < 8; ++k)
        number = (number << 8) | static_cast<unsigned char>(digest[k]);
    return std::size_t(number % count);
}

namespace {

// Writes the form Points reads: two points in the plane become "1 2; 3 4". Coordinates beyond the
// number asked for are left out.
QByteArray PointsText(const std::vector<ChainPoint>& points, int coordinates)
{
    QByteArray text;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0)
            text += "; ";
        for (int c = 0; c < coordinates; ++c)
            text += (c > 0 ? " " : "") + ShortestText(points[k][std::size_t(c)]);
    }
    return text;
}

// One line of text for a file: a line end in it would begin another key.
QByteArray OneLine(const QString& text)
{
    QString line = text;
    // A run of line ends becomes one blank, so CR LF does not leave two.
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return line.trimmed().toUtf8();
}

} // namespace

// Writes text for the reader above to take back, so it has to keep to Make's rules on which keys
// go together. The task must have its figures set. Numbers once given as choices are written as
// the values drawn, since the task no longer holds the choices.
QByteArray TaskFileText(const Task& task, const QStringList& solutionNames)
{
    const ChainKinds& kinds = *task.figures->kinds;
    const int n = kinds.n;
    QByteArray text = "# Úloha programu Zerkavo\n";
    text += QByteArray("plocha: ") + kinds.workspace + '\n';
    text += "druh: " + TaskKindWord(task.kind).toLatin1() + '\n';
    text += "nazev: " + OneLine(task.title) + '\n';
    // A task without wording still gets one empty line, because Make requires the key.
    for (const QString& line : task.wording.isEmpty() ? QStringList{QString()} : task.wording)
        text += "zadani: " + OneLine(line) + '\n';
    if (n == 3) {
        text += "start: " + PointsText(task.start, 2) + '\n';
    } else {
        // The solid's own text is written out line by line, also when it came from a stock name.
        // Trimming removes the CR that stays behind when the text is split at LF, and blank lines
        // are dropped.
        for (const QByteArray& line : task.startSolid.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                text += "teleso: " + trimmed + '\n';
        }
    }
    // Make refuses a target for this kind, so the matrix is written, also when a chain made it.
    // For the other kinds the target's points are written, whatever they were computed from.
    if (task.kind == TaskKind::ImageOf && task.matrix)
        text += "matice: " + MatrixFileText(*task.matrix) + '\n';
    else
        text += "cil: " + PointsText(task.target, n - 1) + '\n';
    if (!task.solution.empty()) {
        text += "# Řešení učitele (studentovi se neukazuje):\n";
        for (const QString& name : solutionNames)
            text += "#   " + OneLine(name) + '\n';
        const QByteArray chain = ChainFileText(kinds, task.solution);
        const QList<QByteArray> lines = chain.split('\n');
        // Starts at 1 to leave out the chain file's header, which ChainOf puts back when the lines
        // are read.
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const QByteArray line = lines[k].trimmed();
            if (!line.isEmpty())
                text += "reseni: " + line + '\n';
        }
    }
    for (const TaskAllowed& allowed : task.allowed)
        text += QByteArray("povoleno: ") + kinds.kinds[std::size_t(allowed.kind)].keyword +
                (allowed.most < int(MaxChainLinks) ? ' ' + QByteArray::number(allowed.most) : QByteArray()) + '\n';
    // Written even when it is the default, so that reading the file takes this number instead of
    // working it out from the start figure again.
    text += "tolerance: " + ShortestText(task.tolerance) + '\n';
    text += QByteArray("shoda: ") + (task.asSet ? "mnozina" : "poradi") + '\n';
    text += "pokusy: " + QByteArray::number(task.attempts) + '\n';
    return text;
}

} // namespace common
