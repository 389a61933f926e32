/*
 * Creates menus and submenus with object names, and gives a quit action its shortcut.
 */
#include "ui/common/menus.h"

#include <QKeySequence>
#include <QMenuBar>

namespace common {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void MakeQuitCommand(QAction* zavrit)
{
    zavrit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // With the default context the shortcut would work only while the action's own window is
    // active.
    zavrit->setShortcutContext(Qt::ApplicationShortcut);
}

} // namespace common
