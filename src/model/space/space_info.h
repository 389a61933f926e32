#pragma once

#include "model/space/space_matrix.h"

#include <QByteArray>
#include <QStringList>

namespace space {

class CTeleso;

// The Info text of the space view: the vertices (or that no solid is loaded) and
// rows 1 to 3, columns 1 to 3 of the last matrix.
QStringList SpaceInfoText(const CTeleso* solid, const SpaceMatrix& last);
// The bytes SpaceInfoText reads (whether a solid is loaded, its vertices, the
// matrix, the locale's decimal separator): the same bytes, the same text.
QByteArray SpaceInfoInputs(const CTeleso* solid, const SpaceMatrix& last);

} // namespace space
