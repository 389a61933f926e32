#include "model/plane/plane_task.h"

#include "model/plane/plane_chain.h"

namespace plane {

namespace {

const common::TaskFigures Figures{&PlaneChainKinds(), nullptr, nullptr};
// Known to every reader of a class's results as the program starts.
[[maybe_unused]] const bool Registered = (common::RegisterTaskWorkspace(&Figures), true);

} // namespace

const common::TaskFigures& PlaneTaskFigures() { return Figures; }

} // namespace plane
