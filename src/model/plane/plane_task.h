#pragma once

#include "model/common/task.h"

namespace plane {

// Tasks in the plane: the kinds of factor of the chains; the start figure is a
// polygon of 3 to 10 vertices given in the task itself.
const common::TaskFigures& PlaneTaskFigures();

} // namespace plane
