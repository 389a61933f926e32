#pragma once

#include "model/common/colours.h"
#include "model/space/space_view.h"
#include "ui/common/vertex_labels.h"
#include "ui/common/workspace_window.h"

#include <QPointer>
#include <span>
#include <vector>

class QFileDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShortcut;
class QSlider;

namespace space {
class CTeleso;
}

// The space workspace's window: the wire-frame view, its menus and the two panels.
class TForm3 : public common::WorkspaceWindow {
    Q_OBJECT
public:
    TForm3();

    void FormCreate();
    void FormResize() override;
    void pb1Paint(common::Canvas& canvas) override;
    // The axes with their names; with "Mřížka" their ticks and numbers, none of
    // them over a vertex's name.
    void DrawAxes(common::Canvas& canvas, std::span<const common::PlacedLabel> labels = {});
    void DrawSolid(space::CTeleso& solid, common::Canvas& canvas, common::ColourValue colour);
    // The solid shown, its hidden edges dashed when asked for.
    void DrawShownSolid(space::CTeleso& solid, common::Canvas& canvas);
    // "Popisky vrcholů": the names of the solid's vertices where they are written.
    std::vector<common::PlacedLabel> PlaceLabels(const common::Canvas& canvas, space::CTeleso& solid,
                                                 QStringView prefix = u"V") const;
    void WriteInfoText() override;
    void LoadSolid(const QString& path);

    // The view the surface draws with: the fixed projection unless "Otáčet
    // pohled" is on, then the view turned and zoomed so far; in perspective with
    // "Perspektiva".
    space::SpaceView ViewInUse() const;
    // While "Otáčet pohled" is on: a drag, a wheel's notches, Ctrl+arrows.
    void TurnView(double aboutVertical, double aboutHorizontal);
    void ZoomView(int notches);
    // "Výchozí pohled" and the presets of "Pohled" (a preset turns the option on).
    void mniVychoziPohled1Click();
    void ChooseView(space::ViewPreset preset);
    // "Vzdálenost oka…": the eye's distance for "Perspektiva".
    void mniVzdalenostOka1Click();
    double EyeDistance() const { return eyeDistance_; }
    void SetEyeDistance(double distance);

    void mniNatizesouboru1Click();
    void mniKrychle1Click();
    void mniKvdr1Click();
    void mniKomoljehlan1Click();
    void mniZp1Click();
    // "Uložit těleso…" and "Zkontrolovat soubor tělesa…" (Nástroje).
    void mniUlozitTeleso1Click();
    void mniZkontrolovat1Click();
    void mniasdsad1Click();
    void btn2Click() override;
    void mnizadavani11Click();
    void mnizadavani21Click();

    // Static panel.
    void btn5Click();
    void edtexit(QLineEdit* sender);
    // Each box enables its field: translation, rotation, scaling, deformation.
    void chk4Click();
    void chk5Click();
    void chk6Click();
    void chk1Click();
    void chk2Click();
    void chk3Click();
    void chk8Click();
    void chk9Click();
    void chk10Click();
    void chk11Click();
    void chk12Click();
    void chk13Click();

    // Dynamic panel, group by group: translation, rotation, scaling, deformation.
    void rb1Click();
    void rb2Click();
    void rb3Click();
    void trckbr1Change();
    void rb4Click();
    void rb5Click();
    void rb6Click();
    void trckbr2Change();
    void rb10Click();
    void rb11Click();
    void rb12Click();
    void trckbr3Change();
    void rb7Click();
    void rb8Click();
    void rb9Click();
    void trckbr4Change();

    QPushButton* btn5;
    QCheckBox* chk7;
    QFileDialog* dlgOpen1;

    // The static panel, group by group.
    QGroupBox* grp1; // translation
    QCheckBox* chk4;
    QLineEdit* edt1;
    QCheckBox* chk5;
    QLineEdit* edt2;
    QCheckBox* chk6;
    QLineEdit* edt3;
    QGroupBox* grp2; // rotation
    QCheckBox* chk1;
    QLineEdit* edt4;
    QCheckBox* chk2;
    QLineEdit* edt5;
    QCheckBox* chk3;
    QLineEdit* edt6;
    QGroupBox* grp3; // scaling
    QCheckBox* chk8;
    QLineEdit* edt7;
    QCheckBox* chk9;
    QLineEdit* edt8;
    QCheckBox* chk10;
    QLineEdit* edt9;
    QGroupBox* grp4; // deformation
    QCheckBox* chk11;
    QLineEdit* edt10;
    QCheckBox* chk12;
    QLineEdit* edt11;
    QCheckBox* chk13;
    QLineEdit* edt12;

    // The dynamic panel, group by group.
    QGroupBox* grp5; // translation
    QRadioButton* rb1;
    QRadioButton* rb2;
    QRadioButton* rb3;
    QSlider* trckbr1;
    QGroupBox* grp6; // rotation
    QRadioButton* rb4;
    QRadioButton* rb5;
    QRadioButton* rb6;
    QSlider* trckbr2;
    QGroupBox* grp7; // scaling
    QRadioButton* rb10;
    QRadioButton* rb11;
    QRadioButton* rb12;
    QSlider* trckbr3;
    QGroupBox* grp8; // deformation
    QRadioButton* rb7;
    QRadioButton* rb8;
    QRadioButton* rb9;
    QSlider* trckbr4;

    QMenu* mniN1;
    QMenu* mnileso1;
    QMenu* mnisadsad1;
    QAction* mniNatizesouboru1;
    QAction* mniKrychle1;
    QAction* mniKvdr1;
    QAction* mniKomoljehlan1;
    QAction* mniZp1;
    QAction* mniUlozitTeleso1 = nullptr;
    QAction* mniZkontrolovat1 = nullptr;
    // "Skryté hrany čárkovaně" (Nástroje).
    QAction* mniSkryteHrany1 = nullptr;
    // Turning the view (Nástroje): the option, the way back, the presets, perspective.
    QAction* mniOtacetPohled1 = nullptr;
    QAction* mniVychoziPohled1 = nullptr;
    QMenu* mniPohled1 = nullptr;
    QAction* mniPohledVychozi1 = nullptr;
    QAction* mniPohledZepredu1 = nullptr;
    QAction* mniPohledShora1 = nullptr;
    QAction* mniPohledZboku1 = nullptr;
    QAction* mniPohledIzometricky1 = nullptr;
    QAction* mniPerspektiva1 = nullptr;
    QAction* mniVzdalenostOka1 = nullptr;
    QAction* mniasdsad1;
    QAction* mnizadavani11;
    QAction* mnizadavani21;

private:
    void BuildViewMenu();
    // The option switched: the surface takes drags, the wheel and Ctrl+arrows or not.
    void FollowTurning();
    void ViewChanged();
    // An edge of `solid` (1 to its edge count) as the view draws it.
    void DrawEdge(common::Canvas& canvas, const space::SpaceView& view, const space::CTeleso& solid, int k);

    space::SpaceView view_ = space::DefaultView();
    double eyeDistance_ = 600.0;
    std::vector<QShortcut*> turnKeys_;

    // A step of bar 0 to 3 (trckbr1 to trckbr4): its field written, the solid moved.
    void BarChanged(int group);
    void BuildMenu();
    void BuildStaticPanel();
    void BuildDynamicPanel();
};

namespace space {
// The one space window while it exists.
extern QPointer<TForm3> Form3;
} // namespace space
