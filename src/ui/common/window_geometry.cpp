#include "ui/common/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace common {

namespace {
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;
} // namespace

QPoint OnScreen(int x, int y, int outerWidth, int outerHeight)
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {x, y};
    const QRect free = screen->availableGeometry();
    // Moved left and up until the far edges are on the screen, then right and down
    // until the top left corner is: a window larger than the screen keeps its
    // title bar and menu reachable.
    x = std::max(std::min(x, free.x() + free.width() - outerWidth), free.x());
    y = std::max(std::min(y, free.y() + free.height() - outerHeight), free.y());
    return {x, y};
}

void PlaceWindow(QWidget* window, int x, int y, int outerWidth, int outerHeight)
{
    window->move(OnScreen(x, y, outerWidth, outerHeight));
    window->resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
}

} // namespace common
