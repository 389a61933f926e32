/*
 * Builds the plane workspace's window and joins mouse, menu and painting around one shared
 * polygon, plane::CurrentPolygon. A click in the paint box adds a vertex or closes the polygon and
 * asks for a repaint; painting turns world points into pixels through a mapping made afresh from
 * WorldWindow and ScreenRect, and renews the Info text as well. The polygon lives from FormCreate
 * to FormClose, which also brings the menu window back. The constructor has to build the panels
 * before FormCreate, which reads the range of trckbr4.
 */
#include "plane/plane_window.h"

#include "common/app_windows.h"
#include "common/axis_range_dialog.h"
#include "common/colour_box.h"
#include "common/colour_dialog.h"
#include "common/colours.h"
#include "common/error_report.h"
#include "common/info_window.h"
#include "common/log_viewer.h"
#include "common/paint_box.h"
#include "common/window_geometry.h"
#include "plane/plane_info.h"
#include "plane/plane_state.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace plane {
QPointer<TForm2> Form2;
} // namespace plane

namespace {

// The window is the connection's context object, so the connection ends with it and the captured
// pointer is not used after its destruction.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, TForm2* window, void (TForm2::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, window,
                     common::Guarded([window, handler] { (window->*handler)(); }));
    return action;
}

} // namespace

TForm2::TForm2()
{
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Zerkavo - 2D"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 230, 33, 826, 518);

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    pnl1 = new QFrame(central);
    pnl1->setObjectName(u"pnl1"_s);
    pnl1->setFrameShape(QFrame::StyledPanel);
    pnl1->setFixedWidth(137);
    pnl2 = new QFrame(central);
    pnl2->setObjectName(u"pnl2"_s);
    pnl2->setFrameShape(QFrame::StyledPanel);
    pnl2->setFixedHeight(78);
    pb1 = new common::PaintBox(central);
    pb1->setObjectName(u"pb1"_s);
    pb1->setAccessibleName(u"Rovina s polygonem"_s);
    pb1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    grid->addWidget(pnl1, 0, 0);
    grid->addWidget(pb1, 0, 1);
    grid->addWidget(pnl2, 1, 0, 1, 2);
    setCentralWidget(central);

    BuildStaticPanel();
    BuildDynamicPanel();
    BuildMenu();
    pnl1->hide();

    pb1->onPaint = [this](common::Canvas& canvas) { pb1Paint(canvas); };
    pb1->onMouseDown = [this](Qt::MouseButton button, int x, int y) { pb1MouseDown(button, x, y); };
    pb1->onResize = [this] { FormResize(); };

    // Layouts are otherwise applied only once events are handled; activating them here gives pb1
    // its size before FormCreate takes ScreenRect from it.
    layout()->activate();
    central->layout()->activate();
    FormCreate();
}

void TForm2::BuildMenu()
{
    QMenuBar* mm1 = menuBar();
    mm1->setObjectName(u"mm1"_s);
    N1 = mm1->addMenu(u"Soubor"_s);
    N1->setObjectName(u"N1"_s);
    Zp1 = AddItem(N1, "Zp1", u"Menu"_s, this, &TForm2::Zp1Click);
    asdsad1 = AddItem(N1, "asdsad1", u"Zavřít"_s, this, &TForm2::asdsad1Click);
    mniUpravit1 = mm1->addMenu(u"Upravit"_s);
    mniUpravit1->setObjectName(u"mniUpravit1"_s);
    mniRozsahos1 = AddItem(mniUpravit1, "mniRozsahos1", u"Rozsah os"_s, this, &TForm2::mniRozsahos1Click);
    mniBarvaos1 = AddItem(mniUpravit1, "mniBarvaos1", u"Barvy"_s, this, &TForm2::mniBarvaos1Click);
    mniSmazat1 = AddItem(mniUpravit1, "mniSmazat1", u"Smazat"_s, this, &TForm2::btn2Click);
    mnipravy1 = mm1->addMenu(u"Zobrazit"_s);
    mnipravy1->setObjectName(u"mnipravy1"_s);
    mniInfo1 = AddItem(mnipravy1, "mniInfo1", u"Info"_s, this, &TForm2::mniInfo1Click);
    mniOsy1 = AddItem(mnipravy1, "mniOsy1", u"Osy"_s, this, &TForm2::mniOsy1Click);
    mniLogfile1 = AddItem(mnipravy1, "mniLogfile1", u"Logfile"_s, this, &TForm2::mniLogfile1Click);
    sadsad1 = mm1->addMenu(u"Transformovat"_s);
    sadsad1->setObjectName(u"sadsad1"_s);
    zadavani11 = AddItem(sadsad1, "zadavani11", u"Staticky"_s, this, &TForm2::zadavani11Click);
    zadavani21 = AddItem(sadsad1, "zadavani21", u"Dynamicky"_s, this, &TForm2::zadavani21Click);
}

