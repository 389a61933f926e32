/*
 * Runs the 3D workspace window: it builds the menus and shortcuts, keeps the view, and paints the
 * solid with its axes, original, ghosts and vertex names. The solids, their matrices and the
 * history live in namespace space, while turning, zoom and eye distance belong to the window and
 * are joined in ViewInUse. A command changes one of the two and the picture is then painted afresh
 * from the state as it stands. Projected coordinates are stored in the solid itself, so a solid
 * must go through ProjectAll with the view in use before its vertices' ProjX, ProjY and InView are
 * read. Vertices and edges are numbered from 1.
 */
#include "ui/space/space_window.h"

#include "model/common/action_log.h"
#include "model/common/colours.h"
#include "model/common/number_reader.h"
#include "model/common/numbers.h"
#include "model/space/hidden_edges.h"
#include "model/space/solid.h"
#include "model/space/solid_check.h"
#include "model/space/space_chain.h"
#include "model/space/space_info.h"
#include "model/space/space_task.h"
#include "model/space/space_state.h"
#include "model/space/space_view.h"
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/menus.h"
#include "ui/common/view_options.h"
#include "ui/common/paint_box.h"
#include "ui/common/vertex_labels.h"
#include "ui/common/window_geometry.h"
#include "ui/common/workspace_layout.h"
#include "ui/common/workspace_tools.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QInputDialog>
#include <QShortcut>
#include <QMenuBar>
#include <QPainter>
#include <QAbstractItemView>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

using namespace Qt::StringLiterals;

QPointer<TForm3> space::Form3;

// The order of the calls at the end counts: BuildMenu hands chk7 on and reaches pb1 through
// FollowTurning, and FormCreate measures pb1, so both must exist by then.
TForm3::TForm3()
    : WorkspaceWindow({"Form3", u"Zerkavo - 3D"_s, QRect(376, 118, 646, 399), 11, 225, 68, u"Prostor s tělesem"_s,
                       QString::fromUtf16(space::LogBaseName)})
{
    dlgOpen1 = new QFileDialog(this);
    dlgOpen1->setObjectName(u"dlgOpen1"_s);
    dlgOpen1->setFileMode(QFileDialog::ExistingFile);
    // Worked out once, from the working directory at construction; the save and check commands
    // work theirs out at each click.
    dlgOpen1->setDirectory(QDir::current().filePath(u"objekty"_s));
    // The name field's completion is a window of its own: it closes with the dialog
    // (a name typed and opened with Enter left it over the workspace).
    common::CloseCompletionWithDialog(dlgOpen1);

    BuildStaticPanel();
    BuildDynamicPanel();
    BuildMenu();
    Follow(space::Changes());
    SwitchPanels(false);
    FormCreate();
}

