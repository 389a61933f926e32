#include "model/common/result.h"

#include "model/common/file_writer.h"
#include "model/common/number_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <unistd.h>

namespace common {

bool ResultAttempt::right() const { return name == QStringLiteral("správně"); }

qint64 ClassResult::seconds() const
{
    if (value.attempts.empty())
        return 0;
    return value.attempts.front().time.secsTo(value.attempts.back().time);
}

QByteArray TaskDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

namespace {

constexpr char TimeFormat[] = "yyyy-MM-ddTHH:mm:ssZ";

// A text for one field of a line: no line end, no "|" (the attempts' separator).
QByteArray Field(const QString& text)
{
    QString field = text;
    for (QChar& c : field)
        if (c == u'\r' || c == u'\n' || c == u'|' || c.unicode() < 0x20)
            c = u' ';
    return field.trimmed().toUtf8();
}

QByteArray MatrixText(const Factor& m)
{
    QByteArray text;
    for (int r = 1; r <= m.n; ++r) {
        if (r > 1)
            text += "; ";
        for (int c = 1; c <= m.n; ++c)
            text += (c > 1 ? " " : "") + ShortestText(m(r, c));
    }
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

struct Refusal {
    int line;
    int column;
    QString reason;
};

[[noreturn]] void Refuse(int line, int column, const QString& reason) { throw Refusal{line, column, reason}; }

bool ValidUtf8(std::string_view bytes)
{
    const QByteArray copy(bytes.data(), qsizetype(bytes.size()));
    return QString::fromUtf8(copy).toUtf8() == copy;
}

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
            result.line = refusal.line;
            result.column = refusal.column;
            result.reason = refusal.reason;
            result.value = TaskResult{};
        }
        return result;
    }

private:
    struct Entry {
        int number;
        int column;
        std::string_view value;
    };

