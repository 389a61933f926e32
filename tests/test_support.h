#pragma once

#include <QImage>
#include <QList>
#include <QDateTime>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <optional>

#include "model/common/static_entry.h"

class QCheckBox;
class QLineEdit;
class QWidget;
namespace common {
class WorkspaceWindow;
}

namespace testing {

// Records every message box instead of opening it.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QList<QPair<QString, QString>> messages; // title, text
    QStringList Texts() const;
};

// Records calls to end the program.
class EndRecorder {
public:
    EndRecorder();
    ~EndRecorder();
    int calls = 0;
};

// A fresh working directory with logs/ and objekty/, left again on destruction.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    QString Path(const QString& relative) const;
    // Copies the repository's stock solids into objekty/.
    void CopyStockSolids() const;
    // Writes a file relative to the directory.
    void Write(const QString& relative, const QByteArray& bytes) const;
    QTemporaryDir dir;

private:
    QString previous_;
};

// Sets the default locale for the lifetime of the object.
class LocaleScope {
public:
    explicit LocaleScope(const QString& name);
    ~LocaleScope();

private:
    QLocale previous_;
};

// Closes every window and returns the workspaces' state to program start.
void ResetProgramState();

// What one test function of the program works in: a fresh working folder (with
// the stock solids when asked), every message box recorded, and when given the
// default locale and the action log's clock. At its end every window is closed
// and the program returned to its start (ResetProgramState), the clock and the
// locale given back, and then the folder removed.
class Workbench {
public:
    // Workbench(Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s).Clock(moment)).
    struct Setup {
        bool stockSolids = false;
        QString locale;  // empty: as it is
        QDateTime clock; // invalid: the real one
        Setup& StockSolids()
        {
            stockSolids = true;
            return *this;
        }
        Setup& Locale(const QString& name)
        {
            locale = name;
            return *this;
        }
        Setup& Clock(const QDateTime& moment)
        {
            clock = moment;
            return *this;
        }
    };
    explicit Workbench(const Setup& setup);
    Workbench() : Workbench(Setup{}) {}
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    TempWorkDir dir;
    MessageRecorder messages;

private:
    std::optional<LocaleScope> locale_;
    bool clockSet_ = false;
};

// The widget as it paints itself now.
QImage Grab(QWidget* widget);
// The surface as the screen would show it with a white face: the picture on paper.
QImage GrabOnWhite(QWidget* widget);
// The widget's pixels as its window shows them on the screen, once every paint
// asked for is done.
QImage OnScreen(QWidget* widget);

// How many pixels of a row or a column have the given colour.
int CountInRow(const QImage& image, int row, QRgb colour);
int CountInColumn(const QImage& image, int column, QRgb colour);

// A ticked step of a static panel with its field's text.
common::StaticEntry Ticked(const char* text);

// A caption as it is shown: without the "&" that marks its accelerator letter.
QString Shown(const QString& caption);

// A file's bytes, or "<missing>".
QByteArray ReadBytes(const QString& path);

// The plane's current polygon as the closed square (0, 0), (2, 0), (2, 2), (0, 2)
// with its centre (1, 1).
void MakePlaneSquare();

// How OpenWorkspace opens a workspace: by its main-menu button's handler, or by a
// mouse click on the button, as the user does.
enum class Opening { Handler, Click };
// Opens a workspace with the main menu common::Form1: the plane with the square of
// MakePlaneSquare, or space with the stock cube (the working folder holds the
// stock solids); with `figure` false, as the workspace starts, without either.
// Returns the workspace window (none if the click opened none).
QWidget* OpenWorkspace(bool space, bool figure = true, Opening opening = Opening::Handler);
// A new main menu made common::Form1, then the workspace opened as OpenWorkspace
// opens it (with its figure), shown and exposed.
common::WorkspaceWindow* OpenShownWorkspace(bool space);
// A test's data: the column "space", a row "plane" (false) and a row "space" (true).
void BothWorkspaces();

// The space's current solid as three vertices, the origin, (1, 0, 0) and
// (0, 1, 0), and its three edges; and the coordinates of vertex i.
void LoadSpaceTriangle();
// The plane's polygon loaded as a closed triangle, (-30, -20), (30, -10), (0, 35).
void LoadPlaneTriangle();
QList<double> SpaceVertex(int i);

// Every coordinate of the current figure: the plane's vertices and its centre,
// or the solid's vertices.
QList<double> Figure(bool space);

// Equal to within 1e-9 times the larger of 1 and |b|: absolutely near zero,
// relatively for larger values.
bool Near(double a, double b);
bool Near(const QList<double>& a, const QList<double>& b);
QString Describe(const QList<double>& values);

// What keeps the shown Info window's memo from reading as a table: a line the
// memo wraps, a line count other than the text's, or matrix rows (the last
// `matrixRows` lines) whose columns start at different x. Empty when none.
QString InfoTableProblems(int matrixRows);

// A press of the workspace's static panel: the panel shown, each step ticked
// and its field given the text, then "Proveď".
struct StaticStep {
    QCheckBox* box;
    QLineEdit* field;
    QString text;
};
void PressStatic(bool space, std::initializer_list<StaticStep> steps);

// Answers the next modal dialog once it is shown: `answer` is called with it
// until it returns true (for at most five seconds).
void AnswerNextDialog(std::function<bool(QWidget* dialog)> answer);
// The next file dialog chooses `path` and is accepted.
void AnswerFileDialog(const QString& path);

// The configuration folder the tests use (XDG_CONFIG_HOME), set before any
// test runs.
QString ConfigurationFolder();

// The repository's folder (for the stock files).
QString SourceDir();

} // namespace testing
