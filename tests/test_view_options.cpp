// The view options of "Nástroje": equal units on both axes of the plane, through
// the one mapping that drawing, clicks and export use; the grid and the axes'
// ticks; the vertices' names off the outline; thick lines; the solid's hidden
// edges dashed. Each on the real drawing path, each off as the program has always
// drawn, each remembered for the user.
#include "app/main_menu.h"
#include "model/common/colours.h"
#include "model/common/numbers.h"
#include "model/plane/plane_state.h"
#include "model/plane/world_mapping.h"
#include "model/space/hidden_edges.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/paint_box.h"
#include "ui/common/picture_export.h"
#include "ui/common/vertex_labels.h"
#include "ui/common/view_options.h"
#include "ui/common/info_window.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// The picture's pixels of the colours common::Red and common::Black.
const QRgb RedPixel = qRgb(255, 0, 0);
const QRgb BlackPixel = qRgb(0, 0, 0);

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

// A workspace as testing::OpenWorkspace opens it (the plane with its square,
// space with the stock cube: the working folder must hold the stock solids),
// shown at the given size.
template <typename Window>
Window* OpenShown(bool space, QSize size)
{
    common::Form1 = new TForm1();
    auto* form = static_cast<Window*>(testing::OpenWorkspace(space));
    form->resize(size);
    form->show();
    return QTest::qWaitForWindowExposed(form) ? form : nullptr;
}

TForm2* OpenPlane() { return OpenShown<TForm2>(false, {826, 518}); }
TForm3* OpenSpace() { return OpenShown<TForm3>(true, {646, 520}); }

space::CTeleso StockSolid(const QString& name)
{
    space::CTeleso solid;
    solid.LoadFromFile(testing::SourceDir() + u"/objekty/"_s + name);
    return solid;
}

// A turn about X, then about Y, then about Z, in degrees.
space::SpaceMatrix Turn(double x, double y, double z)
{
    constexpr double Degree = std::numbers::pi / 180;
    return space::SpaceProduct(space::SpaceProduct(space::SpaceRotationX(x * Degree), space::SpaceRotationY(y * Degree)),
                               space::SpaceRotationZ(z * Degree));
}

QList<int> Members(const space::EdgeSet& set)
{
    QList<int> members;
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set[k])
            members << static_cast<int>(k);
    return members;
}

// A box's hidden edges seen another way: the three that meet at its corner
// farthest from the viewer.
QList<int> EdgesAtFarthestCorner(const space::CTeleso& solid)
{
    const space::SpacePoint view = space::TowardsViewer();
    int farthest = 1;
    const auto depth = [&](int i) { return solid.GetX(i) * view.x + solid.GetY(i) * view.y + solid.GetZ(i) * view.z; };
    for (int i = 2; i <= solid.GetVertexCount(); ++i)
        if (depth(i) < depth(farthest))
            farthest = i;
    QList<int> edges;
    for (int k = 1; k <= solid.GetEdgeCount(); ++k)
        if (solid.Edge(k).From == farthest || solid.Edge(k).To == farthest)
            edges << k;
    return edges;
}

QPointF Pixel(const space::CTeleso& solid, int i)
{
    const space::SpaceScreenMapping screen = space::ScreenMapping();
    const double x = solid.GetX(i), y = solid.GetY(i), z = solid.GetZ(i);
    return QPointF(screen.ToScreenX(space::ProjectX(x, y, z)), screen.ToScreenY(space::ProjectY(x, y, z)));
}

// Where a name goes by the plain search: the widest gap's middle, then halving
// from 400 pixels out down to a hundredth, each step asking whether the box grown
// by the margin holds the vertex or meets one of the lines.
QRectF HalvingLabelBox(QPointF at, const QList<QPointF>& directions, QSizeF size, double margin)
{
    std::vector<QPointF> lines;
    std::vector<double> angles;
    for (const QPointF& d : directions) {
        const double length = std::hypot(d.x(), d.y());
        if (length > 0.0 && std::isfinite(length) && lines.size() < 16) {
            lines.push_back(d / length);
            angles.push_back(std::atan2(d.y(), d.x()));
        }
    }
    double middle = -std::numbers::pi / 4;
    if (!angles.empty()) {
        std::sort(angles.begin(), angles.end());
        double widest = -1.0;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const double to = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * std::numbers::pi;
            if (to - angles[i] > widest) {
                widest = to - angles[i];
                middle = angles[i] + std::max(widest, 0.2) / 2;
            }
        }
    }
    const QPointF u(std::cos(middle), std::sin(middle));
    const double w = size.width() / 2 + margin;
    const double h = size.height() / 2 + margin;
    const auto meets = [&](double t, QPointF r) {
        double low = 0.0;
        double high = std::numeric_limits<double>::infinity();
        const auto within = [&](double centre, double along, double half) {
            if (along == 0.0)
                return std::fabs(centre) <= half;
            double a = (centre - half) / along;
            double b = (centre + half) / along;
            if (a > b)
                std::swap(a, b);
            low = std::max(low, a);
            high = std::min(high, b);
            return low <= high;
        };
        return within(t * u.x(), r.x(), w) && within(t * u.y(), r.y(), h);
    };
    const auto clear = [&](double t) {
        if (std::fabs(t * u.x()) <= w && std::fabs(t * u.y()) <= h)
            return false;
        return std::none_of(lines.begin(), lines.end(), [&](QPointF r) { return meets(t, r); });
    };
    double near = 0.0;
    double far = 400.0;
    if (clear(far))
        while (far - near > 0.01) {
            const double t = (near + far) / 2;
            (clear(t) ? far : near) = t;
        }
    return QRectF(at.x() + far * u.x() - size.width() / 2, at.y() + far * u.y() - size.height() / 2, size.width(),
                  size.height());
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

bool Inked(const QImage& image, QPoint p, bool steep, QRgb colour)
{
    for (int d = -1; d <= 1; ++d) {
        const QPoint q = steep ? p + QPoint(d, 0) : p + QPoint(0, d);
        if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == (colour & 0xFFFFFF))
            return true;
    }
    return false;
}

// The share of an edge's pixels that are drawn, sampled where no other edge
// runs near it; -1 when too little of it is on its own.
double InkedShare(const QImage& image, const space::CTeleso& solid, int edge, QRgb colour)
{
    const QPointF a = Pixel(solid, solid.Edge(edge).From);
    const QPointF b = Pixel(solid, solid.Edge(edge).To);
    const bool steep = std::fabs(b.y() - a.y()) > std::fabs(b.x() - a.x());
    const int steps = static_cast<int>(std::max(std::fabs(b.x() - a.x()), std::fabs(b.y() - a.y())));
    int sampled = 0;
    int inked = 0;
    for (int s = steps / 8; s <= steps - steps / 8; ++s) {
        const QPointF p = a + (b - a) * (double(s) / steps);
        bool alone = true;
        for (int k = 1; k <= solid.GetEdgeCount() && alone; ++k)
            alone = k == edge || DistanceToSegment(p, Pixel(solid, solid.Edge(k).From), Pixel(solid, solid.Edge(k).To)) > 3;
        if (!alone)
            continue;
        ++sampled;
        inked += Inked(image, QPoint(qRound(p.x()), qRound(p.y())), steep, colour);
    }
    return sampled < 12 ? -1.0 : double(inked) / sampled;
}

