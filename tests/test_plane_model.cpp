/*
 * Checks the plane model without opening a window: matrices, the polygon's centre, the mapping
 * between world and screen, the Info text and the change signal. A function with a _data partner
 * runs once per row of its table. Points are row vectors, so in PlaneProduct(a, b) the matrix a
 * acts first. Some checks pass values straight to the functions, others go through the shared
 * CurrentPolygon and LastPlaneMatrix, which must be filled before the call.
 */
#include "model/common/angles.h"
#include "model/common/errors.h"
#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "model/plane/plane_info.h"
#include "model/plane/plane_matrix.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon.h"
#include "model/plane/world_mapping.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <numbers>

using namespace plane;

// Lets a matrix travel in a QVariant, which is how a data column stores it.
Q_DECLARE_METATYPE(plane::PlaneMatrix)

namespace {
PlanePoint P(double x, double y) { return {x, y}; }
} // namespace

class TestPlaneModel : public QObject {
    Q_OBJECT
private slots:
    // Runs after each function and each data row, so that shared state does not carry over.
    void cleanup() { ResetPlaneState(); }
    void matrixImages_data();
    void matrixImages();
    void productMayOverwriteItsOperand();
    void centre_data();
    void centre();
    void transformPolygonMovesOnlyEnteredVertices();
    void mapping_data();
    void mapping();
    void degenerateMappingStaysDefined();
    void infoTextOfEmptyPolygon_data();
    void infoTextOfEmptyPolygon();
    void infoTextOfTriangle();
    void aboutAPoint();
    void changesAreAnnounced();
};

void TestPlaneModel::matrixImages_data()
{
    QTest::addColumn<PlaneMatrix>("matrix");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");
    // The point (1, 1) is moved to (2, 3) and then scaled to (4, 9). With the factors swapped, as
    // in the next row, it is scaled first and ends at (3, 5).
    QTest::newRow("translate then scale") << PlaneProduct(PlaneTranslation(1, 2), PlaneScaling(2, 3)) << 1.0 << 1.0 << 4.0 << 9.0;
    QTest::newRow("scale then translate") << PlaneProduct(PlaneScaling(2, 3), PlaneTranslation(1, 2)) << 1.0 << 1.0 << 3.0 << 5.0;
    QTest::newRow("shear x") << PlaneShear(0.5, 0) << 2.0 << 4.0 << 4.0 << 4.0;
    QTest::newRow("shear y") << PlaneShear(0, 0.5) << 2.0 << 4.0 << 2.0 << 5.0;
    // The expected x is the computed cosine, not 0.0: QCOMPARE on doubles is relative, so against
    // zero even a tiny remainder fails.
    QTest::newRow("rotate quarter") << PlaneRotation(std::numbers::pi / 2) << 1.0 << 0.0 << common::CosExt(std::numbers::pi / 2) << 1.0;
    QTest::newRow("identity left") << PlaneProduct(PlaneIdentity(), PlaneTranslation(3, -4)) << 1.0 << 1.0 << 4.0 << -3.0;
    QTest::newRow("identity right") << PlaneProduct(PlaneTranslation(3, -4), PlaneIdentity()) << 1.0 << 1.0 << 4.0 << -3.0;
    // With row vectors the third column would only yield the homogeneous coordinate, so odd values
    // there must neither change nor divide the image: (1 + 5, 2 + 6) = (6, 8).
    PlaneMatrix column3 = PlaneTranslation(5, 6);
    column3(1, 3) = 7;
    column3(2, 3) = -8;
    column3(3, 3) = 9;
    QTest::newRow("third column ignored") << column3 << 1.0 << 2.0 << 6.0 << 8.0;
}

void TestPlaneModel::matrixImages()
{
    QFETCH(PlaneMatrix, matrix);
    QFETCH(double, x);
    QFETCH(double, y);
    const PlanePoint image = TransformPlanePoint(P(x, y), matrix, 3);
    QTEST(image.x, "ex");
    QTEST(image.y, "ey");
}

