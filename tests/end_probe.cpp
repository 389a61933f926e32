// Runs the real program, opens a workspace from the main menu and ends the
// program with that workspace's "Zavřít". Prints, one per line, every Show and
// Close event that reached a window of the program after the command, so that a
// test in another process sees how the program really ended.
// Usage: zerkavo_end_probe 2D|3D
//        zerkavo_end_probe colours: prints when the start-up colour dialog was
//        made (after the main menu's first paint or before it) and its colours.
//        zerkavo_end_probe options-without-home: as a user with no home folder
//        (run as root, it becomes user 54321, who has no entry in the password
//        database, without HOME and XDG_CONFIG_HOME), opens the plane, switches
//        "Mřížka" on and prints every message shown, then whether the grid is on.
#include "app/application.h"
#include "app/main_menu.h"
#include "model/common/colours.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_box.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/error_report.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

namespace {

class WindowEvents : public QObject {
public:
    bool recording = false;
    bool menuPainted = false;
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == common::Form1.data())
            menuPainted = true;
        const bool interesting = event->type() == QEvent::Show || event->type() == QEvent::Close;
        if (recording && interesting && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            events << watched->objectName() + (event->type() == QEvent::Show ? QStringLiteral(" Show") : QStringLiteral(" Close"));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const bool withoutHome = argc > 1 && QByteArray(argv[1]) == "options-without-home";
    if (withoutHome) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(54321) != 0 || ::setuid(54321) != 0))
            return 3;
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }
    QApplication application(argc, argv);
    if (withoutHome) {
        QTimer::singleShot(0, [] {
            common::SetMessageSink([](const QString&, const QString& text) { std::printf("%s\n", qPrintable(text)); });
            static_cast<TForm1*>(common::Form1.data())->btn1->click();
            plane::Form2->mniMrizka1->trigger();
            std::printf("%s\n", plane::Form2->mniMrizka1->isChecked() ? "grid on" : "grid off");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return app::Run();
    }
    const bool space = argc > 1 && QByteArray(argv[1]) == "3D";
    WindowEvents recorder;
    application.installEventFilter(&recorder);
    if (argc > 1 && QByteArray(argv[1]) == "colours") {
        auto* watch = new QTimer(&application);
        QObject::connect(watch, &QTimer::timeout, [&recorder] {
            if (!common::Form5)
                return;
            std::printf("%s\n", recorder.menuPainted ? "made after the menu's first paint"
                                                     : "made before the menu's first paint");
            std::printf("%s\n", common::Form5->clrbx1->Selected() == common::Black &&
                                         common::Form5->clrbx2->Selected() == common::Black
                                     ? "black and black"
                                     : "other colours");
            QCoreApplication::exit(0);
        });
        watch->start(0);
        return app::Run();
    }
    QTimer::singleShot(0, [&] {
        auto* menu = static_cast<TForm1*>(common::Form1.data());
        (space ? menu->btn2 : menu->btn1)->click();
        recorder.recording = true;
        if (space)
            space::Form3->mniasdsad1->trigger();
        else
            plane::Form2->asdsad1->trigger();
    });
    const int status = app::Run();
    recorder.recording = false;
    for (const QString& line : recorder.events)
        std::printf("%s\n", qPrintable(line));
    return status;
}
