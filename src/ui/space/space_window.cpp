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
#include "ui/common/app_windows.h"
#include "ui/common/colour_dialog.h"
#include "ui/common/error_report.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/info_window.h"
#include "ui/common/log_viewer.h"
#include "ui/common/menus.h"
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

TForm3::TForm3()
    : WorkspaceWindow({"Form3", u"Zerkavo - 3D"_s, QRect(376, 118, 646, 399), 11, 225, 68, u"Prostor s tělesem"_s,
                       QString::fromUtf16(space::LogBaseName)})
{
    dlgOpen1 = new QFileDialog(this);
    dlgOpen1->setObjectName(u"dlgOpen1"_s);
    dlgOpen1->setFileMode(QFileDialog::ExistingFile);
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
    common::WorkspaceTools tools = common::ToolsOf(space::SpaceHistory(), space::Applied, space::LastSpaceMatrix, space::RestoreOriginal,
                                 [] { return space::OriginalSolid != nullptr; }, space::ApplyOwnMatrix,
                                 QString::fromUtf16(space::LogBaseName), space::SpaceChainKinds(),
                                 [] { return space::VerticesCentre(space::CurrentSolid.get()); }, space::ApplyChain);
    tools.taskFigures = &space::SpaceTaskFigures();
    tools.openTask = [](const common::Task& task) { space::LoadSolidBytes(task.startSolid); };
    tools.vertices = [] {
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
    AddToolsMenu(std::move(tools));
    mniNastroje1->addSeparator();
    mniUlozitTeleso1 = AddTool("mniUlozitTeleso1", u"&Uložit těleso…"_s, [this] { mniUlozitTeleso1Click(); });
    mniZkontrolovat1 =
        AddTool("mniZkontrolovat1", u"Zkont&rolovat soubor tělesa…"_s, [this] { mniZkontrolovat1Click(); });
    mniNastroje1->addSeparator();
    AddCommonViewOptions(u"prostor"_s);
    mniSkryteHrany1 = AddViewOption("mniSkryteHrany1", u"S&kryté hrany čárkovaně"_s, u"prostor/skryteHrany"_s);
}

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
    space::ScreenCentreX = pb1->width() / 2;
    space::ScreenCentreY = pb1->height() / 2;
}

