/*
 * Runs a workspace window: its menus, its tool windows, the task being solved and the refresh
 * after a change of the figure. The figure itself is reached through the callbacks in tools_, so
 * AddToolsMenu has to store them before a command, a task or a ghost can use them. A change
 * arrives through Follow and ends in Refresh, which updates the picture, the texts and the open
 * tool windows. A task goes from OpenTask through CheckAnswer, which collects the attempts, to
 * HandInTask, which writes them out. The tool windows are made at first use or with the menu, and
 * pointers that may be null are tested.
 */
#include "ui/common/workspace_window.h"

#include "model/common/action_log.h"
#include "model/common/change_signal.h"
#include "model/common/history.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/class_settings.h"
#include "ui/common/results_window.h"
#include "ui/common/task_maker.h"
#include "ui/common/task_window.h"
#include "ui/common/paint_box.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/menus.h"
#include "ui/common/picture_export.h"
#include "model/common/composition.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/own_matrix_dialog.h"
#include "ui/common/paint_box.h"
#include "ui/common/replay.h"
#include "ui/common/view_options.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QFont>
#include <QMenuBar>
#include <QShortcut>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace common {

WorkspaceWindow::WorkspaceWindow(const Look& look) : logBaseName_(look.logBaseName)
{
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(look.title);
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(this);
    // Comes after ApplyWindowLook, which sets a font of its own and would undo this size. Zero or
    // less keeps the 8-point font.
    if (look.fontPixels > 0) {
        QFont sized = font();
        sized.setPixelSize(look.fontPixels);
        setFont(sized);
    }
    PlaceWindow(this, look.outer.x(), look.outer.y(), look.outer.width(), look.outer.height());
    layout_ = BuildWorkspaceLayout(this, look.staticWidth, look.dynamicHeight, look.viewName);
    pnl1 = layout_.pnl1;
    pb1 = layout_.pb1;
    pnl2 = layout_.pnl2;
    // The surface calls back into this window for its painting and its resizing, so pb1Paint and
    // FormResize are the places where a workspace draws and measures.
    pb1->onPaint = [this](Canvas& canvas) { pb1Paint(canvas); };
    pb1->onResize = [this] { FormResize(); };
    menuBar()->setObjectName(u"mm1"_s);
}

WorkspaceWindow::~WorkspaceWindow()
{
    // The focus leaves the window's controls while its QWidget part goes: by then
    // nothing of this window may be called.
    disconnect(focusFollowed_);
}

// Has to run before the Info command can be used, because mniInfo1Click shows InfoWindow without
// testing it. Both pointers lead to the same window.
void WorkspaceWindow::CreateInfoWindow(QWidget* owner)
{
    InfoWindow = new TForm6(owner);
    Form6 = InfoWindow;
}

void WorkspaceWindow::AddEditAndViewMenus(QCheckBox* axes)
{
    axes_ = axes;
    QMenuBar* mm1 = menuBar();
    mniUpravit1 = AddMenu(mm1, "mniUpravit1", u"&Upravit"_s);
    mniBarvaos1 = AddMenuItem(mniUpravit1, "mniBarvaos1", u"&Barvy"_s, this, &WorkspaceWindow::mniBarvaos1Click);
    mniSmazat1 = AddMenuItem(mniUpravit1, "mniSmazat1", u"&Smazat"_s, this, &WorkspaceWindow::btn2Click);
    mnipravy1 = AddMenu(mm1, "mnipravy1", u"&Zobrazit"_s);
    mniInfo1 = AddMenuItem(mnipravy1, "mniInfo1", u"&Info"_s, this, &WorkspaceWindow::mniInfo1Click);
    mniOsy1 = AddMenuItem(mnipravy1, "mniOsy1", u"&Osy"_s, this, &WorkspaceWindow::mniOsy1Click);
    mniOsy1->setCheckable(true);
    mniOsy1->setChecked(axes->isChecked());
    mniLogfile1 = AddMenuItem(mnipravy1, "mniLogfile1", u"&Logfile"_s, this, &WorkspaceWindow::mniLogfile1Click);
    // Whoever switches the axes, the command and the box show the same, and the view follows.
    connect(axes, &QCheckBox::toggled, this, [this](bool on) {
        // QCheckBox and QAction emit toggled only when their state really changes, so the box and
        // the command can set each other without going round in circles.
        mniOsy1->setChecked(on);
        pb1->update();
    });
}

