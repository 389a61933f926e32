// "Řetězec transformací": each kind of factor against its matrix written out by
// hand, and as a property (fixed points stay, reflections undo themselves); the
// order of the factors in the product and in the ghost; the window's commands,
// "Použít" as one action with its log line; the chain file and its refusals.
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/chain.h"
#include "model/common/numbers.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_chain.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/paint_box.h"
#include "ui/common/picture_export.h"
#include "model/common/file_writer.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Returns the table itself, not a copy: fileRoundTrip compares its address with the one the reader
// reports.
const common::ChainKinds& KindsOf(bool space) { return space ? space::SpaceChainKinds() : plane::PlaneChainKinds(); }

// Finds the kind's index by its keyword, so the tests don't depend on the order of the table. The
// values are passed on unchecked; their number has to fit the kind.
common::ChainLink Link(bool space, const char* keyword, std::vector<double> values, bool on = true)
{
    const common::ChainKinds& kinds = KindsOf(space);
    for (std::size_t k = 0; k < kinds.kinds.size(); ++k)
        if (std::string_view(kinds.kinds[k].keyword) == keyword)
            return {static_cast<int>(k), std::move(values), on};
    // A misspelt keyword ends the whole run, as qFatal does not return; that is also why no value
    // is returned after it.
    qFatal("no kind %s", keyword);
}

// Builds one factor outside a chain, about the origin unless a centre is given. The dot handed
// over is the decimal sign for the factor's name, hence the "0.5" in the names that
// eachKindsMatrix expects.
common::Factor FactorOf(bool space, const common::ChainLink& link, common::ChainPoint centre = {})
{
    return KindsOf(space).factor(link, centre, u"."_s);
}

// Seventeen significant digits tell any two doubles apart, so a failure message shows even a
// difference in the last bit.
QString Describe(const common::Factor& m)
{
    QStringList cells;
    for (int i = 0; i < m.n * m.n; ++i)
        cells << QString::number(m.cells[static_cast<std::size_t>(i)], 'g', 17);
    return cells.join(u' ');
}

// Compares the first n * n cells, row by row. The tolerance is relative for expected values above
// 1 and absolute below: 300 may be off by 3e-10, 0 by 1e-12. A list of the wrong length is a
// mismatch, not a partial comparison.
bool NearCells(const common::Factor& m, const QList<double>& cells)
{
    if (cells.size() != m.n * m.n)
        return false;
    for (int i = 0; i < cells.size(); ++i)
        if (std::fabs(m.cells[static_cast<std::size_t>(i)] - cells[i]) > 1e-12 * std::max(1.0, std::fabs(cells[i])))
            return false;
    return true;
}

// The same scheme as NearCells, but a thousand times looser, since a moved point adds up several
// rounded products. Plane points carry 0 as their third coordinate.
bool NearPoint(const common::ChainPoint& a, const common::ChainPoint& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) >
            1e-9 * std::max(1.0, std::fabs(b[static_cast<std::size_t>(i)])))
            return false;
    return true;
}

// The window of the open workspace's chain, shown.
common::ChainWindow* OpenChain(common::WorkspaceWindow* form)
{
    form->mniRetezec1->trigger();
    // Lets the events posted by the command run, so the window is shown and painted before a test
    // looks at it.
    QCoreApplication::processEvents();
    return form->ChainOfOwn;
}

// The kind's command of "Přidat".
void AddKind(common::ChainWindow* window, const char* keyword)
{
    // The menu's actions are found by object name, "mniDruh" and the keyword, so a kind's command
    // for "posun" is "mniDruhposun".
    QAction* action = window->mnuDruhy->findChild<QAction*>(u"mniDruh"_s + QLatin1String(keyword));
    // QVERIFY2 returns from this helper alone: without the action the test is marked failed and
    // the trigger below is skipped.
    QVERIFY2(action, keyword);
    action->trigger();
}

// Counts exact matches only, so pixels blended with the background by smoothing are left out. The
// tests therefore ask for more than a small number of pixels, not for an exact count.
int CountColour(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

// Only the plane is given its figure here. The tests that come with a space row set up their
// workbench with StockSolids() before calling this.
common::WorkspaceWindow* OpenWithFigure(bool space)
{
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    if (!space)
        testing::LoadPlaneTriangle();
    return form;
}

} // namespace

// The first tests call the chain's functions directly with numbers; from valuesEditedInPlace on,
// most build a Workbench, open a workspace and drive the chain window by its buttons, its model
// and its menu. Tests with a "space" column run once for each workspace.
class TestChain : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row too, so windows and figures of one row don't reach
    // the next.
    void cleanup() { testing::ResetProgramState(); }
    void eachKindsMatrix_data();
    void eachKindsMatrix();
    void fixedPointsAndReflections();
    void orderAndCentreInTheProduct();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void valuesEditedInPlace();
    void ghostFollowsTheOrder_data();
    void ghostFollowsTheOrder();
    void compareOrders_data();
    void compareOrders();
    void applyAsOneAction_data();
    void applyAsOneAction();
    void applyRefused();
    void windowCommands();
    void filesThroughTheWindow();
    void latexBreaksItsLines();
    void ghostsOnPaper();
};

