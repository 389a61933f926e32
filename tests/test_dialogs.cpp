/*
 * Drives the axis range and colour dialogs through the menu commands of the plane and space
 * windows and checks what OK, Cancel and unusable input leave in the world window, the colours,
 * the messages and the drawn pixels. A menu command blocks while its modal dialog is open, so a
 * test first hands its actions to WhenModal() and then triggers the command. OpenPlane() has to
 * come before anything that uses form_, and it fixes the size of the view, on which the pixel
 * positions in the tests rest. Results are read from grabbed images, from the info window's lines
 * or from the vertices that mouse clicks add to plane::CurrentPolygon.
 */
#include "app/main_menu.h"
#include "model/common/colours.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_box.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Counting starts here, so a test handles pending events first if paints left over from
    // opening the window must not be counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
    int paints = 0;
};

// Runs `act` on the modal dialog that the next menu command opens.
template <typename Dialog, typename Act>
void WhenModal(Act act)
{
    // The timer fires in the event loop that the modal dialog runs, which is why WhenModal() is
    // called before trigger(). `act` is copied into the lambda because this function has returned
    // by then; whatever `act` itself captures by reference has to live until the dialog closes.
    QTimer::singleShot(0, [act] {
        // Null if no modal dialog is open or it is of another type; the check below then fails
        // before `act` can use it.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// Pixel values to compare with grabbed images; the colours of the program itself are common::Red
// and the like.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);

} // namespace

// The view of the plane window is fixed at 101 x 101 pixels.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rangeDialogShowsTheWorldWindow();
    void rangeOkMovesTheAxes();
    void rangeCancelChangesNothing();
    void rangeStopsAtAFieldThatDoesNotConvert();
    void rangeMessageKeepsATypedNul();
    void unmappableRangesAreRefused_data();
    void unmappableRangesAreRefused();
    void rangeJudgedForTheLargestSurface();
    void degenerateRangesStayDrawable_data();
    void degenerateRangesStayDrawable();
    void colourBoxLists();
    void colourOkAndCancelInThePlane();
    void newPlaneWindowIsBlackAgain();
    void spaceWindowSetsItsColours();

private:
    // Returns null if the window is not exposed in time, so callers wrap it in QVERIFY and stop
    // there.
    TForm2* OpenPlane();
    void Triangle();
    std::unique_ptr<testing::MessageRecorder> messages_;
    std::unique_ptr<testing::LocaleScope> locale_;
    TForm1* menu_ = nullptr;
    // The plane window opened last. OpenPlane() sets it, and Triangle() relies on it.
    TForm2* form_ = nullptr;
};

void TestDialogs::init()
{
    // The recorder and the locale are in place before the first window is built.
    messages_ = std::make_unique<testing::MessageRecorder>();
    locale_ = std::make_unique<testing::LocaleScope>(QStringLiteral("cs_CZ"));
    menu_ = new TForm1();
    common::Form1 = menu_;
    common::Form5 = new TForm5(); // the start-up instance, while both colours are black
    menu_->show();
}

void TestDialogs::cleanup()
{
    // Runs while the locale and the message recorder still exist, so they cover the resetting of
    // the program too.
    testing::ResetProgramState();
    locale_.reset();
    messages_.reset();
}

TForm2* TestDialogs::OpenPlane()
{
    form_ = static_cast<TForm2*>(testing::OpenWorkspace(false, false));
    // With 101 pixels, numbered 0 to 100, and the initial range of -50 to 50, one pixel is one
    // unit and world zero falls on pixel 50.
    form_->pb1->setFixedSize(101, 101);
    return QTest::qWaitForWindowExposed(form_) ? form_ : nullptr;
}

// Places vertices at the world points (10, 0), (0, 20) and (-10, -20) in the initial range, and
// the right click closes the polygon. The closing edge runs from pixel (40, 70) to (60, 50), so it
// passes through (50, 60).
void TestDialogs::Triangle()
{
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(40, 70));
    QTest::mouseClick(form_->pb1, Qt::RightButton, {}, QPoint(40, 70));
}

