// "Úloha": task files of every kind in both workspaces, each answered right and
// with each usual mistake, the mistakes built here as matrices (not by the
// program's diagnosis) and the explanation named checked; symmetric figures
// with the set rule, tolerances at the edge, refused files with their place; a
// task opened, answered and checked in the windows, with its log line.
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/task.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_state.h"
#include "model/plane/plane_task.h"
#include "model/space/solid.h"
#include "model/space/space_chain.h"
#include "model/space/space_state.h"
#include "model/space/space_task.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/class_settings.h"
#include "ui/common/results_window.h"
#include "ui/common/task_maker.h"
#include "ui/common/task_window.h"
#include "ui/common/lines_view.h"
#include "model/common/numbers.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QInputDialog>
#include <QMenuBar>
#include <QTemporaryDir>
#include "model/common/result.h"
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Points = std::vector<common::ChainPoint>;

// Both workspaces' figures, so that a file of either can be read. Where a test wants one workspace
// only, it passes that one separately as the figures wanted.
const common::TaskFigures* Known[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};

// For files that have to read: a helper that returns a value cannot use QVERIFY, so a refusal ends
// the whole program with the line, the column and the reason.
common::Task Read(const QByteArray& text)
{
    const common::TaskRead read = common::ReadTaskBytes(text.constData(), std::size_t(text.size()), Known);
    if (!read.read)
        qFatal("task does not read: %d:%d %s", read.line, read.column, qPrintable(read.reason));
    return read.value;
}

