// The space view turned, zoomed, preset and in perspective: the projection as
// pure code against numbers worked out here, and the real window's pixels.
#include "app/main_menu.h"
#include "model/common/numbers.h"
#include "model/space/hidden_edges.h"
#include "model/space/solid.h"
#include "model/space/space_matrix.h"
#include "model/space/space_state.h"
#include "model/space/space_view.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/space/space_window.h"
#include "print_answer.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QFile>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

const QRgb BlackPixel = qRgb(0, 0, 0);
bool IsBlack(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (BlackPixel & 0xFFFFFF);
}
// A corner of the wire frame: a line-to leaves its end unpainted, and a line
// upwards or to the left may leave its start too, so the corner is the pixel or
// one beside it.
bool CornerAt(const QImage& image, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (IsBlack(image, x + dx, y + dy))
                return true;
    return false;
}

// The fixed projection's camera, worked out by hand from its rows (-c, c, 0) and
// (-s, -s, 1) with c = cos 20°, s = sin 20°: unit right, up and towards the
// viewer, and the lengths of the two rows.
struct Camera {
    double c = std::cos(20.0 * std::numbers::pi / 180.0);
    double s = std::sin(20.0 * std::numbers::pi / 180.0);
    double rightLength = c * std::sqrt(2.0);
    double upLength = std::sqrt(1.0 + 2.0 * s * s);
    space::SpacePoint right{-1.0 / std::sqrt(2.0), 1.0 / std::sqrt(2.0), 0.0};
    space::SpacePoint up{-s / upLength, -s / upLength, 1.0 / upLength};
    space::SpacePoint towards{1.0 / std::sqrt(2.0 + 4.0 * s * s), 1.0 / std::sqrt(2.0 + 4.0 * s * s),
                              2.0 * s / std::sqrt(2.0 + 4.0 * s * s)};
};

double Dot(space::SpacePoint a, space::SpacePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The point's view coordinates after the world turned by `a` degrees about the
// screen's vertical and then `b` about its horizontal, in front of the fixed
// projection's camera.
QPointF TurnedByHand(space::SpacePoint p, double a, double b)
{
    const Camera camera;
    const double ra = a * std::numbers::pi / 180.0;
    const double rb = b * std::numbers::pi / 180.0;
    double x = Dot(camera.right, p);
    double y = Dot(camera.up, p);
    double z = Dot(camera.towards, p);
    const double x1 = x * std::cos(ra) + z * std::sin(ra);
    const double z1 = -x * std::sin(ra) + z * std::cos(ra);
    const double y2 = y * std::cos(rb) - z1 * std::sin(rb);
    x = x1;
    y = y2;
    return {camera.rightLength * x, camera.upLength * y};
}

QList<int> Members(const space::EdgeSet& set)
{
    QList<int> members;
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set[k])
            members << int(k);
    return members;
}

space::CTeleso Cube()
{
    space::CTeleso cube;
    if (!cube.LoadFromFile(testing::SourceDir() + u"/objekty/krychle.txt"_s))
        qFatal("the stock cube does not read");
    return cube;
}

// The share of the black pixels along the segment a-b, its ends left out.
double BlackShare(const QImage& image, QPointF a, QPointF b)
{
    const int steps = int(std::hypot(b.x() - a.x(), b.y() - a.y()));
    int black = 0;
    int seen = 0;
    for (int i = 3; i < steps - 3; ++i) {
        const QPointF p = a + (b - a) * (double(i) / steps);
        const int x = int(std::lround(p.x()));
        const int y = int(std::lround(p.y()));
        // The pixel or its neighbours across the line, never along it (a dash's gap stays a gap).
        const bool flat = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        bool any = false;
        for (int d = -1; d <= 1 && !any; ++d)
            any = IsBlack(image, flat ? x : x + d, flat ? y + d : y);
        black += any;
        ++seen;
    }
    return seen ? double(black) / seen : 0.0;
}

} // namespace