// The expected matrices are for row vectors: row i tells where axis i goes, and the last row is
// the translation. For a turn or scaling A about a point c that last row is c - c · A, which is
// what tells the kinds about a centre or a point from those about the origin.
void TestChain::eachKindsMatrix_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("centre");
    QTest::addColumn<QList<double>>("matrix"); // row by row
    QTest::addColumn<QString>("name");
    const QList<double> none;
    // Shortens the rows below; the order of its arguments is the order of the columns above.
    const auto row = [](const char* tag, bool space, const char* keyword, QList<double> values, QList<double> centre,
                        QList<double> matrix, const QString& name) {
        QTest::newRow(tag) << space << QString::fromLatin1(keyword) << values << centre << matrix << name;
    };
    // The plane: (x, y, 1) · M, the translation in the last row.
    row("posun", false, "posun", {3, -2}, none, {1, 0, 0, 0, 1, 0, 3, -2, 1}, u"Posun ve směru x o 3 a ve směru y o -2"_s);
    row("otoceni-pocatek", false, "otoceni-pocatek", {90}, none, {0, 1, 0, -1, 0, 0, 0, 0, 1},
        u"Otočení kolem počátku o 90°"_s);
    // The quarter turn sends (x, y) to (2 - y, x), so the centre (1, 1) stays at (1, 1). Its
    // position comes from the centre column, not from the values.
    row("otoceni-stred", false, "otoceni-stred", {90}, {1, 1, 0}, {0, 1, 0, -1, 0, 0, 2, 0, 1},
        u"Otočení o 90° kolem středu"_s);
    // Half a turn about (2, 3) is (x, y) to (4 - x, 6 - y): the last row is twice the point.
    row("otoceni-bod", false, "otoceni-bod", {180, 2, 3}, none, {-1, 0, 0, 0, -1, 0, 4, 6, 1},
        u"Otočení o 180° kolem bodu [2 ; 3]"_s);
    row("meritko-pocatek", false, "meritko-pocatek", {2, 3}, none, {2, 0, 0, 0, 3, 0, 0, 0, 1},
        u"Změna měřítka ve směru x s koeficientem 2 a ve směru y s koeficientem 3 kolem počátku"_s);
    // The last row is 1 · (1 - 2) = -1 and 1 · (1 - 3) = -2. Different factors in x and y would
    // show the two axes being mixed up.
    row("meritko-stred", false, "meritko-stred", {2, 3}, {1, 1, 0}, {2, 0, 0, 0, 3, 0, -1, -2, 1},
        u"Změna měřítka ve směru x s koeficientem 2 a ve směru y s koeficientem 3 kolem středu"_s);
    row("meritko-bod", false, "meritko-bod", {2, 2, 1, 0}, none, {2, 0, 0, 0, 2, 0, -1, 0, 1},
        u"Změna měřítka ve směru x s koeficientem 2 a ve směru y s koeficientem 2 kolem bodu [1 ; 0]"_s);
    // Here x grows by half of y, so (2, 4) goes to (4, 4); the row below has y growing by half of
    // x, and (2, 4) goes to (2, 5). The two differ only in which cell off the diagonal is filled.
    row("zkoseni-x", false, "zkoseni-x", {0.5}, none, {1, 0, 0, 0.5, 1, 0, 0, 0, 1}, u"Zkosení ve směru x o 0.5"_s);
    row("zkoseni-y", false, "zkoseni-y", {0.5}, none, {1, 0.5, 0, 0, 1, 0, 0, 0, 1}, u"Zkosení ve směru y o 0.5"_s);
    row("zrcadleni-x", false, "zrcadleni-x", none, none, {1, 0, 0, 0, -1, 0, 0, 0, 1}, u"Zrcadlení podle osy x"_s);
    row("zrcadleni-y", false, "zrcadleni-y", none, none, {-1, 0, 0, 0, 1, 0, 0, 0, 1}, u"Zrcadlení podle osy y"_s);
    row("zrcadleni-yx", false, "zrcadleni-yx", none, none, {0, 1, 0, 1, 0, 0, 0, 0, 1},
        u"Zrcadlení podle přímky y = x"_s);
    // The line y = x + 1: (x, y) goes to (y - 1, x + 1).
    row("zrcadleni-primka", false, "zrcadleni-primka", {0, 1, 1, 2}, none, {0, 1, 0, 1, 0, 0, -1, 1, 1},
        u"Zrcadlení podle přímky bodů [0 ; 1] a [1 ; 2]"_s);
    // The same shape as the half turn above: (x, y) goes to (4 - x, -2 - y), with the point (2,
    // -1) halfway between the two.
    row("stredova-soumernost", false, "stredova-soumernost", {2, -1}, none, {-1, 0, 0, 0, -1, 0, 4, -2, 1},
        u"Středová souměrnost podle bodu [2 ; -1]"_s);
    // The six values fill the first two columns row by row; the third column is fixed at 0, 0, 1,
    // so the matrix stays affine.
    row("matice 3", false, "matice", {1, 2, 3, 4, 5, 6}, none, {1, 2, 0, 3, 4, 0, 5, 6, 1}, u"Vlastní matice"_s);
    // Space: (x, y, z, 1) · M.
    row("posun 3", true, "posun", {1, 2, 3}, none, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1},
        u"Posun ve směru os X, Y, Z o [1 ; 2 ; 3]"_s);
    // The three axis turns go the same way round: about X, y goes to z; about Y, z goes to x;
    // about Z, x goes to y. That is why the minus sign for Y sits in the first row and for X in
    // the third.
    row("otoceni-x", true, "otoceni-x", {90}, none, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1},
        u"Otočení kolem osy X o 90°"_s);
    row("otoceni-y", true, "otoceni-y", {90}, none, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
        u"Otočení kolem osy Y o 90°"_s);
    row("otoceni-z", true, "otoceni-z", {90}, none, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        u"Otočení kolem osy Z o 90°"_s);
    // A third of a turn about the diagonal (1, 1, 1) takes x to y, y to z, z to x.
    row("otoceni-primka diagonal", true, "otoceni-primka", {120, 0, 0, 0, 1, 1, 1}, none,
        {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1},
        u"Otočení kolem přímky bodem [0 ; 0 ; 0] ve směru [1 ; 1 ; 1] o 120°"_s);
    // A quarter turn about the upright line through (1, 0, 0): (2, 0, 0) goes to (1, 1, 0).
    row("otoceni-primka skew", true, "otoceni-primka", {90, 1, 0, 0, 0, 0, 2}, none,
        {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, -1, 0, 1},
        u"Otočení kolem přímky bodem [1 ; 0 ; 0] ve směru [0 ; 0 ; 2] o 90°"_s);
    row("meritko-pocatek 3", true, "meritko-pocatek", {2, 3, 4}, none, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1},
        u"Změna měřítka s koeficienty [2 ; 3 ; 4] kolem počátku"_s);
    // Each entry of the last row is 1 · (1 - 2) = -1, which keeps the centre (1, 1, 1) in place.
    row("meritko-stred 3", true, "meritko-stred", {2, 2, 2}, {1, 1, 1},
        {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, -1, -1, -1, 1}, u"Změna měřítka s koeficienty [2 ; 2 ; 2] kolem středu"_s);
    row("meritko-bod 3", true, "meritko-bod", {2, 1, 1, 1, 0, 0}, none,
        {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
        u"Změna měřítka s koeficienty [2 ; 1 ; 1] kolem bodu [1 ; 0 ; 0]"_s);
    // The two axes named are those that shift, by half of the third coordinate: with XY, (0, 0, 2)
    // goes to (1, 1, 2). In the two rows below y and then x is the coordinate that drives the
    // shift.
    row("deformace-xy", true, "deformace-xy", {0.5}, none, {1, 0, 0, 0, 0, 1, 0, 0, 0.5, 0.5, 1, 0, 0, 0, 0, 1},
        u"Deformace ve směru os XY o 0.5"_s);
    row("deformace-xz", true, "deformace-xz", {0.5}, none, {1, 0, 0, 0, 0.5, 1, 0.5, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        u"Deformace ve směru os XZ o 0.5"_s);
    row("deformace-yz", true, "deformace-yz", {0.5}, none, {1, 0.5, 0.5, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        u"Deformace ve směru os YZ o 0.5"_s);
    // A mirror in a plane turns the sign of the one coordinate the plane's name leaves out, here
    // z.
    row("zrcadleni-xy", true, "zrcadleni-xy", none, none, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1},
        u"Zrcadlení podle roviny xy"_s);
    row("zrcadleni-yz", true, "zrcadleni-yz", none, none, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        u"Zrcadlení podle roviny yz"_s);
    row("zrcadleni-zx", true, "zrcadleni-zx", none, none, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        u"Zrcadlení podle roviny zx"_s);
    // Twelve values fill the first three columns of the 4 × 4 matrix; the last column stays 0, 0,
    // 0, 1.
    row("matice 4", true, "matice", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, none,
        {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}, u"Vlastní matice"_s);
}

// Builds the row's factor on its own and then again through a chain of one link. Both have to give
// the matrix written by hand, so an error in the product can't hide behind a right factor or the
// other way round.
void TestChain::eachKindsMatrix()
{
    QFETCH(bool, space);
    QFETCH(QString, keyword);
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, centre);
    QFETCH(QList<double>, matrix);
    QFETCH(QString, name);
    // The braces hold two iterators, so the link's vector is filled from the range of the row's
    // values; an empty list gives a kind without values.
    const common::ChainLink link = Link(space, keyword.toLatin1().constData(), {values.begin(), values.end()});
    // Starts at zero, so rows without a centre use the origin, and plane rows leave the third
    // coordinate at 0.
    common::ChainPoint c{};
    for (int i = 0; i < centre.size(); ++i)
        c[static_cast<std::size_t>(i)] = centre[i];
    const common::Factor f = FactorOf(space, link, c);
    QCOMPARE(f.n, space ? 4 : 3);
    QVERIFY2(NearCells(f, matrix), qPrintable(Describe(f)));
    QCOMPARE(f.name, name);
    // As a chain of one, the product is the factor, and the centre given is the figure's.
    const std::vector<common::Factor> factors = common::ChainFactors(KindsOf(space), {link}, c);
    QCOMPARE(factors.size(), std::size_t(1));
    QVERIFY(NearCells(common::ChainProduct(factors, f.n), matrix));
}

