#include "ui/common/replay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace common {

Replay::Replay(QWidget* view) : QObject(view), view_(view)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Replay::Frame);
}

void Replay::Start(std::vector<Factor> factors)
{
    Stop();
    if (factors.empty())
        return;
    factors_ = std::move(factors);
    const QScreen* screen = view_->screen();
    const double rate = screen && screen->refreshRate() >= 1.0 ? screen->refreshRate() : 60.0;
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
    shown_ = ReplayProduct(factors_, 0.0);
    qApp->installEventFilter(this);
    clock_.start();
    timer_.start();
    view_->update();
}

void Replay::Stop()
{
    if (!shown_)
        return;
    if (!takingEscape_)
        qApp->removeEventFilter(this);
    timer_.stop();
    shown_.reset();
    factors_.clear();
    view_->update();
}

void Replay::Frame()
{
    const double progress = static_cast<double>(clock_.elapsed()) / FactorMilliseconds;
    if (progress >= static_cast<double>(factors_.size())) {
        Stop();
        return;
    }
    shown_ = ReplayProduct(factors_, progress);
    view_->update();
}

bool Replay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The Esc that stops a replay does only that: it is kept from every
        // window and field (a window would close) until the key is let go.
        if (type == QEvent::KeyRelease) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && takingEscape_) {
                takingEscape_ = false;
                if (!shown_)
                    qApp->removeEventFilter(this);
            }
            return true;
        }
        if (shown_ || takingEscape_) {
            takingEscape_ = true;
            Stop();
            event->accept();
            return true;
        }
    }
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: // a key that is a shortcut reaches no widget as a press
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        if (takingEscape_ && !shown_) {
            // Esc was let go where the program did not see it.
            takingEscape_ = false;
            qApp->removeEventFilter(this);
        }
        Stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace common
