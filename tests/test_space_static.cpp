// The space workspace's static panel: "Proveď" composes the ticked steps into
// one matrix, moves the solid and logs one line.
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
using space::StaticEntry;

// Puts the struct into Qt's meta-type system, so that addColumn and QFETCH can carry it in a test
// table. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(space::SpaceStaticInput)

namespace {

using testing::Ticked;

// Raw bytes rather than text, because the log's accented letters are compared in their encoded
// form. The path is relative, so it follows the current directory.
QByteArray LogBytes() { return testing::ReadBytes(QStringLiteral("logs/log3d.txt")); }

} // namespace

using testing::LoadSpaceTriangle;
using testing::SpaceVertex;

// Three tests call ComposeSpacePress directly and look at its text and at space::LastSpaceMatrix;
// the others drive the real window's boxes, fields and button. Each row and test gets its own
// workbench and windows from init, so ticks and typed text do not carry over.
class TestSpaceStatic : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compositions_data();
    void compositions();
    void logTextOrder();
    void failedConversionStopsThePress();
    void staticPanelLayout();
    void pressTransformsAndLogs();
    void fieldsCarryTheEntryCheck();
    void pressWithoutSolidDoesNothing();
    void pressWithFailingLogStillTransforms();

private:
    // Set afresh by init and not deleted by this class. After cleanup it must not be used until
    // the next init.
    TForm3* form_ = nullptr;
    std::unique_ptr<testing::Workbench> bench_;
};

void TestSpaceStatic::init()
{
    // The locale makes the comma the decimal sign, which "2,5" and the refused "4.5" depend on.
    // The fixed clock gives the log lines their constant "[20.12.26 10:00:00]" prefix.
    bench_ = std::make_unique<testing::Workbench>(
        testing::Workbench::Setup().Locale(QStringLiteral("cs_CZ")).Clock(QDateTime(QDate(2026, 12, 20), QTime(10, 0, 0))));
    common::Form1 = new TForm1();
    form_ = static_cast<TForm3*>(testing::OpenWorkspace(true, false));
}

void TestSpaceStatic::cleanup()
{
    // QTest calls this after a failed test too, so the workbench is released either way.
    bench_.reset();
}