void TForm3::BuildMenu()
{
    mniN1 = common::AddMenu(menuBar(), "mniN1", u"&Soubor"_s);
    mnileso1 = common::AddSubmenu(mniN1, "mnileso1", u"&Těleso"_s);
    mniNatizesouboru1 = common::AddMenuItem(mnileso1, "mniNatizesouboru1", u"&Načti ze souboru"_s, this, &TForm3::mniNatizesouboru1Click);
    mniKrychle1 = common::AddMenuItem(mnileso1, "mniKrychle1", u"&Krychle"_s, this, &TForm3::mniKrychle1Click);
    mniKvdr1 = common::AddMenuItem(mnileso1, "mniKvdr1", u"K&vádr"_s, this, &TForm3::mniKvdr1Click);
    mniKomoljehlan1 = common::AddMenuItem(mnileso1, "mniKomoljehlan1", u"Komolý &jehlan"_s, this, &TForm3::mniKomoljehlan1Click);
    mniZp1 = common::AddMenuItem(mniN1, "mniZp1", u"&Menu"_s, this, &TForm3::mniZp1Click);
    mniasdsad1 = common::AddMenuItem(mniN1, "mniasdsad1", u"&Zavřít"_s, this, &TForm3::mniasdsad1Click);
    common::MakeQuitCommand(mniasdsad1);
    AddEditAndViewMenus(chk7);
    mnisadsad1 = common::AddMenu(menuBar(), "mnisadsad1", u"&Transformovat"_s);
    mnizadavani11 = common::AddMenuItem(mnisadsad1, "mnizadavani11", u"&Staticky"_s, this, &TForm3::mnizadavani11Click);
    mnizadavani21 = common::AddMenuItem(mnisadsad1, "mnizadavani21", u"&Dynamicky"_s, this, &TForm3::mnizadavani21Click);
    // The functions passed here read space's globals when they are called, not now, so they follow
    // the solid through later loads and transformations.
    common::WorkspaceTools tools = common::ToolsOf(space::SpaceHistory(), space::Applied, space::LastSpaceMatrix, space::RestoreOriginal,
                                 [] { return space::OriginalSolid != nullptr; }, space::ApplyOwnMatrix,
                                 QString::fromUtf16(space::LogBaseName), space::SpaceChainKinds(),
                                 [] { return space::VerticesCentre(space::CurrentSolid.get()); }, space::ApplyChain);
    tools.taskFigures = &space::SpaceTaskFigures();
    tools.openTask = [](const common::Task& task) { space::LoadSolidBytes(task.startSolid); };
    tools.vertices = [] {
        // The solid is tested in the loop's condition, so with none loaded the list comes back
        // empty. Vertex 1 lands at index 0: a solid of eight vertices fills indices 0 to 7.
        std::vector<std::array<double, 3>> vertices;
        for (int i = 1; space::CurrentSolid && i <= space::CurrentSolid->GetVertexCount(); ++i)
            vertices.push_back({space::CurrentSolid->GetX(i), space::CurrentSolid->GetY(i), space::CurrentSolid->GetZ(i)});
        return vertices;
    };
    tools.originalVertices = [] {
        std::vector<std::array<double, 3>> vertices;
        for (int i = 1; space::OriginalSolid && i <= space::OriginalSolid->GetVertexCount(); ++i)
            vertices.push_back({space::OriginalSolid->GetX(i), space::OriginalSolid->GetY(i), space::OriginalSolid->GetZ(i)});
        return vertices;
    };
    tools.originalSolid = [] { return space::OriginalSolid ? space::OriginalSolid->FileText() : QByteArray(); };
    // The view's own matrices under the solid's, while the view is one's own.
    tools.composition = [this, solids = std::move(tools.composition)] {
        // The function ToolsOf supplied has been moved into this one, which calls it first and
        // adds to its lines. The two actions are made later, in BuildViewMenu, so the null tests
        // cover a call that comes before.
        QStringList lines = solids();
        if ((mniOtacetPohled1 && mniOtacetPohled1->isChecked()) || (mniPerspektiva1 && mniPerspektiva1->isChecked()))
            lines << QString() << space::ViewCompositionText(ViewInUse());
        return lines;
    };
    AddToolsMenu(std::move(tools));
    mniNastroje1->addSeparator();
    mniUlozitTeleso1 = AddTool("mniUlozitTeleso1", u"&Uložit těleso…"_s, [this] { mniUlozitTeleso1Click(); });
    mniZkontrolovat1 =
        AddTool("mniZkontrolovat1", u"Zkont&rolovat soubor tělesa…"_s, [this] { mniZkontrolovat1Click(); });
    mniNastroje1->addSeparator();
    AddCommonViewOptions(u"prostor"_s);
    mniSkryteHrany1 = AddViewOption("mniSkryteHrany1", u"S&kryté hrany čárkovaně"_s, u"prostor/skryteHrany"_s);
    BuildViewMenu();
}

// Called last from BuildMenu, as it adds to mniNastroje1. Within it, mniOtacetPohled1 and the
// turning keys must be made before the closing call of FollowTurning, which uses them.
void TForm3::BuildViewMenu()
{
    mniNastroje1->addSeparator();
    mniOtacetPohled1 = AddViewOption("mniOtacetPohled1", u"Otáčet pohle&d"_s, u"prostor/otacetPohled"_s);
    // The composition is rewritten as well as the picture, because the view's lines belong to it
    // only while turning or perspective is ticked.
    connect(mniOtacetPohled1, &QAction::toggled, this, [this] {
        FollowTurning();
        RewriteComposition();
    });
    mniVychoziPohled1 = AddTool("mniVychoziPohled1", u"Výc&hozí pohled"_s, [this] { mniVychoziPohled1Click(); });
    mniVychoziPohled1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mniPohled1 = common::AddSubmenu(mniNastroje1, "mniPohled1", u"Poh&led"_s);
    const auto preset = [this](const char* name, const QString& caption, space::ViewPreset which) {
        QAction* action = mniPohled1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // The preset is captured by value: the handler outlives both this helper and its argument.
        connect(action, &QAction::triggered, this, common::Guarded([this, which] { ChooseView(which); }));
        return action;
    };
    mniPohledVychozi1 = preset("mniPohledVychozi1", u"&Výchozí"_s, space::ViewPreset::Default);
    mniPohledZepredu1 = preset("mniPohledZepredu1", u"&Zepředu"_s, space::ViewPreset::Front);
    mniPohledShora1 = preset("mniPohledShora1", u"&Shora"_s, space::ViewPreset::Top);
    mniPohledZboku1 = preset("mniPohledZboku1", u"Z&boku"_s, space::ViewPreset::Side);
    mniPohledIzometricky1 = preset("mniPohledIzometricky1", u"&Izometrický"_s, space::ViewPreset::Isometric);
    mniPohled1->addSeparator();
    // Perspective is a view option of its own, with or without turning.
    mniPerspektiva1 = mniPohled1->addAction(u"&Perspektiva"_s);
    mniPerspektiva1->setObjectName(u"mniPerspektiva1"_s);
    mniPerspektiva1->setCheckable(true);
    // Set before the signal is connected, so that restoring the stored choice neither writes it
    // back nor sets off a redraw.
    mniPerspektiva1->setChecked(common::ViewOption(u"prostor/perspektiva"_s));
    connect(mniPerspektiva1, &QAction::toggled, this, common::Guarded([this] {
                common::SetViewOption(u"prostor/perspektiva"_s, mniPerspektiva1->isChecked());
                ViewChanged();
            }));
    mniVzdalenostOka1 = common::AddMenuItem(mniPohled1, "mniVzdalenostOka1", u"Vz&dálenost oka…"_s, this,
                                            &TForm3::mniVzdalenostOka1Click);
    // Ctrl+arrows turn by 5 degrees, as a drag of 10 pixels does; a field keeps
    // Ctrl+Left and Ctrl+Right for its words.
    const struct {
        Qt::Key key;
        double aboutVertical;
        double aboutHorizontal;
    } keys[] = {{Qt::Key_Left, -5, 0}, {Qt::Key_Right, 5, 0}, {Qt::Key_Up, 0, -5}, {Qt::Key_Down, 0, 5}};
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | k.key), this);
        // The entry is copied into the handler, since the table of keys is gone once this method
        // returns.
        connect(shortcut, &QShortcut::activated, this,
                common::Guarded([this, k] { TurnView(k.aboutVertical, k.aboutHorizontal); }));
        turnKeys_.push_back(shortcut);
    }
    // Connecting to toggled does not fire it, so the keys and the mouse handlers are brought in
    // line with the option's starting state here.
    FollowTurning();
}

