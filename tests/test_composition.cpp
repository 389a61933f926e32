// A transformation explained: the factors a press or a step composes, named, in
// the order the product applies them; their product is the matrix applied; the
// rows as the Info text writes them; the determinant and what it means.
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/composition.h"
#include "model/common/track_steps.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/own_matrix_dialog.h"
#include "ui/common/paint_box.h"
#include "ui/common/replay.h"
#include "ui/common/track_bar.h"
#include "ui/common/lines_view.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "model/plane/plane_info.h"
#include "model/plane/plane_transforms.h"
#include "model/plane/polygon.h"
#include "model/space/space_transforms.h"
#include "test_support.h"

#include <QAction>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

common::Factor ProductOf(const std::vector<common::Factor>& factors, int n)
{
    common::Factor product{QString(), n, {}};
    for (int i = 1; i <= n; ++i)
        product.cells[static_cast<std::size_t>((i - 1) * n + i - 1)] = 1.0;
    for (const common::Factor& f : factors) {
        common::Factor next{QString(), n, {}};
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                double sum = 0.0;
                for (int k = 1; k <= n; ++k)
                    sum += product(r, k) * f(k, c);
                next.cells[static_cast<std::size_t>((r - 1) * n + c - 1)] = sum;
            }
        product = next;
    }
    return product;
}

template <typename Matrix>
bool NearMatrix(const common::Factor& a, const Matrix& b, int n)
{
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > 1e-9 * std::max(1.0, std::fabs(b(r, c))))
                return false;
    return true;
}

// Ticks the steps named "translateX=10" … with their texts.
template <typename Fields>
void Tick(const QStringList& ticked, const Fields& fields)
{
    for (const QString& t : ticked)
        for (const auto& [name, entry] : fields)
            if (t.section(u'=', 0, 0) == QLatin1String(name))
                *entry = {true, t.section(u'=', 1)};
}

QStringList Names(const std::vector<common::Factor>& factors)
{
    QStringList names;
    for (const common::Factor& f : factors)
        names << f.name;
    return names;
}

} // namespace

class TestComposition : public QObject {
    Q_OBJECT
private slots:
    void planePress_data();
    void planePress();
    void planeSteps();
    void spacePress_data();
    void spacePress();
    void spaceSteps();
    void determinants_data();
    void determinants();
    void wholeText();
    void cleanup() { testing::ResetProgramState(); }
    void windowFollowsTheLastAction_data();
    void windowFollowsTheLastAction();
    void namesAsAtThePress_data();
    void namesAsAtThePress();
    void ownMatrix();
    void ownMatrixInSpace();
    void replayGrowsEachFactor_data();
    void replayGrowsEachFactor();
    void replayEndsOnTheSamePixels_data();
    void replayEndsOnTheSamePixels();
    void replayEndsAtOnce_data();
    void replayEndsAtOnce();
    void barActionIsOneFactor_data();
    void barActionIsOneFactor();
};

void TestComposition::planePress_data()
{
    QTest::addColumn<QStringList>("ticked"); // "translateX=10" …
    QTest::addColumn<QStringList>("names");
    const QString toOrigin = u"Posun středu [1,00 ; 1,00] do počátku"_s;
    const QString back = u"Posun z počátku zpět do středu [1,00 ; 1,00]"_s;
    QTest::newRow("move x") << QStringList{"translateX=10"} << QStringList{"Posun ve směru x o 10"};
    QTest::newRow("move y") << QStringList{"translateY=-2,5"} << QStringList{"Posun ve směru y o -2,5"};
    QTest::newRow("move both") << QStringList{"translateX=10", "translateY=5"}
                               << QStringList{"Posun ve směru x o 10 a ve směru y o 5"};
    QTest::newRow("turn about the centre") << QStringList{"rotateCentre=45"}
                                           << QStringList{toOrigin, "Otočení o 45°", back};
    QTest::newRow("turn about the origin") << QStringList{"rotateOrigin=45"} << QStringList{"Otočení kolem počátku o 45°"};
    QTest::newRow("scale x") << QStringList{"scaleX=2"}
                             << QStringList{toOrigin, "Změna měřítka ve směru x s koeficientem 2", back};
    QTest::newRow("shear y") << QStringList{"shearY=0,5"} << QStringList{toOrigin, "Zkosení ve směru y o 0,5", back};
    // The fixed order: translation, rotation about the centre (as moved), about
    // the origin, scalings, shears; each about the centre as moved before it.
    QTest::newRow("every step")
        << QStringList{"translateX=10", "rotateCentre=90", "rotateOrigin=30", "scaleY=3", "shearX=0,25"}
        << QStringList{"Posun ve směru x o 10",
                       "Posun středu [11,00 ; 1,00] do počátku",
                       "Otočení o 90°",
                       "Posun z počátku zpět do středu [11,00 ; 1,00]",
                       "Otočení kolem počátku o 30°",
                       "Posun středu [9,03 ; 6,37] do počátku",
                       "Změna měřítka ve směru y s koeficientem 3",
                       "Posun z počátku zpět do středu [9,03 ; 6,37]",
                       "Posun středu [9,03 ; 6,37] do počátku",
                       "Zkosení ve směru x o 0,25",
                       "Posun z počátku zpět do středu [9,03 ; 6,37]"};
}