// Matrices written out here, for row vectors (the move in the last row).
common::Factor M3(std::initializer_list<double> cells)
{
    // Identity gives the matrix its size; the numbers then replace its cells row by row. The copy
    // does not check the length, so the list holds nine numbers, and sixteen in M4.
    common::Factor m = common::Identity(3);
    std::copy(cells.begin(), cells.end(), m.cells.begin());
    return m;
}
common::Factor M4(std::initializer_list<double> cells)
{
    common::Factor m = common::Identity(4);
    std::copy(cells.begin(), cells.end(), m.cells.begin());
    return m;
}
// A point is a row (x, y, 1) times the matrix, so the last row is added to it: Move(3, 10, 0)
// takes (4, 2) to (14, 2). In the plane z is ignored.
common::Factor Move(int n, double x, double y, double z = 0)
{
    return n == 3 ? M3({1, 0, 0, 0, 1, 0, x, y, 1}) : M4({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}
// A quarter turn (or its opposite) about the origin, about z in space.
common::Factor Quarter(int n, double sign)
{
    // Sign 1 turns anticlockwise: the plane's (4, 2) becomes (-2, 4). Sign -1 gives the inverse,
    // which takes it to (2, -4).
    return n == 3 ? M3({0, sign, 0, -sign, 0, 0, 0, 0, 1}) : M4({0, sign, 0, 0, -sign, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}
common::Factor Scale(int n, double s)
{
    return n == 3 ? M3({s, 0, 0, 0, s, 0, 0, 0, 1}) : M4({s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1});
}
// Moves c to the origin, applies m and moves back. Halving about (2.25, 1.25) takes (4, 2) to
// (1.75, 0.75), then (0.875, 0.375), then (3.125, 1.625).
common::Factor About(const common::Factor& m, const common::ChainPoint& c)
{
    const int n = m.n;
    return common::Product(common::Product(Move(n, -c[0], -c[1], -c[2]), m), Move(n, c[0], c[1], c[2]));
}
// Points are rows multiplied from the left, so the first factor in the list acts first: a quarter
// turn and then a move by 10 takes (4, 0) to (0, 4) and on to (10, 4). The list must not be empty,
// since its first factor gives the size.
common::Factor Times(std::initializer_list<common::Factor> factors)
{
    common::Factor p = common::Identity(factors.begin()->n);
    for (const common::Factor& f : factors)
        p = common::Product(p, f);
    return p;
}

// The start figures: an asymmetric quadrilateral in the plane, a tetrahedron in space.
const Points PlaneStart{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {1, 3, 0}};
// The mean of the four vertices above: (0 + 4 + 4 + 1) / 4 = 2.25 and (0 + 0 + 2 + 3) / 4 = 1.25.
// It has to follow any change of PlaneStart, because the expected matrices are built about it.
const common::ChainPoint PlaneCentre{2.25, 1.25, 0};
const Points SpaceStart{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
const common::ChainPoint SpaceCentre{0.5, 0.75, 1};

// The start figure written here must be the one in PlaneStart or SpaceStart, vertex for vertex:
// the file gives the program its start, while the tests move the arrays. The text stops before the
// target, which the caller appends.
QByteArray Header(bool space, const char* kind)
{
    QByteArray text = QByteArray("plocha: ") + (space ? "prostor" : "rovina") + "\nnazev: Zkouška\nzadani: Převeďte útvar na cíl.\ndruh: " + kind + "\n";
    if (space)
        text += "teleso: 4 vrcholy\nteleso: 0 0 0\nteleso: 2 0 0\nteleso: 0 3 0\nteleso: 0 0 4\nteleso: 6 hran\n"
                "teleso: 1 2\nteleso: 1 3\nteleso: 1 4\nteleso: 2 3\nteleso: 2 4\nteleso: 3 4\nteleso: 0 sten\n";
    else
        text += "start: 0 0; 4 0; 4 2; 1 3\n";
    return text;
}

} // namespace

Q_DECLARE_METATYPE(common::Factor)

class TestTask : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also after one that failed
    // midway, so no window or figure passes to the next.
    void cleanup() { testing::ResetProgramState(); }
    void mistakesNamed_data();
    void mistakesNamed();
    void symmetricFiguresAsASet();
    void toleranceAtTheEdge_data();
    void toleranceAtTheEdge();
    void chainsKinds();
    void refusedFiles_data();
    void refusedFiles();
    void inlineSolidAsItsLines_data();
    void inlineSolidAsItsLines();
    void inlineSolidInAnyLayout();
    void openAndCheckInThePlane();
    void imageTypedInSpace();
    void readmeExamplesRead();
    void variantsDrawnByName();
    void taskMadeReadsBack_data();
    void taskMadeReadsBack();
    void taskMadeFromTheFigure_data();
    void taskMadeFromTheFigure();
    void studentHandsInAVariant();
    void classFoldersAndResults();
};

// Each row pairs a target with an answer made by a matrix and the name CheckTask should give the
// difference. One wrong matrix can earn different names, depending on how the target is given, the
// kind of the task and whether the matrix is the student's own.
void TestTask::mistakesNamed_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QByteArray>("target");  // the task's lines of what the answer must give
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<common::Factor>("answer"); // the matrix the answer is the start moved by
    QTest::addColumn<bool>("ownMatrix");
    QTest::addColumn<QString>("name");
    for (const bool space : {false, true}) {
        const int n = space ? 4 : 3;
        const common::ChainPoint c = space ? SpaceCentre : PlaneCentre;
        const QByteArray turn = space ? "otoceni-z" : "otoceni-pocatek";
        const QByteArray turnCentre = space ? "otoceni-primka 90 0.5 0.75 1 0 0 1" : "otoceni-stred 90";
        const QByteArray move = space ? "posun 10 0 0" : "posun 10 0";
        // Turned about the origin, then moved.
        const common::Factor wanted = Times({Quarter(n, 1), Move(n, 10, 0)});
        const QByteArray chain = "retezec: " + turn + " 90\nretezec: " + move + "\n";
        const auto row = [&](const char* what, const QByteArray& target, const char* kind, const common::Factor& answer,
                             bool own, const char* name) {
            QTest::newRow(qPrintable(QString::fromLatin1(space ? "space: " : "plane: ") + QString::fromUtf8(what)))
                << space << target << QByteArray(kind) << answer << own << QString::fromUtf8(name);
        };
        row("right", chain, "najdi-transformaci", wanted, false, "správně");
        // The inverse undoes the steps backwards, the move first and then the turn: (10, 4) goes
        // to (0, 4) and back to (4, 0).
        row("inverse", chain, "najdi-transformaci", Times({Move(n, -10, 0), Quarter(n, -1)}), false, "inverzní transformace");
        row("another order", chain, "najdi-transformaci", Times({Move(n, 10, 0), Quarter(n, 1)}), false,
            "jiné pořadí činitelů");
        row("opposite angle", chain, "najdi-transformaci", Times({Quarter(n, -1), Move(n, 10, 0)}), false, "opačný úhel");
        // The right answer pushed on by one further move: lengths and angles fit the target, but
        // every vertex is off by the same (1, 2), with 3 in z in space.
        row("shape in another place", chain, "najdi-transformaci", Times({wanted, Move(n, 1, 2, 3)}), false,
            "tvar sedí, poloha ne");
        row("wrong", chain, "najdi-transformaci", Times({wanted, Scale(n, 1.5)}), false, "nesprávně");
        // The same target given by its matrix alone, and by its vertices alone.
        const QByteArray matrix = space ? "matice: 0 1 0 0; -1 0 0 0; 0 0 1 0; 10 0 0 1\n" : "matice: 0 1 0; -1 0 0; 10 0 1\n";
        // A shear and a move, whose inverse is no single turn, scaling or move.
        const QByteArray sheared = space ? "matice: 1 0 0 0; 0.5 1 0 0; 0 0 1 0; 3 1 2 1\n" : "matice: 1 0 0; 0.5 1 0; 3 1 1\n";
        // The shear and the move undone in reverse: in the plane (4, 2) goes to (8, 3) by the
        // matrix above, and from there through (5, 2) back to (4, 2).
        const common::Factor shearedInverse =
            space ? Times({Move(n, -3, -1, -2), M4({1, 0, 0, 0, -0.5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})})
                  : Times({Move(n, -3, -1), M3({1, 0, 0, -0.5, 1, 0, 0, 0, 1})});
        row("inverse of a matrix", sheared, "najdi-transformaci", shearedInverse, false, "inverzní transformace");
        // The same answer as in the inverse row above, but named otherwise: read as one matrix,
        // the plane's target is a single quarter turn about (5, 5), and its inverse is that turn
        // by the opposite angle.
        row("a single turn undone", matrix, "najdi-transformaci", Times({Move(n, -10, 0), Quarter(n, -1)}), false,
            "opačný úhel");
        const common::Factor shearedMatrix = space ? M4({1, 0, 0, 0, 0.5, 1, 0, 0, 0, 0, 1, 0, 3, 1, 2, 1})
                                                   : M3({1, 0, 0, 0.5, 1, 0, 3, 1, 1});
        QByteArray vertices = "cil: ";
        // Seventeen digits bring each coordinate back unchanged, so no rounding in the text can
        // blur the diagnosis.
        for (const common::ChainPoint& p : common::Moved(space ? SpaceStart : PlaneStart, shearedMatrix))
            vertices += QByteArray::number(p[0], 'g', 17) + ' ' + QByteArray::number(p[1], 'g', 17) +
                        (space ? ' ' + QByteArray::number(p[2], 'g', 17) : QByteArray()) + "; ";
        vertices.chop(2);
        vertices += '\n';
        row("inverse of vertices", vertices, "najdi-transformaci", shearedInverse, false, "inverzní transformace");
        // A matrix of one's own transposed (a shear with a move: not orthogonal).
        const QByteArray shear = space ? "matice: 1 0.5 0 0; 0 1 0 0; 0 0 1 0; 3 1 2 1\n" : "matice: 1 0.5 0; 0 1 0; 3 1 1\n";
        // Just the linear part is transposed; the move stays in the last row. A transposed
        // rotation would equal its inverse, and the two mistakes could not be told apart.
        const common::Factor transposed = space ? M4({1, 0, 0, 0, 0.5, 1, 0, 0, 0, 0, 1, 0, 3, 1, 2, 1})
                                                : M3({1, 0, 0, 0.5, 1, 0, 3, 1, 1});
        // One answer under three circumstances: named as transposed when the matrix is the
        // student's own or when the task asks for the image, and plainly wrong when neither holds.
        row("transposed own matrix", shear, "najdi-transformaci", transposed, true, "transponovaná matice");
        row("transposed not own", shear, "najdi-transformaci", transposed, false, "nesprávně");
        row("transposed image", shear, "urci-obraz", transposed, false, "transponovaná matice");
        // About the centre wanted, about the origin done, and the other way round.
        const QByteArray aboutCentre = "retezec: " + turnCentre + "\n";
        // The turn is right and its centre is not: about (2.25, 1.25) the plane's (4, 0) belongs
        // at (3.5, 3), but it goes to (0, 4).
        row("about the origin", aboutCentre, "najdi-transformaci", Quarter(n, 1), false, "kolem počátku místo středu");
        row("turn about the centre undone", aboutCentre, "najdi-transformaci", About(Quarter(n, -1), c), false,
            "opačný úhel");
        row("about the centre", "retezec: " + turn + " 90\n", "najdi-transformaci", About(Quarter(n, 1), c), false,
            "kolem středu místo počátku");
        // A scaling about the centre by the reciprocal factor; a move the other way.
        const QByteArray scale = space ? "retezec: meritko-stred 2 2 2\n" : "retezec: meritko-stred 2 2\n";
        row("reciprocal scale", scale, "najdi-transformaci", About(Scale(n, 0.5), c), false, "převrácený koeficient");
        // The centre moves with the figure, so after the move by 10 the scaling has to be about
        // (12.25, 1.25) in the plane; halving about the old centre would also shift the figure.
        row("reciprocal scale in a chain", "retezec: " + move + "\n" + scale,
            "najdi-transformaci", Times({Move(n, 10, 0), About(Scale(n, 0.5), {c[0] + 10, c[1], c[2]})}), false,
            "převrácený koeficient");
        row("opposite move", space ? "retezec: posun 3 -2 1\n" : "retezec: posun 3 -2\n", "najdi-transformaci",
            Move(n, -3, 2, -1), false, "opačný posun");
        // The turn is kept and the move alone negated, so (4, 0) ends at (-10, 4): the mistake has
        // to be found in the second link of the chain.
        row("opposite move in a chain", "retezec: " + turn + " 90\nretezec: " + move + "\n", "najdi-transformaci",
            Times({Quarter(n, 1), Move(n, -10, 0)}), false, "opačný posun");
    }
}

void TestTask::mistakesNamed()
{
    QFETCH(bool, space);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, kind);
    QFETCH(common::Factor, answer);
    QFETCH(bool, ownMatrix);
    QFETCH(QString, name);
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::Task task = Read(Header(space, kind.constData()) + target);
    // The answer is the start moved by the row's matrix. The factors stay empty unless the matrix
    // counts as the student's own, and the chain is empty in every row.
    common::TaskAnswer given{common::Moved(space ? SpaceStart : PlaneStart, answer), {}, ownMatrix, {}};
    if (ownMatrix)
        given.factors = {answer};
    const common::TaskVerdict verdict = common::CheckTask(task, given);
    QCOMPARE(verdict.name, name);
    QCOMPARE(verdict.right, name == u"správně"_s);
    QVERIFY(!verdict.sentence.isEmpty() && verdict.sentence.endsWith(u'.'));
    if (name == u"správně"_s)
        QCOMPARE(verdict.sentence, u"Správně."_s);
    // The right vertices named in another order.
    if (name == u"správně"_s) {
        // The first vertex goes to the end, so the order becomes 2, 3, 4, 1: every place is still
        // taken, but each by a vertex with another number.
        common::TaskAnswer rotated = given;
        std::rotate(rotated.vertices.begin(), rotated.vertices.begin() + 1, rotated.vertices.end());
        QCOMPARE(common::CheckTask(task, rotated).name, u"jiné pořadí vrcholů"_s);
    }
}

void TestTask::symmetricFiguresAsASet()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    // A square turned a quarter about its centre covers itself: as a set the
    // unmoved square is right, in order it is the right vertices in another order.
    QByteArray text = "plocha: rovina\ndruh: najdi-transformaci\nnazev: Čtverec\nzadani: Otočte čtverec.\n"
                      "start: 0 0; 2 0; 2 2; 0 2\nretezec: otoceni-stred 90\n";
    // The turn about (1, 1) sends (0, 0) to (2, 0), (2, 0) to (2, 2) and so on: the target holds
    // the same four places with the numbering shifted by one.
    const common::Task inOrder = Read(text);
    const Points square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    QCOMPARE(common::CheckTask(inOrder, {square, {}, false, {}}).name, u"jiné pořadí vrcholů"_s);
    const common::Task asSet = Read(text + "shoda: mnozina\n");
    QVERIFY(asSet.asSet);
    QVERIFY(common::CheckTask(asSet, {square, {}, false, {}}).right);
    // Two vertices on one place of the target are no set match.
    const Points twice{{0, 0, 0}, {0, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // Both (0, 0) vertices want the one place (0, 0), which counts once, so three of the four are
    // right. The place left over is (2, 0), and the spare vertex is 2 away from it, as the
    // sentence says.
    const common::TaskVerdict verdict = common::CheckTask(asSet, {twice, {}, false, {}});
    QVERIFY(!verdict.right);
    QCOMPARE(verdict.sentence, u"Správně je 3 z 4 vrcholů; nejbližší chybný vrchol je od svého místa v cíli vzdálen 2."_s);
}

void TestTask::toleranceAtTheEdge_data()
{
    QTest::addColumn<QByteArray>("tolerance");
    QTest::addColumn<double>("off");
    QTest::addColumn<bool>("right");
    QTest::newRow("default within") << QByteArray() << 0.0399 << true; // a hundredth of the size 4
    QTest::newRow("default beyond") << QByteArray() << 0.0401 << false;
    QTest::newRow("given within") << QByteArray("tolerance: 0.25\n") << 0.2499 << true;
    // The limit itself is still right. 0.25 and the coordinate 2 it is added to are exact in
    // binary, so the distance is exactly 0.25 and rounding does not decide the row.
    QTest::newRow("given at it") << QByteArray("tolerance: 0.25\n") << 0.25 << true;
    QTest::newRow("given beyond") << QByteArray("tolerance: 0.25\n") << 0.2501 << false;
}

void TestTask::toleranceAtTheEdge()
{
    QFETCH(QByteArray, tolerance);
    QFETCH(double, off);
    QFETCH(bool, right);
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::Task task = Read(Header(false, "najdi-transformaci") + "retezec: posun 10 0\n" + tolerance);
    Points answer = common::Moved(PlaneStart, Move(3, 10, 0));
    answer[2][1] += off; // one vertex off by `off`
    const common::TaskVerdict verdict = common::CheckTask(task, {answer, {}, false, {}});
    QCOMPARE(verdict.right, right);
    if (!right)
        QCOMPARE(verdict.name, u"nesprávně"_s);
}

void TestTask::chainsKinds()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::Task task = Read(Header(false, "sestav-retezec") +
                                   "retezec: otoceni-pocatek 90\nretezec: posun 10 0\n"
                                   "povoleno: otoceni-pocatek 1\npovoleno: posun\n");
    QCOMPARE(task.allowed.size(), std::size_t(2));
    const common::ChainKinds& kinds = plane::PlaneChainKinds();
    // Works the answer out from the chain and the figure's centre, so vertices, factors and chain
    // agree. Where a chain below is refused in spite of right vertices, the chain alone is the
    // cause.
    const auto answer = [&](common::Chain chain) {
        const std::vector<common::Factor> factors = common::ChainFactors(kinds, chain, PlaneCentre);
        return common::CheckTask(task, {common::Moved(PlaneStart, common::ChainProduct(factors, 3)), factors, false, chain});
    };
    const common::ChainLink turn{int(plane::ChainKind::RotationOrigin), {90}, true};
    const common::ChainLink move{int(plane::ChainKind::Translation), {10, 0}, true};
    QVERIFY(answer({turn, move}).right);
    // The student's own factors in the other order.
    QCOMPARE(answer({move, turn}).name, u"jiné pořadí činitelů"_s);
    // The right product of kinds the task does not allow, or too many of one.
    const common::ChainLink mirror{int(plane::ChainKind::ReflectionX), {}, true};
    // Two mirrorings in the same axis cancel out, so the vertices are on target all the same; it
    // is the kind that is refused, not the place.
    const common::TaskVerdict refused = answer({mirror, mirror, turn, move});
    QCOMPARE(refused.name, u"nedovolený činitel"_s);
    QCOMPARE(refused.sentence, u"Činitel „Zrcadlení podle osy x“ úloha nedovoluje; smí se použít: Otočení kolem počátku (nejvýš 1), Posun."_s);
    // Five turns by 90° make 450°, the same as one: the product is right, but the limit for this
    // kind is one.
    QCOMPARE(answer({turn, turn, turn, turn, turn, move}).name, u"příliš mnoho činitelů"_s);
    // A factor left out does not count.
    common::ChainLink off = mirror;
    // The link stays in the chain switched off, so a kind that is not allowed does no harm and the
    // rest gives the right product.
    off.on = false;
    QVERIFY(answer({off, turn, move}).right);
}

void TestTask::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wantSpace");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    const QByteArray plane = "plocha: rovina\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\nstart: 0 0; 4 0; 4 2\n";
    const auto row = [](const char* tag, const QByteArray& bytes, int line, int column, const QString& reason,
                        bool wantSpace = false) { QTest::newRow(tag) << bytes << wantSpace << line << column << reason; };
    row("empty", "# jen poznámka\n", 0, 0, u"soubor je prázdný, chybí klíč „plocha“"_s);
    row("unknown key", plane + "cil: 1 1; 5 1; 5 3\n  barva: modra\n", 7, 3, u"neznámý klíč „barva“"_s);
    row("no colon", plane + "retezec posun 1 2\n", 6, 1, u"řádek nemá tvar „klíč: hodnota“"_s);
    row("missing target", plane, 0, 0, u"chybí cíl: klíč „cil“, „matice“ nebo řádky „retezec“ či „reseni“"_s);
    row("missing kind", "plocha: rovina\nnazev: N\nzadani: Z\nstart: 0 0; 4 0; 4 2\ncil: 1 1; 5 1; 5 3\n", 0, 0,
        u"chybí klíč „druh“"_s);
    row("twice", plane + "nazev: M\ncil: 1 1; 5 1; 5 3\n", 6, 1, u"klíč „nazev“ je tu podruhé"_s);
    row("kind unknown", "plocha: rovina\ndruh: hadej\n", 2, 7,
        u"„hadej“ není druh úlohy: najdi-transformaci, urci-obraz nebo sestav-retezec"_s);
    // "start: " fills columns 1 to 7, the first vertex 8 to 10, and the x stands in column 15.
    row("start not read", "plocha: rovina\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\nstart: 0 0; 4 x; 4 2\n", 5,
        15, u"souřadnice „x“ není reálné číslo s desetinnou tečkou"_s);
    row("target of other size", plane + "cil: 1 1; 5 1\n", 6, 6, u"cíl má jiný počet vrcholů (2) než výchozí útvar (3)"_s);
    // The second row is twice the first in the linear part, so the determinant is 0.
    row("singular matrix", plane + "matice: 1 0 0; 2 0 0; 0 0 1\n", 6, 9, u"matice je singulární, útvar by se zploštil"_s);
    row("not affine", plane + "matice: 1 0 1; 0 1 0; 0 0 1\n", 6, 9,
        u"poslední sloupec matice musí být 0 … 0 1: body jsou řádkové vektory"_s);
    // Nothing stands where dy should, so the column is the one just after the text, which is 16
    // characters long.
    row("chain that does not read", plane + "retezec: posun 1\n", 6, 17, u"činiteli „posun“ chybí hodnota dy"_s);
    row("two targets", plane + "cil: 1 1; 5 1; 5 3\nmatice: 1 0 0; 0 1 0; 0 0 1\n", 7, 1,
        u"cíl je dán víckrát: jen jeden z klíčů „cil“, „matice“, „retezec“"_s);
    row("other workspace", plane + "cil: 1 1; 5 1; 5 3\n", 1, 9, u"to je úloha roviny, ne prostoru"_s, true);
    row("a stock solid that is none", "plocha: prostor\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\nstart: ../../etc/passwd\n",
        5, 8, u"„../../etc/passwd“ není dodané těleso (krychle, kvadr, komjehlan)"_s, true);
    row("inline solid that does not read",
        "plocha: prostor\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\nteleso: 2 vrcholy\nteleso: 0 0 0\nteleso: 1 x 1\n",
        7, 11, u"souřadnice „x“ není reálné číslo s desetinnou tečkou"_s, true);
    // Each of these four rows breaks UTF-8 in another way: bytes that never occur in it, a longer
    // form than needed, half of a surrogate pair and a sequence without its end. The line is
    // refused as a whole, hence column 1.
    row("not UTF-8", plane + "zadani: \xff\xfe\n", 6, 1, u"řádek není platný text v UTF-8"_s);
    row("an overlong form", plane + "zadani: dlouhe cteni \xc0\xaf\n", 6, 1, u"řádek není platný text v UTF-8"_s);
    row("a surrogate", plane + "zadani: \xed\xa0\x80 konec radku\n", 6, 1, u"řádek není platný text v UTF-8"_s);
    row("cut short", plane + "cil: 1 1; 5 1; 5 3\nzadani: konec \xc5", 7, 1, u"řádek není platný text v UTF-8"_s);
    row("tolerance", plane + "cil: 1 1; 5 1; 5 3\ntolerance: -1\n", 7, 12,
        u"tolerance má být kladné reálné číslo s desetinnou tečkou"_s);
    // A valid task padded with comment lines of 1003 bytes until it passes 1048576, so that the
    // size is all there is to refuse.
    QByteArray huge = plane + "cil: 1 1; 5 1; 5 3\n";
    while (huge.size() <= 1024 * 1024)
        huge += "# " + QByteArray(1000, 'x') + '\n';
    row("over a MiB", huge, 0, 0, u"soubor je větší než 1 MiB, nečte se"_s);
    // Numbers given as choices.
    const QByteArray solved = plane + "reseni: posun dx 0\n";
    row("a choice not a number", solved + "dx: 1 | x | 3\n", 7, 9, u"volba „x“ není reálné číslo s desetinnou tečkou"_s);
    row("two numbers in a choice", solved + "dx: 1 | 2 3\n", 7, 9, u"mezi svislými čarami má být po jednom čísle"_s);
    row("a step of zero", solved + "dx: -20..20 krok 0\n", 7, 18, u"krok má být kladný"_s);
    row("a range backwards", solved + "dx: 5..-5\n", 7, 5, u"konec rozsahu je menší než jeho začátek"_s);
    row("a range's end", solved + "dx: 1..y krok 1\n", 7, 8, u"konec rozsahu „y“ není reálné číslo s desetinnou tečkou"_s);
    row("too many choices", solved + "dx: 0..5000\n", 7, 5, u"číslo má nejvýš 1000 voleb"_s);
    row("a number not used", solved + "dx: 1 | 2\ndy: 3 | 4\n", 8, 1,
        u"číslo „dy“ se v řádcích „reseni“ ani „retezec“ nepoužívá"_s);
    row("a number given twice", solved + "dx: 1 | 2\ndx: 3 | 4\n", 8, 1, u"klíč „dx“ je tu podruhé"_s);
    row("choices and a target", plane + "cil: 1 1; 5 1; 5 3\nreseni: posun dx 0\ndx: 1 | 2\n", 8, 1,
        u"čísla s volbami dávají cíl řešením („reseni“) nebo řetězcem, ne klíčem „cil“"_s);
    // The place of a fault after a number's name: in the line as written.
    row("a fault after a name", plane + "dx: 1.5 | 2\nreseni: posun dx x\n", 7, 18,
        u"hodnota „x“ není reálné číslo s desetinnou tečkou"_s);
}

