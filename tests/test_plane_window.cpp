/*
 * Works the main menu and the plane window as a user would: clicks in the view, menu commands, the
 * table of vertices and the zoom commands. The effects are read from the shared plane state, the
 * Info lines and the painted pixels. init shows the main menu, OpenPlane goes on from there to the
 * plane window, and cleanup resets the program after each function or data row. Because OpenPlane
 * starts with an empty polygon, a figure or matrix a test needs is set up after it. Pixel (x, y)
 * stands for the world point (x - 50, 50 - y).
 */
#include "app/main_menu.h"
#include "model/common/angles.h"
#include "model/common/colours.h"
#include "model/common/numbers.h"
#include "model/plane/plane_matrix.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/paint_box.h"
#include "ui/common/entry_check.h"
#include "ui/plane/plane_window.h"
#include "ui/plane/vertices_dialog.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

// Drives the real main menu and plane window. The view is fixed at 101 x 101
// pixels, so that one pixel is one world unit and pixel (50, 50) is the origin.
class TestPlaneWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromMainMenuWithItsInitialLayout();
    void menuCaptionsInOrder();
    void triangleByClicks();
    void polygonStates_data();
    void polygonStates();
    void axesToggleOnThePixels();
    void clearKeepsCentreAndLastMatrix();
    void closeAndReopenStartsEmpty();
    void zavritEndsTheProgram();
    void mainMenuCloseBoxEndsTheProgram();
    void infoReadsAsATable();
    void extremeVerticesAndRangesNeverStopThePaint_data();
    void extremeVerticesAndRangesNeverStopThePaint();
    void verticesTableRoundTrip();
    void verticesTableRefuses_data();
    void verticesTableRefuses();
    void rangeCommandsAsRozsahOs();

private:
    TForm2* OpenPlane();
    void Click(Qt::MouseButton button, int x, int y);
    TForm1* menu_ = nullptr;
    // Set by OpenPlane and used by Click, so OpenPlane has to succeed before the first click.
    TForm2* form_ = nullptr;
};

void TestPlaneWindow::init()
{
    menu_ = new TForm1();
    common::Form1 = menu_;
    menu_->show();
}

void TestPlaneWindow::cleanup()
{
    testing::ResetProgramState();
    // The window belongs to the state just reset, so the pointer must not be kept for the next
    // test.
    form_ = nullptr;
}

// Opens the plane window by clicking in the main menu and returns null if it does not appear. The
// view's size is fixed before the wait, so the window is laid out with it by the time the tests
// click or grab.
TForm2* TestPlaneWindow::OpenPlane()
{
    form_ = static_cast<TForm2*>(testing::OpenWorkspace(false, false, testing::Opening::Click));
    if (!form_)
        return nullptr;
    // 101 pixels have the indices 0 to 100, which makes 100 steps for the 100 units from -50 to
    // 50.
    form_->pb1->setFixedSize(101, 101);
    if (!QTest::qWaitForWindowExposed(form_))
        return nullptr;
    QCoreApplication::processEvents();
    return form_;
}

void TestPlaneWindow::Click(Qt::MouseButton button, int x, int y)
{
    QTest::mouseClick(form_->pb1, button, {}, QPoint(x, y));
}