class TestSpaceView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Pure code.
    void defaultViewIsTheFixedProjection_data();
    void defaultViewIsTheFixedProjection();
    void turnsAreRotationsInFrontOfTheCamera_data();
    void turnsAreRotationsInFrontOfTheCamera();
    void perspectiveShrinksTheFarAndClipsAtTheEye();
    void hiddenEdgesFromEveryViewer();
    void hiddenEdgesFollowTheFaces();

    // The window.
    void optionOffAndDefaultViewDrawAsTheFixedProjection();
    void presetsPutTheCornersOnTheirPixels_data();
    void presetsPutTheCornersOnTheirPixels();
    void turnedCubeShowsTheOtherEdgesDashed();
    void perspectiveInTheWindow();
    void infoAndLogStayInTheSolidsCoordinates();
    void compositionShowsTheViewApart();
    void eyeDistanceIsAskedAndChecked();
    void optionsAreRememberedTheTurnIsNot();
    void exportFollowsTheView();
    void printFollowsTheView();

private:
    TForm3* OpenCube();
    std::unique_ptr<testing::Workbench> bench_;
};

void TestSpaceView::init()
{
    bench_ = std::make_unique<testing::Workbench>(
        testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s).Clock(QDateTime(QDate(2026, 12, 21), QTime(9, 0))));
    common::Form1 = new TForm1();
}

void TestSpaceView::cleanup() { bench_.reset(); }

TForm3* TestSpaceView::OpenCube()
{
    auto* form = static_cast<TForm3*>(testing::OpenWorkspace(true));
    if (form) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            return nullptr;
    }
    return form;
}

void TestSpaceView::defaultViewIsTheFixedProjection_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
    QTest::newRow("corner") << 100.0 << 100.0 << 100.0;
    QTest::newRow("fractions") << 0.1 << -37.25 << 1e-7;
    QTest::newRow("far") << 1e12 << -3e11 << 7e10;
}

// The default view gives the fixed projection's numbers to the last bit, also as
// a preset and after turns and zooms that come to nothing; its matrix holds the
// projection's rows as columns.
void TestSpaceView::defaultViewIsTheFixedProjection()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    for (const space::SpaceView& view : {space::DefaultView(), space::PresetView(space::ViewPreset::Default),
                                         space::Turned(space::DefaultView(), 0, 0), space::Zoomed(space::DefaultView(), 1)}) {
        QVERIFY(view.fixed);
        const std::optional<space::ViewPoint> p = space::Project(view, {x, y, z});
        QVERIFY(p);
        QCOMPARE(p->x, space::ProjectX(x, y, z));
        QCOMPARE(p->y, space::ProjectY(x, y, z));
    }
    const space::SpaceMatrix m = space::ViewMatrix(space::DefaultView());
    const Camera camera;
    QVERIFY(testing::Near({m(1, 1), m(2, 1), m(3, 1), m(1, 2), m(2, 2), m(3, 2)},
                          {-camera.c, camera.c, 0, -camera.s, -camera.s, 1}));
    QVERIFY(testing::Near({m(1, 3), m(2, 3), m(3, 3), m(4, 4)},
                          {camera.towards.x, camera.towards.y, camera.towards.z, 1}));
}

void TestSpaceView::turnsAreRotationsInFrontOfTheCamera_data()
{
    QTest::addColumn<double>("aboutVertical");
    QTest::addColumn<double>("aboutHorizontal");
    QTest::newRow("right 20°") << 20.0 << 0.0;
    QTest::newRow("left 5°") << -5.0 << 0.0;
    QTest::newRow("down 30°") << 0.0 << 30.0;
    QTest::newRow("both") << 45.0 << -60.0;
    QTest::newRow("half a turn") << 180.0 << 0.0;
}

