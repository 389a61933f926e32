#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/errors.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon.h"
#include "ui/common/app_windows.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/plane/plane_window.h"
#include "test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestActionLog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineBytesInWindows1250_data();
    void lineBytesInWindows1250();
    void everyCharacterAsTheConverterWritesIt();
    void appendsAndKeepsEarlierLines();
    void failuresNameTheFileAndKeepTheLog_data();
    void failuresNameTheFileAndKeepTheLog();
    void fullFileSystemLeavesNoTornLine();
    void concurrentWritersKeepWholeLines();
    void oddLogFilesAreRefused_data();
    void oddLogFilesAreRefused();
    void viewerRefusesOddFiles_data();
    void viewerRefusesOddFiles();
    void viewerLoadsTheFile_data();
    void viewerLoadsTheFile();
    void viewerReloadShowsTheFileOnce();
    void viewerShowsTheLargestLog();
    void viewerFindsEveryLine_data();
    void viewerFindsEveryLine();
    void linkInTheLogsPlace_data();
    void linkInTheLogsPlace();
    void logsFolderMayBeALink();
    void lockHeldByAnotherProgram();

private:
    std::unique_ptr<testing::Workbench> bench_;
};

void TestActionLog::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().Clock(QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9))));
}

void TestActionLog::cleanup()
{
    bench_.reset();
}

void TestActionLog::lineBytesInWindows1250_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("czech letters")
        << QTime(14, 5, 9) << QStringLiteral("Otočení polygonu kolem počátku o úhel 45; ")
        << QByteArray("[20.12.26 14:05:09] :: Oto\xe8" "en\xed polygonu kolem po\xe8\xe1tku o \xfahel 45; \r\n");
    QTest::newRow("degree sign") << QTime(9, 0, 0) << QStringLiteral("Rotace kolem osy X o úhel: 30° ; ")
                                 << QByteArray("[20.12.26 9:00:00] :: Rotace kolem osy X o \xfahel: 30\xb0 ; \r\n");
    QTest::newRow("empty text at midnight") << QTime(0, 0, 0) << QString() << QByteArray("[20.12.26] :: \r\n");
    QTest::newRow("one second after midnight") << QTime(0, 0, 1) << QStringLiteral("x")
                                               << QByteArray("[20.12.26 0:00:01] :: x\r\n");
}

void TestActionLog::lineBytesInWindows1250()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    common::SetLogClock([time] { return QDateTime(QDate(2026, 12, 20), time); });
    common::AppendLogLine(QStringLiteral("./logs/log2d"), text);
    QTEST(testing::ReadBytes(QStringLiteral("logs/log2d.txt")), "bytes");
}

// Each character of the Basic Multilingual Plane alone in a line, and one beside
// a letter of the code page: the bytes are the converter's, whether the character
// is in the code page (ASCII, the upper half) or not.
void TestActionLog::everyCharacterAsTheConverterWritesIt()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    QStringEncoder encoder("windows-1250");
    QByteArray expected;
    int lines = 0;
    for (char32_t unit = 1; unit <= 0xffff; ++unit) {
        if (unit >= 0xd800 && unit <= 0xdfff)
            continue;
        const QString text = QString(QChar(unit)) + u"č"_s;
        common::AppendLogLine(QStringLiteral("./logs/log2d"), text);
        encoder.resetState();
        expected += QByteArray("[20.12.26 14:05:09] :: ") + QByteArray(encoder(text)) + "\r\n";
        ++lines;
    }
    QCOMPARE(lines, 0xffff - 0x800);
    const QByteArray written = testing::ReadBytes(QStringLiteral("logs/log2d.txt"));
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

void TestActionLog::appendsAndKeepsEarlierLines()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    Write(QStringLiteral("logs/log3d.txt"), "earlier line\r\n");
    common::AppendLogLine(QStringLiteral("./logs/log3d"), QStringLiteral("a"));
    common::AppendLogLine(QStringLiteral("./logs/log3d"), QStringLiteral("b"));
    QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log3d.txt")),
             QByteArray("earlier line\r\n[20.12.26 14:05:09] :: a\r\n[20.12.26 14:05:09] :: b\r\n"));
}

void TestActionLog::failuresNameTheFileAndKeepTheLog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no logs directory") << "missing";
    QTest::newRow("log is a directory") << "directory";
    QTest::newRow("read-only log") << "readonly";
}