void TestDialogs::rangeDialogShowsTheWorldWindow()
{
    QVERIFY(OpenPlane());
    // The members are in the order xmin, ymin, xmax, ymax, whereas the dialog's fields run xmin,
    // xmax, ymin, ymax. That is why -50 is second here but third in the expected texts.
    form_->WorldWindow = {-12.5, -50, 50, 0.1};
    for (int time = 0; time < 2; ++time) { // every opening reads the current values
        QStringList texts;
        WhenModal<TForm4>([&texts](TForm4* d) {
            texts = QStringList{d->edt1->text(), d->edt2->text(), d->edt3->text(), d->edt4->text()};
            QCOMPARE(d->windowTitle(), QStringLiteral("Rozsah os"));
            // The dialog has to be closed inside the callback, or trigger() would not return.
            d->btn2->click();
        });
        form_->mniRozsahos1->trigger();
        QCOMPARE(texts, (QStringList{"-12,5", "50", "-50", "0,1"}));
    }
    QVERIFY(form_->findChildren<TForm4*>().isEmpty()); // disposed of after each use
}

void TestDialogs::rangeOkMovesTheAxes()
{
    QVERIFY(OpenPlane());
    // Has the axes drawn, which the pixel counts below need.
    form_->mniOsy1->trigger();
    WhenModal<TForm4>([](TForm4* d) {
        d->edt1->setText(QStringLiteral("0"));
        d->edt2->setText(QStringLiteral("100"));
        d->edt3->setText(QStringLiteral("0"));
        d->edt4->setText(QStringLiteral("100"));
        d->btn1->click();
    });
    form_->mniRozsahos1->trigger();
    const QImage view = testing::Grab(form_->pb1);
    QCOMPARE(testing::CountInColumn(view, 0, Black), 101); // the vertical axis and the start of the horizontal one
    // The row is 101 pixels wide and the axis leaves one of them unpainted.
    QCOMPARE(testing::CountInRow(view, 100, Black), 100);
    QCOMPARE(testing::CountInColumn(view, 50, Black), 1); // only where the horizontal axis crosses
    QCOMPARE(common::Form6->Lines().mid(0, 2), (QStringList{"Osa X: <0 ; 100>", "Osa Y: <0 ; 100>"}));
    QVERIFY(messages_->messages.isEmpty());
}

void TestDialogs::rangeCancelChangesNothing()
{
    QVERIFY(OpenPlane());
    // Lets the paints from opening the window happen before the counter is attached.
    QCoreApplication::processEvents();
    PaintCounter counter(form_->pb1);
    WhenModal<TForm4>([](TForm4* d) {
        d->edt1->setText(QStringLiteral("-5"));
        d->btn2->click();
    });
    form_->mniRozsahos1->trigger();
    // Delivers any repaint that the command may have queued; without this the count of 0 could
    // just mean that it had not arrived yet.
    QCoreApplication::processEvents();
    QCOMPARE(form_->WorldWindow.xmin, -50.0);
    QCOMPARE(counter.paints, 0);
}

void TestDialogs::rangeStopsAtAFieldThatDoesNotConvert()
{
    QVERIFY(OpenPlane());
    QCoreApplication::processEvents();
    PaintCounter counter(form_->pb1);
    // Neither Accepted (1) nor Rejected (0), so the value shows whether the callback ran to its
    // end.
    int result = -1;
    WhenModal<TForm4>([&result](TForm4* d) {
        d->edt1->setText(QStringLiteral("-10"));
        // Not a number with the Czech locale, which uses a decimal comma.
        d->edt2->setText(QStringLiteral("1.5"));
        d->edt3->setText(QStringLiteral("-20"));
        d->edt4->setText(QStringLiteral("20"));
        d->btn1->click();
        result = d->result();
    });
    form_->mniRozsahos1->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(result, int(QDialog::Accepted));
    // The fields are taken in order until one fails: -10 from the first is kept, the second does
    // not convert, and the valid -20 in the third is not applied, so ymin is still -50.
    QCOMPARE(form_->WorldWindow.xmin, -10.0);
    QCOMPARE(form_->WorldWindow.xmax, 50.0);
    QCOMPARE(form_->WorldWindow.ymin, -50.0);
    QCOMPARE(messages_->messages.size(), 1);
    QVERIFY(messages_->Texts().first().contains(QStringLiteral("1.5")));
    QCOMPARE(counter.paints, 0);
}