// The factors of a press multiply to the very matrix composed, whose rows are
// the Info text's.
void TestComposition::planePress()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, names);
    testing::LocaleScope scope(u"cs_CZ"_s);
    plane::PlaneStaticInput input;
    const std::pair<const char*, plane::StaticEntry*> fields[] = {
        {"translateX", &input.translateX}, {"translateY", &input.translateY}, {"rotateOrigin", &input.rotateOrigin},
        {"rotateCentre", &input.rotateCentre}, {"scaleX", &input.scaleX}, {"scaleY", &input.scaleY},
        {"shearX", &input.shearX}, {"shearY", &input.shearY}};
    Tick(ticked, fields);
    plane::PlaneMatrix composed;
    plane::PlaneMatrix plain;
    std::vector<common::Factor> factors;
    const QString logged = plane::ComposePlanePress(input, {1, 1}, composed, &factors);
    QCOMPARE(plane::ComposePlanePress(input, {1, 1}, plain), logged);
    QCOMPARE(plain.cells, composed.cells); // recording the factors changes nothing
    QCOMPARE(Names(factors), names);
    QVERIFY(NearMatrix(ProductOf(factors, 3), composed, 3));
    plane::CPolygon square;
    const QStringList info = plane::PlaneInfoText({}, square, composed);
    QCOMPARE(common::MatrixRows(common::MakeFactor(QString(), composed, 3)), info.mid(info.size() - 3));
}

// A bar's action is one factor: the matrix of a step of its amount, named with
// the amount and, about the centre, saying so; a rotation about the centre
// grows about the centre in a replay.
void TestComposition::planeSteps()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    const plane::PlanePoint c{2, -1};
    const struct {
        common::Factor factor;
        plane::PlaneMatrix matrix;
        QString name;
    } steps[] = {
        {plane::RotationStepFactor(15, true, c), plane::RotationStepMatrix(15, true, c), u"Otočení o 15° kolem středu"_s},
        {plane::RotationStepFactor(-7, false, c), plane::RotationStepMatrix(-7, false, c), u"Otočení kolem počátku o -7°"_s},
        {plane::TranslationStepFactor(3, plane::Axis::Y), plane::TranslationStepMatrix(3, plane::Axis::Y),
         u"Posun ve směru y o 3"_s},
        {plane::ScaleStepFactor(1.1, plane::Axis::X, c), plane::ScaleStepMatrix(1.1, plane::Axis::X, c),
         u"Změna měřítka ve směru x s koeficientem 1,1 kolem středu"_s},
        {plane::ShearStepFactor(0.02, plane::Axis::Y, c), plane::ShearStepMatrix(0.02, plane::Axis::Y, c),
         u"Zkosení ve směru y o 0,02 kolem středu"_s},
    };
    for (const auto& step : steps) {
        QVERIFY(NearMatrix(step.factor, step.matrix, 3));
        QCOMPARE(step.factor.name, step.name);
    }
    QVERIFY(NearMatrix(common::Grown(steps[0].factor, 0.5), plane::RotationStepMatrix(7.5, true, c), 3));
    QVERIFY(NearMatrix(common::Grown(steps[1].factor, 0.5), plane::RotationStepMatrix(-3.5, false, c), 3));
}

void TestComposition::spacePress_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("move z") << QStringList{"translateZ=12,5"} << QStringList{"Posun ve směru osy Z o 12,5"};
    QTest::newRow("turn about y") << QStringList{"rotateY=30"} << QStringList{"Otočení kolem osy Y o 30°"};
    QTest::newRow("deform xz") << QStringList{"deformXZ=0,5"} << QStringList{"Deformace ve směru os XZ o 0,5"};
    // Translations, rotations X, Y, Z, scalings, then deformations YZ, XZ, XY.
    QTest::newRow("every kind") << QStringList{"deformXY=0,1", "scaleX=2", "rotateZ=10", "rotateX=20", "translateY=-4",
                                               "deformYZ=0,2"}
                                << QStringList{"Posun ve směru osy Y o -4", "Otočení kolem osy X o 20°",
                                               "Otočení kolem osy Z o 10°", "Změna měřítka ve směru osy X s koeficientem 2",
                                               "Deformace ve směru os YZ o 0,2", "Deformace ve směru os XY o 0,1"};
}

void TestComposition::spacePress()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, names);
    testing::LocaleScope scope(u"cs_CZ"_s);
    space::SpaceStaticInput input;
    const std::pair<const char*, space::StaticEntry*> fields[] = {
        {"translateX", &input.translateX}, {"translateY", &input.translateY}, {"translateZ", &input.translateZ},
        {"rotateX", &input.rotateX},       {"rotateY", &input.rotateY},       {"rotateZ", &input.rotateZ},
        {"scaleX", &input.scaleX},         {"scaleY", &input.scaleY},         {"scaleZ", &input.scaleZ},
        {"deformXY", &input.deformXY},     {"deformXZ", &input.deformXZ},     {"deformYZ", &input.deformYZ}};
    Tick(ticked, fields);
    space::SpaceMatrix composed;
    space::SpaceMatrix plain;
    std::vector<common::Factor> factors;
    const QString logged = space::ComposeSpacePress(input, composed, &factors);
    QCOMPARE(space::ComposeSpacePress(input, plain), logged);
    QCOMPARE(plain.cells, composed.cells);
    QCOMPARE(Names(factors), names);
    QVERIFY(NearMatrix(ProductOf(factors, 4), composed, 4));
}

