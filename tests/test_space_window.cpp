/*
 * Runs the real windows through their menu actions and compares three outputs: the globals in
 * space:: and common::, pixels grabbed from the view, and the text lines of the info window. Qt
 * Test calls init and cleanup around every test function and every data row, so each starts with a
 * new bench and main menu. Window tests call OpenSpace first, act on the form, then grab pb1
 * before reading the info lines, because painting is what refreshes them. The last test needs no
 * window: it draws the same picture on images with and without a store of shaped texts and demands
 * identical pixels.
 */
#include "app/main_menu.h"
#include "model/common/angles.h"
#include "model/common/colours.h"
#include "model/common/numbers.h"
#include "model/space/solid.h"
#include "model/space/space_matrix.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
const QRgb RedPixel = qRgb(255, 0, 0);
const QRgb BlackPixel = qRgb(0, 0, 0);

// Counts exact matches of one colour. Masking with 0xFFFFFF drops the alpha byte, so the grab's
// alpha cannot spoil a match. QRect's right and bottom are the last pixels inside, hence the <= in
// both loops. The area has to lie within the image, since QImage::pixel has no valid answer
// outside it.
int CountIn(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}
// Anti-aliased text: pixels clearly more red than anything else.
int CountReddish(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are strict: (255, 149, 149) counts, (255, 150, 150) does not.
            // Half-blended edge pixels of red glyphs therefore count, while black, grey and white
            // ones never do.
            n += c.red() > 150 && c.green() < 150 && c.blue() < 150;
        }
    return n;
}
} // namespace

// Drives the real space window; its view is fixed at 638 x 400 pixels, which puts
// the origin at pixel (319, 200).
class TestSpaceWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void labelsFromKeptGlyphs_data();
    void labelsFromKeptGlyphs();
    void opensWithItsInitialState_data();
    void opensWithItsInitialState();
    void menuCaptionsInOrder();
    void axesAndLabelsOnThePixels();
    void stockSolidsLoadAndDraw_data();
    void stockSolidsLoadAndDraw();
    void infoTextAfterALoad();
    void smazatKeepsTheLastMatrix();
    void failedLoadLeavesNoSolid_data();
    void failedLoadLeavesNoSolid();
    void openDialogLoadsOrCancels();
    void closeAndReopenKeepsTheSolid();
    void zavritEndsTheProgramAtOnce();
    void logfileShowsTheSpaceLog();
    void shownInfoFollowsThePaintsAndKeepsItsScroll();
    void infoReadsAsATable();
    void farVerticesNeverStopThePaint_data();
    void farVerticesNeverStopThePaint();

private:
    TForm3* OpenSpace();
    // Owns the bench, whose dir holds the files a test writes, such as objekty/own.txt. It has to
    // exist before a test writes files or opens a window, which is why init builds it first.
    std::unique_ptr<testing::Workbench> bench_;
    TForm1* menu_ = nullptr;
    // Set by OpenSpace and not cleared when the window goes away. After a close it may dangle
    // until the next OpenSpace; a test that closes the form and goes on watches it through a
    // QPointer instead.
    TForm3* form_ = nullptr;
};

void TestSpaceWindow::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids());
    menu_ = new TForm1();
    // The program's global pointer must name this menu before a workspace is opened, so that
    // closing the space window brings back the same menu_ that the tests check for visibility.
    common::Form1 = menu_;
    menu_->show();
}

void TestSpaceWindow::cleanup()
{
    bench_.reset();
}

// Opens the space window by a click and brings it to a known size. It reports failure by returning
// null instead of using QVERIFY, whose bare return does not fit a function with a result; callers
// wrap the call in QVERIFY, which ends the test before form_ is dereferenced.
TForm3* TestSpaceWindow::OpenSpace()
{
    form_ = static_cast<TForm3*>(testing::OpenWorkspace(true, false, testing::Opening::Click));
    if (!form_)
        return nullptr;
    // Pins the view so that pixel positions can be written as constants: 638 / 2 = 319 and 400 / 2
    // = 200 give the origin.
    form_->pb1->setFixedSize(638, 400);
    if (!QTest::qWaitForWindowExposed(form_))
        return nullptr;
    // Lets pending resize and layout events run, so the first grab already sees the final size and
    // centre.
    QCoreApplication::processEvents();
    return form_;
}

