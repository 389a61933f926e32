#pragma once

#include "model/common/composition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

// "Řetězec transformací": a chain of factors of the user's own, in the order in
// which they act on the figure, each of a kind with its values, and a tick that
// leaves it out. The workspaces give their kinds (plane_chain.h, space_chain.h);
// what a chain is, its product, its log line, its LaTeX and its file are common.
namespace common {

class BlockSource;

// One kind of factor: its keyword in a chain file, its caption in "Přidat", the
// names of its values and the values a new factor of the kind starts with.
struct ChainKind {
    const char* keyword;
    const char* caption; // UTF-8
    std::vector<const char*> values; // UTF-8 names: "dx", "úhel" …
    std::vector<double> defaults;
};

// One factor of a chain: its kind (an index into its workspace's kinds), its
// values (as many as the kind names) and whether it takes part.
struct ChainLink {
    int kind = 0;
    std::vector<double> values;
    bool on = true;
    bool operator==(const ChainLink&) const = default;
};
using Chain = std::vector<ChainLink>;

// A point of the workspace: x, y (and z in space).
using ChainPoint = std::array<double, 3>;

// What a workspace gives to chains: its word in a chain file's first line, the
// size of its matrices, its kinds, and for one link its factor and its check.
struct ChainKinds {
    const char* workspace;   // "rovina", "prostor"
    const char* workspaceOf; // "roviny", "prostoru": "řetězec roviny"
    int n = 3;
    std::span<const ChainKind> kinds;
    // The link's factor, named with `separator` as the decimal separator, for a
    // figure whose centre is `centre` when the factor acts.
    Factor (*factor)(const ChainLink& link, const ChainPoint& centre, QStringView separator);
    // The index of the first value that makes the link no factor (two points of a
    // line that coincide, a direction of length zero) with the reason, or -1.
    int (*refused)(const ChainLink& link, QString& reason);
};

// The most factors a chain holds.
inline constexpr std::size_t MaxChainLinks = 100;

// A new link of kind `kind` with the kind's first values.
ChainLink NewLink(const ChainKinds& kinds, int kind);
// A link of the kind "matice" (a matrix of one's own) giving `m`: its cells but
// the last column, row by row.
ChainLink MatrixLink(const ChainKinds& kinds, const Factor& m);
// The link's name as "Složení transformace" writes it (the locale's separator).
QString LinkName(const ChainKinds& kinds, const ChainLink& link);
// The link's values as its row shows them: "dx = 1; dy = 2,5" (the locale's separator).
QString LinkValuesText(const ChainKinds& kinds, const ChainLink& link);
// The values of `link` read back from such a text, the names before "=" optional,
// the numbers in the user's locale; false with the reason when they do not read
// or make no factor.
bool ReadLinkValues(const ChainKinds& kinds, const QString& text, ChainLink& link, QString& reason);

// The factors of the ticked links in order, each about the figure's centre as
// the factors before it moved it (`centre`: where it is before the chain).
std::vector<Factor> ChainFactors(const ChainKinds& kinds, const Chain& chain, const ChainPoint& centre);
// Their product (the first acts first), the identity for none.
Factor ChainProduct(const std::vector<Factor>& factors, int n);
// The point (x, y[, z], 1) · m.
ChainPoint MovedPoint(const ChainPoint& p, const Factor& m);
// The action log's text of a chain applied: "Řetězec: " and the names, "; " between.
QString ChainLogText(const std::vector<Factor>& factors);

// The chain file: its first line "retezec rovina" or "retezec prostor", then a
// factor a line, its keyword and its values, "vypnuto " before one left out;
// the values in the shortest text that reads back to the same double, CR LF.
QByteArray ChainFileText(const ChainKinds& kinds, const Chain& chain);

// A matrix as the files of tasks and results write it: its rows separated by
// "; ", each value in the shortest text that reads back to the same double.
QByteArray MatrixFileText(const Factor& m);

struct ChainRead {
    // Whether the file begins as a chain file (its first word "retezec").
    bool chain = false;
    bool read = false;
    // For a file that does not read: line and column of the first offending
    // character (line 0: the file as a whole) and the reason, in Czech.
    int line = 0;
    int column = 0;
    QString reason;
    const ChainKinds* kinds = nullptr;
    Chain links;
};

// The largest chain file read, counted in the bytes really read.
inline constexpr qint64 MaxChainFileSize = 64 * 1024;
// Reads a chain of one of the `known` workspaces; with `wanted`, one of another
// is refused at its word. Blank lines and lines that begin with "#" are passed
// over, and "#" after a factor's values begins a comment.
ChainRead ReadChainBytes(const char* data, std::size_t size, std::span<const ChainKinds* const> known,
                         const ChainKinds* wanted = nullptr);
// The same from a source of blocks (a file's, or a fuzzer's).
ChainRead ReadChainBlocks(BlockSource& source, std::span<const ChainKinds* const> known);
ChainRead ReadChainFile(const QString& path, std::span<const ChainKinds* const> known,
                        const ChainKinds* wanted = nullptr);
ChainRead ReadChainFile(const QByteArray& nativePath, std::span<const ChainKinds* const> known);

// The line `zerkavo --check` writes for a file that does not read: "FILE:LINE:COLUMN:
// reason", or "FILE: reason" for the file as a whole (line 0).
QString RefusalLine(const QString& name, int line, int column, const QString& reason);
// What `zerkavo --check` writes for a chain file, as for a solid: "FILE: v
// pořádku: řetězec roviny, 3 činitelé" or "FILE:LINE:COLUMN: " and the reason.
QStringList ChainCheckLines(const ChainRead& read, const QString& name);

} // namespace common
