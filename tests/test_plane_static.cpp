/*
 * Checks the panel on which transformations are ticked, typed in and carried out by one press of a
 * button. The first functions call ComposePlanePress directly: it turns the ticked entries into
 * LastPlaneMatrix and returns the text for the log, and TransformPolygon then moves the polygon.
 * The later ones press the real button and look at the polygon, the log file, the messages and the
 * Info lines. The last ones cover the check made when a field is left. Numbers are read in the
 * current locale, so tests that type a decimal separator fix the locale first.
 */
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/plane/plane_transforms.h"
#include "ui/common/app_windows.h"
#include "ui/common/entry_check.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringEncoder>
#include <QTest>

using plane::PlanePoint;
using plane::StaticEntry;

namespace {

using testing::Ticked;

// The raw bytes, so that line ends and the encoding of the log can be checked as well as its
// words. The path is relative to the working directory.
QByteArray LogBytes() { return testing::ReadBytes(QStringLiteral("logs/log2d.txt")); }

} // namespace

using namespace Qt::StringLiterals;

class TestPlaneStatic : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compositions_data();
    void compositions();
    void logTextInFixedOrder();
    void failedConversionStopsThePress();
    void panelInitialState();
    void pressMovesLogsAndShowsMatrix();
    void pressWithoutLogDirectoryStillTransforms();
    void failedFieldStopsPressInWindow();
    void logfileShowsPlaneLog();
    void entryCheck_data();
    void entryCheck();
    void barValuesLogInEveryLocale_data();
    void barValuesLogInEveryLocale();
    void exitOnlyWithinTheWindow_data();
    void exitOnlyWithinTheWindow();

private:
    TForm2* OpenStaticPanel();
    // Built anew by init for each function and data row. It supplies the log clock and records the
    // messages shown, which the tests read from bench_->messages.
    std::unique_ptr<testing::Workbench> bench_;
    TForm1* menu_ = nullptr;
};

void TestPlaneStatic::init()
{
    // The fixed time makes log lines comparable byte for byte: this one is stamped [20.12.26
    // 8:30:00], with no leading zero on the hour.
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().Clock(QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0))));
}

void TestPlaneStatic::cleanup()
{
    bench_.reset();
}

// Registers a main menu and a log viewer, opens the plane window and switches it to the static
// panel. Returns null if the window is not exposed in time, so callers must verify the result
// before using it.
TForm2* TestPlaneStatic::OpenStaticPanel()
{
    menu_ = new TForm1();
    common::Form1 = menu_;
    common::Form7 = new TForm7();
    auto* form = static_cast<TForm2*>(testing::OpenWorkspace(false, false));
    form->zadavani11->trigger();
    return QTest::qWaitForWindowExposed(form) ? form : nullptr;
}