void TestSpaceWindow::opensWithItsInitialState_data()
{
    QTest::addColumn<QString>("locale");
    // The expected text of one matrix row: a tab before each number, three decimals, and the
    // decimal sign of the row's locale.
    QTest::addColumn<QString>("zeros");
    QTest::newRow("comma") << "cs_CZ" << "\t0,000\t0,000\t0,000";
    QTest::newRow("full stop") << "C" << "\t0.000\t0.000\t0.000";
}

void TestSpaceWindow::opensWithItsInitialState()
{
    QFETCH(QString, locale);
    QFETCH(QString, zeros);
    // Has to be in force before the window opens, because the info lines are formatted with the
    // current locale as the view is painted.
    testing::LocaleScope scope(locale);
    QVERIFY(OpenSpace());
    QVERIFY(!menu_->isVisible());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Zerkavo - 3D"));
    QVERIFY(!form_->pnl1->isVisible());
    QVERIFY(form_->pnl2->isVisible());
    QCOMPARE(form_->pnl1->width(), 225);
    QCOMPARE(form_->pnl2->height(), 68);
    QVERIFY(!form_->chk7->isVisible());
    QCOMPARE(form_->chk7->text(), QStringLiteral("zobraz osy"));
    QCOMPARE(form_->btn5->text(), QStringLiteral("Proveď"));
    QCOMPARE(space::ScreenCentreX, 319);
    QCOMPARE(space::ScreenCentreY, 200);
    QCOMPARE(common::AxisColor, common::Red);
    QCOMPARE(common::PolygonColor, common::Black);
    QCOMPARE(space::PrevScalePos, 50);
    QCOMPARE(form_->dlgOpen1->directory().absolutePath(), bench_->dir.Path(QStringLiteral("objekty")));
    const QImage view = testing::Grab(form_->pb1);
    // Neither axes nor a wire frame may be drawn at the start, so both colours must be absent from
    // the whole view.
    QCOMPARE(CountIn(view, view.rect(), RedPixel) + CountIn(view, view.rect(), BlackPixel), 0);
    // Without a solid there are six lines: a heading, the notice, a second heading and three
    // matrix rows. The matrix starts as all zeros, not as the identity.
    QCOMPARE(common::Form6->Lines(), (QStringList{"Vrcholy:", "Neni načteno žádné těleso",
                                                  "Posledni transformační matice:", zeros, zeros, zeros}));
    // The panels alternate and the origin follows the view's size.
    form_->pb1->setMinimumSize(0, 0);
    // setFixedSize in OpenSpace had set the lower and the upper bound alike, so both must be
    // released before the layout can resize pb1 as the panels swap.
    form_->pb1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->mnizadavani11->trigger();
    QVERIFY(form_->pnl1->isVisible() && !form_->pnl2->isVisible());
    // Swapping a side panel for a bottom one changes the view's width and height, so a centre left
    // at (319, 200) would be caught here.
    QCOMPARE(space::ScreenCentreX, form_->pb1->width() / 2);
    QCOMPARE(space::ScreenCentreY, form_->pb1->height() / 2);
    form_->mnizadavani21->trigger();
    QVERIFY(!form_->pnl1->isVisible() && form_->pnl2->isVisible());
    QCOMPARE(space::ScreenCentreY, form_->pb1->height() / 2);
}

