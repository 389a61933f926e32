/*
 * Builds the lines of the information text from the vertices and the last matrix, reusing one
 * NumberLine for the numbers.
 */
#include "model/space/space_info.h"

#include "model/common/numbers.h"
#include "model/space/solid.h"

namespace space {

using namespace Qt::StringLiterals;

QStringList SpaceInfoText(const CTeleso* solid, const SpaceMatrix& last)
{
    common::NumberLine line;
    QStringList lines;
    // Room for the fullest case: two headings, three matrix rows and 100 vertices. A null solid
    // gives a message, a solid without vertices just the heading.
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

} // namespace space