// Pixels that differ between two pictures within `radius` of p (a square around it).
int ChangedNear(const QImage& a, const QImage& b, QPoint p, int radius)
{
    int n = 0;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            n += a.rect().contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The box of the pixels that differ between two pictures.
QRect ChangedBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels of a colour within `radius` of p (a square around it).
int CountNear(const QImage& image, QPoint p, int radius, QRgb colour)
{
    int n = 0;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            n += image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

int CountOf(const QImage& image, QRgb colour) { return CountNear(image, image.rect().center(), image.width() + image.height(), colour); }

// The names' pixels (those that differ from the picture without them) that come
// within two pixels of the outline (red), away from the box `spared` (the
// centre's "S"): none when the names keep off it.
QList<QPoint> TextOnOutline(const QImage& named, const QImage& plain, const QRect& spared = {})
{
    QList<QPoint> touching;
    for (int y = 0; y < named.height(); ++y)
        for (int x = 0; x < named.width(); ++x)
            if (named.pixel(x, y) != plain.pixel(x, y) && !spared.contains(x, y) &&
                CountNear(named, QPoint(x, y), 2, RedPixel) > 0)
                touching << QPoint(x, y);
    return touching;
}

// A paint device that records what is painted on it: each text with the box
// its font gives it, each line, both with the pen's colour.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QString text;
        QRectF box;
        QColor colour;
    };
    struct Line {
        QLineF line;
        QColor colour;
    };
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFontMetricsF metrics(item.font());
        texts.push_back({item.text(), QRectF(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                                             metrics.ascent() + metrics.descent()),
                         pen_});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({lines[i], pen_});
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({QLineF(lines[i]), pen_});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
    std::vector<Text> texts;
    std::vector<Line> lines;

private:
    QColor pen_;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, int dpi) : size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size_;
    int dpi_;
};

// The plane's polygon made of the given corners, in their order.
void LoadCorners(std::initializer_list<plane::PlanePoint> corners)
{
    plane::CPolygon polygon;
    polygon.SetVertexCount(static_cast<int>(corners.size()));
    int i = 0;
    for (const plane::PlanePoint& corner : corners)
        polygon.SetVertex(++i, corner);
    plane::LoadPolygon(polygon);
}

void ShowAxes(common::WorkspaceWindow* form, bool on)
{
    if (auto* plane = qobject_cast<TForm2*>(form))
        plane->chk9->setChecked(on);
    else
        static_cast<TForm3*>(form)->chk7->setChecked(on);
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
    void optionsFileNotPlain_data();
    void optionsFileNotPlain();
    void gridSteps_data();
    void gridSteps();
    void gridOnTheSurface_data();
    void gridOnTheSurface();
    void gridNumbers();
    void gridNumbersKeepClear_data();
    void gridNumbersKeepClear();
    void clicksSnapToTheGrid_data();
    void clicksSnapToTheGrid();
    void pointerReadout();
    void spaceTicks();
    void labelPlaces_data();
    void labelPlaces();
    void labelPlacesAsHalvingFinds();
    void segmentsNearEveryPoint();
    void withinAsHypot();
    void planeLabelsOffTheOutline_data();
    void planeLabelsOffTheOutline();
    void spaceLabelsOffTheOutline_data();
    void spaceLabelsOffTheOutline();
    void thickLines_data();
    void thickLines();
    void hiddenEdges_data();
    void hiddenEdges();
    void dashedOnTheSurface_data();
    void dashedOnTheSurface();
    void offGivesTheSamePixels_data();
    void offGivesTheSamePixels();
    void exportedAsShown();
    void namesOnScreenAsWritten_data();
    void namesOnScreenAsWritten();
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
    LoadCorners({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}});
    const QImage before = testing::Grab(form->pb1);
    const QRect stretched = BoxOf(before, BlackPixel);
    QVERIFY2(std::abs(stretched.width() - stretched.height()) > 20,
             qPrintable(u"%1 x %2"_s.arg(stretched.width()).arg(stretched.height())));
    form->mniStejneMeritko1->trigger();
    const QRect equal = BoxOf(testing::Grab(form->pb1), BlackPixel);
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

// The options are the user's: in the configuration folder, and there at the next
// start of each workspace; a new user has them off.
void TestViewOptions::rememberedForTheUser()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    const auto planeOptions = [](TForm2* f) {
        return QList<QAction*>{f->mniStejneMeritko1, f->mniMrizka1, f->mniPopisky1, f->mniSilneCary1, f->mniPrichytit1,
                               f->mniSouradnice1};
    };
    const auto spaceOptions = [](TForm3* f) {
        return QList<QAction*>{f->mniMrizka1, f->mniPopisky1, f->mniSilneCary1, f->mniSkryteHrany1};
    };
    TForm2* form = OpenPlane();
    QVERIFY(form);
    for (QAction* option : planeOptions(form)) {
        QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
        option->trigger();
    }
    const QByteArray ini = testing::ReadBytes(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/zobrazeni.ini"_s);
    for (const char* key : {"stejneMeritko=true", "mrizka=true", "popisky=true", "silneCary=true", "prichytit=true",
                            "souradnice=true"})
        QVERIFY2(ini.contains(key), ini.constData());
    QVERIFY(!ini.contains("prostor"));
    form->close();
    delete form;
    form = OpenPlane();
    QVERIFY(form);
    for (QAction* option : planeOptions(form))
        QVERIFY2(option->isChecked(), qPrintable(option->objectName()));
    QVERIFY(form->pb1->ThickLines());
    form->close();
    delete form;

    // Space has options of its own, off until switched there.
    TForm3* space = OpenSpace();
    QVERIFY(space);
    for (QAction* option : spaceOptions(space)) {
        QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
        option->trigger();
    }
    space->close();
    delete space;
    space = OpenSpace();
    QVERIFY(space);
    for (QAction* option : spaceOptions(space))
        QVERIFY2(option->isChecked(), qPrintable(option->objectName()));

    common::ClearViewOptions();
    testing::ResetProgramState();
    form = OpenPlane();
    QVERIFY(form);
    for (QAction* option : planeOptions(form))
        QVERIFY(!option->isChecked());
    QVERIFY(!form->pb1->ThickLines());
}

void TestViewOptions::gridSteps_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("step"); // 0: no grid
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("100 units over 800 pixels: 5") << -50.0 << 50.0 << 800 << 5.0 << -10 << 10;
    QTest::newRow("100 units over 500 pixels: 10") << -50.0 << 50.0 << 500 << 10.0 << -5 << 5;
    QTest::newRow("100 units over 300 pixels: 20") << -50.0 << 50.0 << 300 << 20.0 << -2 << 2;
    QTest::newRow("a power of ten exactly") << 0.0 << 1000.0 << 40 << 1000.0 << 0 << 1;
    QTest::newRow("reversed: the same lines") << 50.0 << -50.0 << 800 << 5.0 << -10 << 10;
    QTest::newRow("off the origin") << 1000.25 << 1001.0 << 600 << 0.05 << 20005 << 20020;
    QTest::newRow("tiny") << 0.0 << 1e-9 << 800 << 5e-11 << 0 << 20;
    QTest::newRow("huge") << -1e12 << 1e12 << 800 << 1e11 << -10 << 10;
    QTest::newRow("near the largest double") << -1e307 << 1e307 << 800 << 1e306 << -10 << 10;
    QTest::newRow("no pixels") << -50.0 << 50.0 << 0 << 0.0 << 0 << -1;
    QTest::newRow("no width") << 5.0 << 5.0 << 800 << 0.0 << 0 << -1;
    QTest::newRow("beyond the doubles") << -1e308 << 1e308 << 800 << 0.0 << 0 << -1;
    QTest::newRow("subnormal width") << 0.0 << 1e-320 << 800 << 0.0 << 0 << -1;
    QTest::newRow("not a number") << 0.0 << std::nan("") << 800 << 0.0 << 0 << -1;
}

