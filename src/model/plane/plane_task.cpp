#include "model/plane/plane_task.h"

#include "model/plane/plane_chain.h"

namespace plane {

namespace {

const common::TaskFigures Figures{&PlaneChainKinds(), nullptr, nullptr};

} // namespace

const common::TaskFigures& PlaneTaskFigures() { return Figures; }

} // namespace plane