// Fills the menu from the callbacks of one workspace. The commands read tools_ when they run, not
// when they are made, so it is stored first and has to stay valid as long as the window.
void WorkspaceWindow::AddToolsMenu(WorkspaceTools tools)
{
    tools_ = std::move(tools);
    mniNastroje1 = AddMenu(menuBar(), "mniNastroje1", u"&Nástroje"_s);
    AddTaskMenu();
    const auto item = [this](const char* name, const QString& caption, std::function<void()> run) {
        return AddTool(name, caption, std::move(run));
    };
    mniZpet1 = item("mniZpet1", u"&Zpět"_s, [this] { tools_.wayBack->Undo(); });
    mniZpet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mniZnovu1 = item("mniZnovu1", u"Z&novu"_s, [this] { tools_.wayBack->Redo(); });
    mniZnovu1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mniNastroje1->addSeparator();
    mniObnovit1 = item("mniObnovit1", u"&Obnovit původní"_s, [this] { tools_.restore(); });
    mniObnovit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mniNastroje1->addSeparator();
    mniPuvodni1 = item("mniPuvodni1", u"&Původní tvar"_s, [this] { pb1->update(); });
    mniPuvodni1->setCheckable(true);
    mniNastroje1->addSeparator();
    CompositionWindow = new TForm6(this, "frmSlozeni", u"Složení transformace"_s, QRect(770, 206, 380, 420));
    replay_ = new Replay(pb1);
    btnPrehrat = new QPushButton(u"Přehrát"_s, CompositionWindow);
    btnPrehrat->setObjectName(u"btnPrehrat"_s);
    // One guarded handler serves both the button and Ctrl+Space. The factors are fetched at each
    // start, so a replay follows the figure's latest action.
    const auto replay = Guarded([this] { replay_->Start(tools_.replay()); });
    connect(btnPrehrat, &QPushButton::clicked, this, replay);
    // At once, not after the button's pressed look.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), CompositionWindow), &QShortcut::activated, this, replay);
    CompositionWindow->layout()->addWidget(btnPrehrat);
    btnLatex = new QPushButton(u"Kopírovat jako LaTeX"_s, CompositionWindow);
    btnLatex->setObjectName(u"btnLatex"_s);
    connect(btnLatex, &QPushButton::clicked, this,
            Guarded([this] { QGuiApplication::clipboard()->setText(tools_.latex()); }));
    CompositionWindow->layout()->addWidget(btnLatex);
    mniSlozeni1 = item("mniSlozeni1", u"&Složení transformace"_s, [this] {
        CompositionWindow->show();
        CompositionWindow->raise();
    });
    mniVlastni1 = item("mniVlastni1", u"&Vlastní matice…"_s, [this] {
        // Made at the first use and kept, so later uses bring the same dialog back. It receives
        // copies of the callbacks, which is why tools_ must be complete by then.
        if (!OwnMatrix)
            OwnMatrix = new OwnMatrixDialog(this, {tools_.n, tools_.applyOwn, tools_.lastMatrix});
        OwnMatrix->show();
        OwnMatrix->raise();
        OwnMatrix->activateWindow();
    });
    mniRetezec1 = item("mniRetezec1", u"Řetězec trans&formací"_s, [this] { ShowChain(); });
    mniRetezec1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mniNastroje1->addSeparator();
    mniExportovat1 = item("mniExportovat1", u"&Exportovat obrázek…"_s, [this] { mniExportovat1Click(); });
    mniExportovat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mniTisk1 = item("mniTisk1", u"&Tisk…"_s, [this] { mniTisk1Click(); });
    mniTisk1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Key steps on one bar are one action until another control is used.
    focusFollowed_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // The old widget is null when the focus comes from outside the program. The cast then
        // gives null and the test stops before window() is called. Sliders of other windows do not
        // end this window's gesture.
        if (qobject_cast<QSlider*>(old) && old->window() == this)
            tools_.wayBack->EndGesture();
    });
    UpdateTools();
    CompositionWindow->SetLines(tools_.composition);
}

