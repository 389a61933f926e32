#pragma once

#include "model/common/task.h"

namespace space {

// Tasks in space: the kinds of factor of the chains, a solid read from the
// solid file format's bytes, the stock solids by name ("krychle", "kvadr",
// "komjehlan" in ./objekty).
const common::TaskFigures& SpaceTaskFigures();

} // namespace space
