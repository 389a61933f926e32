#pragma once

#include <QTemporaryDir>
#include <vector>

// The benchmarks' cases (cases.cpp): the Google Benchmark functions, each step
// and its floor, are registered there by name; what is measured without Google
// Benchmark is given here.
namespace bench {

// The benchmarks' working folder, removed at the end.
QTemporaryDir& WorkDir();

// "Logfile" with the largest log the viewer takes, made of `line` repeated (lines
// as the program writes them, or line ends alone), `pairs` times: the time from
// the command to the painted first screen against half a second, and the memory
// it takes at its peak and keeps, against the log's size (MiB). Empty when the
// log cannot be written.
struct LogViewerFigures {
    std::vector<double> times, halfSeconds, peaks, kept, sizes;
};
LogViewerFigures MeasureLogViewer(int pairs, const QByteArray& line);

// The resident memory (MiB) after 100 edits of a value of "Řetězec
// transformací" over the 100-vertex solid, and after 10,000 more.
struct ChainMemory {
    double few = 0.0;
    double many = 0.0;
};
ChainMemory MeasureChainMemory();

} // namespace bench
