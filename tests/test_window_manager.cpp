// The windows on a real X display with a window manager: stacking, transient
// parents and window types as the user's desktop sees them. Run by
// with_window_manager.sh; clicks go through the X server (xdotool), so that the
// window manager reacts to them as to the user's own.
#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/task_window.h"
#include <QLabel>
#include <QMenu>
#include "model/plane/plane_chain.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/own_matrix_dialog.h"
#include "ui/common/replay.h"
#include "ui/common/workspace_window.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/common/enter_key.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "model/plane/world_mapping.h"
#include "model/common/numbers.h"
#include "ui/space/space_window.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>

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

// Keys typed through the X server into the active window, as the user types them.
void KeysThroughX(const QStringList& arguments)
{
    Run(QStringLiteral("xdotool"), arguments);
}

// The program's pop-up windows (menus, completions) that are shown now.
QList<QWidget*> ShownPopups()
{
    QList<QWidget*> popups;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Popup)
            popups << window;
    return popups;
}

// The plane window, opened from a new main menu.
TForm2* OpenPlane()
{
    auto* menu = new TForm1();
    common::Form1 = menu;
    menu->show();
    menu->btn1Click();
    return plane::Form2;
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
    void openDialogTakesItsCompletionAlong();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterPressesADialogsFocusedButton_data();
    void enterPressesADialogsFocusedButton();
    void ctrlZByTheKeyboard();
    void rangeByWheelMiddleButtonAndKeys_data();
    void rangeByWheelMiddleButtonAndKeys();
    void compositionIsAToolWindowOfItsWorkspace();
    void chainByKeysAndByDragging();
    void aWholeTaskByKeysAndMouse();
    void spaceViewTurnsByDragWheelAndKeys();
};

void TestWindowManager::infoStaysInFrontOfItsWorkspace_data() { testing::BothWorkspaces(); }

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

void TestWindowManager::openDialogTakesItsCompletionAlong()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::Form1 = new TForm1();
    auto* space = static_cast<TForm3*>(testing::OpenWorkspace(true));
    QVERIFY(QTest::qWaitForWindowExposed(space));
    space->btn2Click(); // no solid: the one loaded below is the typed file's

    // Typed as the user types: the start of the name shows the completion, the
    // rest of it and Enter open the file.
    bool completionShown = false;
    QTimer::singleShot(0, space, [&] {
        QTRY_VERIFY(QApplication::activeWindow() == space->dlgOpen1);
        QTRY_VERIFY(space->dlgOpen1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->hasFocus());
        QTest::qWait(200);
        KeysThroughX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("kr")});
        QTRY_VERIFY(!ShownPopups().isEmpty());
        completionShown = true;
        KeysThroughX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("ychle.txt")});
        QTest::qWait(200);
        KeysThroughX({QStringLiteral("key"), QStringLiteral("Return")});
    });
    space->mniNatizesouboru1Click();
    QVERIFY(completionShown);
    QVERIFY(space::CurrentSolid);
    QCOMPARE(space::CurrentSolid->GetVertexCount(), 8);
    QTest::qWait(500);
    QVERIFY2(ShownPopups().isEmpty(), "a pop-up of the closed dialog is still shown");
}

void TestWindowManager::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter");
}

// Enter and the keypad's Enter press a focused button of the main menu and of a
// workspace's panel, as they press a dialog's.
void TestWindowManager::enterPressesTheFocusedButton()
{
    QFETCH(QString, key);
    testing::TempWorkDir dir;
    common::InstallEnterPressesFocusedButton(qApp);
    auto* menu = new TForm1();
    common::Form1 = menu;
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), menu);

    // Space pressed them before; Enter now does too: "2D" opens the plane.
    menu->btn1->setFocus();
    KeysThroughX({QStringLiteral("key"), key});
    QTRY_VERIFY(plane::Form2 && plane::Form2->isVisible());
    QVERIFY(!menu->isVisible());

    // "Smaž" of the static panel, focused, empties the polygon as a click does.
    TForm2* plane = plane::Form2;
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    testing::MakePlaneSquare();
    plane->zadavani11->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    plane->btn2->setFocus();
    KeysThroughX({QStringLiteral("key"), key});
    QTRY_COMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    plane->close();
}

