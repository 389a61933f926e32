#include "model/space/space_info.h"

#include "model/common/numbers.h"
#include "model/space/solid.h"

namespace space {

using common::FormatFixed;
using namespace Qt::StringLiterals;

QStringList SpaceInfoText(const CTeleso* solid, const SpaceMatrix& last)
{
    QStringList lines;
    lines.reserve(5 + CTeleso::Capacity);
    lines << u"Vrcholy:"_s;
    if (!solid)
        lines << u"Neni načteno žádné těleso"_s;
    else
        for (int i = 1; i <= solid->GetVertexCount(); ++i)
            lines << u'V' + QString::number(i) + u": ["_s + FormatFixed(solid->GetX(i), 2) + u" ; "_s +
                         FormatFixed(solid->GetY(i), 2) + u" ; "_s + FormatFixed(solid->GetZ(i), 2) + u" ]"_s;
    lines << u"Posledni transformační matice:"_s;
    for (int r = 1; r <= 3; ++r)
        lines << u'\t' + FormatFixed(last(r, 1), 3) + u'\t' + FormatFixed(last(r, 2), 3) + u'\t' +
                     FormatFixed(last(r, 3), 3);
    return lines;
}

} // namespace space