// Switches the keys and the mouse together, so that no way of turning stays live without the
// option. The repaint is needed because ViewInUse changes its answer with the same tick, even
// though view_ itself does not change.
void TForm3::FollowTurning()
{
    const bool on = mniOtacetPohled1->isChecked();
    for (QShortcut* key : turnKeys_)
        key->setEnabled(on);
    if (on) {
        // Half a degree a pixel: a drag of 30 pixels across and 10 down turns by 15 degrees about
        // the vertical and 5 about the horizontal.
        pb1->onLeftDrag = [this](int dx, int dy) { TurnView(0.5 * dx, 0.5 * dy); };
        // The pointer's place is ignored; only the notches count.
        pb1->onWheel = [this](int, int, int notches) { ZoomView(notches); };
    } else {
        pb1->onLeftDrag = nullptr;
        pb1->onWheel = nullptr;
    }
    pb1->update();
}

// Every drawing and label takes its view from here, so that all of them agree. With turning off
// the default view stands in and view_ is kept for the next time. Perspective and eye distance are
// laid over either one, so whatever view_ holds in those two fields has no effect.
space::SpaceView TForm3::ViewInUse() const
{
    space::SpaceView view = mniOtacetPohled1 && mniOtacetPohled1->isChecked() ? view_ : space::DefaultView();
    view.perspective = mniPerspektiva1 && mniPerspektiva1->isChecked();
    view.eyeDistance = eyeDistance_;
    return view;
}

// To be called after a change to view_, the eye distance or the perspective option. The update
// only asks for a repaint; the composition quotes the view and has to be rewritten separately.
void TForm3::ViewChanged()
{
    pb1->update();
    RewriteComposition();
}

// Each turn builds on the view reached so far. With the option off nothing is stored, otherwise
// view_ would drift unseen and the picture would jump when turning is ticked again.
void TForm3::TurnView(double aboutVertical, double aboutHorizontal)
{
    if (!mniOtacetPohled1->isChecked())
        return;
    view_ = space::Turned(view_, aboutVertical, aboutHorizontal);
    ViewChanged();
}

void TForm3::ZoomView(int notches)
{
    if (!mniOtacetPohled1->isChecked())
        return;
    // Notches multiply: two in give a factor of 1.5625, two out 0.64, and the two factors cancel
    // each other. No notches give 1.
    view_ = space::Zoomed(view_, std::pow(1.25, notches));
    ViewChanged();
}

// Drops the turning and the zoom but leaves the perspective and the eye distance alone. Unlike
// ChooseView it does not tick the turning option: with it off, ViewInUse gives the default view
// anyway.
void TForm3::mniVychoziPohled1Click()
{
    view_ = space::DefaultView();
    ViewChanged();
}

void TForm3::ChooseView(space::ViewPreset preset)
{
    // A preset keeps the zoom; the default is the fixed projection whole.
    const double zoom = view_.zoom;
    // The zoom has to be read before this line, which replaces the whole view. It is then applied
    // as a factor, so it is kept exactly as long as a preset starts from a zoom of 1.
    view_ = space::PresetView(preset);
    if (preset != space::ViewPreset::Default)
        view_ = space::Zoomed(view_, zoom);
    // Without the tick ViewInUse would go on giving the default view and the preset would not be
    // seen. view_ is set before this, because toggling rewrites the composition at once from the
    // view in use.
    if (!mniOtacetPohled1->isChecked())
        mniOtacetPohled1->setChecked(true);
    ViewChanged();
}