// A turn moves every point as the rotation about the screen's axis worked out
// here; a turn about the vertical keeps every point's height on screen; many
// small turns add up to the large one; a zoom scales the picture.
void TestSpaceView::turnsAreRotationsInFrontOfTheCamera()
{
    QFETCH(double, aboutVertical);
    QFETCH(double, aboutHorizontal);
    const space::SpaceView view = space::Turned(space::DefaultView(), aboutVertical, aboutHorizontal);
    QVERIFY(!view.fixed);
    space::SpaceView steps = space::Turned(space::DefaultView(), 0.5, 0);
    steps = space::Turned(steps, aboutVertical - 0.5, 0);
    for (int i = 0; i < 100; ++i)
        steps = space::Turned(steps, 0, aboutHorizontal / 100);
    const space::SpaceView zoomed = space::Zoomed(view, 1.25 * 1.25);
    for (const space::SpacePoint p : {space::SpacePoint{100, 0, 0}, {0, 100, 100}, {-20, 35.5, 80}}) {
        const QPointF expected = TurnedByHand(p, aboutVertical, aboutHorizontal);
        const space::ViewPoint got = *space::Project(view, p);
        QVERIFY2(std::abs(got.x - expected.x()) < 1e-9 && std::abs(got.y - expected.y()) < 1e-9,
                 qPrintable(u"%1 %2 against %3 %4"_s.arg(got.x).arg(got.y).arg(expected.x()).arg(expected.y())));
        if (aboutHorizontal == 0)
            QVERIFY(std::abs(got.y - space::ProjectY(p.x, p.y, p.z)) < 1e-9);
        const space::ViewPoint stepped = *space::Project(steps, p);
        QVERIFY(std::abs(stepped.x - expected.x()) < 1e-9 && std::abs(stepped.y - expected.y()) < 1e-9);
        const space::ViewPoint near = *space::Project(zoomed, p);
        QVERIFY(std::abs(near.x - 1.5625 * expected.x()) < 1e-9 && std::abs(near.y - 1.5625 * expected.y()) < 1e-9);
    }
    // The zoom stays within its bounds however long the wheel turns.
    space::SpaceView far = view;
    for (int i = 0; i < 200; ++i)
        far = space::Zoomed(far, 1.25);
    QCOMPARE(far.zoom, space::MaxZoom);
}

// The eye 600 units in front of the screen: the cube's face nearer the eye is
// drawn larger than the far one; a point at or behind the eye has no place; a
// segment through the eye ends in front of it, finite.
void TestSpaceView::perspectiveShrinksTheFarAndClipsAtTheEye()
{
    space::SpaceView view = space::PresetView(space::ViewPreset::Front); // from +x
    view.perspective = true;
    QCOMPARE(view.eyeDistance, 600.0);
    // The face at x = 100 is 100 nearer the eye than the face at x = 0.
    const space::ViewPoint nearCorner = *space::Project(view, {100, 100, 100});
    const space::ViewPoint farCorner = *space::Project(view, {0, 100, 100});
    QCOMPARE(farCorner.x, 100.0);
    QVERIFY(std::abs(nearCorner.x - 100.0 * 600.0 / 500.0) < 1e-9);
    QVERIFY(std::abs(nearCorner.y - 120.0) < 1e-9);
    QVERIFY(!space::Project(view, {600, 0, 0}));
    QVERIFY(!space::Project(view, {599, 10, 10})); // the near plane, one unit in front of the eye
    QVERIFY(!space::Project(view, {1000, 10, 10}));
    QVERIFY(space::Project(view, {598.5, 10, 10}));
    // Through the eye and out behind it: cut at the near plane.
    space::ViewPoint a;
    space::ViewPoint b;
    QVERIFY(space::ProjectSegment(view, {0, 10, 10}, {1200, 10, 10}, a, b));
    QCOMPARE(a.x, 10.0);
    QVERIFY(std::isfinite(b.x) && std::isfinite(b.y));
    QVERIFY(std::abs(b.x - 10.0 * 600.0) < 1e-6);
    QVERIFY(!space::ProjectSegment(view, {700, 0, 0}, {900, 50, 0}, a, b));
    // The matrix of the projection: w = 1 - z / 600.
    const space::SpaceMatrix p = space::ProjectionMatrix(view);
    QCOMPARE(p(3, 4), -1.0 / 600.0);
    QCOMPARE(p(4, 4), 1.0);
}