void TestTask::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wantSpace);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    const common::TaskFigures* wanted = wantSpace ? &space::SpaceTaskFigures() : &plane::PlaneTaskFigures();
    // The same place whichever line ends the file has: LF, CR LF or a bare CR.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        QByteArray ended = bytes;
        ended.replace("\n", end);
        const common::TaskRead read = common::ReadTaskBytes(ended.constData(), std::size_t(ended.size()), Known, wanted);
        QVERIFY2(!read.read, end);
        QCOMPARE(read.reason, reason);
        QCOMPARE(read.line, line);
        QCOMPARE(read.column, column);
    }
}

// An inline solid is the values of the "teleso" lines, in their order, wherever
// they stand: the copy the workspace opens and the vertices read from it are the
// same however the lines are laid out, and the lines after it keep their numbers.
void TestTask::inlineSolidAsItsLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QByteArray>("solid");
    const QByteArray values[] = {"4 vrcholy", "0 0 0", "2 0 0", "0 3 0", "0 0 4", "3 hran", "1 2", "1 3", "2 4",
                                 "2 sten", "1 2 3", "1 2 4"};
    QByteArray plain;
    QByteArray copy;
    for (const QByteArray& v : values) {
        plain += "teleso: " + v + '\n';
        // The copy ends its lines in CR LF whatever the task file uses, so one expected text
        // serves every line end.
        copy += v + "\r\n";
    }
    const auto row = [](const char* tag, const QByteArray& lines, const QByteArray& solid, const char* end = "\n") {
        QTest::newRow(tag) << lines << QByteArray(end) << solid;
    };
    const auto inserted = [&plain](const char* before, const char* lines) {
        return QByteArray(plain).insert(plain.indexOf(before), lines);
    };
    row("one line after another", plain, copy);
    row("CR LF", plain, copy, "\r\n");
    row("a bare CR", plain, copy, "\r");
    row("a comment, blank lines and a key between",
        inserted("teleso: 2 0 0", "# the second vertex\n\n   \nzadani: a wording's line\n"), copy);
    row("blanks after the colon and at the ends",
        QByteArray(plain).replace("teleso: 0 3 0\n", "teleso:\t 0 3 0 \t\n").replace("teleso: 1 2 4\n", "teleso: 1 2 4   \n"),
        copy);
    row("a blank before the key and its colon", QByteArray(plain).replace("teleso: 2 0 0\n", "  teleso : 2 0 0\n"), copy);
    // What comes after the last face is copied too: the reader of the task does not stop at the
    // solid's end but takes every "teleso" line.
    row("lines after the solid's end", plain + "zadani: more\nteleso: 9 9 9\n", copy + "9 9 9\r\n");
    row("a key where the vertices go on", inserted("teleso: 0 3 0", "zadani: more of the wording\n"), copy);
    row("a key between the faces", inserted("teleso: 1 2 4", "zadani: more of the wording\n"), copy);
    row("the end-of-file byte at a line's end", QByteArray(plain).replace("teleso: 1 2 4\n", "teleso: 1 2 4 \x1a\n"), copy);
    // An empty value is still a line, so the copy begins with an empty one and the solid loads all
    // the same.
    row("an empty value first", "teleso:\n" + plain, "\r\n" + copy);
}