void TestSpaceStatic::compositions_data()
{
    QTest::addColumn<space::SpaceStaticInput>("input");
    QTest::addColumn<QList<double>>("point");
    QTest::addColumn<QList<double>>("image");

    space::SpaceStaticInput moveThenTurn;
    moveThenTurn.translateX = Ticked("10");
    moveThenTurn.rotateZ = Ticked("90");
    // The order shows in the result: (0, 0, 0) moves to (10, 0, 0) and then turns to (0, 10, 0).
    // Turning first would leave the origin in place and end at (10, 0, 0).
    QTest::newRow("translation then rotation about the origin") << moveThenTurn << QList<double>{0, 0, 0} << QList<double>{0, 10, 0};
    space::SpaceStaticInput x;
    x.rotateX = Ticked("90");
    // The three rotation rows fix the sense of a positive angle: 90° takes y to z, z to x and x to
    // y.
    QTest::newRow("rotation x") << x << QList<double>{0, 1, 0} << QList<double>{0, 0, 1};
    space::SpaceStaticInput y;
    y.rotateY = Ticked("90");
    QTest::newRow("rotation y") << y << QList<double>{0, 0, 1} << QList<double>{1, 0, 0};
    space::SpaceStaticInput z;
    z.rotateZ = Ticked("90");
    QTest::newRow("rotation z") << z << QList<double>{1, 0, 0} << QList<double>{0, 1, 0};
    space::SpaceStaticInput xy;
    xy.deformXY = Ticked("1");
    // The two named axes each gain the third coordinate times the value: with z = 2 and 1 entered,
    // x and y both grow by 2.
    QTest::newRow("deformation xy") << xy << QList<double>{0, 0, 2} << QList<double>{2, 2, 2};
    space::SpaceStaticInput yz;
    yz.deformYZ = Ticked("1");
    QTest::newRow("deformation yz") << yz << QList<double>{2, 0, 0} << QList<double>{2, 2, 2};
    space::SpaceStaticInput all;
    all.deformXY = Ticked("1");
    all.deformXZ = Ticked("1");
    all.deformYZ = Ticked("1");
    // Traced: yz gives (1, 1, 1), xz adds y to x and z for (2, 1, 2), xy adds z to x and y for (4,
    // 3, 2). In the opposite order the result would be (1, 1, 1).
    QTest::newRow("deformations yz, then xz, then xy") << all << QList<double>{1, 0, 0} << QList<double>{4, 3, 2};
    space::SpaceStaticInput scale;
    scale.scaleX = Ticked("0");
    scale.scaleY = Ticked("-1");
    scale.scaleZ = Ticked("2,5");
    scale.translateZ = Ticked("1");
    // z goes 1 + 1 = 2, then 2 * 2,5 = 5; scaling first would give 3,5. A zero factor is accepted
    // and flattens x.
    QTest::newRow("translation then scalings") << scale << QList<double>{3, 4, 1} << QList<double>{0, -4, 5};
    // Positional, so it depends on the struct's member order: translations, rotations, scalings,
    // deformations, with 1 as the neutral value for scalings only.
    space::SpaceStaticInput identities{Ticked("0"), Ticked("0"), Ticked("0"), Ticked("0"), Ticked("0"), Ticked("0"),
                                       Ticked("1"), Ticked("1"), Ticked("1"), Ticked("0"), Ticked("0"), Ticked("0")};
    QTest::newRow("initial values are identity steps") << identities << QList<double>{3, -4, 5} << QList<double>{3, -4, 5};
}

void TestSpaceStatic::compositions()
{
    QFETCH(space::SpaceStaticInput, input);
    QFETCH(QList<double>, point);
    QFETCH(QList<double>, image);
    // The returned log text is ignored here; the product is left in the global LastSpaceMatrix,
    // which the next line reads.
    space::ComposeSpacePress(input);
    const space::SpacePoint p = space::SpaceTransformPoint({point[0], point[1], point[2]}, space::LastSpaceMatrix);
    const QList<double> actual{p.x, p.y, p.z};
    // Compared with a tolerance, since the cosine of 90° in floating point is not exactly zero.
    QVERIFY2(testing::Near(actual, image), qPrintable(testing::Describe(actual)));
}

void TestSpaceStatic::logTextOrder()
{
    space::SpaceStaticInput two;
    two.rotateX = Ticked("30");
    two.translateY = Ticked("5");
    QCOMPARE(space::ComposeSpacePress(two),
             QStringLiteral("Rotace kolem osy X o úhel: 30° ; Posun ve směru osy Y o hodnotu: 5 ; "));
    // Numbered by member order, so the expected text, starting at 4, shows that the log names
    // rotations before translations although the matrix applies translations first.
    space::SpaceStaticInput all{Ticked("1"), Ticked("2"), Ticked("3"), Ticked("4"), Ticked("5"), Ticked("6"),
                                Ticked("7"), Ticked("8"), Ticked("9"), Ticked("10"), Ticked("11"), Ticked("1,5")};
    QCOMPARE(space::ComposeSpacePress(all),
             QStringLiteral("Rotace kolem osy X o úhel: 4° ; Rotace kolem osy Y o úhel: 5° ; "
                            "Rotace kolem osy Z o úhel: 6° ; Posun ve směru osy X o hodnotu: 1 ; "
                            "Posun ve směru osy Y o hodnotu: 2 ; Posun ve směru osy Z o hodnotu: 3 ; "
                            "Změna měřítka ve směru osy X hodnoutou: 7 ; Změna měřítka ve směru osy Y hodnoutou: 8 ; "
                            "Změna měřítka ve směru osy Z hodnoutou: 9 ; Deformace ve směru os XY o hodnotu: 10 ; "
                            "Deformace ve směru os XZ o hodnotu: 11 ; Deformace ve směru os YZ o hodnotu: 1,5 ; "));
    // No ticked step gives an empty text and also resets the matrix, which still held the product
    // of the twelve steps above.
    QCOMPARE(space::ComposeSpacePress({}), QString());
    QCOMPARE(space::LastSpaceMatrix, space::SpaceIdentity());
}

