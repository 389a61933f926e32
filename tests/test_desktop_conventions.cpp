// What users of desktop programs expect beside the mouse: Enter in a field,
// accelerator letters, Ctrl+Q and Esc, Tab in the visual order, track bars that
// show their value, and Qt's own texts in the user's language.
#include "app/application.h"
#include "app/main_menu.h"
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/entry_check.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// What a press of "Proveď" left behind.
struct Outcome {
    QList<double> figure;
    QByteArray log;
    QStringList messages;
    bool operator==(const Outcome&) const = default;
};

// The letters that the captions of a menu's items mark with "&".
QStringList Letters(const QList<QAction*>& actions)
{
    QStringList letters;
    for (const QAction* action : actions) {
        const qsizetype at = action->text().indexOf(u'&');
        letters << (at < 0 ? QString() : action->text().mid(at + 1, 1).toUpper());
    }
    return letters;
}

// Keys sent to a window handle need the window to be active, so the tests call this before they
// press anything. QVERIFY leaves the function with a plain return, so the helper has to be void,
// and a failure is recorded while control goes back to the caller.
void ActivateWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The controls of a panel as Tab visits them, from its first one.
QStringList TabChain(QWidget* panel, QWidget* first)
{
    QStringList names;
    QWidget* w = first;
    do {
        // isVisibleTo(panel) asks whether the control would show if the panel did, so the answer
        // does not depend on the panel or its window being on the screen. Disabled controls are
        // left out, as Tab passes over them.
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(panel))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && names.size() < 100);
    return names;
}

} // namespace

// Checks keyboard use, tool tips and translated texts on the program's own windows. Qt Test calls
// init() and cleanup() around each data row as well as each plain test, so a row starts with a new
// bench, main menu and log viewer. Press() goes further and restores the state itself, because one
// test calls it twice within a row.
class TestDesktopConventions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enterPressesProvedAsAClickDoes_data();
    void enterPressesProvedAsAClickDoes();
    void menusHaveDistinctAcceleratorLetters_data();
    void menusHaveDistinctAcceleratorLetters();
    void mainMenuButtonsHaveTheirLetters();
    void ctrlQDoesWhatZavritDoes_data();
    void ctrlQDoesWhatZavritDoes();
    void escapeClosesTheLogViewer();
    void tabFollowsTheVisualOrder_data();
    void tabFollowsTheVisualOrder();
    void trackBarsShowTheirValue();
    void qtTextsInCzech();

private:
    Outcome Press(bool space, const QString& text, bool byEnter);
    // Made first in init() and reset in cleanup(). Its `messages` member holds the texts of the
    // message boxes that Press() reads and clears.
    std::unique_ptr<testing::Workbench> bench_;
    // The same window as common::Form1, kept here with its own type so that the tests can reach
    // its buttons.
    TForm1* menu_ = nullptr;
};

