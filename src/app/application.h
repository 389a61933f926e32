#pragma once

class QTranslator;

namespace app {

// The application's name and desktop id, which also name its per-user data directory.
void Identify();

// Qt's own texts (standard buttons, the file dialog, the fields' context menus)
// in the user's language, from Qt's translations; none where Qt has none for it.
QTranslator* InstallQtTranslations();

// The program after its application object exists: the start-up windows in
// their order, the event loop, and the end. Returns the exit status.
int Run();

} // namespace app