void TForm2::FormCreate()
{
    InfoWindow = new TForm6(pb1);
    // WriteInfoText finds the Info window through this shared pointer, so it has to be set before
    // the first paint.
    common::Form6 = InfoWindow;
    plane::CurrentPolygon = std::make_unique<plane::CPolygon>();
    plane::PrevRotationPos = 0;
    plane::PrevTranslationPos = 0;
    // The scale bar rests at the middle of its range, the others at 0; btn2Click returns them to
    // the same places.
    plane::PrevScalePos = trckbr4->maximum() / 2;
    plane::PrevShearPos = 0;
    // Taken from the start-up colour dialog, which holds black in both boxes.
    common::PolygonColor = common::Form5 ? common::Form5->clrbx2->Selected() : common::Black;
    common::AxisColor = common::Form5 ? common::Form5->clrbx1->Selected() : common::Black;
    WorldWindow = plane::WorldRect{-50.0, -50.0, 50.0, 50.0};
    FormResize();
}

// The edges are inclusive pixel numbers: a box 600 wide gives left 0 and right 599. Mapping reads
// this rectangle, so it has to follow every change of pb1's size.
void TForm2::FormResize() { ScreenRect = {0, 0, pb1->width() - 1, pb1->height() - 1}; }

void TForm2::closeEvent(QCloseEvent* event)
{
    common::Guard([this] { FormClose(); });
    event->accept();
}

// Once the polygon is reset, DrawPolygon, WriteInfoText and pb1MouseDown return early, so a late
// paint or click finds nothing to do.
void TForm2::FormClose()
{
    if (common::Form1)
        common::Form1->show();
    plane::CurrentPolygon.reset();
}

plane::WorldScreenMapping TForm2::Mapping() const { return plane::WorldScreenMapping(WorldWindow, ScreenRect); }

void TForm2::pb1Paint(common::Canvas& canvas)
{
    if (chk9->isChecked())
        DrawAxes(canvas);
    DrawPolygon(canvas);
}

void TForm2::DrawAxes(common::Canvas& canvas)
{
    const plane::WorldScreenMapping m = Mapping();
    canvas.SetPenColor(common::AxisColor);
    canvas.SetTextBackground(false);
    canvas.MoveTo(ScreenRect.left, m.WorldToScreenY(0.0));
    canvas.LineTo(ScreenRect.right, m.WorldToScreenY(0.0));
    canvas.MoveTo(m.WorldToScreenX(0.0), ScreenRect.top);
    canvas.LineTo(m.WorldToScreenX(0.0), ScreenRect.bottom);
}

void TForm2::DrawPolygon(common::Canvas& canvas)
{
    if (!plane::CurrentPolygon)
        return;
    const plane::CPolygon& polygon = *plane::CurrentPolygon;
    const plane::WorldScreenMapping m = Mapping();
    auto pixel = [&m](plane::PlanePoint p) { return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };

    // Only the pen follows the polygon's colour; the letter keeps the surface's font colour.
    canvas.SetPenColor(common::PolygonColor);
    // Vertices are numbered from 1, so the loop goes on with 2 and includes the count itself.
    const QPoint first = pixel(polygon.GetVertex(1));
    canvas.MoveTo(first.x(), first.y());
    for (int i = 2; i <= polygon.GetVertexCount(); ++i) {
        const QPoint p = pixel(polygon.GetVertex(i));
        canvas.LineTo(p.x(), p.y());
    }
    // Only a closed polygon gets its last edge and its centre, which pb1MouseDown computes on
    // closing. The centre is a cross reaching 3 pixels each way, with its letter to the lower
    // right.
    if (polygon.IsClosed()) {
        canvas.LineTo(first.x(), first.y());
        const QPoint c = pixel(polygon.GetCentre());
        canvas.MoveTo(c.x(), c.y());
        canvas.MoveTo(c.x() - 3, c.y());
        canvas.LineTo(c.x() + 3, c.y());
        canvas.MoveTo(c.x(), c.y() - 3);
        canvas.LineTo(c.x(), c.y() + 3);
        canvas.TextOut(c.x() + 3, c.y() + 3, u"S"_s);
    }
    WriteInfoText();
}