QAction* WorkspaceWindow::AddTool(const char* objectName, const QString& caption, std::function<void()> run)
{
    QAction* action = mniNastroje1->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    // An empty handler leaves the action unconnected, which AddViewOption relies on: it reacts to
    // toggled instead of triggered.
    if (run)
        connect(action, &QAction::triggered, this, Guarded(std::move(run)));
    return action;
}

QAction* WorkspaceWindow::AddViewOption(const char* objectName, const QString& caption, const QString& key)
{
    QAction* action = AddTool(objectName, caption, {});
    action->setCheckable(true);
    // Set before the connection below, so restoring the saved state does not write it back to the
    // configuration or repaint.
    action->setChecked(ViewOption(key));
    connect(action, &QAction::toggled, this, Guarded([this, action, key] {
                SetViewOption(key, action->isChecked());
                pb1->update();
            }));
    return action;
}

void WorkspaceWindow::AddCommonViewOptions(const QString& group)
{
    mniMrizka1 = AddViewOption("mniMrizka1", u"Mřížk&a"_s, group + u"/mrizka"_s);
    mniPopisky1 = AddViewOption("mniPopisky1", u"Pop&isky vrcholů"_s, group + u"/popisky"_s);
    mniSilneCary1 = AddViewOption("mniSilneCary1", u"Silné čár&y"_s, group + u"/silneCary"_s);
    // The saved state was set before anything was connected to toggled, so the surface has to be
    // told once by hand. Later changes reach it through the connection.
    pb1->SetThickLines(mniSilneCary1->isChecked());
    connect(mniSilneCary1, &QAction::toggled, pb1, &PaintBox::SetThickLines);
}

void WorkspaceWindow::mniExportovat1Click()
{
    const QString path = ChooseFile(this, "dlgExport", u"Exportovat obrázek"_s, QFileDialog::AcceptSave,
                                    QDir::currentPath(), {u"PNG (*.png)"_s, u"SVG (*.svg)"_s, u"PDF (*.pdf)"_s});
    if (path.isEmpty())
        return;
    WriteProblem problem;
    if (!ExportPicture(*pb1, path, problem))
        ReportError(WriteProblemMessage(u"Obrázek"_s, path, problem));
}

QString WorkspaceWindow::PrintCaption() const
{
    // The last action's matrix, as "Složení transformace" shows it.
    const QString heading = windowTitle() + u", "_s + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Without a last action there is no matrix to print, and the caption says so instead of
    // showing an empty one.
    const std::optional<Factor> action = tools_.actionMatrix();
    if (!action)
        return heading + u", zatím není nic složeno"_s;
    QStringList rows = MatrixRows(*action);
    // Tabs would not line up in a single line of text, so they become spaces: the rows "1", tab,
    // "0" and "0", tab, "1" are printed as "1 0; 0 1".
    for (QString& row : rows)
        row = row.trimmed().replace(u'\t', u' ');
    return heading + u", poslední matice: "_s + rows.join(u"; "_s);
}

void WorkspaceWindow::mniTisk1Click()
{
    QString message;
    if (!PrintPictureWithDialog(Picture(*pb1), this, PrintCaption(), message))
        ReportError(message);
}

