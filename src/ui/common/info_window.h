#pragma once

#include <QStringList>
#include <QWidget>
#include <QByteArray>
#include <functional>
#include <optional>

namespace common {
class LinesView;
}

// The Info window: one read-only memo, rewritten by the current workspace's view.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner);
    // A tool window of the same kind with a text of its own ("Složení transformace").
    TForm6(QWidget* owner, const char* objectName, const QString& title, QRect placement);

    // Clears the memo and adds the lines in order.
    void SetLines(const QStringList& lines);
    // The same with lines made from a snapshot of the view's state: while the
    // window is hidden they are made only when it is shown or they are read.
    void SetLines(std::function<QStringList()> make);
    // The same, with `inputs` giving the bytes of the state the lines are made
    // from: lines last made from the very same bytes, and nothing set since, stay
    // as they are (a paint that moves nothing Info lists makes no text).
    void SetLines(std::function<QStringList()> make, std::function<QByteArray()> inputs);
    // The memo's lines as last set.
    QStringList Lines() const;

    common::LinesView* mmo1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowLines();
    mutable std::function<QStringList()> pending_;
    mutable std::function<QByteArray()> pendingInputs_;
    // What the lines shown were made from, when they came with their inputs.
    mutable std::optional<QByteArray> madeFrom_;
    mutable QStringList lines_;
    bool stale_ = false;
};
