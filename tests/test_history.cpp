// The way back of both workspaces ("Nástroje"): every kind of action undone to the
// exact state before it and redone to the exact state after it, through the real
// menu items and shortcuts; the cap, redo dropped by a new action, a field's own
// Ctrl+Z, the space history across "Menu", and the original figure drawn beneath.
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

void AppendBits(QByteArray& bytes, double value)
{
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof raw);
}

// The figure, its original and the last matrix, bit for bit, and the Info text.
struct State {
    QByteArray bits;
    QStringList info;
    bool operator==(const State& other) const = default;
};

State Now(bool space)
{
    State state;
    QByteArray& b = state.bits;
    if (space) {
        const space::CTeleso* const solids[] = {space::CurrentSolid.get(), space::OriginalSolid.get()};
        for (const space::CTeleso* solid : solids) {
            b += solid ? "solid" : "none";
            if (solid)
                for (int i = 1; i <= solid->GetVertexCount(); ++i)
                    for (double v : {solid->GetX(i), solid->GetY(i), solid->GetZ(i)})
                        AppendBits(b, v);
        }
        for (double v : space::LastSpaceMatrix.cells)
            AppendBits(b, v);
    } else {
        const plane::CPolygon* original = plane::OriginalPolygon ? &*plane::OriginalPolygon : nullptr;
        const plane::CPolygon* const polygons[] = {plane::CurrentPolygon.get(), original};
        for (const plane::CPolygon* polygon : polygons) {
            b += polygon ? (polygon->IsClosed() ? "closed" : "open") : "none";
            if (polygon) {
                b += QByteArray::number(polygon->GetVertexCount());
                for (int i = 1; i <= polygon->GetVertexCount(); ++i)
                    for (int c = 1; c <= 2; ++c)
                        AppendBits(b, polygon->GetVertexCoord(i, c));
                AppendBits(b, polygon->GetCentreCoord(1));
                AppendBits(b, polygon->GetCentreCoord(2));
            }
        }
        for (double v : plane::LastPlaneMatrix.cells)
            AppendBits(b, v);
    }
    if (common::Form6)
        state.info = common::Form6->Lines();
    return state;
}

void Shortcut(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// A drag of a track bar from press to release, through its handle's signals.
void Drag(QSlider* bar, std::initializer_list<int> positions)
{
    bar->setSliderDown(true);
    for (int p : positions)
        bar->setSliderPosition(p);
    bar->setSliderDown(false);
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void undoAndRedoEachAction_data();
    void undoAndRedoEachAction();
    void atMostAThousandEntries();
    void newActionDropsRedo();
    void actionsThatChangeNothingLeaveNoEntry();
    void ctrlZInAFieldUndoesItsText();
    void spaceHistoryOutlivesTheWindow();
    void originalDrawnBeneath_data();
    void originalDrawnBeneath();

private:
    QMainWindow* Open(bool space);
    // The plane's triangle, clicked and closed with a right click.
    void ClickTriangle();
    std::unique_ptr<testing::Workbench> bench_;
};

void TestHistory::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids());
    common::Form1 = new TForm1();
}

void TestHistory::cleanup()
{
    bench_.reset();
}

QMainWindow* TestHistory::Open(bool space)
{
    auto* window = static_cast<QMainWindow*>(testing::OpenWorkspace(space, false));
    window->show();
    window->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
    static_cast<common::WorkspaceWindow*>(window)->mniInfo1->trigger();
    window->activateWindow();
    return window;
}

void TestHistory::ClickTriangle()
{
    for (const QPoint p : {QPoint(100, 80), QPoint(300, 100), QPoint(180, 240)})
        QTest::mouseClick(plane::Form2->pb1, Qt::LeftButton, {}, p);
    QTest::mouseClick(plane::Form2->pb1, Qt::RightButton, {}, QPoint(180, 240));
}

void TestHistory::undoAndRedoEachAction_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("action");
    for (const char* action : {"vertex", "close", "Smaž", "Proveď", "drag", "key steps", "Obnovit původní"})
        QTest::newRow(qPrintable(u"plane, "_s + QString::fromUtf8(action))) << false << QString::fromUtf8(action);
    for (const char* action : {"load", "Smazat", "Proveď", "drag", "key steps", "Obnovit původní"})
        QTest::newRow(qPrintable(u"space, "_s + QString::fromUtf8(action))) << true << QString::fromUtf8(action);
}