void TestChain::fixedPointsAndReflections()
{
    testing::LocaleScope scope(u"C"_s);
    // The fixed seed gives the same samples in every run, so a failure can be repeated.
    QRandomGenerator random(36);
    // A multiple of 1/8 from -20 to 20. Such numbers, and the midpoints of two of them, are exact
    // in binary, so the inputs add no rounding of their own. For example 0.5123 gives 0.492, times
    // 8 is 3.936, rounded 4, and the value is 0.5.
    const auto any = [&random] { return std::round((random.generateDouble() * 40.0 - 20.0) * 8.0) / 8.0; };
    const common::Factor identity3 = common::Identity(3);
    const common::Factor identity4 = common::Identity(4);
    // Takes the identity of the factor's own size. The cells are packed row by row, so the first 9
    // or 16 of them are the whole matrix.
    const auto identity = [&](const common::Factor& m) {
        return NearCells(m, QList<double>(m.n == 3 ? identity3.cells.begin() : identity4.cells.begin(),
                                          (m.n == 3 ? identity3.cells.begin() : identity4.cells.begin()) + m.n * m.n));
    };
    for (int sample = 0; sample < 200; ++sample) {
        // The angle is within ±180° in steps of 1.125°. The second triple serves twice: as the
        // second point of a line in the plane and, further down, as the direction of a line in
        // space.
        const double x1 = any(), y1 = any(), z1 = any(), x2 = any(), y2 = any(), z2 = any(), angle = any() * 9.0;
        // Reflections, applied twice, are the identity; their mirror stays where it is.
        if (x1 != x2 || y1 != y2) {
            // Two equal points determine no line, so such a sample skips the block.
            const common::Factor line = FactorOf(false, Link(false, "zrcadleni-primka", {x1, y1, x2, y2}));
            QVERIFY2(identity(common::Product(line, line)), qPrintable(Describe(line)));
            QVERIFY(NearPoint(common::MovedPoint({x1, y1, 0}, line), {x1, y1, 0}));
            QVERIFY(NearPoint(common::MovedPoint({x2, y2, 0}, line), {x2, y2, 0}));
            // The midpoint is on the mirror as well; it shows that the line between the points
            // stays, not just the two points typed in.
            const common::ChainPoint mid{(x1 + x2) / 2, (y1 + y2) / 2, 0};
            QVERIFY(NearPoint(common::MovedPoint(mid, line), mid));
            // A reflection turns the orientation round, which the two applications above can't
            // show: half a turn also undoes itself, with a positive determinant.
            QVERIFY(common::DeterminantOf(line).negative);
        }
        const common::Factor point = FactorOf(false, Link(false, "stredova-soumernost", {x1, y1}));
        QVERIFY(identity(common::Product(point, point)));
        QVERIFY(NearPoint(common::MovedPoint({x1, y1, 0}, point), {x1, y1, 0}));
        for (const char* keyword : {"zrcadleni-x", "zrcadleni-y", "zrcadleni-yx"}) {
            const common::Factor f = FactorOf(false, Link(false, keyword, {}));
            QVERIFY(identity(common::Product(f, f)));
        }
        for (const char* keyword : {"zrcadleni-xy", "zrcadleni-yz", "zrcadleni-zx"}) {
            const common::Factor f = FactorOf(true, Link(true, keyword, {}));
            QVERIFY(identity(common::Product(f, f)));
        }
        // A turn about a point keeps the point; a scaling about a point too.
        const common::Factor turn = FactorOf(false, Link(false, "otoceni-bod", {angle, x1, y1}));
        QVERIFY(NearPoint(common::MovedPoint({x1, y1, 0}, turn), {x1, y1, 0}));
        // The coefficients may come out negative or zero. The point has to stay in place all the
        // same, since its distance from itself is zero whatever it is multiplied by.
        const common::Factor scale = FactorOf(false, Link(false, "meritko-bod", {any(), any(), x1, y1}));
        QVERIFY(NearPoint(common::MovedPoint({x1, y1, 0}, scale), {x1, y1, 0}));
        const common::Factor scale3 = FactorOf(true, Link(true, "meritko-bod", {any(), any(), any(), x1, y1, z1}));
        QVERIFY(NearPoint(common::MovedPoint({x1, y1, z1}, scale3), {x1, y1, z1}));
        // A turn about a skew line keeps every point of the line, keeps lengths and
        // turns back by the opposite angle.
        if (x2 != 0 || y2 != 0 || z2 != 0) {
            // Here (x2, y2, z2) is a direction, not a second point, so a point of the line is the
            // first point plus t times it. The length zero is kept out by the condition above.
            const common::Factor skew = FactorOf(true, Link(true, "otoceni-primka", {angle, x1, y1, z1, x2, y2, z2}));
            // The values of t take points behind the given point, the point itself and two ahead
            // of it.
            for (const double t : {-2.0, 0.0, 0.5, 3.0})
                QVERIFY2(NearPoint(common::MovedPoint({x1 + t * x2, y1 + t * y2, z1 + t * z2}, skew),
                                   {x1 + t * x2, y1 + t * y2, z1 + t * z2}),
                         qPrintable(Describe(skew)));
            // Determinant 1 means that volume and orientation are kept; a turn that also mirrored
            // would have -1.
            QVERIFY(std::fabs(common::Determinant(skew) - 1.0) < 1e-12);
            const common::Factor back =
                FactorOf(true, Link(true, "otoceni-primka", {-angle, x1, y1, z1, x2, y2, z2}));
            // The turn back is built from the same line with the negated angle, so the two have to
            // cancel to the identity wherever the line is.
            QVERIFY(identity(common::Product(skew, back)));
        }
    }
    // About a line along Z through the origin, as about the axis Z.
    const common::Factor aboutZ = FactorOf(true, Link(true, "otoceni-z", {37}));
    QVERIFY(NearCells(FactorOf(true, Link(true, "otoceni-primka", {37, 0, 0, 0, 0, 0, 5})),
                      QList<double>(aboutZ.cells.begin(), aboutZ.cells.end())));
}

