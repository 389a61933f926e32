/*
 * Draws the plane workspace and turns clicks, wheel steps, drags and menu commands into changes of
 * the polygon, which lives in the plane model, or of the visible world range, which lives in the
 * window. Changes of the model come back through plane::Changes(), followed by a repaint and a new
 * Info text; zooming, panning and fitting go through SetRange instead. WorldWindow is the range as
 * set, while drawing and pointer positions use ShownWorld, which can be wider, paired with
 * ScreenRect by Mapping. ScreenRect therefore has to be current before anything is mapped. A paint
 * runs from back to front: grid, axes, original, ghosts, polygon, names, pointer readout.
 */
#include "ui/plane/plane_window.h"

#include "model/common/action_log.h"
#include "model/common/colours.h"
#include "model/common/number_reader.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_info.h"
#include "model/plane/plane_task.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon_file.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_box.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/menus.h"
#include "ui/common/paint_box.h"
#include "model/common/numbers.h"
#include "ui/common/vertex_labels.h"
#include "ui/common/view_options.h"
#include "ui/common/window_geometry.h"
#include "ui/common/workspace_layout.h"
#include "ui/common/workspace_tools.h"
#include "ui/plane/axis_range_dialog.h"
#include "ui/plane/vertices_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <cmath>
#include <limits>
#include <span>

using namespace Qt::StringLiterals;

// A QPointer turns null by itself when the window is destroyed, so testing it tells whether the
// window still exists.
QPointer<TForm2> plane::Form2;

// The 0 among the base's arguments picks the program's 8-point font; 137 is the static panel's
// width and 78 the dynamic panel's height.
TForm2::TForm2()
    : WorkspaceWindow({"Form2", u"Zerkavo - 2D"_s, QRect(230, 33, 826, 518), 0, 137, 78, u"Rovina s polygonem"_s,
                       QString::fromUtf16(plane::LogBaseName)})
{
    // The controls come first: BuildMenu hands chk9 to the base class and FormCreate reads the
    // maximum of trckbr4.
    BuildStaticPanel();
    BuildDynamicPanel();
    BuildMenu();
    pb1->onMouseDown = [this](Qt::MouseButton button, int x, int y) { pb1MouseDown(button, x, y); };
    Follow(plane::Changes());
    // The window opens with the dynamic panel. Switching before FormCreate means that pb1 already
    // has its laid-out size when FormResize measures it there.
    SwitchPanels(false);
    FormCreate();
}

