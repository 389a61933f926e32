// The space workspace's dynamic panel: each track-bar step applies the change
// since the bar's last position; its radio buttons load the bars from the fields.
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "model/space/space_transforms.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using space::CurrentSolid;

using testing::LoadSpaceTriangle;
using testing::SpaceVertex;

// The tests drive the panel through its real widgets and then read the solid, the stored matrix
// and the text fields, so a change to a slot, a bar's range or a conversion factor shows up here.
class TestSpaceDynamic : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dynamicPanelLayout();
    void barSteps_data();
    void barSteps();
    void releaseComposesTheIdentity();
    void moveWithoutSolidThenWithOne();
    void radioButtonsLoadTheirFields_data();
    void radioButtonsLoadTheirFields();

private:
    // Borrowed, not owned: init sets it anew before each test function and each data row.
    TForm3* form_ = nullptr;
    std::unique_ptr<testing::Workbench> bench_;
};

void TestSpaceDynamic::init()
{
    // The Czech locale matters to the expected texts: fields show and take a decimal comma, as in
    // "1,02".
    bench_ = std::make_unique<testing::Workbench>(
        testing::Workbench::Setup().Locale(QStringLiteral("cs_CZ")).Clock(QDateTime(QDate(2026, 12, 20), QTime(10, 0, 0))));
    common::Form1 = new TForm1();
    // The cast checks nothing at run time, so these arguments must remain the ones that open a
    // TForm3.
    form_ = static_cast<TForm3*>(testing::OpenWorkspace(true, false));
}

void TestSpaceDynamic::cleanup()
{
    // Frees the bench now; otherwise make_unique in init would build the next one while the old
    // one still lived.
    bench_.reset();
}

void TestSpaceDynamic::dynamicPanelLayout()
{
    // Each range lists minimum, maximum and starting value; the single step of 1 and the page step
    // of 2 are common to the four bars. Scaling starts at 50, the middle of its bar, the others at
    // 0.
    const QList<std::tuple<QSlider*, QString, QList<int>, QStringList>> bars{
        {form_->trckbr1, "Posun", {-500, 500, 0}, {"X", "Y", "Z"}},
        {form_->trckbr2, "Otočení kolem osy", {-360, 360, 0}, {"X", "Y", "Z"}},
        {form_->trckbr3, "Zvětšení/Zmenšení", {0, 100, 50}, {"X", "Y", "Z"}},
        {form_->trckbr4, "Deformace", {-200, 200, 0}, {"XY", "XZ", "YZ"}}};
    // Starts below 0 so that a first group at x = 0 passes; after that x must strictly grow, which
    // fixes the order from left to right.
    int previousLeft = -1;
    for (const auto& [bar, title, range, captions] : bars) {
        auto* group = static_cast<QGroupBox*>(bar->parentWidget());
        QCOMPARE(group->title(), title);
        QVERIFY(group->x() > previousLeft);
        previousLeft = group->x();
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value(), bar->singleStep(), bar->pageStep()}),
                 (QList<int>{range[0], range[1], range[2], 1, 2}));
        QStringList texts;
        // The buttons come in the order of the group's children, so the captions also fix that
        // order, and the first axis must be the one preselected.
        const auto buttons = group->findChildren<QRadioButton*>();
        for (QRadioButton* rb : buttons)
            texts << rb->text();
        QCOMPARE(texts, captions);
        QVERIFY(buttons.first()->isChecked());
    }
    // The numbering crosses over: rb7 to rb9 belong to deformation and rb10 to rb12 to scaling,
    // while fields edt7 to edt9 are scaling and edt10 to edt12 deformation.
    QCOMPARE(form_->rb10->parentWidget(), form_->grp7);
    QCOMPARE(form_->rb7->text(), QStringLiteral("XY"));
}

