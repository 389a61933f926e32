#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/errors.h"
#include "ui/common/app_windows.h"
#include "ui/common/log_viewer.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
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

private:
    std::unique_ptr<testing::TempWorkDir> dir_;
};

void TestActionLog::init()
{
    dir_ = std::make_unique<testing::TempWorkDir>();
    common::SetLogClock([] { return QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)); });
}

void TestActionLog::cleanup()
{
    common::SetLogClock({});
    testing::ResetProgramState();
    dir_.reset();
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
            QFile::setPermissions(dir_->dir.path(), open);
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
        return file.open(QIODevice::WriteOnly) && file.resize(65 * 1024 * 1024);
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
    QTest::newRow("65 MiB file") << "large";
}

// The viewer reads only a regular file of at most 64 MiB; anything else is a
// clear message, never a hang or a memory exhausted.
void TestActionLog::viewerRefusesOddFiles()
{
    QFETCH(QString, kind);
    QVERIFY(PutInTheLogsPlace(kind));
    const QString expected =
        kind == QLatin1String("large") ? QStringLiteral("je příliš velký") : QStringLiteral("není obyčejný soubor");
    TForm7 viewer;
    QString message;
    try {
        viewer.NactiSoubor(QStringLiteral("./logs/log2d.txt"));
    } catch (const common::IoError& e) {
        message = common::MessageOf(e);
    }
    QVERIFY2(message.contains(expected) && message.contains(QStringLiteral("./logs/log2d.txt")), qPrintable(message));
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