void TForm2::BuildMenu()
{
    N1 = common::AddMenu(menuBar(), "N1", u"&Soubor"_s);
    Zp1 = common::AddMenuItem(N1, "Zp1", u"&Menu"_s, this, &TForm2::Zp1Click);
    asdsad1 = common::AddMenuItem(N1, "asdsad1", u"&Zavřít"_s, this, &TForm2::asdsad1Click);
    common::MakeQuitCommand(asdsad1);
    AddEditAndViewMenus(chk9);
    // mniUpravit1 and mniBarvaos1 are null until AddEditAndViewMenus has run, so this insertion
    // has to stay after it.
    mniRozsahos1 = common::InsertMenuItem(mniUpravit1, mniBarvaos1, "mniRozsahos1", u"&Rozsah os"_s, this,
                                          &TForm2::mniRozsahos1Click);
    sadsad1 = common::AddMenu(menuBar(), "sadsad1", u"&Transformovat"_s);
    zadavani11 = common::AddMenuItem(sadsad1, "zadavani11", u"&Staticky"_s, this, &TForm2::zadavani11Click);
    zadavani21 = common::AddMenuItem(sadsad1, "zadavani21", u"&Dynamicky"_s, this, &TForm2::zadavani21Click);
    // ToolsOf keeps references to the history, the applied matrices and the last matrix, not
    // copies, so its functions answer for the model as it is when they are called.
    common::WorkspaceTools tools = common::ToolsOf(plane::PlaneHistory(), plane::Applied, plane::LastPlaneMatrix, plane::RestoreOriginal,
                                 [] { return plane::OriginalPolygon.has_value(); }, plane::ApplyOwnMatrix,
                                 QString::fromUtf16(plane::LogBaseName), plane::PlaneChainKinds(),
                                 [] {
                                     // Without a polygon the centre falls back to a default point,
                                     // so the chain window gets an answer in either case.
                                     const plane::PlanePoint c = plane::CurrentPolygon
                                                                     ? plane::CurrentPolygon->GetCentre()
                                                                     : plane::PlanePoint{};
                                     return std::array<double, 3>{c.x, c.y, 0.0};
                                 },
                                 plane::ApplyChain);
    tools.taskFigures = &plane::PlaneTaskFigures();
    tools.openTask = [](const common::Task& task) {
        plane::CPolygon start;
        // The task counts its vertices from 0 and the polygon from 1, so start[0] becomes vertex
        // 1. The third coordinate has no meaning in the plane and is dropped.
        start.SetVertexCount(int(task.start.size()));
        for (std::size_t i = 0; i < task.start.size(); ++i)
            start.SetVertex(int(i) + 1, {task.start[i][0], task.start[i][1]});
        plane::LoadPolygon(start);
    };
    tools.vertices = [] {
        std::vector<std::array<double, 3>> vertices;
        // The polygon is tested in the loop's condition, before its vertex count is read: with no
        // polygon the loop never starts and the list comes back empty.
        for (int i = 1; plane::CurrentPolygon && i <= plane::CurrentPolygon->GetVertexCount(); ++i)
            vertices.push_back({plane::CurrentPolygon->GetVertex(i).x, plane::CurrentPolygon->GetVertex(i).y, 0.0});
        return vertices;
    };
    tools.originalVertices = [] {
        std::vector<std::array<double, 3>> vertices;
        for (int i = 1; plane::OriginalPolygon && i <= plane::OriginalPolygon->GetVertexCount(); ++i)
            vertices.push_back({plane::OriginalPolygon->GetVertex(i).x, plane::OriginalPolygon->GetVertex(i).y, 0.0});
        return vertices;
    };
    // Creates mniNastroje1, so every separator, tool and view option below has to come after this
    // call. `tools` is moved from and must not be used again.
    AddToolsMenu(std::move(tools));
    mniNastroje1->addSeparator();
    mniUlozitPolygon1 = AddTool("mniUlozitPolygon1", u"&Uložit polygon…"_s, [this] { mniUlozitPolygon1Click(); });
    mniNacistPolygon1 = AddTool("mniNacistPolygon1", u"Načíst po&lygon…"_s, [this] { mniNacistPolygon1Click(); });
    // The dialog is created at the first opening and reused afterwards. Fill runs at every
    // opening, so a reused dialog does not show the vertices of last time.
    mniVrcholy1 = AddTool("mniVrcholy1", u"V&rcholy…"_s, [this] {
        if (!Vertices)
            Vertices = new VerticesDialog(this);
        Vertices->Fill();
        Vertices->show();
        Vertices->raise();
        Vertices->activateWindow();
    });
    mniVrcholy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mniNastroje1->addSeparator();
    mniStejneMeritko1 = AddViewOption("mniStejneMeritko1", u"Stejné &měřítko os"_s, u"rovina/stejneMeritko"_s);
    AddCommonViewOptions(u"rovina"_s);
    mniPrichytit1 = AddViewOption("mniPrichytit1", u"Přichytit k mří&žce"_s, u"rovina/prichytit"_s);
    mniSouradnice1 = AddViewOption("mniSouradnice1", u"Souřadnice u&kazatele"_s, u"rovina/souradnice"_s);
    // The range by the wheel, the middle button and three commands, as "Rozsah os"
    // sets it: no action of the way back.
    mniNastroje1->addSeparator();
    // Zooming in and out use ZoomNotch and its reciprocal, so one step of each brings the range
    // back, apart from rounding.
    mniPriblizit1 = AddTool("mniPriblizit1", u"Při&blížit"_s, [this] { ZoomAtCentre(ZoomNotch); });
    // Ctrl+= is added because on many keyboards plus is the shifted equals key, and the shortcut
    // should work without Shift.
    mniPriblizit1->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    mniOddalit1 = AddTool("mniOddalit1", u"O&ddálit"_s, [this] { ZoomAtCentre(1.0 / ZoomNotch); });
    mniOddalit1->setShortcut(QKeySequence(QKeySequence::ZoomOut));
    mniPrizpusobit1 = AddTool("mniPrizpusobit1", u"P&řizpůsobit"_s, [this] { FitToFigure(); });
    mniPrizpusobit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Qt reports pointer moves with no button pressed only when tracking is on; without it the
    // coordinates would change only during a drag.
    pb1->setMouseTracking(true);
    pb1->onPointer = [this](int x, int y) {
        // A negative x stands for a pointer that is off the surface. The position is kept even
        // while the readout is off, so switching it on can show coordinates without waiting for a
        // move.
        pointer_ = x < 0 ? std::nullopt : std::optional(QPoint(x, y));
        if (mniSouradnice1->isChecked())
            pb1->update();
    };
    // Several notches in one event multiply: three give the cube of ZoomNotch, and a negative
    // count gives a factor below 1, which zooms out.
    pb1->onWheel = [this](int x, int y, int notches) { ZoomAt(x, y, std::pow(ZoomNotch, notches)); };
    pb1->onMiddleDrag = [this](int dx, int dy) { Pan(dx, dy); };
}