// Each action is one entry: Ctrl+Z (or "Zpět") gives back the state before it,
// bit for bit, Info text and all; Ctrl+Shift+Z, Ctrl+Y or "Znovu" the state
// after it. The track bars and the fields stay as they are.
void TestHistory::undoAndRedoEachAction()
{
    QFETCH(bool, space);
    QFETCH(QString, action);
    testing::LocaleScope scope(u"cs_CZ"_s);
    QMainWindow* window = Open(space);
    auto* form = static_cast<common::WorkspaceWindow*>(window);
    QVERIFY(!form->mniZpet1->isEnabled());
    QVERIFY(!form->mniZnovu1->isEnabled());
    QVERIFY(!form->mniObnovit1->isEnabled());

    // A figure with a history behind it.
    if (space) {
        if (action != u"load"_s)
            space::Form3->mniKrychle1->trigger();
    } else if (action == u"vertex"_s || action == u"close"_s) {
        for (const QPoint p : {QPoint(100, 80), QPoint(300, 100), QPoint(180, 240)})
            QTest::mouseClick(plane::Form2->pb1, Qt::LeftButton, {}, p);
    } else {
        ClickTriangle();
    }
    if (action == u"Obnovit původní"_s) {
        QSlider* bar = space ? space::Form3->trckbr2 : plane::Form2->trckbr2;
        Drag(bar, {10, 25, 40});
    }
    const State before = Now(space);
    const int barBefore = (space ? space::Form3->trckbr2 : plane::Form2->trckbr2)->value();

    if (action == u"vertex"_s) {
        QTest::mouseClick(plane::Form2->pb1, Qt::LeftButton, {}, QPoint(90, 200));
    } else if (action == u"close"_s) {
        QTest::mouseClick(plane::Form2->pb1, Qt::RightButton, {}, QPoint(90, 200));
    } else if (action == u"Smaž"_s) {
        plane::Form2->zadavani11->trigger();
        plane::Form2->btn2->click();
        plane::Form2->zadavani21->trigger();
    } else if (action == u"Smazat"_s) {
        form->mniSmazat1->trigger();
    } else if (action == u"load"_s) {
        space::Form3->mniKvdr1->trigger();
    } else if (action == u"Proveď"_s) {
        if (space) {
            space::Form3->mnizadavani11->trigger();
            space::Form3->chk4->click();
            space::Form3->edt1->setText(u"12,5"_s);
            space::Form3->chk1->click();
            space::Form3->edt4->setText(u"30"_s);
            space::Form3->btn5->click();
        } else {
            plane::Form2->zadavani11->trigger();
            plane::Form2->chk2->click();
            plane::Form2->edt4->setText(u"45"_s);
            plane::Form2->btn1->click();
        }
    } else if (action == u"drag"_s) {
        Drag(space ? space::Form3->trckbr3 : plane::Form2->trckbr4, {55, 60, 70, 64});
    } else if (action == u"key steps"_s) {
        QSlider* bar = space ? space::Form3->trckbr1 : plane::Form2->trckbr1;
        bar->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_PageUp);
    } else if (action == u"Obnovit původní"_s) {
        Shortcut(window, Qt::Key_R, Qt::ControlModifier);
    }
    const State after = Now(space);
    QVERIFY(after != before);
    QVERIFY(form->mniZpet1->isEnabled());
    QVERIFY(!form->mniZnovu1->isEnabled());
    const QString fieldText = space ? space::Form3->edt1->text() : plane::Form2->edt4->text();
    window->setFocus();

    Shortcut(window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Now(space) == before);
    QVERIFY(form->mniZnovu1->isEnabled());
    Shortcut(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Now(space) == after);
    form->mniZpet1->trigger();
    QVERIFY(Now(space) == before);
    form->mniZnovu1->trigger();
    QVERIFY(Now(space) == after);
    form->mniZpet1->trigger();
    Shortcut(window, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Now(space) == after);
    QVERIFY(!form->mniZnovu1->isEnabled());
    // Only the figure and its matrix went back.
    if (action != u"Smaž"_s)
        QCOMPARE((space ? space::Form3->trckbr2 : plane::Form2->trckbr2)->value(), barBefore);
    QCOMPARE(space ? space::Form3->edt1->text() : plane::Form2->edt4->text(), fieldText);
    QVERIFY(bench_->messages.messages.isEmpty());
}

// The history keeps the last thousand actions: the oldest go first.
void TestHistory::atMostAThousandEntries()
{
    Open(false);
    ClickTriangle();
    plane::Form2->zadavani11->trigger();
    plane::Form2->chk3->click();
    plane::Form2->edt1->setText(u"1"_s);
    plane::Form2->btn1->click();
    const State afterFirst = Now(false);
    for (int i = 0; i < 1000; ++i)
        plane::Form2->btn1->click();
    QCOMPARE(plane::PlaneHistory().UndoCount(), std::size_t(1000));
    for (int i = 0; i < 1000; ++i)
        plane::Form2->mniZpet1->trigger();
    QVERIFY(!plane::Form2->mniZpet1->isEnabled());
    QVERIFY(Now(false) == afterFirst);
}

