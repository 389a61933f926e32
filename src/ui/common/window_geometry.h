#pragma once

#include <QPoint>

class QWidget;

namespace common {

// Where a window of the given outer size placed at (x, y) opens: moved, never
// shrunk, into the available geometry of the screen at (x, y); a window larger
// than the screen keeps its top left corner on it.
QPoint OnScreen(int x, int y, int outerWidth, int outerHeight);

// Places a window by its outer size in pixels: Qt sizes the client area, so the
// frame of a classic captioned window (4-pixel borders, 19-pixel caption) is taken off.
// The position is kept on the screen (OnScreen).
void PlaceWindow(QWidget* window, int x, int y, int outerWidth, int outerHeight);

} // namespace common