// A step of 1, 2 or 5 times a power of ten, the least whose lines are 40 pixels
// or more apart; the lines are its multiples within the range.
void TestViewOptions::gridSteps()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, pixels);
    QFETCH(double, step);
    QFETCH(int, first);
    QFETCH(int, last);
    const plane::AxisGrid grid = plane::GridOf(from, to, pixels);
    if (step == 0.0) {
        QVERIFY(grid.Empty());
        return;
    }
    QVERIFY2(std::fabs(grid.step - step) <= 1e-12 * step, qPrintable(QString::number(grid.step, 'g', 17)));
    QCOMPARE(grid.first, first);
    QCOMPARE(grid.last, last);
    const double pixelsPerUnit = pixels / std::fabs(to - from);
    QVERIFY(grid.step * pixelsPerUnit >= 40.0 * (1 - 1e-12));
    QCOMPARE(grid.Value(0), 0.0);
    QVERIFY(!std::signbit(grid.Value(0)));
}

void TestViewOptions::gridOnTheSurface_data()
{
    QTest::addColumn<QList<double>>("world"); // xmin, ymin, xmax, ymax
    QTest::newRow("as at the start") << QList<double>{-50, -50, 50, 50};
    QTest::newRow("tiny") << QList<double>{0, 0, 1e-9, 1e-9};
    QTest::newRow("huge") << QList<double>{-1e12, -1e12, 1e12, 1e12};
    QTest::newRow("reversed x") << QList<double>{50, -50, -50, 50};
    QTest::newRow("off the origin") << QList<double>{1000.25, 2000, 1001, 2003};
}

// On the surface: light lines, 40 to 100 pixels apart, at world values that are
// whole multiples of a step of 1, 2 or 5 times a power of ten, across and down.
void TestViewOptions::gridOnTheSurface()
{
    QFETCH(QList<double>, world);
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->chk9->setChecked(false);
    form->mniSmazat1->trigger();
    form->WorldWindow = plane::WorldRect{world[0], world[1], world[2], world[3]};
    form->mniMrizka1->trigger();
    const QImage image = testing::Grab(form->pb1);
    const QRgb tone = qRgb(204, 204, 204); // four parts white to one of black
    const plane::WorldScreenMapping m = form->Mapping();
    for (const bool across : {true, false}) {
        // The lines met along the middle row (across) or column (down).
        QList<int> lines;
        const int length = across ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            const QPoint p = across ? QPoint(i, image.height() / 2 + 7) : QPoint(image.width() / 2 + 7, i);
            if ((image.pixel(p) & 0xFFFFFF) == (tone & 0xFFFFFF))
                lines << i;
        }
        QVERIFY2(lines.size() >= 3, qPrintable(QString::number(lines.size())));
        const auto value = [&](int i) { return across ? m.ScreenToWorldX(i) : m.ScreenToWorldY(i); };
        const double step = std::fabs(value(lines[1]) - value(lines[0]));
        const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double unit = step / power; // 1, 2, 5 or (just under) 10, give or take a pixel
        const double pixel = std::fabs(value(1) - value(0));
        QVERIFY2(std::any_of(std::begin({1.0, 2.0, 5.0, 10.0}), std::end({1.0, 2.0, 5.0, 10.0}),
                             [&](double u) { return std::fabs(unit - u) * power < 2 * pixel; }),
                 qPrintable(QString::number(step, 'g', 17)));
        const double round = std::round(unit) * power;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0)
                QVERIFY2(lines[k] - lines[k - 1] >= 39 && lines[k] - lines[k - 1] <= 101,
                         qPrintable(u"%1 %2"_s.arg(lines[k - 1]).arg(lines[k])));
            const double multiple = value(lines[k]) / round;
            QVERIFY2(std::fabs(multiple - std::round(multiple)) * round <= pixel,
                     qPrintable(QString::number(value(lines[k]), 'g', 17)));
        }
    }
    form->mniMrizka1->trigger();
    QCOMPARE(CountOf(testing::Grab(form->pb1), tone), 0);
}

// The numbers: along the axes where they are shown, at the bottom and left edges
// otherwise; in the locale's decimal separator (as an SVG export writes them).
void TestViewOptions::gridNumbers()
{
    testing::TempWorkDir dir;
    testing::LocaleScope locale(u"cs_CZ"_s);
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->mniSmazat1->trigger();
    form->WorldWindow = plane::WorldRect{-0.5, -0.5, 0.5, 0.5};
    form->chk9->setChecked(true);
    const QImage axesOnly = testing::Grab(form->pb1);
    form->mniMrizka1->trigger();
    const QImage withAxes = testing::Grab(form->pb1);
    const plane::WorldScreenMapping m = form->Mapping();
    const int axisRow = m.WorldToScreenY(0.0);
    const int axisColumn = m.WorldToScreenX(0.0);
    // Dark pixels: the numbers' and the axes' (the grid's lines are light).
    const auto darkIn = [](const QImage& image, const QRect& band) {
        int n = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const QRect belowAxis(0, axisRow + 2, withAxes.width(), 14);
    const QRect besideAxis(axisColumn + 2, 0, 40, withAxes.height());
    const QRect bottom(0, withAxes.height() - 16, withAxes.width(), 16);
    QVERIFY(darkIn(withAxes, belowAxis) > darkIn(axesOnly, belowAxis) + 40);
    QVERIFY(darkIn(withAxes, besideAxis) > darkIn(axesOnly, besideAxis) + 40);
    QCOMPARE(darkIn(withAxes, bottom), darkIn(axesOnly, bottom));
    form->chk9->setChecked(false);
    const QImage edges = testing::Grab(form->pb1);
    QVERIFY(darkIn(edges, bottom) > 40);
    QVERIFY(darkIn(edges, QRect(0, 0, 40, edges.height())) > 40);
    QCOMPARE(darkIn(edges, belowAxis.adjusted(60, 0, -60, 0)), 0);

    const QString svg = dir.Path(u"mrizka.svg"_s);
    common::WriteProblem problem;
    QVERIFY2(common::ExportPicture(*form->pb1, svg, problem), qPrintable(problem.reason));
    const QString text = QString::fromUtf8(testing::ReadBytes(svg));
    for (const QString& number : {u">0,2<"_s, u">-0,4<"_s, u">0<"_s})
        QVERIFY2(text.contains(number), qPrintable(number));
    QVERIFY(!text.contains(u">0.2<"_s));
}

// Space: a tick every 50 units along each axis, with its number; none without
// the option, and none with the axes hidden.
void TestViewOptions::spaceTicks()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    TForm3* form = OpenSpace();
    QVERIFY(form);
    form->btn2Click(); // no solid: the axes alone
    form->chk7->setChecked(true);
    const QImage plain = testing::Grab(form->pb1);
    form->mniMrizka1->trigger();
    const QImage ticked = testing::Grab(form->pb1);
    const space::SpaceScreenMapping screen = space::ScreenMapping();
    const struct {
        double x, y, z;
    } ticks[] = {{50, 0, 0}, {100, 0, 0}, {150, 0, 0}, {0, 50, 0}, {0, 100, 0}, {0, 150, 0}, {0, 0, 50}, {0, 0, 100}};
    for (const auto& t : ticks) {
        const QPoint p(screen.ToScreenX(space::ProjectX(t.x, t.y, t.z)), screen.ToScreenY(space::ProjectY(t.x, t.y, t.z)));
        // The mark across the axis and the number beside it.
        QVERIFY2(ChangedNear(ticked, plain, p, 14) > 12,
                 qPrintable(u"%1 %2 %3"_s.arg(t.x).arg(t.y).arg(t.z)));
    }
    form->chk7->setChecked(false);
    QCOMPARE(CountOf(testing::Grab(form->pb1), RedPixel), 0);
}

