/*
 * Checks how app::EnterWorkingDirectory() picks the folder the program runs in, judged by the
 * message it returns (empty on success) and by the process's current folder afterwards. Each test
 * gets two temporary folders, one to start in and one standing in for the data home, so the
 * per-user folder is built from nothing. Current folder and environment belong to the whole
 * process, so init() sets them before each test and cleanup() puts the folder back and drops
 * XDG_DATA_HOME.
 */
#include "app/application.h"
#include "app/main_menu.h"
#include "app/working_directory.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Where the program works: the folder it was started in when that holds the
// solids, else a per-user folder of its own.
class TestWorkingDirectory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::Identify(); }
    void init();
    void cleanup();
    void folderWithSolidsIsKept();
    void perUserFolderMadeOnFirstUse();
    void userChangedSolidIsKept();
    void unusableFolderIsReported();
    void withoutHome_data();
    void withoutHome();

private:
    QString StockSolids() const { return testing::SourceDir() + u"/objekty"_s; }
    // Valid only between init() and cleanup(), while data_ exists.
    QString UserFolder() const { return data_->filePath(QString::fromLatin1(app::AppId)); }
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> start_;
    QString previous_;
};

void TestWorkingDirectory::init()
{
    previous_ = QDir::currentPath();
    data_ = std::make_unique<QTemporaryDir>();
    start_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_->path()));
    QDir::setCurrent(start_->path());
}

void TestWorkingDirectory::cleanup()
{
    testing::ResetProgramState();
    // Leave the temporary folder before start_ deletes it, or the process would be left in a
    // folder that is gone.
    QDir::setCurrent(previous_);
    qunsetenv("XDG_DATA_HOME");
    start_.reset();
    data_.reset();
}

void TestWorkingDirectory::folderWithSolidsIsKept()
{
    // An empty folder of this name is enough for the start folder to be kept.
    QVERIFY(QDir().mkdir(u"objekty"_s));
    QCOMPARE(app::EnterWorkingDirectory(StockSolids()), QString());
    // Both sides must have symbolic links resolved, since the temporary path may contain one.
    QCOMPARE(QDir::currentPath(), QDir(start_->path()).canonicalPath());
    QVERIFY(!QFileInfo::exists(UserFolder()));
}

void TestWorkingDirectory::perUserFolderMadeOnFirstUse()
{
    QCOMPARE(app::EnterWorkingDirectory(StockSolids()), QString());
    QCOMPARE(QDir::currentPath(), QDir(UserFolder()).canonicalPath());
    // The relative path resolves against the folder just entered; entryList() sorts by name, so
    // the order is fixed.
    QCOMPARE(QDir(u"objekty"_s).entryList(QDir::Files), (QStringList{"komjehlan.txt", "krychle.txt", "kvadr.txt"}));
    QVERIFY(QFileInfo(u"logs"_s).isDir());

    // The space workspace works there as in the repository: "Krychle" loads and
    // "Proveď" writes ./logs/log3d.txt.
    auto* menu = new TForm1();
    common::Form1 = menu;
    menu->btn2Click();
    space::Form3->mniKrychle1->trigger();
    QVERIFY(space::CurrentSolid);
    // A cube has 8 corners, so this shows that the copied file was really read.
    QCOMPARE(space::CurrentSolid->GetVertexCount(), 8);
    space::Form3->chk4->click();
    space::Form3->btn5->click();
    // The absolute path proves the log landed in the per-user folder; an empty log would fail too.
    QVERIFY(testing::ReadBytes(UserFolder() + u"/logs/log3d.txt"_s).endsWith("\r\n"));
}

void TestWorkingDirectory::userChangedSolidIsKept()
{
    QVERIFY(QDir().mkpath(UserFolder() + u"/objekty"_s));
    QFile changed(UserFolder() + u"/objekty/krychle.txt"_s);
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write("1\r\n5 5 5\r\n");
    // Closing flushes the text to disk before the program looks at the folder.
    changed.close();
    QCOMPARE(app::EnterWorkingDirectory(StockSolids()), QString());
    QCOMPARE(testing::ReadBytes(u"objekty/krychle.txt"_s), QByteArray("1\r\n5 5 5\r\n"));
    QVERIFY(QFileInfo::exists(u"objekty/kvadr.txt"_s)); // the missing ones are added
    QVERIFY(QFileInfo(u"logs"_s).isDir());
}

void TestWorkingDirectory::unusableFolderIsReported()
{
    // The data home is a file: no folder can be made in it.
    QFile blocker(data_->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the value from init(). A regular file as parent makes folder creation fail whatever
    // the user's permissions.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    const QString problem = app::EnterWorkingDirectory(StockSolids());
    QVERIFY2(problem.contains(QString::fromLatin1(app::AppId)) && problem.contains(start_->path()), qPrintable(problem));
    QCOMPARE(QDir::currentPath(), QDir(start_->path()).canonicalPath());
}

void TestWorkingDirectory::withoutHome_data()
{
    // Name and type must match the QFETCH in withoutHome().
    QTest::addColumn<bool>("inPasswordDatabase");
    QTest::newRow("home from the password database") << true;
    QTest::newRow("no home at all") << false;
}

// Without HOME the home folder comes from the password database; with none there
// either, the program works where it was started and says so. Never in
// /.local/share.
void TestWorkingDirectory::withoutHome()
{
    QFETCH(bool, inPasswordDatabase);
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    // The second argument supplies the home folder in place of the real password database; an
    // empty string means none.
    const QString problem =
        app::EnterWorkingDirectory(StockSolids(), [this, inPasswordDatabase] { return inPasswordDatabase ? data_->path() : QString(); });
    // Read what the call left in HOME, then restore it before any check: a failing QCOMPARE
    // returns at once and would leave HOME unset for later tests.
    const QByteArray homeAfter = qgetenv("HOME");
    qputenv("HOME", home);
    // This is the path that joining an empty home would give.
    QVERIFY(!QFileInfo::exists(u"/.local/share/"_s + QString::fromLatin1(app::AppId)));
    if (inPasswordDatabase) {
        QCOMPARE(problem, QString());
        QCOMPARE(homeAfter, QFile::encodeName(data_->path()));
        const QString user = data_->filePath(u".local/share/"_s + QString::fromLatin1(app::AppId));
        QCOMPARE(QDir::currentPath(), QDir(user).canonicalPath());
        QVERIFY(QFileInfo::exists(user + u"/objekty/krychle.txt"_s));
    } else {
        QCOMPARE(problem, u"Pracovní složku „$HOME/.local/share/cz.zerkavo.Zerkavo“ nelze použít: uživatel nemá domovskou složku. Tělesa a protokoly se hledají "
                          u"ve složce „"_s + QDir(start_->path()).canonicalPath() + u"“."_s);
        QCOMPARE(QDir::currentPath(), QDir(start_->path()).canonicalPath());
    }
}

// The class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestWorkingDirectory)
#include "test_working_directory.moc"
