// Every window and dialog of the program as the user sees it: each control
// shown lies inside its window and no two shown controls overlap. Run at the
// screen's scale 1 and, by a second test of the same executable, at scale 2.
#include "app/main_menu.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/class_settings.h"
#include "ui/common/results_window.h"
#include "ui/common/task_maker.h"
#include "model/common/result.h"
#include "model/plane/plane_chain.h"
#include "ui/common/task_window.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/common/own_matrix_dialog.h"
#include "ui/common/paint_box.h"
#include "ui/common/workspace_window.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/plane/plane_window.h"
#include "ui/plane/vertices_dialog.h"
#include "ui/space/space_window.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget)) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QMenuBar*>(widget) ||
           qobject_cast<const common::PaintBox*>(widget) || qobject_cast<const common::LinesView*>(widget);
}

QString NameOf(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = widget->accessibleName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && name.isEmpty())
        name = button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget); label && name.isEmpty())
        name = u"„"_s + label->text() + u"“"_s;
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + name;
}

// What is wrong with a window's layout, one line a fault; empty when nothing is.
QStringList LayoutFaults(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> shown;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !IsControl(widget))
            continue;
        // A part of a control (a combo box's field, a view's scroll bar) is the control's own.
        bool part = false;
        for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || IsControl(up);
        if (part)
            continue;
        // Cut by a frame it lies in, it is hidden in part too.
        QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            if (!QRect(up->mapTo(window, QPoint(0, 0)), up->size()).contains(box))
                faults << NameOf(widget) + u" reaches out of "_s + NameOf(up);
        if (box.isEmpty())
            faults << NameOf(widget) + u" has no size"_s;
        if (!window->rect().contains(box))
            faults << u"%1 at %2,%3 %4×%5 reaches out of the window (%6×%7)"_s.arg(NameOf(widget))
                          .arg(box.x())
                          .arg(box.y())
                          .arg(box.width())
                          .arg(box.height())
                          .arg(window->width())
                          .arg(window->height());
        shown << widget;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect a(shown[i]->mapTo(window, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(window, QPoint(0, 0)), shown[j]->size());
            if (a.intersects(b))
                faults << NameOf(shown[i]) + u" overlaps "_s + NameOf(shown[j]);
        }
    return faults;
}

void CheckLayout(QWidget* window, const QString& what)
{
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window), qPrintable(what));
    // ZERKAVO_LAYOUT_SHOTS=folder: each window as a picture too, to look at.
    if (const QString folder = qEnvironmentVariable("ZERKAVO_LAYOUT_SHOTS"); !folder.isEmpty())
        window->grab().save(folder + u'/' + QString(what).replace(u' ', u'_').replace(u',', QString()) + u".png"_s);
    const QStringList faults = LayoutFaults(window);
    QVERIFY2(faults.isEmpty(), qPrintable(what + u":\n"_s + faults.join(u'\n')));
}

} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void mainMenuAndDialogs();
    void workspaces_data() { testing::BothWorkspaces(); }
    void workspaces();
};

// The main menu, the colour dialog, the axis range dialog and the log viewer.
void TestLayouts::mainMenuAndDialogs()
{
    testing::TempWorkDir dir;
    auto* menu = new TForm1();
    common::Form1 = menu;
    CheckLayout(menu, u"the main menu"_s);
    {
        TForm5 colours(menu);
        CheckLayout(&colours, u"the colour dialog"_s);
    }
    auto* plane = static_cast<TForm2*>(testing::OpenWorkspace(false));
    plane->show();
    {
        TForm4 range(plane);
        CheckLayout(&range, u"the axis range dialog"_s);
    }
    TForm7 viewer;
    common::Form7 = &viewer;
    plane->mniLogfile1->trigger();
    CheckLayout(&viewer, u"the log viewer"_s);
    common::Form7 = nullptr;
}