void TestComposition::spaceSteps()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    QVERIFY(NearMatrix(space::RotationStepFactor(5, space::Axis::Z), space::RotationStepMatrix(5, space::Axis::Z), 4));
    QVERIFY(NearMatrix(space::TranslationStepFactor(-3, space::Axis::X), space::TranslationStepMatrix(-3, space::Axis::X), 4));
    QVERIFY(NearMatrix(space::ScaleStepFactor(0.98, space::Axis::Y), space::ScaleStepMatrix(0.98, space::Axis::Y), 4));
    QVERIFY(NearMatrix(space::DeformationStepFactor(0.05, space::AxisPair::YZ),
                       space::DeformationStepMatrix(0.05, space::AxisPair::YZ), 4));
    QCOMPARE(space::DeformationStepFactor(0.05, space::AxisPair::YZ).name, u"Deformace ve směru os YZ o 0,05"_s);
}

void TestComposition::determinants_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("cells");
    QTest::addColumn<QString>("determinant");
    QTest::addColumn<QString>("meaning");
    const double c = std::cos(0.7);
    const double s = std::sin(0.7);
    QTest::newRow("rotation") << 3 << QList<double>{c, s, 0, -s, c, 0, 4, 5, 1} << u"1,000"_s
                              << u"Obsah útvaru se násobí 1,000; orientace zůstává."_s;
    QTest::newRow("scaling by 2 and 3") << 3 << QList<double>{2, 0, 0, 0, 3, 0, 0, 0, 1} << u"6,000"_s
                                        << u"Obsah útvaru se násobí 6,000; orientace zůstává."_s;
    QTest::newRow("mirror") << 3 << QList<double>{-1, 0, 0, 0, 1, 0, 0, 0, 1} << u"-1,000"_s
                            << u"Obsah útvaru se násobí 1,000; orientace se obrací."_s;
    QTest::newRow("scaling by 0") << 3 << QList<double>{0, 0, 0, 0, 1, 0, 0, 0, 1} << u"0,000"_s
                                  << u"Útvar se zploští do nižšího rozměru; inverzní matice neexistuje."_s;
    QTest::newRow("rows dependent within the doubles") << 3 << QList<double>{1, 2, 0, 3, 6.000000000000001, 0, 0, 0, 1}
                                                       << u"0,000"_s
                                                       << u"Útvar se zploští do nižšího rozměru; inverzní matice neexistuje."_s;
    QTest::newRow("translation by 1e13") << 3 << QList<double>{1, 0, 0, 0, 1, 0, 1e13, -1e13, 1} << u"1,000"_s
                                         << u"Obsah útvaru se násobí 1,000; orientace zůstává."_s;
    QTest::newRow("space scaling by 2, 3, 4") << 4 << QList<double>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 9, 8, 7, 1}
                                              << u"24,000"_s << u"Objem útvaru se násobí 24,000; orientace zůstává."_s;
    QTest::newRow("space deformation") << 4 << QList<double>{1, 0, 0, 0, 0.5, 1, 0.5, 0, 0, 0, 1, 0, 0, 0, 0, 1}
                                       << u"1,000"_s << u"Objem útvaru se násobí 1,000; orientace zůstává."_s;
    QTest::newRow("space mirror in z") << 4 << QList<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, 0, 1}
                                       << u"-2,000"_s << u"Objem útvaru se násobí 2,000; orientace se obrací."_s;
    QTest::newRow("space scaling by 1e200") << 4 << QList<double>{1e200, 0, 0, 0, 0, 1e200, 0, 0, 0, 0, 1e200, 0, 0, 0, 0, 1}
                                            << u"příliš velký k zápisu"_s
                                            << u"Objem útvaru se násobí číslem příliš velkým k zápisu; orientace zůstává."_s;
    QTest::newRow("space mirror by -1e200") << 4 << QList<double>{-1e200, 0, 0, 0, 0, 1e200, 0, 0, 0, 0, 1e200, 0, 0, 0, 0, 1}
                                            << u"záporný, příliš velký k zápisu"_s
                                            << u"Objem útvaru se násobí číslem příliš velkým k zápisu; orientace se obrací."_s;
    QTest::newRow("space scaling by 1e-200") << 4 << QList<double>{1e-200, 0, 0, 0, 0, 1e-200, 0, 0, 0, 0, 1e-200, 0, 0, 0, 0, 1}
                                             << u"0,000"_s << u"Objem útvaru se násobí 0,000; orientace zůstává."_s;
}

// The determinant and what it means, and the inverse of every matrix judged
// regular: the product with it is the identity, whatever the matrix's scale.
void TestComposition::determinants()
{
    QFETCH(int, n);
    QFETCH(QList<double>, cells);
    QFETCH(QString, determinant);
    QFETCH(QString, meaning);
    testing::LocaleScope scope(u"cs_CZ"_s);
    common::Factor m{QString(), n, {}};
    std::copy(cells.begin(), cells.end(), m.cells.begin());
    const common::DeterminantValue value = common::DeterminantOf(m);
    QCOMPARE(common::DeterminantText(value), determinant);
    QCOMPARE(common::DeterminantMeaning(value, n), meaning);
    const std::optional<common::Factor> inverse = common::Inverse(m);
    QCOMPARE(inverse.has_value(), value.regular);
    if (!inverse)
        return;
    const common::Factor product = common::Product(m, *inverse);
    for (int r = 1; r <= n; ++r)
        for (int k = 1; k <= n; ++k)
            QVERIFY2(std::fabs(product(r, k) - (r == k ? 1.0 : 0.0)) < 1e-9,
                     qPrintable(u"(%1, %2): %3"_s.arg(r).arg(k).arg(product(r, k))));
}