// The faces turned away, for the fixed view, a view from behind and an eye close
// in front of a face, checked against the cube's edges by hand: from the default
// viewer the three edges at the corner (0, 0, 0); half a turn about the vertical
// brings the corner (100, 100, 100) to the back; an eye just in front of the face
// x = 100 sees only that face, so every edge not on it is hidden.
void TestSpaceView::hiddenEdgesFromEveryViewer()
{
    const space::CTeleso cube = Cube();
    QCOMPARE(Members(space::HiddenEdges(cube, space::ViewerOf(space::DefaultView()))), (QList<int>{1, 4, 9}));
    QCOMPARE(Members(space::HiddenEdges(cube)), (QList<int>{1, 4, 9}));
    QCOMPARE(Members(space::HiddenEdges(cube, space::ViewerOf(space::Turned(space::DefaultView(), 180, 0)))),
             (QList<int>{6, 7, 11}));
    // The cube moved to have its centre at the origin, the eye 50 in front of its
    // face x = 50: in parallel from +x only the back face is turned away (the four
    // around it are seen edge on), from the eye every face but the near one.
    space::CTeleso centred = cube;
    QVERIFY(centred.Transform(space::SpaceTranslation(-50, -50, -50)));
    space::SpaceView front = space::PresetView(space::ViewPreset::Front);
    QCOMPARE(Members(space::HiddenEdges(centred, space::ViewerOf(front))), QList<int>{});
    front.perspective = true;
    front.eyeDistance = 100;
    QCOMPARE(Members(space::HiddenEdges(centred, space::ViewerOf(front))), (QList<int>{1, 3, 4, 5, 7, 8, 9, 12}));
}

// The faces' sides are kept from one solid to the next while the faces stay:
// solids of the cube's vertices and edges with other faces, one after another,
// each with the hidden edges of its own faces.
void TestSpaceView::hiddenEdgesFollowTheFaces()
{
    const auto withFaces = [](const QByteArray& faces) {
        QFile file(testing::SourceDir() + u"/objekty/krychle.txt"_s);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the stock cube does not read");
        QByteArray text = file.readAll();
        text.truncate(text.indexOf("6 pocet sten"));
        text += faces;
        space::CTeleso solid;
        if (!solid.LoadFromBytes(text.constData(), std::size_t(text.size())))
            qFatal("the solid does not read");
        return solid;
    };
    const space::CTeleso cube = Cube();
    // One face left out: open, so nothing is hidden.
    const space::CTeleso open = withFaces("5 pocet sten\n1 2 3 4\n5 6 7 8\n1 2 6 5\n2 3 7 6\n3 4 8 7\n");
    // The faces in another order and each begun elsewhere: the same closed cube.
    const space::CTeleso shuffled = withFaces("6 pocet sten\n8 5 1 4\n7 6 5 8\n3 4 8 7\n6 5 1 2\n4 1 2 3\n6 7 3 2\n");
    // One face of the same count of vertices as the cube's but not closing it.
    const space::CTeleso wrong = withFaces("6 pocet sten\n1 2 3 4\n5 6 7 8\n1 2 6 5\n2 3 7 6\n3 4 8 7\n4 1 5 7\n");
    const QList<int> corner{1, 4, 9};
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(Members(space::HiddenEdges(cube)), corner);
        QCOMPARE(Members(space::HiddenEdges(open)), QList<int>{});
        QCOMPARE(Members(space::HiddenEdges(shuffled)), corner);
        QCOMPARE(Members(space::HiddenEdges(shuffled)), corner);
        QCOMPARE(Members(space::HiddenEdges(wrong)), QList<int>{});
    }
}

