// zerkavo_bench: runs every row of the table as program and floor alternately
// and writes the report; its own arguments are read here, the rest go to Qt and
// Google Benchmark.
#include "cases.h"
#include "runner.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

using namespace bench;

namespace {

// Takes its vector by value, so sorting leaves the caller's figures in run order, which Row relies
// on to match each figure with its floor. An even count gives the mean of the middle two: 1, 2, 4,
// 9 gives 3. The vector must hold at least one value, and no NaN, which has no place in a sort
// order.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The settings read from the command line. An empty `platform` is filled in from Qt once the
// application exists, and an empty `out` means standard output alone.
struct Options {
    std::string rows = "all"; // or "steps": the track-bar rows alone
    std::string platform;
    std::string out;
    // The base count for the other rows too: at 7, start-up takes 70 runs of each program and the
    // first-frame memory row 3.
    int pairs = 7;
};

// Opens the report at the first call and gives the same handle from then on, so `options.out` must
// be final before anything is printed. Append mode lets several runs, say one per platform, gather
// in one file. Null when no name was given or the file cannot be opened; the report then goes to
// standard output alone.
std::FILE* Output(const Options& options)
{
    static std::FILE* file = options.out.empty() ? nullptr : std::fopen(options.out.c_str(), "a");
    return file;
}

void Print(const Options& options, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted once and written twice, since a va_list cannot be walked again without a copy.
    // Text beyond 1023 bytes is cut, and its closing line end with it, so a longer table row would
    // run into the next.
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stdout);
    // Flushed after every text, here and in the file, so a long run shows its progress and one
    // that is stopped keeps the rows already measured.
    std::fflush(stdout);
    if (std::FILE* f = Output(options)) {
        std::fputs(line, f);
        std::fflush(f);
    }
}

// A floor is the least work that gives the same result, so a ratio is about 1
// or more; a row whose ratio is below 0.95 says why in its goal's cell (`below`),
// and one that has no reason says that too.
void Row(const Options& options, const char* what, const std::vector<double>& figures,
         const std::vector<double>& floors, const char* unit, double goal, const char* below = nullptr)
{
    // A run that reported an error (a floor that draws another picture) leaves
    // the row unmeasured.
    const auto failed = [](double figure) { return std::isnan(figure); };
    // Must come before any Median: a NaN compares false with everything and would break the sort.
    if (std::any_of(figures.begin(), figures.end(), failed) || std::any_of(floors.begin(), floors.end(), failed)) {
        Print(options, "| %s | %s | - | - | - | - | <= %.2f not measured: a run reported an error |\n", what,
              options.platform.c_str(), goal);
        return;
    }
    // Ratios are taken pair by pair, as the two runs of a pair met the machine in the same state.
    // The result can differ from the quotient of the two medians printed beside it: figures 10,
    // 20, 30 over floors 10, 10, 30 give ratios 1, 2, 1 with median 1, while the medians are 20
    // and 10. `floors` needs an entry for every figure.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figures.size(); ++i)
        ratios.push_back(figures[i] / floors[i]);
    const double ratio = Median(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char verdict[256];
    // The miss is relative to the goal, not to the floor: a ratio of 1.26 against 1.20 is "missed
    // by 5 %". It is judged before rounding, so 1.204 prints as 1.20 and "missed by 0 %".
    if (ratio <= goal)
        std::snprintf(verdict, sizeof verdict, "met");
    else
        std::snprintf(verdict, sizeof verdict, "missed by %.0f %%", (ratio / goal - 1.0) * 100.0);
    if (ratio < 0.95) {
        // The remark is written over the verdict's terminating zero, and the space left shrinks by
        // what is used, so a long reason is cut at the buffer's end instead of running past it.
        const std::size_t used = std::strlen(verdict);
        std::snprintf(verdict + used, sizeof verdict - used, "; below 0.95: %s", below ? below : "not explained");
    }
    Print(options, "| %s | %s | %.2f %s | %.2f %s | %.2f | %.2f to %.2f | <= %.2f %s |\n", what,
          options.platform.c_str(), Median(figures), unit, Median(floors), unit, ratio, *low, *high, goal, verdict);
}

// The program and its floor alternately, `pairs` times each.
void PairRow(const Options& options, const char* what, const std::string& program, const std::string& floor,
             const char* unit, double goal, const char* below = nullptr)
{
    std::vector<double> figures;
    std::vector<double> floors;
    for (int i = 0; i < options.pairs; ++i) {
        // The figures are printed with the row's unit as they come, with no conversion here, so
        // RunOnce must already give them in that unit.
        figures.push_back(RunOnce(program));
        floors.push_back(RunOnce(floor));
    }
    Row(options, what, figures, floors, unit, goal, below);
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
        // A failed run drops its whole pair; keeping the other half would shift the two lists
        // against each other and pair figures with the wrong floors.
        if (program > 0 && floor > 0) {
            figures.push_back(program * 1e3);
            floors.push_back(floor * 1e3);
        }
    }
    // With no pair left there is no row at all, as Row would take the median of nothing.
    if (!figures.empty())
        Row(options, "start-up to the main menu's first frame (floor: the least program)", figures, floors, "ms",
            1.05);
}

