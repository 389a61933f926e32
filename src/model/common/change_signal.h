#pragma once

#include <QObject>

namespace common {

// Announces that a workspace's model has changed, its figure or its last matrix,
// so that the window follows in one place: it connects changed() once to its
// repaint and its Info text. Each workspace's state module owns one.
class ChangeSignal : public QObject {
    Q_OBJECT
signals:
    void changed();
};

} // namespace common