void TestViewOptions::labelPlaces_data()
{
    QTest::addColumn<QList<QPointF>>("directions");
    QTest::newRow("none") << QList<QPointF>{};
    QTest::newRow("one line") << QList<QPointF>{{10, 0}};
    QTest::newRow("a right angle") << QList<QPointF>{{10, 0}, {0, 10}};
    QTest::newRow("a sharp angle") << QList<QPointF>{{10, 0}, {10, 1}};
    QTest::newRow("a reflex corner") << QList<QPointF>{{10, 0}, {-10, 1}};
    QTest::newRow("three lines of a cube corner") << QList<QPointF>{{-94, 34}, {94, 34}, {0, -100}};
    QTest::newRow("a line through") << QList<QPointF>{{0, -60}, {0, 30}, {-94, 34}};
    QTest::newRow("a zero line ignored") << QList<QPointF>{{0, 0}, {10, 0}, {0, 10}};
}

// A name's box keeps a margin from the vertex and from every line leaving it.
void TestViewOptions::labelPlaces()
{
    QFETCH(QList<QPointF>, directions);
    const QPointF at(100, 100);
    for (const QSizeF size : {QSizeF(14, 13), QSizeF(40, 20)}) {
        const QRectF box = common::LabelBox(at, std::span(directions.constData(), directions.size()), size, 3.0);
        QCOMPARE(box.size(), size);
        QVERIFY(!box.adjusted(-2.9, -2.9, 2.9, 2.9).contains(at));
        for (const QPointF& d : directions) {
            if (d.isNull())
                continue;
            const QPointF far = at + d * (1000 / std::hypot(d.x(), d.y()));
            // The box's corners and middle stay clear of the line.
            for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(), box.center()})
                QVERIFY2(DistanceToSegment(corner, at, far) >= 2.9 || !box.contains(corner),
                         qPrintable(u"%1,%2"_s.arg(corner.x()).arg(corner.y())));
            // No point of the line within the box (sampled every half pixel).
            for (double t = 0; t <= 1000; t += 0.5) {
                const QPointF p = at + (far - at) * (t / 1000);
                QVERIFY2(!box.adjusted(-2.9, -2.9, 2.9, 2.9).contains(p), qPrintable(u"%1,%2"_s.arg(p.x()).arg(p.y())));
            }
        }
    }
}

// The place found is the plain search's to the last bit, for the lines of pixel
// pictures (whole steps, axis-parallel, parallel and opposite to each other,
// repeated, zero), fractional ones and the hairline cases in between.
void TestViewOptions::labelPlacesAsHalvingFinds()
{
    QRandomGenerator random(39);
    const auto whole = [&](int range) { return double(random.bounded(2 * range + 1) - range); };
    for (int round = 0; round < 200000; ++round) {
        QList<QPointF> directions;
        const int count = random.bounded(round % 7 == 0 ? 18 : 6);
        for (int i = 0; i < count; ++i) {
            switch (random.bounded(round % 5 == 0 ? 7 : 6)) {
            case 0: directions.append({whole(300), whole(300)}); break;
            case 1: directions.append({whole(3), whole(3)}); break;
            case 2: directions.append(random.bounded(2) ? QPointF(0, whole(200)) : QPointF(whole(200), 0)); break;
            case 3:
                // Along or against one before it.
                if (!directions.isEmpty())
                    directions.append(directions.back() * (random.bounded(2) ? whole(4) : 0.5));
                break;
            case 4: directions.append({random.generateDouble() * 600 - 300, random.generateDouble() * 600 - 300}); break;
            case 5: directions.append({whole(300), 1e-12 * whole(5)}); break;
            default:
                // Of lengths whose squares overflow or vanish.
                directions.append(QPointF(whole(9), whole(9)) * (random.bounded(2) ? 1e160 : random.bounded(2) ? 1e-160 : 1e-310));
                break;
            }
        }
        QSizeF size(random.bounded(1, 80), random.bounded(2) ? 13 : random.bounded(8, 40));
        double margin = 3.0 + random.bounded(3);
        if (round % 3 == 0) {
            // Half sides of 25 or 50 pixels, multiples of the halving's last step,
            // and lines along the axes: reaches on the very places it visits.
            const QList<QPointF> axes{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {7, 7}, {-3, 3}};
            directions.clear();
            for (int i = random.bounded(4); i > 0; --i)
                directions.append(axes[random.bounded(int(axes.size()))] * whole(50));
            margin = 3.0;
            size = QSizeF(random.bounded(2) ? 44 : 94, random.bounded(2) ? 44 : 94);
        }
        const QPointF at(whole(500), whole(500));
        const QRectF expected = HalvingLabelBox(at, directions, size, margin);
        const QRectF box = common::LabelBox(at, std::span(directions.constData(), directions.size()), size, margin);
        if (box != expected || box.left() != expected.left() || box.top() != expected.top()) {
            QString text;
            for (const QPointF& d : directions)
                text += u"(%1, %2) "_s.arg(d.x(), 0, 'g', 17).arg(d.y(), 0, 'g', 17);
            QFAIL(qPrintable(u"round %1, size %2 x %3, margin %4: %5: %6, %7 against %8, %9"_s.arg(round)
                                 .arg(size.width()).arg(size.height()).arg(margin).arg(text)
                                 .arg(box.left(), 0, 'g', 17).arg(box.top(), 0, 'g', 17)
                                 .arg(expected.left(), 0, 'g', 17).arg(expected.top(), 0, 'g', 17)));
        }
    }
}

