#pragma once

#include "model/common/result.h"

#include "model/common/composition.h"
#include "model/common/task.h"
#include "ui/common/workspace_layout.h"

#include <QMainWindow>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class TForm6;

namespace common {

class Canvas;
class OwnMatrixDialog;
struct Factor;
class ChangeSignal;
class PaintBox;
class Replay;
class WayBack;
class ChainWindow;
struct ChainKinds;
class TaskWindow;
class ResultsWindow;

// What "Nástroje" asks of a workspace's model (workspace_tools.h makes it).
struct WorkspaceTools {
    WayBack* wayBack = nullptr;
    std::function<void()> restore;
    std::function<bool()> hasOriginal;
    // The composition text of the state as it is, made when the window shows it.
    std::function<QStringList()> composition;
    std::function<QString()> latex;
    // "Vlastní matice…": the matrix's size, what "Použít" does, the last matrix.
    int n = 3;
    std::function<void(const std::vector<double>& cells, const QString& logged)> applyOwn;
    std::function<Factor()> lastMatrix;
    // "Přehrát": the factors of the last action, none when there is nothing to replay.
    std::function<std::vector<Factor>()> replay;
    // The product of the last action (the print's caption); none when nothing is composed.
    std::function<std::optional<Factor>()> actionMatrix;
    // "Řetězec transformací": the workspace's kinds of factor, the figure's centre
    // and what "Použít" does (false without a figure).
    const ChainKinds* chainKinds = nullptr;
    std::function<std::array<double, 3>()> centre;
    std::function<bool(std::vector<Factor> factors)> applyChain;
    // "Úloha": the workspace's figures of tasks, what opening one does (the start
    // figure as one action), the figure's vertices now and the product of every
    // matrix applied since its original.
    const TaskFigures* taskFigures = nullptr;
    std::function<void(const Task& task)> openTask;
    std::function<std::vector<std::array<double, 3>>()> vertices;
    std::function<Factor()> sinceOriginal;
    // "Vytvořit úlohu…": the original's vertices and, in space, its solid file's bytes.
    std::function<std::vector<std::array<double, 3>>()> originalVertices;
    std::function<QByteArray()> originalSolid;
};

// What the plane and space windows share: the drawing surface between its two
// panels and one panel shown at a time; the Info window, created with the
// window and destroyed with it; the "Upravit" and "Zobrazit" menus with their
// "Barvy", "Info", "Osy" and "Logfile"; the close handling, which brings the main
// menu back; and one connection from the workspace's model to the repaint and the
// Info text. TForm2 and TForm3 add only what is theirs.
class WorkspaceWindow : public QMainWindow {
    Q_OBJECT
public:
    // The Info window of this workspace.
    TForm6* InfoWindow = nullptr;
    PaintBox* pb1;
    QFrame* pnl1;
    QFrame* pnl2;

    QMenu* mniUpravit1 = nullptr;
    QAction* mniBarvaos1 = nullptr;
    QAction* mniSmazat1 = nullptr;
    QMenu* mnipravy1 = nullptr;
    QAction* mniInfo1 = nullptr;
    // Checkable, and kept in step with the hidden axes check box.
    QAction* mniOsy1 = nullptr;
    QAction* mniLogfile1 = nullptr;

    // "Nástroje": what the program offers beyond the given menus.
    QMenu* mniNastroje1 = nullptr;
    QAction* mniZpet1 = nullptr;
    QAction* mniZnovu1 = nullptr;
    QAction* mniObnovit1 = nullptr;
    // Checkable: the original figure drawn beneath the current one.
    QAction* mniPuvodni1 = nullptr;
    QAction* mniSlozeni1 = nullptr;
    QAction* mniVlastni1 = nullptr;
    // Material for the lesson: the picture as a file, on paper.
    QAction* mniExportovat1 = nullptr;
    QAction* mniTisk1 = nullptr;
    // The view options both workspaces have: "Mřížka", "Popisky vrcholů", "Silné čáry".
    QAction* mniMrizka1 = nullptr;
    QAction* mniPopisky1 = nullptr;
    QAction* mniSilneCary1 = nullptr;
    // Made when first opened.
    OwnMatrixDialog* OwnMatrix = nullptr;
    // "Složení transformace": a tool window of the workspace, as Info is, with
    // "Přehrát" (Ctrl+Space there) and "Kopírovat jako LaTeX".
    TForm6* CompositionWindow = nullptr;
    QPushButton* btnPrehrat = nullptr;
    QPushButton* btnLatex = nullptr;
    // "Řetězec transformací" (Ctrl+K): made when first opened.
    QAction* mniRetezec1 = nullptr;
    ChainWindow* ChainOfOwn = nullptr;
    // "Úloha", after "Nástroje": a task opened from a file and checked.
    QMenu* mniUloha1 = nullptr;
    QAction* mniOtevritUlohu1 = nullptr;
    QAction* mniZadani1 = nullptr;
    QAction* mniZkontrolovat2 = nullptr;
    QAction* mniZavritUlohu1 = nullptr;
    QAction* mniVytvoritUlohu1 = nullptr;
    QAction* mniOdevzdat1 = nullptr;
    QAction* mniVysledky1 = nullptr;
    ResultsWindow* ResultsOfOwn = nullptr;
    // The open task's window, none without a task.
    TaskWindow* TaskOfOwn = nullptr;
    // The task opened from `path`, as "Otevřít úlohu…" opens it; false (and said)
    // when it does not read.
    bool OpenTask(const QString& path);
    void CloseTask();
    // "Odevzdat…": the student's attempts at the open task written into `folder`
    // (chosen in a dialog when empty); false (and said) when not handed in.
    bool HandInTask(const QString& folder = QString());