void TestPlaneWindow::opensFromMainMenuWithItsInitialLayout()
{
    QCOMPARE(menu_->windowTitle(), QStringLiteral("Zerkavo"));
    QCOMPARE(testing::Shown(menu_->btn1->text()), QStringLiteral("2D"));
    QCOMPARE(testing::Shown(menu_->btn2->text()), QStringLiteral("3D"));
    QCOMPARE(testing::Shown(menu_->btn3->text()), QStringLiteral("Zavřít"));
    QVERIFY(OpenPlane());
    QVERIFY(!menu_->isVisible());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Zerkavo - 2D"));
    QVERIFY(!form_->pnl1->isVisible());
    QVERIFY(form_->pnl2->isVisible());
    QCOMPARE(form_->pnl1->width(), 137);
    QCOMPARE(form_->pnl2->height(), 78);
    QVERIFY(!form_->chk9->isVisible());
    QVERIFY(!form_->chk9->isChecked());
    QCOMPARE(form_->btn2->text(), QStringLiteral("Smaž"));
    // The right and bottom edges are the last pixel's index, one less than the width or height of
    // 101.
    QCOMPARE(form_->ScreenRect.right, 100);
    QCOMPARE(form_->ScreenRect.bottom, 100);
    // The Info window exists as soon as the plane window does, but stays hidden until its command
    // is used.
    QVERIFY(common::Form6);
    QVERIFY(!common::Form6->isVisible());
    QCOMPARE(common::Form6->windowTitle(), QStringLiteral("Info"));
    QVERIFY(common::Form6->mmo1->isReadOnly());
    form_->findChild<QAction*>(QStringLiteral("mniInfo1"))->trigger();
    QVERIFY(common::Form6->isVisible());
    QCOMPARE(common::Form6->mmo1->toPlainText().split(u'\n'), common::Form6->Lines());
    QCOMPARE(common::Form6->Lines().size(), 8);
    // Shown, the memo follows every change within the same turn of the event loop.
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(60, 50));
    // The lines are up to date at once, while the memo that shows them is compared only after the
    // events have been processed.
    QCOMPARE(common::Form6->Lines().size(), 9);
    QCoreApplication::processEvents();
    QCOMPARE(common::Form6->mmo1->toPlainText().split(u'\n'), common::Form6->Lines());

    // Static and dynamic panels alternate, and the view follows the new size.
    form_->pb1->setMinimumSize(0, 0);
    form_->pb1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->zadavani11->trigger();
    QVERIFY(form_->pnl1->isVisible());
    QVERIFY(!form_->pnl2->isVisible());
    QCOMPARE(form_->ScreenRect.right, form_->pb1->width() - 1);
    QCOMPARE(form_->ScreenRect.bottom, form_->pb1->height() - 1);
    form_->zadavani21->trigger();
    QVERIFY(!form_->pnl1->isVisible());
    QCOMPARE(form_->ScreenRect.bottom, form_->pb1->height() - 1);
}

void TestPlaneWindow::menuCaptionsInOrder()
{
    QVERIFY(OpenPlane());
    QStringList captions;
    // Each entry in the menu bar must have a menu, since its actions are read without a test for
    // null. A separator has neither name nor text and therefore appears as a bare "=", which pins
    // its place too.
    for (QAction* top : form_->menuBar()->actions()) {
        captions << top->menu()->objectName() + u'=' + testing::Shown(top->text());
        for (QAction* item : top->menu()->actions())
            captions << item->objectName() + u'=' + testing::Shown(item->text());
    }
    const QStringList expected{"N1=Soubor", "Zp1=Menu", "asdsad1=Zavřít", "mniUpravit1=Upravit",
                               "mniRozsahos1=Rozsah os", "mniBarvaos1=Barvy", "mniSmazat1=Smazat",
                               "mnipravy1=Zobrazit", "mniInfo1=Info", "mniOsy1=Osy", "mniLogfile1=Logfile",
                               "sadsad1=Transformovat", "zadavani11=Staticky", "zadavani21=Dynamicky",
                               // Everything beyond the given menus, after them.
                               "mniNastroje1=Nástroje", "mniZpet1=Zpět", "mniZnovu1=Znovu", "=", "mniObnovit1=Obnovit původní", "=",
                               "mniPuvodni1=Původní tvar", "=", "mniSlozeni1=Složení transformace",
                               "mniVlastni1=Vlastní matice…", "mniRetezec1=Řetězec transformací", "=", "mniExportovat1=Exportovat obrázek…",
                               "mniTisk1=Tisk…", "=", "mniUlozitPolygon1=Uložit polygon…",
                               "mniNacistPolygon1=Načíst polygon…",
                               "mniVrcholy1=Vrcholy…", "=", "mniStejneMeritko1=Stejné měřítko os",
                               "mniMrizka1=Mřížka", "mniPopisky1=Popisky vrcholů", "mniSilneCary1=Silné čáry",
                               "mniPrichytit1=Přichytit k mřížce",
                               "mniSouradnice1=Souřadnice ukazatele", "=", "mniPriblizit1=Přiblížit",
                               "mniOddalit1=Oddálit", "mniPrizpusobit1=Přizpůsobit",
                               "mniUloha1=Úloha", "mniOtevritUlohu1=Otevřít úlohu…", "mniZadani1=Zadání",
                               "mniZkontrolovat2=Zkontrolovat", "mniZavritUlohu1=Zavřít úlohu", "=", "mniOdevzdat1=Odevzdat…", "=",
 "mniVytvoritUlohu1=Vytvořit úlohu…", "mniVysledky1=Výsledky třídy…"};
    QCOMPARE(captions, expected);
}