void TestComposition::wholeText()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    std::vector<common::Factor> factors = {space::ScaleStepFactor(2, space::Axis::X)};
    const common::Factor product = common::MakeFactor(QString(), space::ScaleStepMatrix(2, space::Axis::X), 4);
    const QStringList text = common::CompositionText(factors, product, product);
    QCOMPARE(text.first(), u"Změna měřítka ve směru osy X s koeficientem 2"_s);
    QCOMPARE(text.at(1), u"\t2,000\t0,000\t0,000\t0,000"_s);
    QCOMPARE(text.at(5), u"Výsledná matice"_s);
    QCOMPARE(text.at(10), u"Determinant: 2,000"_s);
    QCOMPARE(text.at(12), u"Od původního tvaru"_s);
    QCOMPARE(text.size(), 19);

    plane::PlaneStaticInput press;
    press.translateX = {true, u"10"_s};
    press.scaleY = {true, u"0,5"_s};
    plane::PlaneMatrix m;
    std::vector<common::Factor> planeFactors;
    plane::ComposePlanePress(press, {0, 0}, m, &planeFactors);
    const auto pm = [](const char* rows) { return u"\\begin{pmatrix}\n"_s + QString::fromUtf8(rows) + u"\\end{pmatrix}"_s; };
    QCOMPARE(common::CompositionLatex(planeFactors, common::MakeFactor(QString(), m, 3)),
             u"\\[\n"_s + pm("  1{,}000 & 0{,}000 & 0{,}000 \\\\\n  0{,}000 & 1{,}000 & 0{,}000 \\\\\n  10{,}000 & 0{,}000 & 1{,}000\n") +
                 u"\n\\cdot\n"_s + pm("  1{,}000 & 0{,}000 & 0{,}000 \\\\\n  0{,}000 & 1{,}000 & 0{,}000 \\\\\n  -10{,}000 & 0{,}000 & 1{,}000\n") +
                 u"\n\\cdot\n"_s + pm("  1{,}000 & 0{,}000 & 0{,}000 \\\\\n  0{,}000 & 0{,}500 & 0{,}000 \\\\\n  0{,}000 & 0{,}000 & 1{,}000\n") +
                 u"\n\\cdot\n"_s + pm("  1{,}000 & 0{,}000 & 0{,}000 \\\\\n  0{,}000 & 1{,}000 & 0{,}000 \\\\\n  10{,}000 & 0{,}000 & 1{,}000\n") +
                 u"\n=\n"_s + pm("  1{,}000 & 0{,}000 & 0{,}000 \\\\\n  0{,}000 & 0{,}500 & 0{,}000 \\\\\n  10{,}000 & 0{,}000 & 1{,}000\n") +
                 u"\n\\]\n"_s);
}

void TestComposition::windowFollowsTheLastAction_data() { testing::BothWorkspaces(); }

// "Složení transformace" shows the last action's factors, the product with the
// rows Info shows (in space the whole 4 x 4, whose upper-left 3 x 3 Info shows),
// and the product since the original; it follows a step and an undo.
void TestComposition::windowFollowsTheLastAction()
{
    QFETCH(bool, space);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::Form1 = new TForm1();
    auto* form = static_cast<common::WorkspaceWindow*>(testing::OpenWorkspace(space));
    form->show();
    form->mniInfo1->trigger();
    form->mniSlozeni1->trigger();
    TForm6* window = form->CompositionWindow;
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), u"Složení transformace"_s);
    QCOMPARE(window->objectName(), u"frmSlozeni"_s);
    QCOMPARE(window->parentWidget()->window(), form);
    if (space)
        testing::PressStatic(true, {{space::Form3->chk1, space::Form3->edt4, u"30"_s}});
    else
        testing::PressStatic(false, {{plane::Form2->chk2, plane::Form2->edt4, u"90"_s}});
    const QStringList pressed = window->Lines();
    const int n = space ? 4 : 3;
    QCOMPARE(pressed.first(), space ? u"Otočení kolem osy X o 30°"_s : u"Posun středu [1,00 ; 1,00] do počátku"_s);
    const qsizetype result = pressed.indexOf(u"Výsledná matice"_s);
    QVERIFY(result > 0);
    const QStringList info = common::Form6->Lines();
    for (int r = 0; r < 3; ++r) {
        const QString infoRow = info.at(info.size() - 3 + r);
        QVERIFY2(space ? pressed.at(result + 1 + r).startsWith(infoRow + u'\t') : pressed.at(result + 1 + r) == infoRow,
                 qPrintable(pressed.at(result + 1 + r)));
    }
    QCOMPARE(pressed.at(result + 1 + n), u"Determinant: 1,000"_s);
    const qsizetype since = pressed.indexOf(u"Od původního tvaru"_s);
    QCOMPARE(pressed.mid(since + 1, n), pressed.mid(result + 1, n)); // the one press since the original

    // A step of a track bar: its factor, and the product since the original grows.
    QSlider* bar = space ? space::Form3->trckbr2 : plane::Form2->trckbr2;
    bar->setValue(bar->value() + 10);
    const QStringList stepped = window->Lines();
    QVERIFY(stepped.first() != pressed.first() || stepped != pressed);
    QVERIFY(stepped.mid(stepped.indexOf(u"Od původního tvaru"_s) + 1, n) !=
            stepped.mid(stepped.indexOf(u"Výsledná matice"_s) + 1, n));
    // Undone, the press is the last action again.
    form->mniZpet1->trigger();
    QCOMPARE(window->Lines(), pressed);

    // "Kopírovat jako LaTeX": the factors and the product, for a handout.
    window->findChild<QPushButton*>(u"btnLatex"_s)->click();
    const QString latex = QGuiApplication::clipboard()->text();
    QVERIFY2(latex.startsWith(u"\\[\n\\begin{pmatrix}\n"_s) && latex.endsWith(u"\\end{pmatrix}\n\\]\n"_s), qPrintable(latex));
    QCOMPARE(latex.count(u"\\begin{pmatrix}"_s), space ? 2 : 4);
    QVERIFY(latex.contains(space ? u"  1{,}000 & 0{,}000 & 0{,}000 & 0{,}000 \\\\\n"_s : u"  0{,}000 & 1{,}000 & 0{,}000 \\\\\n"_s));
}