void TestDesktopConventions::init()
{
    // The Czech locale has to be in force before windows are built and numbers typed: the tests
    // expect a decimal comma, as in "2,5" or "1,02".
    bench_ = std::make_unique<testing::Workbench>(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    menu_ = new TForm1();
    common::Form1 = menu_;
    common::Form7 = new TForm7();
}

void TestDesktopConventions::cleanup()
{
    bench_.reset();
}

// One press of "Proveď" on the translation along x with `text` typed, by Enter in
// the field or by a click on the button.
Outcome TestDesktopConventions::Press(bool space, const QString& text, bool byEnter)
{
    // A fixed clock keeps the time of day out of the comparison, as the two presses happen at
    // different moments but their logs must be equal byte for byte.
    common::SetLogClock([] { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); });
    QWidget* form = testing::OpenWorkspace(space);
    (space ? space::Form3->mnizadavani11 : plane::Form2->zadavani11)->trigger();
    ActivateWindow(form);
    // Ticks the box that belongs to the first field. This comes before setFocus(), since a
    // disabled widget cannot take the focus.
    form->findChild<QCheckBox*>(space ? u"chk4"_s : u"chk3"_s)->click();
    auto* field = form->findChild<QLineEdit*>(u"edt1"_s);
    auto* button = form->findChild<QPushButton*>(space ? u"btn5"_s : u"btn1"_s);
    field->setText(text);
    // The field has the focus before either kind of press, so that a click on the button starts
    // from the same place as Enter does.
    field->setFocus(Qt::TabFocusReason);
    if (byEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(20); // the field's exit check runs once the focus change is complete
    // Collected before the clean-up below, which closes the form, deletes the log file and empties
    // the message list.
    Outcome outcome{testing::Figure(space), testing::ReadBytes(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s),
                    bench_->messages.Texts()};
    form->close();
    // Carries out deletions that closing the form has put off, so that the old window does not
    // linger into the next OpenWorkspace().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A log left in place could put the first press's line into the second outcome, where exactly
    // one line is expected.
    QFile::remove(space ? u"logs/log3d.txt"_s : u"logs/log2d.txt"_s);
    bench_->messages.messages.clear();
    space::CurrentSolid.reset();
    return outcome;
}

void TestDesktopConventions::enterPressesProvedAsAClickDoes_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("text");
    // True where the text converts and the step is therefore written to the log. With the Czech
    // locale "2,5" is a number, whereas "1.5" with its point is not.
    QTest::addColumn<bool>("logged");
    QTest::newRow("plane, a number") << false << "2,5" << true;
    QTest::newRow("plane, not a number") << false << "abc" << false;
    QTest::newRow("space, a number") << true << "25" << true;
    QTest::newRow("space, not a number") << true << "1.5" << false;
}

void TestDesktopConventions::enterPressesProvedAsAClickDoes()
{
    QFETCH(bool, space);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    // The click is the reference. Equality alone would also hold if neither press did anything, so
    // the count of line ends below checks that a valid number gave one log line and an invalid one
    // gave none.
    const Outcome byClick = Press(space, text, false);
    const Outcome byEnter = Press(space, text, true);
    QCOMPARE(byEnter.figure, byClick.figure);
    QCOMPARE(byEnter.log, byClick.log);
    QCOMPARE(byEnter.messages, byClick.messages);
    QCOMPARE(byEnter.log.count("\r\n"), logged ? 1 : 0);
    if (!logged) // the field's own check spoke, as after a click
        QVERIFY(byEnter.messages.contains(common::NumericEntryMessage(text)));
}

void TestDesktopConventions::menusHaveDistinctAcceleratorLetters_data() { testing::BothWorkspaces(); }

// Every menu and item has its letter, no two of one menu share one, the shown
// caption and the accessible name stay the caption, and Alt with a menu's
// letter opens it.
void TestDesktopConventions::menusHaveDistinctAcceleratorLetters()
{
    QFETCH(bool, space);
    auto* form = static_cast<QMainWindow*>(testing::OpenWorkspace(space));
    ActivateWindow(form);
    QMenuBar* bar = form->menuBar();
    // A std::function instead of `auto`, because the lambda calls itself by name for submenus.
    // Each call gathers the letters of one menu, so the same letter may appear again in another
    // menu.
    std::function<void(const QList<QAction*>&)> check = [&](const QList<QAction*>& actions) {
        const QStringList letters = Letters(actions);
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->isSeparator())
                continue;
            QVERIFY2(!letters[i].isEmpty(), qPrintable(actions[i]->text()));
            // The count includes the item itself, so 1 means that no sibling shares the letter.
            // Separators have an empty entry in `letters` and were skipped above.
            QVERIFY2(letters.count(letters[i]) == 1, qPrintable(actions[i]->text()));
            if (QMenu* sub = actions[i]->menu())
                check(sub->actions());
        }
    };
    check(bar->actions());

    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        const QString letter = Letters({top}).constFirst();
        // QKeySequence turns the letter into a key code: "Z" becomes Qt::Key_Z. The letter is read
        // from the caption, so the loop goes on working when a caption gets another letter.
        QTest::keyClick(form->windowHandle(), QKeySequence(letter)[0].key(), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < items->childCount(); ++i)
            QCOMPARE(items->child(i)->text(QAccessible::Name), testing::Shown(menu->actions()[i]->text()));
        // The popup has to be gone before the next round, since an open menu would receive the
        // next Alt key itself.
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // An item's letter in its open menu chooses it: Alt+Z, I opens Info.
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
    QTRY_VERIFY(common::Form6->isVisible());
}

