#pragma once

#include "model/common/task.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace common {

// "Vytvořit úlohu…" (frmVytvoritUlohu): a task made from the workspace as it
// stands. The start is the figure's original, the target (or the matrix given)
// what the figure has become since, and the composition since the original the
// teacher's own solution, shown here and kept in the file, never shown to the
// student. "Uložit…" writes the task file, which reads back to the same task.
class TaskMaker : public QDialog {
    Q_OBJECT
public:
    // `made` has the figures, the start, the target and the solution; the
    // dialog adds the title, the wording, the kind, the tolerance, the rule of
    // matching and the attempts. `solutionNames`: the composition's lines.
    TaskMaker(QWidget* parent, Task made, QStringList solutionNames);

    // The task as the fields give it; false with the reason when a field does not do.
    bool Made(Task& task, QString& reason) const;
    // Writes the task to `path` and checks that it reads back; false with the message said.
    bool SaveTo(const QString& path);

    QLineEdit* edtNazev;
    QPlainTextEdit* mmoZadani;
    QComboBox* cmbDruh;
    QLineEdit* edtTolerance;
    QCheckBox* chkMnozina;
    QSpinBox* edtPokusy;
    QPlainTextEdit* mmoReseni;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

private:
    Task made_;
    QStringList solutionNames_;
};

} // namespace common