void TestTask::inlineSolidAsItsLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, end);
    QFETCH(QByteArray, solid);
    const QByteArray text = "plocha: prostor\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\n" + lines +
                            "matice: 1 0 0 0; 0 1 0 0; 0 0 1 0; 5 0 0 1\n";
    const common::Task task = Read(QByteArray(text).replace("\n", end));
    QCOMPARE(task.startSolid, solid);
    // The copy is loaded by the solid's own reader, and the task's vertices have to equal those
    // exactly: both come from the same digits.
    space::CTeleso expected;
    QVERIFY(expected.LoadFromBytes(solid.constData(), std::size_t(solid.size())));
    QCOMPARE(int(task.start.size()), expected.GetVertexCount());
    for (int i = 1; i <= expected.GetVertexCount(); ++i)
        QCOMPARE(task.start[std::size_t(i - 1)], (common::ChainPoint{expected.GetX(i), expected.GetY(i), expected.GetZ(i)}));
    // A fault on the line after the last, with the file's last line unended or
    // ended: its number counts every line before it.
    for (const QByteArray& last : {QByteArray("tolerance: -1"), QByteArray("tolerance: -1\n")}) {
        const QByteArray faulty = QByteArray(text + last).replace("\n", end);
        const common::TaskRead read = common::ReadTaskBytes(faulty.constData(), std::size_t(faulty.size()), Known);
        QVERIFY(!read.read);
        // The text ends with a line end, so its line ends plus one is the number of the line
        // appended. A solid that swallowed or added a line would shift it.
        QCOMPARE(read.line, int(text.count('\n')) + 1);
        QCOMPARE(read.column, 12);
    }
    // The solid's last line the file's, unended.
    QByteArray unended = QByteArray("plocha: prostor\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\n"
                                    "matice: 1 0 0 0; 0 1 0 0; 0 0 1 0; 5 0 0 1\n" + lines).replace("\n", end);
    // The matrix stands before the solid this time, so the line end taken off, one byte or two, is
    // that of the solid's last line.
    unended.chop(end.size());
    QCOMPARE(Read(unended).startSolid, solid);
}