namespace {

// The message of the failure, or an empty text when the line was written.
QString AppendFailure(const QString& base)
{
    try {
        common::AppendLogLine(base, QStringLiteral("x"));
    } catch (const common::IoError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Why the log viewer refuses a file, or an empty text when it shows it.
QString ViewerRefusal(TForm7& viewer, const QString& fileName)
{
    try {
        viewer.NactiSoubor(fileName);
    } catch (const common::IoError& e) {
        return common::MessageOf(e);
    }
    return {};
}

// Root writes read-only files, so that case runs in a child that has given up root.
bool FailsAsUnprivilegedUser(const QString& base)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && AppendFailure(base).contains(base + QStringLiteral(".txt")) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void TestActionLog::failuresNameTheFileAndKeepTheLog()
{
    QFETCH(QString, kind);
    QString base = QStringLiteral("./logs/log2d");
    if (kind == QLatin1String("missing")) {
        base = QStringLiteral("./nologs/log2d");
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(QStringLiteral("logs/log2d.txt")));
    } else {
        Write(QStringLiteral("logs/log2d.txt"), "kept\r\n");
        QFile::setPermissions(QStringLiteral("logs/log2d.txt"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        if (::geteuid() == 0) {
            const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
            QFile::setPermissions(bench_->dir.dir.path(), open);
            QFile::setPermissions(QStringLiteral("logs"), open);
            QVERIFY(FailsAsUnprivilegedUser(base));
            QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log2d.txt")), QByteArray("kept\r\n"));
            return;
        }
    }
    const QString message = AppendFailure(base);
    QVERIFY2(message.contains(base + QStringLiteral(".txt")), qPrintable(message));
    if (kind == QLatin1String("readonly"))
        QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log2d.txt")), QByteArray("kept\r\n"));
}

void TestActionLog::fullFileSystemLeavesNoTornLine()
{
    Write(QStringLiteral("logs/log2d.txt"), "kept\r\n");
    // A file size limit lets the write go through only in part, as a full disk does.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = 10;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool raised = false;
    try {
        common::AppendLogLine(QStringLiteral("./logs/log2d"), QStringLiteral("a line longer than the limit"));
    } catch (const common::IoError&) {
        raised = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(raised);
    QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log2d.txt")), QByteArray("kept\r\n"));
}

// Two programs append to one log at once, one of them with torn writes that it
// takes back: the log holds only whole lines of both, each writer's in order.
void TestActionLog::concurrentWritersKeepWholeLines()
{
    constexpr int Count = 3000;
    QProcess steady;
    QProcess torn;
    steady.start(QStringLiteral(ZERKAVO_LOG_WRITER), {QStringLiteral("./logs/log2d"), QStringLiteral("A"), QString::number(Count)});
    torn.start(QStringLiteral(ZERKAVO_LOG_WRITER),
               {QStringLiteral("./logs/log2d"), QStringLiteral("B"), QString::number(Count), QStringLiteral("--short-writes")});
    QVERIFY(steady.waitForFinished(60000));
    QVERIFY(torn.waitForFinished(60000));
    QCOMPARE(steady.exitCode(), 0);
    QCOMPARE(torn.exitCode(), 0);
    QCOMPARE(steady.readAllStandardOutput().trimmed(), QByteArray("0"));
    const int tornFailures = torn.readAllStandardOutput().trimmed().toInt();
    QCOMPARE(tornFailures, Count / 3);

    const QByteArray log = testing::ReadBytes(QStringLiteral("logs/log2d.txt"));
    QVERIFY(log.endsWith("\r\n"));
    QList<QByteArray> lines = log.split('\n');
    lines.removeLast();
    static const QRegularExpression whole(QStringLiteral("^\\[[^\\]]+\\] :: ([AB]) (\\d{5})\r$"));
    QMap<QString, QList<int>> numbers;
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch m = whole.match(QString::fromLatin1(line));
        QVERIFY2(m.hasMatch(), line.constData());
        numbers[m.captured(1)] << m.captured(2).toInt();
    }
    QCOMPARE(numbers[QStringLiteral("A")].size(), Count);
    QCOMPARE(numbers[QStringLiteral("B")].size(), Count - tornFailures);
    for (const QList<int>& own : numbers)
        QVERIFY(std::is_sorted(own.begin(), own.end()));
}

namespace {

// Puts something other than a regular log in the plane log's place: a FIFO, a
// directory, a 65 MiB file or a link to `kind`.
bool PutInTheLogsPlace(const QString& kind)
{
    const QString path = QStringLiteral("logs/log2d.txt");
    if (kind.startsWith(QLatin1String("fifo")))
        return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
    if (kind == QLatin1String("directory"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("large")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(TForm7::MaxLogFileSize + 312);
    }
    return QFile::link(kind, path);
}

} // namespace

void TestActionLog::oddLogFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without a reader") << "fifo";
    QTest::newRow("FIFO with a reader") << "fifo-read";
    QTest::newRow("link to /dev/full") << "/dev/full";
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("directory") << "directory";
}

// Appending never blocks and writes only into a regular file.
void TestActionLog::oddLogFilesAreRefused()
{
    QFETCH(QString, kind);
    QVERIFY(PutInTheLogsPlace(kind));
    const int reader = kind == QLatin1String("fifo-read") ? ::open("logs/log2d.txt", O_RDONLY | O_NONBLOCK) : -1;
    const QString message = AppendFailure(QStringLiteral("./logs/log2d"));
    QVERIFY2(message.contains(QStringLiteral("./logs/log2d.txt")), qPrintable(message));
    if (reader >= 0) {
        char byte = 0;
        QVERIFY(::read(reader, &byte, 1) <= 0); // nothing went into the FIFO
        ::close(reader);
    }
}

void TestActionLog::viewerRefusesOddFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("directory") << "directory";
    QTest::newRow("64 MiB and 312 bytes") << "large";
}

// The viewer reads only a regular file of at most 64 MiB; anything else is a
// clear message, never a hang or a memory exhausted.
void TestActionLog::viewerRefusesOddFiles()
{
    QFETCH(QString, kind);
    QVERIFY(PutInTheLogsPlace(kind));
    const QString expected = kind == QLatin1String("large")  ? QStringLiteral("je příliš velký")
                             : kind.startsWith(u'/')          ? QStringLiteral("je symbolický odkaz")
                                                              : QStringLiteral("není obyčejný soubor");
    TForm7 viewer;
    const QString message = ViewerRefusal(viewer, QStringLiteral("./logs/log2d.txt"));
    QVERIFY2(message.contains(expected) && message.contains(QStringLiteral("./logs/log2d.txt")), qPrintable(message));
    if (kind == QLatin1String("large"))
        QCOMPARE(message, QStringLiteral("Soubor „./logs/log2d.txt“ je příliš velký k zobrazení (67109176 bajtů, nejvýše "
                                         "67108864 bajtů)."));
    QCOMPARE(viewer.mmo1->toPlainText(), QString());
}

void TestActionLog::viewerLoadsTheFile_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing file") << QByteArray("<none>") << "Nebyla doposud provedena žádná akce";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("lines unchanged") << QByteArray("[1] :: Oto\xe8" "en\xed; \r\n\r\n[2] :: b\r\n")
                                     << "[1] :: Otočení; \n\n[2] :: b";
    QTest::newRow("last line without break") << QByteArray("a\r\nb") << "a\nb";
}

void TestActionLog::viewerLoadsTheFile()
{
    QFETCH(QByteArray, content);
    if (content != "<none>")
        Write(QStringLiteral("logs/log2d.txt"), content);
    TForm7 viewer;
    viewer.NactiSoubor(QStringLiteral("./logs/log2d.txt"));
    QTEST(viewer.mmo1->toPlainText(), "shown");
    QVERIFY(viewer.mmo1->isReadOnly());
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Logfile"));
}

namespace {

// Opens the plane with its square, ticks a translation by 1 in x and returns the
// window; "Proveď" is its btn1.
TForm2* PlaneReadyToPress()
{
    common::Form1 = new TForm1();
    auto* plane = static_cast<TForm2*>(testing::OpenWorkspace(false));
    plane->chk3->click();
    plane->edt1->setText(QStringLiteral("1"));
    return plane;
}

} // namespace

void TestActionLog::linkInTheLogsPlace_data()
{
    QTest::addColumn<QString>("target"); // relative to the working folder
    QTest::newRow("link to a file the user may write") << "elsewhere.txt";
    QTest::newRow("dangling link") << "outside/never.txt";
    QTest::newRow("link to a log of the other workspace") << "logs/log3d.txt";
}

// A symbolic link in the log's place is refused with a message naming the file:
// the linked file is neither written nor made, nor shown by "Logfile"; the
// transformation still applies.
void TestActionLog::linkInTheLogsPlace()
{
    QFETCH(QString, target);
    testing::MessageRecorder messages;
    QVERIFY(QDir().mkpath(QStringLiteral("outside")));
    if (!target.contains(QLatin1String("never")))
        Write(target, "kept\r\n");
    QVERIFY(QFile::link(QDir::current().absoluteFilePath(target), QStringLiteral("logs/log2d.txt")));
    TForm2* plane = PlaneReadyToPress();
    const double x = plane::CurrentPolygon->GetVertexCoord(1, 1);
    plane->btn1->click();
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(1, 1), x + 1);
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("Soubor „./logs/log2d.txt“ je symbolický odkaz, do protokolu se nezapisuje.")});
    QCOMPARE(testing::ReadBytes(target), target.contains(QLatin1String("never")) ? QByteArray("<missing>")
                                                                                 : QByteArray("kept\r\n"));
    QVERIFY(QFileInfo(QStringLiteral("logs/log2d.txt")).isSymLink());

    TForm7 viewer;
    const QString message = ViewerRefusal(viewer, QStringLiteral("./logs/log2d.txt"));
    QCOMPARE(message, QStringLiteral("Soubor „./logs/log2d.txt“ je symbolický odkaz, nelze jej zobrazit."));
    QCOMPARE(viewer.mmo1->toPlainText(), QString());
}