void WorkspaceWindow::AddTaskMenu()
{
    mniUloha1 = AddMenu(menuBar(), "mniUloha1", u"Ú&loha"_s);
    // A helper of its own, because AddTool puts its actions into mniNastroje1 and these belong to
    // mniUloha1.
    const auto item = [this](const char* name, const QString& caption, std::function<void()> run) {
        QAction* action = mniUloha1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Guarded(std::move(run)));
        return action;
    };
    mniOtevritUlohu1 = item("mniOtevritUlohu1", u"&Otevřít úlohu…"_s, [this] {
        const QString path = ChooseFile(this, "dlgOtevritUlohu", u"Otevřít úlohu"_s, QFileDialog::AcceptOpen,
                                        TasksFolder(), {u"Úloha (*.uloha)"_s, u"Všechny soubory (*)"_s});
        if (!path.isEmpty())
            OpenTask(path);
    });
    mniOtevritUlohu1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mniZadani1 = item("mniZadani1", u"&Zadání"_s, [this] {
        if (TaskOfOwn) {
            TaskOfOwn->show();
            TaskOfOwn->raise();
        }
    });
    mniZkontrolovat2 = item("mniZkontrolovat2", u"Z&kontrolovat"_s, [this] {
        if (TaskOfOwn)
            TaskOfOwn->Check();
    });
    mniZkontrolovat2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    mniZavritUlohu1 = item("mniZavritUlohu1", u"Zavřít ú&lohu"_s, [this] { CloseTask(); });
    mniUloha1->addSeparator();
    mniOdevzdat1 = item("mniOdevzdat1", u"O&devzdat…"_s, [this] { HandInTask(); });
    mniUloha1->addSeparator();
    mniVytvoritUlohu1 = item("mniVytvoritUlohu1", u"&Vytvořit úlohu…"_s, [this] {
        const std::optional<Task> made = TaskFromFigure();
        if (!made) {
            ReportError(u"Úlohu lze vytvořit z útvaru, který má původní tvar: nejdřív útvar zadejte nebo načtěte."_s);
            return;
        }
        TaskMaker maker(this, *made, tools_.composition());
        maker.exec();
    });
    mniVysledky1 = item("mniVysledky1", u"Výsledky &třídy…"_s, [this] {
        // The known folder is used while it exists. Otherwise the user is asked, and a cancelled
        // choice leaves an open results window as it was.
        QString folder = ResultsFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = ChooseFolder(this, "dlgSlozkaVysledku", u"Složka s výsledky"_s, QDir::currentPath());
        if (folder.isEmpty())
            return;
        if (!ResultsOfOwn)
            ResultsOfOwn = new ResultsWindow(this, folder);
        else
            ResultsOfOwn->Show(folder);
        ResultsOfOwn->show();
        ResultsOfOwn->raise();
    });
    UpdateTaskMenu();
}

// Makes a task out of the figure's way from its original: the original is the start, the matrix
// since then is the solution. There is no task without an original, without the callback for its
// vertices, or with an empty start, which front() below could not bear.
std::optional<Task> WorkspaceWindow::TaskFromFigure() const
{
    if (!tools_.hasOriginal() || !tools_.originalVertices)
        return std::nullopt;
    Task task;
    task.figures = tools_.taskFigures;
    task.start = tools_.originalVertices();
    if (task.start.empty())
        return std::nullopt;
    if (tools_.originalSolid)
        task.startSolid = tools_.originalSolid();
    const Factor since = tools_.sinceOriginal();
    task.matrix = since;
    // The computed image serves as the target unless the figure has as many vertices as the start.
    // With 4 at the start and 5 now, the computed image stays.
    task.target = Moved(task.start, since);
    // The figure as it is, when it is the original moved (vertices typed since are the figure's own).
    const std::vector<ChainPoint> now = tools_.vertices();
    if (now.size() == task.start.size())
        task.target = now;
    task.solution = {MatrixLink(*tools_.chainKinds, since)};
    // A hundredth of the start's size, as a task file without a tolerance has it.
    double size = 0.0;
    // The matrix has one row more than the figure has coordinates, so n = 3 looks at k = 0 and 1.
    // The largest extent counts: x from 0 to 4 and y from 0 to 2 give size 4 and a tolerance of
    // 0.04.
    for (std::size_t k = 0; k + 1 < std::size_t(tools_.chainKinds->n); ++k) {
        double low = task.start.front()[k], high = low;
        for (const ChainPoint& p : task.start) {
            low = std::min(low, p[k]);
            high = std::max(high, p[k]);
        }
        size = std::max(size, high - low);
    }
    // A start whose points all coincide has size 0. The small constant keeps the tolerance above
    // zero.
    task.tolerance = size > 0.0 ? size / 100.0 : 1e-9;
    return task;
}

