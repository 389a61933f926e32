/*
 * Drives the four track bars of the plane window and checks what a move does to a square with
 * corners from (0, 0) to (2, 2). A bar applies the difference between its new position and the
 * remembered Prev position, then writes the absolute value into the field of the selected radio
 * button. Choosing another radio button goes the other way: its field sets the bar and the Prev
 * position, and the figure stays put. The tests therefore follow four things together: the
 * polygon, the last matrix, the fields and the Prev positions.
 */
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "test_support.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using plane::CurrentPolygon;

class TestPlaneDynamic : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so the bars start at rest and the square is
    // unmoved.
    void init();
    void cleanup();
    void panelLayout();
    void translationThereAndBack();
    void scalingDependsOnTheSteps_data();
    void scalingDependsOnTheSteps();
    void releaseComposesTheIdentity();
    void rotationAboutCentreAndOrigin();
    void shearAboutTheCentre();
    void keyboardSteps();
    void radioButtonLoadsItsField();
    void loadingClampsAndRounds_data();
    void loadingClampsAndRounds();
    void loadingAFieldThatDoesNotConvert();
    void clearResetsTheBarsThroughTheirHandlers();
    void clearWithBarsAtRestKeepsTheMatrix();

private:
    // Vertices count from 1, and the second argument picks the coordinate: 1 for x, 2 for y.
    double X(int vertex) const { return CurrentPolygon->GetVertexCoord(vertex, 1); }
    double Y(int vertex) const { return CurrentPolygon->GetVertexCoord(vertex, 2); }
    std::unique_ptr<testing::Workbench> bench_;
    TForm2* form_ = nullptr;
};

void TestPlaneDynamic::init()
{
    // The Czech locale makes the decimal separator a comma, which the texts such as "1,5" below
    // rely on.
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().Locale(QStringLiteral("cs_CZ")));
    auto* menu = new TForm1();
    common::Form1 = menu;
    menu->btn1Click();
    form_ = plane::Form2;
    testing::MakePlaneSquare();
}

void TestPlaneDynamic::cleanup()
{
    // No track bar step is ever logged.
    QVERIFY(QDir(QStringLiteral("logs")).isEmpty());
    // Comes after the log check, because the relative path is looked up while the workbench is
    // still in place.
    bench_.reset();
}

void TestPlaneDynamic::panelLayout()
{
    // Minimum, maximum and resting position. The scale bar rests at 50, which stands for a factor
    // of 1; the others rest at 0.
    const QList<QPair<QSlider*, QList<int>>> bars{{form_->trckbr2, {-360, 360, 0}},
                                                 {form_->trckbr1, {-100, 100, 0}},
                                                 {form_->trckbr4, {0, 100, 50}},
                                                 {form_->trckbr3, {-800, 800, 0}}};
    // Starts below zero so that a first group at x = 0 passes.
    int previousLeft = -1;
    for (const auto& [bar, expected] : bars) {
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value(), bar->singleStep(), bar->pageStep()}),
                 (QList<int>{expected[0], expected[1], expected[2], 1, 1}));
        QVERIFY(bar->parentWidget()->x() > previousLeft); // groups stand left to right
        previousLeft = bar->parentWidget()->x();
    }
    QStringList captions;
    // Listed in screen order, which the numbering doesn't follow: rb6 and rb7 belong to scaling,
    // rb5 and rb8 to shear.
    for (QRadioButton* rb : {form_->rb1, form_->rb2, form_->rb3, form_->rb4, form_->rb6, form_->rb7, form_->rb5, form_->rb8})
        captions << rb->parentWidget()->property("title").toString() + u':' + rb->text();
    QCOMPARE(captions, (QStringList{"Otočení:- kolem středu", "Otočení:- kolem počátku", "Posunutí:ve směru X",
                                    "Posunutí:ve směru Y", "Zvětšení/Zmenšení:ve směru X", "Zvětšení/Zmenšení:ve směru Y",
                                    "Zkosení:ve směru X", "Zkosení:ve směru Y"}));
    QVERIFY(form_->rb1->isChecked() && form_->rb3->isChecked() && form_->rb6->isChecked() && form_->rb5->isChecked());
}

void TestPlaneDynamic::translationThereAndBack()
{
    form_->trckbr1->setValue(30);
    QCOMPARE(X(1), 30.0);
    QCOMPARE(form_->edt1->text(), QStringLiteral("30"));
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneTranslation(30, 0));
    QCOMPARE(plane::PrevTranslationPos, 30);
    // Going back is a step of -30 from the remembered 30, so the vertex returns to its start.
    form_->trckbr1->setValue(0);
    QCOMPARE(X(1), 0.0);
    QCOMPARE(form_->edt1->text(), QStringLiteral("0"));
    QCOMPARE(form_->edt2->text(), QStringLiteral("0"));
}