void TestSpaceStatic::failedConversionStopsThePress()
{
    space::SpaceStaticInput input;
    input.translateX = Ticked("4");
    input.rotateY = Ticked("4.5"); // a full stop in a comma locale
    input.scaleX = Ticked("2");
    QVERIFY_THROWS_EXCEPTION(std::exception, space::ComposeSpacePress(input));
    // Steps are converted and multiplied in one by one: the translation before the bad entry stays
    // in the matrix, and the scaling after it is never reached.
    QCOMPARE(space::LastSpaceMatrix, space::SpaceTranslation(4, 0, 0));
}

void TestSpaceStatic::staticPanelLayout()
{
    // The numbers of boxes and fields do not run in parallel: chk4 to chk6 go with edt1 to edt3,
    // chk1 to chk3 with edt4 to edt6.
    const QList<std::tuple<QCheckBox*, QLineEdit*, QString, QString>> rows{
        {form_->chk4, form_->edt1, "", "0"},           {form_->chk5, form_->edt2, "", "0"},
        {form_->chk6, form_->edt3, "", "0"},           {form_->chk1, form_->edt4, "kolem osy X", "0"},
        {form_->chk2, form_->edt5, "kolem osy Y", "0"}, {form_->chk3, form_->edt6, "kolem osy Z", "0"},
        {form_->chk8, form_->edt7, "", "1"},           {form_->chk9, form_->edt8, "", "1"},
        {form_->chk10, form_->edt9, "", "1"},          {form_->chk11, form_->edt10, "směr os XY", "0"},
        {form_->chk12, form_->edt11, "směr os XZ", "0"}, {form_->chk13, form_->edt12, "smět os YZ", "0"}};
    for (const auto& [box, field, caption, text] : rows) {
        QCOMPARE(box->text(), caption);
        QCOMPARE(field->text(), text);
        QVERIFY(!box->isChecked());
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->parentWidget(), box->parentWidget());
    }
    for (const auto& [box, field, caption, text] : rows) {
        box->click();
        for (const auto& other : rows)
            QCOMPARE(std::get<1>(other)->isEnabled(), std::get<1>(other) == field);
        // Unticks the box again, otherwise its field would still be enabled when the next row
        // expects only its own.
        box->click();
    }
    QCOMPARE(form_->grp1->title(), QStringLiteral("Posun"));
    QCOMPARE(form_->grp2->title(), QStringLiteral("Rotace"));
    QCOMPARE(form_->grp3->title(), QStringLiteral("Zvětšení/Zmenšení"));
    QCOMPARE(form_->grp4->title(), QStringLiteral("Deformace"));
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("lbl11"))->text(), QStringLiteral("Z:"));
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("lbl4"))->text(), QStringLiteral("úhel"));
}

