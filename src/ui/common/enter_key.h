#pragma once

class QCoreApplication;

namespace common {

// Enter and the keypad's Enter press the focused push button in every window, as
// a dialog's buttons take them (Qt gives windows other than dialogs only Space).
// A dialog keeps its own handling: its buttons take Enter already, and Enter on
// any other control presses its default button.
void InstallEnterPressesFocusedButton(QCoreApplication* application);

} // namespace common
