#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/lines_view_accessible.h"
#include "ui/plane/plane_window.h"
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

// The view of whole lines that the Info window and the log viewer show: the same
// pixels as the memo it stands for, selection and copy, lines laid out anew only
// when they change, one accessible text.
class TestLinesView : public QObject {
    Q_OBJECT
private slots:
    // As the program does at its start.
    void initTestCase() { common::InstallLinesViewAccessibility(); }
    void init();
    void cleanup();
    void drawnAsTheMemo_data();
    void drawnAsTheMemo();
    void selectAndCopy();
    void onlyChangedLinesAreLaidOutAnew();
    void oneAccessibleText();

private:
    std::unique_ptr<testing::Workbench> bench_;
};

void TestLinesView::init()
{
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids());
    common::Form1 = new TForm1();
}

void TestLinesView::cleanup() { bench_.reset(); }

namespace {

QStringList ManyLines(int count)
{
    QStringList lines{u"Vrcholy:"_s};
    for (int i = 1; i <= count; ++i)
        lines << u"V%1: [%2 ; -0,00 ; 12,50 ]"_s.arg(i).arg(i * 3.25, 0, 'f', 2);
    return lines << u"Posledni transformační matice:"_s << u"\t0,866\t0,000\t-0,500"_s << u"\t0,000\t1,000\t0,000"_s
                 << u"\t0,500\t0,000\t0,866"_s;
}

// The read-only plain text memo the Info window had, set up as it was.
std::unique_ptr<QPlainTextEdit> Memo(const QFont& font)
{
    auto memo = std::make_unique<QPlainTextEdit>();
    memo->setFont(font);
    memo->setReadOnly(true);
    memo->setUndoRedoEnabled(false);
    memo->setTabStopDistance(8 * QFontMetricsF(memo->font()).averageCharWidth());
    return memo;
}

} // namespace

// The view must look exactly as the memo it stands for: the same pixels at every
// size, scrolled anywhere, with a selection, focused or not.
void TestLinesView::drawnAsTheMemo_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scroll"); // -1: to the end
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("focus");
    const QStringList plane{u"Osa X: <-50 ; 50>"_s, u"Osa Y: <-50 ; 50>"_s, u"Vrcholy :"_s, u"V1\t: [-39,05 ; -1,04]"_s,
                            u"Střed\t: [-39,00 ; 1,00]"_s, u"Poslední transformační matice"_s,
                            u"\t1,000\t-0,017\t0,000"_s};
    QTest::newRow("plane") << plane << QSize(263, 304) << 0 << 0 << 0 << false;
    QTest::newRow("empty") << QStringList() << QSize(263, 304) << 0 << 0 << 0 << false;
    QTest::newRow("many at the top") << ManyLines(100) << QSize(263, 304) << 0 << 0 << 0 << false;
    QTest::newRow("many scrolled") << ManyLines(100) << QSize(263, 304) << 37 << 0 << 0 << false;
    QTest::newRow("many at the end") << ManyLines(100) << QSize(263, 304) << -1 << 0 << 0 << false;
    QTest::newRow("narrow, wrapped") << ManyLines(30) << QSize(90, 200) << 0 << 0 << 0 << false;
    QTest::newRow("narrow, scrolled in a line") << ManyLines(30) << QSize(90, 200) << 5 << 0 << 0 << false;
    QTest::newRow("selection") << plane << QSize(263, 304) << 0 << 21 << 75 << false;
    QTest::newRow("selection, focused") << plane << QSize(263, 304) << 0 << 75 << 21 << true;
    QTest::newRow("selection over lines' ends") << ManyLines(10) << QSize(263, 304) << 0 << 3 << 140 << true;
}

