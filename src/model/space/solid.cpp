/*
 * Reads a solid from text, keeps it in fixed arrays, moves and projects its vertices, and writes
 * it back as text. Once a source is open, loading goes through ReadOrClear, which runs ReadSolid
 * over a Reader and leaves either a complete solid or zero counts. The sections come in the order
 * vertices, edges, faces, because the numbers in the later two are checked against the vertex
 * count already read. Findings turns the reader's position into the messages of the optional
 * SolidReport. Transform changes only X, Y and Z, so ProjectAll has to run again before the
 * projected coordinates are used.
 */
#include "model/space/solid.h"

#include "model/space/space_view.h"

#include "model/common/number_reader.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unistd.h>

namespace space {

using common::ParseInteger;
using common::ParseReal;
using common::Reader;

namespace {

// Turns a number counted from 1 into an array index, clamping first: 1 gives 0, 100 gives 99,
// while 0 and 101 end up at 0 and 99. The index therefore stays inside the arrays, but a number
// out of range quietly selects the nearest entry.
std::size_t Slot(int number) { return static_cast<std::size_t>(std::clamp(number, 1, CTeleso::Capacity) - 1); }

// Where a file that reads ended too soon, and why one that does not is refused.
template <typename R>
class Findings {
public:
    Findings(R& reader, SolidReport* report) : reader_(reader), report_(report) {}
    // A file that failed to read (or read past its limit) is refused for that,
    // wherever its bytes ran out.
    bool Refuse(const QString& reason)
    {
        if (report_) {
            const bool failed = reader_.Failed();
            report_->line = failed ? 0 : reader_.TokenLine();
            report_->column = failed ? 0 : reader_.TokenColumn();
            report_->reason = failed ? reader_.FailureReason() : reason;
        }
        // The result is always false, so a caller can record the reason and give up in one return
        // statement.
        return false;
    }
    // The last token was empty at the end of the file: `what` was cut short.
    void EndedShort(const char* what)
    {
        // Only the first shortage is kept: a file cut off among the vertices also lacks its edge
        // and face counts, and those later calls must not replace the section named first.
        if (report_ && report_->warning.isEmpty()) {
            report_->warningLine = reader_.TokenLine();
            report_->warningColumn = reader_.TokenColumn();
            report_->warning = QString::fromUtf8(what);
        }
    }
    QString Token() const { return common::Shown(reader_.TokenText(), reader_.TokenOverlong()); }
    bool Wanted() const { return report_ != nullptr; }

private:
    R& reader_;
    SolidReport* report_;
};

// Digits with an optional sign: a whole number, though perhaps beyond 32 bits.
bool WholeNumberText(std::string_view text)
{
    // A lone sign has no digit after it and fails the size test below.
    const std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > start && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one count and drops the rest of its line, which may hold words. `count` is assigned only
// after the checks pass. At the end of the file the empty token reads as 0 and gives a warning,
// not a refusal.
template <typename R>
bool ReadCount(R& reader, Findings<R>& findings, int& count, const char* what)
{
    int value = 0;
    const std::string_view token = reader.Token(true);
    const bool whole = ParseInteger(token, value);
    // Two failures are told apart: "abc" is no whole number, while digits too long for an int,
    // such as 99999999999, get past this test and are refused below as out of range, quoted from
    // the token because `value` does not hold them.
    if (!whole && !WholeNumberText(reader.TokenText()))
        return findings.Refuse(QStringLiteral("počet %1 %2 není celé číslo").arg(QString::fromUtf8(what), findings.Token()));
    if (!whole || value < 0 || value > CTeleso::Capacity)
        return findings.Refuse(QStringLiteral("počet %1 %2 je mimo rozsah 0 až %3")
                                   .arg(QString::fromUtf8(what), whole ? QString::number(value) : findings.Token())
                                   .arg(CTeleso::Capacity));
    // The first letter of `what` picks the message, so a section word starting with anything but v
    // or h gets the one about faces.
    if (token.empty())
        findings.EndedShort(what[0] == 'v'   ? "soubor končí před počtem vrcholů"
                            : what[0] == 'h' ? "soubor končí před počtem hran"
                                             : "soubor končí před počtem stěn");
    count = value;
    reader.SkipRestOfLine();
    return true;
}

} // namespace

// Fills the solid in place. A count is stored before its entries are read, so after a refusal the
// counts may cover entries that still hold old data; ReadOrClear then sets them to zero.
template <typename Source>
bool ReadSolid(CTeleso& solid, Source& source, SolidReport* report)
{
    Reader<Source> reader(source);
    Findings<Reader<Source>> findings(reader, report);
    // A vertex number of an edge or a face: an integer in 1 to the vertex count.
    auto vertexNumber = [&](int& target, std::string_view token, const char* section) {
        // A vertex number cannot default to 0 as a count or a coordinate does, because 0 names no
        // vertex. A file that ends among the edges is therefore refused.
        if (token.empty() && reader.AtEnd())
            return findings.Refuse(QStringLiteral("soubor končí uprostřed %1").arg(QString::fromUtf8(section)));
        const bool whole = ParseInteger(token, target);
        if (!whole && !WholeNumberText(reader.TokenText()))
            return findings.Refuse(QStringLiteral("číslo vrcholu %1 není celé číslo").arg(findings.Token()));
        if (whole && target >= 1 && target <= solid.VertexCount)
            return true;
        const QString number = whole ? QString::number(target) : findings.Token();
        return findings.Refuse(solid.VertexCount == 0
                                   ? QStringLiteral("vrchol %1 neexistuje: těleso nemá žádné vrcholy").arg(number)
                                   : QStringLiteral("vrchol %1 je mimo rozsah 1 až %2").arg(number).arg(solid.VertexCount));
    };
    auto coordinate = [&](double& target) {
        const std::string_view token = reader.Token(true);
        if (!ParseReal(token, target))
            return findings.Refuse(QStringLiteral("souřadnice %1 není reálné číslo s desetinnou tečkou").arg(findings.Token()));
        // Reading goes on with 0: a file holding the count 2 and then only "1 2 3" yields vertex 2
        // at (0, 0, 0), no edges, no faces and a single warning.
        if (token.empty())
            findings.EndedShort("soubor končí uprostřed vrcholů");
        return true;
    };

    if (!ReadCount(reader, findings, solid.VertexCount, "vrcholů"))
        return false;
    for (int k = 1; k <= solid.VertexCount; ++k) {
        SolidVertex& v = solid.Vertices[Slot(k)];
        if (!coordinate(v.X) || !coordinate(v.Y) || !coordinate(v.Z))
            return false;
        reader.SkipRestOfLine();
    }
    if (!ReadCount(reader, findings, solid.EdgeCount, "hran"))
        return false;
    for (int k = 1; k <= solid.EdgeCount; ++k) {
        SolidEdge& e = solid.Edges[Slot(k)];
        // The second token is taken only once the first number is accepted, so a refusal reports
        // the position of the number at fault.
        if (!vertexNumber(e.From, reader.Token(true), "hran") || !vertexNumber(e.To, reader.Token(true), "hran"))
            return false;
        reader.SkipRestOfLine();
        e.Visible = true;
    }
    if (!ReadCount(reader, findings, solid.FaceCount, "stěn"))
        return false;
    for (int k = 1; k <= solid.FaceCount; ++k) {
        SolidFace& f = solid.Faces[Slot(k)];
        // The entry may still hold an earlier solid's face, so appending has to start again from
        // 0.
        f.IndexCount = 0;
        // The loop below sees an empty token both for a blank line and at the end of the file, so
        // the end is looked for here. The extra Token call only sets the position for the warning
        // and is skipped without a report. Faces missing from the file stay without vertices.
        if (findings.Wanted() && reader.AtEnd()) {
            reader.Token(false); // where the file ends
            findings.EndedShort("soubor končí uprostřed stěn");
        }
        while (true) {
            const std::string_view token = reader.Token(false);
            if (token.empty())
                break; // the line ended; blanks before its end are ignored
            // Tested once a further token is there: ten vertices and a line end are accepted, and
            // an eleventh is refused before it could be stored past the array.
            if (f.IndexCount == SolidFace::MaxIndices)
                return findings.Refuse(QStringLiteral("stěna má více než %1 vrcholů").arg(SolidFace::MaxIndices));
            int index = 0;
            if (!vertexNumber(index, token, "stěn"))
                return false;
            f.Indices[static_cast<std::size_t>(f.IndexCount++)] = index;
        }
        // Token(false) stopped at the line end; stepping over it puts the next face on its own
        // line.
        reader.PassLineEnd();
    }
    // A source that failed can look like one that merely ended, with zeros for the missing
    // numbers. This check keeps such a solid from being accepted; Refuse takes the reason from the
    // reader, hence the empty text.
    if (reader.Failed())
        return findings.Refuse(QString());
    return true;
}

void CTeleso::Clear() { VertexCount = EdgeCount = FaceCount = 0; }

void CTeleso::SetVertex(int i, double x, double y, double z)
{
    // Ignored instead of clamped, since clamping would overwrite another vertex.
    if (i < 1 || i > VertexCount)
        return;
    SolidVertex& v = Vertices[static_cast<std::size_t>(i - 1)];
    v.X = x;
    v.Y = y;
    v.Z = z;
}

const SolidVertex& CTeleso::Vertex(int i) const { return Vertices[Slot(i)]; }

const SolidEdge& CTeleso::Edge(int k) const { return Edges[Slot(k)]; }

const SolidFace& CTeleso::Face(int k) const { return Faces[Slot(k)]; }

void CTeleso::ProjectAll()
{
    for (int i = 1; i <= VertexCount; ++i) {
        SolidVertex& v = Vertices[Slot(i)];
        v.ProjX = ProjectX(v.X, v.Y, v.Z);
        v.ProjY = ProjectY(v.X, v.Y, v.Z);
        // This projection has no eye to be behind, so a false left by a perspective view is
        // undone.
        v.InView = true;
    }
}

void CTeleso::ProjectAll(const SpaceView& view)
{
    for (int i = 1; i <= VertexCount; ++i) {
        SolidVertex& v = Vertices[Slot(i)];
        const std::optional<ViewPoint> p = Project(view, {v.X, v.Y, v.Z});
        v.InView = p.has_value();
        // Zeros replace the old projection of a vertex that has none; InView tells them from real
        // coordinates.
        v.ProjX = p ? p->x : 0.0;
        v.ProjY = p ? p->y : 0.0;
    }
}

bool CTeleso::Transform(const SpaceMatrix& m)
{
    // The moved points are collected first and stored only when the whole set is finite, which is
    // what leaves the solid untouched on failure. The projected coordinates are not recomputed.
    std::array<SpacePoint, Capacity> moved;
    for (int i = 1; i <= VertexCount; ++i) {
        const SolidVertex& v = Vertices[Slot(i)];
        const SpacePoint p = SpaceTransformPoint({v.X, v.Y, v.Z}, m);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        moved[Slot(i)] = p;
    }
    for (int i = 1; i <= VertexCount; ++i) {
        SolidVertex& v = Vertices[Slot(i)];
        v.X = moved[Slot(i)].x;
        v.Y = moved[Slot(i)].y;
        v.Z = moved[Slot(i)].z;
    }
    return true;
}

namespace {

// The solid read from `source`, or none (cleared) when it does not read.
template <typename Source>
bool ReadOrClear(CTeleso& solid, Source& source, SolidReport* report)
{
    solid.Clear();
    if (ReadSolid(solid, source, report))
        return true;
    solid.Clear();
    return false;
}

} // namespace

bool CTeleso::LoadFromBytes(const char* data, std::size_t size, SolidReport* report)
{
    common::MemorySource source(data, size);
    return ReadOrClear(*this, source, report);
}


bool CTeleso::LoadFromFile(const QString& path, SolidReport* report)
{
    return LoadFromNativeFile(QFile::encodeName(path), report);
}

bool CTeleso::LoadFromNativeFile(const QByteArray& nativePath, SolidReport* report)
{
    // Cleared here as well, because a file that cannot be opened returns below without reaching
    // ReadOrClear.
    Clear();
    // Only regular files: a directory, a device or a FIFO is never read, and
    // opening without blocking never waits for a FIFO's writer. The file that is
    // read is the one that was looked at.
    QString reason;
    const int fd = common::OpenRegularFile(nativePath, MaxFileSize, reason);
    if (fd < 0) {
        // Resetting the whole report removes findings of an earlier load and leaves line at 0, the
        // mark for the file as a whole.
        if (report) {
            *report = {};
            report->reason = reason;
        }
        return false;
    }
    common::BlockSource source(common::ReadFromDescriptor(fd), MaxFileSize);
    // The source draws its blocks from the descriptor, so reading has to finish before it is
    // closed.
    const bool read = LoadFromBlocks(source, report);
    ::close(fd);
    return read;
}

bool CTeleso::LoadFromBlocks(common::BlockSource& source, SolidReport* report)
{
    return ReadOrClear(*this, source, report);
}

bool CTeleso::LoadFromLines(common::KeyedLinesSource& source, SolidReport* report)
{
    return ReadOrClear(*this, source, report);
}

QByteArray CTeleso::FileText() const
{
    using common::ShortestText;
    // The words after the count are dropped by SkipRestOfLine when ReadCount reads the line back.
    QByteArray text = QByteArray::number(VertexCount) + " pocet vrcholu\r\n";
    for (int i = 1; i <= VertexCount; ++i) {
        const SolidVertex& v = Vertex(i);
        text += ShortestText(v.X) + ' ' + ShortestText(v.Y) + ' ' + ShortestText(v.Z) + "\r\n";
    }
    text += QByteArray::number(EdgeCount) + " pocet hran\r\n";
    for (int k = 1; k <= EdgeCount; ++k)
        text += QByteArray::number(Edge(k).From) + ' ' + QByteArray::number(Edge(k).To) + "\r\n";
    text += QByteArray::number(FaceCount) + " pocet sten\r\n";
    for (int k = 1; k <= FaceCount; ++k) {
        // One line per face, since the reader ends a face at the line end; a face without vertices
        // becomes a blank line and reads back as such.
        const SolidFace& f = Face(k);
        for (int i = 0; i < f.IndexCount; ++i)
            text += (i ? " " : "") + QByteArray::number(f.Indices[static_cast<std::size_t>(i)]);
        text += "\r\n";
    }
    return text;
}

bool CTeleso::InvariantsHold() const
{
    auto inRange = [](int n, int capacity) { return n >= 0 && n <= capacity; };
    auto isVertex = [this](int number) { return number >= 1 && number <= VertexCount; };
    // The counts come first: Edge and Face clamp their argument, so with a count of 101 the loops
    // would check entry 100 twice and notice nothing.
    if (!inRange(VertexCount, Capacity) || !inRange(EdgeCount, Capacity) || !inRange(FaceCount, Capacity))
        return false;
    for (int k = 1; k <= EdgeCount; ++k)
        if (!isVertex(Edge(k).From) || !isVertex(Edge(k).To))
            return false;
    for (int k = 1; k <= FaceCount; ++k) {
        const SolidFace& f = Face(k);
        if (!inRange(f.IndexCount, SolidFace::MaxIndices))
            return false;
        for (int i = 0; i < f.IndexCount; ++i)
            if (!isVertex(f.Indices[static_cast<std::size_t>(i)]))
                return false;
    }
    return true;
}

} // namespace space