void TestComposition::namesAsAtThePress_data() { testing::BothWorkspaces(); }

// A press's factors are named only when "Složení transformace" is shown, from
// the values of the press and in its locale: a locale changed in between does not
// change what was pressed.
void TestComposition::namesAsAtThePress()
{
    QFETCH(bool, space);
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    common::Form1 = new TForm1();
    auto* form = static_cast<common::WorkspaceWindow*>(testing::OpenWorkspace(space));
    if (space)
        testing::PressStatic(true, {{space::Form3->chk4, space::Form3->edt1, u"12,5"_s}});
    else
        testing::PressStatic(false, {{plane::Form2->chk3, plane::Form2->edt1, u"0,5"_s}});
    QVERIFY(!form->CompositionWindow->isVisible());
    {
        testing::LocaleScope later(u"C"_s);
        form->mniSlozeni1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form->CompositionWindow));
        QCOMPARE(form->CompositionWindow->Lines().first(),
                 space ? u"Posun ve směru osy X o 12,5"_s : u"Posun ve směru x o 0,5"_s);
    }
}

// "Vlastní matice": a rotation typed as a matrix moves the figure as the press
// that rotates it does; "Inverzní" and "Použít" bring it back; one action, one
// log line of its own; a singular last matrix has no inverse.
void TestComposition::ownMatrix()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    testing::MessageRecorder messages;
    common::SetLogClock([] { return QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)); });
    common::Form1 = new TForm1();
    testing::OpenWorkspace(false);
    TForm2* form = plane::Form2;
    const QList<double> square = testing::Figure(false);
    testing::PressStatic(false, {{form->chk1, form->edt3, u"90"_s}});
    const QList<double> turned = testing::Figure(false);
    form->mniZpet1->trigger();
    QCOMPARE(testing::Figure(false), square);

    form->mniVlastni1->trigger();
    common::OwnMatrixDialog* dialog = form->OwnMatrix;
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u"Vlastní matice"_s);
    QCOMPARE(dialog->fields.size(), 9);
    QCOMPARE(dialog->fields[5]->accessibleName(), u"m23"_s);
    QVERIFY(dialog->fields[2]->isReadOnly() && dialog->fields[8]->isReadOnly() && !dialog->fields[7]->isReadOnly());
    const QStringList rotation{"0", "1", "0", "-1", "0", "0", "0", "0", "1"};
    for (int i = 0; i < 9; ++i)
        dialog->fields[i]->setText(rotation[i]);
    dialog->btnPouzit->click();
    QVERIFY(testing::Near(testing::Figure(false), turned));
    QVERIFY(testing::ReadBytes(u"logs/log2d.txt"_s).endsWith("[20.12.26 14:05:09] :: Vlastn\xed matice: 0 1 0; -1 0 0; 0 0 1; \r\n"));
    QCOMPARE(form->CompositionWindow->Lines().first(), u"Vlastní matice"_s);

    dialog->btnInverzni->click();
    QCOMPARE(dialog->fields[1]->text(), u"-1"_s);
    dialog->btnPouzit->click();
    QVERIFY(testing::Near(testing::Figure(false), square));
    form->mniZpet1->trigger();
    QVERIFY(testing::Near(testing::Figure(false), turned));
    form->mniZpet1->trigger();
    QCOMPARE(testing::Figure(false), square);

    // A scaling by 0 has no inverse: the fields stay.
    dialog->fields[0]->setText(u"0"_s);
    dialog->fields[1]->setText(u"0"_s);
    dialog->btnPouzit->click();
    dialog->btnPosledni->click();
    QCOMPARE(dialog->fields[0]->text(), u"0"_s);
    dialog->fields[4]->setText(u"7"_s);
    dialog->btnInverzni->click();
    QCOMPARE(messages.Texts().last(), u"Matice není regulární, inverzní matice neexistuje."_s);
    QCOMPARE(dialog->fields[4]->text(), u"7"_s);
    // A far translation (its determinant 1) is regular whatever its scale.
    const QStringList far{u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1e13"_s, u"0"_s, u"1"_s};
    for (int i = 0; i < 9; ++i)
        dialog->fields[i]->setText(far[i]);
    dialog->btnPouzit->click();
    const qsizetype said = messages.Texts().size();
    dialog->btnInverzni->click();
    QCOMPARE(messages.Texts().size(), said);
    QCOMPARE(dialog->fields[6]->text(), u"-10000000000000"_s);
    QCOMPARE(dialog->fields[0]->text(), u"1"_s);
    // A text that is no number is refused as in the static panel's fields.
    dialog->fields[3]->setText(u"x"_s);
    dialog->btnPouzit->click();
    QCOMPARE(messages.Texts().last(), u"„x“ není platné reálné číslo."_s);
    common::SetLogClock({});
}