void TestSpaceStatic::pressTransformsAndLogs()
{
    LoadSpaceTriangle();
    form_->chk4->click();
    form_->edt1->setText(QStringLiteral("10"));
    form_->chk3->click();
    form_->edt6->setText(QStringLiteral("90"));
    form_->btn5->click();
    // Vertex 1 starts at the origin and goes by (10, 0, 0) to (0, 10, 0); vertex 2 starts at (1,
    // 0, 0) and goes by (11, 0, 0).
    QVERIFY(testing::Near(SpaceVertex(1), {0, 10, 0}));
    QVERIFY(testing::Near(SpaceVertex(2), {0, 11, 0}));
    // Each accented letter and the degree sign is a single byte, not UTF-8, and the line ends in
    // CR LF.
    QCOMPARE(LogBytes(), QByteArray("[20.12.26 10:00:00] :: Rotace kolem osy Z o \xfahel: 90\xb0 ; "
                                    "Posun ve sm\xecru osy X o hodnotu: 10 ; \r\n"));
    // The fields keep their 10 and 90; an unticked box alone takes its step out of the press.
    form_->chk4->click();
    form_->chk3->click();
    form_->btn5->click(); // nothing ticked: the identity and an empty text
    QCOMPARE(space::LastSpaceMatrix, space::SpaceIdentity());
    // The leading line break shows that the empty entry was appended after the first one.
    QVERIFY(LogBytes().endsWith("\r\n[20.12.26 10:00:00] :: \r\n"));
    QVERIFY(testing::Near(SpaceVertex(1), {0, 10, 0}));
    testing::Grab(form_->pb1);
    QCOMPARE(common::Form6->Lines()[1], QStringLiteral("V1: [0,00 ; 10,00 ; 0,00 ]"));
    QVERIFY(bench_->messages.messages.isEmpty());

    form_->chk9->click();
    form_->edt8->setText(QStringLiteral("abc"));
    form_->btn5->click();
    QCOMPARE(bench_->messages.messages.size(), 1);
    QVERIFY(bench_->messages.Texts().first().contains(QStringLiteral("abc")));
    // Still two lines: a press stopped by a bad entry logs nothing.
    QCOMPARE(LogBytes().count('\n'), 2);
}

void TestSpaceStatic::fieldsCarryTheEntryCheck()
{
    form_->show();
    form_->activateWindow();
    // Keyboard focus needs an active window, so the focus checks below wait for it.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    form_->mnizadavani11->trigger();
    // Ticking comes first because a disabled field cannot take the focus.
    form_->chk12->click();
    form_->edt11->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(form_->edt11->hasFocus());
    form_->edt11->setText(QStringLiteral("0.5"));
    // Leaving the field triggers the check; the button is not pressed in this test.
    QTest::keyClick(form_->edt11, Qt::Key_Tab);
    QTRY_COMPARE(bench_->messages.messages.size(), 1);
    QCOMPARE(bench_->messages.messages.first(),
             qMakePair(QStringLiteral("Chyba"), QStringLiteral("Zadana hodnota \"0.5\" nelze prevest na realne cislo!")));
    QTRY_VERIFY(form_->edt11->hasFocus());
}

void TestSpaceStatic::pressWithoutSolidDoesNothing()
{
    // A marker no press here would produce: the ticked step still has its initial 0, so composing
    // it would leave the identity.
    space::LastSpaceMatrix = space::SpaceScaling(3, 3, 3);
    form_->chk4->click();
    form_->btn5->click();
    QCOMPARE(space::LastSpaceMatrix, space::SpaceScaling(3, 3, 3));
    QVERIFY(!QFile::exists(QStringLiteral("logs/log3d.txt")));
}

void TestSpaceStatic::pressWithFailingLogStillTransforms()
{
    LoadSpaceTriangle();
    QVERIFY(QDir().mkpath(QStringLiteral("logs/log3d.txt"))); // a directory where the log should be
    form_->chk5->click();
    form_->edt2->setText(QStringLiteral("2"));
    form_->btn5->click();
    // The failed log write is reported once and does not undo or prevent the move.
    QVERIFY(testing::Near(SpaceVertex(1), {0, 2, 0}));
    QCOMPARE(bench_->messages.messages.size(), 1);
    QVERIFY(bench_->messages.Texts().first().contains(QStringLiteral("./logs/log3d.txt")));
}

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSpaceStatic)
#include "test_space_static.moc"