// Every segment that comes within the reach of a point is listed for it, in
// the segments' order, over points scattered, in a line, at one place, and
// segments long, short, steep, flat, outside the points' area, of one point and
// reaching infinity.
void TestViewOptions::segmentsNearEveryPoint()
{
    QRandomGenerator random(3902);
    const auto distance = [](QPointF p, QPointF a, QPointF b) {
        const long double dx = (long double)b.x() - a.x();
        const long double dy = (long double)b.y() - a.y();
        const long double length2 = dx * dx + dy * dy;
        long double t = length2 > 0 ? ((p.x() - (long double)a.x()) * dx + (p.y() - (long double)a.y()) * dy) / length2 : 0;
        t = std::clamp<long double>(t, 0, 1);
        return std::hypot((long double)a.x() + t * dx - p.x(), (long double)a.y() + t * dy - p.y());
    };
    for (int round = 0; round < 400; ++round) {
        const double spread = round % 3 == 0 ? 5.0 : round % 3 == 1 ? 700.0 : 100000.0;
        const auto coordinate = [&] { return std::round((random.generateDouble() * 2 - 1) * spread); };
        std::vector<QPointF> points;
        const int pointCount = random.bounded(1, 120);
        for (int i = 0; i < pointCount; ++i)
            points.push_back(round % 7 == 0 ? QPointF(coordinate(), 3) : round % 11 == 0 ? QPointF(4, 4) : QPointF(coordinate(), coordinate()));
        std::vector<common::SegmentsNear::Segment> segments;
        const int segmentCount = random.bounded(0, 200);
        for (int k = 0; k < segmentCount; ++k) {
            const QPointF p = points[std::size_t(random.bounded(pointCount))];
            QPointF a = random.bounded(4) ? p : QPointF(coordinate(), coordinate());
            QPointF b;
            switch (random.bounded(6)) {
            case 0: b = a; break;
            case 1: b = a + QPointF(random.bounded(3), 0); break;
            case 2: b = QPointF(a.x(), coordinate()); break;
            case 3: b = QPointF(coordinate(), a.y() + random.bounded(-2, 3)); break;
            default: b = QPointF(coordinate(), coordinate()); break;
            }
            // Through a point's neighbourhood, a fraction off it.
            if (random.bounded(3) == 0) {
                const QPointF off(random.generateDouble() * 4 - 2, random.generateDouble() * 4 - 2);
                a = p + off + (p - b);
            }
            segments.push_back({k * 2 + 1, a, b});
        }
        if (round % 13 == 0)
            segments.push_back({9999, {0, 0}, {std::numeric_limits<double>::infinity(), 1}});
        const double reach = random.bounded(2) ? 2.0 : 0.5;
        const common::SegmentsNear near(segments, points, reach);
        for (const QPointF& p : points) {
            const std::span<const int> listed = near.Near(p);
            QVERIFY(std::is_sorted(listed.begin(), listed.end()));
            for (const auto& s : segments) {
                const bool infinite = !std::isfinite(s.b.x());
                if (infinite || distance(p, s.a, s.b) < reach)
                    QVERIFY2(std::binary_search(listed.begin(), listed.end(), s.index),
                             qPrintable(u"round %1: segment %2 not listed at %3, %4"_s.arg(round).arg(s.index).arg(p.x()).arg(p.y())));
            }
        }
    }
    // No points: nothing near.
    const std::vector<common::SegmentsNear::Segment> one{{1, {0, 0}, {10, 10}}};
    QVERIFY(common::SegmentsNear(one, {}, 2.0).Near({5, 5}).empty());
}

// Within tells what hypot tells, at the bound, a hair either side of it, and for
// squares that vanish or overflow.
void TestViewOptions::withinAsHypot()
{
    QRandomGenerator random(3903);
    const double huge = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::array<double, 3>> cases{{0, 0, 2}, {2, 0, 2}, {0, -2, 2}, {std::sqrt(2.0), std::sqrt(2.0), 2},
                                             {1e-200, 1e-200, 2}, {1e200, 0, 2}, {huge, huge, 2}, {inf, 0, 2},
                                             {std::nan(""), 0, 2}, {3, 4, 5}, {3, 4, 1e-300}, {1e-310, 0, 1e-300}};
    for (int i = 0; i < 200000; ++i) {
        const double angle = random.generateDouble() * 2 * std::numbers::pi;
        const double bound = i % 2 ? 2.0 : std::ldexp(1.0, random.bounded(-20, 20));
        const double r = bound * (1 + (random.generateDouble() * 2 - 1) * std::ldexp(1.0, -random.bounded(0, 60)));
        cases.push_back({r * std::cos(angle), r * std::sin(angle), bound});
        cases.push_back({std::nextafter(r, 0.0), 0.0, bound});
    }
    for (const auto& [x, y, bound] : cases)
        QVERIFY2(common::Within(x, y, bound) == (std::hypot(x, y) < bound),
                 qPrintable(u"%1, %2 within %3"_s.arg(x, 0, 'g', 17).arg(y, 0, 'g', 17).arg(bound, 0, 'g', 17)));
}

void TestViewOptions::planeLabelsOffTheOutline_data()
{
    QTest::addColumn<QList<double>>("points"); // x, y pairs; the polygon closed
    QTest::newRow("triangle") << QList<double>{-30, -20, 30, -20, 0, 30};
    QTest::newRow("square") << QList<double>{-20, -20, 20, -20, 20, 20, -20, 20};
    QTest::newRow("concave arrow") << QList<double>{-30, -30, 0, -10, 30, -30, 0, 30};
    QTest::newRow("ten vertices") << QList<double>{0, 40, 10, 10, 40, 10, 15, -5, 25, -35, 0, -15, -25, -35, -15, -5, -40, 10, -10, 10};
}

// Plane: each vertex's name beside it, none of it on the outline, none of the
// outline hidden; also after a track-bar step.
void TestViewOptions::planeLabelsOffTheOutline()
{
    QFETCH(QList<double>, points);
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->chk9->setChecked(false);
    common::PolygonColor = common::Red;
    plane::CPolygon polygon;
    const int n = static_cast<int>(points.size() / 2);
    polygon.SetVertexCount(n);
    for (int i = 0; i < n; ++i)
        polygon.SetVertex(i + 1, {points[2 * i], points[2 * i + 1]});
    plane::LoadPolygon(polygon);
    form->zadavani21->trigger();
    for (int step = 0; step < 2; ++step) {
        if (step == 1)
            form->trckbr2->setValue(form->trckbr2->value() + 30);
        const QImage plain = testing::Grab(form->pb1);
        form->mniPopisky1->trigger();
        const QImage named = testing::Grab(form->pb1);
        form->mniPopisky1->trigger();
        const plane::WorldScreenMapping m = form->Mapping();
        const plane::CPolygon& shown = *plane::CurrentPolygon;
        const QPoint centre(m.WorldToScreenX(shown.GetCentre().x), m.WorldToScreenY(shown.GetCentre().y));
        const QRect letterS(centre - QPoint(4, 4), QSize(22, 24));
        QCOMPARE(CountOf(named, RedPixel), CountOf(plain, RedPixel));
        const QList<QPoint> touching = TextOnOutline(named, plain, letterS);
        QVERIFY2(touching.isEmpty(), qPrintable(u"%1,%2"_s.arg(touching.value(0).x()).arg(touching.value(0).y())));
        for (int i = 1; i <= n; ++i) {
            const QPoint p(m.WorldToScreenX(shown.GetVertex(i).x), m.WorldToScreenY(shown.GetVertex(i).y));
            QVERIFY2(ChangedNear(named, plain, p, 26) > 10, qPrintable(u"V%1"_s.arg(i)));
        }
    }
}

void TestViewOptions::spaceLabelsOffTheOutline_data()
{
    QTest::addColumn<QString>("solid");
    QTest::addColumn<QList<double>>("turn"); // degrees about X, Y, Z
    QTest::newRow("cube") << u"krychle.txt"_s << QList<double>{0, 0, 0};
    QTest::newRow("cube turned") << u"krychle.txt"_s << QList<double>{20, 0, 30};
    QTest::newRow("cuboid") << u"kvadr.txt"_s << QList<double>{0, 0, 0};
    QTest::newRow("frustum") << u"komjehlan.txt"_s << QList<double>{0, 0, 0};
}

// Space: each vertex's name in the widest angle its edges leave, none of it on
// an edge, no edge hidden by it.
void TestViewOptions::spaceLabelsOffTheOutline()
{
    QFETCH(QString, solid);
    QFETCH(QList<double>, turn);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    TForm3* form = OpenSpace();
    QVERIFY(form);
    form->chk7->setChecked(false);
    common::PolygonColor = common::Red;
    form->LoadSolid(u"./objekty/"_s + solid);
    QVERIFY(space::ApplyOwnMatrix(Turn(turn[0], turn[1], turn[2])));
    const QImage plain = testing::Grab(form->pb1);
    form->mniPopisky1->trigger();
    const QImage named = testing::Grab(form->pb1);
    QCOMPARE(CountOf(named, RedPixel), CountOf(plain, RedPixel));
    const QList<QPoint> touching = TextOnOutline(named, plain);
    QVERIFY2(touching.isEmpty(), qPrintable(u"%1,%2"_s.arg(touching.value(0).x()).arg(touching.value(0).y())));
    for (int i = 1; i <= space::CurrentSolid->GetVertexCount(); ++i)
        QVERIFY2(ChangedNear(named, plain, Pixel(*space::CurrentSolid, i).toPoint(), 30) > 10,
                 qPrintable(u"V%1"_s.arg(i)));
}