void TestPlaneWindow::triangleByClicks()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    QVERIFY(OpenPlane());
    // The three clicks enter (10, 0), (0, 20) and (-10, -20), whose mean is the origin, so the
    // centre is painted around pixel (50, 50).
    Click(Qt::LeftButton, 60, 50);
    Click(Qt::LeftButton, 50, 30);
    QCOMPARE(common::Form6->Lines().size(), 8 + 2);
    Click(Qt::LeftButton, 40, 70);
    // A right click closes the polygon, and its position does not matter: (0, 0) is not added as a
    // vertex.
    Click(Qt::RightButton, 0, 0);
    // The matrix rows are zeros because entering and closing a polygon composes no transformation.
    const QStringList expected{"Osa X: <-50 ; 50>", "Osa Y: <-50 ; 50>", "Vrcholy :", "V1\t: [10,00 ; 0,00]",
                               "V2\t: [0,00 ; 20,00]", "V3\t: [-10,00 ; -20,00]", "Střed\t: [0,00 ; 0,00]",
                               "Poslední transformační matice", "\t0,000\t0,000\t0,000", "\t0,000\t0,000\t0,000",
                               "\t0,000\t0,000\t0,000"};
    QCOMPARE(common::Form6->Lines(), expected);

    const QImage view = testing::Grab(form_->pb1);
    const QRgb black = qRgb(0, 0, 0);
    // The centre cross: arms of 3 pixels around (50, 50), end points not painted.
    for (int d = -3; d < 3; ++d) {
        // The mask drops the alpha byte, so only the colour is compared. Since end points are not
        // painted, the offsets run from -3 to 2.
        QCOMPARE(view.pixel(50 + d, 50) & 0xFFFFFF, black & 0xFFFFFF);
        QCOMPARE(view.pixel(50, 50 + d) & 0xFFFFFF, black & 0xFFFFFF);
    }
    // The closing edge from (40, 70) back to (60, 50) passes through (50, 60).
    QCOMPARE(view.pixel(50, 60) & 0xFFFFFF, black & 0xFFFFFF);
    // The letter S sits below and to the right of the cross.
    int inked = 0;
    for (int y = 53; y < 70; ++y)
        for (int x = 53; x < 65; ++x)
            inked += (view.pixel(x, y) & 0xFFFFFF) == 0;
    QVERIFY(inked > 3);
}

void TestPlaneWindow::polygonStates_data()
{
    QTest::addColumn<int>("leftClicks");
    QTest::addColumn<bool>("rightClick");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("closed");
    // Closing takes at least three vertices; with fewer, a right click leaves the polygon open and
    // can be followed by further vertices.
    QTest::newRow("right with two stays open") << 2 << true << 2 << false;
    QTest::newRow("right with one stays open") << 1 << true << 1 << false;
    QTest::newRow("ten stay open") << 10 << false << 10 << false;
    // Ten vertices are the limit. The next left click adds nothing and closes the polygon instead,
    // so the count stays at 10.
    QTest::newRow("eleventh closes") << 11 << false << 10 << true;
    QTest::newRow("clicks after closing ignored") << 14 << true << 10 << true;
}

void TestPlaneWindow::polygonStates()
{
    QFETCH(int, leftClicks);
    QFETCH(bool, rightClick);
    QVERIFY(OpenPlane());
    for (int i = 0; i < leftClicks; ++i)
        Click(Qt::LeftButton, 10 + i * 5, 20 + (i % 3) * 7);
    if (rightClick)
        Click(Qt::RightButton, 5, 5);
    // The middle button must change neither the count nor the state, whichever row is running.
    Click(Qt::MiddleButton, 5, 5);
    QTEST(plane::CurrentPolygon->GetVertexCount(), "count");
    QTEST(plane::CurrentPolygon->IsClosed(), "closed");
    QCOMPARE(common::Form6->Lines().size(), 8 + plane::CurrentPolygon->GetVertexCount());
    // The clicks lie at x = 10, 15 and so on to 55. The index averages 4.5, so the mean pixel is
    // 32.5 and the world value -17.5.
    if (plane::CurrentPolygon->IsClosed()) // the centre of the ten entered vertices
        QCOMPARE(plane::CurrentPolygon->GetCentreCoord(1), (10 + 5 * 4.5) - 50.0);
}