void TestHistory::newActionDropsRedo()
{
    Open(false);
    ClickTriangle();
    Drag(plane::Form2->trckbr2, {30});
    plane::Form2->mniZpet1->trigger();
    QVERIFY(plane::Form2->mniZnovu1->isEnabled());
    Drag(plane::Form2->trckbr1, {-20});
    QVERIFY(!plane::Form2->mniZnovu1->isEnabled());
    const State now = Now(false);
    plane::Form2->mniZnovu1->trigger();
    QVERIFY(Now(false) == now);
}

// A right click on an open polygon of two vertices, "Obnovit původní" of the
// original as it stands, a file that does not read where there is no solid: none
// changes anything, none is an entry.
void TestHistory::actionsThatChangeNothingLeaveNoEntry()
{
    Open(false);
    for (const QPoint p : {QPoint(100, 80), QPoint(300, 100)})
        QTest::mouseClick(plane::Form2->pb1, Qt::LeftButton, {}, p);
    QCOMPARE(plane::PlaneHistory().UndoCount(), std::size_t(2));
    QTest::mouseClick(plane::Form2->pb1, Qt::RightButton, {}, QPoint(90, 200));
    QCOMPARE(plane::PlaneHistory().UndoCount(), std::size_t(2));
    QTest::mouseClick(plane::Form2->pb1, Qt::LeftButton, {}, QPoint(180, 240));
    QTest::mouseClick(plane::Form2->pb1, Qt::RightButton, {}, QPoint(90, 200));
    plane::Form2->mniObnovit1->trigger();
    plane::Form2->mniObnovit1->trigger();
    QCOMPARE(plane::PlaneHistory().UndoCount(), std::size_t(5));
    plane::Form2->close();

    Open(true);
    space::Form3->mniSmazat1->trigger();
    bench_->dir.Write(u"objekty/krychle.txt"_s, "x\r\n");
    space::Form3->mniKrychle1->trigger();
    QVERIFY(!space::CurrentSolid);
    QVERIFY(!space::Form3->mniZpet1->isEnabled());
}

// In a field, Ctrl+Z is the field's own: its text goes back, the figure stays.
void TestHistory::ctrlZInAFieldUndoesItsText()
{
    QMainWindow* window = Open(false);
    ClickTriangle();
    plane::Form2->zadavani11->trigger();
    QLineEdit* field = plane::Form2->edt1;
    plane::Form2->chk3->click();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, u"25"_s);
    QCOMPARE(field->text(), u"25"_s);
    const State figure = Now(false);
    Shortcut(window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(field->text() != u"25"_s);
    QVERIFY(Now(false) == figure);
    QVERIFY(plane::Form2->mniZpet1->isEnabled());
}

// The space history lives with the solid: back from the main menu, the last
// press can still be undone.
void TestHistory::spaceHistoryOutlivesTheWindow()
{
    Open(true);
    space::Form3->mniKrychle1->trigger();
    const State loaded = Now(true);
    Drag(space::Form3->trckbr2, {20});
    const State turned = Now(true);
    space::Form3->mniZp1->trigger();
    QTRY_VERIFY(!space::Form3);
    QMainWindow* again = Open(true);
    QVERIFY(Now(true).bits == turned.bits);
    Shortcut(again, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Now(true).bits == loaded.bits);
    space::Form3->mniZnovu1->trigger();
    QVERIFY(Now(true).bits == turned.bits);
}

void TestHistory::originalDrawnBeneath_data() { testing::BothWorkspaces(); }

// "Původní tvar" draws the original figure, lighter and dashed, beneath the
// current one; off, the surface is pixel for pixel as without it.
void TestHistory::originalDrawnBeneath()
{
    QFETCH(bool, space);
    Open(space);
    common::PaintBox* view = space ? static_cast<common::PaintBox*>(space::Form3->pb1) : plane::Form2->pb1;
    if (space)
        space::Form3->mniKrychle1->trigger();
    else
        ClickTriangle();
    Drag(space ? space::Form3->trckbr1 : plane::Form2->trckbr1, {40});
    auto* form = static_cast<common::WorkspaceWindow*>(view->window());
    const QImage off = testing::Grab(view);
    form->mniPuvodni1->trigger();
    QVERIFY(form->mniPuvodni1->isChecked());
    const QImage on = testing::Grab(view);
    QVERIFY(on != off);
    // The original's tone: two parts white to one of black.
    const QRgb light = qRgb(170, 170, 170);
    int lightPixels = 0;
    for (int y = 0; y < on.height(); ++y)
        lightPixels += testing::CountInRow(on, y, light);
    QVERIFY(lightPixels > 20);
    form->mniPuvodni1->trigger();
    QVERIFY(testing::Grab(view) == off);
}

QTEST_MAIN(TestHistory)
#include "test_history.moc"