void TestPlaneDynamic::scalingDependsOnTheSteps_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("field");
    // A step up by d multiplies by 1 + d / 50 and a step down divides by it. One step of 50 gives
    // 2, two steps of 25 give 1.5 * 1.5 = 2.25. The field shows position / 50 whatever the path,
    // so it reads 2 in both rows, and 0 where the figure is only halved.
    QTest::newRow("50 to 100 at once") << QList<int>{100} << 2.0 << "2";
    QTest::newRow("50 to 75 to 100") << QList<int>{75, 100} << 2.25 << "2";
    QTest::newRow("50 to 75") << QList<int>{75} << 1.5 << "1,5";
    QTest::newRow("50 to 0 halves") << QList<int>{0} << 0.5 << "0";
    QTest::newRow("50 to 51") << QList<int>{51} << 1.02 << "1,02";
    QTest::newRow("retraced") << QList<int>{75, 100, 75, 50} << 1.0 << "1";
}

void TestPlaneDynamic::scalingDependsOnTheSteps()
{
    QFETCH(QList<int>, positions);
    QFETCH(double, factor);
    for (int p : positions)
        form_->trckbr4->setValue(p);
    // About the centre (1, 1): vertex 2 at (2, 0) moves to (1 + factor, 0) in x only.
    QVERIFY2(testing::Near(X(2), 1.0 + factor), qPrintable(QString::number(X(2), 'g', 17)));
    QCOMPARE(Y(2), 0.0);
    QTEST(form_->edt5->text(), "field");
    QCOMPARE(CurrentPolygon->GetCentreCoord(1), 1.0);
}

// A drag's end runs the handler with an unchanged position. The step is then 0, so the figure
// stays and the identity replaces the translation as the last matrix.
void TestPlaneDynamic::releaseComposesTheIdentity()
{
    form_->trckbr1->setSliderDown(true);
    form_->trckbr1->setValue(10);
    form_->trckbr1->setSliderDown(false); // the end of the drag reports 10 once more
    QCOMPARE(X(1), 10.0);
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneIdentity());
    // Painting has to happen before the info window is read; its first nine lines are skipped to
    // reach the matrix.
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines().mid(9), (QStringList{"\t1,000\t0,000\t0,000", "\t0,000\t1,000\t0,000",
                                                         "\t0,000\t0,000\t1,000"}));
}

void TestPlaneDynamic::rotationAboutCentreAndOrigin()
{
    form_->trckbr2->setValue(90);
    QVERIFY(testing::Near(CurrentPolygon->GetCentreCoord(1), 1.0));
    QVERIFY(testing::Near(CurrentPolygon->GetCentreCoord(2), 1.0));
    QVERIFY(testing::Near(X(1), 2.0) && testing::Near(Y(1), 0.0)); // (0, 0) turned about (1, 1)
    QCOMPARE(form_->edt4->text(), QStringLiteral("90"));

    form_->rb2->click(); // loads edt3 (0): the bar goes to 0 without turning anything
    // The return to 0 matters: setValue(90) on a bar already at 90 would signal nothing, and the
    // second turn would not happen.
    QCOMPARE(form_->trckbr2->value(), 0);
    QVERIFY(testing::Near(X(1), 2.0));
    form_->trckbr2->setValue(90);
    // A quarter turn about the origin takes the centre from (1, 1) to (-1, 1).
    QVERIFY(testing::Near(CurrentPolygon->GetCentreCoord(1), -1.0));
    QVERIFY(testing::Near(CurrentPolygon->GetCentreCoord(2), 1.0));
    QCOMPARE(form_->edt3->text(), QStringLiteral("90"));
    QCOMPARE(form_->edt4->text(), QStringLiteral("90"));
}

void TestPlaneDynamic::shearAboutTheCentre()
{
    // Position / 50 is the shear, and x gains 0.5 * (y - 1), so vertex 1 goes from 0 to -0.5.
    form_->trckbr3->setValue(25); // shear x by 0.5 about (1, 1)
    QVERIFY(testing::Near(X(1), -0.5) && testing::Near(Y(1), 0.0));
    QCOMPARE(form_->edt7->text(), QStringLiteral("0,5"));
    form_->rb8->click();
    QCOMPARE(form_->trckbr3->value(), 0);
    form_->trckbr3->setValue(-50); // shear y by -1: y loses (x - 1)
    // The first shear left vertex 2 at (1.5, 0); y then loses 1.5 - 1 = 0.5.
    QVERIFY(testing::Near(X(2), 1.5) && testing::Near(Y(2), -0.5));
    QCOMPARE(form_->edt8->text(), QStringLiteral("-1"));
    QCOMPARE(form_->edt7->text(), QStringLiteral("0,5"));
    QCOMPARE(CurrentPolygon->GetCentreCoord(2), 1.0);
}

void TestPlaneDynamic::keyboardSteps()
{
    // Arrow and page keys both move by 1, as the step sizes in panelLayout require.
    QTest::keyClick(form_->trckbr1, Qt::Key_Right);
    QTest::keyClick(form_->trckbr1, Qt::Key_PageUp);
    QCOMPARE(form_->trckbr1->value(), 2);
    QCOMPARE(X(1), 2.0);
}

