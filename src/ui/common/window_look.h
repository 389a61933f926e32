#pragma once

class QWidget;

namespace common {

// The window face colour as background and the program's 8-point font.
void ApplyWindowLook(QWidget* window);

} // namespace common
