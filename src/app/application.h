#pragma once

// The program after its application object exists: the start-up windows in
// their order, the event loop, and the end. Returns the exit status.
namespace app {
// The application's name and desktop id, which also name its per-user data directory.
void Identify();
int Run();
} // namespace app