void TestComposition::ownMatrixInSpace()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::Form1 = new TForm1();
    testing::OpenWorkspace(true);
    TForm3* form = space::Form3;
    const QList<double> cube = testing::Figure(true);
    form->mniVlastni1->trigger();
    common::OwnMatrixDialog* dialog = form->OwnMatrix;
    QCOMPARE(dialog->fields.size(), 16);
    QCOMPARE(dialog->fields[15]->accessibleName(), u"m44"_s);
    dialog->fields[12]->setText(u"12,5"_s); // the translation stands in the last row
    dialog->btnPouzit->click();
    const QList<double> moved = testing::Figure(true);
    for (int i = 0; i < cube.size(); ++i)
        QCOMPARE(moved[i], cube[i] + (i % 3 == 0 ? 12.5 : 0.0));
    QCOMPARE(space::LastSpaceMatrix(4, 1), 12.5);
    form->mniSmazat1->trigger();
    dialog->btnPouzit->click(); // no solid: nothing
    QVERIFY(!space::CurrentSolid);
}

void TestComposition::replayGrowsEachFactor_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("halfWay"); // the same steps at half their values
    QTest::newRow("plane about the centre") << false << QStringList{"rotateCentre=90"} << QStringList{"rotateCentre=45"};
    QTest::newRow("plane about the origin") << false << QStringList{"rotateOrigin=-120"} << QStringList{"rotateOrigin=-60"};
    QTest::newRow("plane move") << false << QStringList{"translateX=10", "translateY=-4"}
                                << QStringList{"translateX=5", "translateY=-2"};
    QTest::newRow("plane scale") << false << QStringList{"scaleX=3"} << QStringList{"scaleX=2"};
    QTest::newRow("plane shear") << false << QStringList{"shearY=0,5"} << QStringList{"shearY=0,25"};
    QTest::newRow("space X") << true << QStringList{"rotateX=90"} << QStringList{"rotateX=45"};
    QTest::newRow("space Y") << true << QStringList{"rotateY=-90"} << QStringList{"rotateY=-45"};
    QTest::newRow("space Z") << true << QStringList{"rotateZ=180"} << QStringList{"rotateZ=90"};
    QTest::newRow("space scale") << true << QStringList{"scaleZ=0"} << QStringList{"scaleZ=0,5"};
    QTest::newRow("space deformation") << true << QStringList{"deformXZ=0,4"} << QStringList{"deformXZ=0,2"};
}

// A replay grows each factor from nothing: an angle from 0, a move from 0, a
// scale from 1, a shear from 0. Half way through a factor it is the step of half
// the value; at the end of all of them, the product itself.
void TestComposition::replayGrowsEachFactor()
{
    QFETCH(bool, space);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, halfWay);
    testing::LocaleScope scope(u"cs_CZ"_s);
    const auto compose = [space](const QStringList& steps, std::vector<common::Factor>& factors) {
        if (space) {
            space::SpaceStaticInput in;
            Tick(steps, std::initializer_list<std::pair<const char*, common::StaticEntry*>>{
                            {"rotateX", &in.rotateX}, {"rotateY", &in.rotateY}, {"rotateZ", &in.rotateZ},
                            {"scaleZ", &in.scaleZ}, {"deformXZ", &in.deformXZ}});
            space::SpaceMatrix m;
            space::ComposeSpacePress(in, m, &factors);
            return common::MakeFactor(QString(), m, 4);
        }
        plane::PlaneStaticInput in;
        Tick(steps, std::initializer_list<std::pair<const char*, common::StaticEntry*>>{
                        {"translateX", &in.translateX}, {"translateY", &in.translateY},
                        {"rotateCentre", &in.rotateCentre}, {"rotateOrigin", &in.rotateOrigin},
                        {"scaleX", &in.scaleX}, {"shearY", &in.shearY}});
        plane::PlaneMatrix m;
        plane::ComposePlanePress(in, {1.0, 1.0}, m, &factors);
        return common::MakeFactor(QString(), m, 3);
    };
    std::vector<common::Factor> factors;
    std::vector<common::Factor> halves;
    const common::Factor product = compose(ticked, factors);
    compose(halfWay, halves);
    const int n = space ? 4 : 3;
    QCOMPARE(factors.size(), halves.size());
    QVERIFY(NearMatrix(common::ReplayProduct(factors, 0.0), common::Identity(n), n));
    for (std::size_t k = 0; k < factors.size(); ++k) {
        QVERIFY(NearMatrix(common::Grown(factors[k], 0.0), common::Identity(n), n));
        QVERIFY(NearMatrix(common::Grown(factors[k], 1.0), factors[k], n));
        // The moves to and from the centre are the same in both: not halved.
        const bool centreMove = factors[k].name.contains(u"středu"_s);
        QVERIFY2(centreMove || NearMatrix(common::Grown(factors[k], 0.5), halves[k], n), qPrintable(factors[k].name));
        std::vector<common::Factor> before(factors.begin(), factors.begin() + static_cast<std::ptrdiff_t>(k));
        before.push_back(halves[k]);
        if (!centreMove)
            QVERIFY(NearMatrix(common::ReplayProduct(factors, static_cast<double>(k) + 0.5), ProductOf(before, n), n));
    }
    QVERIFY(NearMatrix(common::ReplayProduct(factors, static_cast<double>(factors.size())), product, n));
}

