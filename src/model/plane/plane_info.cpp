/*
 * Writes the state of the view as a list of lines, with coordinates to two decimals and vertices
 * numbered from 1. One NumberLine serves all the vertex lines, the centre's and the matrix rows,
 * so Take must end each line before the next begins.
 */
#include "model/plane/plane_info.h"

#include "model/common/numbers.h"

namespace plane {

using namespace Qt::StringLiterals;

using common::FormatG;

QStringList PlaneInfoText(const WorldRect& world, const CPolygon& polygon, const PlaneMatrix& last)
{
    common::NumberLine line;
    QStringList lines;
    // Eight lines besides the vertices: two axes, two headings, the centre and three for the
    // matrix.
    lines.reserve(8 + CPolygon::MaxVertices);
    lines << u"Osa X: <"_s + FormatG(world.xmin) + u" ; "_s + FormatG(world.xmax) + u'>';
    lines << u"Osa Y: <"_s + FormatG(world.ymin) + u" ; "_s + FormatG(world.ymax) + u'>';
    lines << u"Vrcholy :"_s;
    for (int i = 1; i <= polygon.GetVertexCount(); ++i) {
        line << u'V';
        line.Whole(i) << u"\t: [";
        line.Fixed(polygon.GetVertexCoord(i, 1), 2) << u" ; ";
        line.Fixed(polygon.GetVertexCoord(i, 2), 2) << u']';
        lines << line.Take();
    }
    line << u"Střed\t: [";
    line.Fixed(polygon.GetCentreCoord(1), 2) << u" ; ";
    line.Fixed(polygon.GetCentreCoord(2), 2) << u']';
    lines << line.Take();
    lines << u"Poslední transformační matice"_s;
    common::AddMatrixRows(lines, line, last);
    return lines;
}

} // namespace plane
