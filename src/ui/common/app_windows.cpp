#include "ui/common/app_windows.h"

#include "ui/common/colour_dialog.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"

#include <QCoreApplication>

namespace common {

QPointer<QWidget> Form1;
QPointer<TForm5> Form5;
QPointer<TForm6> Form6;
QPointer<TForm7> Form7;

namespace {
std::function<void()>& EndHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void EndProgram()
{
    if (EndHook())
        EndHook()();
    else
        QCoreApplication::exit(0); // quit() would close every window first, and a closing workspace shows the menu
}

void SetEndProgramHook(std::function<void()> hook) { EndHook() = std::move(hook); }

} // namespace common
