/*
 * Defines the two shared, changeable colours, both black at program start.
 */
#include "model/common/colours.h"

namespace common {

ColourValue AxisColor = Black;
ColourValue PolygonColor = Black;

} // namespace common
