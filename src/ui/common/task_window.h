#pragma once

#include "model/common/task.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace common {

class LinesView;

// "Úloha" (frmUloha): a tool window of its workspace with the open task's
// title, wording and, for "urci-obraz", the matrix given (and in space a table
// for the image's coordinates); the attempts so far, "Zkontrolovat" and what
// the last check said.
class TaskWindow : public QWidget {
    Q_OBJECT
public:
    // `check` makes the verdict of the answer as it stands, or none when there
    // is none to check (it has said why).
    TaskWindow(QWidget* owner, Task task, std::function<std::optional<TaskVerdict>()> check);

    const Task& Value() const { return task_; }
    int Attempts() const { return attempts_; }
    // Whether another attempt may be checked.
    bool CanCheck() const;
    // Checks the answer once, counts the attempt and shows the verdict; none
    // when nothing was checked.
    std::optional<TaskVerdict> Check();
    // The image's vertices as typed into the table (space, "urci-obraz"); false
    // with the message said when a cell does not read.
    bool TypedImage(std::vector<ChainPoint>& vertices) const;

    QLabel* lblNazev;
    QLabel* lblZadani;
    QLabel* lblCisla = nullptr; // the numbers drawn, for a task with choices
    LinesView* mmoMatice = nullptr;
    QTableWidget* tblObraz = nullptr;
    QLabel* lblPokusy;
    QPushButton* btnZkontrolovat;
    QLabel* lblVysledek;

private:
    void ShowAttempts();
    Task task_;
    std::function<std::optional<TaskVerdict>()> check_;
    int attempts_ = 0;
};

} // namespace common