void TestLinesView::drawnAsTheMemo()
{
    QFETCH(QStringList, lines);
    QFETCH(QSize, size);
    QFETCH(int, scroll);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, focus);
    TForm6 info(nullptr);
    common::LinesView* view = info.mmo1;
    std::unique_ptr<QPlainTextEdit> memo = Memo(view->font());
    memo->setPlainText(lines.join(u'\n'));
    view->SetLines(lines);
    QCOMPARE(view->tabStopDistance(), memo->tabStopDistance());
    const QFont font = view->font();
    view->setParent(nullptr);
    view->setFont(font); // as it had it from the window
    for (QAbstractScrollArea* w : {static_cast<QAbstractScrollArea*>(memo.get()), static_cast<QAbstractScrollArea*>(view)}) {
        w->resize(size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QTextCursor cursor(memo->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    view->Select(from, to);
    QCOMPARE(view->SelectedText(), cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    for (QAbstractScrollArea* w : {static_cast<QAbstractScrollArea*>(memo.get()), static_cast<QAbstractScrollArea*>(view)}) {
        if (focus) {
            w->activateWindow();
            w->setFocus();
            QTRY_VERIFY(w->hasFocus());
        }
        QScrollBar* bar = w->verticalScrollBar();
        bar->setValue(scroll < 0 ? bar->maximum() : scroll);
    }
    // Wrapped, the memo counts a line it has not laid out yet as one screen line and
    // its range grows as it is scrolled; the view lays every line out for its range.
    if (size.width() > 100)
        QCOMPARE(view->verticalScrollBar()->maximum(), memo->verticalScrollBar()->maximum());
    QCOMPARE(view->verticalScrollBar()->pageStep(), memo->verticalScrollBar()->pageStep());
    QCOMPARE(view->verticalScrollBar()->value(), memo->verticalScrollBar()->value());
    QCOMPARE(view->horizontalScrollBar()->isVisible(), memo->horizontalScrollBar()->isVisible());
    // With the range, the whole widget; wrapped, the text (the handles differ).
    const bool whole = size.width() > 100;
    const QImage expected = (whole ? memo->grab() : memo->viewport()->grab()).toImage();
    const QImage actual = (whole ? view->grab() : view->viewport()->grab()).toImage();
    if (actual != expected) {
        expected.save(QDir::temp().filePath(u"memo-expected.png"_s));
        actual.save(QDir::temp().filePath(u"memo-actual.png"_s));
        QFAIL("the view draws other pixels than the memo (memo-expected.png, memo-actual.png in the temporary folder)");
    }
    delete view;
}

// Selected with the mouse, whole with the keys, copied: the text as it stands.
void TestLinesView::selectAndCopy()
{
    common::LinesView view;
    view.resize(263, 304);
    view.SetLines(ManyLines(3));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A drag from the start of the second line into the third.
    const QRect second = view.CharacterRect(view.Lines()[0].size() + 1);
    const QRect third = view.CharacterRect(view.Lines()[0].size() + 1 + view.Lines()[1].size() + 1 + 2);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, second.center() - QPoint(second.width() / 2 - 1, 0));
    QTest::mouseMove(view.viewport(), third.center() - QPoint(third.width() / 2 - 1, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, third.center() - QPoint(third.width() / 2 - 1, 0));
    QCOMPARE(view.SelectedText(), view.Lines()[1] + u"\nV2"_s);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), view.Lines()[1] + u"\nV2"_s);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view.SelectedText(), view.toPlainText());
    // A new text keeps the selection within it.
    view.SetLines({u"V1"_s});
    QCOMPARE(view.SelectedText(), u"V1"_s);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.CharacterRect(1).center());
    QCOMPARE(view.SelectedText(), u"V1"_s);
}

// A new text lays out anew only the lines whose text changed.
void TestLinesView::onlyChangedLinesAreLaidOutAnew()
{
    common::LinesView view;
    view.resize(263, 304);
    QStringList lines = ManyLines(10);
    view.SetLines(lines);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Each layout is marked; a line laid out anew comes without the mark.
    for (int i = 0; i < lines.size(); ++i)
        const_cast<QTextLayout&>(view.LineLayout(i)).setPosition(QPointF(0, 1000));
    lines[2] = u"V2: [0,00 ; 0,00 ; 0,00 ]"_s;
    lines[7] = u"V7: [0,00 ; 0,00 ; 0,00 ]"_s;
    view.SetLines(lines);
    QCOMPARE(view.Lines(), lines);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(view.LineLayout(i).position().y() == 1000, i != 2 && i != 7);
}

// A screen reader reads the Info text as one read-only text of many lines.
void TestLinesView::oneAccessibleText()
{
    testing::OpenWorkspace(false);
    plane::Form2->mniInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(common::Form6));
    QCoreApplication::processEvents();
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(common::Form6->mmo1);
    QVERIFY(memo);
    QCOMPARE(memo->role(), QAccessible::EditableText);
    QCOMPARE(memo->text(QAccessible::Name), u"Info"_s);
    QVERIFY(memo->state().readOnly);
    QVERIFY(memo->state().multiLine);
    const QString text = common::Form6->Lines().join(u'\n');
    QCOMPARE(memo->text(QAccessible::Value), text);
    QAccessibleTextInterface* reader = memo->textInterface();
    QVERIFY(reader);
    QCOMPARE(reader->characterCount(), text.size());
    QCOMPARE(reader->text(0, 5), text.left(5));
    reader->setSelection(0, 6, 11);
    QCOMPARE(common::Form6->mmo1->SelectedText(), text.mid(6, 5));
    int start = -1, end = -1;
    reader->selection(0, &start, &end);
    QCOMPARE(QList<int>({start, end}), QList<int>({6, 11}));
    const QRect r = reader->characterRect(8);
    QCOMPARE(reader->offsetAtPoint(r.center()), 8);
}

QTEST_MAIN(TestLinesView)
#include "test_lines_view.moc"
