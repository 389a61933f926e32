#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Opens, uses and closes each workspace many times: windows, Info windows and
// models must go with their window (a sanitizer build reports any leak at exit).
class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void workspacesOpenAndCloseWithoutLeftovers();
    void zavritEndsTheRealProgram_data();
    void zavritEndsTheRealProgram();
    void colourDialogAfterTheFirstFrame();
    void optionsWithoutHome();
};

void TestLifecycle::workspacesOpenAndCloseWithoutLeftovers()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    auto* menu = new TForm1();
    common::Form1 = menu;
    common::Form5 = new TForm5();
    common::Form7 = new TForm7();
    menu->show();
    const qsizetype windowsAtRest = QApplication::topLevelWidgets().size();

    for (int round = 0; round < 100; ++round) {
        QTest::mouseClick(menu->btn1, Qt::LeftButton);
        TForm2* plane = plane::Form2;
        QVERIFY(plane);
        for (int i = 0; i < 4; ++i)
            plane->pb1MouseDown(Qt::LeftButton, 10 + 20 * i, 10 + 7 * i);
        plane->pb1MouseDown(Qt::RightButton, 0, 0);
        plane->trckbr2->setValue(round % 30);
        plane->btn1->click();
        plane->mniLogfile1->trigger();
        plane->grab();
        plane->Zp1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!plane::Form2);
        QVERIFY(!plane::CurrentPolygon);

        QTest::mouseClick(menu->btn2, Qt::LeftButton);
        TForm3* space = space::Form3;
        QVERIFY(space);
        space->mniKomoljehlan1->trigger();
        space->trckbr2->setValue(round % 30);
        space->btn5->click();
        space->grab();
        space->mniZp1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!space::Form3);
        QVERIFY(menu->isVisible());
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsAtRest);
    QVERIFY(space::CurrentSolid); // the solid outlives its window
    QVERIFY(messages.messages.isEmpty());
}

void TestLifecycle::zavritEndsTheRealProgram_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QStringList>("events");
    // The space window's command ends the program at once: no window is closed,
    // and the main menu never shows again.
    QTest::newRow("space") << "3D" << QStringList{};
    // The plane window's command closes the plane window (which shows the main
    // menu again), then the main menu.
    QTest::newRow("plane") << "2D" << QStringList{"Form2 Close", "Form1 Show", "Form1 Close"};
}

// The program in a child process, ended by the real end path.
void TestLifecycle::zavritEndsTheRealProgram()
{
    QFETCH(QString, workspace);
    QProcess probe;
    probe.start(QStringLiteral(ZERKAVO_END_PROBE), {workspace});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QTEST(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), "events");
}

// The real program makes its start-up colour dialog only once the main menu is on
// screen, and the dialog holds black in both boxes, as the workspaces expect.
void TestLifecycle::colourDialogAfterTheFirstFrame()
{
    QProcess probe;
    probe.start(QStringLiteral(ZERKAVO_END_PROBE), {QStringLiteral("colours")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("made after the menu's first paint"), QStringLiteral("black and black")}));
}

// The real program for a user with no home folder at all: the view options are
// kept in memory only, which it says once; no folder is made for them.
void TestLifecycle::optionsWithoutHome()
{
    if (::geteuid() != 0)
        QSKIP("only root can become a user without an entry in the password database");
    if (::getpwuid(54321) != nullptr)
        QSKIP("user 54321 has an entry in the password database");
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(u"objekty"_s) && QDir(folder.path()).mkpath(u"logs"_s));
    for (const QString& path : {folder.path(), folder.path() + u"/objekty"_s, folder.path() + u"/logs"_s})
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x7777)));
    QProcess probe;
    probe.setWorkingDirectory(folder.path());
    probe.start(QStringLiteral(ZERKAVO_END_PROBE), {QStringLiteral("options-without-home")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{u"Volby zobrazení se neuchovají pro příští spuštění: uživatel nemá domovskou složku."_s,
                          u"grid on"_s}));
    QVERIFY(!QFileInfo::exists(u"/.config/cz.zerkavo.Zerkavo"_s));
}

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
