/*
 * Collects the panel's descendants that accept Tab, sorts them by group corner, row and left edge,
 * and links each to the next with setTabOrder.
 */
#include "ui/common/tab_order.h"

#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace common {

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
        // A control outside any group box counts as a group at its own corner. Halving the height
        // compares centres: one 20 high at y 10 and one 24 high at y 8 both give 22 / 4 = 5, the
        // same row.
        places.push_back({group == panel ? at : group->mapTo(panel, QPoint(0, 0)),
                          (at.y() + control->height() / 2 + 2) / 4, at.x(), control});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.Key() < b.Key(); });
    for (std::size_t i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].control, places[i].control);
}

} // namespace common