void TestComposition::replayEndsOnTheSamePixels_data() { testing::BothWorkspaces(); }

namespace {

// The workspace with the Info and "Složení transformace" windows shown, after a
// press: in the plane a rotation and a scaling about the centre (six factors),
// in space a move along Y and a rotation about X.
common::WorkspaceWindow* PressedWorkspace(bool space)
{
    common::Form1 = new TForm1();
    auto* form = static_cast<common::WorkspaceWindow*>(testing::OpenWorkspace(space));
    form->show();
    form->mniInfo1->trigger();
    form->mniSlozeni1->trigger();
    if (space)
        testing::PressStatic(true, {{space::Form3->chk1, space::Form3->edt4, u"60"_s},
                                    {space::Form3->chk5, space::Form3->edt2, u"40"_s}});
    else
        testing::PressStatic(false, {{plane::Form2->chk2, plane::Form2->edt4, u"90"_s},
                                     {plane::Form2->chk5, plane::Form2->edt5, u"2"_s}});
    return form;
}

} // namespace

// "Přehrát" moves the picture through the factors and ends on exactly the
// picture it started from; Info, the history and the log stay as they were.
void TestComposition::replayEndsOnTheSamePixels()
{
    QFETCH(bool, space);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = PressedWorkspace(space);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QStringList factors = form->CompositionWindow->Lines();
    QVERIFY2(factors.size() > (space ? 12 : 30), qPrintable(factors.join(u'\n')));
    const QImage before = testing::Grab(form->pb1);
    const QStringList info = common::Form6->Lines();
    const QByteArray log = testing::ReadBytes(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s);
    const QList<double> figure = testing::Figure(space);

    auto* replay = form->pb1->findChild<common::Replay*>();
    QVERIFY(replay);
    QElapsedTimer clock;
    clock.start();
    form->btnPrehrat->click();
    QVERIFY(replay->IsRunning());
    // The first frame shows the figure before the press.
    const QImage start = testing::Grab(form->pb1);
    QVERIFY(start != before);
    QSet<QByteArray> frames;
    while (replay->IsRunning() && clock.elapsed() < 20000) {
        const QImage frame = testing::Grab(form->pb1);
        frames.insert(QByteArray(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes()));
        QTest::qWait(15);
    }
    QVERIFY(!replay->IsRunning());
    QVERIFY2(clock.elapsed() >= (space ? 2 : 6) * common::Replay::FactorMilliseconds,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(testing::Grab(form->pb1), before);
    // Many pictures in between: it grows, it does not jump.
    QVERIFY2(frames.size() > (space ? 10 : 25), qPrintable(QString::number(frames.size())));
    QCOMPARE(common::Form6->Lines(), info);
    QCOMPARE(form->CompositionWindow->Lines(), factors);
    QCOMPARE(testing::ReadBytes(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s), log);
    QCOMPARE(testing::Figure(space), figure);
    // The history holds the press as the last action: one undo shows what the
    // replay started from.
    form->mniZpet1->trigger();
    QCOMPARE(testing::Grab(form->pb1), start);
}

void TestComposition::replayEndsAtOnce_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("how");
    for (const bool space : {false, true}) {
        const char* where = space ? "space, " : "plane, ";
        QTest::newRow((where + std::string("a key")).c_str()) << space << u"key"_s;
        QTest::newRow((where + std::string("a click")).c_str()) << space << u"click"_s;
        QTest::newRow((where + std::string("an undo")).c_str()) << space << u"undo"_s;
        QTest::newRow((where + std::string("Ctrl+Space again")).c_str()) << space << u"again"_s;
        QTest::newRow((where + std::string("Esc")).c_str()) << space << u"Esc"_s;
    }
}

