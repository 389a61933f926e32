/*
 * Turns a chain of matrix factors into its product and carries it to and from two texts: the
 * editable row of one link and the file of the whole chain. The ChainKinds table passed in
 * supplies the keywords, value names, factor maker and value check; a link stores only an index
 * into that table, so it has to be used with the table it was made for. Files and memory reach one
 * parser, whose links go on to ChainFactors and then ChainProduct. Matrices act on row vectors, so
 * the first link acts first.
 */
#include "model/common/chain.h"

#include "model/common/number_reader.h"
#include "model/common/numbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <unistd.h>

namespace common {

// `kind` indexes the table unchecked, so it must be a valid position in it. The new link starts
// switched on with the kind's default values.
ChainLink NewLink(const ChainKinds& kinds, int kind)
{
    return {kind, kinds.kinds[static_cast<std::size_t>(kind)].defaults, true};
}

// The name is taken from a whole factor built about an all-zero centre; its matrix is discarded.
QString LinkName(const ChainKinds& kinds, const ChainLink& link)
{
    return kinds.factor(link, ChainPoint{}, DecimalSeparator()).name;
}

namespace {

// A value as its row shows it: the shortest text that reads back to it, with the
// locale's separator, so that a row read back keeps every value it did not change.
QString ValueText(double v, const QString& separator)
{
    QString text = QString::fromLatin1(ShortestText(v));
    text.replace(u'.', separator);
    return text;
}

const ChainKind& KindOf(const ChainKinds& kinds, const ChainLink& link)
{
    return kinds.kinds[static_cast<std::size_t>(link.kind)];
}

} // namespace

// With a decimal comma a row reads like "a = 1,5; b = 2". The semicolon between values keeps them
// apart from the comma inside them, and ReadLinkValues splits on it.
QString LinkValuesText(const ChainKinds& kinds, const ChainLink& link)
{
    const ChainKind& kind = KindOf(kinds, link);
    const QString separator = DecimalSeparator();
    QStringList parts;
    // Bounded by both lists: a link holding fewer values than its kind names shows just those it
    // has.
    for (std::size_t i = 0; i < kind.values.size() && i < link.values.size(); ++i)
        parts << QString::fromUtf8(kind.values[i]) + QStringLiteral(" = ") + ValueText(link.values[i], separator);
    return parts.join(QStringLiteral("; "));
}

// Reads a row back, with or without the names: "a = 1,5; 2" fits a kind with values a and b. On
// false, `reason` says why and `link` is unchanged.
bool ReadLinkValues(const ChainKinds& kinds, const QString& text, ChainLink& link, QString& reason)
{
    const ChainKind& kind = KindOf(kinds, link);
    const QStringList parts = text.split(u';');
    const auto expected = [&kind] {
        QStringList names;
        for (const char* name : kind.values)
            names << QString::fromUtf8(name);
        return names.join(QStringLiteral("; "));
    };
    if (kind.values.empty()) {
        if (!text.trimmed().isEmpty()) {
            reason = QStringLiteral("tento činitel nemá žádné hodnoty");
            return false;
        }
        return true;
    }
    // Empty parts count too: for two values, "1; 2;" splits into three parts and is refused.
    if (static_cast<std::size_t>(parts.size()) != kind.values.size()) {
        reason = QStringLiteral("čeká se %1 hodnot oddělených středníkem: %2").arg(kind.values.size()).arg(expected());
        return false;
    }
    // The values go into a copy, which replaces `link` only after the last check. An error in the
    // third value therefore can't leave the first two changed.
    ChainLink read = link;
    for (std::size_t i = 0; i < kind.values.size(); ++i) {
        QString part = parts[static_cast<qsizetype>(i)];
        const qsizetype equals = part.indexOf(u'=');
        const QString name = QString::fromUtf8(kind.values[i]);
        if (equals >= 0) {
            // A name may be left out but not moved: it has to be the one expected at this
            // position, so "b = 2; a = 1" is refused rather than reordered.
            if (part.left(equals).trimmed() != name) {
                reason = QStringLiteral("na %1. místě se čeká hodnota %2").arg(i + 1).arg(name);
                return false;
            }
            part = part.mid(equals + 1);
        }
        const std::optional<double> v = ParseReal(part);
        if (!v) {
            reason = QStringLiteral("hodnota %1 „%2“ není číslo").arg(name, part.trimmed());
            return false;
        }
        // Overwrites in place, so the link passed in must already hold a value for each name of
        // its kind.
        read.values[i] = *v;
    }
    // `refused` gives the index of the value it objects to and fills `reason`; a negative result
    // means the values are accepted.
    if (kinds.refused(read, reason) >= 0)
        return false;
    link = read;
    return true;
}

// Row vector times matrix, with the translation in the last row and no division by a homogeneous
// coordinate; the last column is not looked at. For n = 3, the point (1, 2), a diagonal of 2, 2, 1
// and the last row 5, 7, 1 give 5 + 1 * 2 = 7 and 7 + 2 * 2 = 11.
ChainPoint MovedPoint(const ChainPoint& p, const Factor& m)
{
    const int n = m.n;
    if (n == 4) {
        // A solid's hundred vertices: the same sums, unrolled.
        const auto& a = m.cells;
        return {a[12] + p[0] * a[0] + p[1] * a[4] + p[2] * a[8], a[13] + p[0] * a[1] + p[1] * a[5] + p[2] * a[9],
                a[14] + p[0] * a[2] + p[1] * a[6] + p[2] * a[10]};
    }
    // Starts from zeros, so in the plane the third coordinate of the result stays 0.
    ChainPoint moved{};
    for (int c = 1; c < n; ++c) {
        double v = m(n, c);
        for (int k = 1; k < n; ++k)
            v += p[static_cast<std::size_t>(k - 1)] * m(k, c);
        moved[static_cast<std::size_t>(c - 1)] = v;
    }
    return moved;
}

// Cells are parted by a blank and rows by "; ", as in "a b c; d e f; g h i", with a decimal point
// whatever the locale.
QByteArray MatrixFileText(const Factor& m)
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

// Wraps a finished matrix as one link of the "matice" kind. The last column is left out, so a 3 x
// 3 matrix gives 6 values and a 4 x 4 one 12, row by row.
ChainLink MatrixLink(const ChainKinds& kinds, const Factor& m)
{
    ChainLink link;
    for (std::size_t k = 0; k < kinds.kinds.size(); ++k)
        if (std::string_view(kinds.kinds[k].keyword) == "matice")
            link.kind = int(k);
    for (int r = 1; r <= kinds.n; ++r)
        for (int c = 1; c < kinds.n; ++c)
            link.values.push_back(m(r, c));
    return link;
}

// Switched-off links give no factor and don't move the centre for those after them.
std::vector<Factor> ChainFactors(const ChainKinds& kinds, const Chain& chain, const ChainPoint& centre)
{
    const QString separator = DecimalSeparator();
    std::vector<Factor> factors;
    Factor product = Identity(kinds.n);
    for (const ChainLink& link : chain) {
        if (!link.on)
            continue;
        // Each factor is built about the centre as the factors before it have left it. With the
        // centre at (1, 0) and a first link that moves by (2, 0), the second is built about (3,
        // 0). The product must therefore be updated after this call, not before.
        factors.push_back(kinds.factor(link, MovedPoint(centre, product), separator));
        product = Product(product, factors.back());
    }
    return factors;
}

// No factors give the identity. A new factor is multiplied on the right, which makes it act after
// those already in the product.
Factor ChainProduct(const std::vector<Factor>& factors, int n)
{
    Factor product = Identity(n);
    for (const Factor& f : factors)
        product = Product(product, f);
    return product;
}

QString ChainLogText(const std::vector<Factor>& factors)
{
    QStringList names;
    for (const Factor& f : factors)
        names << f.name;
    return QStringLiteral("Řetězec: ") + names.join(QStringLiteral("; "));
}

// Writes the format ReadChain accepts: a header line naming the workspace, then one line per link.
// Numbers keep the decimal point, so the file does not depend on the locale.
QByteArray ChainFileText(const ChainKinds& kinds, const Chain& chain)
{
    QByteArray text = QByteArray("retezec ") + kinds.workspace + "\r\n";
    for (const ChainLink& link : chain) {
        // A switched-off link is written with its values behind this word, so it comes back
        // switched off instead of being lost.
        if (!link.on)
            text += "vypnuto ";
        text += KindOf(kinds, link).keyword;
        for (double v : link.values)
            text += ' ' + ShortestText(v);
        text += "\r\n";
    }
    return text;
}

namespace {

// Checks the header, then reads one link per line, and stops at the first error. It is a template
// so that bytes in memory and blocks from a descriptor follow the same rules.
template <typename Source>
ChainRead ReadChain(Source& source, std::span<const ChainKinds* const> known, const ChainKinds* wanted)
{
    Reader<Source> reader(source);
    ChainRead result;
    const auto at = [&](int line, int column, const QString& reason) {
        // A file that failed to read (or read past its limit) is refused for
        // that, wherever its bytes ran out.
        const bool failed = reader.Failed();
        result.read = false;
        result.line = failed ? 0 : line;
        result.column = failed ? 0 : column;
        result.reason = failed ? reader.FailureReason() : reason;
        result.links.clear();
        return result;
    };
    // Points at the token read last, so it has to be called before another one is taken; the same
    // holds for `shown`.
    const auto refuse = [&](const QString& reason) { return at(reader.TokenLine(), reader.TokenColumn(), reason); };
    const auto shown = [&reader] { return Shown(reader.TokenText(), reader.TokenOverlong()); };
    const auto comment = [](std::string_view token) { return !token.empty() && token.front() == '#'; };

    // The header must come first: a "#" comment ahead of it is taken for a wrong first word and
    // refused.
    std::string_view token = reader.Token(true);
    if (token.empty())
        return refuse(QStringLiteral("soubor je prázdný, chybí první řádek „retezec rovina“ nebo „retezec prostor“"));
    if (token != "retezec")
        return refuse(QStringLiteral("soubor nezačíná slovem „retezec“"));
    // Set as soon as the first word fits, so that a caller can tell a faulty chain from a file
    // that is no chain at all.
    result.chain = true;
    token = reader.Token(false);
    if (token.empty() || comment(token))
        return refuse(QStringLiteral("za slovem „retezec“ chybí „rovina“ nebo „prostor“"));
    // The program's two workspaces, whichever of them the caller knows.
    static const struct {
        std::string_view word;
        const char* of;
    } workspaces[] = {{"rovina", "roviny"}, {"prostor", "prostoru"}};
    // Looked up apart from `known`, so that a misspelt word and a real workspace the caller does
    // not handle get different messages.
    const auto word = std::find_if(std::begin(workspaces), std::end(workspaces),
                                   [token](const auto& w) { return w.word == token; });
    if (word == std::end(workspaces))
        return refuse(QStringLiteral("%1 není „rovina“ ani „prostor“").arg(shown()));
    // Without `wanted`, a chain of any workspace in `known` is accepted.
    if (wanted && token != wanted->workspace)
        return refuse(QStringLiteral("to je řetězec %1, ne %2")
                          .arg(QString::fromUtf8(word->of), QString::fromUtf8(wanted->workspaceOf)));
    for (const ChainKinds* kinds : known)
        if (token == kinds->workspace)
            result.kinds = kinds;
    if (!result.kinds)
        return refuse(QStringLiteral("řetězec %1 se tu nečte").arg(QString::fromUtf8(word->of)));
    const ChainKinds& kinds = *result.kinds;
    token = reader.Token(false);
    if (!token.empty() && !comment(token))
        return refuse(QStringLiteral("za slovem %1 je navíc %2").arg(QString::fromUtf8(kinds.workspace), shown()));
    reader.SkipRestOfLine();

    for (;;) {
        token = reader.Token(true);
        // An empty token ends the loop both at the end of the input and when reading fails; the
        // check after the loop tells them apart.
        if (token.empty())
            break;
        if (comment(token)) {
            reader.SkipRestOfLine();
            continue;
        }
        ChainLink link;
        if (token == "vypnuto") {
            link.on = false;
            token = reader.Token(false);
            if (token.empty() || comment(token))
                return refuse(QStringLiteral("za slovem „vypnuto“ chybí činitel"));
        }
        // Marks the keyword as not found yet; an unknown word must not pass as some valid index.
        link.kind = -1;
        for (std::size_t k = 0; k < kinds.kinds.size(); ++k)
            if (token == kinds.kinds[k].keyword)
                link.kind = static_cast<int>(k);
        if (link.kind < 0)
            return refuse(QStringLiteral("neznámý činitel %1").arg(shown()));
        // Exactly MaxChainLinks links are accepted and the next one is refused before its values
        // are read. Switched-off links count as well.
        if (result.links.size() == MaxChainLinks)
            return refuse(QStringLiteral("řetězec má víc než %1 činitelů").arg(MaxChainLinks));
        const ChainKind& kind = kinds.kinds[static_cast<std::size_t>(link.kind)];
        // Where each value stood. The check of the values runs after the whole line is read, when
        // the reader's own position is already past them.
        std::vector<std::pair<int, int>> places;
        for (const char* name : kind.values) {
            token = reader.Token(false);
            if (token.empty() || comment(token))
                return refuse(QStringLiteral("činiteli „%1“ chybí hodnota %2")
                                  .arg(QString::fromLatin1(kind.keyword), QString::fromUtf8(name)));
            double v = 0.0;
            if (!ParseReal(token, v))
                return refuse(QStringLiteral("hodnota %1 není reálné číslo s desetinnou tečkou").arg(shown()));
            link.values.push_back(v);
            places.emplace_back(reader.TokenLine(), reader.TokenColumn());
        }
        // One token beyond the expected values, so that a surplus value is refused instead of
        // being taken for the next keyword.
        token = reader.Token(false);
        if (!token.empty() && !comment(token))
            return refuse(QStringLiteral("za hodnotami činitele „%1“ je navíc %2")
                              .arg(QString::fromLatin1(kind.keyword), shown()));
        QString why;
        // The index returned picks the place of the faulty value, so it must belong to one of this
        // link's values.
        if (const int value = kinds.refused(link, why); value >= 0)
            return at(places[static_cast<std::size_t>(value)].first, places[static_cast<std::size_t>(value)].second, why);
        result.links.push_back(std::move(link));
        reader.SkipRestOfLine();
    }
    // The empty reason is never shown: with a failed reader, `at` puts the reader's own reason in
    // its place.
    if (reader.Failed())
        return refuse(QString());
    result.read = true;
    return result;
}

} // namespace

ChainRead ReadChainBytes(const char* data, std::size_t size, std::span<const ChainKinds* const> known,
                         const ChainKinds* wanted)
{
    MemorySource source(data, size);
    return ReadChain(source, known, wanted);
}

ChainRead ReadChainBlocks(BlockSource& source, std::span<const ChainKinds* const> known)
{
    return ReadChain(source, known, nullptr);
}

namespace {

// Takes over `fd` and closes it after parsing. A negative one means the opening failed, and
// `reason` is passed on without a position.
ChainRead ReadOpened(int fd, const QString& reason, std::span<const ChainKinds* const> known, const ChainKinds* wanted)
{
    if (fd < 0) {
        ChainRead result;
        result.reason = reason;
        return result;
    }
    // The size limit applies to the bytes actually read as well, since a file can grow after it
    // was opened.
    BlockSource source(ReadFromDescriptor(fd), MaxChainFileSize);
    ChainRead result = ReadChain(source, known, wanted);
    ::close(fd);
    return result;
}

} // namespace

ChainRead ReadChainFile(const QString& path, std::span<const ChainKinds* const> known, const ChainKinds* wanted)
{
    QString reason;
    const int fd = OpenRegularFile(path, MaxChainFileSize, reason);
    return ReadOpened(fd, reason, known, wanted);
}

ChainRead ReadChainFile(const QByteArray& nativePath, std::span<const ChainKinds* const> known)
{
    QString reason;
    const int fd = OpenRegularFile(nativePath, MaxChainFileSize, reason);
    return ReadOpened(fd, reason, known, nullptr);
}

QString RefusalLine(const QString& name, int line, int column, const QString& reason)
{
    if (line == 0)
        return name + QStringLiteral(": ") + reason;
    return name + u':' + QString::number(line) + u':' + QString::number(column) + QStringLiteral(": ") + reason;
}

// One line either way: the refusal, or the count of links with the switched-off ones included.
// `kinds` can be used once `read` is true, because ReadChain refuses a chain without it.
QStringList ChainCheckLines(const ChainRead& read, const QString& name)
{
    if (!read.read)
        return {RefusalLine(name, read.line, read.column, read.reason)};
    const qsizetype n = static_cast<qsizetype>(read.links.size());
    // Czech plural forms: 1 takes the first, 2 to 4 the second, 0 and 5 or more the third.
    const char* noun = n == 1 ? "činitel" : (n >= 2 && n <= 4) ? "činitelé" : "činitelů";
    return {name + QStringLiteral(": v pořádku: řetězec ") + QString::fromUtf8(read.kinds->workspaceOf) +
            QStringLiteral(", ") + QString::number(n) + u' ' + QString::fromUtf8(noun)};
}

} // namespace common