void TestSpaceWindow::menuCaptionsInOrder()
{
    QVERIFY(OpenSpace());
    QStringList captions;
    // Walks depth first: a menu's own title comes before its items, and a submenu is followed down
    // at the place where it stands. It is a std::function, not a plain auto lambda, because the
    // body has to call itself by name.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        captions << menu->objectName() + u'=' + testing::Shown(menu->title());
        for (QAction* item : menu->actions()) {
            if (item->menu())
                walk(item->menu());
            else
                captions << item->objectName() + u'=' + testing::Shown(item->text());
        }
    };
    for (QAction* top : form_->menuBar()->actions())
        walk(top->menu());
    // An entry is the object name, an equals sign and the caption. A separator has neither name
    // nor text and so appears as a bare "=". The comparison covers the order too, so inserting,
    // moving or renaming an item means changing this list.
    QCOMPARE(captions, (QStringList{"mniN1=Soubor", "mnileso1=Těleso", "mniNatizesouboru1=Načti ze souboru",
                                    "mniKrychle1=Krychle", "mniKvdr1=Kvádr", "mniKomoljehlan1=Komolý jehlan",
                                    "mniZp1=Menu", "mniasdsad1=Zavřít", "mniUpravit1=Upravit", "mniBarvaos1=Barvy",
                                    "mniSmazat1=Smazat", "mnipravy1=Zobrazit", "mniInfo1=Info", "mniOsy1=Osy",
                                    "mniLogfile1=Logfile", "mnisadsad1=Transformovat", "mnizadavani11=Staticky",
                                    "mnizadavani21=Dynamicky",
                                    // Everything beyond the given menus, after them.
                                    "mniNastroje1=Nástroje", "mniZpet1=Zpět", "mniZnovu1=Znovu", "=",
                                    "mniObnovit1=Obnovit původní", "=", "mniPuvodni1=Původní tvar", "=",
                                    "mniSlozeni1=Složení transformace", "mniVlastni1=Vlastní matice…", "mniRetezec1=Řetězec transformací", "=",
                                    "mniExportovat1=Exportovat obrázek…", "mniTisk1=Tisk…", "=",
                                    "mniUlozitTeleso1=Uložit těleso…",
                                    "mniZkontrolovat1=Zkontrolovat soubor tělesa…", "=",
                                    "mniMrizka1=Mřížka", "mniPopisky1=Popisky vrcholů", "mniSilneCary1=Silné čáry",
                                    "mniSkryteHrany1=Skryté hrany čárkovaně", "=",
                                    "mniOtacetPohled1=Otáčet pohled", "mniVychoziPohled1=Výchozí pohled",
                                    "mniPohled1=Pohled", "mniPohledVychozi1=Výchozí", "mniPohledZepredu1=Zepředu",
                                    "mniPohledShora1=Shora", "mniPohledZboku1=Zboku",
                                    "mniPohledIzometricky1=Izometrický", "=", "mniPerspektiva1=Perspektiva",
                                    "mniVzdalenostOka1=Vzdálenost oka…", "mniUloha1=Úloha",
                                    "mniOtevritUlohu1=Otevřít úlohu…", "mniZadani1=Zadání",
                                    "mniZkontrolovat2=Zkontrolovat", "mniZavritUlohu1=Zavřít úlohu", "=", "mniOdevzdat1=Odevzdat…", "=",
 "mniVytvoritUlohu1=Vytvořit úlohu…", "mniVysledky1=Výsledky třídy…"}));
}

void TestSpaceWindow::axesAndLabelsOnThePixels()
{
    QVERIFY(OpenSpace());
    // The menu action and the check box stand for the same setting: triggering one must tick the
    // other.
    form_->mniOsy1->trigger();
    QVERIFY(form_->chk7->isChecked());
    const QImage view = testing::Grab(form_->pb1);
    // Each axis runs from the origin towards its end pixel; the opaque label covers the end itself.
    const QList<QPoint> ends{{131, 268}, {507, 268}, {319, 40}};
    // Samples two points on each axis. For the end (131, 268) the middle is (225, 234), and the
    // point nine tenths of the way out is (149.8, 261.2), which QPoint rounds to (150, 261). The 3
    // x 3 square around each point allows for a pixel of rounding in the line.
    for (const QPoint& end : ends) {
        const QPoint middle = (end + QPoint(319, 200)) / 2;
        QVERIFY(CountIn(view, QRect(middle - QPoint(1, 1), QSize(3, 3)), RedPixel) >= 1);
        const QPoint nearEnd = (end * 9 + QPoint(319, 200)) / 10;
        QVERIFY(CountIn(view, QRect(nearEnd - QPoint(1, 1), QSize(3, 3)), RedPixel) >= 1);
    }
    QCOMPARE(view.pixel(319, 100) & 0xFFFFFF, RedPixel & 0xFFFFFF); // on the z axis
    // The labels "+x", "+y", "+z" start 10 pixels left of each end, on its row.
    for (const QPoint& end : ends) {
        // Covers columns x - 10 to x - 2 and rows y + 1 to y + 12, stopping short of the end's own
        // column, so the vertical z axis adds nothing to the count.
        const QRect label(end.x() - 10, end.y() + 1, 9, 12);
        QVERIFY2(CountReddish(view, label) > 4, qPrintable(QString::number(end.x())));
    }
    // The second trigger switches the axes off again; no red may remain, which covers the labels
    // as well as the lines.
    form_->mniOsy1->trigger();
    const QImage hidden = testing::Grab(form_->pb1);
    QCOMPARE(CountIn(hidden, hidden.rect(), RedPixel), 0);
}

