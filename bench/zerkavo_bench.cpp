// Benchmarks of the steps a teacher feels, each beside a floor that does the bare
// minimum of the same work; prints one table of figures, floors and ratios.
#include "app/main_menu.h"
#include "number_floor.h"
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/plane/world_mapping.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/common/picture_export.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QSysInfo>
#include <QThread>
#include <QWindow>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLine>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QAction>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

QTemporaryDir& WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Until the window system has what was painted: on X a round trip to the server.
void Flush() { QGuiApplication::sync(); }

void WaitExposed(QWidget* window)
{
    window->show();
    for (int i = 0; i < 500 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
}

void ShowInfo(bool shown)
{
    if (shown)
        WaitExposed(common::Form6);
    else
        common::Form6->hide();
    QCoreApplication::processEvents();
}

// The plane window with a closed ten-vertex polygon and the axes shown.
TForm2& PlaneWindow()
{
    static TForm2* form = [] {
        auto* menu = new TForm1();
        common::Form1 = menu;
        menu->btn1Click();
        TForm2* f = plane::Form2;
        f->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            f->pb1MouseDown(Qt::LeftButton, 200 + static_cast<int>(80 * std::cos(a)), 150 + static_cast<int>(80 * std::sin(a)));
        }
        f->pb1MouseDown(Qt::LeftButton, 0, 0); // the eleventh click closes it
        f->mniOsy1->trigger();
        return f;
    }();
    WaitExposed(form);
    common::Form6 = form->InfoWindow;
    return *form;
}

QByteArray SolidFile(int vertices, int edges, int faces)
{
    QByteArray text = QByteArray::number(vertices) + " vrcholy\r\n";
    for (int i = 0; i < vertices; ++i)
        text += QByteArray::number(40 + (i * 37) % 120) + ' ' + QByteArray::number(20 + (i * 53) % 140, 'f', 3) + ' ' +
                QByteArray::number(-30.5 + (i * 71) % 130) + "\r\n";
    text += QByteArray::number(edges) + " hrany\r\n";
    for (int i = 0; i < edges; ++i)
        text += QByteArray::number(i % vertices + 1) + ' ' + QByteArray::number((i * 7 + 3) % vertices + 1) + "\r\n";
    text += QByteArray::number(faces) + " steny\r\n";
    for (int i = 0; i < faces; ++i) {
        for (int k = 0; k < 10; ++k)
            text += QByteArray::number((i + k * 11) % vertices + 1) + (k < 9 ? " " : "");
        text += "\r\n";
    }
    return text;
}

QString WriteSolidFile()
{
    const QString path = WorkDir().filePath(QStringLiteral("solid.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(SolidFile(100, 100, 100));
    return path;
}

// The space window with a 100-vertex, 100-edge solid and the axes shown.
TForm3& SpaceWindow()
{
    static TForm3* form = [] {
        auto* menu = new TForm1();
        menu->btn2Click();
        TForm3* f = space::Form3;
        f->show();
        QCoreApplication::processEvents();
        f->LoadSolid(WriteSolidFile());
        f->mniOsy1->trigger();
        return f;
    }();
    WaitExposed(form);
    common::Form6 = form->InfoWindow;
    return *form;
}

// What the event loop does next: the queued Info text, then the paints it asked
// for, each flushed to its window.
void ProcessPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// A track bar step back and forth, until the view and, when shown, the Info memo
// are painted and flushed to the window.
void TrackBarSteps(benchmark::State& state, QSlider* bar, bool info, int position)
{
    ShowInfo(info);
    ProcessPosted();
    int i = 0;
    for (auto _ : state) {
        bar->setValue(++i % 2 ? position : -position);
        ProcessPosted();
        Flush();
    }
}

// The bare floor of a paint: the same lines on a window's surface of the same
// size, and with the Info window shown the same Info text drawn as plain lines
// into a window of its size; nothing computed, transformed or formatted.
class LinesFloor : public QWidget {
public:
    LinesFloor(QSize size, QList<QLine> lines) : lines_(std::move(lines))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines_);
    }

private:
    QList<QLine> lines_;
};

