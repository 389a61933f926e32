#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAccessible>
#include <QDir>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;

// The Info window's text after the workspaces' steps.
class TestInfoWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textAfterStepsAsBefore_data();
    void textAfterStepsAsBefore();
    void linesKeptWhileTheirInputsStay();

private:
    std::unique_ptr<testing::Workbench> bench_;
};

void TestInfoWindow::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids());
    common::Form1 = new TForm1();
}

void TestInfoWindow::cleanup()
{
    // Without this reset, the next init would construct its workbench while the old one still
    // lived, as make_unique runs before the assignment.
    bench_.reset();
}

// Moves each bar one position at a time to its target, as a drag does.
static void Drag(const QList<QPair<QSlider*, int>>& moves)
{
    // A target must lie within the bar's range: setValue clamps, so the loop would not end for a
    // value beyond it.
    for (const auto& [bar, target] : moves)
        while (bar->value() != target)
            bar->setValue(bar->value() + (target > bar->value() ? 1 : -1));
}

// The text after a long sequence of steps, as the program wrote it before its
// numbers and memo were made faster: every byte the same.
void TestInfoWindow::textAfterStepsAsBefore_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("text");
    // The matrix is that of the last one-degree step alone: cos 1° gives 1,000 and sin 1° gives
    // 0,017. Its third row keeps the centre [-39 ; 1] in place, as -39 · 0,99985 + 1 · 0,017 -
    // 0,023 is again about -39.
    QTest::newRow("plane cs") << false << "cs_CZ" << QStringList{
        u"Osa X: <-50 ; 50>"_s,
        u"Osa Y: <-50 ; 50>"_s,
        u"Vrcholy :"_s,
        u"V1\t: [-39,05 ; -1,04]"_s,
        u"V2\t: [-38,32 ; -0,04]"_s,
        u"V3\t: [-38,95 ; 3,04]"_s,
        u"V4\t: [-39,68 ; 2,04]"_s,
        u"Střed\t: [-39,00 ; 1,00]"_s,
        u"Poslední transformační matice"_s,
        u"\t1,000\t-0,017\t0,000"_s,
        u"\t0,017\t1,000\t0,000"_s,
        u"\t-0,023\t-0,680\t1,000"_s,
    };
    // The same steps as in the row above: only the decimal separator follows the locale, the Czech
    // words stay.
    QTest::newRow("plane C") << false << "C" << QStringList{
        u"Osa X: <-50 ; 50>"_s,
        u"Osa Y: <-50 ; 50>"_s,
        u"Vrcholy :"_s,
        u"V1\t: [-39.05 ; -1.04]"_s,
        u"V2\t: [-38.32 ; -0.04]"_s,
        u"V3\t: [-38.95 ; 3.04]"_s,
        u"V4\t: [-39.68 ; 2.04]"_s,
        u"Střed\t: [-39.00 ; 1.00]"_s,
        u"Poslední transformační matice"_s,
        u"\t1.000\t-0.017\t0.000"_s,
        u"\t0.017\t1.000\t0.000"_s,
        u"\t-0.023\t-0.680\t1.000"_s,
    };
    // "Posledni" without its accent and the space before each "]" belong to the expected text,
    // unlike in the plane's rows.
    QTest::newRow("space cs") << true << "cs_CZ" << QStringList{
        u"Vrcholy:"_s,
        u"V1: [25,54 ; 0,00 ; 0,00 ]"_s,
        u"V2: [81,85 ; 0,00 ; 0,00 ]"_s,
        u"V3: [66,17 ; 70,35 ; 28,74 ]"_s,
        u"V4: [9,86 ; 70,35 ; 28,74 ]"_s,
        u"V5: [10,92 ; -18,58 ; 134,55 ]"_s,
        u"V6: [67,23 ; -18,58 ; 134,55 ]"_s,
        u"V7: [51,55 ; 51,78 ; 163,30 ]"_s,
        u"V8: [-4,76 ; 51,78 ; 163,30 ]"_s,
        u"Posledni transformační matice:"_s,
        u"\t1,000\t0,000\t0,000"_s,
        u"\t0,000\t1,000\t-0,017"_s,
        u"\t0,000\t0,017\t1,000"_s,
    };
}

void TestInfoWindow::textAfterStepsAsBefore()
{
    QFETCH(bool, space);
    QFETCH(QString, locale);
    // Set before the workspace opens and held until after the comparison, because the locale
    // decides the separator in the numbers.
    testing::LocaleScope scope(locale);
    testing::OpenWorkspace(space);
    if (space) {
        TForm3* f = space::Form3;
        Drag({{f->trckbr2, 47}, {f->trckbr1, -31}, {f->trckbr3, 77}, {f->trckbr4, -13}, {f->trckbr3, 21},
              {f->trckbr1, 12}, {f->trckbr2, -5}});
    } else {
        TForm2* f = plane::Form2;
        // The order counts, as bars 1, 2 and 4 move twice. The last move takes bar 2 from 37 to
        // -11 in 48 steps.
        Drag({{f->trckbr2, 37}, {f->trckbr1, 13}, {f->trckbr4, 71}, {f->trckbr3, -123}, {f->trckbr4, 33},
              {f->trckbr1, -40}, {f->trckbr2, -11}});
    }
    // The memo gets its text at the end of the event loop's turn, so reading it sooner could give
    // older lines.
    QCoreApplication::processEvents();
    QTEST(common::Form6->Lines(), "text");
}

// Lines given with their inputs are made again only when the inputs' bytes
// change or other lines came in between; a set not yet made is always replaced.
void TestInfoWindow::linesKeptWhileTheirInputsStay()
{
    QWidget owner;
    TForm6 info(&owner);
    QByteArray state = "a";
    int made = 0;
    const auto set = [&] {
        info.SetLines([&] { return QStringList{QString::number(++made), QString::fromLatin1(state)}; },
                      [&] { return state; });
    };
    set();
    QCOMPARE(info.Lines(), (QStringList{u"1"_s, u"a"_s}));
    set();
    QCOMPARE(info.Lines(), (QStringList{u"1"_s, u"a"_s}));
    // The same bytes after other lines: made anew.
    info.SetLines(QStringList{u"jiné"_s});
    QCOMPARE(info.Lines(), QStringList{u"jiné"_s});
    set();
    QCOMPARE(info.Lines(), (QStringList{u"2"_s, u"a"_s}));
    // New bytes, then back to the old ones before anything was made: the lines
    // come from the state they are made in.
    state = "b";
    set();
    state = "a";
    set();
    QCOMPARE(info.Lines(), (QStringList{u"3"_s, u"a"_s}));
    // Other lines set and not yet made, then the same bytes again: theirs win.
    info.SetLines(QStringList{u"jiné"_s});
    set();
    QCOMPARE(info.Lines(), (QStringList{u"4"_s, u"a"_s}));
    // Bytes that differ only past a zero byte, or only in length, count as new.
    state = QByteArray("a\0x", 3);
    set();
    QCOMPARE(info.Lines().constFirst(), u"5"_s);
    state = QByteArray("a\0", 2);
    set();
    QCOMPARE(info.Lines().constFirst(), u"6"_s);
    // Shown, the memo has the lines made last.
    info.show();
    QCoreApplication::processEvents();
    QCOMPARE(info.mmo1->toPlainText().split(u'\n').constFirst(), u"6"_s);
}

QTEST_MAIN(TestInfoWindow)
#include "test_info_window.moc"
