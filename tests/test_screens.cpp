// Every window on a small screen, as a projector at a display scale of 2 gives
// one (run by with_window_manager.sh on a 1600 x 1000 display with
// QT_SCALE_FACTOR=2, so 800 x 500 in the program's pixels): each opens at its
// position moved onto the screen, and where it is larger than the screen its top
// left corner stays on it, so that its menu bar, "Proveď" and track bars can be reached.
#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { testing::ResetProgramState(); }
    void everyWindowOnTheScreen_data();
    void everyWindowOnTheScreen();
};

void TestScreens::initTestCase()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.width() < 826 && screen.height() < 518, "the screen must be smaller than the plane window");
}

void TestScreens::everyWindowOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("staticPanel");
    for (const char* name : {"Form1", "Form4", "Form5", "Form6", "Form7"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    QTest::newRow("Form2, dynamic") << u"Form2"_s << false;
    QTest::newRow("Form2, static") << u"Form2"_s << true;
    QTest::newRow("Form3, dynamic") << u"Form3"_s << false;
    QTest::newRow("Form3, static") << u"Form3"_s << true;
}

void TestScreens::everyWindowOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(bool, staticPanel);
    testing::TempWorkDir dir;
    auto* menu = new TForm1();
    common::Form1 = menu;
    QWidget* top = menu;
    if (window == u"Form2"_s || window == u"Form4"_s || window == u"Form6"_s) {
        menu->btn1Click();
        top = plane::Form2;
        if (staticPanel)
            plane::Form2->zadavani11->trigger();
        if (window == u"Form4"_s)
            top = new TForm4(plane::Form2);
        if (window == u"Form6"_s)
            top = common::Form6;
    } else if (window == u"Form3"_s) {
        menu->btn2Click();
        top = space::Form3;
        if (staticPanel)
            space::Form3->mnizadavani11->trigger();
    } else if (window == u"Form5"_s) {
        top = new TForm5(menu);
    } else if (window == u"Form7"_s) {
        common::Form7 = new TForm7();
        top = common::Form7;
    }
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QRect screen = top->screen()->availableGeometry();
    // The window manager adds its frame once the window is mapped.
    QTRY_VERIFY(top->frameGeometry() != top->geometry());
    QTest::qWait(100);
    const QRect frame = top->frameGeometry();
    const QString where = u"%1: frame %2,%3 %4x%5 on %6x%7"_s.arg(window)
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                              .arg(screen.width()).arg(screen.height());
    QVERIFY2(screen.contains(frame.topLeft()), qPrintable(where));
    if (frame.width() <= screen.width())
        QVERIFY2(frame.left() >= screen.left() && frame.right() <= screen.right(), qPrintable(where));
    if (frame.height() <= screen.height())
        QVERIFY2(frame.top() >= screen.top() && frame.bottom() <= screen.bottom(), qPrintable(where));

    // What the user must reach: the menus of the menu bar, "Proveď" and the track bars.
    if (auto* main = qobject_cast<QMainWindow*>(top))
        for (QAction* item : main->menuBar()->actions()) {
            const QRect at = main->menuBar()->actionGeometry(item).translated(main->menuBar()->mapToGlobal(QPoint(0, 0)));
            QVERIFY2(screen.contains(at), qPrintable(where + u": "_s + item->text()));
        }
    QList<QWidget*> reachable;
    for (QPushButton* button : top->findChildren<QPushButton*>())
        if (button->objectName() == u"btn1"_s || button->objectName() == u"btn5"_s)
            reachable << button;
    for (QSlider* bar : top->findChildren<QSlider*>())
        reachable << bar;
    for (QWidget* w : reachable) {
        if (!w->isVisible())
            continue;
        const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
        QVERIFY2(screen.contains(at), qPrintable(where + u": "_s + w->objectName()));
    }
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