// Solids of every kind, whole, cut short and wrong, in layouts drawn at random:
// each reads as its values copied one a line would, or is refused where that
// copy is refused, on the task file's line and column.
void TestTask::inlineSolidInAnyLayout()
{
    // A fixed seed, so a round that fails comes again when the program is run again and the number
    // in its tag finds it.
    QRandomGenerator random(37);
    const auto pick = [&random](std::initializer_list<const char*> choices) {
        return QByteArray(choices.begin()[random.bounded(int(choices.size()))]);
    };
    for (int round = 0; round < 400; ++round) {
        // The solid's lines.
        QList<QByteArray> values;
        const int vertices = random.bounded(6);
        values << QByteArray::number(vertices) + pick({" vrcholy", "", " vrcholu"});
        // About once in 40 vertices the y is an x, a fault for the solid's reader to find.
        for (int v = 0; v < vertices; ++v)
            values << QByteArray::number(random.bounded(-9, 10)) + ' ' +
                          (random.bounded(40) ? pick({"0", "1.5", "-2", "3e1", "0.25"}) : QByteArray("x")) + ' ' +
                          QByteArray::number(random.bounded(10));
        const int edges = random.bounded(4);
        values << QByteArray::number(edges) + " hran";
        // Once in ten the first end may be one past the last vertex, which makes an edge to a
        // vertex that is not there.
        for (int e = 0; e < edges; ++e)
            values << QByteArray::number(random.bounded(1, vertices + (random.bounded(10) ? 1 : 2))) + ' ' +
                          QByteArray::number(random.bounded(1, vertices + 1));
        const int faces = random.bounded(3);
        values << QByteArray::number(faces) + " sten";
        for (int f = 0; f < faces; ++f) {
            QByteArray face;
            for (int k = random.bounded(4); k > 0; --k)
                face += QByteArray::number(random.bounded(1, vertices + 1)) + ' ';
            values << face.trimmed();
        }
        // The draw less one is -1, 0 or 1, so one extra line follows the solid in about a third of
        // the rounds and none in the others.
        for (int more = random.bounded(3) - 1; more > 0; --more)
            values << pick({"9 9 9", "1 2", "# a comment of the solid's"}); // after its end
        // About one round in four cuts the solid at any length from nothing to whole, so it may
        // end inside a list or before its first line.
        if (random.bounded(4) == 0)
            values.resize(random.bounded(int(values.size()) + 1));
        // Where they stand in the file.
        QList<QByteArray> lines{"plocha: prostor", "druh: najdi-transformaci", "nazev: N", "zadani: Z"};
        const bool last = random.bounded(3) == 0; // the solid the file's last lines
        if (last)
            lines << "matice: 1 0 0 0; 0 1 0 0; 0 0 1 0; 5 0 0 1";
        QByteArray copy;
        // Filled along with `lines`, so a fault the solid's reader finds in its copy can be traced
        // back to the task file.
        std::vector<std::pair<int, int>> places; // each value's line and column in the file
        for (const QByteArray& value : values) {
            while (random.bounded(25) == 0)
                lines << pick({"# poznámka", "", "   ", "zadani: dál"});
            const QByteArray key = random.bounded(30) ? pick({"teleso: ", "teleso: ", "teleso:", "teleso:\t"})
                                                      : pick({"  teleso: ", "teleso :  "});
            lines << key + value + (random.bounded(60) ? pick({"", "", "", " ", "\t"}) : QByteArray(" \x1a"));
            // The size after the line is added is its number counted from 1; the value starts one
            // column after its key, column 9 after "teleso: ".
            places.emplace_back(int(lines.size()), int(key.size()) + 1);
            // The bare value: neither the blanks before it nor what was added after it belongs to
            // the solid.
            copy += value + "\r\n";
        }
        if (!last)
            lines << "matice: 1 0 0 0; 0 1 0 0; 0 0 1 0; 5 0 0 1";
        const bool fault = random.bounded(3) == 0; // a fault after it all, on its own line
        if (fault)
            lines << "tolerance: -1";
        const QByteArray end = pick({"\n", "\n", "\n", "\r\n", "\r"});
        QByteArray text = lines.join(end);
        if (random.bounded(2))
            text += end;
        const QByteArray tag = QByteArray::number(round) + ": " + QByteArray(text).replace('\r', "\\r").replace('\n', "\\n");

        const common::TaskRead read = common::ReadTaskBytes(text.constData(), std::size_t(text.size()), Known);
        // The order of the branches is the order in which faults win: no solid at all, then a
        // fault inside it, then no vertices, then the bad line after it. A round can have several
        // of them and only the first is reported.
        space::CTeleso expected;
        space::SolidReport report;
        if (values.isEmpty()) {
            QVERIFY2(!read.read, tag);
            QCOMPARE(read.reason, u"chybí výchozí těleso: klíč „start“ nebo řádky „teleso“"_s);
        } else if (!expected.LoadFromBytes(copy.constData(), std::size_t(copy.size()), &report)) {
            QVERIFY2(!read.read, tag);
            // The reader's line in the copy picks the value's place in the file; the clamp keeps a
            // line of 0, or one past the end, on the first or the last value.
            const auto& [line, column] = places[std::size_t(std::clamp(report.line - 1, 0, int(places.size()) - 1))];
            QCOMPARE(read.reason, report.reason);
            QCOMPARE(read.line, line);
            // Both columns count from 1, so one is taken off: a fault in column 3 of a value that
            // starts in column 9 is in column 11. A reported column of 0 counts as the value's
            // start.
            QCOMPARE(read.column, column + std::max(0, report.column - 1));
        } else if (expected.GetVertexCount() == 0) {
            QVERIFY2(!read.read, tag);
            QCOMPARE(read.reason, u"výchozí těleso nemá žádný vrchol"_s);
            QCOMPARE(read.line, places.front().first);
        } else if (fault) {
            QVERIFY2(!read.read, tag);
            QCOMPARE(read.line, int(lines.size()));
            QCOMPARE(read.column, 12);
        } else {
            QVERIFY2(read.read, tag + " " + read.reason.toUtf8());
            QCOMPARE(read.value.startSolid, copy);
            QCOMPARE(int(read.value.start.size()), expected.GetVertexCount());
            for (int i = 1; i <= expected.GetVertexCount(); ++i)
                QCOMPARE(read.value.start[std::size_t(i - 1)],
                         (common::ChainPoint{expected.GetX(i), expected.GetY(i), expected.GetZ(i)}));
        }
    }
}

void TestTask::openAndCheckInThePlane()
{
    // The clock stands still, so the times in the log's lines can be compared as text.
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s).Clock(QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9))));
    auto* form = static_cast<TForm2*>(testing::OpenShownWorkspace(false));
    QCOMPARE(form->mniUloha1->title(), u"Ú&loha"_s);
    QCOMPARE(form->menuBar()->actions().last()->menu(), form->mniUloha1);
    QVERIFY(!form->mniZkontrolovat2->isEnabled() && !form->mniZadani1->isEnabled() && !form->mniZavritUlohu1->isEnabled());
    const QList<double> square = testing::Figure(false);
    QFile file(bench.dir.Path(u"otoceni.uloha"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Úloha pro 2. A\nplocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení kolem středu\n"
               "zadani: Otočte čtyřúhelník kolem jeho středu o 90°.\nzadani: Použijte statický panel.\n"
               "start: 0 0; 20 0; 20 10; 5 15\nretezec: otoceni-stred 90\npokusy: 3\n");
    file.close();
    QVERIFY(form->OpenTask(file.fileName()));
    common::TaskWindow* window = form->TaskOfOwn;
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), u"frmUloha"_s);
    QCOMPARE(window->lblNazev->text(), u"Otočení kolem středu"_s);
    QCOMPARE(window->lblZadani->text(), u"Otočte čtyřúhelník kolem jeho středu o 90°.\nPoužijte statický panel."_s);
    QCOMPARE(window->lblPokusy->text(), u"Pokusy: 0 z 3"_s);
    QVERIFY(form->mniZkontrolovat2->isEnabled());
    const QList<double> start = testing::Figure(false);
    QCOMPARE(start.mid(0, 8), (QList<double>{0, 0, 20, 0, 20, 10, 5, 15}));
    // The target in view, in its own colour.
    QCoreApplication::processEvents();
    // The events are handled first so the view has taken in the target, and the picture is then
    // searched for pixels of exactly its colour.
    const QImage shown = testing::Grab(form->pb1);
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixel(x, y) == QColor(0, 140, 60).rgb();
    QVERIFY(green > 40);
    // Turned the wrong way with the static panel: said, counted, logged, nothing moved.
    testing::PressStatic(false, {{form->chk2, form->edt4, u"-90"_s}});
    const QList<double> wrong = testing::Figure(false);
    form->mniZkontrolovat2->trigger();
    QCOMPARE(window->lblVysledek->text(), u"Otočení má opačný úhel: kladný úhel otáčí proti směru hodinových ručiček, záporný po směru."_s);
    QCOMPARE(window->lblPokusy->text(), u"Pokusy: 1 z 3"_s);
    QCOMPARE(testing::Figure(false), wrong);
    // Undone, and done right.
    form->mniZpet1->trigger();
    form->chk2->setChecked(false); // a press's steps are ticked by a click
    testing::PressStatic(false, {{form->chk2, form->edt4, u"90"_s}});
    window->btnZkontrolovat->click();
    QCOMPARE(window->lblVysledek->text(), u"Správně."_s);
    // The log has one byte a letter, not UTF-8. The literals are broken after \xe8 and \xf8
    // because a following e would be read as part of the hexadecimal number. The three lines are
    // the wrong check, the new turn and the right check; the undoing between them leaves none.
    QVERIFY(testing::ReadBytes(u"logs/log2d.txt"_s).endsWith(
        "[20.12.26 14:05:09] :: Kontrola \xfalohy \x84Oto\xe8" "en\xed kolem st\xf8" "edu\x93: opa\xe8n\xfd \xfahel\r\n"
        "[20.12.26 14:05:09] :: Oto\xe8" "en\xed polygonu kolem st\xf8" "edu o \xfahel 90; \r\n"
        "[20.12.26 14:05:09] :: Kontrola \xfalohy \x84Oto\xe8" "en\xed kolem st\xf8" "edu\x93: spr\xe1vn\xec\r\n"));
    // Three attempts at most.
    window->btnZkontrolovat->click();
    QVERIFY(!window->btnZkontrolovat->isEnabled());
    QVERIFY(!form->mniZkontrolovat2->isEnabled());
    QCOMPARE(window->lblPokusy->text(), u"Pokusy: 3 z 3 – pokusy jsou vyčerpány"_s);
    // Opening the task was one action: undone, the square is back.
    form->mniZpet1->trigger();
    form->mniZpet1->trigger();
    form->mniZpet1->trigger();
    QCOMPARE(testing::Figure(false), square);
    form->mniZavritUlohu1->trigger();
    QVERIFY(!form->TaskOfOwn);
    QVERIFY(!form->mniZadani1->isEnabled());
    // A task of the other workspace is refused and changes nothing.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two lines are enough: the workspace is refused on the first of them, before the missing keys
    // are.
    file.write("plocha: prostor\ndruh: najdi-transformaci\n");
    file.close();
    QVERIFY(!form->OpenTask(file.fileName()));
    QCOMPARE(bench.messages.Texts().last(),
             u"Soubor „%1“ nelze načíst: řádek 1, sloupec 9: to je úloha prostoru, ne roviny"_s.arg(
                 QDir::toNativeSeparators(file.fileName())));
    QCOMPARE(testing::Figure(false), square);
}