// With row vectors the first factor stands leftmost in the product and acts first. The test uses a
// move and a turn because these don't commute, so a product taken the wrong way round gives
// another point.
void TestChain::orderAndCentreInTheProduct()
{
    testing::LocaleScope scope(u"C"_s);
    const common::ChainKinds& kinds = plane::PlaneChainKinds();
    const common::ChainLink move = Link(false, "posun", {10, 0});
    const common::ChainLink turn = Link(false, "otoceni-pocatek", {90});
    // Moved, then turned: (0, 0) goes to (10, 0) and on to (0, 10).
    const common::Factor moveThenTurn = common::ChainProduct(common::ChainFactors(kinds, {move, turn}, {}), 3);
    QVERIFY(NearPoint(common::MovedPoint({0, 0, 0}, moveThenTurn), {0, 10, 0}));
    // Turned, then moved: (0, 0) stays, then goes to (10, 0).
    const common::Factor turnThenMove = common::ChainProduct(common::ChainFactors(kinds, {turn, move}, {}), 3);
    QVERIFY(NearPoint(common::MovedPoint({0, 0, 0}, turnThenMove), {10, 0, 0}));
    // A factor about the centre turns about the centre as the factors before it moved it.
    const common::ChainLink aboutCentre = Link(false, "otoceni-stred", {90});
    // The centre (1, 1) passed in is the figure's before the chain. The move by 10 takes it to
    // (11, 1), and that is the point the second factor is built about.
    const std::vector<common::Factor> factors = common::ChainFactors(kinds, {move, aboutCentre}, {1, 1, 0});
    QVERIFY(NearPoint(common::MovedPoint({11, 1, 0}, factors[1]), {11, 1, 0}));
    // Followed through the whole product, the old centre is moved to (11, 1) and then stays there.
    // Had the turn been about (1, 1), it would end at (1, 11).
    QVERIFY(NearPoint(common::MovedPoint({1, 1, 0}, common::ChainProduct(factors, 3)), {11, 1, 0}));
    // A factor left out takes no part; its name is still the row's.
    const common::ChainLink off = Link(false, "zrcadleni-x", {}, false);
    // Three links give two factors: one that is off is dropped before the product, not replaced by
    // an identity.
    QCOMPARE(common::ChainFactors(kinds, {move, off, turn}, {}).size(), std::size_t(2));
    QCOMPARE(common::LinkName(kinds, off), u"Zrcadlení podle osy x"_s);
    // The log line names the factors that act, in their order.
    QCOMPARE(common::ChainLogText(common::ChainFactors(kinds, {turn, off, move}, {})),
             u"Řetězec: Otočení kolem počátku o 90°; Posun ve směru x o 10 a ve směru y o 0"_s);
}

void TestChain::fileRoundTrip_data()
{
    // Qt Test needs the column to exist before rows are added, so it comes ahead of
    // BothWorkspaces(), which supplies the rows.
    QTest::addColumn<bool>("space");
    testing::BothWorkspaces();
}

// Writes a chain holding one link of every kind and reads it back twice, first as written and then
// loosened with comments and blank lines. Both readings have to agree with the original in kinds,
// ticks and values.
void TestChain::fileRoundTrip()
{
    QFETCH(bool, space);
    const common::ChainKinds& kinds = KindsOf(space);
    // Every kind, with values that only the shortest exact text keeps.
    const double awkward[] = {0.1, 1.0 / 3.0, -0.0, 1e-300, 1e300, 5e-324, -123456.789, 2.0 / 3.0, 7.0};
    common::Chain chain;
    // Runs on from kind to kind and wraps round after the ninth value, so the awkward numbers fall
    // in different places of different kinds.
    std::size_t next = 0;
    for (std::size_t k = 0; k < kinds.kinds.size(); ++k) {
        common::ChainLink link = common::NewLink(kinds, static_cast<int>(k));
        for (double& v : link.values)
            v = awkward[next++ % std::size(awkward)];
        // The wrapped values could by chance make the two points of a line equal or a direction
        // zero, which the reader refuses. 9.5 is not in the list above, so the last coordinate
        // differs from the first point's and a direction has a part that is not zero.
        if (link.kind == (space ? int(space::ChainKind::RotationLine) : int(plane::ChainKind::ReflectionLine)))
            link.values.back() = 9.5; // a direction, two distinct points
        // Turns off the kinds with index 1, 4, 7 and so on, so the file has links of both states
        // and a line starting with "vypnuto".
        link.on = k % 3 != 1;
        chain.push_back(link);
    }
    const QByteArray text = common::ChainFileText(kinds, chain);
    QVERIFY(text.startsWith(space ? "retezec prostor\r\n" : "retezec rovina\r\n"));
    QVERIFY(text.contains("\r\nvypnuto "));
    // Both tables are offered and none is demanded, so the header alone decides which workspace
    // the chain belongs to.
    const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
    const common::ChainRead read = common::ReadChainBytes(text.constData(), std::size_t(text.size()), known);
    QVERIFY2(read.read, qPrintable(read.reason));
    // Compares addresses: the reader has to point at the very table it was given.
    QCOMPARE(read.kinds, &kinds);
    QCOMPARE(read.links.size(), chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        QCOMPARE(read.links[i].kind, chain[i].kind);
        QCOMPARE(read.links[i].on, chain[i].on);
        QCOMPARE(read.links[i].values.size(), chain[i].values.size());
        // Compares the bytes, because == takes -0.0 and 0.0 for equal and would not notice a lost
        // sign.
        for (std::size_t v = 0; v < chain[i].values.size(); ++v)
            QVERIFY(std::memcmp(&read.links[i].values[v], &chain[i].values[v], sizeof(double)) == 0);
    }
    // LF line ends, comments and blank lines read alike.
    QByteArray loose = text;
    // Each line end becomes a line feed, a blank line and a comment line, so the reader meets both
    // between all the factors.
    loose.replace("\r\n", "\n\n# poznámka\n");
    loose.replace(space ? "retezec prostor" : "retezec rovina", space ? "retezec prostor # ze cvičení" : "retezec rovina # ze cvičení");
    const common::ChainRead again = common::ReadChainBytes(loose.constData(), std::size_t(loose.size()), known);
    QVERIFY2(again.read, qPrintable(again.reason));
    // This compares whole links, values and ticks included, with the first reading, which has just
    // been checked against the chain.
    QCOMPARE(again.links, read.links);
    // The check's line.
    QCOMPARE(common::ChainCheckLines(read, u"r.txt"_s),
             QStringList{u"r.txt: v pořádku: řetězec %1, %2 činitelů"_s.arg(space ? u"prostoru"_s : u"roviny"_s)
                             .arg(kinds.kinds.size())});
}