void TestPlaneModel::productMayOverwriteItsOperand()
{
    QCOMPARE(PlaneScaling(1, 1), PlaneIdentity());
    const PlaneMatrix m = PlaneProduct(PlaneRotation(0.3), PlaneTranslation(2, 1));
    PlaneMatrix acc = PlaneTranslation(1, 1);
    const PlaneMatrix expected = PlaneProduct(PlaneTranslation(1, 1), m);
    // The result goes back into the left operand. A product that wrote its cells in place would
    // read ones it had already changed.
    acc = PlaneProduct(acc, m);
    QCOMPARE(acc, expected);
    QVERIFY(common::CosExt(std::numbers::pi / 2) != 0.0);
    QCOMPARE(common::FormatFixed(PlaneRotation(std::numbers::pi / 2)(1, 1), 3), common::FormatFixed(0.0, 3));
}

void TestPlaneModel::centre_data()
{
    QTest::addColumn<QList<double>>("coords");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::newRow("one vertex") << QList<double>{3, -2} << 3.0 << -2.0;
    // The mean of the five vertices is (10 / 5, 8 / 5) = (2, 1.6); the centroid of the square's
    // area would be (2, 2).
    QTest::newRow("mean not centroid") << QList<double>{0, 0, 2, 0, 4, 0, 4, 4, 0, 4} << 2.0 << 1.6;
    QTest::newRow("vertex twice counts twice") << QList<double>{0, 0, 0, 0, 3, 3} << 1.0 << 1.0;
}

void TestPlaneModel::centre()
{
    QFETCH(QList<double>, coords);
    CPolygon polygon;
    polygon.SetVertexCount(static_cast<int>(coords.size() / 2));
    for (int i = 0; i < coords.size() / 2; ++i)
        polygon.SetVertex(i + 1, P(coords[2 * i], coords[2 * i + 1]));
    polygon.ComputeCentre();
    QTEST(polygon.GetCentreCoord(1), "cx");
    QTEST(polygon.GetCentreCoord(2), "cy");

    // Emptied, the polygon keeps its centre until one is computed again.
    polygon.SetVertexCount(0);
    // With no vertex to average, the call must leave the centre alone rather than divide by zero.
    polygon.ComputeCentre();
    QTEST(polygon.GetCentreCoord(1), "cx");
}

void TestPlaneModel::transformPolygonMovesOnlyEnteredVertices()
{
    CurrentPolygon = std::make_unique<CPolygon>();
    TransformPolygon(PlaneTranslation(5, 5));
    QCOMPARE(CurrentPolygon->GetCentreCoord(1), 0.0);
    QCOMPARE(CurrentPolygon->GetVertexCoord(1, 1), 0.0);

    CurrentPolygon->SetVertexCount(2);
    CurrentPolygon->SetVertex(1, P(1, 1));
    CurrentPolygon->SetVertex(2, P(3, 1));
    CurrentPolygon->SetVertex(3, P(100, 100)); // a stale slot
    TransformPolygon(PlaneTranslation(1, -1));
    QCOMPARE(CurrentPolygon->GetVertexCoord(1, 1), 2.0);
    QCOMPARE(CurrentPolygon->GetVertexCoord(2, 2), 0.0);
    QCOMPARE(CurrentPolygon->GetVertexCoord(3, 1), 100.0);
    // The moved vertices have x = 2 and 4, which average to 3. The centre was not computed before,
    // so moving the old one would give 0 + 1 = 1: the transformation computes it afresh, without
    // the stale slot.
    QCOMPARE(CurrentPolygon->GetCentreCoord(1), 3.0);
    QVERIFY(!CurrentPolygon->IsClosed());
}