class TextFloor : public QWidget {
public:
    TextFloor(QSize size, QStringList lines) : lines_(std::move(lines))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(common::Form6->mmo1->font());
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int step = fontMetrics().lineSpacing();
        int y = fontMetrics().ascent() + 4;
        for (const QString& line : lines_) {
            if (y - step > height())
                break;
            painter.drawText(4, y, line);
            y += step;
        }
    }

private:
    QStringList lines_;
};

// With `bar`, the floor also moves a plain Qt slider of the bar's size and range
// beneath the surface, in the same window, and writes its value into a hidden line
// edit there, as a step moves its bar and writes the static panel's field: what is
// left above that floor is the program's.
// With `explained`, the text of that window too, drawn the same way into a window
// of its size.
void FloorSteps(benchmark::State& state, QWidget* view, QList<QLine> lines, bool info, const QSlider* bar = nullptr,
                int position = 0, TForm6* explained = nullptr)
{
    ShowInfo(info);
    QWidget window;
    LinesFloor surface(view->size(), std::move(lines));
    std::unique_ptr<QSlider> slider;
    QLineEdit field(&window);
    field.hide();
    if (bar) {
        window.resize(view->width(), view->height() + bar->height());
        surface.setParent(&window);
        slider = std::make_unique<QSlider>(bar->orientation(), &window);
        slider->setRange(bar->minimum(), bar->maximum());
        slider->setGeometry(0, view->height(), bar->width(), bar->height());
    }
    WaitExposed(bar ? &window : static_cast<QWidget*>(&surface));
    std::unique_ptr<TextFloor> text;
    if (info) {
        text = std::make_unique<TextFloor>(common::Form6->mmo1->viewport()->size(), common::Form6->Lines());
        WaitExposed(text.get());
    }
    std::unique_ptr<TextFloor> second;
    if (explained) {
        second = std::make_unique<TextFloor>(explained->mmo1->viewport()->size(), explained->Lines());
        WaitExposed(second.get());
    }
    int i = 0;
    for (auto _ : state) {
        if (slider) {
            slider->setValue(++i % 2 ? position : -position);
            field.setText(QString::number(slider->value()));
        }
        surface.update();
        if (text)
            text->update();
        if (second)
            second->update();
        ProcessPosted();
        Flush();
    }
    common::Form6->hide();
}

QList<QLine> PlaneLines(TForm2& form)
{
    const plane::WorldScreenMapping m = form.Mapping();
    const plane::CPolygon& polygon = *plane::CurrentPolygon;
    auto pixel = [&m](plane::PlanePoint p) { return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };
    QList<QLine> lines;
    for (int i = 1; i <= 10; ++i)
        lines << QLine(pixel(polygon.GetVertex(i)), pixel(polygon.GetVertex(i % 10 + 1)));
    const QPoint c = pixel(polygon.GetCentre());
    const QRect r = form.pb1->rect();
    lines << QLine(r.left(), m.WorldToScreenY(0), r.right(), m.WorldToScreenY(0))
          << QLine(m.WorldToScreenX(0), r.top(), m.WorldToScreenX(0), r.bottom())
          << QLine(c.x() - 3, c.y(), c.x() + 3, c.y()) << QLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    return lines;
}

QList<QLine> SpaceLines()
{
    space::CTeleso& solid = *space::CurrentSolid;
    solid.ProjectAll();
    const space::SpaceScreenMapping screen = space::ScreenMapping();
    auto pixel = [&solid, &screen](int i) {
        return QPoint(screen.ToScreenX(solid.Vertex(i).ProjX), screen.ToScreenY(solid.Vertex(i).ProjY));
    };
    QList<QLine> lines;
    for (int k = 1; k <= solid.GetEdgeCount(); ++k)
        lines << QLine(pixel(solid.Edge(k).From), pixel(solid.Edge(k).To));
    const QPoint origin(space::ScreenCentreX, space::ScreenCentreY);
    lines << QLine(origin, origin + QPoint(-188, 68)) << QLine(origin, origin + QPoint(188, 68))
          << QLine(origin, origin + QPoint(0, -160));
    return lines;
}