void TestSpaceDynamic::barSteps_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<double>>("vertex2"); // the image of (1, 0, 0)
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("translation x to 30") << "trckbr1" << "rb1" << QList<int>{30} << QList<double>{31, 0, 0} << "edt1" << "30";
    // The second step is 0 - 30 = -30, so 31 returns to 1.
    QTest::newRow("translation x there and back") << "trckbr1" << "rb1" << QList<int>{30, 0} << QList<double>{1, 0, 0} << "edt1" << "0";
    QTest::newRow("translation z") << "trckbr1" << "rb3" << QList<int>{-7} << QList<double>{1, 0, -7} << "edt3" << "-7";
    // Three turns of 30 degrees add up to 90, which takes the x axis to the y axis.
    QTest::newRow("rotation z in steps") << "trckbr2" << "rb6" << QList<int>{30, 60, 90} << QList<double>{0, 1, 0} << "edt6" << "90";
    QTest::newRow("scaling x at once") << "trckbr3" << "rb10" << QList<int>{100} << QList<double>{2, 0, 0} << "edt7" << "2";
    // An upward step multiplies by 1 + step / 50. One step of 50 gives 2, but two steps of 25 give
    // 1.5 * 1.5 = 2.25, while the field shows position / 50 = 2 either way.
    QTest::newRow("scaling x in two steps") << "trckbr3" << "rb10" << QList<int>{75, 100} << QList<double>{2.25, 0, 0} << "edt7" << "2";
    QTest::newRow("scaling x to 0 halves") << "trckbr3" << "rb10" << QList<int>{0} << QList<double>{0.5, 0, 0} << "edt7" << "0";
    QTest::newRow("scaling x to 51") << "trckbr3" << "rb10" << QList<int>{51} << QList<double>{1.02, 0, 0} << "edt7" << "1,02";
    QTest::newRow("deformation yz by 1") << "trckbr4" << "rb9" << QList<int>{20} << QList<double>{1, 1, 1} << "edt12" << "1";
    // Deformation divides the position by 20, so 1 gives 0,05. The xz kind adds multiples of y,
    // and vertex 2 has y = 0, so it stays put.
    QTest::newRow("deformation xz by 0,05") << "trckbr4" << "rb8" << QList<int>{1} << QList<double>{1, 0, 0} << "edt11" << "0,05";
}

void TestSpaceDynamic::barSteps()
{
    QFETCH(QString, bar);
    QFETCH(QString, radio);
    QFETCH(QList<int>, positions);
    QFETCH(QList<double>, vertex2);
    QFETCH(QString, field);
    LoadSpaceTriangle();
    // The axis must be chosen before the bar moves, since a step acts on the axis checked at that
    // moment.
    form_->findChild<QRadioButton*>(radio)->click();
    auto* slider = form_->findChild<QSlider*>(bar);
    for (int p : positions)
        slider->setValue(p);
    QVERIFY2(testing::Near(SpaceVertex(2), vertex2), qPrintable(testing::Describe(SpaceVertex(2))));
    QTEST(form_->findChild<QLineEdit*>(field)->text(), "text");
    QVERIFY(!QFile::exists(QStringLiteral("logs/log3d.txt"))); // no slider step is logged
}

void TestSpaceDynamic::releaseComposesTheIdentity()
{
    LoadSpaceTriangle();
    form_->trckbr4->setValue(20);
    QCOMPARE(space::LastSpaceMatrix, space::SpaceDeformationXY(1, 1));
    QCOMPARE(form_->edt10->text(), QStringLiteral("1"));
    // Spoils the text so that the last check proves the field was written again, although the
    // bar's position did not change.
    form_->edt10->setText(QStringLiteral("x"));
    form_->trckbr4->setSliderDown(true);
    form_->trckbr4->setSliderDown(false); // the end of a drag reports 20 again
    // The step is 20 - 20 = 0, and a deformation by 0 is the identity.
    QCOMPARE(space::LastSpaceMatrix, space::SpaceIdentity());
    QCOMPARE(form_->edt10->text(), QStringLiteral("1"));
    QVERIFY(testing::Near(SpaceVertex(1), {0, 0, 0}));
}

