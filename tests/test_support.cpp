/*
 * Helpers through which the tests run the real program and look at its results. Scoped objects
 * take over process-wide settings (message sink, end hook, current folder, default locale, log
 * clock) for their lifetime. Free functions open the windows, put known figures into
 * plane::CurrentPolygon or space::CurrentSolid, and read back pixels, coordinates or text.
 * OpenWorkspace needs a main menu in common::Form1 first, and Figure, SpaceVertex and PressStatic
 * need the figure or workspace they address to exist. ResetProgramState clears windows and figures
 * between tests.
 */
#include "test_support.h"

#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/colours.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/error_report.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/view_options.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QAction>
#include <QPushButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextLayout>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <cmath>

namespace testing {

MessageRecorder::MessageRecorder()
{
    // The sink holds a pointer to this object, so the recorder must stay at one address until its
    // destructor clears the sink. That clearing restores no earlier sink: use one recorder at a
    // time.
    common::SetMessageSink([this](const QString& title, const QString& text) { messages.append({title, text}); });
}

MessageRecorder::~MessageRecorder() { common::SetMessageSink({}); }

QStringList MessageRecorder::Texts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.second;
    return texts;
}

EndRecorder::EndRecorder()
{
    common::SetEndProgramHook([this] { ++calls; });
}

EndRecorder::~EndRecorder() { common::SetEndProgramHook({}); }

TempWorkDir::TempWorkDir() : previous_(QDir::currentPath())
{
    QDir(dir.path()).mkpath(QStringLiteral("logs"));
    QDir(dir.path()).mkpath(QStringLiteral("objekty"));
    QDir::setCurrent(dir.path());
}

// Runs before the member dir is destroyed, so the process has left the folder by the time
// QTemporaryDir removes it.
TempWorkDir::~TempWorkDir() { QDir::setCurrent(previous_); }

QString TempWorkDir::Path(const QString& relative) const { return dir.filePath(relative); }

void TempWorkDir::CopyStockSolids() const
{
    // QFile::copy never overwrites, so a file of the same name already in objekty/ is kept.
    for (const char* name : {"krychle.txt", "kvadr.txt", "komjehlan.txt"})
        QFile::copy(SourceDir() + QStringLiteral("/objekty/") + QLatin1String(name),
                    Path(QStringLiteral("objekty/") + QLatin1String(name)));
}

void TempWorkDir::Write(const QString& relative, const QByteArray& bytes) const
{
    // The parent folder must exist, since QFile creates files but no folders. An existing file is
    // replaced whole.
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

LocaleScope::LocaleScope(const QString& name) : previous_(QLocale())
{
    QLocale::setDefault(QLocale(name));
}

LocaleScope::~LocaleScope() { QLocale::setDefault(previous_); }

namespace {

// The tests' own configuration folder: what they remember never reaches the
// user's, and every test program starts as a new user.
struct OwnConfiguration {
    QTemporaryDir dir;
    // Runs during static initialization, before main() creates the application, so code that looks
    // up the configuration folder later finds this one.
    OwnConfiguration() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path())); }
} ownConfiguration;

} // namespace

QString ConfigurationFolder() { return ownConfiguration.dir.path(); }

Workbench::Workbench(const Setup& setup)
{
    // The members dir and messages are already built here, so the current folder is the fresh one
    // and messages are being recorded.
    if (setup.stockSolids)
        dir.CopyStockSolids();
    if (!setup.locale.isEmpty())
        locale_.emplace(setup.locale);
    if (setup.clock.isValid()) {
        // The moment is copied into the clock, which therefore stands still: each reading gives
        // the same time.
        common::SetLogClock([moment = setup.clock] { return moment; });
        clockSet_ = true;
    }
}

Workbench::~Workbench()
{
    // Windows go first, while the recorder, the locale and the folder still exist. The members
    // then end in reverse order: locale, messages, folder.
    ResetProgramState();
    if (clockSet_)
        common::SetLogClock({});
}

void ResetProgramState()
{
    QList<QPointer<QWidget>> windows;
    // Pop-ups (a completion's list) belong to their owners, which delete them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->parent() == nullptr && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            windows.append(w);
    // Deleting one window may delete another in the list; its QPointer is then null, and deleting
    // null does nothing.
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    // Carries out pending deleteLater() calls now instead of leaving them to a later event loop,
    // so those objects are gone before the state below is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plane::ResetPlaneState();
    space::ResetSpaceState();
    common::AxisColor = common::Black;
    common::PolygonColor = common::Black;
    common::ClearViewOptions();
}

