/*
 * Builds the grid shared by the workspace windows and swaps its two panels. BuildWorkspaceLayout
 * returns the pointers that ShowPanel later needs, and the widgets belong to the window through
 * its central widget.
 */
#include "ui/common/workspace_layout.h"

#include "ui/common/paint_box.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <algorithm>
#include <tuple>
#include <vector>

namespace common {

namespace {

QFrame* AddPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

} // namespace

WorkspaceLayout BuildWorkspaceLayout(QMainWindow* window, int staticWidth, int dynamicHeight,
                                     const QString& viewName)
{
    auto* central = new QWidget(window);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    WorkspaceLayout layout{AddPanel(central, "pnl1"), new PaintBox(central), AddPanel(central, "pnl2")};
    layout.pnl1->setFixedWidth(staticWidth);
    layout.pnl2->setFixedHeight(dynamicHeight);
    layout.pb1->setObjectName(QStringLiteral("pb1"));
    layout.pb1->setAccessibleName(viewName);
    // The panels have one fixed dimension each, so the drawing surface takes up the room a resize
    // gives or takes.
    layout.pb1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(layout.pnl1, 0, 0);
    grid->addWidget(layout.pb1, 0, 1);
    grid->addWidget(layout.pnl2, 1, 0, 1, 2);
    window->setCentralWidget(central);
    return layout;
}

void ShowPanel(QMainWindow* window, const WorkspaceLayout& layout, bool staticPanel)
{
    layout.pnl1->setVisible(staticPanel);
    layout.pnl2->setVisible(!staticPanel);
    // The order matters: the window's layout first sizes the central widget, then the grid shares
    // that size out. Otherwise both would wait for the event loop.
    window->layout()->activate();
    window->centralWidget()->layout()->activate();
}

} // namespace common
