#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/common/errors.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAction>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QList<double> LastMatrix(bool space)
{
    return space ? QList<double>(space::LastSpaceMatrix.cells.begin(), space::LastSpaceMatrix.cells.end())
                 : QList<double>(plane::LastPlaneMatrix.cells.begin(), plane::LastPlaneMatrix.cells.end());
}

bool AllFinite(const QList<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

// Input a careless or hostile user can give: values that would carry a
// coordinate beyond the doubles, pasted line breaks, odd files.
class TestHostileInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedWhole_data();
    void refusedWhole();
    void centreOfFarVerticesStaysFinite();
    void pastedBlanksLogOneLine_data();
    void pastedBlanksLogOneLine();
    void fileThatLiesAboutItsSize();

private:
    std::unique_ptr<testing::Workbench> bench_;
};

void TestHostileInput::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids());
    common::Form1 = new TForm1();
}

void TestHostileInput::cleanup()
{
    bench_.reset();
}

void TestHostileInput::refusedWhole_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QStringList>("boxes");  // ticked, each with its field: "chk5:edt5"
    QTest::addColumn<QString>("value");      // typed into every ticked field
    QTest::addColumn<int>("accepted");       // presses that go through before the refused one
    QTest::addColumn<QString>("bar");        // a track bar moved instead of a press
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("preset");      // the figure first scaled about the origin by this

    const QStringList none;
    QTest::newRow("plane, scaling by 10 again and again") << false << QStringList{"chk5:edt5"} << "10" << 308 << "" << 0 << 1.0;
    QTest::newRow("plane, scaling by 1e308") << false << QStringList{"chk5:edt5"} << "1e308" << 0 << "" << 0 << 1.0;
    QTest::newRow("plane, shear by 1e200") << false << QStringList{"chk7:edt7", "chk8:edt8"} << "1e200" << 0 << "" << 0 << 1.0;
    QTest::newRow("plane, translation by 1e308") << false << QStringList{"chk3:edt1"} << "1e308" << 1 << "" << 0 << 1.0;
    QTest::newRow("plane, scale bar") << false << none << "" << 0 << "trckbr4" << 100 << 5e307;
    QTest::newRow("plane, shear bar") << false << none << "" << 0 << "trckbr3" << 800 << 5e307;
    QTest::newRow("space, scaling by 1e308") << true << QStringList{"chk8:edt7"} << "1e308" << 0 << "" << 0 << 1.0;
    QTest::newRow("space, deformation by 1e200") << true << QStringList{"chk11:edt10", "chk12:edt11"} << "1e200" << 0 << ""
                                                 << 0 << 1.0;
    QTest::newRow("space, translation by 1e308") << true << QStringList{"chk4:edt1"} << "1e308" << 1 << "" << 0 << 1.0;
    QTest::newRow("space, scale bar") << true << none << "" << 0 << "trckbr3" << 100 << 1e306;
    QTest::newRow("space, deformation bar") << true << none << "" << 0 << "trckbr4" << 20 << 1e306;
}

// A value accepted as a number but whose result would not be finite: the
// transformation is refused whole, with a message, and nothing of it is applied
// or logged.
void TestHostileInput::refusedWhole()
{
    QFETCH(bool, space);
    QFETCH(QStringList, boxes);
    QFETCH(QString, value);
    QFETCH(int, accepted);
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(double, preset);
    testing::LocaleScope scope(u"C"_s);

    QWidget* form = testing::OpenWorkspace(space);
    if (space) {
        QVERIFY(space::CurrentSolid->Transform(space::SpaceScaling(preset, preset, preset)));
    } else {
        for (int i = 1; i <= 4; ++i)
            plane::CurrentPolygon->SetVertex(i, {plane::CurrentPolygon->GetVertexCoord(i, 1) * preset,
                                                 plane::CurrentPolygon->GetVertexCoord(i, 2) * preset});
        plane::CurrentPolygon->ComputeCentre();
    }
    const QString log = space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s;
    for (const QString& pair : boxes) {
        form->findChild<QCheckBox*>(pair.section(u':', 0, 0))->click();
        form->findChild<QLineEdit*>(pair.section(u':', 1, 1))->setText(value);
    }
    auto* press = form->findChild<QPushButton*>(space ? u"btn5"_s : u"btn1"_s);
    for (int i = 0; i < accepted; ++i) {
        press->click();
        QVERIFY2(bench_->messages.messages.isEmpty(), qPrintable(u"press %1"_s.arg(i + 1)));
        QVERIFY(AllFinite(testing::Figure(space)));
    }

    const QList<double> figure = testing::Figure(space);
    const QList<double> matrix = LastMatrix(space);
    QSlider* slider = bar.isEmpty() ? nullptr : form->findChild<QSlider*>(bar);
    if (slider)
        slider->setValue(position);
    else
        press->click();

    QCOMPARE(bench_->messages.Texts(), QStringList{common::MessageOf(common::RangeError())});
    QCOMPARE(testing::Figure(space), figure);
    QCOMPARE(LastMatrix(space), matrix);
    QCOMPARE(testing::ReadBytes(log).count("\r\n"), slider ? 0 : accepted);
    if (slider) {
        // The bar stays where it was moved, and the next step works from there:
        // one position back is a small step.
        QCOMPARE(slider->value(), position);
        slider->setValue(position - 1);
        QCOMPARE(bench_->messages.messages.size(), 1);
        QVERIFY(testing::Figure(space) != figure);
        QVERIFY(AllFinite(testing::Figure(space)));
    }
}