QString Shown(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after "&" is copied unexamined, so "&Info" gives "Info" and "A && B" gives
        // "A & B". A lone "&" at the end is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// One fixed format lets pictures be compared with ==, as QImages of different formats are unequal.
QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage OnScreen(QWidget* widget)
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    // The grab is of the top-level window, so the widget's corner is given in that window's
    // coordinates. Asking a child for its own winId() would turn it into a native window.
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage GrabOnWhite(QWidget* widget)
{
    const QPalette face = widget->palette();
    QPalette white = face;
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    const QImage image = Grab(widget);
    widget->setPalette(face);
    return image;
}

int CountInRow(const QImage& image, int row, QRgb colour)
{
    int n = 0;
    // The mask drops the alpha byte, so 0xFFFF0000 and 0x00FF0000 count as the same red. Each
    // match adds 1.
    for (int x = 0; x < image.width(); ++x)
        n += (image.pixel(x, row) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

int CountInColumn(const QImage& image, int column, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += (image.pixel(column, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

common::StaticEntry Ticked(const char* text) { return {true, QString::fromUtf8(text)}; }

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // The marker also stands for a file that exists but cannot be opened; an empty file gives an
    // empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void MakePlaneSquare()
{
    plane::CurrentPolygon = std::make_unique<plane::CPolygon>();
    const plane::PlanePoint corners[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    plane::CurrentPolygon->SetVertexCount(4);
    // Vertices are numbered from 1 and the array from 0: corners[0] becomes vertex 1.
    for (int i = 0; i < 4; ++i)
        plane::CurrentPolygon->SetVertex(i + 1, corners[i]);
    plane::CurrentPolygon->SetClosed(true);
    plane::CurrentPolygon->ComputeCentre();
}

QWidget* OpenWorkspace(bool space, bool figure, Opening opening)
{
    // The cast is unchecked: common::Form1 must already hold a TForm1.
    auto* menu = static_cast<TForm1*>(common::Form1.data());
    menu->show();
    if (opening == Opening::Click)
        QTest::mouseClick(space ? menu->btn2 : menu->btn1, Qt::LeftButton);
    else if (space)
        menu->btn2Click();
    else
        menu->btn1Click();
    if (space) {
        // The cube comes from the menu action, as for a user. Form3 is null when a click opened
        // nothing.
        if (figure && space::Form3)
            space::Form3->mniKrychle1->trigger();
        return space::Form3;
    }
    if (figure && plane::Form2)
        MakePlaneSquare();
    return plane::Form2;
}

common::WorkspaceWindow* OpenShownWorkspace(bool space)
{
    // Nothing here deletes the menu; ResetProgramState does, as it is a top-level window without a
    // parent.
    common::Form1 = new TForm1();
    auto* form = static_cast<common::WorkspaceWindow*>(OpenWorkspace(space));
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        qWarning("the workspace was not shown");
    return form;
}

void BothWorkspaces()
{
    QTest::addColumn<bool>("space");
    QTest::newRow("plane") << false;
    QTest::newRow("space") << true;
}

void LoadPlaneTriangle()
{
    plane::CPolygon triangle;
    triangle.SetVertexCount(3);
    triangle.SetVertex(1, {-30, -20});
    triangle.SetVertex(2, {30, -10});
    triangle.SetVertex(3, {0, 35});
    plane::LoadPolygon(triangle);
}

void LoadSpaceTriangle()
{
    // Vertex count, vertices, edge count, then edges as pairs of vertex numbers from 1: "3 1"
    // joins (0, 1, 0) to the origin. No faces follow.
    const QByteArray file = "3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n";
    space::CurrentSolid = std::make_unique<space::CTeleso>();
    space::CurrentSolid->LoadFromBytes(file.constData(), static_cast<std::size_t>(file.size()));
}

QList<double> SpaceVertex(int i)
{
    const space::CTeleso& solid = *space::CurrentSolid;
    return {solid.GetX(i), solid.GetY(i), solid.GetZ(i)};
}

QList<double> Figure(bool space)
{
    // The square of MakePlaneSquare gives ten values: 0, 0, 2, 0, 2, 2, 0, 2 and the centre 1, 1.
    // LoadSpaceTriangle's solid gives nine.
    QList<double> values;
    if (space) {
        for (int i = 1; i <= space::CurrentSolid->GetVertexCount(); ++i)
            values << space::CurrentSolid->GetX(i) << space::CurrentSolid->GetY(i) << space::CurrentSolid->GetZ(i);
        return values;
    }
    for (int i = 1; i <= plane::CurrentPolygon->GetVertexCount(); ++i)
        values << plane::CurrentPolygon->GetVertexCoord(i, 1) << plane::CurrentPolygon->GetVertexCoord(i, 2);
    return values << plane::CurrentPolygon->GetCentreCoord(1) << plane::CurrentPolygon->GetCentreCoord(2);
}

// The tolerance is scaled by b, the expected value: 1e-3 for b = 1e6, 1e-9 for b = 0.001. NaN is
// near nothing, itself included.
bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

bool Near(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i]))
            return false;
    return true;
}

QString Describe(const QList<double>& values)
{
    QStringList parts;
    // Seventeen significant digits tell any two different doubles apart, so a failure message
    // shows even a last-bit difference.
    for (double v : values)
        parts << QString::number(v, 'g', 17);
    return parts.join(QStringLiteral(", "));
}

QString SourceDir() { return QStringLiteral(ZERKAVO_SOURCE_DIR); }

QString InfoTableProblems(int matrixRows)
{
    QCoreApplication::processEvents(); // the memo takes its text at the end of the turn
    QStringList problems;
    const common::LinesView* memo = common::Form6->mmo1;
    const QStringList lines = common::Form6->Lines();
    if (memo->Lines() != lines)
        problems << QStringLiteral("the memo shows %1 lines for %2").arg(memo->Lines().size()).arg(lines.size());
    QList<QList<qreal>> columns;
    for (int i = 0; i < memo->Lines().size(); ++i) {
        const QString text = memo->Lines()[i];
        const QTextLayout& layout = memo->LineLayout(i);
        if (layout.lineCount() != 1)
            problems << QStringLiteral("\"%1\" takes %2 lines").arg(text).arg(layout.lineCount());
        // Only the matrix rows go on: with 10 lines and matrixRows 3, those with i from 7 to 9. A
        // line without layout is skipped too, since lineAt(0) needs one.
        if (i < memo->Lines().size() - matrixRows || layout.lineCount() < 1)
            continue;
        // A column starts at the cursor position just after its tab, hence k + 1.
        QList<qreal> starts;
        for (qsizetype k = 0; k < text.size(); ++k)
            if (text[k] == u'\t')
                starts << layout.lineAt(0).cursorToX(static_cast<int>(k) + 1);
        columns << starts;
    }
    // With no rows collected the loop body never runs, so constFirst() is not called on an empty
    // list.
    for (const QList<qreal>& row : columns)
        if (row != columns.constFirst())
            problems << QStringLiteral("matrix columns start at different x");
    return problems.join(u'\n');
}

void PressStatic(bool space, std::initializer_list<StaticStep> steps)
{
    if (space)
        space::Form3->mnizadavani11->trigger();
    else
        plane::Form2->zadavani11->trigger();
    for (const StaticStep& step : steps) {
        // click() toggles, so each box must be unticked beforehand.
        step.box->click();
        step.field->setText(step.text);
    }
    if (space)
        space::Form3->btn5->click();
    else
        plane::Form2->btn1->click();
}

void AnswerNextDialog(std::function<bool(QWidget* dialog)> answer)
{
    // Returns at once, so call it before the action that opens the dialog. The timer belongs to
    // qApp and the deadline is shared, as both outlive this call.
    auto* timer = new QTimer(qApp);
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    // Only from within the dialog's own event loop: answered while it is still
    // being shown, before its loop runs, a dialog would stay in exec() hidden.
    const int level = QThread::currentThread()->loopLevel();
    // Tried every 10 ms, and the tests run left to right: answer is called only for a visible
    // modal widget in a deeper event loop, such as level 1 when armed at level 0. False means try
    // again. After five seconds the timer goes, leaving an unanswered dialog open.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, level, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal->isVisible() && QThread::currentThread()->loopLevel() > level && answer(modal)) ||
            deadline->elapsed() > 5000)
            timer->deleteLater();
    });
    timer->start(10);
}

void AnswerFileDialog(const QString& path)
{
    AnswerNextDialog([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Another modal dialog is left alone, and the wait for a file dialog goes on.
        if (!dialog)
            return false;
        // Typed into the name field, as a user does (selectFile leaves a focused
        // field as it is).
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            dialog->selectFile(path);
        // Called by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept"); // what its Open or Save button does
        return true;
    });
}

} // namespace testing