// Lines and columns count from 1. A wrong word is reported at its first character, and a missing
// one at the place where it should have begun. In "posun 1" that is column 8, just past the last
// character.
void TestChain::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wantPlane");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    // The last argument says which workspace the reader is asked for; most rows want the plane, so
    // only the space rows give it.
    const auto row = [](const char* tag, const QByteArray& bytes, int line, int column, const QString& reason,
                        bool wantPlane = true) {
        QTest::newRow(tag) << bytes << wantPlane << line << column << reason;
    };
    row("empty", "", 1, 1, u"soubor je prázdný, chybí první řádek „retezec rovina“ nebo „retezec prostor“"_s);
    row("a solid", "8 vrcholu\r\n", 1, 1, u"soubor nezačíná slovem „retezec“"_s);
    // "retezec" fills columns 1 to 7, so the missing word is reported at column 8, on the header's
    // own line and not at the next word of the file.
    row("no workspace", "retezec\r\nposun 1 2\r\n", 1, 8, u"za slovem „retezec“ chybí „rovina“ nebo „prostor“"_s);
    row("odd workspace", "retezec plocha\r\n", 1, 9, u"„plocha“ není „rovina“ ani „prostor“"_s);
    row("other workspace", "retezec prostor\r\n", 1, 9, u"to je řetězec prostoru, ne roviny"_s);
    row("other workspace in space", "retezec rovina\r\n", 1, 9, u"to je řetězec roviny, ne prostoru"_s, false);
    row("after the header", "retezec rovina 2\r\n", 1, 16, u"za slovem rovina je navíc „2“"_s);
    // The two leading spaces count, so the unknown word starts at column 3.
    row("unknown kind", "retezec rovina\r\nposun 1 2\r\n  otoc 30\r\n", 3, 3, u"neznámý činitel „otoc“"_s);
    // The keyword exists in space only; the header decides in which table it is looked up.
    row("a space kind in the plane", "retezec rovina\r\notoceni-x 30\r\n", 2, 1, u"neznámý činitel „otoceni-x“"_s);
    row("value missing", "retezec rovina\r\nposun 1\r\n", 2, 8, u"činiteli „posun“ chybí hodnota dy"_s);
    // A comment ends the line's values, so the missing one is reported at the column of the #
    // sign, 9.
    row("value before a comment", "retezec rovina\nposun 1 # dy\n", 2, 9, u"činiteli „posun“ chybí hodnota dy"_s);
    row("decimal comma", "retezec rovina\r\nposun 1,5 2\r\n", 2, 7,
        u"hodnota „1,5“ není reálné číslo s desetinnou tečkou"_s);
    // The text is a well-formed number, but its value is beyond the range of a double and is
    // refused like a malformed one.
    row("infinite", "retezec rovina\r\notoceni-pocatek 1e999\r\n", 2, 17,
        u"hodnota „1e999“ není reálné číslo s desetinnou tečkou"_s);
    row("one too many", "retezec rovina\r\nzrcadleni-x 1\r\n", 2, 13, u"za hodnotami činitele „zrcadleni-x“ je navíc „1“"_s);
    row("off alone", "retezec rovina\r\nvypnuto\r\n", 2, 8, u"za slovem „vypnuto“ chybí činitel"_s);
    // The fault lies in the four values together, so the column is that of the first of them, 18.
    row("points of a line coincide", "retezec rovina\r\nzrcadleni-primka 1 2 1 2\r\n", 2, 18,
        u"body přímky splývají, přímku neurčují"_s);
    // The column is that of the first part of the direction: the angle and the three coordinates
    // of the point before it are in order.
    row("direction of length zero", "retezec prostor\r\notoceni-primka 30 1 2 3 0 0 0\r\n", 2, 25,
        u"směr přímky má nulovou délku"_s, false);
    QByteArray many = "retezec rovina\r\n";
    for (int i = 0; i < 101; ++i)
        many += "posun 1 2\r\n";
    row("101 factors", many, 102, 1, u"řetězec má víc než 100 činitelů"_s);
}

void TestChain::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wantPlane);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
    const common::ChainKinds* wanted = wantPlane ? &plane::PlaneChainKinds() : &space::SpaceChainKinds();
    const common::ChainRead read = common::ReadChainBytes(bytes.constData(), std::size_t(bytes.size()), known, wanted);
    QVERIFY(!read.read);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.line, line);
    QCOMPARE(read.column, column);
    // A refused file hands over no links at all, not even those read before the mistake, so a
    // caller can't take half a chain by accident.
    QVERIFY(read.links.empty());
}