void TForm3::pb1Paint(common::Canvas& canvas)
{
    const QColor background = canvas.Background();
    canvas.SetTextBackground(true, background);
    // "Přehrát" draws the solid before the last matrix, moved as far as it has got.
    std::optional<space::CTeleso> replayed;
    if (const common::Factor* shown = ReplayShown(); shown && space::CurrentSolid && space::Applied.BeforeLast()) {
        space::SpaceMatrix m;
        std::copy_n(shown->cells.begin(), m.cells.size(), m.cells.begin());
        replayed = *space::Applied.BeforeLast();
        if (!replayed->Transform(m))
            replayed.reset();
    }
    space::CTeleso* shown = replayed ? &*replayed : space::CurrentSolid.get();
    // The vertices' names are placed first, so that the ticks' numbers keep out
    // of their way, and written last, over everything.
    std::vector<common::PlacedLabel> labels;
    if (shown && mniPopisky1 && mniPopisky1->isChecked())
        labels = PlaceLabels(canvas, *shown);
    const std::vector<GhostShown> ghosts = shown ? Ghosts() : std::vector<GhostShown>{};
    // A task's target named too, C1, C2, …
    for (const GhostShown& ghost : ghosts)
        if (!ghost.vertices.empty() && mniPopisky1 && mniPopisky1->isChecked() &&
            int(ghost.vertices.size()) == shown->GetVertexCount()) {
            space::CTeleso target = *shown;
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                target.SetVertex(int(i) + 1, ghost.vertices[i][0], ghost.vertices[i][1], ghost.vertices[i][2]);
            for (common::PlacedLabel& label : PlaceLabels(canvas, target, u"C"))
                labels.push_back(std::move(label));
        }
    if (chk7->isChecked()) {
        // The ticks' numbers keep clear of the ghosts' names too.
        std::vector<common::PlacedLabel> clear = labels;
        for (const QRect& box : GhostNameBoxes(canvas, ghosts))
            clear.push_back({box, QString()});
        DrawAxes(canvas, clear);
    }
    if (mniPuvodni1 && mniPuvodni1->isChecked() && space::OriginalSolid) {
        space::CTeleso original = *space::OriginalSolid;
        const QColor tone = OriginalTone(common::ToQColor(common::PolygonColor));
        canvas.SetDashed(true);
        DrawSolid(original, canvas, common::MakeColour(tone.red(), tone.green(), tone.blue()));
        canvas.SetDashed(false);
    }
    // The chain's ghosts beneath the solid, so that its edges stay whole.
    for (const GhostShown& ghost : ghosts) {
        space::SpaceMatrix m;
        std::copy_n(ghost.product.cells.begin(), m.cells.size(), m.cells.begin());
        space::CTeleso moved = *space::CurrentSolid;
        if (!ghost.vertices.empty()) {
            // A task's target: the solid's edges between the target's vertices.
            if (int(ghost.vertices.size()) != moved.GetVertexCount())
                continue;
            for (std::size_t i = 0; i < ghost.vertices.size(); ++i)
                moved.SetVertex(int(i) + 1, ghost.vertices[i][0], ghost.vertices[i][1], ghost.vertices[i][2]);
        }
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

void TForm3::DrawAxes(common::Canvas& canvas, std::span<const common::PlacedLabel> labels)
{
    using namespace space;
    canvas.SetPenColor(common::AxisColor);
    canvas.SetFontColor(common::AxisColor);
    const SpaceScreenMapping screen = ScreenMapping();
    const struct {
        SpacePoint end;
        QString label;
    } axes[] = {{{200, 0, 0}, u"+x"_s}, {{0, 200, 0}, u"+y"_s}, {{0, 0, 160}, u"+z"_s}};
    for (const auto& axis : axes) {
        const int x = screen.ToScreenX(ProjectX(axis.end.x, axis.end.y, axis.end.z));
        const int y = screen.ToScreenY(ProjectY(axis.end.x, axis.end.y, axis.end.z));
        canvas.MoveTo(screen.ToScreenX(ProjectX(0, 0, 0)), screen.ToScreenY(ProjectY(0, 0, 0)));
        canvas.LineTo(x, y);
        canvas.TextOut(x - 10, y, axis.label);
    }
    if (mniMrizka1 && mniMrizka1->isChecked()) {
        // "Mřížka": a tick every 50 units along each axis, with its number, short of
        // the axis's name at its end.
        const int height = canvas.TextSize(u"0"_s).height();
        const int mark = 3 + canvas.LineWidth() / 2;
        for (const auto& axis : axes) {
            const bool upright = axis.end.z != 0;
            const double end = axis.end.x + axis.end.y + axis.end.z;
            for (double t = 50; t <= end - 25; t += 50) {
                const SpacePoint p{axis.end.x / end * t, axis.end.y / end * t, axis.end.z / end * t};
                const int x = screen.ToScreenX(ProjectX(p.x, p.y, p.z));
                const int y = screen.ToScreenY(ProjectY(p.x, p.y, p.z));
                const QString text = common::FormatG(t);
                const QSize size = canvas.TextSize(text);
                canvas.MoveTo(upright ? x - mark : x, upright ? y : y - mark);
                canvas.LineTo(upright ? x + mark + 1 : x, upright ? y : y + mark + 1);
                // Beside an upright axis, beneath the others; never over a vertex's name.
                const QRect box = upright ? QRect(QPoint(x + mark + 2, y - height / 2), size)
                                          : QRect(QPoint(x - size.width() / 2, y + mark + 1), size);
                if (!common::HitsLabel(labels, box))
                    canvas.TextOut(box.left(), box.top(), text);
            }
        }
    }
}

void TForm3::DrawSolid(space::CTeleso& solid, common::Canvas& canvas, common::ColourValue colour)
{
    using namespace space;
    solid.ProjectAll();
    const SpaceScreenMapping screen = ScreenMapping();
    canvas.SetPenColor(colour);
    for (int k = 1; k <= solid.GetEdgeCount(); ++k) {
        const SolidEdge& edge = solid.Edge(k);
        if (!edge.Visible)
            continue;
        const SolidVertex& from = solid.Vertex(edge.From);
        const SolidVertex& to = solid.Vertex(edge.To);
        canvas.MoveTo(screen.ToScreenX(from.ProjX), screen.ToScreenY(from.ProjY));
        canvas.LineTo(screen.ToScreenX(to.ProjX), screen.ToScreenY(to.ProjY));
    }
}

void TForm3::DrawShownSolid(space::CTeleso& solid, common::Canvas& canvas)
{
    using namespace space;
    if (!mniSkryteHrany1 || !mniSkryteHrany1->isChecked()) {
        DrawSolid(solid, canvas, common::PolygonColor);
    } else {
        // The hidden edges first, so that a visible edge over one stays whole.
        solid.ProjectAll();
        const EdgeSet hidden = HiddenEdges(solid);
        const SpaceScreenMapping screen = ScreenMapping();
        canvas.SetPenColor(common::PolygonColor);
        for (const bool dashed : {true, false}) {
            canvas.SetDashed(dashed);
            for (int k = 1; k <= solid.GetEdgeCount(); ++k) {
                const SolidEdge& edge = solid.Edge(k);
                if (!edge.Visible || hidden[static_cast<std::size_t>(k)] != dashed)
                    continue;
                const SolidVertex& from = solid.Vertex(edge.From);
                const SolidVertex& to = solid.Vertex(edge.To);
                canvas.MoveTo(screen.ToScreenX(from.ProjX), screen.ToScreenY(from.ProjY));
                canvas.LineTo(screen.ToScreenX(to.ProjX), screen.ToScreenY(to.ProjY));
            }
        }
        canvas.SetDashed(false);
    }
}

std::vector<common::PlacedLabel> TForm3::PlaceLabels(const common::Canvas& canvas, space::CTeleso& solid,
                                                     QStringView prefix) const
{
    // Each vertex named as in Info, in the widest angle its edges leave free.
    using namespace space;
    solid.ProjectAll();
    const SpaceScreenMapping screen = ScreenMapping();
    const auto at = [&](int i) {
        const SolidVertex& v = solid.Vertex(i);
        return QPointF(screen.ToScreenX(v.ProjX), screen.ToScreenY(v.ProjY));
    };
    // Each vertex's pixel once: every vertex looks at every edge.
    const int n = solid.GetVertexCount();
    std::vector<QPointF> pixels(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int i = 1; i <= n; ++i)
        pixels[static_cast<std::size_t>(i)] = at(i);
    const auto pixel = [&](int i) { return i >= 1 && i <= n ? pixels[static_cast<std::size_t>(i)] : at(i); };
    std::vector<common::PlacedLabel> labels;
    labels.reserve(static_cast<std::size_t>(solid.GetVertexCount()));
    for (int i = 1; i <= solid.GetVertexCount(); ++i) {
        const QPointF p = pixel(i);
        std::array<QPointF, 16> edges{};
        std::size_t count = 0;
        for (int k = 1; k <= solid.GetEdgeCount() && count + 1 < edges.size(); ++k) {
            const SolidEdge& edge = solid.Edge(k);
            if (edge.From == i || edge.To == i) {
                edges[count++] = pixel(edge.From == i ? edge.To : edge.From) - p;
                continue;
            }
            // An edge drawn through the vertex's pixel leaves it both ways too.
            const QPointF a = pixel(edge.From);
            const QPointF b = pixel(edge.To);
            if (p.x() < std::min(a.x(), b.x()) - 2 || p.x() > std::max(a.x(), b.x()) + 2 ||
                p.y() < std::min(a.y(), b.y()) - 2 || p.y() > std::max(a.y(), b.y()) + 2)
                continue;
            const QPointF ab = b - a;
            const double length2 = QPointF::dotProduct(ab, ab);
            const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
            const QPointF nearest = a + t * ab;
            if (std::hypot(nearest.x() - p.x(), nearest.y() - p.y()) < 2.0) {
                edges[count++] = a - p;
                edges[count++] = b - p;
            }
        }
        labels.push_back(common::PlaceVertexLabel(canvas, p, std::span(edges.data(), count), prefix.toString() + QString::number(i)));
    }
    return labels;
}

void TForm3::WriteInfoText()
{
    // As in the plane: made from the state as it is when the window shows it.
    if (common::Form6)
        common::Form6->SetLines([] { return space::SpaceInfoText(space::CurrentSolid.get(), space::LastSpaceMatrix); });
}

void TForm3::LoadSolid(const QString& path)
{
    const space::Action action;
    space::LoadCurrentSolid(path);
}

void TForm3::mniNatizesouboru1Click()
{
    if (dlgOpen1->exec() == QDialog::Accepted && !dlgOpen1->selectedFiles().isEmpty())
        LoadSolid(dlgOpen1->selectedFiles().constFirst());
}

void TForm3::mniKrychle1Click() { LoadSolid(u"./objekty/krychle.txt"_s); }

void TForm3::mniKvdr1Click() { LoadSolid(u"./objekty/kvadr.txt"_s); }

void TForm3::mniKomoljehlan1Click() { LoadSolid(u"./objekty/komjehlan.txt"_s); }

void TForm3::mniZp1Click() { close(); }

void TForm3::mniUlozitTeleso1Click()
{
    if (!space::CurrentSolid) {
        common::ReportError(u"Není co uložit: není načteno žádné těleso."_s);
        return;
    }
    const QString path = common::ChooseFile(this, "dlgUlozitTeleso", u"Uložit těleso"_s, QFileDialog::AcceptSave,
                                            QDir::current().filePath(u"objekty"_s), {u"Těleso (*.txt)"_s});
    common::SaveChosenFile(path, space::CurrentSolid->FileText());
}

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
    const space::Action action;
    space::DiscardSolid();
}
