#include "model/plane/plane_info.h"

#include "model/common/numbers.h"

namespace plane {

using namespace Qt::StringLiterals;

using common::FormatFixed;
using common::FormatG;

QStringList PlaneInfoText(const WorldRect& world, const CPolygon& polygon, const PlaneMatrix& last)
{
    QStringList lines;
    lines.reserve(8 + CPolygon::MaxVertices);
    lines << u"Osa X: <"_s + FormatG(world.xmin) + u" ; "_s + FormatG(world.xmax) + u'>';
    lines << u"Osa Y: <"_s + FormatG(world.ymin) + u" ; "_s + FormatG(world.ymax) + u'>';
    lines << u"Vrcholy :"_s;
    for (int i = 1; i <= polygon.GetVertexCount(); ++i)
        lines << u'V' + QString::number(i) + u"\t: ["_s + FormatFixed(polygon.GetVertexCoord(i, 1), 2) +
                     u" ; "_s + FormatFixed(polygon.GetVertexCoord(i, 2), 2) + u']';
    lines << u"Střed\t: ["_s + FormatFixed(polygon.GetCentreCoord(1), 2) + u" ; "_s +
                 FormatFixed(polygon.GetCentreCoord(2), 2) + u']';
    lines << u"Poslední transformační matice"_s;
    for (int r = 1; r <= 3; ++r)
        lines << u'\t' + FormatFixed(last(r, 1), 3) + u'\t' + FormatFixed(last(r, 2), 3) + u'\t' +
                     FormatFixed(last(r, 3), 3);
    return lines;
}

} // namespace plane