// The mean of finite vertices is finite even where their sum is not, and for
// ordinary vertices it is the sum divided by the count, as it always was.
void TestHostileInput::centreOfFarVerticesStaysFinite()
{
    plane::CPolygon polygon;
    polygon.SetVertexCount(3);
    polygon.SetVertex(1, {1.5e308, -1.5e308});
    polygon.SetVertex(2, {1.5e308, -1.5e308});
    polygon.SetVertex(3, {0, 0});
    polygon.ComputeCentre();
    QVERIFY(polygon.IsFinite());
    QCOMPARE(polygon.GetCentreCoord(1), 1e308);
    QCOMPARE(polygon.GetCentreCoord(2), -1e308);

    polygon.SetVertex(1, {0.1, 0.7});
    polygon.SetVertex(2, {0.2, 0.3});
    polygon.SetVertex(3, {0.3, 0.1});
    polygon.ComputeCentre();
    QCOMPARE(polygon.GetCentreCoord(1), (0.1 + 0.2 + 0.3) / 3);
    QCOMPARE(polygon.GetCentreCoord(2), (0.7 + 0.3 + 0.1) / 3);
}

void TestHostileInput::pastedBlanksLogOneLine_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("typed");
    const struct {
        const char* name;
        QString text;
    } texts[] = {{"CR before", u"\r5"_s},         {"LF before", u"\n5"_s},          {"CR LF after", u"5\r\n"_s},
                 {"LF after", u"5\n"_s},          {"tabs around", u"\t5\t"_s},      {"line separator", u"\u20285\u2028"_s},
                 {"next line", u"\u00855\u0085"_s}, {"no-break space", u"\u00a05\u00a0"_s}, {"all of them", u" \r\n\t5\u2028\u0085\u00a0\n"_s}};
    for (const bool space : {false, true})
        for (const auto& t : texts)
            QTest::addRow("%s, %s", space ? "space" : "plane", t.name) << space << t.text;
}

// The log holds the number's text as it was read, without the blanks around it:
// one well-formed line for each press, whatever was pasted into the field.
void TestHostileInput::pastedBlanksLogOneLine()
{
    QFETCH(bool, space);
    QFETCH(QString, typed);
    testing::LocaleScope scope(u"cs_CZ"_s);
    common::SetLogClock([] { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); });
    QWidget* form = testing::OpenWorkspace(space);
    // The translation along x, in each window.
    form->findChild<QCheckBox*>(space ? u"chk4"_s : u"chk3"_s)->click();
    form->findChild<QLineEdit*>(u"edt1"_s)->setText(typed);
    auto* press = form->findChild<QPushButton*>(space ? u"btn5"_s : u"btn1"_s);
    press->click();
    press->click();
    common::SetLogClock({});
    QVERIFY(bench_->messages.messages.isEmpty());
    const QByteArray line = space ? "[20.12.26 8:30:00] :: Posun ve sm\xECru osy X o hodnotu: 5 ; \r\n"
                                  : "[20.12.26 8:30:00] :: Posun polygonu ve smeru x: 5; \r\n";
    QCOMPARE(testing::ReadBytes(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s), line + line);
}

// A prank in a shared class folder: a link to a file that reports no size and
// never ends (/proc/self/pagemap). Every reader stops at its limit and says so.
void TestHostileInput::fileThatLiesAboutItsSize()
{
    QVERIFY(QFile::link(u"/proc/self/pagemap"_s, bench_->dir.Path(u"objekty/x.txt"_s)));
    const QString path = bench_->dir.Path(u"objekty/x.txt"_s);
    auto* plane = static_cast<TForm2*>(testing::OpenWorkspace(false));
    testing::AnswerFileDialog(path);
    plane->mniNacistPolygon1->trigger();
    QCOMPARE(bench_->messages.Texts(),
             QStringList{u"Soubor „"_s + path + u"“ nelze načíst: soubor je větší než 64 KiB, nečte se"_s});
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 4); // the square stays
    plane->close();

    bench_->messages.messages.clear();
    auto* space = static_cast<TForm3*>(testing::OpenWorkspace(true));
    testing::AnswerFileDialog(path);
    space->mniZkontrolovat1->trigger();
    QCOMPARE(bench_->messages.Texts(), QStringList{path + u": soubor je větší než 16 MiB, nečte se"_s});
    space->LoadSolid(path);
    QVERIFY(!space::CurrentSolid);
}

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
