#pragma once

#include "model/common/composition.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

class QWidget;

namespace common {

// "Přehrát": the last matrix shown again on the picture, factor by factor, each
// growing from nothing to itself in half a second, a frame at each of the
// screen's refreshes. It only says what to draw: the workspace's state is never
// touched. Any click, key or wheel anywhere in the program ends it at once, as
// does Stop; then the real state is drawn again. An Esc that ends it does nothing
// else.
class Replay : public QObject {
    Q_OBJECT
public:
    static constexpr int FactorMilliseconds = 500;

    // `view` is repainted at each frame and at the end.
    explicit Replay(QWidget* view);

    // Starts anew with these factors; nothing happens without any.
    void Start(std::vector<Factor> factors);
    void Stop();
    bool IsRunning() const { return shown_.has_value(); }
    // The product of the factors as far as the replay has got, to be applied to
    // the figure before the last matrix; none when the real state is to be drawn.
    const Factor* Shown() const { return shown_ ? &*shown_ : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Frame();

    QWidget* view_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::vector<Factor> factors_;
    std::optional<Factor> shown_;
    // An Esc ended the replay and is not let go yet: its press and release are kept.
    bool takingEscape_ = false;
};

} // namespace common