void TestWindowManager::enterPressesADialogsFocusedButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("key");
    for (const char* dialog : {"plane's own matrix", "space's own matrix", "axis range", "colours"})
        for (const char* key : {"Return", "KP_Enter"})
            QTest::newRow((std::string(dialog) + ", " + key).c_str()) << QString::fromLatin1(dialog) << QString::fromLatin1(key);
}

// Enter and the keypad's Enter press each push button of a dialog that has the
// focus, exactly once; in a dialog with a default button, Enter in a field
// presses the default button.
void TestWindowManager::enterPressesADialogsFocusedButton()
{
    QFETCH(QString, dialog);
    QFETCH(QString, key);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::InstallEnterPressesFocusedButton(qApp);
    const bool space = dialog.startsWith(QStringLiteral("space"));
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    // Made anew for each button: a press may close it.
    const auto open = [&]() -> QPointer<QDialog> {
        QDialog* shown = nullptr;
        if (dialog.contains(QStringLiteral("own matrix"))) {
            form->mniVlastni1->trigger();
            shown = form->OwnMatrix;
        } else if (dialog == QStringLiteral("axis range")) {
            shown = new TForm4(plane::Form2);
        } else {
            shown = new TForm5(form);
        }
        shown->show();
        shown->activateWindow();
        return shown;
    };
    QPointer<QDialog> first = open();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const QList<QPushButton*> buttons = first->findChildren<QPushButton*>();
    QVERIFY(buttons.size() >= 2);
    QStringList names;
    for (QPushButton* b : buttons)
        names << b->objectName();
    first->hide();
    for (const QString& name : names) {
        QPointer<QDialog> shown = open();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
        auto* button = shown->findChild<QPushButton*>(name);
        int pressed = 0;
        connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        KeysThroughX({QStringLiteral("key"), key});
        QTRY_COMPARE_WITH_TIMEOUT(pressed, 1, 3000);
        QTest::qWait(100);
        QCOMPARE(pressed, 1);
        if (shown) {
            disconnect(button, nullptr, this, nullptr);
            shown->hide();
            if (shown != form->OwnMatrix)
                delete shown.data();
        }
    }
    // The axis range dialog's fields: Enter presses "OK", its default button.
    if (dialog == QStringLiteral("axis range")) {
        QPointer<QDialog> shown = open();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_COMPARE(QApplication::activeWindow(), shown.data());
        auto* ok = shown->findChild<QPushButton*>(QStringLiteral("btn1"));
        int pressed = 0;
        connect(ok, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        QLineEdit* field = shown->findChildren<QLineEdit*>().value(0);
        QVERIFY(field);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        KeysThroughX({QStringLiteral("key"), key});
        QTRY_COMPARE(pressed, 1);
        delete shown.data();
    }
    form->close();
}

void TestWindowManager::rangeByWheelMiddleButtonAndKeys_data()
{
    QTest::addColumn<bool>("equalUnits");
    QTest::newRow("own units") << false;
    QTest::newRow("equal units") << true;
}

// The plane's range through the X server as the user changes it: the wheel
// zooms about the pointer (the world point under it stays within a pixel), the
// middle button drags the picture along, Ctrl+plus and Ctrl+minus zoom about the
// centre, Ctrl+0 fits the figure; Info's axes follow, and none of it is an
// action of the way back.
void TestWindowManager::rangeByWheelMiddleButtonAndKeys()
{
    QFETCH(bool, equalUnits);
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::TempWorkDir dir;
    TForm2* plane = OpenPlane();
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    testing::MakePlaneSquare(); // (0, 0) to (2, 2)
    if (equalUnits)
        plane->mniStejneMeritko1->trigger();
    plane->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    const auto axes = [] {
        const QStringList info = common::Form6->Lines();
        return info.filter(QStringLiteral("Osa ")).join(QLatin1Char(' '));
    };
    QCOMPARE(axes(), QStringLiteral("Osa X: <-50 ; 50> Osa Y: <-50 ; 50>"));
    const std::size_t undoable = plane::PlaneHistory().UndoCount();

    // Two notches of the wheel away from the user, over a point off the centre.
    const QPoint at(plane->pb1->width() / 4, plane->pb1->height() / 3);
    const plane::WorldScreenMapping before = plane->Mapping();
    const double wx = before.ScreenToWorldX(at.x());
    const double wy = before.ScreenToWorldY(at.y());
    const QPoint global = plane->pb1->mapToGlobal(at);
    KeysThroughX({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                  QString::number(global.y()), QStringLiteral("click"), QStringLiteral("4"), QStringLiteral("click"),
                  QStringLiteral("4")});
    QTRY_VERIFY(std::abs((plane->WorldWindow.xmax - plane->WorldWindow.xmin) - 100.0 / 1.5625) < 1e-9);
    const plane::WorldScreenMapping zoomed = plane->Mapping();
    QVERIFY(std::abs(zoomed.WorldToScreenX(wx) - at.x()) <= 1);
    QVERIFY(std::abs(zoomed.WorldToScreenY(wy) - at.y()) <= 1);
    QVERIFY(axes() != QStringLiteral("Osa X: <-50 ; 50> Osa Y: <-50 ; 50>"));
    QVERIFY(axes().startsWith(QStringLiteral("Osa X: <") + common::FormatG(plane->WorldWindow.xmin) + QStringLiteral(" ; ")));

    // The middle button drags the picture: the world point under the press
    // follows the pointer.
    const plane::WorldRect beforeDrag = plane->WorldWindow;
    KeysThroughX({QStringLiteral("mousedown"), QStringLiteral("2")});
    KeysThroughX({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x() + 60),
                  QString::number(global.y() + 40)});
    KeysThroughX({QStringLiteral("mouseup"), QStringLiteral("2")});
    QTRY_VERIFY(plane->WorldWindow.xmin < beforeDrag.xmin);
    QVERIFY(plane->WorldWindow.ymin > beforeDrag.ymin);
    const plane::WorldScreenMapping dragged = plane->Mapping();
    QVERIFY(std::abs(dragged.WorldToScreenX(wx) - (at.x() + 60)) <= 1);
    QVERIFY(std::abs(dragged.WorldToScreenY(wy) - (at.y() + 40)) <= 1);
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 4); // no click of a vertex

    // Ctrl+plus and Ctrl+minus about the centre, and back.
    const plane::WorldRect beforeKeys = plane->WorldWindow;
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+plus")});
    QTRY_VERIFY(std::abs((plane->WorldWindow.xmax - plane->WorldWindow.xmin) * 1.25 -
                         (beforeKeys.xmax - beforeKeys.xmin)) < 1e-9);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+minus")});
    QTRY_VERIFY(std::abs((plane->WorldWindow.xmax - plane->WorldWindow.xmin) - (beforeKeys.xmax - beforeKeys.xmin)) < 1e-9);

    // Ctrl+0: the square's box, 2 wide, grown by 0,2 on each side.
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+0")});
    QTRY_COMPARE(axes(), QStringLiteral("Osa X: <-0,2 ; 2,2> Osa Y: <-0,2 ; 2,2>"));
    QCOMPARE(plane::PlaneHistory().UndoCount(), undoable);

    // "Souřadnice ukazatele": the pointer moved through the X server is read out.
    plane->mniSouradnice1->trigger();
    const QPoint over(plane->pb1->width() / 2 + 7, plane->pb1->height() / 2 - 5);
    const QPoint overGlobal = plane->pb1->mapToGlobal(over);
    KeysThroughX({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(overGlobal.x()),
                  QString::number(overGlobal.y())});
    const plane::WorldScreenMapping fitted = plane->Mapping();
    QTRY_COMPARE(plane->PointerText(), QStringLiteral("x = ") + common::FormatFixed(fitted.ScreenToWorldX(over.x()), 2) +
                                           QStringLiteral(" ; y = ") + common::FormatFixed(fitted.ScreenToWorldY(over.y()), 2));
    plane->mniSouradnice1->trigger();
    plane->close();
}