void TestPlaneWindow::axesToggleOnThePixels()
{
    QVERIFY(OpenPlane());
    const QRgb black = qRgb(0, 0, 0);
    // An empty polygon also paints no centre cross, which would otherwise leave black pixels in
    // this row.
    QCOMPARE(testing::CountInRow(testing::Grab(form_->pb1), 50, black), 0);
    form_->mniOsy1->trigger();
    // The box is hidden while the dynamic panel is in use, but it still holds the state, and the
    // command and the box must follow each other in both directions.
    QVERIFY(form_->chk9->isChecked());
    QImage view = testing::Grab(form_->pb1);
    QCOMPARE(testing::CountInRow(view, 50, black), 100); // left to right, end point not painted
    QCOMPARE(testing::CountInColumn(view, 50, black), 100);
    form_->mniOsy1->trigger();
    QCOMPARE(testing::CountInColumn(testing::Grab(form_->pb1), 50, black), 0);
    // The command shows whether the axes are on, whoever switched them.
    QVERIFY(form_->mniOsy1->isCheckable() && !form_->mniOsy1->isChecked());
    form_->chk9->setChecked(true);
    QVERIFY(form_->mniOsy1->isChecked());
    QCOMPARE(testing::CountInColumn(testing::Grab(form_->pb1), 50, black), 100);
}

void TestPlaneWindow::clearKeepsCentreAndLastMatrix()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    QVERIFY(OpenPlane());
    // Set after opening and before the clicks: neither entering vertices nor clearing them may
    // replace the last matrix.
    plane::LastPlaneMatrix = plane::PlaneTranslation(1, 2);
    Click(Qt::LeftButton, 60, 50);
    Click(Qt::LeftButton, 60, 40);
    Click(Qt::LeftButton, 70, 40);
    Click(Qt::RightButton, 70, 40);
    form_->mniSmazat1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    QVERIFY(!plane::CurrentPolygon->IsClosed());
    QCoreApplication::processEvents();
    testing::Grab(form_->pb1);
    const QStringList lines = common::Form6->Lines();
    QCOMPARE(lines.size(), 8);
    // The vertices were (10, 0), (10, 10) and (20, 10), so the centre is (40 / 3, 20 / 3). It
    // survives although no vertex is left.
    QCOMPARE(lines[3], QStringLiteral("Střed\t: [13.33 ; 6.67]"));
    QCOMPARE(lines[7], QStringLiteral("\t1.000\t2.000\t1.000"));
    // The emptied polygon takes new vertices again.
    Click(Qt::LeftButton, 50, 50);
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 1);
}

void TestPlaneWindow::closeAndReopenStartsEmpty()
{
    QVERIFY(OpenPlane());
    Click(Qt::LeftButton, 60, 50);
    form_->mniOsy1->trigger();
    // Set to something other than the identity, so that the check after reopening can tell a kept
    // matrix from a fresh one.
    plane::LastPlaneMatrix = plane::PlaneScaling(2, 2);
    // QPointer becomes null when its object is destroyed, which lets the test watch the windows go
    // without touching freed memory.
    QPointer<TForm2> first = form_;
    QPointer<TForm6> firstInfo = common::Form6;
    form_->Zp1->trigger();
    QVERIFY(menu_->isVisible());
    // The polygon is gone as soon as the command returns, but the window itself may be deleted
    // later by the event loop, hence the retrying check that follows.
    QVERIFY(!plane::CurrentPolygon);
    QTRY_VERIFY(!first);
    QVERIFY(!firstInfo);

    QVERIFY(OpenPlane());
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    QVERIFY(!form_->chk9->isChecked());
    QCOMPARE(form_->WorldWindow.xmin, -50.0);
    // What belongs to one session starts afresh: the polygon, the axes, the range and the scaling
    // bar's previous position. The last matrix is the exception and lives on in the program.
    QCOMPARE(plane::PrevScalePos, 50);
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneScaling(2, 2));

    // The window's own close box behaves as "Menu".
    form_->close();
    QVERIFY(menu_->isVisible());
}