// Edits a chain through the table's editor once, as a user types, and then through the model's
// setData, which reports by its result whether the text was taken. Texts refused on the way must
// leave the values as they were.
void TestChain::valuesEditedInPlace()
{
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), u"frmRetezec"_s);
    QCOMPARE(window->windowTitle(), u"Řetězec transformací"_s);
    QVERIFY(window->windowFlags() & Qt::Tool);
    QCOMPARE(form->mniRetezec1->shortcut(), QKeySequence(u"Ctrl+K"_s));
    AddKind(window, "otoceni-bod");
    QAbstractItemModel* model = window->tblRetezec->model();
    // A new link starts with values of its own, shown with their names; the names in this text are
    // the ones the editor takes back.
    QCOMPARE(model->data(model->index(0, 1)).toString(), u"úhel = 30; x = 10; y = 10"_s);
    // Typed into the cell, in the locale's numbers, and taken with Enter.
    window->tblRetezec->setFocus();
    window->tblRetezec->setCurrentIndex(model->index(0, 1));
    window->tblRetezec->edit(model->index(0, 1));
    // The editor exists only while the cell is being edited, so it is looked up after edit() and
    // not kept.
    auto* editor = window->tblRetezec->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(u"úhel = 45,5; x = 2,25; y = -1"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits in the next turn
    // The comma of the Czech locale has been read as the decimal sign: the text 45,5 is the number
    // 45.5, and semicolons divide the values.
    QCOMPARE(window->Links().front().values, (std::vector<double>{45.5, 2.25, -1}));
    QCOMPARE(model->data(model->index(0, 0)).toString(), u"Otočení o 45,5° kolem bodu [2,25 ; -1]"_s);
    // The names may be left out; values that do not read change nothing and say why.
    QVERIFY(model->setData(model->index(0, 1), u"90; 0; 0"_s, Qt::EditRole));
    QCOMPARE(window->Links().front().values, (std::vector<double>{90, 0, 0}));
    // In turn: a value missing, a decimal point where the locale has a comma, the names in the
    // wrong order, and a word in place of a number.
    for (const QString& bad : {u"90; 0"_s, u"90; 0; 1.5"_s, u"úhel = 90; y = 0; x = 0"_s, u"nic; 0; 0"_s}) {
        QVERIFY(!model->setData(model->index(0, 1), bad, Qt::EditRole));
        QCOMPARE(window->Links().front().values, (std::vector<double>{90, 0, 0}));
        // The message counts rows from 1, so row 0 of the model is factor 1.
        QVERIFY2(window->lblZprava->text().startsWith(u"Hodnoty činitele 1 nelze přečíst: "_s),
                 qPrintable(window->lblZprava->text()));
    }
    AddKind(window, "zrcadleni-primka");
    // Every number reads, but (1, 1) and (1, 1) determine no line: the check of the chain file
    // applies to typed values as well.
    QVERIFY(!model->setData(model->index(1, 1), u"1; 1; 1; 1"_s, Qt::EditRole));
    QCOMPARE(window->lblZprava->text(), u"Hodnoty činitele 2 nelze přečíst: body přímky splývají, přímku neurčují."_s);
    // The tick leaves a factor out of the product.
    QVERIFY(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    // An accepted change clears the message left by the refused one.
    QVERIFY(window->lblZprava->text().isEmpty());
    QCOMPARE(window->Links().front().on, false);
    // With the first factor off, the second is the whole chain, so its matrix has to be the
    // product shown.
    const common::Factor reflection = FactorOf(false, window->Links()[1]);
    QCOMPARE(window->ProductLines().mid(1, 3), common::MatrixRows(reflection));
    QCOMPARE(window->ProductLines().at(4), u"Determinant: -1,000"_s);
}

void TestChain::ghostFollowsTheOrder_data()
{
    QTest::addColumn<bool>("space");
    testing::BothWorkspaces();
}

// The ghost is checked by its pixels on the drawing and the product by the lines of the chain
// window. Two factors that don't commute are put in one order, swapped and swapped back; the
// figure's own coordinates must not change at any step.
void TestChain::ghostFollowsTheOrder()
{
    QFETCH(bool, space);
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(space);
    const QImage before = testing::Grab(form->pb1);
    // Without this, pixels of the ghost's colour found later could belong to the figure or the
    // axes.
    QCOMPARE(CountColour(before, common::ChainWindow::GhostColour()), 0);
    common::ChainWindow* window = OpenChain(form);
    window->SetLinks({Link(space, "posun", space ? std::vector<double>{60, 0, 0} : std::vector<double>{20, 0}),
                      Link(space, space ? "otoceni-z" : "otoceni-pocatek", {90})});
    // The changed chain only asks for a repaint; it has to be carried out before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QImage moveThenTurn = testing::Grab(form->pb1);
    QVERIFY(CountColour(moveThenTurn, common::ChainWindow::GhostColour()) > 30);
    // The figure itself is as it was: the ghost only shows.
    const QList<double> figure = testing::Figure(space);
    const int n = space ? 4 : 3;
    // Neither factor is about the centre, so the default centre gives the same matrices as the
    // figure's own.
    const common::Factor first = common::ChainProduct(common::ChainFactors(KindsOf(space), window->Links(), {}), n);
    QCOMPARE(window->ProductLines().mid(1, n), common::MatrixRows(first));
    window->SelectRows({1});
    window->btnNahoru->click();
    // The selection moves with its row, so a second press goes on with the same factor. The button
    // below that brings back the first order relies on this.
    QCOMPARE(window->SelectedRows(), std::vector<int>{0});
    QCOMPARE(window->Links().front().kind, Link(space, space ? "otoceni-z" : "otoceni-pocatek", {90}).kind);
    QCoreApplication::processEvents();
    const QImage turnThenMove = testing::Grab(form->pb1);
    QVERIFY(CountColour(turnThenMove, common::ChainWindow::GhostColour()) > 30);
    QVERIFY(turnThenMove != moveThenTurn);
    const common::Factor second = common::ChainProduct(common::ChainFactors(KindsOf(space), window->Links(), {}), n);
    QCOMPARE(window->ProductLines().mid(1, n), common::MatrixRows(second));
    // Shows that the swap changes the matrix at all; with two factors that commute the checks
    // around it would say nothing.
    QVERIFY(window->ProductLines().mid(1, n) != common::MatrixRows(first));
    QCOMPARE(testing::Figure(space), figure);
    // Back in the first order, the first ghost's pixels again.
    window->btnDolu->click();
    QCoreApplication::processEvents();
    // Compares every pixel, so a trace left by the ghost in between would be found.
    QCOMPARE(testing::Grab(form->pb1), moveThenTurn);
    // Closed, the window draws nothing.
    window->close();
    QCoreApplication::processEvents();
    QCOMPARE(testing::Grab(form->pb1), before);
}

void TestChain::compareOrders_data()
{
    QTest::addColumn<bool>("space");
    testing::BothWorkspaces();
}

// Compares a chain with the same chain after two of its factors have changed places. The picture
// carries a ghost for each order, in a colour of its own.
void TestChain::compareOrders()
{
    QFETCH(bool, space);
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(space);
    common::ChainWindow* window = OpenChain(form);
    const common::ChainLink move = Link(space, "posun", space ? std::vector<double>{60, 0, 0} : std::vector<double>{20, 0});
    const common::ChainLink turn = Link(space, space ? "otoceni-z" : "otoceni-pocatek", {90});
    // Scaling by 1 changes nothing, but it stands between the two selected rows and so shows that
    // the swap exchanges the outer ones and leaves the middle one in place.
    const common::ChainLink scale = Link(space, "meritko-pocatek", space ? std::vector<double>{1, 1, 1} : std::vector<double>{1, 1});
    window->SetLinks({move, scale, turn});
    QVERIFY(!window->btnPorovnat->isEnabled());
    // A comparison needs two selected rows, and they need not be neighbours.
    window->SelectRows({0, 2});
    QVERIFY(window->btnPorovnat->isEnabled());
    window->btnPorovnat->click();
    const auto ghosts = window->Ghosts();
    QCOMPARE(ghosts.size(), std::size_t(2));
    QCOMPARE(ghosts[0].label, u"A potom B"_s);
    QCOMPARE(ghosts[1].label, u"B potom A"_s);
    const int n = space ? 4 : 3;
    // None of the three factors uses the centre, so the plane can do with the origin here.
    const common::ChainPoint centre = space ? space::VerticesCentre(space::CurrentSolid.get()) : common::ChainPoint{};
    // The cells are compared without a tolerance: the window has to multiply the same factors in
    // the same order, which gives the same bits.
    QCOMPARE(ghosts[0].product.cells, common::ChainProduct(common::ChainFactors(KindsOf(space), {move, scale, turn}, centre), n).cells);
    QCOMPARE(ghosts[1].product.cells, common::ChainProduct(common::ChainFactors(KindsOf(space), {turn, scale, move}, centre), n).cells);
    QCoreApplication::processEvents();
    const QImage both = testing::Grab(form->pb1);
    QVERIFY(CountColour(both, common::ChainWindow::GhostColour()) > 30);
    QVERIFY(CountColour(both, common::ChainWindow::SwappedGhostColour()) > 30);
    const QStringList lines = window->ProductLines();
    QVERIFY(lines.contains(u"A: "_s + common::LinkName(KindsOf(space), move)));
    QVERIFY(lines.contains(u"B: "_s + common::LinkName(KindsOf(space), turn)));
    QVERIFY(lines.contains(u"B potom A"_s));
    // One row selected: no comparison.
    window->SelectRows({1});
    // Changing the selection releases the button by itself; a comparison of a single row can't
    // stay on.
    QVERIFY(!window->btnPorovnat->isChecked());
    QCOMPARE(window->Ghosts().size(), std::size_t(1));
    QCoreApplication::processEvents();
    QCOMPARE(CountColour(testing::Grab(form->pb1), common::ChainWindow::SwappedGhostColour()), 0);
}

void TestChain::applyAsOneAction_data()
{
    QTest::addColumn<bool>("space");
    testing::BothWorkspaces();
}

// Applies a move and a mirror with an unticked turn between them, and then looks at each place
// where the action leaves a trace: the coordinates, the log, the composition window, the replay
// and the way back.
void TestChain::applyAsOneAction()
{
    QFETCH(bool, space);
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s).Clock(
        QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9))));
    common::WorkspaceWindow* form = OpenWithFigure(space);
    common::ChainWindow* window = OpenChain(form);
    const common::ChainLink move = Link(space, "posun", space ? std::vector<double>{1.5, 0, 0} : std::vector<double>{1.5, 0});
    const common::ChainLink mirror = Link(space, space ? "zrcadleni-yz" : "zrcadleni-y", {});
    // Were this turn to act or to be recorded, the coordinates, the log line or the number of
    // replayed factors below would give it away.
    const common::ChainLink off = Link(space, space ? "otoceni-x" : "otoceni-pocatek", {45}, false);
    window->SetLinks({move, off, mirror});
    const QList<double> figure = testing::Figure(space);
    window->btnPouzit->click();
    // Moved by 1.5 in x, then mirrored: x becomes -(x + 1.5).
    const QList<double> moved = testing::Figure(space);
    // The coordinates lie in one flat list, so x is at every second place in the plane and every
    // third in space. An x of 2 becomes -(2 + 1.5) = -3.5, and the other coordinates stay.
    const int stride = space ? 3 : 2;
    for (int i = 0; i < figure.size(); ++i)
        QVERIFY(testing::Near(moved[i], i % stride == 0 ? -(figure[i] + 1.5) : figure[i]));
    const QByteArray log = testing::ReadBytes(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s);
    // The log is in Windows-1250, with a comma for the decimal sign. The literal is cut after \xd8
    // because a hexadecimal escape would take the following e as one more digit.
    const QByteArray line = space ? "[20.12.26 14:05:09] :: \xd8" "et\xec" "zec: Posun ve sm\xecru os X, Y, Z o [1,5 ; 0 ; 0]; "
                                    "Zrcadlen\xed podle roviny yz\r\n"
                                  : "[20.12.26 14:05:09] :: \xd8" "et\xec" "zec: Posun ve sm\xecru x o 1,5 a ve sm\xecru y o 0; "
                                    "Zrcadlen\xed podle osy y\r\n";
    QVERIFY2(log.endsWith(line), log.constData());
    // One line end in the file: the chain writes a single line, not one for each factor.
    QCOMPARE(log.count("\r\n"), 1);
    // "Složení transformace" lists the chain's factors; "Přehrát" has them one by one.
    const QStringList composition = form->CompositionWindow->Lines();
    QCOMPARE(composition.first(), common::LinkName(KindsOf(space), move));
    // Each factor takes its name and then its matrix rows, so the second name is at index 4 in the
    // plane and at 5 in space.
    QCOMPARE(composition.at(1 + (space ? 4 : 3)), common::LinkName(KindsOf(space), mirror));
    // Two and not three: the unticked turn isn't among the factors to be replayed.
    QCOMPARE(space ? space::Applied.ReplayFactors().size() : plane::Applied.ReplayFactors().size(), std::size_t(2));
    // One action of the way back.
    form->mniZpet1->trigger();
    // A single press of the way back has undone both factors together.
    QCOMPARE(testing::Figure(space), figure);
    form->mniZnovu1->trigger();
    QCOMPARE(testing::Figure(space), moved);
    QVERIFY(bench.messages.Texts().isEmpty());
}