void TestPlaneStatic::compositions_data()
{
    QTest::addColumn<plane::PlaneStaticInput>("input");
    QTest::addColumn<QList<double>>("expected"); // x, y of the four corners, then the centre

    // The square has the corners (0, 0), (2, 0), (2, 2), (0, 2) and the centre (1, 1). Moved by
    // 10, its centre is (11, 1), and the turn is about that point: the first corner, at (-1, -1)
    // from it, goes to (1, -1) and so to (12, 0).
    plane::PlaneStaticInput moveThenTurn;
    moveThenTurn.translateX = Ticked("10");
    moveThenTurn.rotateCentre = Ticked("90");
    QTest::newRow("translation then rotation about the moved centre")
        << moveThenTurn << QList<double>{12, 0, 12, 2, 10, 2, 10, 0, 11, 1};

    plane::PlaneStaticInput both;
    both.translateX = Ticked("1");
    both.translateY = Ticked("-2");
    QTest::newRow("one translation with both values") << both << QList<double>{1, -2, 3, -2, 3, 0, 1, 0, 2, -1};

    // Here the centre is not the pivot: a quarter turn about (0, 0) takes (2, 0) to (0, 2) and the
    // centre (1, 1) to (-1, 1).
    plane::PlaneStaticInput origin;
    origin.rotateOrigin = Ticked("90");
    QTest::newRow("rotation about the origin moves the centre")
        << origin << QList<double>{0, 0, 0, 2, -2, 2, -2, 0, -1, 1};

    plane::PlaneStaticInput mirror;
    mirror.scaleX = Ticked("-1");
    QTest::newRow("scaling by -1 mirrors about the centre") << mirror << QList<double>{2, 0, 0, 0, 0, 2, 2, 2, 1, 1};

    plane::PlaneStaticInput collapse;
    collapse.scaleY = Ticked("0");
    QTest::newRow("scaling by 0 collapses onto the centre line")
        << collapse << QList<double>{0, 1, 2, 1, 2, 1, 0, 1, 1, 1};

    // The order matters. The first corner lies at (-1, -1) from the centre; shearing x gives -1 -
    // 0.5 = -1.5, then shearing y gives -1 - 1.5 = -2.5, hence (-0.5, -1.5). With y first it would
    // end at (-1, -1).
    plane::PlaneStaticInput shear;
    shear.shearX = Ticked("0,5");
    shear.shearY = Ticked("1");
    QTest::newRow("shear x then y about the centre") << shear << QList<double>{-0.5, -1.5, 1.5, 0.5, 2.5, 3.5, 0.5, 1.5, 1, 1};

    QTest::newRow("nothing ticked") << plane::PlaneStaticInput{} << QList<double>{0, 0, 2, 0, 2, 2, 0, 2, 1, 1};
}

void TestPlaneStatic::compositions()
{
    QFETCH(plane::PlaneStaticInput, input);
    QFETCH(QList<double>, expected);
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::MakePlaneSquare();
    // Composing only fills LastPlaneMatrix; the corners do not move until the matrix is applied in
    // the next step. The comparison uses Near because sines and cosines leave small remainders.
    plane::ComposePlanePress(input);
    plane::TransformPolygon(plane::LastPlaneMatrix);
    QList<double> actual;
    for (int i = 1; i <= 4; ++i)
        actual << plane::CurrentPolygon->GetVertexCoord(i, 1) << plane::CurrentPolygon->GetVertexCoord(i, 2);
    actual << plane::CurrentPolygon->GetCentreCoord(1) << plane::CurrentPolygon->GetCentreCoord(2);
    QVERIFY2(testing::Near(actual, expected), qPrintable(testing::Describe(actual)));
}

void TestPlaneStatic::logTextInFixedOrder()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::MakePlaneSquare();
    // The members are filled in another order than the text reports them: the third is the angle
    // about the origin, the fourth the angle about the centre, yet the centre comes first in the
    // log. Both translations share one clause, and 2,50 keeps its final zero because the text is
    // logged as typed.
    plane::PlaneStaticInput all{Ticked("10"), Ticked("5"), Ticked("45"), Ticked("2,50"), Ticked("1"), Ticked("2"), Ticked("0"), Ticked("0,1")};
    QCOMPARE(plane::ComposePlanePress(all),
             QStringLiteral("Posun polygonu ve smeru x: 10, y: 5; Otočení polygonu kolem středu o úhel 2,50; "
                            "Otočení polygonu kolem počátku o úhel 45; Změna měřítka polygonu ve směru x: 1; "
                            "Změna měřítka polygonu ve směru y: 2; Zkosení polygonu ve směru x: 0; "
                            "Zkosení polygonu ve směru y: 0,1; "));
    plane::PlaneStaticInput onlyY;
    onlyY.translateY = Ticked(" 7 "); // logged as it was read: without the blanks around it
    QCOMPARE(plane::ComposePlanePress(onlyY), QStringLiteral("Posun polygonu ve smeru y: 7; "));
    // The press before this one composed a translation. With nothing ticked the matrix is the
    // identity again, so presses do not accumulate in it.
    QCOMPARE(plane::ComposePlanePress({}), QString());
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneIdentity());
}

