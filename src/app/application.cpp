#include "app/application.h"

#include "app/main_menu.h"
#include "common/app_windows.h"
#include "common/colour_dialog.h"
#include "common/log_viewer.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace app {

int Run()
{
    QApplication::setApplicationName(QStringLiteral("Zerkavo"));
    // The program ends when the main menu closes, whatever else is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    auto form1 = std::make_unique<TForm1>();
    common::Form1 = form1.get();
    auto form5 = std::make_unique<TForm5>();
    common::Form5 = form5.get();
    auto form7 = std::make_unique<TForm7>();
    common::Form7 = form7.get();

    form1->show();
    const int result = QApplication::exec();

    // A workspace window still open when the program ends goes before the main
    // menu, without being closed: closing it would show the main menu again.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parent() == nullptr && window != form1.get() && window != form5.get() && window != form7.get())
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    return result;
}

} // namespace app
