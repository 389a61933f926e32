#pragma once

// The program as a command: `zerkavo --check FILE…`, `--help`, `--version`. It
// runs on a core application only, before any window system is touched, so it
// needs no display.
namespace app {

// Whether the arguments ask for the command (any of --check, --help, -h,
// --help-all, --version, -v before a "--").
bool WantsCommandLine(int argc, char* argv[]);

// Runs it and returns the exit status: for --check 0 when every file reads and
// 1 otherwise; 2 for a usage error.
int RunCommandLine(int argc, char* argv[]);

} // namespace app
