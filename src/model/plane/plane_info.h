#pragma once

#include "model/plane/plane_matrix.h"
#include "model/plane/polygon.h"
#include "model/plane/world_mapping.h"

#include <QStringList>

namespace plane {

// The Info text of the plane view: axis ranges, vertices, centre, last matrix.
QStringList PlaneInfoText(const WorldRect& world, const CPolygon& polygon, const PlaneMatrix& last);

} // namespace plane
