#pragma once

// The program after its application object exists: the start-up windows in
// their order, the event loop, and the end. Returns the exit status.
namespace app {
int Run();
} // namespace app