// Takes the distance as it is given; the range is checked by mniVzdalenostOka1Click before the
// call. It is kept with perspective off too and shows once that is ticked.
void TForm3::SetEyeDistance(double distance)
{
    eyeDistance_ = distance;
    ViewChanged();
}

void TForm3::mniVzdalenostOka1Click()
{
    QInputDialog dialog(this);
    dialog.setObjectName(u"dlgVzdalenostOka"_s);
    dialog.setWindowTitle(u"Perspektiva"_s);
    dialog.setLabelText(u"vzdálenost oka"_s);
    // Text rather than a number box, so that the value is written by FormatG and read back by
    // ParseReal, the program's own routines.
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(common::FormatG(eyeDistance_));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<double> distance = common::ParseReal(dialog.textValue());
    // The missing value is tested first, as the comparisons read through the optional. Both limits
    // are themselves allowed. A refusal leaves the old distance in force, with the dialog already
    // closed.
    if (!distance || *distance < space::MinEyeDistance || *distance > space::MaxEyeDistance) {
        common::ReportError(u"Vzdálenost oka má být číslo od %1 do %2."_s.arg(common::FormatG(space::MinEyeDistance),
                                                                            common::FormatG(space::MaxEyeDistance)));
        return;
    }
    SetEyeDistance(*distance);
}

// Sets values that live outside the window, in common and space, so a window made anew starts from
// the same colours and positions whatever was left there. FormResize is called so that the
// screen's centre is set even before a first resize.
void TForm3::FormCreate()
{
    CreateInfoWindow(this);
    common::AxisColor = common::Red;
    common::PolygonColor = common::Black;
    FormResize();
    space::PrevDeformationPos = 0;
    space::PrevTranslationPos = 0;
    space::PrevRotationPos = 0;
    space::PrevScalePos = 50;
}

void TForm3::FormResize()
{
    // Whole pixels, rounded down: a surface 401 wide has its centre at 200.
    space::ScreenCentreX = pb1->width() / 2;
    space::ScreenCentreY = pb1->height() / 2;
}

// Paints from the back to the front: axes, the original, ghosts, the solid, then the names. What
// is drawn later covers what came before, so moving a step changes what stays readable. Only the
// placing of the names runs ahead of its layer, for the sake of the ticks' numbers.
void TForm3::pb1Paint(common::Canvas& canvas)
{
    const QColor background = canvas.Background();
    canvas.SetTextBackground(true, background);
    // "Přehrát" draws the solid before the last matrix, moved as far as it has got.
    std::optional<space::CTeleso> replayed;
    if (const common::Factor* shown = ReplayShown(); shown && space::CurrentSolid && space::Applied.BeforeLast()) {
        space::SpaceMatrix m;
        // Copies as many cells as the matrix has, so the factor must hold at least that many.
        std::copy_n(shown->cells.begin(), m.cells.size(), m.cells.begin());
        // A copy, so that neither the transformation nor the projection touches the solid kept in
        // the history.
        replayed = *space::Applied.BeforeLast();
        // If the matrix cannot be applied, the replay is dropped for this painting and the current
        // solid is drawn in its place.
        if (!replayed->Transform(m))
            replayed.reset();
    }
    // May point into replayed, which must therefore stay as it is for the rest of the painting.
    // Null when there is no solid.
    space::CTeleso* shown = replayed ? &*replayed : space::CurrentSolid.get();
    // The vertices' names are placed first, so that the ticks' numbers keep out
    // of their way, and written last, over everything.
    std::vector<common::PlacedLabel> labels;
    if (shown && mniPopisky1 && mniPopisky1->isChecked())
        labels = PlaceLabels(canvas, *shown);
    // The list is empty without a solid, and the loops below rely on it: they use shown and
    // space::CurrentSolid with no test of their own. A replay requires a current solid too, so one
    // non-null pointer vouches for the other.
    const std::vector<GhostShown> ghosts = shown ? Ghosts() : std::vector<GhostShown>{};
    // A task's target named too, C1, C2, …
    for (const GhostShown& ghost : ghosts)
        if (!ghost.vertices.empty() && mniPopisky1 && mniPopisky1->isChecked() &&
            int(ghost.vertices.size()) == shown->GetVertexCount()) {
            // The target comes as bare vertices, so a copy of the shown solid lends its edges,
            // which PlaceLabels needs to find a free angle. That only makes sense with equal
            // counts, hence the test above. Index 0 of the target goes to vertex 1.
            space::CTeleso target = *shown;
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                target.SetVertex(int(i) + 1, ghost.vertices[i][0], ghost.vertices[i][1], ghost.vertices[i][2]);
            for (common::PlacedLabel& label : PlaceLabels(canvas, target, u"C"))
                labels.push_back(std::move(label));
        }
    if (chk7->isChecked()) {
        // The ticks' numbers keep clear of the ghosts' names too.
        std::vector<common::PlacedLabel> clear = labels;
        // The ghosts' boxes go into a separate list with empty texts: they only keep space free,
        // while labels, which is written at the end, stays without them.
        for (const QRect& box : GhostNameBoxes(canvas, ghosts))
            clear.push_back({box, QString()});
        DrawAxes(canvas, clear);
    }
    if (mniPuvodni1 && mniPuvodni1->isChecked() && space::OriginalSolid) {
        // A copy, because DrawSolid stores projected coordinates in the solid it is given.
        space::CTeleso original = *space::OriginalSolid;
        const QColor tone = OriginalTone(common::ToQColor(common::PolygonColor));
        canvas.SetDashed(true);
        DrawSolid(original, canvas, common::MakeColour(tone.red(), tone.green(), tone.blue()));
        // Dashing is a state of the canvas; left on, it would carry over to whatever is drawn
        // next.
        canvas.SetDashed(false);
    }
    // The chain's ghosts beneath the solid, so that its edges stay whole.
    for (const GhostShown& ghost : ghosts) {
        space::SpaceMatrix m;
        std::copy_n(ghost.product.cells.begin(), m.cells.size(), m.cells.begin());
        // Starts from the current solid, not the one shown, so the ghosts stand still while a
        // replay moves.
        space::CTeleso moved = *space::CurrentSolid;
        if (!ghost.vertices.empty()) {
            // A task's target: the solid's edges between the target's vertices.
            if (int(ghost.vertices.size()) != moved.GetVertexCount())
                continue;
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                moved.SetVertex(int(i) + 1, ghost.vertices[i][0], ghost.vertices[i][1], ghost.vertices[i][2]);
        }
        // The matrix is applied after a target's vertices are put in, so it moves them too. A
        // ghost whose matrix fails is left out, and the others are still drawn.
        if (!moved.Transform(m))
            continue;
        canvas.SetDashed(true);
        DrawSolid(moved, canvas, common::MakeColour(ghost.colour.red(), ghost.colour.green(), ghost.colour.blue()));
        canvas.SetDashed(false);
    }
    if (shown)
        DrawShownSolid(*shown, canvas);
    common::DrawLabels(canvas, labels);
    DrawGhostNames(canvas, ghosts);
    canvas.SetTextBackground(true, background);
    WriteInfoText();
}