// The track-bar steps of each workspace, with the Info window shown or hidden,
// and their floors.
template <bool Info>
void BM_PlaneStep(benchmark::State& state)
{
    TrackBarSteps(state, PlaneWindow().trckbr1, Info, 10);
}
template <bool Info>
void BM_PlaneFloor(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    FloorSteps(state, form.pb1, PlaneLines(form), Info, form.trckbr1, 10);
}
template <bool Info>
void BM_SpaceStep(benchmark::State& state)
{
    TrackBarSteps(state, SpaceWindow().trckbr2, Info, 5);
}
template <bool Info>
void BM_SpaceFloor(benchmark::State& state)
{
    // The window (and its solid) first: the order of arguments is not fixed.
    TForm3& form = SpaceWindow();
    FloorSteps(state, form.pb1, SpaceLines(), Info, form.trckbr2, 5);
}

// The same steps with every view option of "Nástroje" on (the plane's equal
// units, grid with numbers, vertices' names, thick lines; the space's ticks,
// names, thick lines and hidden edges dashed), Info hidden. The floor replays
// the very picture the program paints (its lines, dashes and texts, recorded
// once into a QPicture) and moves a Qt slider and writes a line edit as the
// widget floor does.
void SwitchViewOptions(common::WorkspaceWindow& form, bool on)
{
    for (const char* name : {"mniStejneMeritko1", "mniMrizka1", "mniPopisky1", "mniSilneCary1", "mniSkryteHrany1"})
        if (QAction* option = form.findChild<QAction*>(QString::fromLatin1(name)); option && option->isChecked() != on)
            option->trigger();
    ProcessPosted();
}

class PictureFloor : public QWidget {
public:
    PictureFloor(QWidget* parent, QSize size, QPicture picture) : QWidget(parent), picture_(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        painter.drawPicture(0, 0, picture_);
    }

private:
    QPicture picture_;
};

void OptionSteps(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    SwitchViewOptions(form, true);
    TrackBarSteps(state, bar, false, position);
    SwitchViewOptions(form, false);
}

void OptionFloor(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    SwitchViewOptions(form, true);
    bar->setValue(bar->value() + position); // the picture of a step
    QPicture picture;
    {
        QPainter painter(&picture);
        form.pb1->PaintOnto(painter);
    }
    ShowInfo(false);
    QWidget window;
    window.resize(form.pb1->width(), form.pb1->height() + bar->height());
    PictureFloor surface(&window, form.pb1->size(), std::move(picture));
    QSlider slider(bar->orientation(), &window);
    slider.setRange(bar->minimum(), bar->maximum());
    slider.setGeometry(0, form.pb1->height(), bar->width(), bar->height());
    QLineEdit field(&window);
    field.hide();
    WaitExposed(&window);
    int i = 0;
    for (auto _ : state) {
        slider.setValue(++i % 2 ? position : -position);
        field.setText(QString::number(slider.value()));
        surface.update();
        ProcessPosted();
        Flush();
    }
    SwitchViewOptions(form, false);
}

void BM_PlaneStepOptions(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    OptionSteps(state, form, form.trckbr1, 10);
}
void BM_PlaneFloorOptions(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    OptionFloor(state, form, form.trckbr1, 10);
}
void BM_SpaceStepOptions(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OptionSteps(state, form, form.trckbr2, 5);
}
void BM_SpaceFloorOptions(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OptionFloor(state, form, form.trckbr2, 5);
}

// The same steps with "Složení transformace" shown beside Info: its text is made
// anew at each step. Its floor draws the same lines and both texts.
void ExplainedSteps(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    WaitExposed(form.CompositionWindow);
    TrackBarSteps(state, bar, true, position);
    form.CompositionWindow->hide();
}
void BM_PlaneStepExplained(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    ExplainedSteps(state, form, form.trckbr1, 10);
}
void BM_PlaneFloorExplained(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    form.trckbr1->setValue(form.trckbr1->value() + 10); // the window explains a step
    FloorSteps(state, form.pb1, PlaneLines(form), true, form.trckbr1, 10, form.CompositionWindow);
}
void BM_SpaceStepExplained(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    ExplainedSteps(state, form, form.trckbr2, 5);
}
void BM_SpaceFloorExplained(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    form.trckbr2->setValue(form.trckbr2->value() + 5);
    FloorSteps(state, form.pb1, SpaceLines(), true, form.trckbr2, 5, form.CompositionWindow);
}