    void Parse(std::string_view bytes, TaskResult& result)
    {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        std::vector<std::pair<std::string_view, Entry>> entries;
        int number = 0;
        std::size_t pos = 0;
        bool first = true;
        while (pos < bytes.size()) {
            ++number;
            std::size_t end = pos;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
                ++end;
            const std::string_view line = bytes.substr(pos, end - pos);
            pos = end;
            if (pos < bytes.size() && bytes[pos] == '\r') {
                ++pos;
                if (pos < bytes.size() && bytes[pos] == '\n')
                    ++pos;
            } else if (pos < bytes.size() && bytes[pos] == '\n') {
                ++pos;
            }
            if (!ValidUtf8(line))
                Refuse(number, 1, QStringLiteral("řádek není platný text v UTF-8"));
            if (Trimmed(line).empty() || Trimmed(line).front() == '#')
                continue;
            if (first) {
                if (Trimmed(line) != "vysledek 1")
                    Refuse(number, 1, QStringLiteral("soubor výsledku začíná řádkem „vysledek 1“"));
                first = false;
                continue;
            }
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                Refuse(number, 1, QStringLiteral("řádek nemá tvar „klíč: hodnota“"));
            const std::string_view key = Trimmed(line.substr(0, colon));
            std::size_t valueAt = colon + 1;
            while (valueAt < line.size() && static_cast<unsigned char>(line[valueAt]) <= ' ')
                ++valueAt;
            static constexpr std::string_view keys[] = {"plocha", "student", "nazev",  "otisk",
                                                        "cislo",  "pokus",   "vysledek", "matice", "retezec"};
            if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
                Refuse(number, 1, QStringLiteral("neznámý klíč „%1“").arg(Text(key)));
            const bool repeated = key == "cislo" || key == "pokus" || key == "retezec";
            if (!repeated)
                for (const auto& [k, e] : entries)
                    if (k == key)
                        Refuse(number, 1, QStringLiteral("klíč „%1“ je tu podruhé").arg(Text(key)));
            entries.push_back({key, Entry{number, int(valueAt) + 1, Trimmed(line.substr(valueAt))}});
        }
        if (first)
            Refuse(0, 0, QStringLiteral("soubor je prázdný"));
        const auto one = [&](std::string_view key) -> const Entry& {
            for (const auto& [k, e] : entries)
                if (k == key)
                    return e;
            Refuse(0, 0, QStringLiteral("chybí klíč „%1“").arg(Text(key)));
        };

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
            if (value.isEmpty() || value.size() > 200)
                Refuse(e.number, e.column, QStringLiteral("%1 má mít 1 až 200 znaků").arg(QString::fromUtf8(what)));
            for (qsizetype k = 0; k < value.size(); ++k)
                if (value[k].category() == QChar::Other_Control || value[k] == u'|')
                    Refuse(e.number, e.column + int(value.left(k).toUtf8().size()),
                           QStringLiteral("%1 obsahuje řídicí znak nebo „|“").arg(QString::fromUtf8(what)));
            return value;
        };
        result.student = text("student", "jméno studenta");
        result.title = text("nazev", "název úlohy");
        const Entry& otisk = one("otisk");
        if (otisk.value.size() != 64 || !std::all_of(otisk.value.begin(), otisk.value.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }))
            Refuse(otisk.number, otisk.column, QStringLiteral("otisk úlohy má být 64 číslic SHA-256 (0–9, a–f)"));
        result.digest = QByteArray(otisk.value.data(), qsizetype(otisk.value.size()));
        const Entry& vysledek = one("vysledek");
        if (vysledek.value != "spravne" && vysledek.value != "nespravne")
            Refuse(vysledek.number, vysledek.column, QStringLiteral("výsledek je „spravne“ nebo „nespravne“"));
        result.right = vysledek.value == "spravne";

        QByteArray chainText = QByteArray("retezec ") + kinds->workspace + '\n';
        std::vector<const Entry*> chainLines;
        for (const auto& [key, e] : entries) {
            if (key == "cislo") {
                const std::size_t blank = e.value.find(' ');
                double v = 0.0;
                if (blank == std::string_view::npos || !ParseReal(Trimmed(e.value.substr(blank)), v) || !std::isfinite(v))
                    Refuse(e.number, e.column, QStringLiteral("číslo má tvar „název hodnota“"));
                result.drawn.push_back({Text(e.value.substr(0, blank)), v});
            } else if (key == "pokus") {
                if (result.attempts.size() == MaxResultAttempts)
                    Refuse(e.number, 1, QStringLiteral("výsledek má nejvýš %1 pokusů").arg(MaxResultAttempts));
                const std::size_t bar = e.value.find('|');
                const std::size_t bar2 = bar == std::string_view::npos ? bar : e.value.find('|', bar + 1);
                if (bar2 == std::string_view::npos)
                    Refuse(e.number, e.column, QStringLiteral("pokus má tvar „čas | výsledek | věta“"));
                ResultAttempt attempt;
                attempt.time = QDateTime::fromString(Text(Trimmed(e.value.substr(0, bar))), QString::fromLatin1(TimeFormat));
                attempt.time.setTimeSpec(Qt::UTC);
                if (!attempt.time.isValid())
                    Refuse(e.number, e.column, QStringLiteral("čas pokusu má tvar 2026-12-21T09:30:00Z"));
                attempt.name = Text(Trimmed(e.value.substr(bar + 1, bar2 - bar - 1)));
                attempt.sentence = Text(Trimmed(e.value.substr(bar2 + 1)));
                for (const QString& part : {attempt.name, attempt.sentence})
                    if (std::any_of(part.begin(), part.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
                        Refuse(e.number, e.column, QStringLiteral("pokus obsahuje řídicí znak"));
                if (attempt.name.isEmpty())
                    Refuse(e.number, e.column + int(bar) + 1, QStringLiteral("pokusu chybí výsledek"));
                if (!result.attempts.empty() && attempt.time < result.attempts.back().time)
                    Refuse(e.number, e.column, QStringLiteral("pokus je dřív než ten před ním"));
                result.attempts.push_back(attempt);
            } else if (key == "matice") {
                result.matrix = Matrix(e, kinds->n);
            } else if (key == "retezec") {
                chainText += QByteArray(e.value.data(), qsizetype(e.value.size())) + '\n';
                chainLines.push_back(&e);
            }
        }
        if (result.right && (result.attempts.empty() || !result.attempts.back().right()))
            Refuse(vysledek.number, vysledek.column, QStringLiteral("výsledek „spravne“ bez správného posledního pokusu"));
        if (!chainLines.empty()) {
            const ChainKinds* only[] = {kinds};
            const ChainRead read = ReadChainBytes(chainText.constData(), std::size_t(chainText.size()), only, kinds);
            if (!read.read) {
                const Entry& at = *chainLines[std::size_t(std::clamp(read.line - 2, 0, int(chainLines.size()) - 1))];
                Refuse(at.number, at.column + std::max(0, read.column - 1), read.reason);
            }
            result.chain = read.links;
        }
    }

    static Factor Matrix(const Entry& e, int n)
    {
        Factor m = Identity(n);
        int r = 0;
        std::size_t from = 0;
        while (from <= e.value.size()) {
            std::size_t to = e.value.find(';', from);
            if (to == std::string_view::npos)
                to = e.value.size();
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
                if (stop == at)
                    break;
                double v = 0.0;
                if (c == n || !ParseReal(row.substr(at, stop - at), v) || !std::isfinite(v))
                    Refuse(e.number, e.column + int(from + at), QStringLiteral("matice má po %1 reálných číslech v řádku").arg(n));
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
        text += "matice: " + MatrixText(*result.matrix) + '\n';
    if (!result.chain.empty()) {
        const QList<QByteArray> lines = ChainFileText(kinds, result.chain).split('\n');
        for (qsizetype k = 1; k < lines.size(); ++k)
            if (!lines[k].trimmed().isEmpty())
                text += "retezec: " + lines[k].trimmed() + '\n';
    }
    return text;
}

ResultRead ReadResultBytes(const char* data, std::size_t size, std::span<const ChainKinds* const> known)
{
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
    const bool ok = ReadUpTo(fd, MaxResultFileSize, size, bytes);
    ::close(fd);
    if (!ok) {
        result.reason = QStringLiteral("chyba při čtení souboru");
        return result;
    }
    return ReadResultBytes(bytes.constData(), std::size_t(bytes.size()), known);
}

namespace {

QString Escaped(const QString& name)
{
    QString out;
    for (const QChar c : StudentName(name)) {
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
    QString head = name.left(80);
    while (head.toUtf8().size() > 160)
        head.chop(1);
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return head + u'~' + QString::fromLatin1(digest) + QString::fromLatin1(ResultSuffix);
}

bool HandIn(const QString& folder, const TaskResult& result, const ChainKinds& kinds, QString& message,
            QString* writtenPath)
{
    const QFileInfo info(folder);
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

ClassResults ReadClassResults(const QString& folder, std::span<const ChainKinds* const> known,
                              std::span<const TaskFigures* const> tasks)
{
    ClassResults all;
    const QDir dir(folder);
    // The task files by title: their digests.
    std::map<QString, QByteArray> digests;
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.uloha")}, QDir::Files, QDir::Name)) {
        QString reason;
        qint64 size = 0;
        const int fd = OpenRegularFile(file.filePath(), MaxTaskFileSize, reason, &size);
        if (fd < 0)
            continue;
        QByteArray bytes;
        const bool ok = ReadUpTo(fd, MaxTaskFileSize, size, bytes);
        ::close(fd);
        if (!ok)
            continue;
        const TaskRead task = ReadTaskBytes(bytes.constData(), std::size_t(bytes.size()), tasks);
        if (task.read)
            digests[task.value.title] = TaskDigest(bytes);
    }
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*") + QString::fromLatin1(ResultSuffix)}, QDir::Files, QDir::Name)) {
        ClassResult entry;
        entry.file = file.fileName();
        const ResultRead read = ReadResultFile(file.filePath(), known);
        entry.read = read.read;
        if (!read.read) {
            entry.refusal = RefusalLine(file.fileName(), read.line, read.column, read.reason);
            ++all.unread;
        } else {
            entry.value = read.value;
            const auto task = digests.find(read.value.title);
            entry.otherTask = task != digests.end() && task->second != read.value.digest;
        }
        all.results.push_back(entry);
    }
    std::stable_sort(all.results.begin(), all.results.end(), [](const ClassResult& a, const ClassResult& b) {
        if (a.read != b.read)
            return a.read;
        const int student = QString::localeAwareCompare(a.value.student, b.value.student);
        if (student != 0)
            return student < 0;
        return QString::localeAwareCompare(a.value.title, b.value.title) < 0;
    });
    return all;
}

QString DurationText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QString DrawnText(const std::vector<TaskDrawn>& drawn)
{
    if (drawn.empty())
        return QStringLiteral("—");
    QStringList parts;
    for (const TaskDrawn& d : drawn)
        parts << d.name + QStringLiteral(" = ") + QString::fromLatin1(ShortestText(d.value));
    return parts.join(QStringLiteral(", "));
}

namespace {

QString LastExplanation(const TaskResult& r)
{
    return r.attempts.empty() ? QStringLiteral("—") : r.attempts.back().sentence;
}

// The share of each task's results that ended right.
QStringList Shares(const ClassResults& results)
{
    std::map<QString, std::pair<int, int>> tasks;
    for (const ClassResult& r : results.results)
        if (r.read) {
            auto& [right, all] = tasks[r.value.title];
            right += r.value.right ? 1 : 0;
            ++all;
        }
    QStringList lines;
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
    if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace("\"", "\"\"");
        field = '"' + field + '"';
    }
    return field;
}

} // namespace

QByteArray ClassResultsText(const ClassResults& results)
{
    QStringList lines;
    for (const ClassResult& r : results.results) {
        if (!r.read)
            continue;
        lines << QStringList{r.value.student,
                             r.value.title,
                             DrawnText(r.value.drawn),
                             r.value.right ? QStringLiteral("správně") : QStringLiteral("nesprávně"),
                             QStringLiteral("pokusů %1").arg(r.value.attempts.size()),
                             DurationText(r.seconds()),
                             LastExplanation(r.value) +
                                 (r.otherTask ? QStringLiteral(" [úloha ve složce je jiná než odevzdaná]") : QString())}
                     .join(QStringLiteral(" | "));
    }
    lines << Shares(results);
    if (results.unread > 0) {
        lines << QStringLiteral("Nečitelných souborů výsledků: %1").arg(results.unread);
        for (const ClassResult& r : results.results)
            if (!r.read)
                lines << r.refusal;
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray ClassResultsCsv(const ClassResults& results)
{
    QByteArray text = "student,uloha,varianta,spravne,pokusy,doba_s,posledni_vysvetleni,jina_uloha,soubor\r\n";
    for (const ClassResult& r : results.results) {
        if (!r.read)
            continue;
        const QStringList fields{r.value.student,
                                 r.value.title,
                                 r.value.drawn.empty() ? QString() : DrawnText(r.value.drawn),
                                 r.value.right ? QStringLiteral("ano") : QStringLiteral("ne"),
                                 QString::number(r.value.attempts.size()),
                                 QString::number(r.seconds()),
                                 r.value.attempts.empty() ? QString() : r.value.attempts.back().sentence,
                                 r.otherTask ? QStringLiteral("ano") : QStringLiteral("ne"),
                                 r.file};
        QByteArrayList csv;
        for (const QString& f : fields)
            csv << CsvField(f);
        text += csv.join(',') + "\r\n";
    }
    return text;
}

} // namespace common