void TestViewOptions::thickLines_data() { testing::BothWorkspaces(); }

// "Silné čáry": the axes three pixels wide instead of one, the texts larger.
void TestViewOptions::thickLines()
{
    QFETCH(bool, space);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = space ? static_cast<common::WorkspaceWindow*>(OpenSpace()) : OpenPlane();
    QVERIFY(form);
    ShowAxes(form, true);
    // The axes across a row (space: the upright one) or down a column (plane:
    // the level one); the height of the text "+z" (space) or "S" (plane).
    const auto measure = [&] {
        const QImage image = testing::Grab(form->pb1);
        int width = 0;
        if (space) {
            const space::SpaceScreenMapping screen = space::ScreenMapping();
            width = testing::CountInRow(image, screen.ToScreenY(space::ProjectY(0, 0, 130)), RedPixel);
            // The "+" of "+z", left of the axis's end (the text's top left corner).
            const QPoint end(screen.ToScreenX(space::ProjectX(0, 0, 160)), screen.ToScreenY(space::ProjectY(0, 0, 160)));
            const QRect plus(end + QPoint(-10, 0), QSize(9, 30));
            QImage blank = image.copy(plus);
            blank.fill(image.pixel(0, 0));
            return std::pair(width, ChangedBox(image.copy(plus), blank).height());
        }
        width = testing::CountInColumn(image, 20, BlackPixel);
        ShowAxes(form, false);
        const QImage axesless = testing::Grab(form->pb1);
        ShowAxes(form, true);
        const plane::WorldScreenMapping m = plane::Form2->Mapping();
        const QRect s(QPoint(m.WorldToScreenX(1) + 3, m.WorldToScreenY(1) + 3), QSize(30, 30)); // the square's "S"
        QImage blank = axesless.copy(s);
        blank.fill(axesless.pixel(s.topLeft() + QPoint(29, 29)));
        return std::pair(width, ChangedBox(axesless.copy(s), blank).height());
    };
    const auto [thin, small] = measure();
    QCOMPARE(thin, 1);
    form->mniSilneCary1->trigger();
    const auto [thick, large] = measure();
    QCOMPARE(thick, 3);
    QVERIFY2(small > 5 && large >= small * 13 / 10, qPrintable(u"%1 %2"_s.arg(small).arg(large)));
}

void TestViewOptions::hiddenEdges_data()
{
    QTest::addColumn<QString>("solid");
    QTest::addColumn<QList<double>>("turn"); // degrees about X, Y, Z
    QTest::addColumn<QList<int>>("hidden");   // empty: the edges at the farthest corner
    const QList<int> corner;
    QTest::newRow("cube") << u"krychle.txt"_s << QList<double>{0, 0, 0} << QList<int>{1, 4, 9};
    QTest::newRow("cube, half a turn about Z") << u"krychle.txt"_s << QList<double>{0, 0, 180} << QList<int>{2, 3, 11};
    QTest::newRow("cube, half a turn about X") << u"krychle.txt"_s << QList<double>{180, 0, 0} << QList<int>{7, 8, 12};
    QTest::newRow("cube, tilted") << u"krychle.txt"_s << QList<double>{30, 0, 45} << corner;
    QTest::newRow("cube, upside down and turned") << u"krychle.txt"_s << QList<double>{160, 20, 70} << corner;
    QTest::newRow("cube, on its side") << u"krychle.txt"_s << QList<double>{0, 100, -15} << corner;
    QTest::newRow("cuboid") << u"kvadr.txt"_s << QList<double>{0, 0, 0} << QList<int>{1, 4, 9};
    QTest::newRow("cuboid, tilted") << u"kvadr.txt"_s << QList<double>{-40, 10, 120} << corner;
    QTest::newRow("frustum") << u"komjehlan.txt"_s << QList<double>{0, 0, 0} << QList<int>{1, 4, 9};
    QTest::newRow("frustum, half a turn about Z") << u"komjehlan.txt"_s << QList<double>{0, 0, 180} << QList<int>{2, 3, 11};
    QTest::newRow("frustum, upside down") << u"komjehlan.txt"_s << QList<double>{180, 0, 0} << QList<int>{7, 8, 12};
}

// The edges on faces turned away only: the stock solids (whose faces are not all
// listed the same way round) in several orientations.
void TestViewOptions::hiddenEdges()
{
    QFETCH(QString, solid);
    QFETCH(QList<double>, turn);
    QFETCH(QList<int>, hidden);
    space::CTeleso s = StockSolid(solid);
    QVERIFY(s.GetFaceCount() > 0);
    QVERIFY(s.Transform(Turn(turn[0], turn[1], turn[2])));
    QCOMPARE(Members(space::HiddenEdges(s)), hidden.isEmpty() ? EdgesAtFarthestCorner(s) : hidden);
}

void TestViewOptions::dashedOnTheSurface_data()
{
    QTest::addColumn<QList<double>>("turn"); // degrees about X, Y, Z
    QTest::newRow("as loaded") << QList<double>{0, 0, 0};
    QTest::newRow("half a turn about Z") << QList<double>{0, 0, 180};
    QTest::newRow("tilted") << QList<double>{30, 0, 45};
}

// On the surface: the cube's hidden edges dashed, every other edge whole; the
// same cube without faces, or with one face missing, drawn as without the option.
void TestViewOptions::dashedOnTheSurface()
{
    QFETCH(QList<double>, turn);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    QByteArray cube = testing::ReadBytes(testing::SourceDir() + u"/objekty/krychle.txt"_s);
    const qsizetype faces = cube.indexOf("6 pocet sten");
    dir.Write(u"objekty/bez_sten.txt"_s, cube.left(faces) + "0 pocet sten\n");
    dir.Write(u"objekty/bez_jedne_steny.txt"_s, cube.left(faces) + "5 pocet sten\n1 2 3 4\n5 6 7 8\n1 2 6 5\n2 3 7 6\n3 4 8 7\n");
    TForm3* form = OpenSpace();
    QVERIFY(form);
    form->chk7->setChecked(false);
    QVERIFY(space::ApplyOwnMatrix(Turn(turn[0], turn[1], turn[2])));
    form->mniSkryteHrany1->trigger();
    const QImage image = testing::Grab(form->pb1);
    const space::CTeleso& cube3 = *space::CurrentSolid;
    const QList<int> hidden = EdgesAtFarthestCorner(cube3);
    int measured = 0;
    for (int k = 1; k <= cube3.GetEdgeCount(); ++k) {
        const double share = InkedShare(image, cube3, k, BlackPixel);
        if (share < 0) {
            QVERIFY2(!hidden.contains(k), qPrintable(u"hidden edge %1 is not on its own anywhere"_s.arg(k)));
            continue;
        }
        ++measured;
        if (hidden.contains(k))
            QVERIFY2(share > 0.4 && share < 0.85, qPrintable(u"edge %1: %2"_s.arg(k).arg(share)));
        else
            QVERIFY2(share > 0.97, qPrintable(u"edge %1: %2"_s.arg(k).arg(share)));
    }
    QVERIFY(measured >= 8);

    for (const QString& name : {u"bez_sten.txt"_s, u"bez_jedne_steny.txt"_s}) {
        form->LoadSolid(u"./objekty/"_s + name);
        QVERIFY(space::ApplyOwnMatrix(Turn(turn[0], turn[1], turn[2])));
        const QImage dashed = testing::Grab(form->pb1);
        form->mniSkryteHrany1->trigger();
        QVERIFY2(testing::Grab(form->pb1) == dashed, qPrintable(name));
        form->mniSkryteHrany1->trigger();
    }
}

