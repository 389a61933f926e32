#pragma once

#include "model/common/colours.h"
#include "model/plane/world_mapping.h"
#include "model/plane/polygon.h"
#include "ui/common/vertex_labels.h"
#include "ui/common/workspace_window.h"

#include <QPointer>
#include <optional>
#include <QLineF>
#include <span>
#include <utility>
#include <vector>

class QGroupBox;
class VerticesDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The plane workspace's window: the polygon view, its menus and the two panels.
class TForm2 : public common::WorkspaceWindow {
    Q_OBJECT
public:
    TForm2();

    // The range shown: WorldWindow, widened on one axis with "Stejné měřítko os".
    plane::WorldRect ShownWorld() const;
    // The mapping between the range shown and ScreenRect as they stand.
    plane::WorldScreenMapping Mapping() const;

    void FormCreate();
    void FormResize() override;
    void FormClose() override;
    void pb1Paint(common::Canvas& canvas) override;
    void pb1MouseDown(Qt::MouseButton button, int x, int y);
    void btn2Click() override;
    void chk9Click();
    // "Mřížka": light lines at a round step beneath everything, with their
    // numbers, none of them over a vertex's name.
    // The grid's lines across (x) and down (y) for a shown range: those "Mřížka"
    // draws and clicks snap to.
    std::pair<plane::AxisGrid, plane::AxisGrid> GridsOf(const plane::WorldRect& world) const;
    // The world point of the grid's crossing nearest to pixel (x, y); none when
    // the range has no usable grid.
    std::optional<plane::PlanePoint> SnappedPoint(int x, int y) const;
    void DrawGrid(common::Canvas& canvas, std::span<const common::PlacedLabel> labels = {},
                  std::span<const QLineF> lines = {});
    // The lines the figure is drawn with and the centre's "S", which the grid's numbers keep clear of.
    void FigureLines(const common::Canvas& canvas, const plane::CPolygon& polygon, std::vector<QLineF>& lines,
                     std::vector<common::PlacedLabel>& texts) const;
    // The polygon drawn: the current one, or during "Přehrát" the one before the
    // last matrix moved as far as the replay has got; none before the first.
    std::optional<plane::CPolygon> ShownPolygon() const;
    // "Popisky vrcholů": the names of the polygon's vertices where they are written.
    std::vector<common::PlacedLabel> PlaceLabels(const common::Canvas& canvas, const plane::CPolygon& polygon,
                                                 QStringView prefix = u"V") const;
    void DrawAxes(common::Canvas& canvas);
    void DrawPolygon(common::Canvas& canvas);
    // The Info text, rewritten by every drawing of the polygon.
    void WriteInfoText() override;
    // A polygon dashed in `colour`: the original beneath the current one (in a
    // lighter tone), a chain's ghost.
    void DrawDashed(common::Canvas& canvas, const plane::CPolygon& polygon, common::ColourValue colour);

    void Zp1Click();
    void asdsad1Click();
    void mniRozsahos1Click();
    // "Uložit polygon…" and "Načíst polygon…" (Nástroje).
    void mniUlozitPolygon1Click();
    void mniNacistPolygon1Click();
    void zadavani11Click();
    void zadavani21Click();

    // Static panel.
    void btn1Click();
    void edtExit(QLineEdit* sender);
    // Each box enables its field: translation, rotation, scaling, shear.
    void chk3Click();
    void chk4Click();
    void chk1Click();
    void chk2Click();
    void chk5Click();
    void chk6Click();
    void chk7Click();
    void chk8Click();

    // Dynamic panel, group by group: rotation, translation, scaling, shear.
    void rb1Click();
    void rb2Click();
    void trckbr2Change();
    void rb3Click();
    void rb4Click();
    void trckbr1Change();
    void rb6Click();
    void rb7Click();
    void trckbr4Change();
    void rb5Click();
    void rb8Click();
    void trckbr3Change();

