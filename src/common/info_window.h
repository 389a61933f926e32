#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

// The Info window: one read-only memo, rewritten by the current workspace's view.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner);

    // Clears the memo and adds the lines in order.
    void SetLines(const QStringList& lines);
    QStringList Lines() const;

    QPlainTextEdit* mmo1;
};