// "Exportovat obrázek…" to SVG of the 100-vertex solid with its axes, written
// whole; its floor draws the same lines and labels with QSvgGenerator into a
// file written the same way.
void BM_ExportSvg(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    const QString path = WorkDir().filePath(QStringLiteral("solid.svg"));
    QString reason;
    for (auto _ : state)
        benchmark::DoNotOptimize(common::ExportPicture(*form.pb1, path, reason));
}
void BM_SvgFloor(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    const QList<QLine> lines = SpaceLines();
    const QString path = WorkDir().filePath(QStringLiteral("floor.svg"));
    const QSize size = form.pb1->size();
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            break;
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(240, 240, 240));
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines);
        for (const char* label : {"+x", "+y", "+z"})
            painter.drawText(QPoint(10, 10), QString::fromLatin1(label));
        painter.end();
        benchmark::DoNotOptimize(file.commit());
    }
}

// A process run to its end, its output thrown away.
void RunToEnd(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

// `zerkavo --check` of a 100/100/100 file, against the floor's process that reads
// the same file with from_chars.
void BM_CheckCommand(benchmark::State& state)
{
    const std::string path = QFile::encodeName(WriteSolidFile()).toStdString();
    for (auto _ : state)
        RunToEnd({ZERKAVO_EXE, "--check", path});
}
void BM_CheckFloor(benchmark::State& state)
{
    const std::string path = QFile::encodeName(WriteSolidFile()).toStdString();
    for (auto _ : state)
        RunToEnd({CHECK_FLOOR_EXE, path});
}

// "Zpět" and "Znovu" in turn of one drag of a track bar: each puts a snapshot
// back and repaints, as the step it takes back did.
void BM_PlaneUndo(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    ShowInfo(false);
    form.trckbr1->setSliderDown(true);
    form.trckbr1->setValue(10);
    form.trckbr1->setSliderDown(false);
    ProcessPosted();
    int i = 0;
    for (auto _ : state) {
        (++i % 2 ? form.mniZpet1 : form.mniZnovu1)->trigger();
        ProcessPosted();
        Flush();
    }
}

void BM_PlanePress(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    QDir::setCurrent(WorkDir().path());
    QDir().mkpath(QStringLiteral("logs"));
    form.chk3->setChecked(true);
    form.edt1->setText(QStringLiteral("0,5"));
    form.chk2->setChecked(true);
    form.edt4->setText(QStringLiteral("1"));
    for (auto _ : state)
        form.btn1Click();
    form.chk3->setChecked(false);
    form.chk2->setChecked(false);
}

// "Proveď"'s floor: the line appended as the log's safety needs it, the file
// opened without blocking, locked against other writers and looked at (a regular
// file, where it ends), the line written, the file closed.
void BM_PressFloorLocked(benchmark::State& state)
{
    QDir().mkpath(WorkDir().filePath(QStringLiteral("logs")));
    const QByteArray path = QFile::encodeName(WorkDir().filePath(QStringLiteral("logs/floor.txt")));
    const QByteArray line = "[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 0,5; Oto\xe8" "en\xed polygonu kolem st\xf8" "edu o \xfahel 1; \r\n";
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        benchmark::DoNotOptimize(::flock(fd, LOCK_EX));
        struct stat status {};
        benchmark::DoNotOptimize(::fstat(fd, &status));
        benchmark::DoNotOptimize(::write(fd, line.constData(), static_cast<size_t>(line.size())));
        ::close(fd);
    }
}

void BM_LoadSolid(benchmark::State& state)
{
    const QString path = WriteSolidFile();
    space::CTeleso solid;
    for (auto _ : state)
        benchmark::DoNotOptimize(solid.LoadFromFile(path));
}

// Reading the bytes and converting every number with from_chars, as the reader does.
void BM_LoadFloor(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(WriteSolidFile());
    std::string buffer(1 << 16, '\0');
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(CountNumbers(buffer.data(), n));
    }
}

