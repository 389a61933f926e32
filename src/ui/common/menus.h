#pragma once

#include "ui/common/error_report.h"

#include <QAction>
#include <QMenu>
#include <QString>

class QMenuBar;

namespace common {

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

// A menu item as AddMenuItem makes it, put before `before` in its menu.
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