// With the option off, on but untouched, after "Výchozí pohled" and after the
// option is turned off again, the surface is the fixed projection's picture to
// the pixel, with every view option on.
void TestSpaceView::optionOffAndDefaultViewDrawAsTheFixedProjection()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    form->chk7->setChecked(true);
    for (QAction* option : {form->mniMrizka1, form->mniPopisky1, form->mniSkryteHrany1})
        option->setChecked(true);
    const QImage fixed = testing::Grab(form->pb1);
    form->mniOtacetPohled1->setChecked(true);
    QCOMPARE(testing::Grab(form->pb1), fixed);
    form->TurnView(30, -10);
    form->ZoomView(2);
    QVERIFY(testing::Grab(form->pb1) != fixed);
    form->mniVychoziPohled1->trigger();
    QCOMPARE(testing::Grab(form->pb1), fixed);
    form->TurnView(60, 0);
    form->mniOtacetPohled1->setChecked(false);
    QCOMPARE(testing::Grab(form->pb1), fixed);
    // Off, the surface takes no drag and no wheel: nothing turns.
    QTest::mousePress(form->pb1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->pb1, QPoint(180, 140));
    QTest::mouseRelease(form->pb1, Qt::LeftButton, {}, QPoint(180, 140));
    QCOMPARE(testing::Grab(form->pb1), fixed);
    // On again, the view turned so far comes back.
    form->mniOtacetPohled1->setChecked(true);
    QVERIFY(testing::Grab(form->pb1) != fixed);
    // A drag of 40 pixels to the right and 10 down turns by 20° and 5°.
    form->mniVychoziPohled1->trigger();
    QTest::mousePress(form->pb1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->pb1, QPoint(120, 100));
    QTest::mouseMove(form->pb1, QPoint(140, 110));
    QTest::mouseRelease(form->pb1, Qt::LeftButton, {}, QPoint(140, 110));
    const QImage dragged = testing::Grab(form->pb1);
    form->mniVychoziPohled1->trigger();
    form->TurnView(10, 0);
    form->TurnView(10, 5);
    QCOMPARE(testing::Grab(form->pb1), dragged);
}

void TestSpaceView::presetsPutTheCornersOnTheirPixels_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QPoint>>("corners"); // the cube's vertices 1 to 8, from the origin's pixel
    // The cube's corners (0 0 0), (100 0 0), (100 100 0), (0 100 0), then the same at z = 100.
    // From the front (from +x): y to the right, z up.
    QTest::newRow("Zepředu") << "mniPohledZepredu1"
                             << QList<QPoint>{{0, 0}, {0, 0}, {100, 0}, {100, 0},
                                              {0, -100}, {0, -100}, {100, -100}, {100, -100}};
    // From above: y to the right, x down.
    QTest::newRow("Shora") << "mniPohledShora1"
                           << QList<QPoint>{{0, 0}, {0, 100}, {100, 100}, {100, 0},
                                            {0, 0}, {0, 100}, {100, 100}, {100, 0}};
    // From the side (from +y): x to the left, z up.
    QTest::newRow("Zboku") << "mniPohledZboku1"
                           << QList<QPoint>{{0, 0}, {-100, 0}, {-100, 0}, {0, 0},
                                            {0, -100}, {-100, -100}, {-100, -100}, {0, -100}};
    // Isometric: x = (y - x) / sqrt 2, y = (2z - x - y) / sqrt 6; 70.71 and 40.82, 81.65.
    QTest::newRow("Izometrický") << "mniPohledIzometricky1"
                                 << QList<QPoint>{{0, 0}, {-71, 41}, {0, 82}, {71, 41},
                                                  {0, -82}, {-71, -41}, {0, 0}, {71, -41}};
}

void TestSpaceView::presetsPutTheCornersOnTheirPixels()
{
    QFETCH(QString, item);
    QFETCH(QList<QPoint>, corners);
    TForm3* form = OpenCube();
    QVERIFY(form);
    QVERIFY(!form->mniOtacetPohled1->isChecked());
    form->findChild<QAction*>(item)->trigger();
    QVERIFY(form->mniOtacetPohled1->isChecked()); // a preset is a view of one's own
    const QImage image = testing::Grab(form->pb1);
    for (QPoint& corner : corners)
        corner += QPoint(space::ScreenCentreX, space::ScreenCentreY);
    for (int i = 0; i < corners.size(); ++i)
        QVERIFY2(CornerAt(image, corners[i].x(), corners[i].y()),
                 qPrintable(u"V%1 at %2, %3"_s.arg(i + 1).arg(corners[i].x()).arg(corners[i].y())));
    // Nothing of the wire frame beyond its corners' box.
    QRect box;
    for (const QPoint& p : corners)
        box |= QRect(p, QSize(1, 1));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!box.adjusted(-1, -1, 1, 1).contains(x, y))
                QVERIFY2(!IsBlack(image, x, y), qPrintable(u"%1, %2"_s.arg(x).arg(y)));
    // "Výchozí" is the fixed projection again.
    form->mniPohledVychozi1->trigger();
    form->mniOtacetPohled1->setChecked(false);
    const QImage fixed = testing::Grab(form->pb1);
    form->mniOtacetPohled1->setChecked(true);
    QCOMPARE(testing::Grab(form->pb1), fixed);
}