    plane::WorldRect WorldWindow;
    plane::ScreenRectangle ScreenRect;

    QPushButton* btn2;
    QCheckBox* chk9;

    // The static panel, group by group.
    QGroupBox* grp1; // translation
    QCheckBox* chk3;
    QLineEdit* edt1;
    QCheckBox* chk4;
    QLineEdit* edt2;
    QGroupBox* grp2; // rotation
    QCheckBox* chk1;
    QLineEdit* edt3;
    QCheckBox* chk2;
    QLineEdit* edt4;
    QGroupBox* grp3; // scaling
    QCheckBox* chk5;
    QLineEdit* edt5;
    QCheckBox* chk6;
    QLineEdit* edt6;
    QGroupBox* grp4; // shear
    QCheckBox* chk7;
    QLineEdit* edt7;
    QCheckBox* chk8;
    QLineEdit* edt8;
    QPushButton* btn1;

    // The dynamic panel, group by group.
    QGroupBox* grp5; // rotation
    QRadioButton* rb1;
    QRadioButton* rb2;
    QSlider* trckbr2;
    QGroupBox* grp6; // translation
    QRadioButton* rb3;
    QRadioButton* rb4;
    QSlider* trckbr1;
    QGroupBox* grp8; // scaling
    QRadioButton* rb6;
    QRadioButton* rb7;
    QSlider* trckbr4;
    QGroupBox* grp7; // shear
    QRadioButton* rb5;
    QRadioButton* rb8;
    QSlider* trckbr3;

    QMenu* N1;
    QMenu* sadsad1;
    QAction* Zp1;
    QAction* asdsad1;
    QAction* mniRozsahos1;
    // "Stejné měřítko os" (Nástroje): one unit as long on x as on y.
    QAction* mniStejneMeritko1 = nullptr;
    // "Přichytit k mřížce" (Nástroje): a left click puts the vertex on the grid's
    // nearest crossing, Shift held where clicked.
    QAction* mniPrichytit1 = nullptr;
    // The range: "Přiblížit" (Ctrl++) and "Oddálit" (Ctrl+-) about the surface's
    // centre, "Přizpůsobit" (Ctrl+0) to the figure; the wheel and the middle
    // button on the surface.
    QAction* mniPriblizit1 = nullptr;
    QAction* mniOddalit1 = nullptr;
    QAction* mniPrizpusobit1 = nullptr;
    static constexpr double ZoomNotch = 1.25;
    // "Souřadnice ukazatele" (Nástroje): the pointer's world coordinates (snapped
    // when snapping is on) in a corner of the surface, never on paper.
    QAction* mniSouradnice1 = nullptr;
    // What the corner says now, "x = 12,50 ; y = -3,25"; empty when nothing.
    QString PointerText() const;
    // The range set as "Rozsah os" sets it (the same refusal, common::RangeError).
    void SetRange(const plane::WorldRect& range);
    // Zoomed by `factor` (above 1: in) about pixel (x, y), or the surface's centre.
    void ZoomAt(int x, int y, double factor);
    void ZoomAtCentre(double factor);
    // Moved with the picture by (dx, dy) pixels.
    void Pan(int dx, int dy);
    // To the figure's bounding box grown by 10 % of its width and height each side.
    void FitToFigure();
    QAction* mniUlozitPolygon1 = nullptr;
    QAction* mniNacistPolygon1 = nullptr;
    // "Vrcholy…" (Ctrl+T): the vertices in a table; its dialog, made when first opened.
    QAction* mniVrcholy1 = nullptr;
    VerticesDialog* Vertices = nullptr;
    QAction* zadavani11;
    QAction* zadavani21;

private:
    std::optional<QPoint> pointer_;
    void BuildMenu();
    void BuildStaticPanel();
    void BuildDynamicPanel();
};

namespace plane {
// The one plane window while it exists.
extern QPointer<TForm2> Form2;
} // namespace plane