void TestPlaneWindow::zavritEndsTheProgram()
{
    // The recorder counts the request to end the program, so that the test run itself goes on
    // after it.
    testing::EndRecorder end;
    QVERIFY(OpenPlane());
    QPointer<TForm2> form = form_;
    // Unlike "Menu", this command asks for the end of the program, once, and it also gives up the
    // polygon and the window.
    form_->asdsad1->trigger();
    QCOMPARE(end.calls, 1);
    QVERIFY(!plane::CurrentPolygon);
    QTRY_VERIFY(!form);
}

void TestPlaneWindow::mainMenuCloseBoxEndsTheProgram()
{
    testing::EndRecorder end;
    menu_->close();
    QCOMPARE(end.calls, 1);
    // The plane window has not been opened here, so closing the main menu alone must be enough to
    // end the program.
    QVERIFY(!plane::Form2);
}

void TestPlaneWindow::infoReadsAsATable()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    QVERIFY(OpenPlane());
    // Ten vertices give the longest table, 8 + 10 = 18 lines. The squares reach only 81, so the y
    // pixels run from 95 down to 14 and stay inside the view.
    for (int i = 0; i < 10; ++i)
        Click(Qt::LeftButton, 5 + 9 * i, 95 - (i * i) % 90);
    Click(Qt::RightButton, 50, 50);
    QVERIFY(plane::CurrentPolygon->IsClosed());
    plane::LastPlaneMatrix = plane::PlaneRotation(common::DegToRad(45));
    plane::TransformPolygon(plane::LastPlaneMatrix);
    form_->mniInfo1->trigger();
    // The size and the table's layout are examined only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(common::Form6));
    QCOMPARE(common::Form6->size(), QSize(271 - 8, 331 - 27)); // the outer size less the frame
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines().size(), 18);
    // The turn is about the origin, so the matrix has no translation and its third row is 0, 0, 1.
    QCOMPARE(common::Form6->Lines().constLast(), QStringLiteral("\t0,000\t0,000\t1,000"));
    QCOMPARE(testing::InfoTableProblems(3), QString());
}

void TestPlaneWindow::extremeVerticesAndRangesNeverStopThePaint_data()
{
    // Each row spoils one thing: a vertex that is huge, infinite or not a number, or a range whose
    // xmax equals its xmin of -50, so that its width is zero.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("xmax");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("far") << 1e300 << 50.0;
    QTest::newRow("infinite") << -inf << 50.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 50.0;
    QTest::newRow("zero width range") << 10.0 << -50.0;
}

void TestPlaneWindow::extremeVerticesAndRangesNeverStopThePaint()
{
    QFETCH(double, x);
    QFETCH(double, xmax);
    QVERIFY(OpenPlane());
    form_->mniOsy1->trigger();
    Click(Qt::LeftButton, 10, 10);
    Click(Qt::LeftButton, 90, 10);
    Click(Qt::LeftButton, 90, 90);
    Click(Qt::RightButton, 90, 90);
    // Written straight into the polygon, past the checks that a typed vertex would meet. The
    // centre is then computed again, so that it takes in the extreme values as well and the cross
    // has to cope with them.
    plane::CurrentPolygon->SetVertex(2, {x, x});
    plane::CurrentPolygon->ComputeCentre();
    form_->WorldWindow.xmax = xmax;
    // Painting must come to an end and deliver the whole view. The Info text must also still be
    // complete, with 8 lines and one for each of the 3 vertices.
    const QImage view = testing::Grab(form_->pb1);
    QCOMPARE(view.width(), 101);
    QCOMPARE(common::Form6->Lines().size(), 11);
}

