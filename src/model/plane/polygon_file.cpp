/*
 * Writes a polygon as text and parses such text back from memory, a file or a block source. The
 * three reading functions share one template, which takes the count, then the coordinates in
 * pairs, and stops at the first fault. Callers test `read` first: a refused input carries a reason
 * and an empty polygon.
 */
#include "model/plane/polygon_file.h"

#include "model/common/number_reader.h"

#include <cmath>
#include <unistd.h>

namespace plane {

QByteArray PolygonFileText(const CPolygon& polygon)
{
    QByteArray text = QByteArray::number(polygon.GetVertexCount()) + " pocet vrcholu\r\n";
    for (int i = 1; i <= polygon.GetVertexCount(); ++i) {
        const PlanePoint p = polygon.GetVertex(i);
        text += common::ShortestText(p.x) + ' ' + common::ShortestText(p.y) + "\r\n";
    }
    return text;
}

namespace {

template <typename Source>
PolygonRead ReadPolygon(Source& source)
{
    common::Reader<Source> reader(source);
    PolygonRead result;
    // A file that failed to read (or read past its limit) is refused for that,
    // wherever its bytes ran out.
    const auto refuse = [&](const QString& reason) {
        // A failed source takes precedence over the reason passed in: a read error in mid-vertex
        // would otherwise be reported as a file that ends too early.
        const bool failed = reader.Failed();
        result.line = failed ? 0 : reader.TokenLine();
        result.column = failed ? 0 : reader.TokenColumn();
        result.reason = failed ? reader.FailureReason() : reason;
        // Drops the vertices stored so far, so a refusal at the third vertex does not hand out the
        // first two.
        result.polygon = CPolygon();
        return result;
    };
    const auto shown = [&reader] { return common::Shown(reader.TokenText(), reader.TokenOverlong()); };
    int count = 0;
    std::string_view token = reader.Token(true);
    if (token.empty())
        return refuse(QStringLiteral("soubor je prázdný, chybí počet vrcholů"));
    if (!common::ParseInteger(token, count))
        return refuse(QStringLiteral("počet vrcholů %1 není celé číslo").arg(shown()));
    if (count < 0 || count > CPolygon::MaxVertices)
        return refuse(QStringLiteral("počet vrcholů %1 je mimo rozsah 0 až %2").arg(count).arg(CPolygon::MaxVertices));
    // Passes over the words after the count, which would otherwise be taken as the first
    // coordinate.
    reader.SkipRestOfLine();
    // The count is set ahead of the vertices because SetVertex does not change it; with 0 the loop
    // is skipped and an empty polygon is read successfully.
    result.polygon.SetVertexCount(count);
    for (int i = 1; i <= count; ++i) {
        double xy[2] = {};
        for (double& v : xy) {
            token = reader.Token(true);
            if (token.empty())
                return refuse(QStringLiteral("soubor končí uprostřed vrcholů"));
            if (!common::ParseReal(token, v))
                return refuse(QStringLiteral("souřadnice %1 není reálné číslo s desetinnou tečkou").arg(shown()));
        }
        result.polygon.SetVertex(i, {xy[0], xy[1]});
        reader.SkipRestOfLine();
    }
    // Catches a source that failed after the last coordinate, when no further token is asked for;
    // the reason then comes from the reader.
    if (reader.Failed())
        return refuse(QString());
    result.read = true;
    return result;
}

} // namespace

PolygonRead ReadPolygonBytes(const char* data, std::size_t size)
{
    common::MemorySource source(data, size);
    return ReadPolygon(source);
}

PolygonRead ReadPolygonFile(const QString& path)
{
    PolygonRead result;
    const int fd = common::OpenRegularFile(path, MaxPolygonFileSize, result.reason);
    if (fd < 0)
        return result;
    common::BlockSource source(common::ReadFromDescriptor(fd), MaxPolygonFileSize);
    result = ReadPolygon(source);
    ::close(fd);
    return result;
}

PolygonRead ReadPolygonBlocks(common::BlockSource& source) { return ReadPolygon(source); }

} // namespace plane