// A workspace with each of its panels, its Info window, "Složení transformace"
// "Vlastní matice…", "Řetězec transformací" and "Úloha".
void TestLayouts::workspaces()
{
    QFETCH(bool, space);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    QAction* panels[] = {space ? space::Form3->mnizadavani11 : plane::Form2->zadavani11,
                         space ? space::Form3->mnizadavani21 : plane::Form2->zadavani21};
    for (QAction* panel : panels) {
        panel->trigger();
        CheckLayout(form, form->windowTitle() + u", "_s + panel->text());
    }
    form->mniInfo1->trigger();
    CheckLayout(form->InfoWindow, u"Info"_s);
    form->mniSlozeni1->trigger();
    CheckLayout(form->CompositionWindow, u"Složení transformace"_s);
    if (space) {
        // The view's matrices under the solid's, and the eye's distance asked.
        space::Form3->mniPohledIzometricky1->trigger();
        space::Form3->mniPerspektiva1->trigger();
        QCoreApplication::processEvents(); // the text reaches the memo at the end of the turn
        QVERIFY(form->CompositionWindow->Lines().contains(u"Pohled"_s));
        CheckLayout(form->CompositionWindow, u"Složení transformace s pohledem"_s);
        bool asked = false;
        testing::AnswerNextDialog([&asked](QWidget* dialog) {
            if (dialog->objectName() != u"dlgVzdalenostOka"_s)
                return false;
            CheckLayout(dialog, u"Vzdálenost oka"_s);
            asked = true;
            static_cast<QDialog*>(dialog)->reject();
            return true;
        });
        space::Form3->mniVzdalenostOka1->trigger();
        QVERIFY(asked);
        space::Form3->mniPerspektiva1->trigger();
        space::Form3->mniOtacetPohled1->trigger();
    }
    form->mniVlastni1->trigger();
    CheckLayout(form->OwnMatrix, u"Vlastní matice "_s + form->windowTitle());
    // "Řetězec transformací" with a row of each kind and two orders compared.
    form->mniRetezec1->trigger();
    common::ChainWindow* chain = form->ChainOfOwn;
    for (QAction* kind : chain->mnuDruhy->actions())
        kind->trigger();
    chain->SelectRows({0, 2});
    chain->btnPorovnat->click();
    CheckLayout(chain, u"Řetězec transformací "_s + form->windowTitle());
    // "Úloha" of the kind with the most in it: the matrix given and, in space,
    // the table for the image.
    QFile task(dir.Path(u"obraz.uloha"_s));
    QVERIFY(task.open(QIODevice::WriteOnly));
    task.write(space ? "plocha: prostor\ndruh: urci-obraz\nnazev: Obraz krychle posunuté a otočené\n"
                       "zadani: Určete obraz krychle v zobrazení daném řetězcem.\nzadani: Souřadnice zapište do tabulky.\n"
                       "start: krychle\nretezec: otoceni-z 90\nretezec: posun 10 0 0\n"
                     : "plocha: rovina\ndruh: urci-obraz\nnazev: Obraz trojúhelníku\nzadani: Určete obraz.\n"
                       "start: 0 0; 4 0; 4 2\nretezec: posun dx 1\ndx: 1 | 2 | 3\n");
    task.close();
    // The name the numbers are drawn for, as if entered before.
    QString message;
    QVERIFY(common::SaveStudentName(u"Markéta Nováková"_s, message));
    QVERIFY(form->OpenTask(task.fileName()));
    if (QTableWidget* image = form->TaskOfOwn->tblObraz)
        for (int r = 0; r < image->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                image->item(r, c)->setText(u"1"_s);
    form->TaskOfOwn->Check();
    CheckLayout(form->TaskOfOwn, u"Úloha "_s + form->windowTitle());
    {
        common::TaskMaker maker(form, form->TaskOfOwn->Value(),
                                {u"Posun o vektor [2 ; 1]"_s, u"Od původního tvaru: 1 0 0; 0 1 0; 2 1 1"_s});
        maker.edtNazev->setText(u"Posun trojúhelníku o vektor"_s);
        maker.mmoZadani->setPlainText(u"Posuňte trojúhelník.\nPak klepněte na Zkontrolovat."_s);
        CheckLayout(&maker, u"Vytvořit úlohu "_s + form->windowTitle());
    }
    // "Výsledky třídy" with results and a file that does not read.
    const QString folder = dir.Path(u"vysledky"_s);
    QVERIFY(QDir().mkpath(folder));
    for (const QString& student : {u"Markéta Nováková"_s, u"Jan Svoboda"_s}) {
        common::TaskResult r;
        r.workspace = u"rovina"_s;
        r.student = student;
        r.title = u"Obraz trojúhelníku"_s;
        r.digest = QByteArray(64, 'b');
        r.drawn = {{u"dx"_s, 2}};
        r.attempts = {{QDateTime(QDate(2026, 12, 21), QTime(9, 0), Qt::UTC), u"tvar sedí, poloha ne"_s,
                       u"Tvar sedí, poloha ne: útvar je posunutý o vektor [1 ; 0]."_s}};
        QVERIFY(common::HandIn(folder, r, plane::PlaneChainKinds(), message));
    }
    QFile broken(folder + u"/zkazeny.vysledek"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("vysledek 1\nplocha: koule\n");
    broken.close();
    common::ResultsWindow results(form, folder);
    CheckLayout(&results, u"Výsledky třídy "_s + form->windowTitle());
    QFile::remove(testing::ConfigurationFolder() + u"/cz.zerkavo.Zerkavo/student.ini"_s);
    if (!space) {
        plane::Form2->mniVrcholy1->trigger();
        CheckLayout(plane::Form2->Vertices, u"Vrcholy"_s);
    }
}

QTEST_MAIN(TestLayouts)
#include "test_layouts.moc"