void TestPlaneModel::mapping_data()
{
    QTest::addColumn<double>("wx");
    QTest::addColumn<double>("wy");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::newRow("origin") << 0.0 << 0.0 << 50 << 50;
    // At one pixel per unit, x = 0.5 lands on 50.5 and y = 0.5 on 49.5; both round to the even 50.
    // In the next row both land on 51.5 and become 52.
    QTest::newRow("half to even down") << 0.5 << 0.5 << 50 << 50;
    QTest::newRow("half to even up") << 1.5 << -1.5 << 52 << 52;
    QTest::newRow("top left") << -50.0 << 50.0 << 0 << 0;
    QTest::newRow("bottom right") << 50.0 << -50.0 << 100 << 100;
}

void TestPlaneModel::mapping()
{
    QFETCH(double, wx);
    QFETCH(double, wy);
    QFETCH(int, px);
    QFETCH(int, py);
    // A default WorldRect runs from -50 to 50 on both axes. Screen y grows downwards, so world y =
    // 50 is pixel row 0.
    const WorldScreenMapping m(WorldRect{}, ScreenRectangle{0, 0, 100, 100});
    QCOMPARE(m.WorldToScreenX(wx), px);
    QCOMPARE(m.WorldToScreenY(wy), py);
    QCOMPARE(m.ScreenToWorldX(0), -50.0);
    QCOMPARE(m.ScreenToWorldY(0), 50.0);

    const WorldScreenMapping positive(WorldRect{0, 0, 100, 100}, ScreenRectangle{0, 0, 100, 100});
    QCOMPARE(positive.WorldToScreenY(0.0), 100);
    QCOMPARE(positive.WorldToScreenX(0.0), 0);
    QCOMPARE(positive.WorldToScreenY(100.0), 0);
}

void TestPlaneModel::degenerateMappingStaysDefined()
{
    // A range of zero width makes the scale 100 / 0, which is infinite. A point beside the range
    // then gives infinity and is held at PixelLimit, while the way back multiplies by a width of 0
    // and returns 5.
    const WorldScreenMapping flat(WorldRect{5, 5, 5, 5}, ScreenRectangle{0, 0, 100, 100});
    QCOMPARE(flat.WorldToScreenX(5.0), 0); // 0 * infinity is NaN, which rounds to 0
    QCOMPARE(flat.WorldToScreenX(6.0), common::PixelLimit);
    QCOMPARE(flat.ScreenToWorldX(40), 5.0);
    const WorldScreenMapping m(WorldRect{}, ScreenRectangle{0, 0, 100, 100});
    QCOMPARE(m.WorldToScreenX(1e300), common::PixelLimit);
    QCOMPARE(m.WorldToScreenX(-1e300), -common::PixelLimit);
    QCOMPARE(m.WorldToScreenY(std::numeric_limits<double>::quiet_NaN()), 0);
}

void TestPlaneModel::infoTextOfEmptyPolygon_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected");
    // Eight lines without vertices: two axes, a heading, the centre, another heading and three
    // matrix rows. A default PlaneMatrix holds zeros, not the identity.
    QTest::newRow("comma") << "cs_CZ"
                           << QStringList{"Osa X: <-50 ; 50>", "Osa Y: <-50 ; 50>", "Vrcholy :", "Střed\t: [0,00 ; 0,00]",
                                          "Poslední transformační matice", "\t0,000\t0,000\t0,000", "\t0,000\t0,000\t0,000",
                                          "\t0,000\t0,000\t0,000"};
    QTest::newRow("full stop") << "C"
                               << QStringList{"Osa X: <-50 ; 50>", "Osa Y: <-50 ; 50>", "Vrcholy :", "Střed\t: [0.00 ; 0.00]",
                                              "Poslední transformační matice", "\t0.000\t0.000\t0.000",
                                              "\t0.000\t0.000\t0.000", "\t0.000\t0.000\t0.000"};
}

void TestPlaneModel::infoTextOfEmptyPolygon()
{
    QFETCH(QString, locale);
    testing::LocaleScope scope(locale);
    QTEST(PlaneInfoText(WorldRect{}, CPolygon{}, PlaneMatrix{}), "expected");
}

