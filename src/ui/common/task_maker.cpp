/*
 * Completes a partly filled task from a dialog's fields and writes it to a file the user chooses.
 * The save button asks for a path and hands it to SaveTo, which has Made merge the fields into a
 * copy of made_, turns the result into text, reads that text back and only then writes it. The
 * dialog accepts only after a successful write; a failure is reported and leaves it open with its
 * fields as they were. made_ and solutionNames_ do not change after construction, so saving can be
 * tried again.
 */
#include "ui/common/task_maker.h"

#include "model/common/file_writer.h"
#include "model/common/numbers.h"
#include "ui/common/class_settings.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace common {

// The body reads made_ and solutionNames_, because the parameters have already been moved from.
TaskMaker::TaskMaker(QWidget* parent, Task made, QStringList solutionNames)
    : QDialog(parent), made_(std::move(made)), solutionNames_(std::move(solutionNames))
{
    setObjectName(u"frmVytvoritUlohu"_s);
    setWindowTitle(u"Vytvořit úlohu"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    edtNazev = new QLineEdit(this);
    edtNazev->setObjectName(u"edtNazev"_s);
    form->addRow(u"&Název:"_s, edtNazev);
    mmoZadani = new QPlainTextEdit(this);
    mmoZadani->setObjectName(u"mmoZadani"_s);
    // Tab goes on to the next field instead of putting a tab character into the wording.
    mmoZadani->setTabChangesFocus(true);
    form->addRow(u"&Zadání:"_s, mmoZadani);
    cmbDruh = new QComboBox(this);
    cmbDruh->setObjectName(u"cmbDruh"_s);
    // Each item carries its kind's number as data, so Made does not depend on the words shown or
    // their order.
    for (const TaskKind kind : {TaskKind::FindTransformation, TaskKind::ImageOf, TaskKind::BuildChain})
        cmbDruh->addItem(TaskKindWord(kind), int(kind));
    form->addRow(u"&Druh:"_s, cmbDruh);
    edtTolerance = new QLineEdit(FormatG(made_.tolerance), this);
    edtTolerance->setObjectName(u"edtTolerance"_s);
    form->addRow(u"&Tolerance:"_s, edtTolerance);
    chkMnozina = new QCheckBox(u"Vrcholy v libovolném &pořadí"_s, this);
    chkMnozina->setObjectName(u"chkMnozina"_s);
    form->addRow(QString(), chkMnozina);
    edtPokusy = new QSpinBox(this);
    edtPokusy->setObjectName(u"edtPokusy"_s);
    // The special text replaces the minimum, so 0 shows as "bez omezení"; TaskWindow::CanCheck
    // likewise takes 0 attempts as no limit.
    edtPokusy->setRange(0, 1000);
    edtPokusy->setSpecialValueText(u"bez omezení"_s);
    form->addRow(u"&Pokusů:"_s, edtPokusy);
    // The teacher's own solution: for the teacher's eyes only.
    mmoReseni = new QPlainTextEdit(solutionNames_.join(u'\n'), this);
    mmoReseni->setObjectName(u"mmoReseni"_s);
    mmoReseni->setReadOnly(true);
    form->addRow(u"Řešení (studentovi se neukáže):"_s, mmoReseni);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    layout->addLayout(buttons);
    btnUlozit = AddDialogButton(this, buttons, "btnUlozit", u"&Uložit…"_s, [this] {
        const QString path = ChooseFile(this, "dlgUlozitUlohu", u"Uložit úlohu"_s, QFileDialog::AcceptSave,
                                        TasksFolder(), {u"Úloha (*.uloha)"_s});
        if (!path.isEmpty() && SaveTo(path))
            accept();
    });
    btnUlozit->setDefault(true);
    btnZrusit = AddDialogButton(this, buttons, "btnZrusit", u"Zrušit"_s, [this] { reject(); });
}

// Stops at the first field that fails, title before tolerance. On false, `task` is only partly
// filled and must not be used. For ImageOf with a matrix the target is computed anew from the
// start, so the two agree.
bool TaskMaker::Made(Task& task, QString& reason) const
{
    task = made_;
    // Blanks at the ends go and inner runs shrink to one, so a title of spaces alone counts as
    // empty.
    task.title = edtNazev->text().simplified();
    if (task.title.isEmpty()) {
        reason = u"Úloha potřebuje název."_s;
        return false;
    }
    task.wording = mmoZadani->toPlainText().split(u'\n');
    for (QString& line : task.wording)
        line = line.trimmed();
    task.kind = TaskKind(cmbDruh->currentData().toInt());
    const std::optional<double> tolerance = ParseReal(edtTolerance->text());
    // The negated comparison also refuses NaN: 0 and -1 fail, 0.5 passes.
    if (!tolerance || !(*tolerance > 0.0)) {
        reason = u"Tolerance „%1“ má být kladné reálné číslo."_s.arg(edtTolerance->text());
        return false;
    }
    task.tolerance = *tolerance;
    task.asSet = chkMnozina->isChecked();
    task.attempts = edtPokusy->value();
    // "urci-obraz" gives the matrix; the others the target's vertices.
    if (task.kind != TaskKind::ImageOf)
        task.matrix.reset();
    else if (task.matrix)
        task.target = Moved(task.start, *task.matrix);
    return true;
}

bool TaskMaker::SaveTo(const QString& path)
{
    Task task;
    QString reason;
    if (!Made(task, reason)) {
        ReportError(reason);
        return false;
    }
    const QByteArray text = TaskFileText(task, solutionNames_);
    // What is written must read back: a figure the reader would refuse is said now.
    const TaskFigures* known[] = {task.figures};
    // The text is read against this task's own figures, before anything touches the disk, so a
    // refused task leaves an existing file at `path` as it was.
    const TaskRead back = ReadTaskBytes(text.constData(), std::size_t(text.size()), known);
    if (!back.read) {
        ReportError(u"Z tohoto útvaru úlohu vytvořit nelze: %1"_s.arg(back.reason));
        return false;
    }
    WriteProblem problem;
    if (!WriteFileWhole(path, text, problem)) {
        ReportError(WriteProblemMessage(u"Soubor"_s, QDir::toNativeSeparators(path), problem));
        return false;
    }
    return true;
}

} // namespace common
