#pragma once

#include "model/space/space_matrix.h"

#include <QStringList>

namespace space {

class CTeleso;

// The Info text of the space view: the vertices (or that no solid is loaded) and
// rows 1 to 3, columns 1 to 3 of the last matrix.
QStringList SpaceInfoText(const CTeleso* solid, const SpaceMatrix& last);

} // namespace space
