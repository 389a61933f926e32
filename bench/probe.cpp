// Loaded with LD_PRELOAD into a Qt program. Once its first window has been
// exposed, painted and flushed to the display (on X, after a round trip to the
// server) it notes the time and the resident memory, prints one line
// "probe exposed_ns=... rss_kib=... rss_after_kib=..." and ends the process.
// With ZERKAVO_PROBE_STEPS=N it first opens the plane workspace through the main
// menu's "2D" button, enters a closed ten-vertex polygon and moves the
// translation track bar N times, painting after every step, with the Info window
// shown when ZERKAVO_PROBE_INFO=1.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long RssKib()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <typename T>
T* Find(const char* window, const char* child)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window))
            return w->findChild<T*>(QLatin1String(child));
    return nullptr;
}

void Press(QWidget* surface, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
}

long DriveSteps(long steps)
{
    auto* open = Find<QAbstractButton>("Form1", "btn1");
    if (!open)
        return -1;
    open->click();
    QCoreApplication::processEvents();
    auto* surface = Find<QWidget>("Form2", "pb1");
    auto* bar = Find<QSlider>("Form2", "trckbr1");
    if (!surface || !bar)
        return -1;
    for (int i = 0; i < 11; ++i)
        Press(surface, Qt::LeftButton, QPoint(100 + 30 * (i % 5), 60 + 40 * (i / 5)));
    // With the Info window shown, every step rewrites its memo as well.
    const char* info = std::getenv("ZERKAVO_PROBE_INFO");
    if (info && info[0] == '1')
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Form6"))
                w->show();
    // With ZERKAVO_PROBE_DRAGS=1 the steps come as drags of ten steps each, every
    // drag one entry of the history; ZERKAVO_PROBE_PRESSES=N presses "Proveď" N
    // times after them (a translation by 1 ticked).
    const char* drags = std::getenv("ZERKAVO_PROBE_DRAGS");
    const bool dragged = drags && drags[0] == '1';
    for (long i = 0; i < steps; ++i) {
        if (dragged && i % 10 == 0)
            bar->setSliderDown(true);
        bar->setValue(i % 2 ? 10 : -10);
        if (dragged && i % 10 == 9)
            bar->setSliderDown(false);
        surface->repaint();
        QCoreApplication::sendPostedEvents();
    }
    bar->setSliderDown(false);
    const char* presses = std::getenv("ZERKAVO_PROBE_PRESSES");
    auto* press = Find<QAbstractButton>("Form2", "btn1");
    auto* tick = Find<QAbstractButton>("Form2", "chk3");
    if (presses && press && tick) {
        tick->click();
        for (long i = 0, n = std::atol(presses); i < n; ++i) {
            press->click();
            surface->repaint();
            QCoreApplication::sendPostedEvents();
        }
    }
    return RssKib();
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!reported_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                reported_ = true;
                // The exposure paints and flushes the window before the event loop turns again.
                QTimer::singleShot(0, [] {
                    QGuiApplication::sync();
                    Report(NowNs(), RssKib());
                });
            }
        }
        return false;
    }

private:
    static void Report(long long exposed, long rss)
    {
        const char* steps = std::getenv("ZERKAVO_PROBE_STEPS");
        const long after = steps ? DriveSteps(std::atol(steps)) : rss;
        std::printf("probe exposed_ns=%lld rss_kib=%ld rss_after_kib=%ld\n", exposed, rss, after);
        std::fflush(stdout);
        _exit(0);
    }
    bool reported_ = false;
};

void Install() { qApp->installEventFilter(new Probe); }

__attribute__((constructor)) void Register() { qAddPreRoutine(Install); }

} // namespace