// "Skryté hrany čárkovaně" in the turned view: from the front the three edges at
// (0, 0, 0) are dashed; half a turn about the vertical dashes the three at
// (100, 100, 100) instead, and those at (0, 0, 0) are drawn whole.
void TestSpaceView::turnedCubeShowsTheOtherEdgesDashed()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    form->mniSkryteHrany1->setChecked(true);
    form->mniOtacetPohled1->setChecked(true);
    const auto pixelOf = [](const space::SpaceView& view, space::SpacePoint p) {
        const space::ViewPoint v = *space::Project(view, p);
        return QPointF(space::ScreenCentreX + v.x, space::ScreenCentreY - v.y);
    };
    const auto shares = [&](const space::SpaceView& view) {
        const QImage image = testing::Grab(form->pb1);
        // Edges 1-2 and 6-7: one at each of the two corners.
        return std::pair{BlackShare(image, pixelOf(view, {0, 0, 0}), pixelOf(view, {100, 0, 0})),
                         BlackShare(image, pixelOf(view, {100, 0, 100}), pixelOf(view, {100, 100, 100}))};
    };
    const auto [frontLow, frontHigh] = shares(space::DefaultView());
    QVERIFY2(frontLow < 0.8 && frontHigh > 0.97, qPrintable(u"%1 %2"_s.arg(frontLow).arg(frontHigh)));
    form->TurnView(90, 0);
    form->TurnView(90, 0);
    const auto [backLow, backHigh] = shares(space::Turned(space::DefaultView(), 180, 0));
    QVERIFY2(backLow > 0.97 && backHigh < 0.8, qPrintable(u"%1 %2"_s.arg(backLow).arg(backHigh)));
}

// "Perspektiva" in the window: the face nearer the eye drawn larger, every pixel
// finite with the eye inside the solid, the vertices behind the eye unnamed.
void TestSpaceView::perspectiveInTheWindow()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    form->mniPohledZepredu1->trigger();
    form->mniPerspektiva1->setChecked(true);
    const QImage image = testing::Grab(form->pb1);
    // The far face x = 0 at its own size, the near one (x = 100) 600 / 500 times as large.
    const int cx = space::ScreenCentreX;
    const int cy = space::ScreenCentreY;
    QVERIFY(CornerAt(image, cx + 100, cy - 100));
    QVERIFY(CornerAt(image, cx + 120, cy - 120));
    QVERIFY(CornerAt(image, cx + 120, cy));
    QVERIFY(!CornerAt(image, cx + 110, cy - 100)); // between the two faces
    // The eye 50 in front of the screen, inside the cube: the edges from the far
    // face run out of the picture towards the eye and stop at the plane in front
    // of it; none comes back from behind the eye on the other side.
    form->SetEyeDistance(50);
    const QImage inside = testing::Grab(form->pb1);
    QVERIFY(CornerAt(inside, cx + 100, cy - 100));
    QVERIFY(IsBlack(inside, inside.width() - 2, cy));
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            if (x < cx - 2 || y > cy + 2)
                QVERIFY2(!IsBlack(inside, x, y), qPrintable(u"%1, %2"_s.arg(x).arg(y)));
    // Vertices 2, 3, 6 and 7 (x = 100) are behind the eye: not named.
    QImage surface(form->pb1->size(), QImage::Format_RGB32);
    QPainter painter(&surface);
    const common::Canvas canvas(painter, surface.rect());
    QStringList names;
    for (const common::PlacedLabel& label : form->PlaceLabels(canvas, *space::CurrentSolid))
        names << label.text;
    QCOMPARE(names, (QStringList{"V1", "V4", "V5", "V8"}));
}