// "Vrcholy…": a polygon typed in the table, applied as one action (undone and
// redone whole), closed or open as "Uzavřít" says, shown in Info; the table
// filled from the polygon; ten rows at most.
void TestPlaneWindow::verticesTableRoundTrip()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    QVERIFY(OpenPlane());
    form_->mniInfo1->trigger();
    form_->mniVrcholy1->trigger();
    // The window keeps this dialog and fills it again on the next opening, so the pointer stays
    // good for the rest of the test.
    VerticesDialog* table = form_->Vertices;
    QVERIFY(table && table->isVisible());
    QCOMPARE(table->tblVrcholy->rowCount(), 0); // the empty polygon
    QVERIFY(!table->chkUzavrit->isChecked());
    // Pairs of x and y: row r takes the texts at 2 * r and 2 * r + 1, with the comma that the
    // chosen locale expects.
    const QStringList typed{u"-30"_s, u"-20,5"_s, u"30"_s, u"-10"_s, u"0"_s, u"35,25"_s};
    for (int r = 0; r < 3; ++r) {
        table->btnPridat->click();
        table->tblVrcholy->item(r, 0)->setText(typed[2 * r]);
        table->tblVrcholy->item(r, 1)->setText(typed[2 * r + 1]);
    }
    QCOMPARE(table->tblVrcholy->verticalHeaderItem(2)->text(), u"V3"_s);
    table->chkUzavrit->setChecked(true);
    // Read after the typing and just before applying, so the difference of one belongs to the
    // button alone.
    const std::size_t before = plane::PlaneHistory().UndoCount();
    table->btnPouzit->click();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 3);
    QVERIFY(plane::CurrentPolygon->IsClosed());
    QCOMPARE(plane::CurrentPolygon->GetVertex(2).y, -10.0);
    QCOMPARE(plane::CurrentPolygon->GetVertex(3).y, 35.25);
    // An applied table also becomes the new original shape, which is why the composition window
    // below has nothing to list.
    QVERIFY(plane::OriginalPolygon && plane::OriginalPolygon->GetVertexCount() == 3);
    QCOMPARE(plane::PlaneHistory().UndoCount(), before + 1);
    const QStringList info = common::Form6->Lines();
    QVERIFY2(info.filter(u"-30,00 ; -20,50"_s).size() == 1 && info.filter(u"0,00 ; 35,25"_s).size() == 1,
             qPrintable(info.join(u'\n')));
    QVERIFY2(info.filter(u"Střed"_s).size() == 1, qPrintable(info.join(u'\n')));
    form_->mniSlozeni1->trigger();
    QCOMPARE(form_->CompositionWindow->Lines().value(0), u"Zatím není nic složeno."_s); // a new original

    // Reopened, the table shows the polygon; edited and applied open.
    form_->mniVrcholy1->trigger();
    QCOMPARE(table->tblVrcholy->rowCount(), 3);
    // The cell shows the shortest form, -20,5, where Info writes -20,50. The text must be readable
    // as input, because applying the table reads the cells back.
    QCOMPARE(table->tblVrcholy->item(0, 1)->text(), u"-20,5"_s);
    QVERIFY(table->chkUzavrit->isChecked());
    table->tblVrcholy->item(0, 0)->setText(u"-40"_s);
    table->chkUzavrit->setChecked(false);
    table->btnPouzit->click();
    QVERIFY(!plane::CurrentPolygon->IsClosed());
    QCOMPARE(plane::CurrentPolygon->GetVertex(1).x, -40.0);
    // The open polygon fills the table as it is.
    form_->mniVrcholy1->trigger();
    QCOMPARE(table->tblVrcholy->rowCount(), 3);
    QVERIFY(!table->chkUzavrit->isChecked());
    // One Ctrl+Z brings back the closed triangle, one more the empty polygon.
    form_->mniZpet1->trigger();
    QVERIFY(plane::CurrentPolygon->IsClosed());
    QCOMPARE(plane::CurrentPolygon->GetVertex(1).x, -30.0);
    form_->mniZpet1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    form_->mniZnovu1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 3);
    QVERIFY(plane::CurrentPolygon->IsClosed());

    // Ten rows at most; "Odebrat" takes the current one.
    form_->mniVrcholy1->trigger();
    // The button itself enforces the limit: it is disabled at ten rows, and this loop relies on
    // that to end.
    while (table->btnPridat->isEnabled())
        table->btnPridat->click();
    QCOMPARE(table->tblVrcholy->rowCount(), 10);
    // Removing works on the current cell's row. With the first vertex gone, the second one, (30,
    // -10), moves to the top, and with nine rows there is room for another.
    table->tblVrcholy->setCurrentCell(0, 0);
    table->btnOdebrat->click();
    QCOMPARE(table->tblVrcholy->rowCount(), 9);
    QCOMPARE(table->tblVrcholy->item(0, 0)->text(), u"30"_s);
    QVERIFY(table->btnPridat->isEnabled());
}

