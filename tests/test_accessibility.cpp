/*
 * Opens one window per data row, the plane and space workspaces through the main menu's buttons
 * and the others by their constructors, and walks the widgets inside. Controls are picked by
 * widget class, then asked for a name through Qt's accessibility interface and for tab focus
 * through their focus policy. A count of the controls found keeps a row from passing on a window
 * where nothing was checked.
 */
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/lines_view_accessible.h"
#include "ui/common/log_viewer.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Every control of every window has a name a screen reader can speak, and every
// control that takes input can be reached with the keyboard.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // As the program does at its start.
    void initTestCase() { common::InstallLinesViewAccessibility(); }
    void cleanup() { testing::ResetProgramState(); }
    void everyControlIsNamedAndReachable_data();
    void everyControlIsNamedAndReachable();
};

void TestAccessibility::everyControlIsNamedAndReachable_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main menu") << "Form1";
    QTest::newRow("plane") << "Form2";
    QTest::newRow("space") << "Form3";
    QTest::newRow("axis range") << "Form4";
    QTest::newRow("colours") << "Form5";
    QTest::newRow("log viewer") << "Form7";
}

void TestAccessibility::everyControlIsNamedAndReachable()
{
    QFETCH(QString, window);
    auto* menu = new TForm1();
    common::Form1 = menu;
    QWidget* top = menu;
    // The axis range window is built on the plane window, so both rows press the first button,
    // which has to set plane::Form2 before it is read here.
    if (window == QLatin1String("Form2") || window == QLatin1String("Form4")) {
        menu->btn1Click();
        top = plane::Form2;
        if (window == QLatin1String("Form4"))
            top = new TForm4(plane::Form2);
    } else if (window == QLatin1String("Form3")) {
        menu->btn2Click();
        top = space::Form3;
    } else if (window == QLatin1String("Form5")) {
        top = new TForm5(menu);
    } else if (window == QLatin1String("Form7")) {
        top = new TForm7();
        // Qt::Window keeps the viewer a window of its own although the menu becomes its parent and
        // owner.
        top->setParent(menu, Qt::Window);
    }
    QVERIFY(top);
    QCOMPARE(top->objectName(), window);
    top->show();

    int controls = 0;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // The search also descends into child windows, so widgets of another window are dropped,
        // as are hidden ones and those without an object name.
        if (w->window() != top || w->isHidden() || w->objectName().isEmpty())
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<common::LinesView*>(w) || w->objectName() == QLatin1String("pb1");
        if (!control)
            continue;
        ++controls;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        // pb1 must have a name like the rest but is excused from the tab order.
        if (w->objectName() != QLatin1String("pb1"))
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
    }
    QVERIFY(controls >= 1);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