// A typed NUL is part of the value: the message box shows all of it.
void TestDialogs::rangeMessageKeepsATypedNul()
{
    QVERIFY(OpenPlane());
    // The NUL stands in the middle, so a message that passed through a C string would stop after
    // the "1".
    const QString typed = QStringLiteral("1") + QChar(0) + QStringLiteral("dalsi text");
    WhenModal<TForm4>([&typed](TForm4* d) {
        d->edt1->setText(typed);
        d->btn1->click();
    });
    form_->mniRozsahos1->trigger();
    QCOMPARE(messages_->Texts(), QStringList{u"„"_s + typed + u"“ není platné reálné číslo."_s});
}

void TestDialogs::unmappableRangesAreRefused_data()
{
    QTest::addColumn<QStringList>("typed");
    // `refused` means that the old range stays and one message appears; `closes` tells whether OK
    // ends the dialog. They differ in the last row.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("closes");
    QTest::newRow("zero width") << QStringList{"5", "5", "-50", "50"} << true << false;
    QTest::newRow("zero height") << QStringList{"-50", "50", "3", "3"} << true << false;
    // Each bound is a valid double, but the width of 2e308 is above the largest one, about
    // 1.8e308, and becomes infinite.
    QTest::newRow("width beyond the doubles") << QStringList{"-1e308", "1e308", "-50", "50"} << true << false;
    QTest::newRow("height beyond the doubles") << QStringList{"-50", "50", "-1e308", "1e308"} << true << false;
    QTest::newRow("width of subnormals") << QStringList{"0", "1e-320", "-50", "50"} << true << false;
    QTest::newRow("height of the least subnormals") << QStringList{"-50", "50", "4.9e-324", "1e-323"} << true << false;
    // Doubles just above 1 are about 2.2e-16 apart, so this width of 1e-15 holds only about five
    // steps for 101 pixels, and neighbouring pixels would share a value.
    QTest::newRow("pixels that map to one value") << QStringList{"1", "1.000000000000001", "-50", "50"} << true << false;
    // Very small, yet doubles are dense near zero: a hundredth of it, 1e-302, is still a normal
    // double.
    QTest::newRow("tiny but mappable width") << QStringList{"0", "1e-300", "-50", "50"} << false << true;
    QTest::newRow("reversed range mirrors") << QStringList{"50", "-50", "-50", "50"} << false << true;
    QTest::newRow("ordinary range") << QStringList{"0", "100", "-1", "1"} << false << true;
    // A field that does not convert still closes the dialog, but the bound read
    // before it is not kept where it would leave a zero width.
    QTest::newRow("zero width before a failed field") << QStringList{"50", "x", "-50", "50"} << true << true;
}