void TestPlaneStatic::failedConversionStopsThePress()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    testing::MakePlaneSquare();
    plane::PlaneStaticInput input;
    input.translateX = Ticked("3");
    input.scaleX = Ticked("1.5"); // a full stop in a comma locale
    QVERIFY_THROWS_EXCEPTION(std::exception, plane::ComposePlanePress(input));
    // The translation and the first translation to the moved centre (4, 1) stay composed.
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneProduct(plane::PlaneTranslation(3, 0), plane::PlaneTranslation(-4, -1)));
    // The polygon has not moved, because the exception left ComposePlanePress before anything
    // applied the matrix.
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(1, 1), 0.0);
}

void TestPlaneStatic::panelInitialState()
{
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    QVERIFY(form->pnl1->isVisible());
    QCOMPARE(form->btn1->text(), QStringLiteral("Proveď"));
    QCOMPARE(form->chk1->text(), QStringLiteral("- kolem počátku"));
    QCOMPARE(form->chk2->text(), QStringLiteral("- kolem středu"));
    // In the order of the panel's entries: two translations, the angles about the origin and the
    // centre, two scalings and two shears. The starting texts are the values that change nothing,
    // 1 for the scalings and 0 for the rest.
    const QList<QLineEdit*> fields{form->edt1, form->edt2, form->edt3, form->edt4,
                                   form->edt5, form->edt6, form->edt7, form->edt8};
    QStringList texts;
    for (QLineEdit* field : fields) {
        texts << field->text();
        QVERIFY(!field->isEnabled());
    }
    QCOMPARE(texts, (QStringList{"0", "0", "0", "0", "1", "1", "0", "0"}));
    // Each box enables its own field and nothing else.
    const QList<QPair<QCheckBox*, QLineEdit*>> pairs{{form->chk3, form->edt1}, {form->chk4, form->edt2},
                                                     {form->chk1, form->edt3}, {form->chk2, form->edt4},
                                                     {form->chk5, form->edt5}, {form->chk6, form->edt6},
                                                     {form->chk7, form->edt7}, {form->chk8, form->edt8}};
    for (const auto& [box, field] : pairs) {
        box->click();
        for (QLineEdit* other : fields)
            QCOMPARE(other->isEnabled(), other == field);
        // Unticked again before the next pair, otherwise two fields would be enabled at once and
        // the comparison above would fail.
        box->click();
        QVERIFY(!field->isEnabled());
    }
}

void TestPlaneStatic::pressMovesLogsAndShowsMatrix()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    testing::MakePlaneSquare();
    form->chk3->click();
    form->edt1->setText(QStringLiteral("2,5"));
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    // The second corner starts at x = 2, so the presses take it to 4.5 and then to 7: each one
    // acts on the polygon as the last one left it.
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(2, 1), 4.5);
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(2, 1), 7.0);
    QCOMPARE(LogBytes(), QByteArray("[20.12.26 8:30:00] :: Posun polygonu ve smeru x: 2,5; \r\n"
                                    "[20.12.26 8:30:00] :: Posun polygonu ve smeru x: 2,5; \r\n"));
    testing::Grab(form->pb1);
    // The third row holds the translation of the last press alone, 2,5, although the square has
    // moved by 5 in total.
    QCOMPARE(common::Form6->Lines().last(), QStringLiteral("\t2,500\t0,000\t1,000"));
    QVERIFY(bench_->messages.messages.isEmpty());

    form->chk3->click();
    QTest::mouseClick(form->btn1, Qt::LeftButton); // nothing ticked: identity, empty text
    QCOMPARE(plane::LastPlaneMatrix, plane::PlaneIdentity());
    // An empty press still adds a line: the stamp, the separator and nothing after it.
    QVERIFY(LogBytes().endsWith("\r\n[20.12.26 8:30:00] :: \r\n"));
}

