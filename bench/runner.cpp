// The benchmarks' runner: a benchmark run here by name, and the program started
// as a child process with the start-up probe preloaded.
#include "runner.h"

#include "cases.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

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

// Keeps the time of the last run, in the benchmark's unit, and prints nothing.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name.empty()) {
                last = run.GetAdjustedRealTime();
                if (run.error_occurred)
                    error = run.error_message;
            }
    }
    double last = -1;
    std::string error;
};

} // namespace

// Starts a program with the probe preloaded and reads its report.
// `presses` > 0: the steps come as drags, then as many presses of "Proveď", in a
// working folder of their own (the presses write its log).
ProbeResult RunProbed(const char* program, long steps, bool info, long presses)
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

double RunOnce(const std::string& name)
{
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector, "^" + name + "$");
    if (!collector.error.empty()) {
        // Not a figure: a row with it reads "not measured".
        std::fprintf(stderr, "%s: %s\n", name.c_str(), collector.error.c_str());
        return std::numeric_limits<double>::quiet_NaN();
    }
    return collector.last;
}

} // namespace bench
