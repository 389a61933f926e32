#pragma once

namespace common {

// Makes every LinesView one read-only text of many lines for screen readers,
// with its selection (a factory of QAccessible). The program installs it once at
// its start; installing it again does nothing.
void InstallLinesViewAccessibility();

} // namespace common