// No view changes Info, the log or the solid: a press with the view turned, in
// perspective and zoomed writes the same bytes as with the fixed projection.
void TestSpaceView::infoAndLogStayInTheSolidsCoordinates()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    const auto press = [form] {
        testing::PressStatic(true, {{form->chk4, form->edt1, u"10"_s}, {form->chk1, form->edt4, u"30"_s}});
    };
    press();
    const QByteArray fixedLog = testing::ReadBytes(u"logs/log3d.txt"_s);
    const QStringList fixedInfo = common::Form6->Lines();
    const QList<double> fixedSolid = testing::Figure(true);
    QVERIFY(!fixedLog.isEmpty());
    form->mniObnovit1->trigger();
    QFile::remove(u"logs/log3d.txt"_s);
    const QStringList restored = common::Form6->Lines();
    form->mniPohledIzometricky1->trigger();
    form->TurnView(33, 12);
    form->ZoomView(3);
    form->mniPerspektiva1->setChecked(true);
    testing::Grab(form->pb1);
    QCOMPARE(common::Form6->Lines(), restored);
    QVERIFY(!QFile::exists(u"logs/log3d.txt"_s)); // a view is no action
    form->chk4->setChecked(false);
    form->chk1->setChecked(false);
    press();
    QCOMPARE(testing::ReadBytes(u"logs/log3d.txt"_s), fixedLog);
    QCOMPARE(common::Form6->Lines(), fixedInfo);
    QCOMPARE(testing::Figure(true), fixedSolid);
}

// "Složení transformace" shows the view under "Pohled" while it is one's own,
// apart from the solid's product, and the projection's matrix in perspective.
void TestSpaceView::compositionShowsTheViewApart()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    form->mniSlozeni1->trigger();
    const auto* composition = form->CompositionWindow;
    QVERIFY(composition);
    const QStringList plain = composition->Lines();
    QVERIFY(!plain.contains(u"Pohled"_s));
    form->mniPohledZepredu1->trigger();
    QStringList lines = composition->Lines();
    QCOMPARE(lines.mid(0, plain.size()), plain);
    QCOMPARE(lines.mid(plain.size()),
             (QStringList{QString(), u"Pohled"_s, u"\t0,000\t0,000\t1,000\t0,000"_s, u"\t1,000\t0,000\t0,000\t0,000"_s,
                          u"\t0,000\t1,000\t0,000\t0,000"_s, u"\t0,000\t0,000\t0,000\t1,000"_s}));
    form->mniPerspektiva1->setChecked(true);
    lines = composition->Lines();
    QCOMPARE(lines.mid(plain.size() + 6),
             (QStringList{u"Perspektiva, oko ve vzdálenosti 600"_s, u"\t1,000\t0,000\t0,000\t0,000"_s,
                          u"\t0,000\t1,000\t0,000\t0,000"_s, u"\t0,000\t0,000\t1,000\t-0,002"_s,
                          u"\t0,000\t0,000\t0,000\t1,000"_s}));
    form->mniOtacetPohled1->setChecked(false);
    form->mniPerspektiva1->setChecked(false);
    QCOMPARE(composition->Lines(), plain);
}

