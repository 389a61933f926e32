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
    window->layout()->activate();
    window->centralWidget()->layout()->activate();
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void MakeQuitCommand(QAction* zavrit)
{
    zavrit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    zavrit->setShortcutContext(Qt::ApplicationShortcut);
}

void OrderTabsByPosition(QWidget* panel)
{
    struct Place {
        QPoint group; // the top left corner of the control's group box in the panel
        int row;      // the control's vertical centre, to 4 pixels
        int left;
        QWidget* control;
        auto Key() const { return std::tuple(group.y(), group.x(), row, left); }
    };
    std::vector<Place> places;
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* group = control->parentWidget();
        while (group != panel && !qobject_cast<QGroupBox*>(group))
            group = group->parentWidget();
        const QPoint at = control->mapTo(panel, QPoint(0, 0));
        places.push_back({group == panel ? at : group->mapTo(panel, QPoint(0, 0)),
                          (at.y() + control->height() / 2 + 2) / 4, at.x(), control});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.Key() < b.Key(); });
    for (std::size_t i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].control, places[i].control);
}

QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace common