// A working folder with the stock solids and logs/, for a probed program that
// presses "Proveď".
QString PressFolder()
{
    static const QString folder = [] {
        const QString path = WorkDir().filePath(QStringLiteral("presses"));
        QDir().mkpath(path + QStringLiteral("/logs"));
        QDir().mkpath(path + QStringLiteral("/objekty"));
        for (const char* name : {"krychle.txt", "kvadr.txt", "komjehlan.txt"})
            QFile::copy(QStringLiteral("objekty/") + QLatin1String(name), path + QStringLiteral("/objekty/") + QLatin1String(name));
        return path;
    }();
    return folder;
}

struct ProbeResult {
    double startupSeconds = -1;
    long rssKib = -1;
    long rssAfterKib = -1;
};

// Starts a program with the probe preloaded and reads its report.
// `presses` > 0: the steps come as drags, then as many presses of "Proveď", in a
// working folder of their own (the presses write its log).
ProbeResult RunProbed(const char* program, long steps, bool info = false, long presses = 0)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back(std::string("LD_PRELOAD=") + PROBE_LIBRARY);
    if (steps > 0)
        env.emplace_back("ZERKAVO_PROBE_STEPS=" + std::to_string(steps));
    env.emplace_back(std::string("ZERKAVO_PROBE_INFO=") + (info ? "1" : "0"));
    if (presses > 0) {
        env.emplace_back("ZERKAVO_PROBE_DRAGS=1");
        env.emplace_back("ZERKAVO_PROBE_PRESSES=" + std::to_string(presses));
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray folder = QFile::encodeName(PressFolder());
    if (presses > 0)
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    char* argv[] = {const_cast<char*>(program), nullptr};
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ProbeResult result;
    if (spawned == 0) {
        char text[256] = {};
        FILE* f = fdopen(out[0], "r");
        long long exposed = 0;
        if (f && std::fgets(text, sizeof text, f) &&
            std::sscanf(text, "probe exposed_ns=%lld rss_kib=%ld rss_after_kib=%ld", &exposed, &result.rssKib,
                        &result.rssAfterKib) == 3)
            result.startupSeconds = (exposed - (start.tv_sec * 1000000000LL + start.tv_nsec)) / 1e9;
        if (f)
            std::fclose(f);
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        ::close(out[0]);
    }
    return result;
}

// Keeps the time of the last run, in the benchmark's unit, and prints nothing.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name.empty())
                last = run.GetAdjustedRealTime();
    }
    double last = -1;
};

double RunOnce(const std::string& name)
{
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector, "^" + name + "$");
    return collector.last;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Options {
    std::string rows = "all"; // or "steps": the track-bar rows alone
    std::string platform;
    std::string out;
    int pairs = 7;
};

std::FILE* Output(const Options& options)
{
    static std::FILE* file = options.out.empty() ? nullptr : std::fopen(options.out.c_str(), "a");
    return file;
}

void Print(const Options& options, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stdout);
    std::fflush(stdout);
    if (std::FILE* f = Output(options)) {
        std::fputs(line, f);
        std::fflush(f);
    }
}

void Row(const Options& options, const char* what, const std::vector<double>& figures,
         const std::vector<double>& floors, const char* unit, double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figures.size(); ++i)
        ratios.push_back(figures[i] / floors[i]);
    const double ratio = Median(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char verdict[48];
    if (ratio <= goal)
        std::snprintf(verdict, sizeof verdict, "met");
    else
        std::snprintf(verdict, sizeof verdict, "missed by %.0f %%", (ratio / goal - 1.0) * 100.0);
    Print(options, "| %s | %s | %.2f %s | %.2f %s | %.2f | %.2f to %.2f | <= %.2f %s |\n", what,
          options.platform.c_str(), Median(figures), unit, Median(floors), unit, ratio, *low, *high, goal, verdict);
}