// The logs folder itself may be a link, to a class's shared folder say.
void TestActionLog::logsFolderMayBeALink()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::MessageRecorder messages;
    QVERIFY(QDir(QStringLiteral("logs")).removeRecursively());
    QVERIFY(QDir().mkpath(QStringLiteral("shared/class")));
    QVERIFY(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("shared/class")), QStringLiteral("logs")));
    TForm2* plane = PlaneReadyToPress();
    plane->btn1->click();
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(testing::ReadBytes(QStringLiteral("shared/class/log2d.txt")),
             QByteArray("[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 1; \r\n"));
}

// Another program holding the log's lock keeps a press waiting for a bounded
// time only: the press gives up with a message, the transformation applied; once
// the lock is free, the next press writes its line.
void TestActionLog::lockHeldByAnotherProgram()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::MessageRecorder messages;
    Write(QStringLiteral("logs/log2d.txt"), "kept\r\n");
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), QStringLiteral("-o"), QStringLiteral("logs/log2d.txt"),
                                           QStringLiteral("sleep"), QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());
    // Held once a lock of our own cannot be had (a lock we got is let go at once).
    const auto heldElsewhere = [] {
        const int probe = ::open("logs/log2d.txt", O_RDONLY | O_CLOEXEC);
        const bool held = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) != 0;
        if (probe >= 0)
            ::close(probe);
        return held;
    };
    QTRY_VERIFY(heldElsewhere());

    TForm2* plane = PlaneReadyToPress();
    const double x = plane::CurrentPolygon->GetVertexCoord(1, 1);
    QElapsedTimer timer;
    timer.start();
    plane->btn1->click();
    const qint64 waited = timer.elapsed();
    QVERIFY2(waited >= common::LogLockWait.count() - 50 && waited < 3 * common::LogLockWait.count(),
             qPrintable(QString::number(waited)));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Do souboru „./logs/log2d.txt“ nelze zapisovat: protokol je "
                                                          "zamčen jiným programem")});
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(1, 1), x + 1);
    QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log2d.txt")), QByteArray("kept\r\n"));

    holder.kill();
    QVERIFY(holder.waitForFinished());
    plane->btn1->click();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(testing::ReadBytes(QStringLiteral("logs/log2d.txt")),
             QByteArray("kept\r\n[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 1; \r\n"));
}

