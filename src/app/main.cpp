#include "app/application.h"
#include "app/command_line.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // --check, --help and --version never touch the window system.
    if (app::WantsCommandLine(argc, argv))
        return app::RunCommandLine(argc, argv);
    QApplication application(argc, argv);
    return app::Run();
}