// The labels are only read, as places the ticks' numbers must not cover. Axes and ticks are
// projected one by one with the view in use, so they turn and zoom with the solid.
void TForm3::DrawAxes(common::Canvas& canvas, std::span<const common::PlacedLabel> labels)
{
    using namespace space;
    canvas.SetPenColor(common::AxisColor);
    canvas.SetFontColor(common::AxisColor);
    const SpaceScreenMapping screen = ScreenMapping();
    const SpaceView view = ViewInUse();
    const struct {
        SpacePoint end;
        QString label;
    } axes[] = {{{200, 0, 0}, u"+x"_s}, {{0, 200, 0}, u"+y"_s}, {{0, 0, 160}, u"+z"_s}};
    for (const auto& axis : axes) {
        ViewPoint from;
        ViewPoint to;
        // In perspective only a part of the axis may be drawable; the segment's ends are then the
        // cut ones. With no such part, no line is drawn.
        if (ProjectSegment(view, {0, 0, 0}, axis.end, from, to)) {
            canvas.MoveTo(screen.ToScreenX(from.x), screen.ToScreenY(from.y));
            canvas.LineTo(screen.ToScreenX(to.x), screen.ToScreenY(to.y));
        }
        // The name only where the axis's end is seen.
        if (const std::optional<ViewPoint> end = Project(view, axis.end))
            canvas.TextOut(screen.ToScreenX(end->x) - 10, screen.ToScreenY(end->y), axis.label);
    }
    if (mniMrizka1 && mniMrizka1->isChecked()) {
        // "Mřížka": a tick every 50 units along each axis, with its number, short of
        // the axis's name at its end.
        const int height = canvas.TextSize(u"0"_s).height();
        // Half the line's width is added so that a tick shows beside a thick axis as well: 3
        // pixels each way at width 1, 5 at width 4.
        const int mark = 3 + canvas.LineWidth() / 2;
        for (const auto& axis : axes) {
            // Decided by the axis, not by how it lies on the screen: z keeps its level ticks
            // however the view is turned.
            const bool upright = axis.end.z != 0;
            // Each axis has one coordinate that is not zero, so the sum is its length: 0 + 0 + 160
            // for z.
            const double end = axis.end.x + axis.end.y + axis.end.z;
            // The last 25 units are left to the axis's name. On x and y the limit is 175, giving
            // 50, 100 and 150; on z it is 135, giving 50 and 100.
            for (double t = 50; t <= end - 25; t += 50) {
                const SpacePoint p{axis.end.x / end * t, axis.end.y / end * t, axis.end.z / end * t};
                const std::optional<ViewPoint> at = Project(view, p);
                if (!at)
                    continue;
                const int x = screen.ToScreenX(at->x);
                const int y = screen.ToScreenY(at->y);
                const QString text = common::FormatG(t);
                const QSize size = canvas.TextSize(text);
                canvas.MoveTo(upright ? x - mark : x, upright ? y : y - mark);
                canvas.LineTo(upright ? x + mark + 1 : x, upright ? y : y + mark + 1);
                // Beside an upright axis, beneath the others; never over a vertex's name.
                const QRect box = upright ? QRect(QPoint(x + mark + 2, y - height / 2), size)
                                          : QRect(QPoint(x - size.width() / 2, y + mark + 1), size);
                // Only the number gives way to a name; its tick has been drawn already.
                if (!common::HitsLabel(labels, box))
                    canvas.TextOut(box.left(), box.top(), text);
            }
        }
    }
}

