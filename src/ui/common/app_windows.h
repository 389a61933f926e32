#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class TForm5;
class TForm6;
class TForm7;

// The process-wide windows, referenced as the program's other windows know them.
namespace common {

// The main menu; closing it ends the program.
extern QPointer<QWidget> Form1;
// The start-up colour dialog, never shown: the source of the plane window's colours.
extern QPointer<TForm5> Form5;
// The current workspace's Info window.
extern QPointer<TForm6> Form6;
// The log viewer, hidden until a workspace's "Logfile" shows it.
extern QPointer<TForm7> Form7;

// Ends the program at once: leaves the event loop without closing any window
// (tests swap in a recorder).
void EndProgram();
void SetEndProgramHook(std::function<void()> hook);

} // namespace common