// Brings the task commands in line with TaskOfOwn. It has to be called after each change of that
// pointer, as OpenTask and CloseTask do, and after a check, which can change CanCheck.
void WorkspaceWindow::UpdateTaskMenu()
{
    if (!mniUloha1)
        return;
    mniZadani1->setEnabled(TaskOfOwn != nullptr);
    mniZkontrolovat2->setEnabled(TaskOfOwn != nullptr && TaskOfOwn->CanCheck());
    mniZavritUlohu1->setEnabled(TaskOfOwn != nullptr);
    mniOdevzdat1->setEnabled(TaskOfOwn != nullptr);
}

// Gives the saved name without asking when there is one. An empty result means that the user
// cancelled or typed a name outside 1 to 200 characters, and callers stop on it.
QString WorkspaceWindow::StudentNameAsked()
{
    const QString saved = StudentName(SavedStudentName());
    if (!saved.isEmpty())
        return saved;
    QInputDialog dialog(this);
    dialog.setObjectName(u"dlgJmeno"_s);
    dialog.setWindowTitle(u"Jméno studenta"_s);
    dialog.setLabelText(u"Vaše jméno (čísla úloh se podle něj losují a pod ním se odevzdává):"_s);
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString name = StudentName(dialog.textValue());
    if (name.isEmpty() || name.size() > 200) {
        ReportError(u"Jméno má mít 1 až 200 znaků."_s);
        return {};
    }
    QString message;
    // A name that could not be saved is still returned, so the work goes on and the question comes
    // again next time.
    if (!SaveStudentName(name, message))
        ReportError(message);
    return name;
}

// Writes the result of the open task into a folder. A folder passed in `chosen` is used without
// asking and is not remembered. False means that nothing was handed in: no task, no name, no
// folder, or a failed write, which is reported.
bool WorkspaceWindow::HandInTask(const QString& chosen)
{
    if (!TaskOfOwn)
        return false;
    const Task& task = TaskOfOwn->Value();
    // The name the task was opened with comes first, because the task's own numbers were drawn for
    // it. The question is asked only when the task was opened without a name.
    const QString student = taskStudent_.isEmpty() ? StudentNameAsked() : taskStudent_;
    if (student.isEmpty())
        return false;
    QString folder = chosen;
    if (folder.isEmpty()) {
        const QString start = ResultsFolder();
        folder = ChooseFolder(this, "dlgOdevzdat", u"Odevzdat do složky"_s,
                              start.isEmpty() || !QFileInfo(start).isDir() ? QDir::currentPath() : start);
        if (folder.isEmpty())
            return false;
        // Remembered only when it is not the class's own.
        if (folder != SystemClassFolders().results) {
            QString message;
            if (!SaveHandInFolder(folder, message))
                ReportError(message);
        }
    }
    TaskResult result;
    result.workspace = QString::fromLatin1(tools_.chainKinds->workspace);
    result.student = student;
    result.title = task.title;
    // Taken from the bytes that were read at opening, so a file changed on the disk since then
    // does not alter the digest.
    result.digest = TaskDigest(taskBytes_);
    result.drawn = task.drawn;
    result.attempts = taskAttempts_;
    // The last check decides: attempts that went wrong, right, wrong are handed in as not right,
    // and so is a task never checked.
    result.right = !taskAttempts_.empty() && taskAttempts_.back().right();
    result.matrix = tools_.sinceOriginal();
    // The chain goes along when the task asks for one, even from a hidden chain window. For other
    // kinds it goes along only while that window is visible.
    if (ChainOfOwn && (task.kind == TaskKind::BuildChain || ChainOfOwn->isVisible()))
        result.chain = ChainOfOwn->Links();
    QString message, path;
    if (!HandIn(folder, result, *tools_.chainKinds, message, &path)) {
        ReportError(message);
        return false;
    }
    TaskOfOwn->lblVysledek->setText(u"Odevzdáno do „%1“."_s.arg(QDir::toNativeSeparators(path)));
    return true;
}

