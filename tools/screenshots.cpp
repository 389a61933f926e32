// Renders the README's pictures of both workspaces into PNG files:
//   zerkavo_screenshots OUTPUT_DIR
// Run from the repository root (it loads ./objekty/krychle.txt and friends).
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/info_window.h"
#include "ui/common/paint_box.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSlider>
#include <QTest>

namespace {

bool Save(QWidget* window, const QString& path)
{
    QCoreApplication::processEvents();
    return window->grab().save(path);
}

} // namespace

int main(int argc, char* argv[])
{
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
    space->close();
    return ok ? 0 : 1;
}
