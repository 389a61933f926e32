// Renders the README's pictures of both workspaces into PNG files:
//   zerkavo_screenshots OUTPUT_DIR
// Run from the repository root (it loads ./objekty/krychle.txt and friends).
#include "app/main_menu.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_state.h"
#include "ui/common/chain_window.h"
#include "ui/common/task_window.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <algorithm>

namespace {

bool Save(QWidget* window, const QString& path)
{
    QCoreApplication::processEvents();
    return window->grab().save(path);
}

} // namespace

int main(int argc, char* argv[])
{
    // The pictures show the program as a new user sees it, whatever options the
    // user running the tool has saved; the options shown are switched on here.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);
    bool ok = true;

    TForm1 menu;
    common::Form1 = &menu;
    menu.show();
    ok &= Save(&menu, out + QStringLiteral("/main_menu.png"));

    menu.btn1Click();
    TForm2* plane = plane::Form2;
    plane->show();
    QCoreApplication::processEvents();
    const QPoint clicks[] = {{420, 110}, {560, 190}, {520, 330}, {330, 300}, {300, 180}};
    for (const QPoint& p : clicks)
        QTest::mouseClick(plane->pb1, Qt::LeftButton, {}, p);
    QTest::mouseClick(plane->pb1, Qt::RightButton, {}, clicks[0]);
    plane->mniOsy1->trigger();
    plane->trckbr2->setValue(20);
    ok &= Save(plane, out + QStringLiteral("/plane.png"));
    plane->mniInfo1->trigger();
    ok &= Save(common::Form6, out + QStringLiteral("/plane_info.png"));
    common::Form6->hide();
    plane->zadavani11->trigger();
    ok &= Save(plane, out + QStringLiteral("/plane_static.png"));
    plane->zadavani21->trigger();
    // The view options of "Nástroje": equal units, the grid and the vertices'
    // names; then the same with thick lines.
    plane->mniStejneMeritko1->trigger();
    plane->mniMrizka1->trigger();
    plane->mniPopisky1->trigger();
    ok &= Save(plane, out + QStringLiteral("/plane_options.png"));
    plane->mniSilneCary1->trigger();
    ok &= Save(plane, out + QStringLiteral("/plane_thick.png"));
    // Off again, as the options are remembered for the windows that follow.
    for (QAction* option : {plane->mniStejneMeritko1, plane->mniMrizka1, plane->mniPopisky1, plane->mniSilneCary1})
        option->trigger();
    plane->close();

    menu.btn2Click();
    TForm3* space = space::Form3;
    space->resize(space->width(), space->height() + 60); // room for the +z label
    space->show();
    QCoreApplication::processEvents();
    space->mniKrychle1->trigger();
    space->mniOsy1->trigger();
    space->trckbr2->setValue(15);
    ok &= Save(space, out + QStringLiteral("/space.png"));
    space->mnizadavani11->trigger();
    ok &= Save(space, out + QStringLiteral("/space_static.png"));
    space->mnizadavani21->trigger();
    // Ticks on the axes, the vertices' names and the hidden edges dashed; then
    // the same with thick lines.
    space->mniMrizka1->trigger();
    space->mniPopisky1->trigger();
    space->mniSkryteHrany1->trigger();
    ok &= Save(space, out + QStringLiteral("/space_options.png"));
    space->mniSilneCary1->trigger();
    ok &= Save(space, out + QStringLiteral("/space_thick.png"));
    space->mniSilneCary1->trigger();
    // "Otáčet pohled": the cube turned by a drag, its hidden edges those of the
    // turned view; then the same in perspective, the eye 300 units away.
    space->mniOtacetPohled1->trigger();
    space->TurnView(35, 12);
    ok &= Save(space, out + QStringLiteral("/space_turned.png"));
    space->SetEyeDistance(300);
    space->mniPerspektiva1->trigger();
    ok &= Save(space, out + QStringLiteral("/space_perspective.png"));
    for (QAction* option : {space->mniMrizka1, space->mniPopisky1, space->mniSkryteHrany1, space->mniOtacetPohled1,
                            space->mniPerspektiva1})
        option->trigger();
    space->close();

    // The README's first lesson: a triangle, closed with a right click, rotated
    // about its centre by 45 degrees with "Proveď"; the workspace and its Info
    // window side by side.
    menu.btn1Click();
    TForm2* lesson = plane::Form2;
    lesson->show();
    QCoreApplication::processEvents();
    const QPoint triangle[] = {{330, 300}, {560, 260}, {420, 110}};
    for (const QPoint& p : triangle)
        QTest::mouseClick(lesson->pb1, Qt::LeftButton, {}, p);
    QTest::mouseClick(lesson->pb1, Qt::RightButton, {}, triangle[0]);
    lesson->mniOsy1->trigger();
    lesson->zadavani11->trigger();
    lesson->chk2->setChecked(true);
    lesson->edt4->setText(QStringLiteral("45"));
    lesson->btn1->click();
    lesson->mniInfo1->trigger();
    QCoreApplication::processEvents();
    const QPixmap workspace = lesson->grab();
    const QPixmap info = common::Form6->grab();
    QPixmap both(workspace.width() + 12 + info.width(), std::max(workspace.height(), info.height()));
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawPixmap(0, 0, workspace);
        painter.drawPixmap(workspace.width() + 12, 0, info);
    }
    ok &= both.save(out + QStringLiteral("/first_lesson.png"));
    common::Form6->hide();
    lesson->mniSlozeni1->trigger();
    ok &= Save(lesson->CompositionWindow, out + QStringLiteral("/composition.png"));
    lesson->CompositionWindow->hide();
    lesson->close();

    // "Řetězec transformací": a move, then a quarter turn about the origin, with
    // the two orders compared; the workspace and the window side by side.
    menu.btn1Click();
    TForm2* orders = plane::Form2;
    orders->show();
    QCoreApplication::processEvents();
    const QPoint flag[] = {{440, 200}, {540, 200}, {540, 140}, {480, 160}};
    for (const QPoint& p : flag)
        QTest::mouseClick(orders->pb1, Qt::LeftButton, {}, p);
    QTest::mouseClick(orders->pb1, Qt::RightButton, {}, flag[0]);
    orders->mniOsy1->trigger();
    orders->mniRetezec1->trigger();
    common::ChainWindow* chain = orders->ChainOfOwn;
    const common::ChainKinds& kinds = plane::PlaneChainKinds();
    common::ChainLink move = common::NewLink(kinds, int(plane::ChainKind::Translation));
    move.values = {-30, 0};
    common::ChainLink turn = common::NewLink(kinds, int(plane::ChainKind::RotationOrigin));
    turn.values = {90};
    chain->SetLinks({move, turn});
    chain->SelectRows({0, 1});
    chain->btnPorovnat->click();
    QCoreApplication::processEvents();
    const QPixmap surface = orders->grab();
    const QPixmap window = chain->grab();
    QPixmap sideBySide(surface.width() + 12 + window.width(), std::max(surface.height(), window.height()));
    sideBySide.fill(Qt::white);
    {
        QPainter painter(&sideBySide);
        painter.drawPixmap(0, 0, surface);
        painter.drawPixmap(surface.width() + 12, 0, window);
    }
    ok &= sideBySide.save(out + QStringLiteral("/chain_orders.png"));
    chain->hide();
    orders->close();

    // "Úloha": a task to turn a quadrilateral about its centre, turned the wrong
    // way; the workspace with the target and the task window with its explanation.
    menu.btn1Click();
    TForm2* exercise = plane::Form2;
    exercise->show();
    QCoreApplication::processEvents();
    exercise->mniOsy1->trigger();
    QTemporaryDir folder;
    const QString taskPath = folder.filePath(QStringLiteral("otoceni.uloha"));
    {
        QFile task(taskPath);
        if (task.open(QIODevice::WriteOnly))
            task.write("plocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení kolem středu\n"
                       "zadani: Otočte čtyřúhelník kolem jeho středu o 90° proti směru hodinových ručiček.\n"
                       "zadani: Použijte statický panel nebo posuvníky.\n"
                       "start: 5 5; 25 5; 25 15; 10 20\nretezec: otoceni-stred 90\n");
    }
    ok &= exercise->OpenTask(taskPath);
    exercise->zadavani11->trigger();
    exercise->chk2->setChecked(true);
    exercise->edt4->setText(QStringLiteral("-90"));
    exercise->btn1->click();
    exercise->mniZkontrolovat2->trigger();
    QCoreApplication::processEvents();
    const QPixmap plane2 = exercise->grab();
    const QPixmap taskWindow = exercise->TaskOfOwn->grab();
    QPixmap both2(plane2.width() + 12 + taskWindow.width(), std::max(plane2.height(), taskWindow.height()));
    both2.fill(Qt::white);
    {
        QPainter painter(&both2);
        painter.drawPixmap(0, 0, plane2);
        painter.drawPixmap(plane2.width() + 12, 0, taskWindow);
    }
    ok &= both2.save(out + QStringLiteral("/task.png"));
    exercise->CloseTask();
    exercise->close();
    return ok ? 0 : 1;
}
