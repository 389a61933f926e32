/*
 * Holds the shared window pointers, which turn null when their window is destroyed, and ends the
 * program through the hook if one is set, otherwise by quitting the event loop.
 */
#include "common/app_windows.h"

#include "common/info_window.h"

#include <QCoreApplication>

namespace common {

QPointer<QWidget> Form1;
QPointer<QWidget> Form5;
QPointer<TForm6> Form6;
QPointer<QWidget> Form7;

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
        QCoreApplication::quit();
}

void SetEndProgramHook(std::function<void()> hook) { EndHook() = std::move(hook); }

} // namespace common