// The program and its floor alternately, `pairs` times each.
void PairRow(const Options& options, const char* what, const std::string& program, const std::string& floor,
             const char* unit, double goal)
{
    std::vector<double> figures;
    std::vector<double> floors;
    for (int i = 0; i < options.pairs; ++i) {
        figures.push_back(RunOnce(program));
        floors.push_back(RunOnce(floor));
    }
    Row(options, what, figures, floors, unit, goal);
}

// Start-up alternates single runs, program then floor, 10 pairs for every pair of
// the other rows: a busy moment of the machine falls on both of a pair alike.
void StartupRow(const Options& options)
{
    std::vector<double> figures;
    std::vector<double> floors;
    for (int i = 0; i < 10 * options.pairs; ++i) {
        const double program = RunProbed(ZERKAVO_EXE, 0).startupSeconds;
        const double floor = RunProbed(MENU_FLOOR_EXE, 0).startupSeconds;
        if (program > 0 && floor > 0) {
            figures.push_back(program * 1e3);
            floors.push_back(floor * 1e3);
        }
    }
    if (!figures.empty())
        Row(options, "start-up to the main menu's first frame (floor: the least program)", figures, floors, "ms",
            1.05);
}

void MemoryRows(const Options& options)
{
    std::vector<double> start, empty, fewHidden, manyHidden, fewShown, manyShown;
    for (int i = 0; i < std::max(3, options.pairs / 2); ++i) {
        start.push_back(RunProbed(ZERKAVO_EXE, 0).rssKib / 1024.0);
        empty.push_back(RunProbed(MENU_FLOOR_EXE, 0).rssKib / 1024.0);
    }
    fewHidden.push_back(RunProbed(ZERKAVO_EXE, 1000, false).rssAfterKib / 1024.0);
    manyHidden.push_back(RunProbed(ZERKAVO_EXE, 100000, false).rssAfterKib / 1024.0);
    fewShown.push_back(RunProbed(ZERKAVO_EXE, 1000, true).rssAfterKib / 1024.0);
    manyShown.push_back(RunProbed(ZERKAVO_EXE, 100000, true).rssAfterKib / 1024.0);
    Row(options, "resident memory at the first frame (floor: the least program)", start, empty, "MiB", 1.05);
    Row(options, "memory after 100,000 plane steps, Info hidden (floor: after 1,000)", manyHidden, fewHidden, "MiB",
        1.05);
    Row(options, "memory after 100,000 plane steps, Info shown (floor: after 1,000)", manyShown, fewShown, "MiB", 1.05);
    // Every drag of ten steps and every press is an entry of the history.
    const std::vector<double> manyKept{RunProbed(ZERKAVO_EXE, 100000, false, 10000).rssAfterKib / 1024.0};
    const std::vector<double> fewKept{RunProbed(ZERKAVO_EXE, 1000, false, 100).rssAfterKib / 1024.0};
    Row(options, "memory after 100,000 plane steps in drags and 10,000 \"Proveď\", with history (floor: 1,000 and 100)",
        manyKept, fewKept, "MiB", 1.05);
}

long ProcKib(const char* field)
{
    long kib = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, length) == 0)
                kib = std::strtol(line + length, nullptr, 10);
        std::fclose(f);
    }
    return kib;
}

