#pragma once

class QWidget;

namespace common {

// Places a window by its outer size in pixels: Qt sizes the client area, so the
// frame of a classic captioned window (4-pixel borders, 19-pixel caption) is taken off.
void PlaceWindow(QWidget* window, int x, int y, int outerWidth, int outerHeight);

// The window face colour as background and the program's 8-point font.
void ApplyWindowLook(QWidget* window);

} // namespace common
