#pragma once

#include "ui/common/error_report.h"

#include <QAction>
#include <QMenu>
#include <QString>

class QFrame;
class QMainWindow;
class QMenuBar;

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

// Captions carry their accelerator letter ("&Soubor"): Alt and the letter open a
// menu, the letter alone chooses an item of an open one.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption);
QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption);

// A menu item whose handler runs under the general error report.
template <typename Window>
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, Window* window,
                     void (Window::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, window, Guarded([window, handler] { (window->*handler)(); }));
    return action;
}

// Tab follows the visual order of the panel: its group boxes top to bottom, then
// left to right, and within each group its rows top to bottom, each row left to right.
void OrderTabsByPosition(QWidget* panel);

// The same, put before `before` in its menu.
template <typename Window>
QAction* InsertMenuItem(QMenu* menu, QAction* before, const char* name, const QString& caption, Window* window,
                        void (Window::*handler)())
{
    QAction* action = AddMenuItem(menu, name, caption, window, handler);
    menu->insertAction(before, action);
    return action;
}

// Ctrl+Q does what the window's "Zavřít" does, from any of the program's windows
// while this one is open (its Info window and the log viewer too).
void MakeQuitCommand(QAction* zavrit);

} // namespace common