void TestPlaneDynamic::radioButtonLoadsItsField()
{
    form_->trckbr1->setValue(20);
    form_->rb4->click();
    QCOMPARE(form_->trckbr1->value(), 0);
    QCOMPARE(plane::PrevTranslationPos, 0);
    QCOMPARE(X(1), 20.0);
    QCOMPARE(Y(1), 0.0);
    form_->trckbr1->setValue(5);
    QCOMPARE(Y(1), 5.0);
    QCOMPARE(form_->edt2->text(), QStringLiteral("5"));
    form_->rb3->click(); // back to x at 20
    QCOMPARE(form_->trckbr1->value(), 20);
    // The step is 25 - 20 = 5. With a Prev position left at 5 from the y move, x would end at 40
    // instead.
    form_->trckbr1->setValue(25);
    QCOMPARE(X(1), 25.0);
}

void TestPlaneDynamic::loadingClampsAndRounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    // The field is multiplied by 50 and halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2
    // and -2.5 gives -2. The last row gives 1000, beyond the bar's end at 800.
    QTest::newRow("0,01 rounds to even 0") << "0,01" << 0;
    QTest::newRow("0,03 rounds to 2") << "0,03" << 2;
    QTest::newRow("-0,05 rounds to even -2") << "-0,05" << -2;
    QTest::newRow("20 clamps to 800") << "20" << 800;
}

void TestPlaneDynamic::loadingClampsAndRounds()
{
    QFETCH(QString, text);
    form_->edt8->setText(text);
    form_->rb8->click();
    QTEST(form_->trckbr3->value(), "position");
    // Must agree with the bar, or the next move would be measured from the wrong place.
    QTEST(plane::PrevShearPos, "position");
    QCOMPARE(form_->edt8->text(), text);
    QCOMPARE(X(2), 2.0);

    // The scaling field 2 puts the bar at 100; 3 clamps to 100 and keeps its text.
    form_->edt5->setText(QStringLiteral("3"));
    // rb6 is selected from the start, so rb7 is chosen first to make the return to rb6 a real
    // change.
    form_->rb7->click();
    form_->rb6->click();
    QCOMPARE(form_->trckbr4->value(), 100);
    QCOMPARE(plane::PrevScalePos, 100);
    QCOMPARE(form_->edt5->text(), QStringLiteral("3"));
    QVERIFY(bench_->messages.messages.isEmpty());
}

void TestPlaneDynamic::loadingAFieldThatDoesNotConvert()
{
    // Turns about the centre, so the origin field edt3 is still free to hold a text of its own.
    form_->trckbr2->setValue(15);
    form_->edt3->setText(QStringLiteral("12,5"));
    form_->rb2->click();
    QCOMPARE(bench_->messages.messages.size(), 1);
    QVERIFY(bench_->messages.Texts().first().contains(QStringLiteral("12,5")));
    // A failed load leaves the bar and its Prev position at 15, although rb2 stays selected.
    QCOMPARE(form_->trckbr2->value(), 15);
    QCOMPARE(plane::PrevRotationPos, 15);
    QVERIFY(form_->rb2->isEnabled());
    QVERIFY(form_->rb2->isChecked());
    form_->trckbr2->setValue(20); // the guard is open again: 5 degrees about the origin
    QCOMPARE(form_->edt3->text(), QStringLiteral("20"));
    QCOMPARE(plane::PrevRotationPos, 20);
}

void TestPlaneDynamic::clearResetsTheBarsThroughTheirHandlers()
{
    form_->trckbr1->setValue(30);
    form_->trckbr3->setValue(10);
    form_->btn2Click();
    QCOMPARE(CurrentPolygon->GetVertexCount(), 0);
    QCOMPARE(form_->trckbr1->value(), 0);
    QCOMPARE(form_->trckbr3->value(), 0);
    QCOMPARE(form_->edt1->text(), QStringLiteral("0"));
    QCOMPARE(form_->edt7->text(), QStringLiteral("0"));
    // The last bar reset (shear, 10 to 0) leaves its step: a shear by -0.2 about the kept centre.
    const plane::PlaneMatrix expected = plane::PlaneProduct(
        plane::PlaneProduct(plane::PlaneTranslation(-31, -1), plane::PlaneShear(-0.2, 0)), plane::PlaneTranslation(31, 1));
    QCOMPARE(plane::LastPlaneMatrix, expected);
    QCOMPARE(plane::PrevTranslationPos, 0);
    QCOMPARE(plane::PrevShearPos, 0);
    // Scaling goes back to 50 and not to 0, since 50 is its neutral position.
    QCOMPARE(plane::PrevScalePos, 50);
}

void TestPlaneDynamic::clearWithBarsAtRestKeepsTheMatrix()
{
    // A recognisable matrix that no bar reset would produce. Setting a bar to the value it already
    // has signals nothing, so no handler runs to overwrite it.
    plane::LastPlaneMatrix = plane::PlaneScaling(3, 3);
    form_->btn2Click();
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneScaling(3, 3));
}

QTEST_MAIN(TestPlaneDynamic)
#include "test_plane_dynamic.moc"