void TestTask::imageTypedInSpace()
{
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    auto* form = static_cast<TForm3*>(testing::OpenShownWorkspace(true));
    QFile file(bench.dir.Path(u"obraz.uloha"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plocha: prostor\ndruh: urci-obraz\nnazev: Obraz krychle\nzadani: Určete obraz krychle.\n"
               "start: krychle\nmatice: 1 0 0 0; 0 1 0 0; 0 0 1 0; 0.5 0 0 1\n");
    file.close();
    QVERIFY(form->OpenTask(file.fileName()));
    common::TaskWindow* window = form->TaskOfOwn;
    QVERIFY(window->tblObraz && window->mmoMatice);
    QCOMPARE(window->tblObraz->rowCount(), 8);
    QCOMPARE(window->mmoMatice->Lines().first(), u"Matice"_s);
    QCOMPARE(window->mmoMatice->Lines().at(4), u"\t0,500\t0,000\t0,000\t1,000"_s);
    // The image typed in the locale's numbers, the cube's vertices moved by 0.5 in x.
    const common::Task& task = window->Value();
    // Column 0 is x, which gets the 0.5; y and z are copied. The image is thus worked out here
    // without the program's matrix.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            window->tblObraz->item(r, c)->setText(common::FormatG(task.start[std::size_t(r)][std::size_t(c)] + (c == 0 ? 0.5 : 0.0)));
    window->btnZkontrolovat->click();
    QCOMPARE(window->lblVysledek->text(), u"Správně."_s);
    // Row 3, column 1 is the y of V4 as the message counts. A cell that is no number stops the
    // check before it is counted, so the label still says one attempt.
    window->tblObraz->item(3, 1)->setText(u"x"_s);
    window->btnZkontrolovat->click();
    QCOMPARE(bench.messages.Texts().last(), u"Souřadnice y vrcholu V4 „x“ není číslo."_s);
    QCOMPARE(window->lblPokusy->text(), u"Pokusy: 1"_s);
}

// The README's example of each kind reads as the README says.
void TestTask::readmeExamplesRead()
{
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    const QByteArray readme = testing::ReadBytes(testing::SourceDir() + u"/README.md"_s);
    QStringList kinds;
    // The three backticks of a fence give empty pieces around the block, which then begins with
    // its language, "text"; a piece of inline code lacks that line and is passed over.
    for (const QByteArray& block : readme.split('`')) {
        // A block in a list is indented: the indentation is the list's, not the file's.
        QByteArray text;
        for (const QByteArray& line : block.split('\n'))
            text += line.trimmed() + '\n';
        if (!text.startsWith("text\n") || !text.contains("\nplocha: "))
            continue;
        text = text.mid(5);
        // No workspace is asked for, so examples of both can be read; the name is there for the
        // example whose numbers are drawn.
        const common::TaskRead read =
            common::ReadTaskBytes(text.constData(), std::size_t(text.size()), Known, nullptr, u"Eva Malá"_s);
        QVERIFY2(read.read, qPrintable(u"%1:%2 %3"_s.arg(read.line).arg(read.column).arg(read.reason)));
        kinds << common::TaskKindWord(read.value.kind);
        // The numbers the README says this name draws.
        if (!read.value.drawn.empty())
            QCOMPARE(read.value.drawn, (std::vector<common::TaskDrawn>{{u"uhel"_s, 45}, {u"dx"_s, 15}}));
    }
    // The list also fixes how many examples there are and their order: a block missed by the
    // search above would show here.
    QCOMPARE(kinds, (QStringList{u"najdi-transformaci"_s, u"urci-obraz"_s, u"sestav-retezec"_s, u"najdi-transformaci"_s}));
    // The lab's file as the README gives it is what the program reads.
    QVERIFY(readme.contains("```text\n[trida]\nulohy=/srv/trida/ulohy\nvysledky=/srv/trida/vysledky\n```"));
}

// The numbers drawn for a name: the same for the same name however it is typed,
// the values below worked out apart from the program (SHA-256 of "TITLE\nNAME\nNUMBER",
// its first eight bytes as a big-endian number, modulo the count of choices).
void TestTask::variantsDrawnByName()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    // Three choices for uhel and nine for dx, -20 to 20 by 5. Both go into the solution, as a
    // number with choices that no line uses is refused.
    const QByteArray text = "plocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení a posun\nzadani: Z\n"
                            "start: 0 0; 4 0; 4 2\nuhel: 30 | 45 | 60\ndx: -20..20 krok 5\n"
                            "reseni: otoceni-stred uhel\nreseni: posun dx 0\n";
    const auto drawn = [&](const QString& name) {
        const common::TaskRead read = common::ReadTaskBytes(text.constData(), std::size_t(text.size()), Known, nullptr, name);
        if (!read.read)
            qFatal("%s", qPrintable(read.reason));
        return read.value;
    };
    // The first two names draw alike in both numbers, while the last two share the angle and
    // differ in dx: the numbers are drawn one by one.
    const struct {
        QString name;
        double angle, dx;
    } known[] = {{u"Anna Nováková"_s, 30, 20}, {u"Petr Svoboda"_s, 30, 20}, {u"Jiří Dvořák"_s, 60, -10}, {u"Eva"_s, 60, -5}};
    for (const auto& k : known) {
        const common::Task task = drawn(k.name);
        QCOMPARE(task.drawn, (std::vector<common::TaskDrawn>{{u"uhel"_s, k.angle}, {u"dx"_s, k.dx}}));
        // The target is the start moved by the solution with the numbers drawn.
        const common::Chain chain{{int(plane::ChainKind::RotationCentre), {k.angle}, true},
                                  {int(plane::ChainKind::Translation), {k.dx, 0}, true}};
        const Points start{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
        // The centre is the mean of the three vertices, (0 + 4 + 4) / 3 and (0 + 0 + 2) / 3. The
        // turn is the first link, so it goes about the centre of the start, not yet moved.
        const common::Factor m = common::ChainProduct(
            common::ChainFactors(plane::PlaneChainKinds(), chain, {8.0 / 3.0, 2.0 / 3.0, 0.0}), 3);
        for (std::size_t v = 0; v < start.size(); ++v)
            for (std::size_t c = 0; c < 2; ++c)
                QVERIFY(std::abs(task.target[v][c] - common::MovedPoint(start[v], m)[c]) < 1e-9);
        QCOMPARE(task.solution, chain);
        QVERIFY(task.factors.empty()); // the solution is not the student's to see
    }
    // The same name typed with other blanks, or decomposed, draws the same.
    QCOMPARE(drawn(u"  Jiří   Dvořák "_s).drawn, drawn(u"Jiří Dvořák"_s).drawn);
    // A dotless i with an accent does not compose to í, so this is another name than the one
    // above: it is asked only to draw both numbers, not the same ones.
    QCOMPARE(drawn(u"Jir\u030C\u0131\u0301 Dvor\u030Ca\u0301k"_s).drawn.size(), std::size_t(2));
    QCOMPARE(drawn(QString(u"Jiří Dvořák"_s).normalized(QString::NormalizationForm_D)).drawn, drawn(u"Jiří Dvořák"_s).drawn);
    // Many names spread over the choices.
    std::map<double, int> angles;
    std::map<double, int> moves;
    // Fixed names, so the counts are the same in each run. An even spread gives each angle about
    // 100 times in 300 and each dx about 33 times.
    for (int k = 0; k < 300; ++k) {
        const common::Task task = drawn(u"Student %1"_s.arg(k));
        ++angles[task.drawn[0].value];
        ++moves[task.drawn[1].value];
    }
    QCOMPARE(angles.size(), std::size_t(3));
    // 60 lies far enough below 100 that an even spread passes easily, while a choice that is
    // hardly ever drawn fails.
    for (const auto& [angle, count] : angles)
        QVERIFY2(count > 60, qPrintable(u"%1° drawn %2 times of 300"_s.arg(angle).arg(count)));
    QCOMPARE(moves.size(), std::size_t(9));
    // The map is ordered by value, so its ends are the smallest and the largest choice: the range
    // includes both its limits.
    QCOMPARE(moves.begin()->first, -20.0);
    QCOMPARE(moves.rbegin()->first, 20.0);
}

void TestTask::taskMadeReadsBack_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<int>("kind");
    for (const bool space : {false, true})
        for (const common::TaskKind kind :
             {common::TaskKind::FindTransformation, common::TaskKind::ImageOf, common::TaskKind::BuildChain})
            QTest::addRow("%s %s", space ? "space" : "plane", qPrintable(common::TaskKindWord(kind)))
                << space << int(kind);
}