    virtual void FormResize() = 0;
    virtual void FormClose();
    virtual void pb1Paint(Canvas& canvas) = 0;
    // The Info text, rewritten on every paint and every change of the model.
    virtual void WriteInfoText() = 0;
    // "Smazat".
    virtual void btn2Click() = 0;

    void mniBarvaos1Click();
    void mniInfo1Click();
    void mniOsy1Click();
    void mniLogfile1Click();
    // "Exportovat obrázek…" (Ctrl+E) and "Tisk…" (Ctrl+P).
    void mniExportovat1Click();
    void mniTisk1Click();
    // The line under a printed picture: the workspace, the date, the last matrix's rows.
    QString PrintCaption() const;

protected:
    struct Look {
        const char* objectName;
        QString title;
        QRect outer;      // position and outer size on the screen
        int fontPixels;   // 0: the program's 8-point font
        int staticWidth;  // pnl1
        int dynamicHeight; // pnl2
        QString viewName; // the drawing surface's accessible name
        QString logBaseName;
    };
    explicit WorkspaceWindow(const Look& look);
    ~WorkspaceWindow() override;
    // "Složení transformace" written anew (a workspace's own part of it changed).
    void RewriteComposition();

    // The Info window, owned by `owner` (this window or a part of it), becomes the
    // current one.
    void CreateInfoWindow(QWidget* owner);
    // "Upravit" with "Barvy" and "Smazat", then "Zobrazit" with "Info", "Osy" and
    // "Logfile"; `axes` is the hidden check box that "Osy" keeps in step with.
    void AddEditAndViewMenus(QCheckBox* axes);
    // "Nástroje" after the given menus: "Zpět", "Znovu", "Obnovit původní",
    // "Původní tvar", "Složení transformace", "Vlastní matice…", "Exportovat
    // obrázek…", "Tisk…". A track bar that loses the focus ends its key steps' action.
    void AddToolsMenu(WorkspaceTools tools);
    // One more item of "Nástroje", its handler guarded.
    QAction* AddTool(const char* objectName, const QString& caption, std::function<void()> run);
    // A view option of "Nástroje": checkable, as the user left it (the option
    // `key`, off for a new user), remembered and drawn at once when switched.
    QAction* AddViewOption(const char* objectName, const QString& caption, const QString& key);
    // "Mřížka", "Popisky vrcholů" and "Silné čáry", their keys in `group`.
    void AddCommonViewOptions(const QString& group);
    // While "Přehrát" runs: the product so far, to be drawn applied to the figure
    // before the last matrix instead of the figure itself; otherwise none.
    const Factor* ReplayShown() const;
    // What the chain window wants drawn over the figure (its ghosts), none while
    // it is closed; and their names, in the surface's top left corner.
    struct GhostShown {
        Factor product;
        QColor colour;
        QString label;
        // Set for a task's target: the figure with these vertices instead.
        std::vector<std::array<double, 3>> vertices{};
    };
    std::vector<GhostShown> Ghosts() const;
    // Where the names go (a dashed stroke and the name beside it), so that the
    // grid's numbers keep clear of them.
    static std::vector<QRect> GhostNameBoxes(const Canvas& canvas, const std::vector<GhostShown>& ghosts);
    static void DrawGhostNames(Canvas& canvas, const std::vector<GhostShown>& ghosts);
    // The lighter tone of the original figure.
    static QColor OriginalTone(QColor colour);
    // Repaints and rewrites the Info text whenever the model announces a change.
    void Follow(const ChangeSignal& changes);
    // Shows one panel, hides the other and lets the view follow the new size.
    void SwitchPanels(bool staticPanel);
    // The static panel's check boxes, each with the field it switches on and off
    // and its handler, which a change of the box calls (guarded).
    template <typename Window>
    void AddFieldSwitches(std::initializer_list<std::tuple<QCheckBox*, QLineEdit*, void (Window::*)()>> switches)
    {
        for (const auto& [box, field, handler] : switches)
            AddFieldSwitch(box, field, [this, handler = handler] { (static_cast<Window*>(this)->*handler)(); });
    }
    // What each handler does: the field of `box` enabled while the box is ticked.
    void SwitchField(const QCheckBox* box);

    void closeEvent(QCloseEvent* event) override;

private:
    void AddFieldSwitch(QCheckBox* box, QLineEdit* field, std::function<void()> handler);
    void Refresh();
    void UpdateTools();
    void ShowChain();
    void AddTaskMenu();
    void UpdateTaskMenu();
    std::optional<TaskVerdict> CheckAnswer();
    // The task "Vytvořit úlohu…" starts from: the original, the figure now, the composition since.
    std::optional<Task> TaskFromFigure() const;
    // The student's name, asked for once and remembered; empty when not given.
    QString StudentNameAsked();
    WorkspaceLayout layout_;
    WorkspaceTools tools_;
    Replay* replay_ = nullptr;
    QMetaObject::Connection focusFollowed_;
    QString logBaseName_;
    QCheckBox* axes_ = nullptr;
    std::vector<std::pair<const QCheckBox*, QLineEdit*>> fieldSwitches_;
    // The open task's file as read (its digest goes into the result), the name
    // it was drawn for and every check of it.
    QByteArray taskBytes_;
    QString taskStudent_;
    std::vector<ResultAttempt> taskAttempts_;
};

} // namespace common