// "Vzdálenost oka…" takes a number of the locale from 10 to 100 000; anything
// else is refused with a message and the distance stays.
void TestSpaceView::eyeDistanceIsAskedAndChecked()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    const auto answer = [](const QString& text) {
        testing::AnswerNextDialog([text](QWidget* dialog) {
            auto* input = qobject_cast<QInputDialog*>(dialog);
            if (!input || input->objectName() != u"dlgVzdalenostOka"_s)
                return false;
            input->setTextValue(text);
            input->accept();
            return true;
        });
    };
    answer(u"250,5"_s);
    form->mniVzdalenostOka1->trigger();
    QCOMPARE(form->EyeDistance(), 250.5);
    for (const QString& wrong : {u"0"_s, u"abc"_s, u"250.5"_s, u"1e9"_s}) {
        answer(wrong);
        form->mniVzdalenostOka1->trigger();
        QCOMPARE(form->EyeDistance(), 250.5);
    }
    QCOMPARE(bench_->messages.Texts().size(), 4);
    QCOMPARE(bench_->messages.Texts().constFirst(), u"Vzdálenost oka má být číslo od 10 do 100000."_s);
}

// "Otáčet pohled" and "Perspektiva" start off for a new user and are remembered
// as the other view options are; the turn itself is not: a new window starts
// from the fixed projection.
void TestSpaceView::optionsAreRememberedTheTurnIsNot()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    QVERIFY(!form->mniOtacetPohled1->isChecked());
    QVERIFY(!form->mniPerspektiva1->isChecked());
    form->mniOtacetPohled1->setChecked(true);
    form->mniPerspektiva1->setChecked(true);
    form->TurnView(40, 20);
    form->close();
    QTRY_VERIFY(!space::Form3);
    form = OpenCube();
    QVERIFY(form);
    QVERIFY(form->mniOtacetPohled1->isChecked());
    QVERIFY(form->mniPerspektiva1->isChecked());
    const QImage started = testing::Grab(form->pb1);
    form->mniVychoziPohled1->trigger();
    QCOMPARE(testing::Grab(form->pb1), started);
}

// "Exportovat obrázek…" writes the view in use: a turned cube in perspective,
// exported to PNG through the save dialog, is the surface's picture on white
// pixel for pixel, and not the fixed projection's.
void TestSpaceView::exportFollowsTheView()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    form->mniSkryteHrany1->setChecked(true);
    const QImage fixed = testing::GrabOnWhite(form->pb1);
    form->mniOtacetPohled1->setChecked(true);
    form->TurnView(35, 12);
    form->mniPerspektiva1->setChecked(true);
    const QImage shown = testing::GrabOnWhite(form->pb1);
    QVERIFY(shown != fixed);
    const QString path = QDir::current().filePath(u"otoceny.png"_s);
    testing::AnswerFileDialog(path);
    form->mniExportovat1->trigger();
    QVERIFY2(bench_->messages.Texts().isEmpty(), qPrintable(bench_->messages.Texts().join(u'\n')));
    const QImage written(path);
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

// "Tisk…" prints the view in use: the page, printed to PDF through Qt's print
// dialog and drawn by poppler, differs from the page of the fixed projection
// where the turned cube stands, and the same view prints the same page.
void TestSpaceView::printFollowsTheView()
{
    TForm3* form = OpenCube();
    QVERIFY(form);
    const auto printed = [form](const QString& name) {
        const QString path = QDir::current().filePath(name + u".pdf"_s);
        testing::AnswerPrintToPdf(path);
        form->mniTisk1->trigger();
        QProcess poppler;
        poppler.start(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-singlefile"_s, u"-gray"_s, path, name});
        if (!poppler.waitForFinished(60000) || poppler.exitCode() != 0)
            return QImage();
        return QImage(QDir::current().filePath(name + u".pgm"_s)).convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage fixed = printed(u"pevny"_s);
    QVERIFY(!fixed.isNull());
    form->mniOtacetPohled1->setChecked(true);
    form->TurnView(35, 12);
    form->mniPerspektiva1->setChecked(true);
    const QImage turned = printed(u"otoceny"_s);
    const QImage again = printed(u"znovu"_s);
    QCOMPARE(turned.size(), fixed.size());
    int differing = 0;
    for (int y = 0; y < fixed.height(); ++y)
        for (int x = 0; x < fixed.width(); ++x)
            differing += std::abs(qGray(fixed.pixel(x, y)) - qGray(turned.pixel(x, y))) > 100;
    QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
    QCOMPARE(again, turned);
}

QTEST_MAIN(TestSpaceView)
#include "test_space_view.moc"