// A task made from a figure (as "Vytvořit úlohu…" makes it) is written and read
// back to the same task: every number bit for bit.
void TestTask::taskMadeReadsBack()
{
    QFETCH(bool, space);
    QFETCH(int, kind);
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::TaskFigures& figures = space ? space::SpaceTaskFigures() : plane::PlaneTaskFigures();
    const int n = figures.kinds->n;
    common::Task task;
    task.figures = &figures;
    task.kind = common::TaskKind(kind);
    // The title has a colon and a #, which elsewhere in a task file end the key and start a
    // comment; here they are text and must come back.
    task.title = u"Otočení: „kolem středu“ # ne komentář"_s;
    task.wording = QStringList{u"Otočte útvar o 1/3 otáčky."_s, QString(), u"#2: pak ho posuňte."_s};
    if (space) {
        // The solid is kept as its text, with words after the counts and a number one step above
        // 3; its vertices are read from it, not set by hand.
        task.startSolid = "4 pocet vrcholu\r\n0.1 0 0\r\n2 0 0\r\n0 3.0000000000000004 0\r\n0 0 4\r\n"
                          "3 pocet hran\r\n1 2\r\n1 3\r\n1 4\r\n1 pocet sten\r\n1 2 3\r\n";
        int line = 0, column = 0;
        QString reason;
        QVERIFY(figures.solid(task.startSolid, task.start, line, column, reason));
    } else {
        // 2.0000000000000004 is the next double above 2 and becomes 2 when written with fewer
        // digits; 1e-300 would become 0 with a fixed number of decimals.
        task.start = {{0.1, 0, 0}, {4, 1e-300, 0}, {4, 2.0000000000000004, 0}};
    }
    common::Factor m = common::Identity(n);
    m.cells[0] = std::cos(2.0944);
    m.cells[1] = std::sin(2.0944);
    // Written for both sizes: cells n and n + 1 begin the second row, and (n - 1) * n begins the
    // last one, cell 6 in the plane and cell 12 in space. Together they make a turn by about 120°
    // and a move by a third in x.
    m.cells[std::size_t(n)] = -std::sin(2.0944);
    m.cells[std::size_t(n + 1)] = std::cos(2.0944);
    m.cells[std::size_t((n - 1) * n)] = 1.0 / 3.0;
    task.solution = {common::MatrixLink(*figures.kinds, m)};
    // The matrix is part of the task itself just where the image is asked for; in the other kinds
    // it is known from the solution alone.
    if (task.kind == common::TaskKind::ImageOf)
        task.matrix = m;
    task.target = common::Moved(task.start, m);
    // The sum is 0.30000000000000004, not 0.3, so a tolerance rounded in the file would not
    // compare equal.
    task.tolerance = 0.1 + 0.2;
    task.asSet = kind == 2;
    task.attempts = 3;
    if (task.kind == common::TaskKind::BuildChain)
        task.allowed = {{0, 2}, {1, int(common::MaxChainLinks)}};
    const QByteArray text = common::TaskFileText(task, {u"Vlastní matice"_s});
    const common::TaskRead read = common::ReadTaskBytes(text.constData(), std::size_t(text.size()), Known, &figures);
    QVERIFY2(read.read, qPrintable(u"%1:%2 %3\n"_s.arg(read.line).arg(read.column).arg(read.reason) + QString::fromUtf8(text)));
    const common::Task& back = read.value;
    QCOMPARE(back.figures, task.figures);
    QCOMPARE(back.kind, task.kind);
    QCOMPARE(back.title, task.title);
    QCOMPARE(back.wording, task.wording);
    QCOMPARE(back.start, task.start);
    QCOMPARE(back.startSolid, task.startSolid);
    // The target is compared without a tolerance, so a single cell or coordinate rounded on its
    // way through the file can show here.
    QCOMPARE(back.target, task.target);
    QCOMPARE(back.matrix.has_value(), task.matrix.has_value());
    if (task.matrix)
        QCOMPARE(back.matrix->cells, task.matrix->cells);
    QCOMPARE(back.solution, task.solution);
    QCOMPARE(back.tolerance, task.tolerance);
    QCOMPARE(back.asSet, task.asSet);
    QCOMPARE(back.attempts, task.attempts);
    QCOMPARE(back.allowed.size(), task.allowed.size());
    for (std::size_t k = 0; k < task.allowed.size(); ++k) {
        QCOMPARE(back.allowed[k].kind, task.allowed[k].kind);
        QCOMPARE(back.allowed[k].most, task.allowed[k].most);
    }
    // The teacher's solution is in the file, not in what the student is shown.
    QVERIFY(text.contains("reseni: matice "));
    QVERIFY(back.factors.empty());
}

void TestTask::taskMadeFromTheFigure_data()
{
    QTest::addColumn<bool>("space");
    QTest::newRow("plane") << false;
    QTest::newRow("space") << true;
}

// The teacher turns the figure and makes a task of it in the dialog; the student
// opens the file, does the same and is told "Správně.".
void TestTask::taskMadeFromTheFigure()
{
    QFETCH(bool, space);
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    auto* form = testing::OpenShownWorkspace(space);
    if (space)
        space::Form3->mniKrychle1->trigger();
    else
        testing::LoadPlaneTriangle();
    const QList<double> original = testing::Figure(space);
    // Used by the teacher and later by the student, so both do the same thing: 30° in space and
    // 90° in the plane.
    const auto turn = [&] {
        // A press's steps are ticked by a click.
        (space ? space::Form3->chk1 : plane::Form2->chk2)->setChecked(false);
        if (space)
            testing::PressStatic(true, {{space::Form3->chk1, space::Form3->edt4, u"30"_s}});
        else
            testing::PressStatic(false, {{plane::Form2->chk2, plane::Form2->edt4, u"90"_s}});
    };
    turn();
    const QList<double> turned = testing::Figure(space);
    const QString path = bench.dir.Path(u"z_obrazce.uloha"_s);
    bool answered = false;
    // Armed before the menu item, since triggering it returns only when the dialog is closed. The
    // variables are taken by reference and outlive that call.
    testing::AnswerNextDialog([&](QWidget* modal) {
        auto* maker = qobject_cast<common::TaskMaker*>(modal);
        if (!maker)
            return false;
        answered = true;
        // The teacher's solution is shown in the dialog.
        if (!maker->mmoReseni->toPlainText().contains(u"Otočení"_s))
            qWarning("solution not shown: %s", qPrintable(maker->mmoReseni->toPlainText()));
        maker->edtNazev->setText(u"Otočení z tabule"_s);
        maker->mmoZadani->setPlainText(u"Otočte útvar jako na tabuli.\nPak klepněte na Zkontrolovat."_s);
        maker->edtPokusy->setValue(2);
        // Also armed ahead: the click on the save button opens the file dialog and waits for it
        // inside this answer.
        testing::AnswerFileDialog(path);
        maker->btnUlozit->click();
        return true;
    });
    form->mniVytvoritUlohu1->trigger();
    QVERIFY(answered);
    QVERIFY(bench.messages.Texts().isEmpty());
    const common::TaskFigures* known[] = {space ? &space::SpaceTaskFigures() : &plane::PlaneTaskFigures()};
    const common::TaskRead read = common::ReadTaskFile(path, known);
    QVERIFY2(read.read, qPrintable(read.reason));
    QCOMPARE(read.value.title, u"Otočení z tabule"_s);
    QCOMPARE(read.value.wording, (QStringList{u"Otočte útvar jako na tabuli."_s, u"Pak klepněte na Zkontrolovat."_s}));
    QCOMPARE(read.value.attempts, 2);
    QCOMPARE(read.value.solution.size(), std::size_t(1));
    QVERIFY(read.value.factors.empty());
    // The student's side: the start is the teacher's original, the same turn is right.
    form->mniPuvodni1->trigger();
    QVERIFY(form->OpenTask(path));
    // The task must start from the figure before the teacher's turn, not from the turned one on
    // the screen when the file was made.
    QVERIFY(testing::Near(testing::Figure(space), original));
    QVERIFY(!form->TaskOfOwn->lblZadani->text().contains(u"matice"_s));
    turn();
    QVERIFY(testing::Near(testing::Figure(space), turned));
    form->TaskOfOwn->btnZkontrolovat->click();
    QCOMPARE(form->TaskOfOwn->lblVysledek->text(), u"Správně."_s);
}

