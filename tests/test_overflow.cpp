/*
 * Pushes plane and space figures past the largest double, about 1.8e308, and checks that the
 * program refuses the step. A table row names the check boxes to tick or the bar to move, and how
 * many presses must succeed first. The test then snapshots the figure and the last matrix, makes
 * the refused step and compares both again, along with the message and the log. Figure and
 * LastMatrix flatten plane and space state into plain lists so that one test body serves both. A
 * separate test covers the centre of far vertices.
 */
#include "app/main_menu.h"
#include "common/app_windows.h"
#include "common/errors.h"
#include "plane/plane_state.h"
#include "plane/plane_window.h"
#include "space/solid.h"
#include "space/space_state.h"
#include "space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Every coordinate of the current figure: the plane's vertices and centre, or
// the solid's vertices.
QList<double> Figure(bool space)
{
    QList<double> values;
    if (space) {
        for (int i = 1; i <= space::CurrentSolid->GetVertexCount(); ++i)
            values << space::CurrentSolid->GetX(i) << space::CurrentSolid->GetY(i) << space::CurrentSolid->GetZ(i);
        return values;
    }
    for (int i = 1; i <= plane::CurrentPolygon->GetVertexCount(); ++i)
        values << plane::CurrentPolygon->GetVertexCoord(i, 1) << plane::CurrentPolygon->GetVertexCoord(i, 2);
    return values << plane::CurrentPolygon->GetCentreCoord(1) << plane::CurrentPolygon->GetCentreCoord(2);
}

// Both matrix types become a list of cells, since the caller picks plane or space at run time.
QList<double> LastMatrix(bool space)
{
    return space ? QList<double>(space::LastSpaceMatrix.cells.begin(), space::LastSpaceMatrix.cells.end())
                 : QList<double>(plane::LastPlaneMatrix.cells.begin(), plane::LastPlaneMatrix.cells.end());
}

// Infinity and NaN both fail here, so an overflow that turned into NaN in a later sum is caught
// too.
bool AllFinite(const QList<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

// Values that are accepted as numbers but would carry a coordinate beyond the
// doubles: the transformation is refused whole, with a message, and nothing of
// it is applied or logged.
class TestOverflow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row as well, so a row starts from a fresh
    // menu and an empty message list.
    void init();
    void cleanup();
    void refusedWhole_data();
    void refusedWhole();
    void centreOfFarVerticesStaysFinite();

private:
    std::unique_ptr<testing::TempWorkDir> dir_;
    std::unique_ptr<testing::MessageRecorder> messages_;
};

void TestOverflow::init()
{
    dir_ = std::make_unique<testing::TempWorkDir>();
    dir_->CopyStockSolids();
    messages_ = std::make_unique<testing::MessageRecorder>();
    common::Form1 = new TForm1();
}

// Program state is reset first, while the recorder and the work directory still exist.
void TestOverflow::cleanup()
{
    testing::ResetProgramState();
    messages_.reset();
    dir_.reset();
}

void TestOverflow::refusedWhole_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QStringList>("boxes");  // ticked, each with its field: "chk5:edt5"
    QTest::addColumn<QString>("value");      // typed into every ticked field
    QTest::addColumn<int>("accepted");       // presses that go through before the refused one
    QTest::addColumn<QString>("bar");        // a track bar moved instead of a press
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("preset");      // the figure first scaled about the origin by this

    const QStringList none;
    // The sides of the square lie 1 from its centre, so 308 presses carry them to about 1e308; the
    // next factor of 10 would need 1e309.
    QTest::newRow("plane, scaling by 10 again and again") << false << QStringList{"chk5:edt5"} << "10" << 308 << "" << 0 << 1.0;
    QTest::newRow("plane, scaling by 1e308") << false << QStringList{"chk5:edt5"} << "1e308" << 0 << "" << 0 << 1.0;
    // One shear of 1e200 fits in a double, but two combined multiply to 1e400.
    QTest::newRow("plane, shear by 1e200") << false << QStringList{"chk7:edt7", "chk8:edt8"} << "1e200" << 0 << "" << 0 << 1.0;
    // The first press reaches about 1e308 and is accepted; the second would need 2e308.
    QTest::newRow("plane, translation by 1e308") << false << QStringList{"chk3:edt1"} << "1e308" << 1 << "" << 0 << 1.0;
    // The preset puts the far side at 2 * 5e307 = 1e308. Moving the bar from 50 to 100 means a
    // factor of 2, and 2e308 is out of range.
    QTest::newRow("plane, scale bar") << false << none << "" << 0 << "trckbr4" << 100 << 5e307;
    // Position 800 is a shear of 800 / 50 = 16, far too much for coordinates of 1e308.
    QTest::newRow("plane, shear bar") << false << none << "" << 0 << "trckbr3" << 800 << 5e307;
    QTest::newRow("space, scaling by 1e308") << true << QStringList{"chk8:edt7"} << "1e308" << 0 << "" << 0 << 1.0;
    QTest::newRow("space, deformation by 1e200") << true << QStringList{"chk11:edt10", "chk12:edt11"} << "1e200" << 0 << ""
                                                 << 0 << 1.0;
    QTest::newRow("space, translation by 1e308") << true << QStringList{"chk4:edt1"} << "1e308" << 1 << "" << 0 << 1.0;
    QTest::newRow("space, scale bar") << true << none << "" << 0 << "trckbr3" << 100 << 1e306;
    QTest::newRow("space, deformation bar") << true << none << "" << 0 << "trckbr4" << 20 << 1e306;
}

