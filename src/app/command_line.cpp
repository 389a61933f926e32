#include "app/command_line.h"

#include "app/application.h"
#include "model/common/number_reader.h"
#include "model/space/solid_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace app {

bool WantsCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char* option : {"--check", "--help", "-h", "--help-all", "--version", "-v"})
            if (std::strcmp(arg, option) == 0)
                return true;
    }
    return false;
}

int RunCommandLine(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zerkavo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZERKAVO_VERSION));
    QTranslator qt;
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zerkavo ukazuje lineární transformace v homogenních souřadnicích: polygon v rovině\n"
                       "(matice 3 x 3) a těleso v prostoru (matice 4 x 4). Bez voleb otevře hlavní menu."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Zkontroluje soubory těles bez otevření okna: pro každý vypíše řádek "
                                                  "s počty vrcholů, hran a stěn, nebo řádek, sloupec a důvod, proč se "
                                                  "nedá přečíst. Skončí s kódem 0, když se přečtou všechny, jinak 1."));
    parser.addOption(check);
    parser.addPositionalArgument(QStringLiteral("soubory"), QStringLiteral("Soubory těles ke kontrole (s --check)."),
                                 QStringLiteral("[soubory…]"));
    parser.process(application); // --help and --version end here
    // The names as the system's bytes: a name that is not valid UTF-8 (unzipped
    // from another system, say) still names its file. Before "--" an argument
    // that starts with "-" is an option (the parser has refused any other).
    QList<QByteArray> files;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!optionsEnd && arg == "--")
            optionsEnd = true;
        else if (optionsEnd || !arg.startsWith('-') || arg == "-")
            files << arg;
    }
    if (files.isEmpty()) {
        std::fputs("zerkavo: --check potřebuje aspoň jeden soubor\n", stderr);
        return 2;
    }
    bool all = true;
    for (const QByteArray& file : files) {
        // Shown with control characters and bytes that are not text as \xNN:
        // a name can never steer the terminal.
        const space::SolidCheck result =
            space::CheckSolidFile(file, common::Printable(std::string_view(file.constData(), file.size())));
        all = all && result.readable;
        for (const QString& line : result.lines)
            std::fputs((line + u'\n').toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    return all ? 0 : 1;
}

} // namespace app