// Reads and replaces the task. Until the reading has succeeded nothing of the current task is
// touched, so a bad file or a cancelled name question leaves it open.
bool WorkspaceWindow::OpenTask(const QString& path)
{
    const TaskFigures* known[] = {tools_.taskFigures};
    // Any workspace's word is known to the reader; one of another workspace is refused by name.
    QString student = StudentName(SavedStudentName());
    QByteArray bytes;
    TaskRead read = ReadTaskFile(path, known, tools_.taskFigures, student, &bytes);
    // A task with numbers of its own draws them for the student's name, asked for once.
    if (read.read && !read.value.drawn.empty() && student.isEmpty()) {
        student = StudentNameAsked();
        if (student.isEmpty())
            return false;
        // The second reading takes the bytes already in memory, so the task with its numbers drawn
        // comes from the same content as the first reading, and taskBytes_ matches it.
        read = ReadTaskBytes(bytes.constData(), std::size_t(bytes.size()), known, tools_.taskFigures, student);
    }
    if (!read.read) {
        ReportError(FileProblem(u"Soubor „%1“ nelze načíst: "_s.arg(QDir::toNativeSeparators(path)), read.line,
                                read.column, read.reason));
        return false;
    }
    CloseTask();
    taskBytes_ = bytes;
    taskStudent_ = student;
    taskAttempts_.clear();
    // The workspace takes over the task before its window exists. That window gets CheckAnswer as
    // its callback, which reads TaskOfOwn and so must not run before the assignment below.
    tools_.openTask(read.value);
    TaskOfOwn = new TaskWindow(this, read.value, [this] { return CheckAnswer(); });
    connect(TaskOfOwn->btnZkontrolovat, &QPushButton::clicked, this, [this] { UpdateTaskMenu(); });
    TaskOfOwn->show();
    TaskOfOwn->raise();
    UpdateTaskMenu();
    pb1->update();
    return true;
}

void WorkspaceWindow::CloseTask()
{
    if (!TaskOfOwn)
        return;
    TaskOfOwn->hide();
    // The deletion waits for the event loop, so handlers of the window still running can finish.
    // The pointer is cleared at once, and the menu and Ghosts see no task from here on.
    TaskOfOwn->deleteLater();
    TaskOfOwn = nullptr;
    UpdateTaskMenu();
    pb1->update();
}

// Gathers the answer in the way the task's kind asks for, then judges, logs and records it. Needs
// an open task. An empty result means there was no answer to judge, and such a try is neither
// logged nor counted as an attempt.
std::optional<TaskVerdict> WorkspaceWindow::CheckAnswer()
{
    const Task& task = TaskOfOwn->Value();
    TaskAnswer answer;
    if (task.kind == TaskKind::BuildChain) {
        // The chain of the chain window, applied to the start.
        if (!ChainOfOwn) {
            ReportError(u"Úloha se řeší řetězcem: otevřete „Řetězec transformací“ (Ctrl+K) a sestavte ho."_s);
            return std::nullopt;
        }
        answer.chain = ChainOfOwn->Links();
        ChainPoint centre{};
        // The mean of the start's vertices: (0, 0), (4, 0), (4, 2), (0, 2) give the centre (2, 1).
        // An empty start skips the loop, so nothing is divided by zero.
        for (const ChainPoint& p : task.start)
            for (std::size_t k = 0; k < 3; ++k)
                centre[k] += p[k] / double(task.start.size());
        answer.factors = ChainFactors(*tools_.chainKinds, answer.chain, centre);
        // The chain is applied to the task's start, not to the figure on the screen, so what the
        // user has done to the figure meanwhile does not matter here.
        answer.vertices = Moved(task.start, ChainProduct(answer.factors, tools_.chainKinds->n));
    } else if (task.kind == TaskKind::ImageOf && TaskOfOwn->tblObraz) {
        if (!TaskOfOwn->TypedImage(answer.vertices))
            return std::nullopt;
    } else {
        answer.vertices = tools_.vertices();
        // What the one action since the start is made of, when there was one.
        const std::optional<Factor> action = tools_.actionMatrix();
        const Factor since = tools_.sinceOriginal();
        // When the last action's matrix equals the whole move since the original, its factors
        // describe the answer. Otherwise, as after two shifts in a row, the factors stay empty and
        // the vertices speak alone.
        if (action && action->cells == since.cells) {
            answer.factors = tools_.replay();
            // The factor is recognised by its caption, so this text has to stay the same as the
            // name given to it.
            answer.ownMatrix = answer.factors.size() == 1 && answer.factors.front().name == u"Vlastní matice"_s;
        }
    }
    const TaskVerdict verdict = CheckTask(task, answer);
    AppendLogLine(logBaseName_, u"Kontrola úlohy „%1“: %2"_s.arg(task.title, verdict.name));
    taskAttempts_.push_back({LogClockNow().toUTC(), verdict.name, verdict.sentence});
    return verdict;
}