// Needs the solid projected with this same view beforehand: the test of InView and the short way
// through ProjX and ProjY both read what ProjectAll stored. Colour and dashing are the caller's.
void TForm3::DrawEdge(common::Canvas& canvas, const space::SpaceView& view, const space::CTeleso& solid, int k)
{
    using namespace space;
    const SpaceScreenMapping screen = ScreenMapping();
    const SolidEdge& edge = solid.Edge(k);
    const SolidVertex& from = solid.Vertex(edge.From);
    const SolidVertex& to = solid.Vertex(edge.To);
    if (from.InView && to.InView) {
        canvas.MoveTo(screen.ToScreenX(from.ProjX), screen.ToScreenY(from.ProjY));
        canvas.LineTo(screen.ToScreenX(to.ProjX), screen.ToScreenY(to.ProjY));
        return;
    }
    // In perspective, an edge towards the eye ends at the plane in front of it.
    ViewPoint a;
    ViewPoint b;
    // Works from the vertices' space coordinates, since an end out of view has no projection to
    // use. False means that no part of the edge can be drawn.
    if (!ProjectSegment(view, {from.X, from.Y, from.Z}, {to.X, to.Y, to.Z}, a, b))
        return;
    canvas.MoveTo(screen.ToScreenX(a.x), screen.ToScreenY(a.y));
    canvas.LineTo(screen.ToScreenX(b.x), screen.ToScreenY(b.y));
}

// Projects the solid in place, which is why it takes a solid it may change and why callers pass
// copies of those they want untouched. It sets the colour but leaves the dashing as the caller has
// it.
void TForm3::DrawSolid(space::CTeleso& solid, common::Canvas& canvas, common::ColourValue colour)
{
    using namespace space;
    const SpaceView view = ViewInUse();
    solid.ProjectAll(view);
    canvas.SetPenColor(colour);
    for (int k = 1; k <= solid.GetEdgeCount(); ++k)
        if (solid.Edge(k).Visible)
            DrawEdge(canvas, view, solid, k);
}

// With the option off this is a plain DrawSolid. With it on, the edges are sorted into hidden and
// seen for the view in use and drawn in two passes.
void TForm3::DrawShownSolid(space::CTeleso& solid, common::Canvas& canvas)
{
    using namespace space;
    if (!mniSkryteHrany1 || !mniSkryteHrany1->isChecked()) {
        DrawSolid(solid, canvas, common::PolygonColor);
    } else {
        // The hidden edges first, so that a visible edge over one stays whole; the
        // faces turned away are those of the view in use.
        const SpaceView view = ViewInUse();
        solid.ProjectAll(view);
        // Indexed by the edge's own number, from 1, like solid.Edge.
        const EdgeSet hidden = HiddenEdges(solid, ViewerOf(view));
        canvas.SetPenColor(common::PolygonColor);
        for (const bool dashed : {true, false}) {
            canvas.SetDashed(dashed);
            // The passes share the edges out: each visible edge matches exactly one of the two
            // values and is drawn once.
            for (int k = 1; k <= solid.GetEdgeCount(); ++k)
                if (solid.Edge(k).Visible && hidden[static_cast<std::size_t>(k)] == dashed)
                    DrawEdge(canvas, view, solid, k);
        }
        canvas.SetDashed(false);
    }
}