void TestViewOptions::offGivesTheSamePixels_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("option");
    for (const char* option : {"mniStejneMeritko1", "mniMrizka1", "mniPopisky1", "mniSilneCary1"})
        QTest::newRow((std::string("plane, ") + option).c_str()) << false << QString::fromLatin1(option);
    for (const char* option : {"mniMrizka1", "mniPopisky1", "mniSilneCary1", "mniSkryteHrany1"})
        QTest::newRow((std::string("space, ") + option).c_str()) << true << QString::fromLatin1(option);
}

// Each option changes the picture, and switched off again gives the very pixels
// of the program without it.
void TestViewOptions::offGivesTheSamePixels()
{
    QFETCH(bool, space);
    QFETCH(QString, option);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = space ? static_cast<common::WorkspaceWindow*>(OpenSpace()) : OpenPlane();
    QVERIFY(form);
    ShowAxes(form, true);
    if (!space)
        testing::LoadPlaneTriangle();
    QAction* action = form->findChild<QAction*>(option);
    QVERIFY(action);
    const QImage before = testing::Grab(form->pb1);
    action->trigger();
    QVERIFY(testing::Grab(form->pb1) != before);
    action->trigger();
    QCOMPARE(testing::Grab(form->pb1), before);
}

// Exported as shown: an SVG holds the vertices' names and the grid's numbers as
// text and draws three-pixel lines; a PNG is the surface's picture on white.
void TestViewOptions::exportedAsShown()
{
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->chk9->setChecked(true);
    for (QAction* option : {form->mniMrizka1, form->mniPopisky1, form->mniSilneCary1})
        option->trigger();
    common::WriteProblem problem;
    QVERIFY2(common::ExportPicture(*form->pb1, dir.Path(u"obrazek.svg"_s), problem), qPrintable(problem.reason));
    const QString svg = QString::fromUtf8(testing::ReadBytes(dir.Path(u"obrazek.svg"_s)));
    for (const QString& text : {u">V1<"_s, u">V4<"_s, u">20<"_s, u"stroke-width=\"3\""_s})
        QVERIFY2(svg.contains(text), qPrintable(text));
    QVERIFY2(common::ExportPicture(*form->pb1, dir.Path(u"obrazek.png"_s), problem), qPrintable(problem.reason));
    QCOMPARE(QImage(dir.Path(u"obrazek.png"_s)).convertToFormat(QImage::Format_RGB32), testing::GrabOnWhite(form->pb1));
}

void TestViewOptions::namesOnScreenAsWritten_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("thick");
    QTest::newRow("plane") << false << false;
    QTest::newRow("plane, thick lines") << false << true;
    QTest::newRow("space") << true << false;
    QTest::newRow("space, thick lines") << true << true;
}

// The names, the grid's numbers and the axes' names on their boxes as the window
// shows them on the screen, written from their kept pixels, are the pixels the
// painter writes for the texts themselves (as on paper, on white).
void TestViewOptions::namesOnScreenAsWritten()
{
    QFETCH(bool, space);
    QFETCH(bool, thick);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = space ? static_cast<common::WorkspaceWindow*>(OpenSpace()) : OpenPlane();
    QVERIFY(form);
    ShowAxes(form, true);
    for (QAction* option : {form->mniMrizka1, form->mniPopisky1})
        option->trigger();
    if (thick)
        form->mniSilneCary1->trigger();
    if (space) {
        static_cast<TForm3*>(form)->mniKrychle1->trigger();
    } else {
        LoadCorners({{30, 2}, {-12, -38}, {-43, 3}, {-2, 41}, {48, -47}});
    }
    QPalette white = form->pb1->palette();
    white.setColor(QPalette::Window, Qt::white);
    form->pb1->setPalette(white);
    form->pb1->update();
    testing::OnScreen(form->pb1); // the texts' pixels are made when they come again
    const long long before = form->pb1->TextsFromPixels();
    form->pb1->update();
    const QImage shown = testing::OnScreen(form->pb1);
    QVERIFY2(form->pb1->TextsFromPixels() > before + 2, qPrintable(QString::number(form->pb1->TextsFromPixels() - before)));
    QImage written(form->pb1->size(), QImage::Format_RGB32);
    written.setDotsPerMeterX(qRound(form->pb1->logicalDpiX() / 0.0254));
    written.setDotsPerMeterY(qRound(form->pb1->logicalDpiY() / 0.0254));
    {
        QPainter painter(&written);
        form->pb1->PaintVectors(painter);
    }
    QCOMPARE(shown, written);
}

void TestViewOptions::gridNumbersKeepClear_data()
{
    QTest::addColumn<bool>("thick");
    QTest::addColumn<bool>("axes");
    for (const bool thick : {false, true})
        for (const bool axes : {false, true})
            QTest::newRow((std::string(thick ? "thick lines" : "thin lines") + (axes ? ", axes" : ", no axes")).c_str())
                << thick << axes;
}

// The grid's numbers never touch a vertex's name, the centre's "S", an edge of
// the polygon or the surface's edge: what the paint writes, recorded, has a
// pixel of room around each number. The polygon's edges cross the rows of
// numbers, its vertices lie beside them.
void TestViewOptions::gridNumbersKeepClear()
{
    QFETCH(bool, thick);
    QFETCH(bool, axes);
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    ShowAxes(form, axes);
    for (QAction* option : {form->mniMrizka1, form->mniPopisky1})
        option->trigger();
    if (thick)
        form->mniSilneCary1->trigger();
    LoadCorners({{30, 2}, {-12, -38}, {-43, 3}, {-2, 41}, {1, -3}, {48, -47}});
    common::PolygonColor = common::MakeColour(255, 0, 0);
    common::AxisColor = common::MakeColour(0, 0, 255);

    RecordingDevice device(form->pb1->size(), form->pb1->logicalDpiY());
    {
        QPainter painter(&device);
        form->pb1->PaintVectors(painter);
    }
    const RecordingEngine& record = device.engine;
    const QColor numberColour(0, 0, 255);
    const QRectF surface(QPointF(0, 0), QSizeF(form->pb1->size()));
    QList<QRectF> names;
    QList<QLineF> edges;
    for (const auto& text : record.texts)
        if (text.colour != numberColour)
            names << text.box;
    for (const auto& line : record.lines)
        if (line.colour == QColor(255, 0, 0))
            edges << line.line;
    QVERIFY(names.size() >= 7); // V1 to V6 and S
    QVERIFY(edges.size() >= 6);
    int numbers = 0;
    const double reach = thick ? 1.5 : 0.5;
    for (const auto& text : record.texts) {
        if (text.colour != numberColour)
            continue;
        ++numbers;
        const QRectF box = text.box;
        QVERIFY2(surface.contains(box), qPrintable(text.text));
        for (const QRectF& name : names)
            QVERIFY2(!box.adjusted(-1, -1, 1, 1).intersects(name), qPrintable(text.text));
        // A line through the box grown by a pixel and the line's half width.
        const QRectF ring = box.adjusted(-1 - reach, -1 - reach, 1 + reach, 1 + reach);
        for (const QLineF& edge : edges) {
            bool crosses = false;
            for (int k = 0; k <= 400 && !crosses; ++k)
                crosses = ring.contains(edge.pointAt(k / 400.0));
            QVERIFY2(!crosses, qPrintable(text.text + u" touches an edge"_s));
        }
    }
    QVERIFY2(numbers >= 6, qPrintable(QString::number(numbers)));
}