// The window is made once and kept after it is hidden. Its links therefore survive, and
// CheckAnswer and HandInTask can read them.
void WorkspaceWindow::ShowChain()
{
    if (!ChainOfOwn) {
        ChainWorkspace workspace{tools_.chainKinds, tools_.centre, tools_.applyChain, logBaseName_,
                                 [surface = QPointer<PaintBox>(pb1)] {
                                     // Not while the window goes and its surface with it.
                                     if (surface)
                                         surface->update();
                                 }};
        ChainOfOwn = new ChainWindow(this, std::move(workspace));
    }
    ChainOfOwn->show();
    ChainOfOwn->raise();
    ChainOfOwn->activateWindow();
}

std::vector<WorkspaceWindow::GhostShown> WorkspaceWindow::Ghosts() const
{
    std::vector<GhostShown> shown;
    // A task's target, "Cíl", in a green of its own.
    if (TaskOfOwn && TaskOfOwn->Value().kind != TaskKind::ImageOf)
        shown.push_back({Identity(tools_.chainKinds->n), QColor(0, 140, 60), u"Cíl"_s, TaskOfOwn->Value().target});
    if (!ChainOfOwn)
        return shown;
    for (ChainWindow::Ghost& ghost : ChainOfOwn->Ghosts())
        shown.push_back({std::move(ghost.product), ghost.colour, std::move(ghost.label)});
    return shown;
}

// Stacks the boxes downwards from (6, 6) with 4 pixels between them: with a text height of 13 the
// second starts at y = 23. The 36 pixels before the text hold a 30-pixel stroke and a gap. Ghosts
// without a label get no box.
std::vector<QRect> WorkspaceWindow::GhostNameBoxes(const Canvas& canvas, const std::vector<GhostShown>& ghosts)
{
    std::vector<QRect> boxes;
    int y = 6;
    for (const GhostShown& ghost : ghosts) {
        if (ghost.label.isEmpty())
            continue;
        const QSize size = canvas.TextSize(ghost.label);
        boxes.emplace_back(6, y, 36 + size.width(), size.height());
        y += size.height() + 4;
    }
    return boxes;
}

void WorkspaceWindow::DrawGhostNames(Canvas& canvas, const std::vector<GhostShown>& ghosts)
{
    // A dashed stroke of each ghost's colour and its name beside it.
    const std::vector<QRect> boxes = GhostNameBoxes(canvas, ghosts);
    // Counts labelled ghosts only, since the boxes have no entry for the others. The test for an
    // empty label must stay the same here and in GhostNameBoxes.
    std::size_t next = 0;
    for (const GhostShown& ghost : ghosts) {
        if (ghost.label.isEmpty())
            continue;
        const QRect box = boxes[next++];
        const ColourValue colour = MakeColour(ghost.colour.red(), ghost.colour.green(), ghost.colour.blue());
        canvas.SetPenColor(colour);
        canvas.SetDashed(true);
        canvas.MoveTo(box.left(), box.center().y());
        canvas.LineTo(box.left() + 30, box.center().y());
        canvas.SetDashed(false);
        canvas.SetFontColor(colour);
        canvas.SetTextBackground(true, canvas.Background());
        canvas.TextOut(box.left() + 36, box.top(), ghost.label);
        // Dashes and text background are switched off again for whatever is drawn next. The pen
        // and font colours stay those of the last name, so later drawing sets its own.
        canvas.SetTextBackground(false);
    }
}