void TestSpaceWindow::stockSolidsLoadAndDraw_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("vertices");
    QTest::newRow("cube") << "mniKrychle1" << 8;
    QTest::newRow("cuboid") << "mniKvdr1" << 8;
    QTest::newRow("frustum") << "mniKomoljehlan1" << 8;
}

void TestSpaceWindow::stockSolidsLoadAndDraw()
{
    QFETCH(QString, item);
    QVERIFY(OpenSpace());
    form_->findChild<QAction*>(item)->trigger();
    QVERIFY(space::CurrentSolid);
    // QTEST compares with the current row's "vertices" column directly, so no QFETCH is needed.
    QTEST(space::CurrentSolid->GetVertexCount(), "vertices");
    const QImage view = testing::Grab(form_->pb1);
    QVERIFY(CountIn(view, view.rect(), BlackPixel) > 300); // the wire frame, in black
    QCOMPARE(CountIn(view, view.rect(), RedPixel), 0);   // no axes until "Osy"
    // Five lines are fixed, two headings and three matrix rows, and each vertex adds one: 13 for
    // these solids.
    QCOMPARE(common::Form6->Lines().size(), 5 + 8);
}

void TestSpaceWindow::infoTextAfterALoad()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    // The first number is the vertex count, followed by that many coordinate rows. The values
    // exercise the output format: a negative, a three-digit number, and 0.125, which must show as
    // 0.13 with two decimals.
    bench_->dir.Write(QStringLiteral("objekty/one.txt"), "2\r\n1 -2.5 100\r\n0.125 3 -4\r\n1\r\n1 2\r\n");
    QVERIFY(OpenSpace());
    // The expected rows below are those of the identity: the shift 1, 2, 3 must not turn up among
    // the three columns shown.
    space::LastSpaceMatrix = space::SpaceTranslation(1, 2, 3);
    form_->LoadSolid(QStringLiteral("./objekty/one.txt"));
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines(),
             (QStringList{"Vrcholy:", "V1: [1.00 ; -2.50 ; 100.00 ]", "V2: [0.13 ; 3.00 ; -4.00 ]",
                          "Posledni transformační matice:", "\t1.000\t0.000\t0.000", "\t0.000\t1.000\t0.000",
                          "\t0.000\t0.000\t1.000"}));
    // Nests inside the first scope, without a new load. The next paint alone must switch the lines
    // to decimal commas, which shows that the text is built anew from the numbers.
    testing::LocaleScope comma(QStringLiteral("cs_CZ"));
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines()[1], QStringLiteral("V1: [1,00 ; -2,50 ; 100,00 ]"));
}

void TestSpaceWindow::smazatKeepsTheLastMatrix()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    QVERIFY(OpenSpace());
    form_->mniKrychle1->trigger();
    // A scaling is easy to recognise afterwards: its 2.000 in the first row could come neither
    // from the zero matrix nor from the identity.
    space::LastSpaceMatrix = space::SpaceScaling(2, 2, 2);
    form_->mniSmazat1->trigger();
    QVERIFY(!space::CurrentSolid);
    testing::Grab(form_->pb1);
    // Index 1 is the notice in place of the vertices, index 2 the matrix heading and index 3 the
    // first matrix row.
    const QStringList lines = common::Form6->Lines();
    QCOMPARE(lines[1], QStringLiteral("Neni načteno žádné těleso"));
    QCOMPARE(lines[3], QStringLiteral("\t2.000\t0.000\t0.000"));
}