void TestPlaneModel::infoTextOfTriangle()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    CPolygon polygon;
    polygon.SetVertexCount(3);
    polygon.SetVertex(1, P(10, 0));
    polygon.SetVertex(2, P(0, 20.5));
    polygon.SetVertex(3, P(-10, -20));
    polygon.SetClosed(true);
    polygon.ComputeCentre();
    // The centre's y is (0 + 20.5 - 20) / 3 = 0.1667, shown as 0,17. Range ends are written in
    // general form, coordinates with two decimals, matrix cells with three.
    const QStringList expected{"Osa X: <-12,5 ; 50>", "Osa Y: <-50 ; 1e+20>", "Vrcholy :", "V1\t: [10,00 ; 0,00]",
                               "V2\t: [0,00 ; 20,50]", "V3\t: [-10,00 ; -20,00]", "Střed\t: [0,00 ; 0,17]",
                               "Poslední transformační matice", "\t1,000\t0,000\t0,000", "\t0,000\t1,000\t0,000",
                               "\t2,000\t-3,000\t1,000"};
    QCOMPARE(PlaneInfoText(WorldRect{-12.5, -50, 50, 1e20}, polygon, PlaneTranslation(2, -3)), expected);
}

// A step about a point pivots on it, and what was composed before still acts first.
void TestPlaneModel::aboutAPoint()
{
    const PlaneMatrix quarter = PlaneAboutPoint(PlaneIdentity(), {1, 1}, PlaneRotation(std::numbers::pi / 2));
    const PlanePoint p = TransformPlanePoint({2, 1}, quarter);
    QVERIFY2(testing::Near(QList<double>{p.x, p.y}, QList<double>{1, 2}), qPrintable(testing::Describe({p.x, p.y})));
    const PlanePoint centre = TransformPlanePoint({1, 1}, quarter);
    QVERIFY(testing::Near(QList<double>{centre.x, centre.y}, QList<double>{1, 1}));
    // (2, 2) is first moved to (3, 2), which lies at (1, 1) from the pivot, and doubling gives (4,
    // 3). With the scaling first it would be (3, 3).
    const PlaneMatrix movedThenDoubled = PlaneAboutPoint(PlaneTranslation(1, 0), {2, 1}, PlaneScaling(2, 2));
    const PlanePoint q = TransformPlanePoint({2, 2}, movedThenDoubled);
    QCOMPARE((QList<double>{q.x, q.y}), (QList<double>{4, 3}));
}

// Every operation on the plane's state announces its change once, so the view
// follows; a refused transformation changes nothing and announces nothing.
void TestPlaneModel::changesAreAnnounced()
{
    QSignalSpy changes(&Changes(), &common::ChangeSignal::changed);
    CurrentPolygon = std::make_unique<CPolygon>();
    const WorldScreenMapping mapping(WorldRect{}, ScreenRectangle{0, 0, 100, 100});
    for (int i = 0; i < 3; ++i)
        ClickVertex(10 * i, 20 + 5 * i * i, mapping);
    QCOMPARE(changes.count(), 3);
    ClickClose();
    QCOMPARE(changes.count(), 4);
    QVERIFY(CurrentPolygon->IsClosed());
    ClickVertex(50, 50, mapping); // a closed polygon takes no vertex
    QCOMPARE(changes.count(), 4);
    RotationStep(30, true);
    QCOMPARE(changes.count(), 5);
    // Written directly, the matrix announces nothing. Factors of 1e308 carry coordinates of some
    // tens beyond the range of double, so applying it is refused; LastPlaneMatrix then holds the
    // matrix passed as argument.
    LastPlaneMatrix = PlaneScaling(1e308, 1e308);
    QVERIFY_THROWS_EXCEPTION(common::RangeError, ApplyLastPlaneMatrix(PlaneIdentity()));
    QCOMPARE(changes.count(), 5);
    QCOMPARE(LastPlaneMatrix, PlaneIdentity());
    ClearPolygon();
    QCOMPARE(changes.count(), 6);
    QCOMPARE(CurrentPolygon->GetVertexCount(), 0);
}

QTEST_MAIN(TestPlaneModel)
#include "test_plane_model.moc"
