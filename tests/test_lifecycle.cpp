#include "app/main_menu.h"
#include "common/app_windows.h"
#include "common/colour_dialog.h"
#include "common/log_viewer.h"
#include "common/paint_box.h"
#include "plane/plane_state.h"
#include "plane/plane_window.h"
#include "space/solid.h"
#include "space/space_state.h"
#include "space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>

// Opens, uses and closes each workspace many times: windows, Info windows and
// models must go with their window (a sanitizer build reports any leak at exit).
class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void workspacesOpenAndCloseWithoutLeftovers();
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

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