void TestSpaceDynamic::moveWithoutSolidThenWithOne()
{
    // A recognisable matrix, so that a step wrongly taken without a solid would be seen to replace
    // it.
    space::LastSpaceMatrix = space::SpaceScaling(5, 5, 5);
    form_->trckbr1->setValue(10);
    QCOMPARE(space::PrevTranslationPos, 0);
    QCOMPARE(form_->edt1->text(), QStringLiteral("0"));
    QCOMPARE(space::LastSpaceMatrix, space::SpaceScaling(5, 5, 5));
    LoadSpaceTriangle();
    form_->trckbr1->setValue(12);
    // The bar goes from 10 to 12, but the stored position is still 0, so the step is 12 and x = 1
    // + 12 = 13. Had the first move been stored, x would be 3.
    QVERIFY(testing::Near(SpaceVertex(2), {13, 0, 0})); // the whole distance from the stored 0
}

void TestSpaceDynamic::radioButtonsLoadTheirFields_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("position");
    // The field is multiplied back to a position: 1,5 * 20 = 30. For scaling, 3 * 50 = 150 is cut
    // to 100, and 0,01 * 50 = 0.5 rounds to the even 0.
    QTest::newRow("xz with 1,5") << "rb8" << "edt11" << "1,5" << "trckbr4" << true << 30;
    QTest::newRow("scaling 3 clamps") << "rb11" << "edt8" << "3" << "trckbr3" << true << 100;
    QTest::newRow("scaling 0,01 rounds to even") << "rb12" << "edt9" << "0,01" << "trckbr3" << true << 0;
    QTest::newRow("rotation y whole") << "rb5" << "edt5" << "-45" << "trckbr2" << true << -45;
    // Translation takes whole numbers only, so the load is refused; the position column is not
    // read for such a row.
    QTest::newRow("translation y with 2,5") << "rb2" << "edt2" << "2,5" << "trckbr1" << false << 0;
}

void TestSpaceDynamic::radioButtonsLoadTheirFields()
{
    QFETCH(QString, radio);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, bar);
    QFETCH(bool, converts);
    QFETCH(int, position);
    LoadSpaceTriangle();
    auto* slider = form_->findChild<QSlider*>(bar);
    // Moves the bar off its start first, so that both a load and a refused load can be told from a
    // bar nobody touched.
    slider->setValue(slider->value() + 4);
    const int before = slider->value();
    const QList<double> vertexBefore = SpaceVertex(2);
    form_->findChild<QLineEdit*>(field)->setText(text);
    auto* button = form_->findChild<QRadioButton*>(radio);
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(button->isEnabled());
    QCOMPARE(SpaceVertex(2), vertexBefore); // loading never moves the solid
    // The text stays as typed: 3 remains 3 even though the bar was clamped to 100, which stands
    // for 2.
    QCOMPARE(form_->findChild<QLineEdit*>(field)->text(), text);
    if (!converts) {
        QCOMPARE(bench_->messages.messages.size(), 1);
        QCOMPARE(slider->value(), before);
        QCOMPARE(space::PrevTranslationPos, before);
    } else {
        QVERIFY(bench_->messages.messages.isEmpty());
        QCOMPARE(slider->value(), position);
    }
    space::LastSpaceMatrix = space::SpaceMatrix{};
    // At the maximum the bar has to go down, because a higher value would be clamped to the same
    // position and no change would be signalled.
    slider->setValue(slider->value() == slider->maximum() ? slider->value() - 1 : slider->value() + 1);
    QVERIFY(space::LastSpaceMatrix != space::SpaceMatrix{}); // the guard is open again
}

QTEST_MAIN(TestSpaceDynamic)
#include "test_space_dynamic.moc"