void TestDesktopConventions::mainMenuButtonsHaveTheirLetters()
{
    ActivateWindow(menu_);
    const QList<QPair<QPushButton*, QString>> buttons{{menu_->btn1, u"2D"_s}, {menu_->btn2, u"3D"_s},
                                                      {menu_->btn3, u"Zavřít"_s}};
    // The expected names have no "&": a screen reader should get the plain caption although the
    // button has an accelerator.
    for (const auto& [button, caption] : buttons)
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), caption);
    QTest::keyClick(menu_->windowHandle(), Qt::Key_3, Qt::AltModifier);
    QTRY_VERIFY(space::Form3);
    QVERIFY(!menu_->isVisible());
    space::Form3->close();
    // Disposes of the closed space window before the main menu is shown again and Alt+2 opens the
    // other workspace.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ActivateWindow(menu_);
    QTest::keyClick(menu_->windowHandle(), Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(plane::Form2);
}

void TestDesktopConventions::ctrlQDoesWhatZavritDoes_data()
{
    QTest::addColumn<QString>("workspace"); // "", "plane" or "space"
    QTest::addColumn<QString>("from");      // the window that has the focus
    QTest::newRow("main menu") << "" << "Form1";
    QTest::newRow("log viewer over the main menu") << "" << "Form7";
    QTest::newRow("plane") << "plane" << "Form2";
    QTest::newRow("plane's Info") << "plane" << "Form6";
    QTest::newRow("space") << "space" << "Form3";
    QTest::newRow("space's log viewer") << "space" << "Form7";
}

void TestDesktopConventions::ctrlQDoesWhatZavritDoes()
{
    QFETCH(QString, workspace);
    QFETCH(QString, from);
    // Set up before the key press, so that the one call counted below comes from Ctrl+Q.
    testing::EndRecorder end;
    QWidget* form = workspace.isEmpty() ? static_cast<QWidget*>(menu_) : testing::OpenWorkspace(workspace == u"space"_s);
    ActivateWindow(form);
    QWidget* focus = form;
    if (from == u"Form6"_s)
        focus = common::Form6;
    else if (from == u"Form7"_s)
        focus = common::Form7;
    // In the Form6 and Form7 rows this puts a second window in front of the first, so Ctrl+Q is
    // pressed where the workspace or main menu does not have the focus. In the other rows it is
    // the same window again.
    ActivateWindow(focus);
    QTest::keyClick(focus->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(end.calls, 1);
    // The window may already be deleted or just hidden, and either counts as closed.
    if (workspace == u"plane"_s) // the plane's "Zavřít" closes its window first
        QVERIFY(!plane::Form2 || !plane::Form2->isVisible());
    if (workspace == u"space"_s) // the space's ends the program at once
        QVERIFY(!menu_->isVisible());
}

// Esc in the Info window is tested on a real display (test_window_manager): a
// tool window is activated by the window manager.
void TestDesktopConventions::escapeClosesTheLogViewer()
{
    auto* form = static_cast<TForm3*>(testing::OpenWorkspace(true));
    ActivateWindow(form);
    form->mniLogfile1->trigger();
    ActivateWindow(common::Form7);
    QTest::keyClick(common::Form7->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!common::Form7->isVisible());
    QVERIFY(common::Form7); // only hidden, as by its close box
    QVERIFY(form->isVisible());
}

void TestDesktopConventions::tabFollowsTheVisualOrder_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("staticPanel");
    // Object names in the order in which they are laid out, which is not the order of their
    // numbers: in the plane's dynamic panel trckbr2 comes before trckbr1.
    QTest::addColumn<QStringList>("order");
    QTest::newRow("plane, static") << false << true
                                   << QStringList{"edt1", "chk3", "edt2", "chk4", "chk1", "edt3", "chk2", "edt4", "edt5",
                                                  "chk5", "edt6", "chk6", "edt7", "chk7", "edt8", "chk8", "btn1", "btn2"};
    QTest::newRow("plane, dynamic") << false << false
                                    << QStringList{"rb1", "rb2", "trckbr2", "rb3", "rb4", "trckbr1",
                                                   "rb6", "rb7", "trckbr4", "rb5", "rb8", "trckbr3"};
    QTest::newRow("space, static") << true << true
                                   << QStringList{"edt1", "chk4", "edt2",  "chk5", "edt3",  "chk6", "edt7",  "chk8",
                                                  "edt8", "chk9", "edt9",  "chk10", "chk1", "edt4", "chk2",  "edt5",
                                                  "chk3", "edt6", "chk11", "edt10", "chk12", "edt11", "chk13", "edt12", "btn5"};
    QTest::newRow("space, dynamic") << true << false
                                    << QStringList{"rb1", "rb2", "rb3", "trckbr1", "rb4", "rb5", "rb6", "trckbr2",
                                                   "rb10", "rb11", "rb12", "trckbr3", "rb7", "rb8", "rb9", "trckbr4"};
}

