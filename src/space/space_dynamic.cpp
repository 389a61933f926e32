// The dynamic panel of the space window: four track bars that transform the
// solid step by step, and radio buttons that load them from the static fields.
#include "space/space_window.h"

void TForm3::BuildDynamicPanel() {}

void TForm3::mnizadavani21Click() { SwitchPanels(false); }