void MemoryRows(const Options& options)
{
    std::vector<double> start, empty, fewHidden, manyHidden, fewShown, manyShown;
    // At least three pairs even when fewer are asked for: 7 / 2 gives 3, and 20 gives 10.
    for (int i = 0; i < std::max(3, options.pairs / 2); ++i) {
        start.push_back(RunProbed(ZERKAVO_EXE, 0).rssKib / 1024.0);
        empty.push_back(RunProbed(MENU_FLOOR_EXE, 0).rssKib / 1024.0);
    }
    // From here on the floor is the program itself after fewer steps, so the ratio shows growth
    // and not size: 100 MiB after 1,000 steps may become 105 MiB after 100,000. Each count is run
    // once, so the row's spread is a single value.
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
    // The drags and presses keep the same proportion as above: 100 drags and 100 presses here,
    // against 10,000 of each.
    const std::vector<double> fewKept{RunProbed(ZERKAVO_EXE, 1000, false, 100).rssAfterKib / 1024.0};
    Row(options, "memory after 100,000 plane steps in drags and 10,000 \"Proveď\", with history (floor: 1,000 and 100)",
        manyKept, fewKept, "MiB", 1.05);
    // One call gives both figures, so each list below holds one value and the ratio is that pair's
    // alone.
    const ChainMemory chain = MeasureChainMemory();
    Row(options, "memory after 10,000 more edits of a value of \"Řetězec transformací\" (floor: after 100)",
        {chain.many}, {chain.few}, "MiB", 1.05);
}

void LogViewerRows(const Options& options)
{
    QStringEncoder encoder("windows-1250");
    // The type is spelled out because the encoder returns a proxy that encodes only when
    // converted; `auto` would keep the proxy after the temporary string it refers to is gone.
    const QByteArray written = encoder(QStringLiteral("[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 10, y: 5; "
                                                      "Otočení polygonu kolem počátku o úhel 45; \r\n"));
    // The second log has the most lines its size allows, one byte each: 64 MiB make 67,108,864 of
    // them. Both names are std::string so that the braces deduce one pair type and the titles
    // below can be joined with +.
    for (const auto& [line, what] : {std::pair{written, std::string("a 64 MiB log")},
                                     std::pair{QByteArray("\n"), std::string("a 64 MiB log of empty lines")}}) {
        const LogViewerFigures f = MeasureLogViewer(options.pairs, line);
        // A log that could not be written loses its three rows, and the loop goes on to the other
        // one.
        if (f.times.empty())
            continue;
        // The floor is a constant, so the ratio is the share of the budget used: 200 ms gives
        // 0.40. A good result falls below 0.95, hence the reason passed along. The joined title is
        // a temporary that lives until Row returns.
        Row(options, ("\"Logfile\" with " + what + ", to its painted first screen (floor: half a second)").c_str(),
            f.times, f.halfSeconds, "ms", 1.0, "the floor is a budget of half a second, not a least program");
        // Under this goal a 64 MiB log may take 128 MiB.
        Row(options, ("memory \"Logfile\" takes for " + what + " at its peak (floor: the log's size)").c_str(), f.peaks,
            f.sizes, "MiB", 2.0);
        Row(options, ("memory \"Logfile\" keeps for " + what + " (floor: the log's size)").c_str(), f.kept, f.sizes,
            "MiB", 2.0);
    }
}