// Sets the model, the remembered bar positions, the colours and the range to their starting
// values. The range is assigned directly, without SetRange's check, because ScreenRect is measured
// only by the last call.
void TForm2::FormCreate()
{
    CreateInfoWindow(pb1);
    plane::StartPolygon();
    plane::PrevRotationPos = 0;
    plane::PrevTranslationPos = 0;
    // The scale bar rests in the middle, not at 0, so that it can move both ways. btn2Click works
    // out the same half when it puts the bar back.
    plane::PrevScalePos = trckbr4->maximum() / 2;
    plane::PrevShearPos = 0;
    // Taken from the start-up colour dialog, which holds black in both boxes.
    common::PolygonColor = common::Form5 ? common::Form5->clrbx2->Selected() : common::Black;
    common::AxisColor = common::Form5 ? common::Form5->clrbx1->Selected() : common::Black;
    // A hundred units along each axis with the origin in the middle. On a surface that is not
    // square the two units differ in pixels unless "Stejné měřítko os" is on.
    WorldWindow = plane::WorldRect{-50.0, -50.0, 50.0, 50.0};
    FormResize();
}

// The right and bottom values are the last pixels themselves, hence the minus 1: a surface of 600
// by 400 gives 0..599 and 0..399. Code that needs a width in pixels adds the 1 back, as DrawGrid
// does for its surface rectangle.
void TForm2::FormResize() { ScreenRect = {0, 0, pb1->width() - 1, pb1->height() - 1}; }

void TForm2::FormClose()
{
    WorkspaceWindow::FormClose();
    plane::EndPolygon();
}

// WorldWindow is never changed here, so switching equal units off brings back exactly the range
// that was set. The action is tested for null because it is created late in BuildMenu, and a call
// before that gets the range as set.
plane::WorldRect TForm2::ShownWorld() const
{
    const bool equal = mniStejneMeritko1 && mniStejneMeritko1->isChecked();
    return equal ? plane::EqualUnits(WorldWindow, ScreenRect) : WorldWindow;
}

// Built anew at each call, so take a fresh one after the range, the equal units option or the
// surface size has changed.
plane::WorldScreenMapping TForm2::Mapping() const { return plane::WorldScreenMapping(ShownWorld(), ScreenRect); }

void TForm2::pb1Paint(common::Canvas& canvas)
{
    // The vertices' names are placed first, so that the grid's numbers keep out
    // of their way, and written last, over everything.
    std::vector<common::PlacedLabel> labels;
    // This is the polygon as "Přehrát" shows it while a replay runs, so names and obstacles follow
    // the moving figure and not its final place.
    const std::optional<plane::CPolygon> shown = ShownPolygon();
    if (mniPopisky1 && mniPopisky1->isChecked() && shown)
        labels = PlaceLabels(canvas, *shown);
    // Ghosts are collected only when there is a polygon with at least one vertex. The loops below
    // rely on this when they dereference CurrentPolygon.
    const std::vector<GhostShown> ghosts =
        plane::CurrentPolygon && plane::CurrentPolygon->GetVertexCount() > 0 ? Ghosts() : std::vector<GhostShown>{};
    // A task's target named too, C1, C2, …
    for (const GhostShown& ghost : ghosts)
        if (!ghost.vertices.empty() && mniPopisky1 && mniPopisky1->isChecked()) {
            // Built only to place the names. It is closed so that the first and last names keep
            // away from the closing edge as well.
            plane::CPolygon target;
            target.SetVertexCount(int(ghost.vertices.size()));
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                target.SetVertex(int(i) + 1, {ghost.vertices[i][0], ghost.vertices[i][1]});
            target.SetClosed(true);
            for (common::PlacedLabel& label : PlaceLabels(canvas, target, u"C"))
                labels.push_back(std::move(label));
        }
    if (mniMrizka1 && mniMrizka1->isChecked()) {
        // The grid's numbers keep clear of the figure too: its edges, its centre
        // and the centre's "S"; and of the ghosts' names.
        std::vector<QLineF> lines;
        // A copy, because the boxes added to it are only obstacles for the grid's numbers;
        // `labels` itself is written out at the end and must hold nothing but names.
        std::vector<common::PlacedLabel> clear = labels;
        for (const QRect& box : GhostNameBoxes(canvas, ghosts))
            clear.push_back({box, QString()});
        if (shown)
            FigureLines(canvas, *shown, lines, clear);
        DrawGrid(canvas, clear, lines);
    }
    if (chk9->isChecked())
        DrawAxes(canvas);
    if (mniPuvodni1 && mniPuvodni1->isChecked() && plane::OriginalPolygon) {
        const QColor tone = OriginalTone(common::ToQColor(common::PolygonColor));
        DrawDashed(canvas, *plane::OriginalPolygon, common::MakeColour(tone.red(), tone.green(), tone.blue()));
    }
    // The chain's ghosts beneath the polygon, so that its edges stay whole.
    for (const GhostShown& ghost : ghosts) {
        // Only as many cells as a plane matrix has are taken from the ghost's product, so the
        // product has to hold at least that many.
        plane::PlaneMatrix m;
        std::copy_n(ghost.product.cells.begin(), m.cells.size(), m.cells.begin());
        // Works on a copy, so that moving a ghost leaves the model's polygon alone.
        plane::CPolygon moved = *plane::CurrentPolygon;
        if (!ghost.vertices.empty()) {
            // A task's target: a closed polygon of its own vertices.
            moved.SetVertexCount(int(ghost.vertices.size()));
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                moved.SetVertex(int(i) + 1, {ghost.vertices[i][0], ghost.vertices[i][1]});
            moved.SetClosed(true);
        }
        // A target's vertices go through the product too. When Transform reports failure, that
        // ghost is left out and the others are still drawn.
        if (moved.Transform(m))
            DrawDashed(canvas, moved, common::MakeColour(ghost.colour.red(), ghost.colour.green(), ghost.colour.blue()));
    }
    DrawPolygon(canvas);
    common::DrawLabels(canvas, labels);
    DrawGhostNames(canvas, ghosts);
    canvas.SetTextBackground(false);
    // The pointer's coordinates in the top right corner, on screen only.
    if (!canvas.OnPaper()) {
        const QString readout = PointerText();
        if (!readout.isEmpty()) {
            // Measured first because the text is set against the right edge: with a right edge at
            // 599, a text 120 pixels wide starts at 599 - 120 - 4 = 475.
            const QSize size = canvas.TextSize(readout);
            canvas.SetFontColor(common::Black);
            canvas.SetTextBackground(true, canvas.Background());
            canvas.TextOut(ScreenRect.right - size.width() - 4, ScreenRect.top + 4, readout);
            canvas.SetTextBackground(false);
        }
    }
}