// Ctrl+Z typed on the keyboard: in the drawing surface it takes back the last
// action; with the focus in a field it is the field's own, and the figure stays.
void TestWindowManager::ctrlZByTheKeyboard()
{
    testing::TempWorkDir dir;
    TForm2* plane = OpenPlane();
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    plane->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    for (const QPoint p : {QPoint(100, 80), QPoint(300, 100), QPoint(180, 240)})
        ClickThroughX(plane->pb1, p);
    QTRY_COMPARE(plane::CurrentPolygon->GetVertexCount(), 3);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    QTRY_COMPARE(plane::CurrentPolygon->GetVertexCount(), 2);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+y")});
    QTRY_COMPARE(plane::CurrentPolygon->GetVertexCount(), 3);

    plane->zadavani11->trigger();
    plane->chk3->click();
    ClickThroughX(plane->edt1, plane->edt1->rect().center());
    QTRY_VERIFY(plane->edt1->hasFocus());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("7")});
    QTRY_COMPARE(plane->edt1->text(), QStringLiteral("07"));
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    QTRY_COMPARE(plane->edt1->text(), QStringLiteral("0"));
    QTest::qWait(100);
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 3);
    plane->close();
}

// "Složení transformace" is a tool window of its workspace, as Info is: transient
// for it, of the utility type, in front of it after a click into the surface,
// closed by Esc, but not by the Esc that ends a replay.
void TestWindowManager::compositionIsAToolWindowOfItsWorkspace()
{
    testing::TempWorkDir dir;
    TForm2* plane = OpenPlane();
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    plane->mniSlozeni1->trigger();
    TForm6* composition = plane->CompositionWindow;
    QVERIFY(QTest::qWaitForWindowExposed(composition));
    QCOMPARE(composition->windowHandle()->transientParent(), plane->windowHandle());
    QVERIFY(Property(composition, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")));
    ClickThroughX(plane->pb1, QPoint(20, 20));
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    QTest::qWait(200);
    QVERIFY(Above(composition->winId(), plane->winId()));
    ClickThroughX(composition, composition->rect().center());
    QTRY_COMPARE(QApplication::activeWindow(), composition);
    // An Esc during "Přehrát" only ends the replay; the next one closes the window.
    testing::MakePlaneSquare();
    // Several factors: the replay lasts seconds, longer than the key takes.
    testing::PressStatic(false, {{plane->chk3, plane->edt1, QStringLiteral("10")},
                                 {plane->chk2, plane->edt4, QStringLiteral("30")},
                                 {plane->chk5, plane->edt5, QStringLiteral("2")}});
    auto* replay = plane->pb1->findChild<common::Replay*>();
    QVERIFY(replay);
    plane->btnPrehrat->click();
    QVERIFY(replay->IsRunning());
    QTRY_COMPARE(QApplication::activeWindow(), composition);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!replay->IsRunning());
    QTest::qWait(200);
    QVERIFY(composition->isVisible());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!composition->isVisible());
    plane->close();
}

