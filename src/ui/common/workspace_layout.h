#pragma once

#include <QString>

class QFrame;
class QMainWindow;

namespace common {

class PaintBox;

// What the two workspace windows share in their layout: the static panel docked
// left, the drawing surface beside it and the dynamic panel docked at the bottom.
struct WorkspaceLayout {
    QFrame* pnl1;
    PaintBox* pb1;
    QFrame* pnl2;
};

WorkspaceLayout BuildWorkspaceLayout(QMainWindow* window, int staticWidth, int dynamicHeight,
                                     const QString& viewName);

// Shows the static panel (true) or the dynamic one and lays the window out anew,
// so that the drawing surface has its new size before the caller reads it.
void ShowPanel(QMainWindow* window, const WorkspaceLayout& layout, bool staticPanel);

} // namespace common