// Gives an empty text when there is nothing to show: the option is off, the pointer is off the
// surface or the position is not finite. With snapping on it shows the grid crossing, and where
// SnappedPoint finds none, the plain position under the pointer.
QString TForm2::PointerText() const
{
    if (!mniSouradnice1 || !mniSouradnice1->isChecked() || !pointer_)
        return {};
    std::optional<plane::PlanePoint> at;
    if (mniPrichytit1 && mniPrichytit1->isChecked())
        at = SnappedPoint(pointer_->x(), pointer_->y());
    if (!at) {
        const plane::WorldScreenMapping m = Mapping();
        at = plane::PlanePoint{m.ScreenToWorldX(pointer_->x()), m.ScreenToWorldY(pointer_->y())};
    }
    // An extreme range can map a pixel to infinity or to no number at all; no readout is shown
    // then.
    if (!std::isfinite(at->x) || !std::isfinite(at->y))
        return {};
    return u"x = "_s + common::FormatFixed(at->x, 2) + u" ; y = "_s + common::FormatFixed(at->y, 2);
}

// Returns a copy, which the caller may keep or change. It is empty only when the model has no
// polygon.
std::optional<plane::CPolygon> TForm2::ShownPolygon() const
{
    if (!plane::CurrentPolygon)
        return std::nullopt;
    // "Přehrát" draws the polygon before the last matrix, moved as far as it has got.
    if (const common::Factor* shown = ReplayShown(); shown && plane::Applied.BeforeLast()) {
        plane::PlaneMatrix m;
        std::copy_n(shown->cells.begin(), m.cells.size(), m.cells.begin());
        // Copied before it is moved, so the recorded polygon stays as it was for the replay's next
        // step. If the move fails, the current polygon is shown instead.
        std::optional<plane::CPolygon> replayed = *plane::Applied.BeforeLast();
        if (replayed->Transform(m))
            return replayed;
    }
    return *plane::CurrentPolygon;
}