void TestOverflow::refusedWhole()
{
    QFETCH(bool, space);
    QFETCH(QStringList, boxes);
    QFETCH(QString, value);
    QFETCH(int, accepted);
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(double, preset);
    testing::LocaleScope scope(u"C"_s);

    auto* menu = static_cast<TForm1*>(common::Form1.data());
    QWidget* form = nullptr;
    if (space) {
        // The click opens the window, so the form pointer is read after it.
        menu->btn2Click();
        form = space::Form3;
        space::Form3->mniKrychle1->trigger();
        QVERIFY(space::CurrentSolid->Transform(space::SpaceScaling(preset, preset, preset)));
    } else {
        menu->btn1Click();
        form = plane::Form2;
        testing::MakePlaneSquare();
        for (int i = 1; i <= 4; ++i)
            plane::CurrentPolygon->SetVertex(i, {plane::CurrentPolygon->GetVertexCoord(i, 1) * preset,
                                                 plane::CurrentPolygon->GetVertexCoord(i, 2) * preset});
        // The vertices were set directly, so the centre must be recomputed before anything is
        // transformed about it.
        plane::CurrentPolygon->ComputeCentre();
    }
    const QString log = space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s;
    for (const QString& pair : boxes) {
        form->findChild<QCheckBox*>(pair.section(u':', 0, 0))->click();
        form->findChild<QLineEdit*>(pair.section(u':', 1, 1))->setText(value);
    }
    auto* press = form->findChild<QPushButton*>(space ? u"btn5"_s : u"btn1"_s);
    // Checking after every press makes a refusal that comes too early report the number of its
    // press.
    for (int i = 0; i < accepted; ++i) {
        press->click();
        QVERIFY2(messages_->messages.isEmpty(), qPrintable(u"press %1"_s.arg(i + 1)));
        QVERIFY(AllFinite(Figure(space)));
    }

    // Taken after the accepted presses, so the refused step is compared with the last good state
    // and not with the starting figure.
    const QList<double> figure = Figure(space);
    const QList<double> matrix = LastMatrix(space);
    QSlider* slider = bar.isEmpty() ? nullptr : form->findChild<QSlider*>(bar);
    if (slider)
        slider->setValue(position);
    else
        press->click();

    QCOMPARE(messages_->Texts(), QStringList{common::MessageOf(common::RangeError())});
    QCOMPARE(Figure(space), figure);
    QCOMPARE(LastMatrix(space), matrix);
    // An accepted press writes one line ending in CRLF, so the first row expects 308; a bar move
    // writes none.
    QCOMPARE(testing::ReadBytes(log).count("\r\n"), slider ? 0 : accepted);
    if (slider) {
        // The bar stays where it was moved, and the next step works from there:
        // one position back is a small step.
        QCOMPARE(slider->value(), position);
        // For the plane scale bar, 100 to 99 divides by 1.02. Measured from the old position 50 it
        // would be a factor of 1.98, and 1.98e308 would be refused again.
        slider->setValue(position - 1);
        QCOMPARE(messages_->messages.size(), 1);
        QVERIFY(Figure(space) != figure);
        QVERIFY(AllFinite(Figure(space)));
    }
}

// The mean of finite vertices is finite even where their sum is not, and for
// ordinary vertices it is the sum divided by the count, as it always was.
void TestOverflow::centreOfFarVerticesStaysFinite()
{
    plane::CPolygon polygon;
    polygon.SetVertexCount(3);
    polygon.SetVertex(1, {1.5e308, -1.5e308});
    polygon.SetVertex(2, {1.5e308, -1.5e308});
    polygon.SetVertex(3, {0, 0});
    // A plain sum of the x values is 3e308, which is infinite, although the mean is 1e308.
    polygon.ComputeCentre();
    QVERIFY(polygon.IsFinite());
    QCOMPARE(polygon.GetCentreCoord(1), 1e308);
    QCOMPARE(polygon.GetCentreCoord(2), -1e308);

    // The same polygon is reused, so the far centre must be fully replaced, here by about (0.2,
    // 0.367).
    polygon.SetVertex(1, {0.1, 0.7});
    polygon.SetVertex(2, {0.2, 0.3});
    polygon.SetVertex(3, {0.3, 0.1});
    polygon.ComputeCentre();
    QCOMPARE(polygon.GetCentreCoord(1), (0.1 + 0.2 + 0.3) / 3);
    QCOMPARE(polygon.GetCentreCoord(2), (0.7 + 0.3 + 0.1) / 3);
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included below it.
QTEST_MAIN(TestOverflow)
#include "test_overflow.moc"
