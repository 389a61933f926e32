// Appends numbered lines to a log through the program's own writer, as another
// copy of the program does; with --short-writes one write in three of a log line
// goes through only in part, and slowly, as on a full, slow disk.
// Usage: zerkavo_log_writer BASE_NAME TAG COUNT [--short-writes]
// Prints the number of appends that failed.
#include "model/common/action_log.h"
#include "model/common/errors.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {
bool shortWrites = false;
unsigned lineWrites = 0;
} // namespace

// Stands in for the C library's write in this program alone.
extern "C" ssize_t write(int fd, const void* buffer, size_t size)
{
    const char* bytes = static_cast<const char*>(buffer);
    const bool logLine = size > 4 && bytes[0] == '[' && std::memcmp(bytes + size - 2, "\r\n", 2) == 0;
    if (shortWrites && logLine && ++lineWrites % 3 == 0) {
        const long written = syscall(SYS_write, fd, buffer, size / 2);
        const timespec pause{0, 2'000'000}; // room for the other writer to come in between
        nanosleep(&pause, nullptr);
        return written;
    }
    return syscall(SYS_write, fd, buffer, size);
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 4)
        return 2;
    const QString base = QString::fromLocal8Bit(argv[1]);
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    shortWrites = argc > 4 && std::strcmp(argv[4], "--short-writes") == 0;
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        try {
            common::AppendLogLine(base, QStringLiteral("%1 %2").arg(tag).arg(i, 5, 10, QLatin1Char('0')));
        } catch (const common::IoError&) {
            ++failed;
        }
    }
    std::printf("%d\n", failed);
    return 0;
}