// A click, a key or an action ends the replay at once: the picture shows the
// real state; Ctrl+Space in the window starts the replay anew; the Esc that ends
// it does not close the window.
void TestComposition::replayEndsAtOnce()
{
    QFETCH(bool, space);
    QFETCH(QString, how);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = PressedWorkspace(space);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage pressed = testing::Grab(form->pb1);
    TForm6* window = form->CompositionWindow;
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(form->pb1->findChild<common::Replay*>()->IsRunning());
    QTest::qWait(100);
    QVERIFY(testing::Grab(form->pb1) != pressed);
    if (how == u"key") {
        QTest::keyClick(form->pb1, Qt::Key_Shift);
        QCOMPARE(testing::Grab(form->pb1), pressed);
    } else if (how == u"click") {
        QTest::mouseClick(window->mmo1->viewport(), Qt::LeftButton);
        QCOMPARE(testing::Grab(form->pb1), pressed);
    } else if (how == u"undo") {
        form->mniZpet1->trigger();
        const QImage undone = testing::Grab(form->pb1);
        QVERIFY(undone != pressed);
        QTest::qWait(200);
        QCOMPARE(testing::Grab(form->pb1), undone);
    } else if (how == u"Esc") {
        // The first Esc only ends the replay; the next one closes the window.
        QTest::keyClick(window->mmo1, Qt::Key_Escape);
        QCOMPARE(testing::Grab(form->pb1), pressed);
        QVERIFY(window->isVisible());
        QTest::keyClick(window->mmo1, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    } else {
        QTest::qWait(400);
        const QImage later = testing::Grab(form->pb1);
        QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
        // Back at the start: the figure before the press again.
        QVERIFY(testing::Grab(form->pb1) != later);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(testing::Grab(form->pb1), pressed);
    }
}

void TestComposition::barActionIsOneFactor_data() { testing::BothWorkspaces(); }

// What the user did, not the bars' bookkeeping: a burst of key steps and a drag
// on one bar are each one factor with their whole amount, replayed as one; the
// zero step at a release is no factor; after "Smazat" ("Smaž") nothing is
// composed, and a new figure starts "Od původního tvaru" anew. Info keeps the
// last step's matrix (the identity after a drag).
void TestComposition::barActionIsOneFactor()
{
    QFETCH(bool, space);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    (space ? space::Form3->mnizadavani21 : plane::Form2->zadavani21)->trigger();
    form->mniInfo1->trigger();
    form->mniSlozeni1->trigger();
    TForm6* window = form->CompositionWindow;
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSlider* bar = space ? space::Form3->trckbr2 : plane::Form2->trckbr2;
    const auto name = [space](int degrees) {
        return space ? u"Otočení kolem osy X o %1°"_s.arg(degrees) : u"Otočení o %1° kolem středu"_s.arg(degrees);
    };
    const auto firstLine = [window] { return window->Lines().value(0); };
    const int n = space ? 4 : 3;
    const auto block = [window, n](const QString& title) {
        const QStringList lines = window->Lines();
        return lines.mid(lines.indexOf(title) + 1, n);
    };

    // Five key steps: one factor of 5°, the product of the five.
    bar->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(firstLine(), name(5));
    QCOMPARE(window->Lines().indexOf(u"Výsledná matice"_s), 1 + n);
    QCOMPARE(form->PrintCaption().section(u"poslední matice: "_s, 1).split(u"; "_s).size(), n);
    const QStringList afterKeys = block(u"Výsledná matice"_s);

    // A drag: pressed on the handle, moved, let go; the release's zero step adds nothing.
    const QRect handle = common::HandleRect(bar);
    const int start = bar->value();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    for (int dx = 4; dx <= 40; dx += 4)
        QTest::mouseMove(bar, handle.center() + QPoint(dx, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center() + QPoint(40, 0));
    const int dragged = bar->value() - start;
    QVERIFY2(dragged > 1, qPrintable(QString::number(dragged)));
    QCOMPARE(firstLine(), name(dragged));
    QCOMPARE(window->Lines().indexOf(u"Výsledná matice"_s), 1 + n);
    QVERIFY(block(u"Výsledná matice"_s) != afterKeys);
    // Info keeps the last step's matrix: after the release, the identity.
    const QStringList info = common::Form6->Lines();
    QCOMPARE(info.mid(info.size() - 3), (QStringList{u"\t1,000\t0,000\t0,000"_s, u"\t0,000\t1,000\t0,000"_s,
                                                     u"\t0,000\t0,000\t1,000"_s}));
    // "Přehrát" replays the drag as one factor from the figure before it.
    form->btnPrehrat->click();
    auto* replay = form->pb1->findChild<common::Replay*>();
    QVERIFY(replay->IsRunning());
    replay->Stop();
    QVERIFY(window->findChild<QPushButton*>(u"btnLatex"_s));
    window->findChild<QPushButton*>(u"btnLatex"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text().count(u"\\begin{pmatrix}"_s), 2);
    // One Ctrl+Z takes the drag back; the key steps are the last action again.
    form->mniZpet1->trigger();
    QCOMPARE(firstLine(), name(5));

    // "Smazat": the bars set back are no factor, and nothing is composed.
    form->mniSmazat1->trigger();
    QCOMPARE(firstLine(), u"Zatím není nic složeno."_s);
    QVERIFY(!form->PrintCaption().contains(u"poslední matice"_s));
    QVERIFY2(form->PrintCaption().endsWith(u", zatím není nic složeno"_s), qPrintable(form->PrintCaption()));
    window->findChild<QPushButton*>(u"btnLatex"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"% Zatím není nic složeno.\n"_s);
    form->btnPrehrat->click();
    QVERIFY(!replay->IsRunning());

    // A new figure: nothing composed, and the product since the original is the identity.
    if (space) {
        space::Form3->LoadSolid(dir.Path(u"objekty/krychle.txt"_s));
    } else {
        for (const QPoint p : {QPoint(100, 80), QPoint(300, 100), QPoint(180, 240)})
            QTest::mouseClick(form->pb1, Qt::LeftButton, {}, p);
        QTest::mouseClick(form->pb1, Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(plane::CurrentPolygon->IsClosed());
    }
    QCOMPARE(firstLine(), u"Zatím není nic složeno."_s);
    const QStringList identity = common::MatrixRows(common::Identity(n));
    QCOMPARE(block(u"Od původního tvaru"_s), identity);
    // Its first drag's key step is the one factor again.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(firstLine(), name(-1));
}

QTEST_MAIN(TestComposition)
#include "test_composition.moc"
