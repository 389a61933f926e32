#include "app/application.h"

#include "app/main_menu.h"
#include "app/working_directory.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/enter_key.h"
#include "ui/common/error_report.h"
#include "ui/common/lines_view_accessible.h"
#include "ui/common/log_viewer.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace app {

namespace {

// Runs `then` once the window's first frame has been painted: in the turn of the
// event loop after its first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
            parent()->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void Identify()
{
    QApplication::setApplicationName(QString::fromLatin1(AppId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));
}

QTranslator* InstallQtTranslations()
{
    auto translator = std::make_unique<QTranslator>(qApp);
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

int Run()
{
    Identify();
    InstallQtTranslations();
    common::InstallEnterPressesFocusedButton(qApp);
    common::InstallLinesViewAccessibility();
    const QString workingDirectoryProblem = EnterWorkingDirectory(InstalledStockSolids());
    // The program ends when the main menu closes, whatever else is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    auto form1 = std::make_unique<TForm1>();
    common::Form1 = form1.get();
    auto form7 = std::make_unique<TForm7>();
    common::Form7 = form7.get();
    // The colour dialog the workspaces take their first colours from is made once
    // the menu is on screen: until then nothing can ask for it, and a workspace
    // opened without it starts in black, the colour it holds.
    std::unique_ptr<TForm5> form5;
    new AfterFirstPaint(form1.get(), [&form5] {
        form5 = std::make_unique<TForm5>();
        common::Form5 = form5.get();
    });

    form1->show();
    if (!workingDirectoryProblem.isEmpty())
        QTimer::singleShot(0, form1.get(), [problem = workingDirectoryProblem, menu = form1.get()] {
            common::ShowPlainMessage(menu, QStringLiteral("Zerkavo"), problem);
        });
    const int result = QApplication::exec();

    // A workspace window still open when the program ends goes before the main
    // menu, without being closed: closing it would show the main menu again.
    // Pop-ups are left to their owners: a completion's list has no parent, but
    // its completer deletes it, and deleting it first left the completer a
    // dangling list to delete at the end.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parent() == nullptr && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip &&
            window != form1.get() && window != form5.get() && window != form7.get())
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    return result;
}

} // namespace app