void TestSpaceWindow::failedLoadLeavesNoSolid_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing stock file") << "./objekty/nothing.txt";
    QTest::newRow("decimal comma") << "./objekty/comma.txt";
    QTest::newRow("directory") << "./objekty";
}

void TestSpaceWindow::failedLoadLeavesNoSolid()
{
    QFETCH(QString, path);
    // Set up before the window opens, so that a message raised at any later step is recorded; the
    // test ends by requiring that there was none.
    testing::MessageRecorder messages;
    bench_->dir.Write(QStringLiteral("objekty/comma.txt"), "1\r\n1,5 0 0\r\n");
    QVERIFY(OpenSpace());
    // A cube is loaded first so that the failure has something to clear. Without it, CurrentSolid
    // could be null simply because nothing had ever been loaded.
    form_->mniKrychle1->trigger();
    form_->LoadSolid(path);
    QVERIFY(!space::CurrentSolid);
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines()[1], QStringLiteral("Neni načteno žádné těleso"));
    QVERIFY(messages.messages.isEmpty());
}

void TestSpaceWindow::openDialogLoadsOrCancels()
{
    QVERIFY(OpenSpace());
    // The file ends after its three vertices, with no further section, and still has to load.
    bench_->dir.Write(QStringLiteral("objekty/own.txt"), "3\r\n0 0 0\r\n10 0 0\r\n0 10 0\r\n");
    // The action runs the dialog and returns after it has closed, so the answer must be queued
    // beforehand; the timer fires inside the dialog's own event loop. accept is protected in
    // QFileDialog and is therefore invoked by name.
    QTimer::singleShot(0, form_, [this] {
        form_->dlgOpen1->selectFile(bench_->dir.Path(QStringLiteral("objekty/own.txt")));
        QMetaObject::invokeMethod(form_->dlgOpen1, "accept");
    });
    form_->mniNatizesouboru1->trigger();
    QVERIFY(space::CurrentSolid);
    QCOMPARE(space::CurrentSolid->GetVertexCount(), 3);
    // Cancelling must leave the solid from the first round in place, still with its three
    // vertices.
    QTimer::singleShot(0, form_, [this] { form_->dlgOpen1->reject(); });
    form_->mniNatizesouboru1->trigger();
    QCOMPARE(space::CurrentSolid->GetVertexCount(), 3);
}

void TestSpaceWindow::closeAndReopenKeepsTheSolid()
{
    QVERIFY(OpenSpace());
    form_->mniKrychle1->trigger();
    form_->mniOsy1->trigger();
    form_->mnizadavani11->trigger();
    // Changes the solid away from its loaded state, so the check after reopening can tell a kept
    // solid from one loaded afresh.
    space::CurrentSolid->Transform(space::SpaceTranslation(10, 0, 0));
    common::PolygonColor = common::MakeColour(0, 0, 255);
    // Becomes null when the form is destroyed. That happens some time after closing, so
    // QTRY_VERIFY keeps the event loop running until it does.
    QPointer<TForm3> first = form_;
    form_->mniZp1->trigger();
    QVERIFY(menu_->isVisible());
    QTRY_VERIFY(!first);
    QVERIFY(space::CurrentSolid);

    QVERIFY(OpenSpace());
    // The shift by 10 survived, so the solid belongs to the program and not to the window. The
    // axes, the chosen panel and the blue line colour set above do not: they are back at their
    // initial values.
    QCOMPARE(space::CurrentSolid->GetX(1), 10.0);
    QVERIFY(!form_->chk7->isChecked());
    QVERIFY(!form_->pnl1->isVisible() && form_->pnl2->isVisible());
    const QImage view = testing::Grab(form_->pb1);
    QVERIFY(CountIn(view, view.rect(), BlackPixel) > 300);
    QCOMPARE(CountIn(view, view.rect(), RedPixel), 0);
    form_->mniOsy1->trigger();
    const QImage withAxes = testing::Grab(form_->pb1);
    QVERIFY(CountIn(withAxes, withAxes.rect(), RedPixel) > 300);
    form_->close(); // the close box behaves as "Menu"
    QVERIFY(menu_->isVisible());
}