// The largest log the viewer takes is shown whole, line by line, every byte
// of Windows-1250 one character; a selection across lines copies them as written.
void TestActionLog::viewerShowsTheLargestLog()
{
    QByteArray line;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n')
            line += static_cast<char>(c);
    line += "\r\n";
    QByteArray bytes;
    bytes.reserve(TForm7::MaxLogFileSize);
    while (bytes.size() + line.size() < TForm7::MaxLogFileSize)
        bytes += line;
    const qsizetype count = bytes.size() / line.size();
    bytes += QByteArray(TForm7::MaxLogFileSize - bytes.size() - 1, 'x') + '\n';
    QCOMPARE(bytes.size(), TForm7::MaxLogFileSize);
    Write(QStringLiteral("logs/log2d.txt"), bytes);

    auto* viewer = new TForm7();
    common::Form7 = viewer;
    common::ShowLogFile(QStringLiteral("./logs/log2d.txt"));
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    common::LinesView* view = viewer->mmo1;
    QCOMPARE(view->LineCount(), count + 1);
    QStringDecoder decoder("windows-1250");
    const QString first = decoder(line.chopped(2));
    QCOMPARE(first.size(), 254);
    QCOMPARE(view->TextBetween(0, 254), first);
    QCOMPARE(view->TextBetween(250, 256 + 3), first.mid(250) + u'\n' + first.left(4));
    QCOMPARE(view->CharacterCount(), static_cast<int>(count * 255 + (TForm7::MaxLogFileSize - count * line.size() - 1)));
    // Scrolled to the end, the last line is on screen.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTest::qWait(50);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const int end = view->CharacterCount();
    QVERIFY(view->viewport()->rect().intersects(view->CharacterRect(end - 1)));
    viewer->close();
}