// Returns one label for each vertex in view, in the vertices' order, so an entry's index is not a
// vertex number once one is left out. The edges' pixels are worked out first, then each vertex
// gathers the directions its edges take and PlaceVertexLabel picks the place. Nothing is drawn,
// but the solid's projection is overwritten.
std::vector<common::PlacedLabel> TForm3::PlaceLabels(const common::Canvas& canvas, space::CTeleso& solid,
                                                     QStringView prefix) const
{
    // Each vertex named as in Info, in the widest angle its edges leave free.
    using namespace space;
    const SpaceView view = ViewInUse();
    solid.ProjectAll(view);
    const SpaceScreenMapping screen = ScreenMapping();
    const auto at = [&](int i) {
        const SolidVertex& v = solid.Vertex(i);
        return QPointF(screen.ToScreenX(v.ProjX), screen.ToScreenY(v.ProjY));
    };
    // Each vertex's pixel once.
    const int n = solid.GetVertexCount();
    // Index 0 stays unused so that a vertex's number is its index; the same goes for the edges'
    // segments below.
    std::vector<QPointF> pixels(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int i = 1; i <= n; ++i)
        pixels[static_cast<std::size_t>(i)] = at(i);
    const auto pixel = [&](int i) { return i >= 1 && i <= n ? pixels[static_cast<std::size_t>(i)] : at(i); };
    // Each edge's two ends as drawn (in perspective cut in front of the eye); none
    // for an edge not drawn at all.
    const int edgeCount = solid.GetEdgeCount();
    std::vector<std::optional<std::pair<QPointF, QPointF>>> segments(static_cast<std::size_t>(std::max(edgeCount, 0)) + 1);
    for (int k = 1; k <= edgeCount; ++k) {
        const SolidEdge& edge = solid.Edge(k);
        const SolidVertex& from = solid.Vertex(edge.From);
        const SolidVertex& to = solid.Vertex(edge.To);
        ViewPoint a;
        ViewPoint b;
        if (from.InView && to.InView)
            segments[static_cast<std::size_t>(k)].emplace(pixel(edge.From), pixel(edge.To));
        else if (ProjectSegment(view, {from.X, from.Y, from.Z}, {to.X, to.Y, to.Z}, a, b))
            segments[static_cast<std::size_t>(k)].emplace(QPointF(screen.ToScreenX(a.x), screen.ToScreenY(a.y)),
                                                          QPointF(screen.ToScreenX(b.x), screen.ToScreenY(b.y)));
    }
    // The edges that may pass by each vertex, and each vertex's own, each in the
    // edges' order: a vertex looks at those alone, as at every edge in turn.
    std::vector<common::SegmentsNear::Segment> drawn;
    // The edge's number travels with its segment, as edges that cannot be drawn are left out and
    // the position here no longer tells it.
    drawn.reserve(static_cast<std::size_t>(std::max(edgeCount, 0)));
    for (int k = 1; k <= edgeCount; ++k)
        if (const auto& segment = segments[static_cast<std::size_t>(k)])
            drawn.push_back({k, segment->first, segment->second});
    std::vector<QPointF> named;
    named.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 1; i <= n; ++i)
        if (solid.Vertex(i).InView)
            named.push_back(pixel(i));
    // The reach of 2 pixels has to match the tolerance in the loop below: a smaller one here would
    // keep an edge from ever being tested there.
    const common::SegmentsNear near(drawn, named, 2.0);
    std::vector<std::pair<int, int>> ends;
    // Two entries an edge, one under each end, so each vertex finds the edges that start or finish
    // in it.
    ends.reserve(2 * static_cast<std::size_t>(std::max(edgeCount, 0)));
    for (int k = 1; k <= edgeCount; ++k) {
        const SolidEdge& edge = solid.Edge(k);
        ends.emplace_back(edge.From, k);
        ends.emplace_back(edge.To, k);
    }
    // One bucket more than there are vertices, because the numbers run from 1 to n and bucket 0 is
    // unused.
    const common::Buckets own(ends, n + 1);
    std::vector<common::PlacedLabel> labels;
    labels.reserve(static_cast<std::size_t>(solid.GetVertexCount()));
    // Kept outside the loop so that its storage is used again for each vertex.
    std::vector<int> looked;
    for (int i = 1; i <= solid.GetVertexCount(); ++i) {
        // A vertex at or behind the eye is not drawn, nor named.
        if (!solid.Vertex(i).InView)
            continue;
        const QPointF p = pixel(i);
        const std::span<const int> passing = near.Near(p);
        looked.assign(passing.begin(), passing.end());
        const std::span<const int> ownEdges = own.Of(i);
        looked.insert(looked.end(), ownEdges.begin(), ownEdges.end());
        // An edge ending in the vertex can come from both lists, and two equal numbers must be
        // neighbours for unique to drop one. Passing 3, 7 and own 3, 5 become 3, 5, 7. Otherwise
        // the edge would count twice and use up room in the array.
        std::sort(looked.begin(), looked.end());
        looked.erase(std::unique(looked.begin(), looked.end()), looked.end());
        std::array<QPointF, 16> edges{};
        std::size_t count = 0;
        for (const int k : looked) {
            // Stops while two places might still be needed, as an edge passing through adds two
            // directions. At a count of 14 both fit, in places 14 and 15; at 15 only one is left
            // and the search ends. Further edges are then not considered.
            if (count + 1 >= edges.size())
                break;
            const auto& segment = segments[static_cast<std::size_t>(k)];
            if (!segment)
                continue;
            const SolidEdge& edge = solid.Edge(k);
            const QPointF a = segment->first;
            const QPointF b = segment->second;
            if (edge.From == i || edge.To == i) {
                // The direction from the vertex to the edge's other end, in pixels.
                edges[count++] = (edge.From == i ? b : a) - p;
                continue;
            }
            // An edge drawn through the vertex's pixel leaves it both ways too.
            if (p.x() < std::min(a.x(), b.x()) - 2 || p.x() > std::max(a.x(), b.x()) + 2 ||
                p.y() < std::min(a.y(), b.y()) - 2 || p.y() > std::max(a.y(), b.y()) + 2)
                continue;
            const QPointF ab = b - a;
            const double length2 = QPointF::dotProduct(ab, ab);
            // Finds the point of the edge nearest to the vertex. With a = (0, 0), b = (10, 0) and
            // p = (4, 1), t is 40 / 100 = 0.4 and the point (4, 0), 1 pixel away, so the
            // directions (-4, -1) and (6, -1) are added. The clamp keeps the point between the
            // ends, and an edge seen as a single pixel takes t = 0 instead of dividing by zero.
            const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
            const QPointF nearest = a + t * ab;
            if (common::Within(nearest.x() - p.x(), nearest.y() - p.y(), 2.0)) {
                edges[count++] = a - p;
                edges[count++] = b - p;
            }
        }
        // Only the part of the array filled for this vertex is passed on; a vertex with no edges
        // gives an empty span.
        labels.push_back(common::PlaceVertexLabel(canvas, p, std::span(edges.data(), count), common::VertexName(prefix, i)));
    }
    return labels;
}