void TestPlaneWindow::verticesTableRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    // These go into the y column of the second row. Among them are a full stop in a comma locale,
    // a value too large for a double and a hexadecimal number.
    for (const char* bad : {"abc", "", "1.5", "1e999", "--2", "0x10"})
        QTest::newRow(bad[0] ? bad : "empty") << QString::fromLatin1(bad) << 1
                                              << common::NumericEntryMessage(QString::fromLatin1(bad));
    // A proper number, so it passes the first check, but its pixel would lie too far away. The
    // message names V2 because the second row is the one edited.
    QTest::newRow("a pixel too far") << u"1e300"_s << 0 << u"Vrchol V2 nelze nakreslit: pro rozsah os leží příliš daleko."_s;
}

// A cell that is not a number under the program's rules, or a vertex whose pixel
// could not be drawn: the message, the cell current, the figure as it was.
void TestPlaneWindow::verticesTableRefuses()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, message);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::MessageRecorder messages;
    QVERIFY(OpenPlane());
    // Placed after opening, which would have replaced it by an empty polygon.
    testing::MakePlaneSquare();
    const QList<double> figure = testing::Figure(false);
    const std::size_t before = plane::PlaneHistory().UndoCount();
    form_->mniVrcholy1->trigger();
    VerticesDialog* table = form_->Vertices;
    QCOMPARE(table->tblVrcholy->rowCount(), 4);
    table->tblVrcholy->item(1, column)->setText(text);
    table->btnPouzit->click();
    // Exactly one message: the first bad cell ends the attempt, and it becomes the current one so
    // that the user can correct it.
    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(table->tblVrcholy->currentRow(), 1);
    QCOMPARE(table->tblVrcholy->currentColumn(), column);
    // Nothing was applied, not even the rows that were in order, and no step was added to the
    // history.
    QCOMPARE(testing::Figure(false), figure);
    QCOMPARE(plane::PlaneHistory().UndoCount(), before);
}

// "Přiblížit", "Oddálit" and "Přizpůsobit" set the range as "Rozsah os" does:
// Info's axes follow, a range too narrow to be drawn is refused with its message
// and the last one kept, no figure leaves the range as it is, none of it is an
// action of the way back.
void TestPlaneWindow::rangeCommandsAsRozsahOs()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::MessageRecorder messages;
    QVERIFY(OpenPlane());
    // With no vertices there is nothing to fit, so the range must stay as it is rather than shrink
    // around an empty set.
    form_->mniPrizpusobit1->trigger(); // the empty polygon
    QCOMPARE(form_->WorldWindow.xmin, -50.0);
    QCOMPARE(form_->WorldWindow.ymax, 50.0);
    form_->mniPriblizit1->trigger();
    // Zooming in keeps 0.8 of the width, 100 to 80, and zooming out divides by the same factor, so
    // one of each restores the range.
    QCOMPARE(form_->WorldWindow.xmax - form_->WorldWindow.xmin, 80.0);
    form_->mniOddalit1->trigger();
    QCOMPARE(form_->WorldWindow.xmax - form_->WorldWindow.xmin, 100.0);
    form_->mniInfo1->trigger();
    QCOMPARE(common::Form6->Lines().value(0), u"Osa X: <-50 ; 50>"_s);

    // Far from the origin a double has few digits left: zoomed in, the range
    // becomes too narrow for the pixels and is refused.
    form_->WorldWindow = {1e15, 1e15, 1e15 + 100, 1e15 + 100};
    // Ten steps of 0.8 would bring the width of 100 down to about 10.7. The loop stops at the
    // first message, since further presses would add more of them, and twelve rounds are enough to
    // reach it.
    for (int i = 0; i < 12 && messages.Texts().isEmpty(); ++i)
        form_->mniPriblizit1->trigger();
    QCOMPARE(messages.Texts(), QStringList{u"Rozsah os nelze použít: rozsah je příliš úzký, aby se dal zobrazit."_s});
    // Near 1e15 neighbouring doubles are 0.125 apart, so 100 pixel steps need a width of more than
    // 12.5 to be told apart. The range kept is the last one above that.
    QVERIFY(form_->WorldWindow.xmax - form_->WorldWindow.xmin > 0.125 * 100);
    // Neither the accepted changes of range nor the refused one may turn up as steps to undo.
    QCOMPARE(plane::PlaneHistory().UndoCount(), std::size_t(0));
}

QTEST_MAIN(TestPlaneWindow)
#include "test_plane_window.moc"