void TestActionLog::viewerFindsEveryLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty lines, LF") << QByteArray(300000, '\n');
    QByteArray crlf;
    for (int i = 0; i < 150000; ++i)
        crlf += "\r\n";
    QTest::newRow("empty lines, CR LF") << crlf;
    QTest::newRow("empty lines, CR") << QByteArray(70000, '\r') + "konec";
    // Lines of every length, across the 64-line and the 4 KiB steps the viewer
    // finds lines by, with every kind of break, a CR LF cut by nothing else.
    QByteArray mixed;
    unsigned seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int length = (seed >> 16) % 7 == 0 ? static_cast<int>((seed >> 8) % 9000) : static_cast<int>((seed >> 4) % 40);
        mixed += QByteArray(length, static_cast<char>('a' + i % 26));
        mixed += (seed & 3) == 0 ? "\r" : (seed & 3) == 1 ? "\n" : "\r\n";
    }
    QTest::newRow("mixed lengths and breaks") << mixed;
}

// The viewer shows each line of a log as the file has it, whatever its lines:
// the text as a whole, a part across lines, and the line at the top of the view
// when scrolled there.
void TestActionLog::viewerFindsEveryLine()
{
    QFETCH(QByteArray, content);
    Write(QStringLiteral("logs/log2d.txt"), content);
    // The lines as the file's breaks make them: the last break opens no further line.
    QStringList expected;
    QString line;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            expected << line;
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            line += QLatin1Char(c);
        }
    }
    if (!line.isEmpty())
        expected << line;
    auto* viewer = new TForm7();
    common::Form7 = viewer;
    common::ShowLogFile(QStringLiteral("./logs/log2d.txt"));
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    common::LinesView* view = viewer->mmo1;
    QCOMPARE(view->LineCount(), expected.size());
    QCOMPARE(view->Lines(), expected);
    const QString whole = expected.join(u'\n');
    QCOMPARE(view->CharacterCount(), whole.size());
    for (int start = 0; start < whole.size(); start += 9973)
        QCOMPARE(view->TextBetween(start, start + 5000), whole.mid(start, 5000));
    // Lines of one screen line each: scrolled to a line, it is at the top.
    if (std::all_of(expected.begin(), expected.end(), [](const QString& l) { return l.size() < 40; })) {
        std::vector<int> starts{0};
        for (const QString& l : expected)
            starts.push_back(starts.back() + static_cast<int>(l.size()) + 1);
        const int last = view->verticalScrollBar()->maximum();
        QVERIFY(last > 0);
        for (int i = 0; i <= last; i += std::max(1, last / 13)) {
            view->verticalScrollBar()->setValue(i);
            QCOMPARE(view->OffsetAt(QPoint(1, 1)), starts[static_cast<std::size_t>(i)]);
        }
    }
    viewer->close();
}

void TestActionLog::viewerReloadShowsTheFileOnce()
{
    Write(QStringLiteral("logs/log2d.txt"), "one\r\ntwo\r\n");
    auto* viewer = new TForm7();
    common::Form7 = viewer;
    common::ShowLogFile(QStringLiteral("./logs/log2d.txt"));
    common::ShowLogFile(QStringLiteral("./logs/log2d.txt"));
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->mmo1->toPlainText(), QStringLiteral("one\ntwo"));
    viewer->close();
    QVERIFY(!viewer->isVisible());
    QVERIFY(common::Form7); // closing only hides it
}

QTEST_MAIN(TestActionLog)
#include "test_action_log.moc"