void TestSpaceWindow::zavritEndsTheProgramAtOnce()
{
    // Must exist before the action fires, so that the request to end the program is counted:
    // exactly one call, and the main menu does not return as it does after "Menu".
    testing::EndRecorder end;
    QVERIFY(OpenSpace());
    form_->mniasdsad1->trigger();
    QCOMPARE(end.calls, 1);
    QVERIFY(!menu_->isVisible());
}

void TestSpaceWindow::logfileShowsTheSpaceLog()
{
    // The two logs hold different texts, so a viewer that opened the plane's log would fail the
    // comparison.
    bench_->dir.Write(QStringLiteral("logs/log3d.txt"), "[x] :: space\r\n");
    bench_->dir.Write(QStringLiteral("logs/log2d.txt"), "[x] :: plane\r\n");
    auto* viewer = new TForm7();
    // The action shows the viewer through this global pointer, so it has to be set first. The test
    // created the viewer and deletes it itself.
    common::Form7 = viewer;
    QVERIFY(OpenSpace());
    form_->mniLogfile1->trigger();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->mmo1->toPlainText(), QStringLiteral("[x] :: space"));
    delete viewer;
}

void TestSpaceWindow::shownInfoFollowsThePaintsAndKeepsItsScroll()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    // A hundred vertices give 105 info lines, more than the memo can show at once, so there is
    // something to scroll. Vertex i + 1 lies at x = i.
    QByteArray file = "100\r\n";
    for (int i = 0; i < 100; ++i)
        file += QByteArray::number(i) + " 0 0\r\n";
    bench_->dir.Write(QStringLiteral("objekty/many.txt"), file);
    QVERIFY(OpenSpace());
    form_->LoadSolid(QStringLiteral("./objekty/many.txt"));
    form_->mniInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(common::Form6));
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->mmo1->toPlainText().split(u'\n'), common::Form6->Lines());
    QScrollBar* bar = common::Form6->mmo1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    testing::Grab(form_->pb1); // the same picture: the memo stays where it was scrolled
    QCOMPARE(bar->value(), bar->maximum());
    // Moves V1 from x = 0 to x = 1. Every vertex line changes but their number does not, so the
    // scroll range stays the same and the position can be compared.
    space::CurrentSolid->Transform(space::SpaceTranslation(1, 0, 0));
    testing::Grab(form_->pb1);
    QCoreApplication::processEvents(); // the memo follows at the end of the turn
    QCOMPARE(common::Form6->mmo1->toPlainText().split(u'\n')[1], QStringLiteral("V1: [1.00 ; 0.00 ; 0.00 ]"));
    QCOMPARE(common::Form6->mmo1->toPlainText().split(u'\n'), common::Form6->Lines());
    QCOMPARE(bar->value(), bar->maximum()); // only the changed lines were replaced
}

void TestSpaceWindow::infoReadsAsATable()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    QVERIFY(OpenSpace());
    form_->mniKvdr1->trigger();
    QVERIFY(space::CurrentSolid);
    // Turning by 30 degrees brings in 0.5 and 0.866, giving the table fractions and signs instead
    // of the round numbers of the stock file.
    space::LastSpaceMatrix = space::SpaceRotationY(common::DegToRad(30));
    space::CurrentSolid->Transform(space::LastSpaceMatrix);
    form_->mniInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(common::Form6));
    QCOMPARE(common::Form6->size(), QSize(271 - 8, 331 - 27)); // the outer size less the frame
    testing::Grab(form_->pb1);
    // The last line must be a matrix row, which starts with a tab; a trailing empty line would
    // fail here.
    QVERIFY(common::Form6->Lines().constLast().startsWith(u'\t'));
    // Comparing with an empty string, not testing a flag, makes a failure print the problem that
    // was found.
    QCOMPARE(testing::InfoTableProblems(3), QString());
}