// A range that would make every click the same world point, or the scale zero,
// is refused with a message and nothing changes.
void TestDialogs::unmappableRangesAreRefused()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, refused);
    QFETCH(bool, closes);
    testing::LocaleScope scope(QStringLiteral("C"));
    QVERIFY(OpenPlane());
    bool stillOpen = false;
    WhenModal<TForm4>([&](TForm4* d) {
        const QList<QLineEdit*> fields{d->edt1, d->edt2, d->edt3, d->edt4};
        for (int i = 0; i < 4; ++i)
            fields[i]->setText(typed[i]);
        d->btn1->click();
        // A refused range leaves the dialog open after OK. It then has to be cancelled, or
        // trigger() would not return.
        stillOpen = d->isVisible();
        if (stillOpen)
            d->btn2->click();
    });
    form_->mniRozsahos1->trigger();
    QCOMPARE(stillOpen, !closes);
    const plane::WorldRect w = form_->WorldWindow;
    // Put in the order of the dialog's fields, so that it can be compared directly with the typed
    // values.
    const QList<double> range{w.xmin, w.xmax, w.ymin, w.ymax};
    if (refused) {
        QCOMPARE(range, (QList<double>{-50, 50, -50, 50}));
        QCOMPARE(messages_->messages.size(), 1);
    } else {
        QList<double> expected;
        for (const QString& t : typed)
            expected << t.toDouble();
        QCOMPARE(range, expected);
        QVERIFY(messages_->messages.isEmpty());
    }
    // Clicks still land on distinct, finite world points.
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(90, 90));
    // Vertices and coordinates count from 1: these are the x values of the first and second click.
    const double x1 = plane::CurrentPolygon->GetVertexCoord(1, 1);
    const double x2 = plane::CurrentPolygon->GetVertexCoord(2, 1);
    QVERIFY(std::isfinite(x1) && std::isfinite(x2) && x1 != x2);
}

// The window shrunk until its surface is one pixel wide: a range too narrow for
// the surface the window can have is refused all the same, for what it is.
void TestDialogs::rangeJudgedForTheLargestSurface()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    QVERIFY(OpenPlane());
    form_->pb1->setFixedSize(1, 101);
    // `right` is the last pixel column, so 0 means a surface one pixel wide. The resize arrives
    // through events, hence the waiting form of the check.
    QTRY_COMPARE(form_->ScreenRect.right, 0);
    WhenModal<TForm4>([](TForm4* d) {
        d->edt1->setText(u"0"_s);
        d->edt2->setText(u"1e-320"_s);
        d->btn1->click();
        // Cancels the dialog if OK was refused, so that trigger() can return.
        if (d->isVisible())
            d->btn2->click();
    });
    form_->mniRozsahos1->trigger();
    QCOMPARE(messages_->Texts(), QStringList{u"Rozsah os nelze použít: rozsah je příliš úzký, aby se dal zobrazit."_s});
    QCOMPARE(form_->WorldWindow.xmax, 50.0);
}

void TestDialogs::degenerateRangesStayDrawable_data()
{
    // In the order of WorldRect's members, xmin, ymin, xmax, ymax, and not in the order of the
    // dialog's fields.
    QTest::addColumn<QList<double>>("range");
    QTest::newRow("zero width") << QList<double>{5, -50, 5, 50};
    QTest::newRow("zero height") << QList<double>{-50, 3, 50, 3};
    QTest::newRow("mirrored") << QList<double>{50, -50, -50, 50};
}

void TestDialogs::degenerateRangesStayDrawable()
{
    QFETCH(QList<double>, range);
    QVERIFY(OpenPlane());
    form_->mniOsy1->trigger();
    Triangle();
    // Set directly, since the dialog would refuse the first two ranges; the drawing code has to
    // cope with them by itself.
    form_->WorldWindow = {range[0], range[1], range[2], range[3]};
    const QImage view = testing::Grab(form_->pb1);
    QCOMPARE(view.width(), 101);
    QCOMPARE(common::Form6->Lines().size(), 11);
    // Holds for the mirrored row alone: the first row has 5 and 5, the second -50 and 50.
    if (range[0] > range[2]) { // mirrored in x: a click lands where the view draws it
        QTest::mouseClick(form_->pb1, Qt::LeftButton);
        QVERIFY(plane::CurrentPolygon->IsClosed());
        // Starts a new polygon, so the next click is vertex 1 again. With x running from 50 down
        // to -50, pixel 20 is 50 - 20 = 30; unmirrored it would be -30.
        form_->btn2Click();
        QTest::mouseClick(form_->pb1, Qt::LeftButton, {}, QPoint(20, 50));
        QCOMPARE(plane::CurrentPolygon->GetVertexCoord(1, 1), 30.0);
    }
}