std::vector<common::PlacedLabel> TForm2::PlaceLabels(const common::Canvas& canvas, const plane::CPolygon& polygon,
                                                     QStringView prefix) const
{
    // Each vertex named as in Info, beside it, away from its two edges.
    const plane::WorldScreenMapping m = Mapping();
    auto pixel = [&m](plane::PlanePoint p) { return QPointF(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };
    std::vector<common::PlacedLabel> labels;
    const int n = polygon.GetVertexCount();
    // Two vertices do not count as closed here: the closing edge would lie on the only edge and
    // give the same direction twice.
    const bool closed = polygon.IsClosed() && n >= 3;
    for (int i = 1; i <= n; ++i) {
        const QPointF p = pixel(polygon.GetVertex(i));
        // A vertex has at most two edges. In a closed triangle vertex 1 gets the directions to 3
        // and 2; in an open line it gets only the one to 2; a lone vertex gets none, and its name
        // goes above and to the right.
        std::array<QPointF, 2> edges{};
        std::size_t count = 0;
        if (i > 1 || closed)
            edges[count++] = pixel(polygon.GetVertex(i > 1 ? i - 1 : n)) - p;
        if (i < n || closed)
            edges[count++] = pixel(polygon.GetVertex(i < n ? i + 1 : 1)) - p;
        labels.push_back(common::PlaceVertexLabel(canvas, p, std::span(edges.data(), count), common::VertexName(prefix, i)));
    }
    return labels;
}

// Starts from vertex 1, so the polygon passed in needs at least one vertex. The pen keeps `colour`
// afterwards, and whatever is drawn next sets its own.
void TForm2::DrawDashed(common::Canvas& canvas, const plane::CPolygon& polygon, common::ColourValue colour)
{
    const plane::WorldScreenMapping m = Mapping();
    auto pixel = [&m](plane::PlanePoint p) { return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };
    canvas.SetPenColor(colour);
    canvas.SetDashed(true);
    const QPoint first = pixel(polygon.GetVertex(1));
    canvas.MoveTo(first.x(), first.y());
    for (int i = 2; i <= polygon.GetVertexCount(); ++i) {
        const QPoint p = pixel(polygon.GetVertex(i));
        canvas.LineTo(p.x(), p.y());
    }
    if (polygon.IsClosed())
        canvas.LineTo(first.x(), first.y());
    // The dash setting stays on the canvas, so without this the polygon's own edges would come out
    // dashed as well.
    canvas.SetDashed(false);
}

// Adds to both lists and clears neither. It has to repeat DrawPolygon's geometry, the arms of 3
// pixels and the letter's offset included; change one without the other and the grid's numbers run
// into the figure.
void TForm2::FigureLines(const common::Canvas& canvas, const plane::CPolygon& polygon, std::vector<QLineF>& lines,
                         std::vector<common::PlacedLabel>& texts) const
{
    // The pixels DrawPolygon draws.
    const plane::WorldScreenMapping m = Mapping();
    auto pixel = [&m](plane::PlanePoint p) { return QPointF(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };
    const int n = polygon.GetVertexCount();
    // An open polygon of 4 vertices gives 3 lines and no text; a closed one gives 3 edges, the
    // closing edge and the 2 strokes of the centre, 6 lines in all, and the box of the "S".
    for (int i = 2; i <= n; ++i)
        lines.emplace_back(pixel(polygon.GetVertex(i - 1)), pixel(polygon.GetVertex(i)));
    if (polygon.IsClosed() && n > 0) {
        lines.emplace_back(pixel(polygon.GetVertex(n)), pixel(polygon.GetVertex(1)));
        const QPointF c = pixel(polygon.GetCentre());
        lines.emplace_back(c - QPointF(3, 0), c + QPointF(3, 0));
        lines.emplace_back(c - QPointF(0, 3), c + QPointF(0, 3));
        texts.push_back({QRect(QPoint(int(c.x()) + 3, int(c.y()) + 3), canvas.TextSize(u"S"_s)), u"S"_s});
    }
}

// DrawGrid and SnappedPoint both take their grids from here with ShownWorld, which is what makes a
// click snap to the lines that are drawn.
std::pair<plane::AxisGrid, plane::AxisGrid> TForm2::GridsOf(const plane::WorldRect& world) const
{
    return {plane::GridOf(world.xmin, world.xmax, ScreenRect.right - ScreenRect.left),
            plane::GridOf(world.ymin, world.ymax, ScreenRect.bottom - ScreenRect.top)};
}

void TForm2::DrawGrid(common::Canvas& canvas, std::span<const common::PlacedLabel> labels, std::span<const QLineF> lines)
{
    const plane::WorldRect world = ShownWorld();
    // A range that cannot be mapped onto the surface gets no grid at all.
    if (!plane::HasUsableWidths(world, ScreenRect))
        return;
    const plane::WorldScreenMapping m(world, ScreenRect);
    const auto [across, down] = GridsOf(world);
    // Four parts white to one of the axes' colour: beneath the figure, not in its way.
    const QColor axes = common::ToQColor(common::AxisColor);
    // Black axes give (0 + 1020) / 5 = 204 in each part, a light grey, while a part already at 255
    // stays 255.
    canvas.SetPenColor(common::MakeColour((axes.red() + 4 * 255) / 5, (axes.green() + 4 * 255) / 5,
                                          (axes.blue() + 4 * 255) / 5));
    // Lines are counted by whole index, with index 0 at the origin; the numbering of the vertical
    // axis below relies on that.
    for (long long i = across.first; i <= across.last; ++i) {
        const int x = m.WorldToScreenX(across.Value(i));
        canvas.MoveTo(x, ScreenRect.top);
        canvas.LineTo(x, ScreenRect.bottom);
    }
    for (long long i = down.first; i <= down.last; ++i) {
        const int y = m.WorldToScreenY(down.Value(i));
        canvas.MoveTo(ScreenRect.left, y);
        canvas.LineTo(ScreenRect.right, y);
    }

    // The numbers along the axes where they are shown and in view, otherwise
    // along the bottom and the left edge; the origin's 0 once.
    canvas.SetFontColor(common::AxisColor);
    canvas.SetTextBackground(false);
    // Mind the names: the x axis is a horizontal line, so xAxis is a pixel row, and yAxis is a
    // pixel column.
    const int xAxis = m.WorldToScreenY(0.0);
    const int yAxis = m.WorldToScreenX(0.0);
    const bool axesShown = chk9->isChecked();
    const bool onXAxis = axesShown && xAxis >= ScreenRect.top && xAxis <= ScreenRect.bottom;
    const bool onYAxis = axesShown && yAxis >= ScreenRect.left && yAxis <= ScreenRect.right;
    const int height = canvas.TextSize(u"0"_s).height();
    // Half the line's width is added so that a thick axis does not cover the numbers: a width of 1
    // gives a gap of 2, a width of 5 gives 4.
    const int gap = 2 + canvas.LineWidth() / 2;
    int row = onXAxis ? xAxis + gap : ScreenRect.bottom - height - 1;
    // Only a row below the x axis can get here, as the one at the bottom edge ends a pixel above
    // it. With the bottom at 399, the axis at 390, a gap of 2 and a height of 13, 392 + 13 is too
    // low and the numbers move above the axis, to 375.
    if (row + height > ScreenRect.bottom)
        row = xAxis - gap - height;
    // A number that would run into a name, "S", the figure's lines or the
    // surface's edge is left out.
    const QRect surface(ScreenRect.left, ScreenRect.top, ScreenRect.right - ScreenRect.left + 1,
                        ScreenRect.bottom - ScreenRect.top + 1);
    // The obstacle lines have no thickness of their own, so the number's box is grown by half the
    // pen's width instead.
    const int reach = canvas.LineWidth() / 2;
    const auto fits = [&](const QRect& box) {
        return surface.contains(box) && !common::HitsLabel(labels, box.adjusted(-1, -1, 1, 1)) &&
               !common::HitsLine(lines, box.adjusted(-reach, -reach, reach, reach));
    };
    // The smallest int lets the first number pass the spacing test, and adding 4 to it cannot
    // overflow.
    int lastRight = std::numeric_limits<int>::min();
    for (long long i = across.first; i <= across.last; ++i) {
        const QString text = common::FormatG(across.Value(i));
        const int x = m.WorldToScreenX(across.Value(i)) + gap;
        // Nor one that would run into the one before it.
        const QRect box(QPoint(x, row), canvas.TextSize(text));
        // At least 4 pixels stay free between neighbours: a number that ends at pixel 120 sets
        // lastRight to 121, and the next may start at 125.
        if (x < lastRight + 4 || !fits(box))
            continue;
        canvas.TextOut(x, row, text);
        // Moved only by a number that was written, so one that was left out takes no room from the
        // next.
        lastRight = box.right() + 1;
    }
    const int column = onYAxis ? yAxis + gap : ScreenRect.left + gap;
    for (long long i = down.first; i <= down.last; ++i) {
        // Both loops would put a 0 at the same crossing, so it is left to the loop along the x
        // axis.
        if (i == 0 && onXAxis && onYAxis)
            continue;
        const int y = m.WorldToScreenY(down.Value(i)) + gap;
        const QString text = common::FormatG(down.Value(i));
        if (!fits(QRect(QPoint(column, y), canvas.TextSize(text))))
            continue;
        canvas.TextOut(column, y, text);
    }
    canvas.SetFontColor(common::Black); // the surface's, for what follows
}

// Uses the same mapping as the grid and is called after it, so each axis covers the grid line at
// 0.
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
    const std::optional<plane::CPolygon> shown = ShownPolygon();
    // ShownPolygon is empty only without a current polygon, which was ruled out above, so the
    // dereference holds. `shown` has to outlive this reference.
    const plane::CPolygon& polygon = *shown;
    const plane::WorldScreenMapping m = Mapping();
    auto pixel = [&m](plane::PlanePoint p) { return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };

    // Only the pen follows the polygon's colour; the letter keeps the surface's font colour.
    canvas.SetPenColor(common::PolygonColor);
    const QPoint first = pixel(polygon.GetVertex(1));
    canvas.MoveTo(first.x(), first.y());
    for (int i = 2; i <= polygon.GetVertexCount(); ++i) {
        const QPoint p = pixel(polygon.GetVertex(i));
        canvas.LineTo(p.x(), p.y());
    }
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
    // A paint can come without any change of the model, so the Info text is renewed here too.
    WriteInfoText();
}

void TForm2::WriteInfoText()
{
    // Made from the state as it is when the window shows it: every change calls
    // this again, so that is the state of the last change, and a hidden window
    // costs a step nothing.
    if (common::Form6 && plane::CurrentPolygon)
        common::Form6->SetLines([this] {
            // Tested again because this runs later, when the Info window wants its lines, and the
            // polygon may be gone by then. The range passed on is the one that was set, not the
            // one widened for equal units.
            return plane::CurrentPolygon ? plane::PlaneInfoText(WorldWindow, *plane::CurrentPolygon, plane::LastPlaneMatrix)
                                         : QStringList();
        });
}

void TForm2::pb1MouseDown(Qt::MouseButton button, int x, int y)
{
    // Groups everything done until the function returns into one action of the way back. It has to
    // be a named local: an unnamed temporary would end on this very line.
    const plane::Action action;
    // The new edge is drawn over the picture as it stands; the Info text follows at once.
    if (button == Qt::LeftButton) {
        // Snapped to the grid's nearest crossing unless Shift is held.
        if (mniPrichytit1 && mniPrichytit1->isChecked() && !(pb1->PressModifiers() & Qt::ShiftModifier))
            if (const std::optional<plane::PlanePoint> at = SnappedPoint(x, y)) {
                // Returning here keeps the click from adding a second vertex below. When no
                // crossing can be found, the click falls through and counts at its plain position.
                plane::ClickVertexAt(*at);
                return;
            }
        plane::ClickVertex(x, y, Mapping());
    } else if (button == Qt::RightButton) {
        plane::ClickClose();
    }
}

void TForm2::SetRange(const plane::WorldRect& range)
{
    // Raises an error for a range that cannot be drawn. It comes before the assignment, so a
    // refused range leaves the old one in force.
    CheckAxisRange(range, ScreenRect);
    WorldWindow = range;
    pb1->update();
    WriteInfoText(); // its axes at once, not at the next paint
}

void TForm2::ZoomAt(int x, int y, double factor)
{
    // The world point under (x, y) stays there: the range shrinks (or grows)
    // about it. With equal units the shown range is the set one widened about its
    // centre, so it scales about the point alike.
    const plane::WorldScreenMapping m = Mapping();
    // Taken from the shown range, because that is where the user sees the pointer.
    const double px = m.ScreenToWorldX(x);
    const double py = m.ScreenToWorldY(y);
    const plane::WorldRect& w = WorldWindow;
    // With a range of -50..50, the point at 30 and a factor of 2, the ends become 30 - 80 / 2 =
    // -10 and 30 + 20 / 2 = 40. The point was 80 of 100 units along and is now 40 of 50, the same
    // place on the surface. All four bounds are worked out before SetRange writes over the range
    // that w refers to.
    SetRange({px + (w.xmin - px) / factor, py + (w.ymin - py) / factor, px + (w.xmax - px) / factor,
              py + (w.ymax - py) / factor});
}

void TForm2::ZoomAtCentre(double factor)
{
    ZoomAt((ScreenRect.left + ScreenRect.right) / 2, (ScreenRect.top + ScreenRect.bottom) / 2, factor);
}

void TForm2::Pan(int dx, int dy)
{
    // The picture follows the pointer: the range moves the other way, by the
    // world length of the pixels.
    const plane::WorldRect shown = ShownWorld();
    // The shown range is what the pixels cover, so it gives the length of one pixel even when
    // equal units have widened it. The lower limit of 1 avoids dividing by zero on a surface one
    // pixel wide.
    const double perX = (shown.xmax - shown.xmin) / std::max(1, ScreenRect.right - ScreenRect.left);
    const double perY = (shown.ymax - shown.ymin) / std::max(1, ScreenRect.bottom - ScreenRect.top);
    const plane::WorldRect& w = WorldWindow;
    // At 0.2 units a pixel, a drag of 10 pixels to the right turns -50..50 into -52..48. The sign
    // is opposite for y because pixel rows count downwards and the world's y upwards.
    SetRange({w.xmin - dx * perX, w.ymin + dy * perY, w.xmax - dx * perX, w.ymax + dy * perY});
}

void TForm2::FitToFigure()
{
    // Vertex 1 is read next as the start of the box, so there has to be one.
    if (!plane::CurrentPolygon || plane::CurrentPolygon->GetVertexCount() == 0)
        return;
    const plane::CPolygon& polygon = *plane::CurrentPolygon;
    plane::PlanePoint low = polygon.GetVertex(1);
    plane::PlanePoint high = low;
    for (int i = 2; i <= polygon.GetVertexCount(); ++i) {
        const plane::PlanePoint p = polygon.GetVertex(i);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // The box grown by a tenth of its width and height on each side; an axis the
    // figure has no extent along keeps the range's width, about the figure.
    const auto axis = [](double from, double to, double min, double max) {
        // A figure from 0 to 20 gives -2..22. One with every x at 5 has no width, so a range of
        // -50..50 becomes -45..55; a single vertex is treated this way along both axes.
        const double width = to - from;
        if (width > 0.0)
            return std::pair{from - width / 10, to + width / 10};
        const double half = (max - min) / 2;
        return std::pair{from - half, from + half};
    };
    const auto [xmin, xmax] = axis(low.x, high.x, WorldWindow.xmin, WorldWindow.xmax);
    const auto [ymin, ymax] = axis(low.y, high.y, WorldWindow.ymin, WorldWindow.ymax);
    SetRange({xmin, ymin, xmax, ymax});
}

// Finds the grid crossing nearest to a pixel, or nothing when the range or the grid gives no
// usable line along either axis. The crossing may lie just outside the visible range when the
// pixel is close to an edge.
std::optional<plane::PlanePoint> TForm2::SnappedPoint(int x, int y) const
{
    const plane::WorldRect world = ShownWorld();
    if (!plane::HasUsableWidths(world, ScreenRect))
        return std::nullopt;
    const plane::WorldScreenMapping m(world, ScreenRect);
    const auto [across, down] = GridsOf(world);
    const auto snap = [](double v, const plane::AxisGrid& grid) -> std::optional<double> {
        // Written as a negated comparison so that a step that is not a number is turned down along
        // with zero and negative ones.
        if (!(grid.step > 0.0) || !std::isfinite(v / grid.step))
            return std::nullopt;
        const double line = std::round(v / grid.step);
        // Up to about this size a double still holds every whole number exactly; the limit also
        // keeps the conversion to long long within its range.
        if (std::fabs(line) > 9.0e15)
            return std::nullopt;
        return grid.Value(static_cast<long long>(line));
    };
    const std::optional<double> sx = snap(m.ScreenToWorldX(x), across);
    const std::optional<double> sy = snap(m.ScreenToWorldY(y), down);
    if (!sx || !sy)
        return std::nullopt;
    return plane::PlanePoint{*sx, *sy};
}

void TForm2::btn2Click()
{
    // One action with the bars it sets back.
    const plane::Action action;
    // Cleared before the bars move, so that their change handling meets the cleared model and not
    // the old figure.
    plane::ClearPolygon();
    // Each bar that moves runs its change handling, as if the user had moved it.
    trckbr2->setValue(0);
    trckbr1->setValue(0);
    trckbr4->setValue(trckbr4->maximum() / 2);
    trckbr3->setValue(0);
    // setValue signals only a real change, so a bar that already stood at its place has run no
    // handling. The remembered positions are therefore set here in any case.
    plane::PrevShearPos = 0;
    plane::PrevRotationPos = 0;
    plane::PrevTranslationPos = 0;
    plane::PrevScalePos = trckbr4->maximum() / 2;
}

void TForm2::chk9Click() { pb1->update(); }

void TForm2::Zp1Click() { close(); }

// Closes this window first and then the main one. After the first close() only the global Form1 is
// used, no member of this window.
void TForm2::asdsad1Click()
{
    close();
    if (common::Form1)
        common::Form1->close();
}

void TForm2::mniUlozitPolygon1Click()
{
    if (!plane::CurrentPolygon)
        return;
    const QString path = common::ChooseFile(this, "dlgUlozitPolygon", u"Uložit polygon"_s, QFileDialog::AcceptSave,
                                            QDir::currentPath(), {u"Polygon (*.txt)"_s});
    common::SaveChosenFile(path, plane::PolygonFileText(*plane::CurrentPolygon));
}

void TForm2::mniNacistPolygon1Click()
{
    const QString path = common::ChooseFile(this, "dlgNacistPolygon", u"Načíst polygon"_s, QFileDialog::AcceptOpen,
                                            QDir::currentPath(), {u"Polygon (*.txt)"_s, u"Všechny soubory (*)"_s});
    if (path.isEmpty())
        return;
    const plane::PolygonRead read = plane::ReadPolygonFile(path);
    // A failed read is reported with its line, column and reason, and the return below leaves the
    // current polygon untouched.
    if (!read.read) {
        common::ReportError(common::FileProblem(u"Soubor „%1“ nelze načíst: "_s.arg(QDir::toNativeSeparators(path)),
                                                read.line, read.column, read.reason));
        return;
    }
    plane::LoadPolygon(read.polygon);
}

void TForm2::mniRozsahos1Click()
{
    // exec() returns only once the dialog is closed, so a local variable is enough, and the
    // dialog's pointer to this window is gone with it.
    TForm4 dialog(this);
    dialog.exec();
}