// "Logfile" with the largest log the viewer takes, made of lines as the program
// writes them: the time from the command to the painted first screen, and the
// memory it takes at its peak and keeps, against the log's size.
void LogViewerRows(const Options& options)
{
    const QString path = WorkDir().filePath(QStringLiteral("largest_log.txt"));
    {
        QStringEncoder encoder("windows-1250");
        const QByteArray line = encoder(QStringLiteral("[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 10, y: 5; "
                                                       "Otočení polygonu kolem počátku o úhel 45; \r\n"));
        QByteArray bytes;
        bytes.reserve(TForm7::MaxLogFileSize);
        while (bytes.size() + line.size() <= TForm7::MaxLogFileSize)
            bytes += line;
        bytes += QByteArray(TForm7::MaxLogFileSize - bytes.size(), 'x');
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
    }
    const double size = TForm7::MaxLogFileSize / 1048576.0;
    std::vector<double> times, halfSeconds, peaks, kept, sizes;
    for (int i = 0; i < options.pairs; ++i) {
        auto viewer = std::make_unique<TForm7>();
        common::Form7 = viewer.get();
        viewer->show();
        QCoreApplication::processEvents();
        const long before = ProcKib("VmRSS:");
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f); // the peak starts again from here
            std::fclose(f);
        }
        QElapsedTimer timer;
        timer.start();
        common::ShowLogFile(path);
        viewer->mmo1->viewport()->repaint();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
        halfSeconds.push_back(500);
        peaks.push_back((ProcKib("VmHWM:") - before) / 1024.0);
        kept.push_back((ProcKib("VmRSS:") - before) / 1024.0);
        sizes.push_back(size);
    }
    Row(options, "\"Logfile\" with a 64 MiB log, to its painted first screen (floor: half a second)", times,
        halfSeconds, "ms", 1.0);
    Row(options, "memory \"Logfile\" takes for a 64 MiB log at its peak (floor: the log's size)", peaks, sizes, "MiB",
        2.0);
    Row(options, "memory \"Logfile\" keeps for a 64 MiB log (floor: the log's size)", kept, sizes, "MiB", 2.0);
}

std::string MachineText()
{
    std::string model = "unknown processor";
    if (std::FILE* f = std::fopen("/proc/cpuinfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "model name", 10) == 0) {
                model = std::strchr(line, ':') + 2;
                model.erase(model.find_last_not_of(" \n") + 1);
                break;
            }
        std::fclose(f);
    }
    long memKib = 0;
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        if (std::fscanf(f, "MemTotal: %ld kB", &memKib) != 1)
            memKib = 0;
        std::fclose(f);
    }
    char text[512];
    std::snprintf(text, sizeof text, "%s, %ld cores, %.0f GiB", model.c_str(), sysconf(_SC_NPROCESSORS_ONLN),
                  memKib / 1048576.0);
    return text;
}

} // namespace

BENCHMARK(BM_PlaneStep<false>)->Name("BM_PlaneStepHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloor<false>)->Name("BM_PlaneFloorHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStep<true>)->Name("BM_PlaneStepShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloor<true>)->Name("BM_PlaneFloorShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStep<false>)->Name("BM_SpaceStepHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloor<false>)->Name("BM_SpaceFloorHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStep<true>)->Name("BM_SpaceStepShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloor<true>)->Name("BM_SpaceFloorShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStepExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloorExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStepExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloorExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStepOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloorOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStepOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloorOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanePress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressFloorLocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SvgFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckFloor)->Unit(benchmark::kMicrosecond);