void TestPlaneStatic::pressWithoutLogDirectoryStillTransforms()
{
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    testing::MakePlaneSquare();
    // With the directory gone the log cannot be written. That must cost one message naming the
    // file, not the transformation: the first corner still rises from 0 to 3.
    QVERIFY(QDir(QStringLiteral("logs")).removeRecursively());
    form->chk4->click();
    form->edt2->setText(QStringLiteral("3"));
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(1, 2), 3.0);
    QCOMPARE(bench_->messages.messages.size(), 1);
    QVERIFY(bench_->messages.Texts().first().contains(QStringLiteral("./logs/log2d.txt")));
}

void TestPlaneStatic::failedFieldStopsPressInWindow()
{
    testing::LocaleScope scope(QStringLiteral("C"));
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    testing::MakePlaneSquare();
    form->chk2->click();
    form->edt4->setText(QStringLiteral("abc"));
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    QCOMPARE(bench_->messages.messages.size(), 1);
    QVERIFY(bench_->messages.Texts().first().contains(QStringLiteral("abc")));
    QCOMPARE(plane::CurrentPolygon->GetVertexCoord(2, 1), 2.0);
    // A press whose entry cannot be read stops before logging, so no file has been created.
    QVERIFY(!QFile::exists(QStringLiteral("logs/log2d.txt")));
}

void TestPlaneStatic::logfileShowsPlaneLog()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    auto* viewer = qobject_cast<TForm7*>(common::Form7.data());
    form->mniLogfile1->trigger();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->mmo1->toPlainText(), QStringLiteral("Nebyla doposud provedena žádná akce"));
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    // Opened twice in a row, the viewer must show the single entry once: it replaces its text
    // instead of adding to it.
    form->mniLogfile1->trigger();
    form->mniLogfile1->trigger();
    QCOMPARE(viewer->mmo1->toPlainText(), QStringLiteral("[20.12.26 8:30:00] :: "));
    delete viewer;
}

void TestPlaneStatic::entryCheck_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("cs comma passes") << "cs_CZ" << "1,5" << false;
    QTest::newRow("cs full stop refused") << "cs_CZ" << "1.5" << true;
    // Blanks around the number, a sign and an exponent are accepted. Grouped digits are not, nor
    // are inf and nan, although common C parsers take those words for numbers.
    QTest::newRow("cs blanks sign exponent pass") << "cs_CZ" << " -2e3 " << false;
    QTest::newRow("cs empty refused") << "cs_CZ" << "" << true;
    QTest::newRow("cs grouping refused") << "cs_CZ" << "1 000,5" << true;
    QTest::newRow("cs inf refused") << "cs_CZ" << "inf" << true;
    QTest::newRow("C full stop passes") << "C" << "1.5" << false;
    QTest::newRow("C comma refused") << "C" << "1,5" << true;
    QTest::newRow("C nan refused") << "C" << "nan" << true;
}

void TestPlaneStatic::entryCheck()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    testing::LocaleScope scope(locale);
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    // A widget has the focus only in an active window, and the field accepts it only once its box
    // is ticked, so both steps come before setFocus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->chk5->click();
    form->edt5->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(form->edt5->hasFocus());
    form->edt5->setText(text);
    QTest::keyClick(form->edt5, Qt::Key_Tab);
    // After a good entry the focus must already be elsewhere. After a refused one it may have been
    // sent back by now, so that case is left to the retrying check below.
    QVERIFY(!form->edt5->hasFocus() || refused);
    QCoreApplication::processEvents();
    if (refused) {
        QCOMPARE(bench_->messages.messages.size(), 1);
        QCOMPARE(bench_->messages.messages.first().first, QStringLiteral("Chyba"));
        QCOMPARE(bench_->messages.messages.first().second,
                 QStringLiteral("Zadana hodnota \"") + text + QStringLiteral("\" nelze prevest na realne cislo!"));
        QTRY_VERIFY(form->edt5->hasFocus());
    } else {
        QVERIFY(bench_->messages.messages.isEmpty());
    }
    // The check judges the text but does not tidy it: even the accepted " -2e3 " keeps its blanks.
    QCOMPARE(form->edt5->text(), text);
}