void TestSpaceWindow::farVerticesNeverStopThePaint_data()
{
    QTest::addColumn<double>("value");
    // Finite, so the scaling is accepted and the paint has to cope with coordinates far beyond any
    // pixel range. The other two rows are refused by Transform.
    QTest::newRow("far") << 1e300;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TestSpaceWindow::farVerticesNeverStopThePaint()
{
    QFETCH(double, value);
    QVERIFY(OpenSpace());
    form_->mniKrychle1->trigger();
    form_->mniOsy1->trigger();
    // A scaling whose result would not be finite is refused and leaves the cube.
    QCOMPARE(space::CurrentSolid->Transform(space::SpaceScaling(value, 1, 1)), std::isfinite(value));
    // Reaching the checks below is the point: the grab must return with the axes switched on, and
    // the info must still list all eight vertices, 5 + 8 = 13 lines.
    const QImage view = testing::Grab(form_->pb1);
    QCOMPARE(view.width(), 638);
    QCOMPARE(common::Form6->Lines().size(), 13);
}

// The surface keeps its labels' glyphs between paints: the pixels must be those
// of writing the text, on a box of the background or without one, over lines
// solid and dashed and under dashed ones.
void TestSpaceWindow::labelsFromKeptGlyphs_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // Holds a QImage::Format as an int, which the test casts back. Both an opaque format and one
    // with alpha are used, since text may be blended differently on them.
    QTest::addColumn<int>("format");
    QTest::addColumn<QPointF>("offset"); // as a widget's place in its window shifts its painter
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("box");
    const QColor red(255, 0, 0);
    const QColor blue(200, 220, 240);
    const auto rgb = int(QImage::Format_RGB32);
    const auto argb = int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("box, small") << true << 8 << false << false << rgb << QPointF() << red << blue;
    QTest::newRow("box, shifted") << true << 8 << false << false << argb << QPointF(7, 17) << red << blue;
    QTest::newRow("no box, shifted") << false << 12 << true << false << argb << QPointF(-3, 30) << red << blue;
    QTest::newRow("box, small, bold") << true << 12 << true << false << rgb << QPointF() << red << blue;
    QTest::newRow("box, large") << true << 17 << false << false << rgb << QPointF() << red << blue;
    QTest::newRow("box, with alpha") << true << 8 << false << false << argb << QPointF() << red << blue;
    QTest::newRow("box, bold, with alpha") << true << 12 << true << false << argb << QPointF() << red << blue;
    QTest::newRow("no box") << false << 9 << false << false << rgb << QPointF() << red << blue;
    QTest::newRow("no box, bold") << false << 12 << true << false << argb << QPointF() << red << blue;
    // Black names on the window's grey, on white, and light on dark.
    QTest::newRow("black on grey") << true << 9 << false << false << rgb << QPointF(2, 3) << QColor(Qt::black)
                                   << QColor(239, 239, 239);
    QTest::newRow("black on white, bold") << true << 13 << true << false << argb << QPointF() << QColor(Qt::black)
                                          << QColor(Qt::white);
    QTest::newRow("light on dark") << true << 10 << false << false << rgb << QPointF() << QColor(250, 240, 100)
                                   << QColor(20, 30, 60);
    // Letters that lean out of their box, and a painter off the whole pixels.
    QTest::newRow("italic") << true << 14 << false << true << rgb << QPointF() << red << blue;
    QTest::newRow("italic, bold") << true << 11 << true << true << argb << QPointF(1, 1) << red << blue;
    QTest::newRow("half a pixel off") << true << 9 << false << false << rgb << QPointF(0.5, 0.25) << red << blue;
}