void TestViewOptions::clicksSnapToTheGrid_data()
{
    QTest::addColumn<bool>("snapping");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("equalUnits");
    QTest::newRow("snapped") << true << false << false;
    QTest::newRow("snapped, equal units") << true << false << true;
    QTest::newRow("Shift: where clicked") << true << true << false;
    QTest::newRow("off: where clicked") << false << false << false;
}

// "Přichytit k mřížce": a click near a crossing of the grid's lines (the step
// "Mřížka" would choose, shown or not) puts the vertex exactly on it, and Info
// says so; with Shift, or with the option off, the vertex is where clicked,
// exactly as without the option.
void TestViewOptions::clicksSnapToTheGrid()
{
    QFETCH(bool, snapping);
    QFETCH(bool, shift);
    QFETCH(bool, equalUnits);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    form->mniSmazat1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    if (snapping)
        form->mniPrichytit1->trigger();
    if (equalUnits)
        form->mniStejneMeritko1->trigger();
    form->mniInfo1->trigger();
    const plane::WorldScreenMapping m = form->Mapping();
    const struct {
        plane::PlanePoint crossing;
        QString info;
    } corners[] = {{{10, -20}, u"10,00 ; -20,00"_s}, {{-30, 20}, u"-30,00 ; 20,00"_s}, {{0, 0}, u"0,00 ; 0,00"_s}};
    int i = 0;
    for (const auto& corner : corners) {
        // Two pixels right of and one below the crossing.
        const QPoint at(m.WorldToScreenX(corner.crossing.x) + 2, m.WorldToScreenY(corner.crossing.y) + 1);
        QTest::mouseClick(form->pb1, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, at);
        ++i;
        QCOMPARE(plane::CurrentPolygon->GetVertexCount(), i);
        const plane::PlanePoint v = plane::CurrentPolygon->GetVertex(i);
        if (snapping && !shift) {
            QCOMPARE(v.x, corner.crossing.x);
            QCOMPARE(v.y, corner.crossing.y);
            const QStringList info = common::Form6->Lines();
            QVERIFY2(info.filter(corner.info).size() == 1, qPrintable(info.join(u'\n')));
        } else {
            QCOMPARE(v.x, m.ScreenToWorldX(at.x()));
            QCOMPARE(v.y, m.ScreenToWorldY(at.y()));
            QVERIFY(v.x != corner.crossing.x);
        }
    }
}

// "Souřadnice ukazatele": the pointer's world coordinates in the surface's top
// right corner as the mouse moves, snapped when snapping is on; gone when the
// pointer leaves; never in an export.
void TestViewOptions::pointerReadout()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    TForm2* form = OpenPlane();
    QVERIFY(form);
    const QImage without = testing::Grab(form->pb1);
    form->mniSouradnice1->trigger();
    const plane::WorldScreenMapping m = form->Mapping();
    const QPoint at(m.WorldToScreenX(10) + 2, m.WorldToScreenY(-20) + 1);
    QTest::mouseMove(form->pb1, at);
    QTRY_COMPARE(form->PointerText(), u"x = "_s + common::FormatFixed(m.ScreenToWorldX(at.x()), 2) + u" ; y = "_s +
                                          common::FormatFixed(m.ScreenToWorldY(at.y()), 2));
    QVERIFY(form->PointerText().contains(u','));
    const QImage with = testing::Grab(form->pb1);
    QVERIFY(with != without);
    // The change is in the top right corner alone.
    const int corner = form->pb1->width() * 2 / 3;
    QCOMPARE(with.copy(0, 0, corner, with.height()), without.copy(0, 0, corner, without.height()));
    form->mniPrichytit1->trigger();
    QCOMPARE(form->PointerText(), u"x = 10,00 ; y = -20,00"_s);
    common::WriteProblem problem;
    QVERIFY2(common::ExportPicture(*form->pb1, dir.Path(u"obrazek.svg"_s), problem), qPrintable(problem.reason));
    QVERIFY(!QString::fromUtf8(testing::ReadBytes(dir.Path(u"obrazek.svg"_s))).contains(u"x = "_s));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->pb1, &leave);
    QCOMPARE(form->PointerText(), QString());
}

void TestViewOptions::optionsFileNotPlain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << u"fifo"_s << u"není obyčejný soubor"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s << u"je symbolický odkaz"_s;
    QTest::newRow("link to a plain file") << u"link"_s << u"je symbolický odkaz"_s;
    QTest::newRow("dangling link") << u"dangling"_s << u"je symbolický odkaz"_s;
    QTest::newRow("folder") << u"folder"_s << u"je to složka"_s;
    QTest::newRow("unreadable") << u"unreadable"_s << u"soubor nelze číst: chybí oprávnění"_s;
    QTest::newRow("1 GiB sparse") << u"huge"_s << u"soubor je větší než 64 KiB"_s;
}

// Something other than a plain file where the options are kept: the workspace
// opens at once with every option off, says once why they cannot be kept, and
// switching an option on neither reads nor replaces nor writes through it.
void TestViewOptions::optionsFileNotPlain()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == u"unreadable"_s && ::geteuid() == 0)
        QSKIP("root reads every file");
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    testing::ResetProgramState();
    const QString folder = testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString ini = folder + u"/zobrazeni.ini"_s;
    const QString target = dir.Path(u"cil.ini"_s);
    const QByteArray targetBytes = "[rovina]\nmrizka=true\n";
    QFile::remove(ini);
    QDir(ini).removeRecursively();
    if (kind == u"fifo"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    } else if (kind == u"zero"_s) {
        QVERIFY(QFile::link(u"/dev/zero"_s, ini));
    } else if (kind == u"link"_s) {
        dir.Write(u"cil.ini"_s, targetBytes);
        QVERIFY(QFile::link(target, ini));
    } else if (kind == u"dangling"_s) {
        QVERIFY(QFile::link(target, ini));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(ini));
    } else {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetBytes);
        if (kind == u"huge"_s)
            QVERIFY(file.resize(qint64(1) << 30));
        file.close();
        if (kind == u"unreadable"_s)
            QVERIFY(file.setPermissions({}));
    }
    QFileInfo before(ini);
    TForm2* form = OpenPlane();
    QVERIFY(form);
    QCOMPARE(messages.Texts(), QStringList{u"Volby zobrazení se neuchovají pro příští spuštění: soubor „"_s + ini + u"“ "_s +
                                           reason + u"."_s});
    QVERIFY(!form->mniMrizka1->isChecked());
    form->mniMrizka1->trigger();
    QVERIFY(form->mniMrizka1->isChecked());
    QCOMPARE(messages.Texts().size(), 1); // once
    const QFileInfo after(ini);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    if (kind == u"link"_s)
        QCOMPARE(testing::ReadBytes(target), targetBytes);
    if (kind == u"dangling"_s)
        QVERIFY(!QFileInfo::exists(target));
    form->close();
    delete form;
    // The option stays for this run.
    QVERIFY(common::ViewOption(u"rovina/mrizka"_s));
    testing::ResetProgramState();
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(ini);
    QDir(ini).removeRecursively();
}

QTEST_MAIN(TestViewOptions)
#include "test_view_options.moc"