// "Řetězec transformací" opened by Ctrl+K as a tool window of its workspace; its
// rows moved by Alt+Up and Alt+Down, removed by Delete, and dragged to another
// place with the mouse, all through the X server.
void TestWindowManager::chainByKeysAndByDragging()
{
    testing::TempWorkDir dir;
    TForm2* plane = OpenPlane();
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    testing::LoadPlaneTriangle();
    plane->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+k")});
    QTRY_VERIFY(plane->ChainOfOwn && plane->ChainOfOwn->isVisible());
    common::ChainWindow* chain = plane->ChainOfOwn;
    QVERIFY(QTest::qWaitForWindowExposed(chain));
    QCOMPARE(chain->windowHandle()->transientParent(), plane->windowHandle());
    QTRY_COMPARE(QApplication::activeWindow(), chain);
    const common::ChainKinds& kinds = plane::PlaneChainKinds();
    common::Chain links;
    for (const plane::ChainKind kind : {plane::ChainKind::Translation, plane::ChainKind::RotationOrigin,
                                        plane::ChainKind::ShearX, plane::ChainKind::ReflectionX})
        links.push_back(common::NewLink(kinds, int(kind)));
    chain->SetLinks(links);
    const auto order = [chain] {
        QString text;
        for (const common::ChainLink& link : chain->Links())
            text += QString::number(link.kind);
        return text;
    };
    QCOMPARE(order(), QStringLiteral("0179"));
    QTableView* table = chain->tblRetezec;
    const auto rowCentre = [table](int row) {
        return table->viewport()->mapTo(table, table->visualRect(table->model()->index(row, 0)).center());
    };
    ClickThroughX(table, rowCentre(2));
    QTRY_COMPARE(chain->SelectedRows(), std::vector<int>{2});
    QTRY_VERIFY(table->hasFocus());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("alt+Up")});
    QTRY_COMPARE(order(), QStringLiteral("0719"));
    QCOMPARE(chain->SelectedRows(), std::vector<int>{1});
    KeysThroughX({QStringLiteral("key"), QStringLiteral("alt+Down"), QStringLiteral("alt+Down")});
    QTRY_COMPARE(order(), QStringLiteral("0197"));
    QCOMPARE(chain->SelectedRows(), std::vector<int>{3});
    // The first row dragged below the third.
    const QPoint from = table->mapToGlobal(rowCentre(0));
    const QPoint to = table->mapToGlobal(rowCentre(2) + QPoint(0, table->rowHeight(2) / 2 - 3));
    QProcess drag;
    drag.start(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()), QString::number(from.y()),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3"),
                QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y() + 12),
                QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"), QString::number(to.x()),
                QString::number(to.y() - 4), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
                QString::number(to.x()), QString::number(to.y()), QStringLiteral("sleep"), QStringLiteral("0.5"),
                QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_COMPARE_WITH_TIMEOUT(order(), QStringLiteral("1907"), 8000);
    QTRY_COMPARE(drag.state(), QProcess::NotRunning);
    QCOMPARE(chain->SelectedRows(), std::vector<int>{2});
    // Delete removes the selected row.
    QTRY_VERIFY(table->hasFocus());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("Delete")});
    QTRY_COMPARE(order(), QStringLiteral("197"));
    KeysThroughX({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!chain->isVisible());
    plane->close();
}