// Null before AddToolsMenu has made the replay, so painting may ask at any time.
const Factor* WorkspaceWindow::ReplayShown() const { return replay_ ? replay_->Shown() : nullptr; }

QColor WorkspaceWindow::OriginalTone(QColor colour)
{
    // Two parts white to one of the colour: black becomes a light grey.
    return QColor((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3, (colour.blue() + 2 * 255) / 3);
}

void WorkspaceWindow::UpdateTools()
{
    // Without the menu there are no actions, and tools_ may not be filled yet. Refresh can
    // therefore run before AddToolsMenu.
    if (!mniNastroje1)
        return;
    mniZpet1->setEnabled(tools_.wayBack->CanUndo());
    mniZnovu1->setEnabled(tools_.wayBack->CanRedo());
    mniObnovit1->setEnabled(tools_.hasOriginal());
}

void WorkspaceWindow::Follow(const ChangeSignal& changes)
{
    connect(&changes, &ChangeSignal::changed, this, &WorkspaceWindow::Refresh);
}

// Registers the pair and runs the handler on each switch. The field itself is enabled or disabled
// only by SwitchField.
void WorkspaceWindow::AddFieldSwitch(QCheckBox* box, QLineEdit* field, std::function<void()> handler)
{
    fieldSwitches_.emplace_back(box, field);
    connect(box, &QCheckBox::toggled, this, Guarded(std::move(handler)));
}

void WorkspaceWindow::SwitchField(const QCheckBox* box)
{
    // The search does not stop at the first match, so one box can switch several fields.
    for (const auto& [switchBox, field] : fieldSwitches_)
        if (switchBox == box)
            field->setEnabled(box->isChecked());
}

void WorkspaceWindow::SwitchPanels(bool staticPanel)
{
    ShowPanel(this, layout_, staticPanel);
    // Called directly as well, because the surface reports a resize only when its size has
    // changed. It has to follow ShowPanel, which gives the surface its new size.
    FormResize();
}

// Renews the text of the composition alone. Unlike Refresh it does not stop a running replay.
void WorkspaceWindow::RewriteComposition()
{
    if (CompositionWindow)
        CompositionWindow->SetLines(tools_.composition);
}

void WorkspaceWindow::Refresh()
{
    // Whatever changed the figure, the picture shows it at once.
    if (replay_)
        replay_->Stop();
    pb1->update();
    WriteInfoText();
    UpdateTools();
    if (CompositionWindow)
        CompositionWindow->SetLines(tools_.composition);
    if (ChainOfOwn)
        ChainOfOwn->FigureChanged();
}

void WorkspaceWindow::closeEvent(QCloseEvent* event)
{
    // Stopped first, so that no step of the replay is shown while the window closes. Accepting the
    // event then deletes the window, as the constructor set WA_DeleteOnClose.
    if (replay_)
        replay_->Stop();
    Guard([this] { FormClose(); });
    event->accept();
}

void WorkspaceWindow::FormClose()
{
    if (Form1)
        Form1->show();
}

void WorkspaceWindow::mniBarvaos1Click() { ChooseColours(this, pb1); }

void WorkspaceWindow::mniInfo1Click()
{
    InfoWindow->show();
    InfoWindow->raise();
}

// The command has switched itself already; the box follows it.
void WorkspaceWindow::mniOsy1Click() { axes_->setChecked(mniOsy1->isChecked()); }

void WorkspaceWindow::mniLogfile1Click() { ShowLogFile(LogFileName(logBaseName_)); }

} // namespace common