// Goes through three refusals in one workspace: a product out of range, a chain with nothing
// ticked and a workspace without a figure. Each gives a message and writes no log line.
void TestChain::applyRefused()
{
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    const QList<double> figure = testing::Figure(false);
    // A result beyond the doubles is refused as "Proveď" refuses it.
    window->SetLinks({Link(false, "meritko-pocatek", {1e300, 1e300}), Link(false, "meritko-pocatek", {1e300, 1})});
    // The chain still counts as one ghost here although its product is infinite (1e300 · 1e300
    // exceeds the largest double, about 1.8e308). It is kept from the screen at the drawing, as
    // the pixel count below shows.
    QVERIFY(window->Ghosts().size() == 1);
    QCOMPARE(window->ProductLines(), (QStringList{u"Součin řetězce"_s,
                                                  u"Součin přesahuje rozsah reálných čísel: řetězec nelze použít."_s}));
    QCoreApplication::processEvents();
    QCOMPARE(CountColour(testing::Grab(form->pb1), common::ChainWindow::GhostColour()), 0);
    window->btnPouzit->click();
    QCOMPARE(bench.messages.Texts(),
             QStringList{u"Transformaci nelze provést: souřadnice by přesáhly rozsah reálných čísel. Útvar zůstává, jak byl."_s});
    QCOMPARE(testing::Figure(false), figure);
    // "<missing>" is what ReadBytes gives for a file that isn't there: the refused action has not
    // even created the log.
    QCOMPARE(testing::ReadBytes(u"logs/log2d.txt"_s), QByteArray("<missing>"));
    // Nothing ticked, or no figure: said, nothing done.
    window->SetLinks({Link(false, "posun", {1, 1}, false)});
    window->btnPouzit->click();
    QCOMPARE(bench.messages.Texts().last(), u"Řetězec je prázdný: není zaškrtnut žádný činitel, který by se použil."_s);
    // Removes the figure while the chain window stays open, so the next press has a ticked factor
    // but nothing to apply it to.
    form->mniSmazat1->trigger();
    window->SetLinks({Link(false, "posun", {1, 1})});
    window->btnPouzit->click();
    QCOMPARE(bench.messages.Texts().last(), u"Řetězec není na co použít: v pracovní ploše není žádný útvar."_s);
    QCOMPARE(testing::ReadBytes(u"logs/log2d.txt"_s), QByteArray("<missing>"));
}

// Follows the order of the rows through adding, swapping, moving and removing. Each step starts
// from the order and the selection the one before it left, so the steps can't be rearranged.
void TestChain::windowCommands()
{
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    QCOMPARE(window->mnuDruhy->actions().size(), int(plane::PlaneChainKinds().kinds.size()));
    QCOMPARE(window->mnuDruhy->actions().first()->text(), u"Posun"_s);
    QVERIFY(window->lblPoradi->text().contains(u"shora dolů"_s));
    AddKind(window, "posun");
    AddKind(window, "zkoseni-x");
    AddKind(window, "zrcadleni-x");
    // Reads the window's links afresh at each call and gives their keywords in order.
    const auto kinds = [window] {
        QStringList names;
        for (const common::ChainLink& link : window->Links())
            names << QString::fromLatin1(plane::PlaneChainKinds().kinds[std::size_t(link.kind)].keyword);
        return names.join(u' ');
    };
    QCOMPARE(kinds(), u"posun zkoseni-x zrcadleni-x"_s);
    // A new factor goes after the selected one.
    window->SelectRows({0});
    AddKind(window, "stredova-soumernost");
    QCOMPARE(kinds(), u"posun stredova-soumernost zkoseni-x zrcadleni-x"_s);
    // The added factor becomes the selected one. Further kinds added without a new selection
    // therefore line up one after another, as the first three did.
    QCOMPARE(window->SelectedRows(), std::vector<int>{1});
    window->SelectRows({1, 3});
    window->btnProhodit->click();
    // Rows 1 and 3 have changed places; the row between them stayed.
    QCOMPARE(kinds(), u"posun zrcadleni-x zkoseni-x stredova-soumernost"_s);
    window->SelectRows({1, 2});
    window->btnDolu->click();
    QCOMPARE(kinds(), u"posun stredova-soumernost zrcadleni-x zkoseni-x"_s);
    // Two selected rows move as a block and stay selected in their new places. They are at the end
    // now, so the button for moving down is off.
    QCOMPARE(window->SelectedRows(), (std::vector<int>{2, 3}));
    QVERIFY(!window->btnDolu->isEnabled());
    window->btnNahoru->click();
    window->btnNahoru->click();
    // Two presses have taken the block from rows 2 and 3 to rows 0 and 1, past both of the others.
    QCOMPARE(kinds(), u"zrcadleni-x zkoseni-x posun stredova-soumernost"_s);
    QVERIFY(!window->btnNahoru->isEnabled());
    // The block is still selected, so both of its factors go at once.
    window->btnOdebrat->click();
    QCOMPARE(kinds(), u"posun stredova-soumernost"_s);
    window->btnVycistit->click();
    QVERIFY(window->Links().empty());
    QCOMPARE(window->ProductLines(), QStringList{u"Řetězec je prázdný: žádný činitel není zaškrtnut."_s});
    QVERIFY(window->Ghosts().empty());
    // Esc closes it; Ctrl+K's command shows it again with its chain.
    AddKind(window, "posun");
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // A hidden window has no ghosts, although it keeps its links: the chain is there again when
    // the command shows the window.
    QVERIFY(window->Ghosts().empty());
    form->mniRetezec1->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(kinds(), u"posun"_s);
}