std::string MachineText()
{
    // Stays when the file cannot be opened or has no "model name" line.
    std::string model = "unknown processor";
    if (std::FILE* f = std::fopen("/proc/cpuinfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "model name", 10) == 0) {
                // Skips the colon and the blank after it: "model name\t: Some CPU\n" gives "Some
                // CPU" once the line end is trimmed.
                model = std::strchr(line, ':') + 2;
                model.erase(model.find_last_not_of(" \n") + 1);
                // The entry is repeated for each processor; the first is enough.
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
    // /proc/meminfo counts in KiB, and 1048576 of them are a GiB: 16,000,000 prints as 15. An
    // unread total prints as 0.
    std::snprintf(text, sizeof text, "%s, %ld cores, %.0f GiB", model.c_str(), sysconf(_SC_NPROCESSORS_ONLN),
                  memKib / 1048576.0);
    return text;
}

} // namespace

// zerkavo_bench [--zerkavo_rows=all|steps|log|BENCHMARK] [--zerkavo_platform=NAME] [--zerkavo_out=FILE]
//               [--zerkavo_pairs=N] [--zerkavo_header=COMMAND] [--zerkavo_only=BENCHMARK]
//               [Google Benchmark options]
// Runs every row as program and floor alternately and prints the table, also
// appending it to FILE; with --zerkavo_header the table's heading first.
int main(int argc, char* argv[])
{
    // Qt reads the platform when QApplication is constructed, so the default must be set before
    // that. A value already in the environment is kept, which is how the rows are measured on
    // another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view options as for a new user, whatever the one running this has saved.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    Options options;
    std::string header;
    std::string only; // one benchmark alone, for a profiler
    // Starts with argv[0], as the loop runs from 0 and the program's name matches no option; Qt
    // and Google Benchmark both expect it first.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // The text after the key: "--zerkavo_pairs=12" gives "12". A pair count that is no number
        // reads as 0 and is raised to 1.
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
    // QApplication keeps a reference to this count and takes its own options out of the list, so
    // the variable must outlive `app`, and Google Benchmark is initialized afterwards with what
    // remains.
    int restCount = static_cast<int>(rest.size());
    QApplication app(restCount, rest.data());
    if (options.platform.empty())
        options.platform = QGuiApplication::platformName().toStdString();
    // Only QLocale objects created later take the default, so it is set before any benchmark runs.
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    benchmark::Initialize(&restCount, rest.data());

    // Prints one bare figure, with no floor, no table and nothing in the report file.
    if (!only.empty()) {
        std::printf("%s: %.2f\n", only.c_str(), RunOnce(only));
        return 0;
    }
    // Without a header only rows are printed, so a later run can append to a table whose heading
    // is already in the file.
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
        // `program` and `floor` are names handed to RunOnce, and `program` is also what
        // --zerkavo_rows matches. `unit` is only a label.
        const char* what;
        const char* program;
        const char* floor;
        const char* unit;
        double goal;
        const char* below = nullptr; // why the ratio may be below 1
    };
    // The program writes the names on their boxes from their pixels, kept (as the
    // raster engine would write them); the floor draws their texts each time.
    const char* keptNames = "the program writes the names on their boxes from their kept pixels, where the floor "
                            "draws their texts";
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
        {"plane step, every view option on, Info hidden (floor: the same lines and texts drawn directly)", "BM_PlaneStepOptions",
         "BM_PlaneFloorOptions", "us", 1.2, keptNames},
        {"space step, every view option on, Info hidden (floor: the same lines and texts drawn directly)", "BM_SpaceStepOptions",
         "BM_SpaceFloorOptions", "us", 1.2, keptNames},
        {"a frame of \"Otáčet pohled\": one drag event to the painted and flushed surface, 100-vertex solid, every "
         "view option on, Info shown (floor: a view turned, the points projected, the same lines and texts drawn "
         "directly; the goal also asks for less than 16 ms on Xvfb)",
         "BM_OrbitFrame", "BM_OrbitFloor", "us", 1.3, keptNames},
        {"edit of a value of \"Řetězec transformací\", 100-vertex solid, ghost and product redrawn (floor: the same "
         "lines and texts drawn directly)",
         "BM_ChainEdit", "BM_ChainEditFloor", "us", 1.3},
        {"plane zoom by a notch of the wheel, polygon and Info shown (floor: the range set and repainted)", "BM_PlaneZoom",
         "BM_PlaneZoomFloor", "us", 1.2},
    };
    // Apart from `steps` because --zerkavo_rows=steps leaves these out. The first row's floor is
    // itself a program of the table above.
    const RowSpec others[] = {
        {"undo or redo of a track-bar drag, Info hidden (floor: a track-bar step)", "BM_PlaneUndo", "BM_PlaneStepHidden",
         "us", 1.2, "an undo puts a kept state back and computes no step, so it costs less than the step it is measured by"},
        {"loading a 100/100/100 solid file (floor: the bytes and from_chars)", "BM_LoadSolid", "BM_LoadFloor", "us", 1.1},
        {"opening a task file with the 100/100/100 solid inline (floor: reading a solid file of its size)", "BM_OpenTask",
         "BM_OpenTaskFloor", "us", 1.3},
        {"\"Zkontrolovat\" of the 100-vertex solid, every explanation tried, its verdict shown and logged (floor: the "
         "vertex arrays compared once, the same line logged and shown)",
         "BM_TaskCheck", "BM_TaskCheckFloor", "us", 1.5},
        {"SVG export of the 100-vertex solid with its axes (floor: the same lines with QSvgGenerator)", "BM_ExportSvg",
         "BM_SvgFloor", "us", 1.3},
        {"zerkavo --check of a 100/100/100 file (floor: a process reading it with from_chars)", "BM_CheckCommand",
         "BM_CheckFloor", "us", 1.3},
        {"zerkavo --vysledky over 10,000 result files (floor: a process reading the same bytes)", "BM_ResultsCommand",
         "BM_ResultsFloor", "ms", 1.5},
        {"\"Proveď\" with its log line (floor: open, lock, look, append, close)", "BM_PlanePress", "BM_PressFloorLocked",
         "us", 1.3},
    };
    // The name is compared with `program` alone, so a floor's name selects nothing, and an unknown
    // name ends with an empty table and exit code 0.
    if (options.rows != "all" && options.rows != "steps") {
        // One row by its benchmark's name, for a look at it alone.
        for (const std::span<const RowSpec> rows : {std::span<const RowSpec>(steps), std::span<const RowSpec>(others)})
            for (const RowSpec& row : rows)
                if (options.rows == row.program)
                    PairRow(options, row.what, row.program, row.floor, row.unit, row.goal, row.below);
        benchmark::Shutdown();
        return 0;
    }
    for (const RowSpec& row : steps)
        PairRow(options, row.what, row.program, row.floor, row.unit, row.goal, row.below);
    if (options.rows == "all") {
        StartupRow(options);
        for (const RowSpec& row : others)
            PairRow(options, row.what, row.program, row.floor, row.unit, row.goal, row.below);
        MemoryRows(options);
        LogViewerRows(options);
    }
    benchmark::Shutdown();
    // Nothing may be printed after this: Output would still return the closed handle.
    if (std::FILE* f = Output(options))
        std::fclose(f);
    return 0;
}
