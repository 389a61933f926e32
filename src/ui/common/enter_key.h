#pragma once

class QCoreApplication;

namespace common {

// Enter and the keypad's Enter press the focused push button in every window and
// dialog (Qt gives only a dialog's auto-default buttons Enter; the others, and
// every button of other windows, only Space). A dialog keeps its own handling for
// the rest: Enter on any other control presses its default button.
void InstallEnterPressesFocusedButton(QCoreApplication* application);

} // namespace common