void TestChain::filesThroughTheWindow()
{
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    window->SetLinks({Link(false, "posun", {0.1, -2}), Link(false, "otoceni-stred", {30}, false)});
    const QString path = bench.dir.Path(u"poradi.txt"_s);
    // The answer is arranged before the click, because the file dialog is modal and the click
    // doesn't return until it is closed.
    testing::AnswerFileDialog(path);
    window->btnUlozit->click();
    // The file has a decimal point whatever the locale, here the Czech one, so it reads on any
    // computer. The unticked factor is kept, marked by "vypnuto".
    QCOMPARE(testing::ReadBytes(path), QByteArray("retezec rovina\r\nposun 0.1 -2\r\nvypnuto otoceni-stred 30\r\n"));
    const common::Chain saved = window->Links();
    // Empties the window first, so the links compared below can only have come from the file.
    window->btnVycistit->click();
    testing::AnswerFileDialog(path);
    window->btnNacist->click();
    QCOMPARE(window->Links(), saved);
    // A file that does not read changes nothing and says where.
    QFile bad(bench.dir.Path(u"spatny.txt"_s));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("retezec rovina\r\nposun 1 x\r\n");
    // Closing writes the buffered bytes out; the window opens the file by its name and would
    // otherwise find it empty.
    bad.close();
    testing::AnswerFileDialog(bad.fileName());
    window->btnNacist->click();
    QCOMPARE(bench.messages.Texts().last(),
             u"Soubor „%1“ nelze načíst: řádek 2, sloupec 9: hodnota „x“ není reálné číslo s desetinnou tečkou"_s.arg(
                 QDir::toNativeSeparators(bad.fileName())));
    // The first line of the bad file was in order, yet the chain in the window is the old one,
    // whole.
    QCOMPARE(window->Links(), saved);
}

// Checks the text made straight from ten factors, and then that the window's button puts the very
// same text on the clipboard. Moves alone are used, so the figure's centre has no influence and
// the two texts can be equal.
void TestChain::latexBreaksItsLines()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::ChainKinds& kinds = plane::PlaneChainKinds();
    common::Chain chain;
    for (int i = 0; i < 10; ++i)
        chain.push_back(Link(false, "posun", {double(i), 0.5}));
    const std::vector<common::Factor> factors = common::ChainFactors(kinds, chain, {});
    const QString latex = common::ChainLatex(factors, common::ChainProduct(factors, 3));
    QVERIFY(latex.startsWith(u"% Body jsou řádkové vektory (x, y, 1) násobené maticemi zprava: první činitel působí první.\n"_s));
    // The factors are numbered from 1 while the loop's values start at 0, so the tenth moves by 9.
    QVERIFY(latex.contains(u"% 10. Posun ve směru x o 9 a ve směru y o 0,5\n"_s));
    QVERIFY(latex.contains(u"\\begin{align*}\nM &= \\begin{pmatrix}"_s));
    // Ten factors and the product.
    QCOMPARE(latex.count(u"\\begin{pmatrix}"_s), 11);
    // Ten factors on four lines (three, three, three, one), then the product's.
    QCOMPARE(latex.count(u"\\\\\n&\\quad \\cdot"_s), 3);
    // The product comes on a line of its own, aligned at the equals sign.
    QCOMPARE(latex.count(u"\\\\\n&= \\begin{pmatrix}"_s), 1);
    // The braces keep TeX from putting a space after the comma, which it would treat as
    // punctuation in a formula.
    QVERIFY(latex.contains(u"0{,}500"_s));
    QVERIFY(latex.endsWith(u"\\end{pmatrix}\n\\end{align*}\n"_s));
    // Through the window's button.
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    window->SetLinks(chain);
    window->btnLatex->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), latex);
}

// An exported picture shows what the screen shows: both ghosts and their names.
void TestChain::ghostsOnPaper()
{
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    common::WorkspaceWindow* form = OpenWithFigure(false);
    common::ChainWindow* window = OpenChain(form);
    window->SetLinks({Link(false, "posun", {20, 0}), Link(false, "otoceni-pocatek", {90})});
    // The comparison takes these two selected rows, so the picture has a ghost in each of the two
    // colours.
    window->SelectRows({0, 1});
    window->btnPorovnat->click();
    const QString path = bench.dir.Path(u"porovnani.png"_s);
    common::WriteProblem problem;
    QVERIFY(common::ExportPicture(*form->pb1, path, problem));
    // Reads the file back instead of trusting the result of the export, so an unreadable picture
    // fails here.
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    QVERIFY(CountColour(picture, common::ChainWindow::GhostColour()) > 30);
    QVERIFY(CountColour(picture, common::ChainWindow::SwappedGhostColour()) > 30);
    // The names' strokes in the top left corner, on white.
    QCOMPARE(picture.pixelColor(3, 3), QColor(Qt::white));
    // Only the second name's colour is counted in this corner of 40 by 60 pixels. A few pixels are
    // enough, since most of a letter's edge is blended with white and doesn't match exactly.
    int inCorner = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            inCorner += picture.pixelColor(x, y) == common::ChainWindow::SwappedGhostColour();
    QVERIFY(inCorner > 5);
    // As a PDF, drawn by poppler: both colours' lines there too.
    const QString pdf = bench.dir.Path(u"porovnani.pdf"_s);
    QVERIFY(common::ExportPicture(*form->pb1, pdf, problem));
    QProcess render;
    // With -singlefile the tool adds no page number, only ".png" to the name given, so the result
    // is found under a name known beforehand.
    render.start(u"pdftoppm"_s, {u"-r"_s, u"96"_s, u"-png"_s, u"-singlefile"_s, pdf, pdf + u"-page"_s});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage page(pdf + u"-page.png"_s);
    QVERIFY(!page.isNull());
    // When the variable is set, the rendered page is also saved there, to be looked at by eye; the
    // test's result doesn't depend on it.
    if (const QString keep = qEnvironmentVariable("ZERKAVO_CHAIN_PDF"); !keep.isEmpty())
        page.save(keep);
    // Counts the pixels within 39 of the colour in each channel. The page has been through a
    // renderer that smooths lines, so the exact comparison of CountColour would be too strict: a
    // channel of 100 takes 61 to 139.
    const auto near = [&page](QColor c) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor p = page.pixelColor(x, y);
                count += std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                         std::abs(p.blue() - c.blue()) < 40;
            }
        return count;
    };
    QVERIFY(near(common::ChainWindow::GhostColour()) > 30);
    QVERIFY(near(common::ChainWindow::SwappedGhostColour()) > 30);
}

// Makes the QApplication that the windows need and runs the slots. The class with Q_OBJECT is
// defined in a .cpp, so its moc file is included below it.
QTEST_MAIN(TestChain)
#include "test_chain.moc"
