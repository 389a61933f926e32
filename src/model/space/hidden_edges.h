#pragma once

#include "model/space/solid.h"

#include <bitset>

namespace space {

// "Skryté hrany čárkovaně": the edges of the solid (numbered from 1) that lie only
// on faces turned away from the viewer of the fixed projection, as the solid
// stands. A face is turned away when its outward side faces away from the view
// direction; outward follows the faces' vertex order where the faces close the
// solid and each edge between two of them is run through in opposite directions,
// and otherwise the side away from the solid's centre. None are hidden when the
// solid has no faces, or its faces do not close it (an edge of a face that is not
// the edge of exactly one other face); an edge on no face, or on a face seen edge
// on, is never hidden.
using EdgeSet = std::bitset<CTeleso::Capacity + 1>;
EdgeSet HiddenEdges(const CTeleso& solid);
// The same for any view: a face is turned away when its outward side faces away
// from the direction towards the viewer or, for an eye at a point (perspective),
// from the eye as seen from the face's middle.
struct Viewer;
EdgeSet HiddenEdges(const CTeleso& solid, const Viewer& viewer);

// The direction from the solid towards the viewer of the fixed projection.
SpacePoint TowardsViewer();

} // namespace space