void TestDesktopConventions::tabFollowsTheVisualOrder()
{
    QFETCH(bool, space);
    QFETCH(bool, staticPanel);
    QFETCH(QStringList, order);
    QWidget* form = testing::OpenWorkspace(space);
    QWidget* panel = form->findChild<QWidget*>(staticPanel ? u"pnl1"_s : u"pnl2"_s);
    if (staticPanel) {
        (space ? space::Form3->mnizadavani11 : plane::Form2->zadavani11)->trigger();
        for (QCheckBox* box : panel->findChildren<QCheckBox*>())
            if (box->isVisibleTo(panel))
                box->setChecked(true); // every field enabled, so Tab reaches it
    }
    // The walk starts at the first expected name, and whole lists are compared, so a control that
    // is missing, extra or out of place fails the test.
    QCOMPARE(TabChain(panel, panel->findChild<QWidget*>(order.constFirst())), order);
}

void TestDesktopConventions::trackBarsShowTheirValue()
{
    auto* form = static_cast<TForm2*>(testing::OpenWorkspace(false));
    ActivateWindow(form);
    QToolTip::hideText();
    // The expected texts fit a position divided by 50: one step to the right gives 51 / 50 = 1,02,
    // and position 75 gives 75 / 50 = 1,5.
    form->trckbr4->setFocus();
    QTest::keyClick(form->trckbr4, Qt::Key_Right);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"1,02"_s);
    QCOMPARE(QToolTip::text(), form->edt5->text());
    // A drag shows each position as it comes.
    form->trckbr4->setSliderDown(true);
    // While the slider is held down, a new position counts as a drag, so the tool tip is checked
    // here before the release.
    form->trckbr4->setSliderPosition(75);
    QCOMPARE(QToolTip::text(), u"1,5"_s);
    form->trckbr4->setSliderDown(false);
    QCOMPARE(form->edt5->text(), u"1,5"_s);
    // A position the program sets shows nothing: a radio button loading its bar.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    form->edt2->setText(u"7"_s);
    form->rb4->click();
    QCOMPARE(form->trckbr1->value(), 7);
    // Gives a late tool tip time to appear; checked at once, its absence would prove little.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

void TestDesktopConventions::qtTextsInCzech()
{
    QTranslator* translator = app::InstallQtTranslations();
    QVERIFY(translator);
    // Built after the translator is installed, since the standard buttons get their texts when
    // they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Zrušit"_s);
    QLineEdit field;
    // createStandardContextMenu() hands the menu over to its caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    // Cuts off the shortcut that follows a tab in the caption: "Kopírovat", tab, "Ctrl+C" leaves
    // "Kopírovat".
    for (const QAction* action : menu->actions())
        items << testing::Shown(action->text()).section(u'\t', 0, 0);
    QVERIFY2(items.contains(u"Kopírovat"_s), qPrintable(items.join(u", "_s)));
    // A translator works for the whole application, so the test takes it out again before deleting
    // it.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

QTEST_MAIN(TestDesktopConventions)
#include "test_desktop_conventions.moc"