void TestSpaceWindow::labelsFromKeptGlyphs()
{
    QFETCH(bool, opaque);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, format);
    QFETCH(QPointF, offset);
    QFETCH(QColor, pen);
    QFETCH(QColor, box);
    // The names of vertices and ghosts, the axes', the grid's numbers, and texts of
    // letters the font may lack or of two scripts.
    QStringList texts{u"+x"_s, u"+y"_s, u"+z"_s, u"S"_s, u"-150"_s, u"1,5"_s, u"Původní"_s, u"čř ŽÝ"_s,
                      u"\u2192 x"_s, u"V\u4E2D1"_s, u"\u05D0b"_s, u"\u05D0\u05D1"_s, u" V1 "_s, u""_s, u"fj"_s, u"Wy"_s};
    // Takes 1, 8, 15 and so on to 120, 18 numbers with three texts each. With the 16 above that
    // makes 70 texts sharing many digits.
    for (int i = 1; i <= 120; i += 7)
        texts << u"V%1"_s.arg(i) << u"C%1"_s.arg(i) << QString::number(i * 25);
    // Lives across all the paints below, so the clipped round starts with what the unclipped one
    // has already stored.
    common::ShapedTexts kept;
    // Painted whole, or only where a region lets it (as a part of a window is).
    auto paint = [&](common::ShapedTexts* texts_, bool clipped) {
        QImage image(420, 260, QImage::Format(format));
        image.fill(QColor(240, 240, 240));
        QPainter painter(&image);
        // Set before the translation, so the clip stays at the same image pixels whatever the
        // offset. The rectangle and the ellipse cut through some labels instead of around them.
        if (clipped)
            painter.setClipRegion(QRegion(30, 20, 200, 90) + QRegion(150, 100, 260, 120, QRegion::Ellipse));
        painter.translate(offset);
        QFont font = painter.font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        font.setItalic(italic);
        painter.setFont(font);
        // With a null texts_ the canvas has no store to draw from, which gives the reference
        // picture.
        common::Canvas canvas(painter, image.rect(), texts_);
        canvas.SetTextBackground(opaque, box);
        canvas.SetFontColor(common::MakeColour(pen.red(), pen.green(), pen.blue()));
        // Solid lines and dashed ones, whose gaps an opaque background fills.
        for (int y = 0; y < 260; y += 7) {
            // y goes 0, 7, 14, so dashed and solid lines take turns beneath the labels.
            canvas.SetDashed(y % 2 == 0);
            canvas.MoveTo(0, y);
            canvas.LineTo(420, y + 3);
        }
        canvas.SetDashed(false);
        int x = 1;
        int y = 3;
        for (const QString& label : texts) {
            // Adding x % 17 varies the height within a row, for example by 11 at x = 62, so labels
            // meet the lines below them at different places.
            canvas.TextOut(x, y + x % 17, label);
            // A dashed line after each text, over it.
            canvas.SetDashed(true);
            canvas.MoveTo(x, y);
            canvas.LineTo(x + 50, y + 20);
            canvas.SetDashed(false);
            x += 61;
            // Seven texts fit in a row: from x = 1 they stand at 1, 62 and on to 367, then 428
            // wraps to 428 % 13 = 12. Ten rows hold all 70, the last at y = 210, inside the 260
            // pixels.
            if (x > 380) {
                x = x % 13;
                y += 23;
            }
        }
        // Names cut by the image's edges.
        for (const QPoint& at : {QPoint(-6, 40), QPoint(405, 90), QPoint(200, -5), QPoint(150, 252)})
            canvas.TextOut(at.x(), at.y(), u"V17"_s);
        return image;
    };
    for (const bool clipped : {false, true}) {
        // The reference is painted anew for each clip setting, as clipping changes the picture
        // itself.
        const QImage written = paint(nullptr, clipped);
        QCOMPARE(paint(&kept, clipped), written); // shaped now
        QCOMPARE(paint(&kept, clipped), written); // from the kept glyphs, or pixels
    }
    // Names on their boxes at whole pixels come from their pixels.
    if (opaque && offset == offset.toPoint() && !italic)
        QVERIFY(kept.WrittenFromPixels() > 0);
    // A box-free text must blend with whatever lies beneath it, and a fractional offset such as
    // (0.5, 0.25) does not match whole pixels, so the count must stay at zero. Slanted text on a
    // box at whole pixels is tied to neither check.
    if (!opaque || offset != offset.toPoint())
        QCOMPARE(kept.WrittenFromPixels(), 0);
}

// Supplies main with an application object and runs the private slots. The moc output is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSpaceWindow)
#include "test_space_window.moc"