// A student opens a task with a number of its own: the name is asked once and
// remembered, the number drawn for it shown; two attempts, then "Odevzdat…".
void TestTask::studentHandsInAVariant()
{
    // The configuration folder serves the whole test program, so a name left by another test would
    // keep the question from being asked.
    QFile::remove(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/student.ini"_s);
    // The clock is in UTC, so the attempts' times in the result end in Z and do not depend on the
    // machine's time zone.
    testing::Workbench bench(
        testing::Workbench::Setup().Locale(u"cs_CZ"_s).Clock(QDateTime(QDate(2026, 12, 21), QTime(9, 30, 0), Qt::UTC)));
    auto* form = static_cast<TForm2*>(testing::OpenShownWorkspace(false));
    const QString path = bench.dir.Path(u"varianta.uloha"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení a posun\nzadani: Otočte kolem středu.\n"
               "start: 0 0; 20 0; 20 10; 5 15\nuhel: 30 | 45 | 60\nreseni: otoceni-stred uhel\n");
    file.close();
    bool asked = false;
    // The question comes up inside OpenTask, so its answer is armed first; the object name keeps
    // any other input dialog from being taken for it.
    testing::AnswerNextDialog([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog || dialog->objectName() != u"dlgJmeno"_s)
            return false;
        asked = true;
        dialog->setTextValue(u"  Jiří   Dvořák "_s);
        dialog->accept();
        return true;
    });
    QVERIFY(form->OpenTask(path));
    QVERIFY(asked);
    // Worked out apart from the program: Jiří Dvořák draws 60° in this task.
    QCOMPARE(form->TaskOfOwn->lblCisla->text(), u"Vaše čísla: uhel = 60"_s);
    const auto turn = [&](const QString& angle) {
        form->chk2->setChecked(false);
        testing::PressStatic(false, {{form->chk2, form->edt4, angle}});
    };
    // A wrong answer first, undone before the next: the turn by 60 has to start from the task's
    // figure, since 30 and 60 would add up to 90.
    turn(u"30"_s);
    form->TaskOfOwn->btnZkontrolovat->click();
    form->mniZpet1->trigger();
    turn(u"60"_s);
    form->TaskOfOwn->btnZkontrolovat->click();
    QCOMPARE(form->TaskOfOwn->lblVysledek->text(), u"Správně."_s);
    // Handed in through the menu, into a folder picked in its dialog.
    const QString folder = bench.dir.Path(u"odevzdane"_s);
    QVERIFY(QDir().mkpath(folder));
    testing::AnswerFileDialog(folder);
    form->mniOdevzdat1->trigger();
    QVERIFY2(bench.messages.Texts().isEmpty(), qPrintable(bench.messages.Texts().join(u'\n')));
    // In the file's name a blank is written _0020, its code in four hexadecimal digits, two
    // underscores part the student from the title, and accented letters stay.
    const QString handed = folder + u"/Jiří_0020Dvořák__Otočení_0020a_0020posun.vysledek"_s;
    QCOMPARE(form->TaskOfOwn->lblVysledek->text(), u"Odevzdáno do „%1“."_s.arg(handed));
    QFile task(path);
    QVERIFY(task.open(QIODevice::ReadOnly));
    const QByteArray digest = common::TaskDigest(task.readAll());
    const QByteArray bytes = testing::ReadBytes(handed);
    QVERIFY(bytes.startsWith("vysledek 1\nplocha: rovina\nstudent: Jiří Dvořák\nnazev: Otočení a posun\notisk: " + digest +
                             "\ncislo: uhel 60\npokus: 2026-12-21T09:30:00Z | "));
    const common::ChainKinds* kinds[] = {&plane::PlaneChainKinds()};
    const common::ResultRead read = common::ReadResultFile(handed, kinds);
    QVERIFY2(read.read, qPrintable(read.reason));
    // Both attempts are in the result, the undone one included.
    QCOMPARE(read.value.attempts.size(), std::size_t(2));
    QVERIFY(!read.value.attempts[0].right());
    QCOMPARE(read.value.attempts[1].name, u"správně"_s);
    QVERIFY(read.value.right);
    // The answer: the matrix from the start to the figure handed in, a turn by 60° about the centre.
    QVERIFY(read.value.matrix && std::abs(read.value.matrix->cells[0] - 0.5) < 1e-12 &&
            std::abs(read.value.matrix->cells[1] - std::sqrt(3.0) / 2) < 1e-12);
    // The name and the folder are remembered: opened again, nothing is asked.
    form->CloseTask();
    bool askedAgain = false;
    // A dialog that did come up would be closed at once, so the test reaches its check instead of
    // waiting in exec().
    testing::AnswerNextDialog([&](QWidget* modal) {
        askedAgain = true;
        modal->close();
        return true;
    });
    QVERIFY(form->OpenTask(path));
    QCoreApplication::processEvents();
    QVERIFY(!askedAgain);
    QCOMPARE(form->TaskOfOwn->lblCisla->text(), u"Vaše čísla: uhel = 60"_s);
    QCOMPARE(common::SavedHandInFolder(), folder);
}

// A lab's folders set by the administrator, the user's own choice over them, and
// the class's results in their window.
void TestTask::classFoldersAndResults()
{
    QTemporaryDir system;
    const QString results = system.filePath(u"vysledky"_s);
    const QString tasks = system.filePath(u"ulohy"_s);
    QVERIFY(QDir().mkpath(system.filePath(u"xdg/cz.zerkavo.Zerkavo"_s)) && QDir().mkpath(results) && QDir().mkpath(tasks));
    {
        QFile ini(system.filePath(u"xdg/cz.zerkavo.Zerkavo/trida.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("# the lab\n[trida]\nulohy = " + tasks.toUtf8() + "\nvysledky=" + results.toUtf8() + "\n");
    }
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    // The variable is a list parted by colons, and the first folder in it does not exist: the
    // search has to go on to the second.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.filePath(u"nic"_s) + u':' + system.filePath(u"xdg"_s)));
    // A hand-in folder saved by an earlier test would come before the class's.
    QFile::remove(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/student.ini"_s);
    testing::Workbench bench(testing::Workbench::Setup().Locale(u"cs_CZ"_s));
    QCOMPARE(common::SystemClassFolders().results, results);
    QCOMPARE(common::ResultsFolder(), results);
    QCOMPARE(common::TasksFolder(), tasks);
    // Three students' results in the class's folder.
    const QDateTime t(QDate(2026, 12, 21), QTime(9, 0, 0), Qt::UTC);
    // Neither in the order of the names nor of the attempts, so an order found in the table is the
    // table's own work.
    const struct {
        QString student;
        int attempts;
        bool right;
    } handed[] = {{u"Šárka"_s, 3, true}, {u"Adam"_s, 1, false}, {u"Cyril"_s, 2, true}};
    for (const auto& h : handed) {
        common::TaskResult r;
        r.workspace = u"rovina"_s;
        r.student = h.student;
        r.title = u"Posun"_s;
        r.digest = QByteArray(64, 'a');
        // Attempts are a minute apart, so three of them last 2:00, two 1:00 and one 0:00, the
        // times expected in column 5. Only the last can be right.
        for (int k = 0; k < h.attempts; ++k) {
            const bool last = k + 1 == h.attempts;
            r.attempts.push_back({t.addSecs(60 * k), last && h.right ? u"správně"_s : u"opačný posun"_s, u"Věta."_s});
        }
        r.right = h.right;
        QString message;
        QVERIFY(common::HandIn(results, r, plane::PlaneChainKinds(), message));
    }
    auto* form = testing::OpenShownWorkspace(false);
    form->mniVysledky1->trigger();
    common::ResultsWindow* window = form->ResultsOfOwn;
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), u"frmVysledky"_s);
    QTableWidget* table = window->tblVysledky;
    QCOMPARE(table->rowCount(), 3);
    const auto column = [&](int c) {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    };
    QCOMPARE(column(0), (QStringList{u"Adam"_s, u"Cyril"_s, u"Šárka"_s}));
    table->sortByColumn(4, Qt::DescendingOrder);
    QCOMPARE(column(4), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    table->sortByColumn(5, Qt::AscendingOrder);
    QCOMPARE(column(5), (QStringList{u"0:00"_s, u"1:00"_s, u"2:00"_s}));
    QCOMPARE(window->lblPodily->text(), u"„Posun“: správně 2 z 3 (67 %)"_s);
    // The user's own folder overrides the class's.
    QString message;
    QVERIFY(common::SaveHandInFolder(tasks, message));
    QCOMPARE(common::ResultsFolder(), tasks);
    // Takes back the saved choice, which would otherwise stay for the rest of the program.
    QFile::remove(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/student.ini"_s);
    qputenv("XDG_CONFIG_DIRS", before);
}

// Builds a QApplication, which the windows need, and runs the test slots in the order they are
// declared.
QTEST_MAIN(TestTask)
#include "test_task.moc"