// Hands over two functions instead of a finished text. They read the current solid and the last
// matrix when called, and the solid they pass on may be null. Without an info window there is
// nothing to do.
void TForm3::WriteInfoText()
{
    // As in the plane: made from the state as it is when the window shows it.
    if (common::Form6)
        common::Form6->SetLines([] { return space::SpaceInfoText(space::CurrentSolid.get(), space::LastSpaceMatrix); },
                                [] { return space::SpaceInfoInputs(space::CurrentSolid.get(), space::LastSpaceMatrix); });
}

void TForm3::LoadSolid(const QString& path)
{
    // Has to be a named variable: it lives to the end of the method and so spans the load, while
    // an unnamed one would be gone before the load began.
    const space::Action action;
    space::LoadCurrentSolid(path);
}

void TForm3::mniNatizesouboru1Click()
{
    // The list is tested before its first entry is taken, since constFirst must not be called on
    // an empty one.
    if (dlgOpen1->exec() == QDialog::Accepted && !dlgOpen1->selectedFiles().isEmpty())
        LoadSolid(dlgOpen1->selectedFiles().constFirst());
}

// This path and the two below are relative, so the files are looked for from the program's working
// directory.
void TForm3::mniKrychle1Click() { LoadSolid(u"./objekty/krychle.txt"_s); }

void TForm3::mniKvdr1Click() { LoadSolid(u"./objekty/kvadr.txt"_s); }

void TForm3::mniKomoljehlan1Click() { LoadSolid(u"./objekty/komjehlan.txt"_s); }

// Closes this window alone, where mniasdsad1Click ends the whole program.
void TForm3::mniZp1Click() { close(); }

void TForm3::mniUlozitTeleso1Click()
{
    // Tested before the dialog opens, so that no name is asked for in vain and FileText below has
    // a solid to work on.
    if (!space::CurrentSolid) {
        common::ReportError(u"Není co uložit: není načteno žádné těleso."_s);
        return;
    }
    const QString path = common::ChooseFile(this, "dlgUlozitTeleso", u"Uložit těleso"_s, QFileDialog::AcceptSave,
                                            QDir::current().filePath(u"objekty"_s), {u"Těleso (*.txt)"_s});
    common::SaveChosenFile(path, space::CurrentSolid->FileText());
}

// Reports on a chosen file without going through LoadSolid, so no action is started and the solid
// in the workspace is not replaced by it.
void TForm3::mniZkontrolovat1Click()
{
    const QString path =
        common::ChooseFile(this, "dlgZkontrolovat", u"Zkontrolovat soubor tělesa"_s, QFileDialog::AcceptOpen,
                           QDir::current().filePath(u"objekty"_s), {u"Těleso (*.txt)"_s, u"Všechny soubory (*)"_s});
    if (path.isEmpty())
        return;
    common::ShowPlainMessage(this, u"Zkontrolovat soubor tělesa"_s,
                             space::CheckSolidFile(path, QDir::toNativeSeparators(path)).lines.join(u'\n'));
}

void TForm3::mniasdsad1Click() { common::EndProgram(); }

void TForm3::btn2Click()
{
    // Spans the discarding in the same way as the load in LoadSolid.
    const space::Action action;
    space::DiscardSolid();
}
