/*
 * Formats the solid's vertices and the last matrix as text lines, and separately packs the raw
 * values behind them into bytes. Comparing two such byte strings shows whether the text can have
 * changed, without formatting it. Anything new the text depends on must therefore also go into the
 * bytes.
 */
#include "model/space/space_info.h"

#include "model/common/numbers.h"
#include "model/space/solid.h"

#include <algorithm>

namespace space {

using namespace Qt::StringLiterals;

QStringList SpaceInfoText(const CTeleso* solid, const SpaceMatrix& last)
{
    common::NumberLine line;
    QStringList lines;
    // Two headings and three matrix rows, plus a line per vertex.
    lines.reserve(5 + CTeleso::Capacity);
    lines << u"Vrcholy:"_s;
    if (!solid)
        lines << u"Neni načteno žádné těleso"_s;
    else
        for (int i = 1; i <= solid->GetVertexCount(); ++i) {
            line << u'V';
            line.Whole(i) << u": [";
            line.Fixed(solid->GetX(i), 2) << u" ; ";
            line.Fixed(solid->GetY(i), 2) << u" ; ";
            line.Fixed(solid->GetZ(i), 2) << u" ]";
            lines << line.Take();
        }
    lines << u"Posledni transformační matice:"_s;
    common::AddMatrixRows(lines, line, last);
    return lines;
}

QByteArray SpaceInfoInputs(const CTeleso* solid, const SpaceMatrix& last)
{
    QByteArray bytes;
    // -1 keeps no solid apart from a solid with 0 vertices, whose text differs; the loop below
    // runs for neither.
    const int count = solid ? solid->GetVertexCount() : -1;
    bytes.reserve(static_cast<qsizetype>(sizeof count + sizeof last.cells + 3 * sizeof(double) * std::max(count, 0)));
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    bytes.append(reinterpret_cast<const char*>(last.cells.data()), sizeof last.cells);
    // The numbers' decimal separator, the locale's.
    const QString separator = common::DecimalSeparator();
    // Needs no length prefix: count already fixes how many bytes of vertices follow.
    bytes.append(reinterpret_cast<const char*>(separator.constData()), separator.size() * qsizetype(sizeof(QChar)));
    for (int i = 1; i <= count; ++i) {
        const double xyz[3] = {solid->GetX(i), solid->GetY(i), solid->GetZ(i)};
        bytes.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
    }
    return bytes;
}

} // namespace space
