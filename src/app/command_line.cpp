#include "app/command_line.h"

#include "app/application.h"
#include "model/common/chain.h"
#include "model/common/number_reader.h"
#include "model/common/result.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_task.h"
#include "model/space/space_task.h"
#include "model/space/space_chain.h"
#include "model/space/solid_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace app {

bool WantsCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char* option : {"--check", "--vysledky", "--help", "-h", "--help-all", "--version", "-v"})
            if (std::strcmp(arg, option) == 0)
                return true;
    }
    return false;
}

namespace {

// The parser's own texts in Czech, whatever the user's locale: the program
// speaks Czech, and Qt's Czech translations lack some of these.
class CzechCommandLine : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (std::strcmp(context, "QCommandLineParser") != 0)
            return {};
        static const struct {
            const char* english;
            const char* czech;
        } texts[] = {
            {"Usage: %1", "Použití: %1"},
            {"[options]", "[volby]"},
            {"Options:", "Volby:"},
            {"Arguments:", "Argumenty:"},
            {"Unknown option '%1'.", "Neznámá volba „%1“."},
            {"Unknown options: %1.", "Neznámé volby: %1."},
            {"Missing value after '%1'.", "Za „%1“ chybí hodnota."},
            {"Unexpected value after '%1'.", "Za „%1“ nemá být hodnota."},
        };
        for (const auto& text : texts)
            if (std::strcmp(source, text.english) == 0)
                return QString::fromUtf8(text.czech);
        return {};
    }
};

} // namespace

int RunCommandLine(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zerkavo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZERKAVO_VERSION));
    // Installed before the command line is parsed, the later one asked first.
    QTranslator qt;
    if (qt.load(QLocale(QLocale::Czech, QLocale::Czechia), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    CzechCommandLine czech;
    QCoreApplication::installTranslator(&czech);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zerkavo ukazuje lineární transformace v homogenních souřadnicích: polygon v rovině\n"
                       "(matice 3 x 3) a těleso v prostoru (matice 4 x 4). Bez voleb otevře hlavní menu."));
    // The help and version options of the program's own, in its language: Qt's
    // --help-all would add options of Qt described in English only.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Vypíše tuto nápovědu k volbám."));
    const QCommandLineOption helpAll(QStringLiteral("help-all"), QStringLiteral("Vypíše nápovědu ke všem volbám."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Vypíše verzi programu."));
    parser.addOption(help);
    parser.addOption(helpAll);
    parser.addOption(version);
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Zkontroluje soubory těles, řetězců, úloh a výsledků bez otevření okna: pro "
                                                  "každý vypíše řádek s počty vrcholů, hran a stěn (u řetězce počet činitelů, u "
                                                  "úlohy její název a druh, u výsledku studenta a úlohu), nebo "
                                                  "řádek, sloupec a důvod, proč se nedá přečíst. Skončí s kódem 0, když "
                                                  "se přečtou všechny, jinak 1."));
    parser.addOption(check);
    const QCommandLineOption results(QStringLiteral("vysledky"),
                                     QStringLiteral("Vypíše výsledky třídy ze složky: řádek za každý soubor výsledku "
                                                    "(student, úloha, varianta, správně či ne, pokusy, doba od prvního "
                                                    "pokusu k poslednímu, poslední vysvětlení), podíl správných u "
                                                    "každé úlohy a soubory, které se nedají přečíst. Skončí s kódem 0, "
                                                    "když se přečtou všechny, jinak 1."),
                                     QStringLiteral("složka"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("S --vysledky vypíše výsledky jako CSV (RFC 4180, UTF-8) pro tabulkový procesor."));
    parser.addOption(results);
    parser.addOption(csv);
    parser.addPositionalArgument(QStringLiteral("soubory"), QStringLiteral("Soubory těles, řetězců, úloh nebo výsledků ke kontrole (s --check)."),
                                 QStringLiteral("[soubory…]"));
    parser.process(application); // a wrong option ends here
    if (parser.isSet(help) || parser.isSet(helpAll))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    if (parser.isSet(results)) {
        const QString folder = parser.value(results);
        if (!QFileInfo(folder).isDir()) {
            std::fputs(("zerkavo: složka „" + folder + "“ neexistuje\n").toUtf8().constData(), stderr);
            return 2;
        }
        const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
        const common::TaskFigures* tasks[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};
        const common::ClassResults all = common::ReadClassResults(folder, known, tasks);
        if (parser.isSet(csv)) {
            const QByteArray text = common::ClassResultsCsv(all);
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        } else {
            // No field holds a control or format character (the reader refuses
            // them; a file's name is shown with them as \xNN): nothing steers the terminal.
            common::ClassResultsText(all, [](const QByteArray& part) {
                std::fwrite(part.constData(), 1, std::size_t(part.size()), stdout);
            });
        }
        std::fflush(stdout);
        return all.unread == 0 ? 0 : 1;
    }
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
        const QString name = common::Printable(std::string_view(file.constData(), file.size()));
        // A chain file is told by its first word, a task by its first key; any
        // other file is a solid's.
        const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
        const common::TaskFigures* tasks[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};
        // A result file by its first line (looked at only in a regular file, never waiting on one).
        bool isResult = false;
        {
            QString reason;
            const int fd = common::OpenRegularFile(file, common::MaxResultFileSize, reason);
            if (fd >= 0) {
                char head[16];
                const ssize_t n = ::read(fd, head, sizeof head);
                ::close(fd);
                isResult = n > 0 && common::LooksLikeResult(QByteArray(head, qsizetype(n)));
            }
        }
        if (isResult) {
            const common::ResultRead read = common::ReadResultFile(QFile::decodeName(file), known);
            all = all && read.read;
            for (const QString& line : common::ResultCheckLines(read, name))
                std::fputs((line + u'\n').toUtf8().constData(), stdout);
            continue;
        }
        const common::ChainRead chain = common::ReadChainFile(file, known);
        const common::TaskRead task = chain.chain ? common::TaskRead{} : common::ReadTaskFile(file, tasks);
        const space::SolidCheck result =
            chain.chain  ? space::SolidCheck{chain.read, common::ChainCheckLines(chain, name)}
            : task.task ? space::SolidCheck{task.read, common::TaskCheckLines(task, name)}
                        : space::CheckSolidFile(file, name);
        all = all && result.readable;
        for (const QString& line : result.lines)
            std::fputs((line + u'\n').toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    return all ? 0 : 1;
}

} // namespace app