// zerkavo_bench [--zerkavo_rows=all|steps|log] [--zerkavo_platform=NAME] [--zerkavo_out=FILE]
//               [--zerkavo_pairs=N] [--zerkavo_header=COMMAND] [--zerkavo_only=BENCHMARK]
//               [Google Benchmark options]
// Runs every row as program and floor alternately and prints the table, also
// appending it to FILE; with --zerkavo_header the table's heading first.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view options as for a new user, whatever the one running this has saved.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    Options options;
    std::string header;
    std::string only; // one benchmark alone, for a profiler
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&arg](const char* key) { return arg.substr(std::strlen(key)); };
        if (arg.rfind("--zerkavo_rows=", 0) == 0)
            options.rows = value("--zerkavo_rows=");
        else if (arg.rfind("--zerkavo_platform=", 0) == 0)
            options.platform = value("--zerkavo_platform=");
        else if (arg.rfind("--zerkavo_out=", 0) == 0)
            options.out = value("--zerkavo_out=");
        else if (arg.rfind("--zerkavo_pairs=", 0) == 0)
            options.pairs = std::max(1, std::atoi(value("--zerkavo_pairs=").c_str()));
        else if (arg.rfind("--zerkavo_header=", 0) == 0)
            header = value("--zerkavo_header=");
        else if (arg.rfind("--zerkavo_only=", 0) == 0)
            only = value("--zerkavo_only=");
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    QApplication app(restCount, rest.data());
    if (options.platform.empty())
        options.platform = QGuiApplication::platformName().toStdString();
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    benchmark::Initialize(&restCount, rest.data());

    if (!only.empty()) {
        std::printf("%s: %.2f\n", only.c_str(), RunOnce(only));
        return 0;
    }
    if (!header.empty()) {
        Print(options, "# Benchmarks\n\nWritten by `%s` on %s.\n\n", header.c_str(),
              QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8().constData());
        Print(options, "- machine: %s\n- Qt %s, %s\n- every row: program and floor alternately, %d pairs; the "
                       "figures are medians, the ratio is the median of the pairs' ratios and its spread their "
                       "least and greatest (start-up: ten single runs of each for every pair)\n- a step is measured until "
                       "the view (and the Info memo, when shown) is painted and flushed to its window, on X after a "
                       "round trip to the server\n\n",
              MachineText().c_str(), qVersion(), QSysInfo::prettyProductName().toUtf8().constData(), options.pairs);
        Print(options, "| measure | platform | Zerkavo | floor | ratio | spread | goal |\n"
                       "|---|---|---|---|---|---|---|\n");
    }
    if (options.rows == "log") {
        LogViewerRows(options);
        benchmark::Shutdown();
        return 0;
    }
    // Every row: what it measures, the benchmark, its floor, the unit, the goal.
    // A step's floor paints the same lines (and texts) and moves a plain Qt slider
    // and writes a line edit, as any program with that control must.
    struct RowSpec {
        const char* what;
        const char* program;
        const char* floor;
        const char* unit;
        double goal;
    };
    const RowSpec steps[] = {
        {"plane track-bar step, 10 vertices, Info hidden", "BM_PlaneStepHidden", "BM_PlaneFloorHidden", "us", 1.2},
        {"plane track-bar step, 10 vertices, Info shown", "BM_PlaneStepShown", "BM_PlaneFloorShown", "us", 1.3},
        {"space track-bar step, 100 vertices and edges, Info hidden", "BM_SpaceStepHidden", "BM_SpaceFloorHidden", "us",
         1.2},
        {"space track-bar step, 100 vertices and edges, Info shown", "BM_SpaceStepShown", "BM_SpaceFloorShown", "us", 1.3},
        {"plane track-bar step, Info and \"Složení transformace\" shown", "BM_PlaneStepExplained",
         "BM_PlaneFloorExplained", "us", 1.3},
        {"space track-bar step, Info and \"Složení transformace\" shown", "BM_SpaceStepExplained",
         "BM_SpaceFloorExplained", "us", 1.3},
        {"plane step, every view option on, Info hidden (floor: the same picture replayed)", "BM_PlaneStepOptions",
         "BM_PlaneFloorOptions", "us", 1.2},
        {"space step, every view option on, Info hidden (floor: the same picture replayed)", "BM_SpaceStepOptions",
         "BM_SpaceFloorOptions", "us", 1.2},
    };
    const RowSpec others[] = {
        {"undo or redo of a track-bar drag, Info hidden (floor: a track-bar step)", "BM_PlaneUndo", "BM_PlaneStepHidden",
         "us", 1.2},
        {"loading a 100/100/100 solid file (floor: the bytes and from_chars)", "BM_LoadSolid", "BM_LoadFloor", "us", 1.1},
        {"SVG export of the 100-vertex solid with its axes (floor: the same lines with QSvgGenerator)", "BM_ExportSvg",
         "BM_SvgFloor", "us", 1.3},
        {"zerkavo --check of a 100/100/100 file (floor: a process reading it with from_chars)", "BM_CheckCommand",
         "BM_CheckFloor", "us", 1.3},
        {"\"Proveď\" with its log line (floor: open, lock, look, append, close)", "BM_PlanePress", "BM_PressFloorLocked",
         "us", 1.3},
    };
    for (const RowSpec& row : steps)
        PairRow(options, row.what, row.program, row.floor, row.unit, row.goal);
    if (options.rows == "all") {
        StartupRow(options);
        for (const RowSpec& row : others)
            PairRow(options, row.what, row.program, row.floor, row.unit, row.goal);
        MemoryRows(options);
        LogViewerRows(options);
    }
    benchmark::Shutdown();
    if (std::FILE* f = Output(options))
        std::fclose(f);
    return 0;
}
