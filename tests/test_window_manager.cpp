// The windows on a real X display with a window manager: stacking, transient
// parents and window types as the user's desktop sees them. Run by
// with_window_manager.sh; clicks go through the X server (xdotool), so that the
// window manager reacts to them as to the user's own.
#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program's client windows from bottom to top, as the window manager stacks them.
QList<WId> Stacking()
{
    QList<WId> ids;
    const QString text = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text))
        ids << m.captured().toULongLong(nullptr, 16);
    return ids;
}

QString Property(QWidget* window, const char* name)
{
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(name)});
}

// A real click, through the X server, at a point of a widget.
void ClickThroughX(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool Above(WId upper, WId lower)
{
    const QList<WId> order = Stacking();
    return order.contains(upper) && order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void infoStaysInFrontOfItsWorkspace_data();
    void infoStaysInFrontOfItsWorkspace();
};

void TestWindowManager::infoStaysInFrontOfItsWorkspace_data()
{
    QTest::addColumn<bool>("space");
    QTest::newRow("plane") << false;
    QTest::newRow("space") << true;
}

void TestWindowManager::infoStaysInFrontOfItsWorkspace()
{
    QFETCH(bool, space);
    testing::TempWorkDir dir;
    auto* menu = new TForm1();
    common::Form1 = menu;
    common::Form7 = new TForm7();
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    (space ? menu->btn2 : menu->btn1)->click();
    QMainWindow* workspace = space ? static_cast<QMainWindow*>(space::Form3.data()) : plane::Form2.data();
    common::PaintBox* view = space ? space::Form3->pb1 : plane::Form2->pb1;
    QAction* info = space ? space::Form3->mniInfo1 : plane::Form2->mniInfo1;
    QAction* logfile = space ? space::Form3->mniLogfile1 : plane::Form2->mniLogfile1;
    QVERIFY(QTest::qWaitForWindowExposed(workspace));
    info->trigger();
    TForm6* form6 = common::Form6;
    QVERIFY(QTest::qWaitForWindowExposed(form6));
    QTRY_COMPARE(form6->frameGeometry().topLeft(), QPoint(490, 206));

    // A tool window of its workspace: transient for it and of the utility type,
    // which keeps it off the task bar.
    QCOMPARE(form6->windowHandle()->transientParent(), workspace->windowHandle());
    QVERIFY(Property(form6, "WM_TRANSIENT_FOR").contains(QStringLiteral("0x%1").arg(workspace->winId(), 0, 16)));
    QVERIFY(Property(form6, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")));

    // A click into the drawing surface, beside Info, activates the workspace and
    // leaves Info in front.
    QTRY_VERIFY(Above(form6->winId(), workspace->winId()));
    QPoint beside;
    for (const QPoint corner : {QPoint(5, 5), QPoint(view->width() - 5, 5), QPoint(5, view->height() - 5),
                                QPoint(view->width() - 5, view->height() - 5)})
        if (!form6->frameGeometry().contains(view->mapToGlobal(corner)))
            beside = corner;
    QVERIFY(!beside.isNull());
    ClickThroughX(view, beside);
    QTRY_COMPARE(QApplication::activeWindow(), workspace);
    QTest::qWait(200);
    QVERIFY(Above(form6->winId(), workspace->winId()));

    // A click into Info gives it the keyboard; Esc closes it, as it closes the dialogs.
    ClickThroughX(form6, form6->rect().center());
    QTRY_COMPARE(QApplication::activeWindow(), form6);
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!form6->isVisible());
    QVERIFY(common::Form6);

    // The log viewer stays a window of its own.
    logfile->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(common::Form7));
    QVERIFY(!common::Form7->windowHandle()->transientParent());
    QVERIFY(Property(common::Form7, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")));
    common::Form7->hide();
}

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
