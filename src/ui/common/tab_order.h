#pragma once

class QWidget;

namespace common {

// Tab follows the visual order of the panel: its group boxes top to bottom, then
// left to right, and within each group its rows top to bottom, each row left to right.
void OrderTabsByPosition(QWidget* panel);

} // namespace common
