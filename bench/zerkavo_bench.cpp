// Benchmarks of the steps a teacher feels, each beside a floor that does the bare
// minimum of the same work; prints one table of figures, floors and ratios.
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/plane/world_mapping.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLine>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

QTemporaryDir& WorkDir()
{
    static QTemporaryDir dir;
    return dir;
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
    return *form;
}

QImage SurfaceImage(QWidget* surface)
{
    return QImage(surface->size(), QImage::Format_ARGB32_Premultiplied);
}

// The bare floor of a paint: the same lines on a surface of the same size, with
// nothing computed, transformed or written.
void PaintFloor(QImage& image, const QList<QLine>& lines, benchmark::State& state)
{
    const QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap);
    for (auto _ : state) {
        image.fill(QColor(240, 240, 240));
        QPainter painter(&image);
        painter.setPen(pen);
        painter.drawLines(lines);
    }
}

// A track bar step back and forth, then the full paint of the view into an image.
void TrackBarSteps(benchmark::State& state, QSlider* bar, common::PaintBox* view, int position)
{
    QImage image = SurfaceImage(view);
    int i = 0;
    for (auto _ : state) {
        bar->setValue(++i % 2 ? position : -position);
        image.fill(QColor(240, 240, 240));
        QPainter painter(&image);
        view->PaintOnto(painter);
    }
}

void BM_PlaneTrackBarStep(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    TrackBarSteps(state, form.trckbr1, form.pb1, 10);
}

void BM_PlaneFloor(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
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
    QImage image = SurfaceImage(form.pb1);
    PaintFloor(image, lines, state);
}

void BM_SpaceTrackBarStep(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    TrackBarSteps(state, form.trckbr2, form.pb1, 5);
}

void BM_SpaceFloor(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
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
    QImage image = SurfaceImage(form.pb1);
    PaintFloor(image, lines, state);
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

void BM_PressFloor(benchmark::State& state)
{
    QDir().mkpath(WorkDir().filePath(QStringLiteral("logs")));
    const QByteArray path = QFile::encodeName(WorkDir().filePath(QStringLiteral("logs/floor.txt")));
    const QByteArray line = "[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 0,5; Oto\xe8" "en\xed polygonu kolem st\xf8" "edu o \xfahel 1; \r\n";
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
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

void BM_LoadFloor(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(WriteSolidFile());
    std::string buffer(1 << 16, '\0');
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        const size_t n = std::fread(buffer.data(), 1, buffer.size() - 1, f);
        std::fclose(f);
        buffer[n] = '\0';
        const char* p = buffer.data();
        const char* end = p + n;
        double sum = 0;
        while (p < end) {
            char* next = nullptr;
            const double v = std::strtod(p, &next);
            if (next == p) {
                ++p;
                continue;
            }
            sum += v;
            p = next;
        }
        benchmark::DoNotOptimize(sum);
    }
}

struct ProbeResult {
    double startupSeconds = -1;
    long rssKib = -1;
    long rssAfterKib = -1;
};

// Starts a program with the probe preloaded and reads its report.
ProbeResult RunProbed(const char* program, long steps)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back(std::string("LD_PRELOAD=") + PROBE_LIBRARY);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (steps > 0)
        env.emplace_back("ZERKAVO_PROBE_STEPS=" + std::to_string(steps));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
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

void Startup(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const ProbeResult r = RunProbed(program, 0);
        if (r.startupSeconds < 0) {
            state.SkipWithError("the probe did not report");
            return;
        }
        state.SetIterationTime(r.startupSeconds);
    }
}

void BM_Startup(benchmark::State& state) { Startup(state, ZERKAVO_EXE); }
void BM_StartupFloor(benchmark::State& state) { Startup(state, EMPTY_WINDOW_EXE); }

void BM_Memory(benchmark::State& state)
{
    for (auto _ : state) {
        const ProbeResult start = RunProbed(ZERKAVO_EXE, 0);
        const ProbeResult few = RunProbed(ZERKAVO_EXE, 1000);
        const ProbeResult many = RunProbed(ZERKAVO_EXE, 100000);
        const ProbeResult empty = RunProbed(EMPTY_WINDOW_EXE, 0);
        state.counters["start_kib"] = static_cast<double>(start.rssKib);
        state.counters["steps1k_kib"] = static_cast<double>(few.rssAfterKib);
        state.counters["steps100k_kib"] = static_cast<double>(many.rssAfterKib);
        state.counters["empty_kib"] = static_cast<double>(empty.rssKib);
    }
}

// Keeps every figure for the final table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "mean" || run.aggregate_name.empty()) {
                std::string name = run.run_name.function_name;
                time[name] = run.GetAdjustedRealTime();
                for (const auto& [key, counter] : run.counters)
                    counters[key] = counter.value;
            }
        }
    }
    std::map<std::string, double> time;
    std::map<std::string, double> counters;
};

void Row(const char* what, double figure, double floor, const char* unit, double goal)
{
    const double ratio = figure / floor;
    std::printf("| %-44s | %10.2f %-3s | %10.2f %-3s | %5.2f | <= %.2f %s |\n", what, figure, unit, floor, unit, ratio,
                goal, ratio <= goal ? "met" : "MISSED");
}

} // namespace

BENCHMARK(BM_PlaneTrackBarStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceTrackBarStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanePress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_StartupFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_Memory)->Iterations(1);

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    auto t = [&collector](const char* name) { return collector.time[name]; };
    auto c = [&collector](const char* name) { return collector.counters[name] / 1024.0; };
    std::printf("\n| %-44s | %14s | %14s | %5s | %-12s |\n", "measure", "Zerkavo", "floor", "ratio", "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str(), std::string(7, '-').c_str(), std::string(14, '-').c_str());
    Row("plane track-bar step, 10 vertices", t("BM_PlaneTrackBarStep"), t("BM_PlaneFloor"), "us", 2.0);
    Row("space track-bar step, 100 vertices/edges", t("BM_SpaceTrackBarStep"), t("BM_SpaceFloor"), "us", 2.0);
    Row("\"Proveď\" press with its log line", t("BM_PlanePress"), t("BM_PressFloor"), "us", 2.0);
    Row("loading a 100/100/100 solid file", t("BM_LoadSolid"), t("BM_LoadFloor"), "us", 2.0);
    Row("start-up to the main menu exposed", t("BM_Startup"), t("BM_StartupFloor"), "ms", 1.10);
    Row("memory after start-up (vs empty window)", c("start_kib"), c("empty_kib"), "MiB", 1.15);
    Row("memory after 100,000 steps (vs 1,000 steps)", c("steps100k_kib"), c("steps1k_kib"), "MiB", 1.15);
    return 0;
}