void TestPlaneStatic::barValuesLogInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    // The locales differ in separator, digits and minus sign. Swedish, Norwegian and Finnish, for
    // example, write the minus as U+2212, which Windows-1250 does not contain.
    for (const char* name : {"C", "en_US", "cs_CZ", "de_DE", "sv_SE", "nb_NO", "fi_FI", "uk_UA", "ar_EG", "fa_IR"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The value a track bar writes into its field is what "Proveď" reads and logs:
// it reads back in every locale, and its minus sign is the hyphen-minus, which
// the Windows-1250 log can hold.
void TestPlaneStatic::barValuesLogInEveryLocale()
{
    QFETCH(QString, locale);
    testing::LocaleScope scope(locale);
    common::SetLogClock([] { return QDateTime(QDate(2026, 12, 20), QTime(0, 0, 0)); });
    TForm2* form = OpenStaticPanel();
    QVERIFY(form);
    testing::MakePlaneSquare();
    const QString separator = QLocale().decimalPoint();
    form->trckbr4->setValue(75); // scaling x by 1.5
    form->rb4->click();          // translation along y
    form->trckbr1->setValue(-3);
    QCOMPARE(form->edt5->text(), u"1"_s + separator + u"5"_s);
    QCOMPARE(form->edt2->text(), u"-3"_s);
    // Taken after the bars were set, so that the comparison below measures the press alone.
    // Scaling along x leaves y as it is, which makes the expected change exactly -3.
    const QList<double> before{plane::CurrentPolygon->GetVertexCoord(3, 1), plane::CurrentPolygon->GetVertexCoord(3, 2)};

    form->chk5->click();
    form->chk4->click();
    QTest::mouseClick(form->btn1, Qt::LeftButton);
    QVERIFY2(bench_->messages.messages.isEmpty(), qPrintable(bench_->messages.Texts().join(u'\n')));
    QVERIFY(testing::Near(plane::CurrentPolygon->GetVertexCoord(3, 2), before[1] - 3));
    const QByteArray log = LogBytes();
    // One line in total: moving the bars wrote nothing to the log, only the press did.
    QCOMPARE(log.count("\r\n"), 1);
    QVERIFY(log.contains("y: -3;"));
    QStringEncoder windows1250("windows-1250");
    const QByteArray encodedSeparator = windows1250(separator);
    // The byte 0x1A stands in for a character the code page lacks. Where the separator itself
    // cannot be encoded, the log cannot show it, and the check of the scaling text is skipped.
    if (encodedSeparator != QByteArray("\x1a")) {
        QVERIFY2(!log.contains('\x1a'), log.constData());
        QVERIFY(log.contains("x: 1" + encodedSeparator + "5;"));
    }
}

void TestPlaneStatic::exitOnlyWithinTheWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("sameWindow");
    QTest::addColumn<bool>("checked");
    QTest::newRow("tab") << int(Qt::TabFocusReason) << true << true;
    QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true << true;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true << true;
    // The focus also leaves a field when its window is deactivated or a menu opens. The user has
    // not finished the entry then, so it is not checked.
    QTest::newRow("window deactivated") << int(Qt::ActiveWindowFocusReason) << true << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << true << false;
    QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << true << false;
    QTest::newRow("other window") << int(Qt::MouseFocusReason) << false << false;
}

void TestPlaneStatic::exitOnlyWithinTheWindow()
{
    QFETCH(int, reason);
    QFETCH(bool, sameWindow);
    // The windows need not be shown: it is enough that field and next share a window while
    // elsewhere belongs to another.
    QWidget window;
    QLineEdit field(&window);
    QLineEdit next(&window);
    QWidget otherWindow;
    QLineEdit elsewhere(&otherWindow);
    QTEST(common::IsFieldExit(static_cast<Qt::FocusReason>(reason), &field, sameWindow ? &next : &elsewhere), "checked");
    // Focus that goes to no widget at all is not an exit either, even with the Tab reason.
    QVERIFY(!common::IsFieldExit(Qt::TabFocusReason, &field, nullptr));
}

QTEST_MAIN(TestPlaneStatic)
#include "test_plane_static.moc"