// The closure carries its own copies of the world window, the polygon and the last matrix, so its
// text describes this moment even if it is built after the polygon has changed or gone.
void TForm2::WriteInfoText()
{
    if (common::Form6 && plane::CurrentPolygon)
        common::Form6->SetLines([world = WorldWindow, polygon = *plane::CurrentPolygon, last = plane::LastPlaneMatrix] {
            return plane::PlaneInfoText(world, polygon, last);
        });
}

// A closed polygon ignores clicks. While it is open, the left button adds a vertex, or closes it
// when MaxVertices is reached; the right button closes it from three vertices on.
void TForm2::pb1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (!plane::CurrentPolygon)
        return;
    plane::CPolygon& polygon = *plane::CurrentPolygon;
    if (polygon.IsClosed())
        return;
    if (button == Qt::LeftButton) {
        if (polygon.GetVertexCount() == plane::CPolygon::MaxVertices) {
            polygon.SetClosed(true);
            polygon.ComputeCentre();
        } else {
            // The count is raised first because it is also the new vertex's number: with 2
            // vertices, the click makes the count 3 and then sets vertex 3.
            polygon.SetVertexCount(polygon.GetVertexCount() + 1);
            polygon.SetVertexFromScreen(polygon.GetVertexCount(), x, y, Mapping());
        }
    } else if (button == Qt::RightButton) {
        if (polygon.GetVertexCount() > 2) {
            polygon.SetClosed(true);
            polygon.ComputeCentre();
        }
    }
    // The new edge is drawn over the picture as it stands; the Info text follows at once.
    WriteInfoText();
    pb1->update();
}

void TForm2::btn2Click()
{
    plane::CurrentPolygon->SetVertexCount(0);
    plane::CurrentPolygon->SetClosed(false);
    pb1->update();
    // Each bar that moves runs its change handling, as if the user had moved it.
    trckbr2->setValue(0);
    trckbr1->setValue(0);
    trckbr4->setValue(trckbr4->maximum() / 2);
    trckbr3->setValue(0);
    // Set after the bars have moved, so that the next move is measured from where they now rest,
    // whatever their change handling has stored meanwhile.
    plane::PrevShearPos = 0;
    plane::PrevRotationPos = 0;
    plane::PrevTranslationPos = 0;
    plane::PrevScalePos = trckbr4->maximum() / 2;
}

void TForm2::chk9Click() { pb1->update(); }

void TForm2::Zp1Click() { close(); }

// Closing this window runs FormClose, which shows the menu window, so that one is closed second.
// Qt defers the deletion on close, so the window still exists while this runs.
void TForm2::asdsad1Click()
{
    close();
    if (common::Form1)
        common::Form1->close();
}

void TForm2::mniRozsahos1Click()
{
    TForm4 dialog(this);
    dialog.exec();
}

void TForm2::mniBarvaos1Click() { common::ChooseColours(this, pb1); }

void TForm2::mniInfo1Click()
{
    InfoWindow->show();
    InfoWindow->raise();
}

void TForm2::mniOsy1Click() { chk9->setChecked(!chk9->isChecked()); }

void TForm2::mniLogfile1Click() { common::ShowLogFile(QStringLiteral("./logs/log2d.txt")); }

// Just one of the two panels is visible at a time. The layout is activated at once so that pb1
// already has its new size when FormResize reads it.
void TForm2::SwitchPanels(bool staticPanel)
{
    pnl1->setVisible(staticPanel);
    pnl2->setVisible(!staticPanel);
    centralWidget()->layout()->activate();
    FormResize();
}
