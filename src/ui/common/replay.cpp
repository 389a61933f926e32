#include "ui/common/replay.h"

#include <QApplication>
#include <QEvent>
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
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: // a key that is a shortcut reaches no widget as a press
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        Stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace common