// A task from "Otevřít úlohu…" (Ctrl+O and a typed name) to "Správně.": the
// static panel by the menu's keys, its box and field by the mouse and keys,
// "Proveď" by Enter and "Zkontrolovat" by Ctrl+Return, all through the X server.
void TestWindowManager::aWholeTaskByKeysAndMouse()
{
    testing::TempWorkDir dir;
    QFile file(dir.Path(QStringLiteral("otoceni.uloha")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení kolem středu\n"
               "zadani: Otočte čtyřúhelník kolem středu o 90°.\nstart: 0 0; 20 0; 20 10; 5 15\n"
               "retezec: otoceni-stred 90\n");
    file.close();
    TForm2* plane = OpenPlane();
    QVERIFY(QTest::qWaitForWindowExposed(plane));
    plane->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    // The dialog runs its own loop: the keys come from a process of their own.
    QProcess keys;
    keys.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool key ctrl+o; sleep 1.5; "
                                                                           "xdotool type --delay 50 otoceni.uloha; "
                                                                           "sleep 0.5; xdotool key Return")});
    QTRY_VERIFY_WITH_TIMEOUT(plane->TaskOfOwn != nullptr, 15000);
    QTRY_COMPARE(keys.state(), QProcess::NotRunning);
    common::TaskWindow* task = plane->TaskOfOwn;
    QTRY_VERIFY(task->isVisible());
    QCOMPARE(plane::CurrentPolygon->GetVertex(2).x, 20.0);
    plane->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), plane);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("alt+t")});
    QTRY_VERIFY(plane->sadsad1->isVisible());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("s")});
    QTRY_VERIFY(plane->pnl1->isVisible());
    ClickThroughX(plane->chk2, QPoint(6, plane->chk2->height() / 2));
    QTRY_VERIFY(plane->chk2->isChecked());
    ClickThroughX(plane->edt4, plane->edt4->rect().center());
    QTRY_VERIFY(plane->edt4->hasFocus());
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"), QStringLiteral("90")});
    QTRY_COMPARE(plane->edt4->text(), QStringLiteral("90"));
    KeysThroughX({QStringLiteral("key"), QStringLiteral("Return")});
    // (0, 0) turned a quarter about the centre (11.25, 6.25).
    QTRY_VERIFY(std::fabs(plane::CurrentPolygon->GetVertex(1).x - 17.5) < 1e-9);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+Return")});
    QTRY_COMPARE(task->lblVysledek->text(), QStringLiteral("Správně."));
    QCOMPARE(task->Attempts(), 1);
    // Ctrl+Return checked, and pressed nothing else.
    QTest::qWait(200);
    QVERIFY(std::fabs(plane::CurrentPolygon->GetVertex(1).x - 17.5) < 1e-9);
    plane->close();
}