void TestDialogs::colourBoxLists()
{
    ColourBox box;
    // A lower bound, so the list may be longer; the sixteen basic colours have to come first.
    QVERIFY(box.count() >= 16 + 4 + 10);
    QStringList first16;
    for (int i = 0; i < 16; ++i)
        first16 << box.itemText(i);
    QCOMPARE(first16.first(), QStringLiteral("Černá"));
    QCOMPARE(first16.last(), QStringLiteral("Bílá"));
    for (int i = 0; i < box.count(); ++i) {
        QVERIFY(!box.itemIcon(i).isNull());
        QVERIFY(!box.itemText(i).isEmpty());
    }
    QVERIFY(!box.isEditable());
    box.SetSelected(common::MakeColour(0, 0, 255));
    QCOMPARE(box.currentText(), QStringLiteral("Modrá"));
    QCOMPARE(box.Selected(), common::MakeColour(0, 0, 255));
}

void TestDialogs::colourOkAndCancelInThePlane()
{
    QVERIFY(OpenPlane());
    form_->mniOsy1->trigger();
    Triangle();
    WhenModal<TForm5>([](TForm5* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Nastavení barev"));
        QCOMPARE(d->clrbx1->Selected(), common::Black);
        d->clrbx1->SetSelected(common::Red);
        d->clrbx2->SetSelected(common::MakeColour(0, 0, 255));
        d->btn1->click();
    });
    form_->mniBarvaos1->trigger();
    QImage view = testing::Grab(form_->pb1);
    // The mask drops the alpha byte, so just red, green and blue are compared. Pixel (10, 50) is
    // on the axis and clear of the triangle, which covers columns 40 to 60.
    QCOMPARE(view.pixel(10, 50) & 0xFFFFFF, Red & 0xFFFFFF);  // the horizontal axis
    // This pixel is also on the vertical axis in column 50, so blue shows that the polygon is
    // drawn over the axes.
    QCOMPARE(view.pixel(50, 60) & 0xFFFFFF, Blue & 0xFFFFFF); // the closing edge

    PaintCounter counter(form_->pb1);
    WhenModal<TForm5>([](TForm5* d) {
        QCOMPARE(d->clrbx1->Selected(), common::Red);
        // A colour that differs from the current one, so that the check after Cancel would notice
        // if it were applied.
        d->clrbx1->SetSelected(common::MakeColour(0, 128, 0));
        d->btn2->click();
    });
    form_->mniBarvaos1->trigger();
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0); // repainted after Cancel too
    QCOMPARE(common::AxisColor, common::Red);
    QCOMPARE(common::PolygonColor, common::MakeColour(0, 0, 255));
}

void TestDialogs::newPlaneWindowIsBlackAgain()
{
    QVERIFY(OpenPlane());
    // Sets the shared colours directly, as a finished colour dialog would leave them. They outlive
    // the window, so it is the opening of the next one that has to make them black.
    common::AxisColor = common::Red;
    common::PolygonColor = common::MakeColour(0, 0, 255);
    form_->Zp1->trigger();
    QVERIFY(OpenPlane());
    QCOMPARE(common::AxisColor, common::Black);
    QCOMPARE(common::PolygonColor, common::Black);
}

void TestDialogs::spaceWindowSetsItsColours()
{
    menu_->btn2Click();
    TForm3* space = space::Form3;
    space->pb1->setFixedSize(638, 400);
    QVERIFY(QTest::qWaitForWindowExposed(space));
    space->mniOsy1->trigger();
    // The view is 638 pixels wide, so column 319 is its middle, where the axis is drawn. It is red
    // here before any colour has been chosen, unlike the black axes of the plane.
    QCOMPARE(testing::Grab(space->pb1).pixel(319, 100) & 0xFFFFFF, Red & 0xFFFFFF);
    WhenModal<TForm5>([](TForm5* d) {
        d->clrbx1->SetSelected(common::MakeColour(0, 0, 255));
        d->btn1->click();
    });
    space->mniBarvaos1->trigger();
    QCOMPARE(testing::Grab(space->pb1).pixel(319, 100) & 0xFFFFFF, Blue & 0xFFFFFF);
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
