// The view options of "Nástroje": equal units on both axes of the plane, through
// the one mapping that drawing, clicks and export use; remembered for the user.
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "model/plane/world_mapping.h"
#include "ui/common/app_windows.h"
#include "ui/common/paint_box.h"
#include "ui/common/view_options.h"
#include "ui/plane/plane_window.h"
#include "test_support.h"

#include <QAction>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The bounding box of the pixels of a colour.
QRect BoxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

TForm2* OpenPlane()
{
    common::Form1 = new TForm1();
    testing::OpenWorkspace(false);
    TForm2* form = plane::Form2;
    form->resize(826, 518);
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        return nullptr;
    return form;
}

} // namespace

class TestViewOptions : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void equalUnits_data();
    void equalUnits();
    void squareLooksSquare();
    void clickMapsBack();
    void rememberedForTheUser();
};

void TestViewOptions::equalUnits_data()
{
    QTest::addColumn<QList<double>>("world"); // xmin, ymin, xmax, ymax
    QTest::addColumn<QList<int>>("screen");   // right, bottom (left and top 0)
    QTest::addColumn<QList<double>>("equal");
    QTest::newRow("square surface") << QList<double>{-50, -50, 50, 50} << QList<int>{200, 200}
                                    << QList<double>{-50, -50, 50, 50};
    QTest::newRow("wide surface widens x") << QList<double>{-50, -50, 50, 50} << QList<int>{400, 200}
                                           << QList<double>{-100, -50, 100, 50};
    QTest::newRow("tall surface widens y") << QList<double>{0, 0, 10, 10} << QList<int>{100, 300}
                                           << QList<double>{0, -10, 10, 20};
    QTest::newRow("wide range on a square surface") << QList<double>{-100, -10, 100, 10} << QList<int>{200, 200}
                                                    << QList<double>{-100, -100, 100, 100};
    QTest::newRow("reversed x stays reversed") << QList<double>{50, -50, -50, 50} << QList<int>{400, 200}
                                               << QList<double>{100, -50, -100, 50};
    QTest::newRow("no width: as it is") << QList<double>{5, -50, 5, 50} << QList<int>{400, 200}
                                        << QList<double>{5, -50, 5, 50};
    QTest::newRow("no surface: as it is") << QList<double>{-50, -50, 50, 50} << QList<int>{0, 200}
                                          << QList<double>{-50, -50, 50, 50};
}

// One unit as many pixels on x as on y; the range as set stays in view, centred.
void TestViewOptions::equalUnits()
{
    QFETCH(QList<double>, world);
    QFETCH(QList<int>, screen);
    QFETCH(QList<double>, equal);
    const plane::WorldRect given{world[0], world[1], world[2], world[3]};
    const plane::ScreenRectangle surface{0, 0, screen[0], screen[1]};
    const plane::WorldRect e = plane::EqualUnits(given, surface);
    QCOMPARE((QList<double>{e.xmin, e.ymin, e.xmax, e.ymax}), equal);
    if (e.xmax != e.xmin && screen[0] > 0) {
        const plane::WorldScreenMapping m(e, surface);
        QVERIFY(testing::Near(std::fabs(m.PixelsPerUnitX()), std::fabs(m.PixelsPerUnitY())));
    }
}

// On the real drawing path: the square's sides are as many pixels wide as high
// with the option, and the picture is the same as ever without it.
void TestViewOptions::squareLooksSquare()
{
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    plane::CPolygon square;
    square.SetVertexCount(4);
    const plane::PlanePoint corners[] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    for (int i = 0; i < 4; ++i)
        square.SetVertex(i + 1, corners[i]);
    plane::LoadPolygon(square);
    const QImage before = testing::Grab(form->pb1);
    const QRect stretched = BoxOf(before, common::Black);
    QVERIFY2(std::abs(stretched.width() - stretched.height()) > 20,
             qPrintable(u"%1 x %2"_s.arg(stretched.width()).arg(stretched.height())));
    form->mniStejneMeritko1->trigger();
    const QRect equal = BoxOf(testing::Grab(form->pb1), common::Black);
    QVERIFY2(std::abs(equal.width() - equal.height()) <= 1, qPrintable(u"%1 x %2"_s.arg(equal.width()).arg(equal.height())));
    QCOMPARE(equal.height(), stretched.height()); // y keeps its range: x is widened
    // The Info text keeps the range as set.
    QCOMPARE(form->WorldWindow.xmin, -50.0);
    form->mniStejneMeritko1->trigger();
    QCOMPARE(testing::Grab(form->pb1), before);
}

// A click becomes the world point that is drawn at the clicked pixel.
void TestViewOptions::clickMapsBack()
{
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->mniStejneMeritko1->trigger();
    form->mniSmazat1->trigger();
    form->pb1MouseDown(Qt::LeftButton, 123, 77);
    const plane::PlanePoint p = plane::CurrentPolygon->GetVertex(1);
    const plane::WorldScreenMapping m = form->Mapping();
    QCOMPARE(m.WorldToScreenX(p.x), 123);
    QCOMPARE(m.WorldToScreenY(p.y), 77);
    // And it is not where the stretched mapping would put it.
    const plane::WorldScreenMapping stretched(form->WorldWindow, form->ScreenRect);
    QVERIFY(stretched.WorldToScreenX(p.x) != 123 || stretched.WorldToScreenY(p.y) != 77);
}

// The option is the user's: in the configuration folder, and there at the next
// start; a new user has it off.
void TestViewOptions::rememberedForTheUser()
{
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    QVERIFY(!form->mniStejneMeritko1->isChecked());
    form->mniStejneMeritko1->trigger();
    const QByteArray ini = testing::ReadBytes(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/zobrazeni.ini"_s);
    QVERIFY2(ini.contains("stejneMeritko=true"), ini.constData());
    form->close();
    delete form;
    form = OpenPlane();
    QVERIFY(form);
    QVERIFY(form->mniStejneMeritko1->isChecked());
    common::ClearViewOptions();
    testing::ResetProgramState();
    form = OpenPlane();
    QVERIFY(form && !form->mniStejneMeritko1->isChecked());
}

QTEST_MAIN(TestViewOptions)
#include "test_view_options.moc"