// "Otáčet pohled" through the X server as the user turns the view: a drag of 40
// pixels with the left button turns it by 20° about the vertical, Ctrl+arrows by
// 5°, a notch of the wheel zooms by 1,25, each giving the picture of the same
// turn made directly; Ctrl+0 brings the fixed projection back to the pixel. A
// field keeps Ctrl+Left for its words.
void TestWindowManager::spaceViewTurnsByDragWheelAndKeys()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::Form1 = new TForm1();
    auto* space = static_cast<TForm3*>(testing::OpenWorkspace(true));
    QVERIFY(QTest::qWaitForWindowExposed(space));
    space->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), space);
    const QImage fixed = testing::Grab(space->pb1);
    space->mniOtacetPohled1->setChecked(true);
    const auto madeBy = [space](std::function<void()> turn) {
        space->mniVychoziPohled1->trigger();
        turn();
        const QImage image = testing::Grab(space->pb1);
        space->mniVychoziPohled1->trigger();
        return image;
    };
    const QImage dragged = madeBy([space] { space->TurnView(20, 0); });
    const QImage keyed = madeBy([space] { space->TurnView(10, 5); });
    const QImage zoomed = madeBy([space] { space->ZoomView(1); });
    QVERIFY(dragged != fixed && keyed != fixed && zoomed != fixed);

    const QPoint from = space->pb1->mapToGlobal(QPoint(space->pb1->width() / 3, space->pb1->height() / 3));
    const auto move = [](QPoint p) {
        KeysThroughX({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
    };
    move(from);
    KeysThroughX({QStringLiteral("mousedown"), QStringLiteral("1")});
    move(from + QPoint(40, 0));
    KeysThroughX({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_COMPARE(testing::Grab(space->pb1), dragged);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+0")});
    QTRY_COMPARE(testing::Grab(space->pb1), fixed);

    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                  QStringLiteral("ctrl+Down")});
    QTRY_COMPARE(testing::Grab(space->pb1), keyed);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+0")});
    QTRY_COMPARE(testing::Grab(space->pb1), fixed);

    KeysThroughX({QStringLiteral("click"), QStringLiteral("4")});
    QTRY_COMPARE(testing::Grab(space->pb1), zoomed);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+0")});
    QTRY_COMPARE(testing::Grab(space->pb1), fixed);

    // In a field of the static panel, Ctrl+Left moves by words and turns nothing.
    space->mnizadavani11->trigger();
    space->chk4->setChecked(true);
    space->edt1->setText(QStringLiteral("12 34"));
    space->edt1->setFocus();
    space->edt1->end(false);
    QTRY_VERIFY(space->edt1->hasFocus());
    const QImage panelShown = testing::Grab(space->pb1);
    KeysThroughX({QStringLiteral("key"), QStringLiteral("ctrl+Left")});
    QTRY_COMPARE(space->edt1->cursorPosition(), 3);
    QCOMPARE(testing::Grab(space->pb1), panelShown);
    space->close();
}

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
