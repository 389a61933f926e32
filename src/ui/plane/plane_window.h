#pragma once

#include "ui/common/workspace_layout.h"
#include "model/plane/world_mapping.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class TForm6;

namespace common {
class Canvas;
class PaintBox;
} // namespace common

// The plane workspace's window: the polygon view, its menus and the two panels.
class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    TForm2();

    // The mapping between WorldWindow and ScreenRect as they stand.
    plane::WorldScreenMapping Mapping() const;

    void FormCreate();
    void FormResize();
    void FormClose();
    void pb1Paint(common::Canvas& canvas);
    void pb1MouseDown(Qt::MouseButton button, int x, int y);
    void btn2Click();
    void chk9Click();
    void DrawAxes(common::Canvas& canvas);
    void DrawPolygon(common::Canvas& canvas);
    // The Info text, rewritten by every drawing of the polygon.
    void WriteInfoText();

    void Zp1Click();
    void asdsad1Click();
    void mniRozsahos1Click();
    void mniBarvaos1Click();
    void mniInfo1Click();
    void mniOsy1Click();
    void mniLogfile1Click();
    void zadavani11Click();
    void zadavani21Click();

    // Static panel.
    void btn1Click();
    void edtExit(QLineEdit* sender);
    void chk1Click();
    void chk2Click();
    void chk3Click();
    void chk4Click();
    void chk5Click();
    void chk6Click();
    void chk7Click();
    void chk8Click();

    // Dynamic panel.
    void trckbr1Change();
    void trckbr2Change();
    void trckbr3Change();
    void trckbr4Change();
    void rb1Click();
    void rb2Click();
    void rb3Click();
    void rb4Click();
    void rb5Click();
    void rb6Click();
    void rb7Click();
    void rb8Click();

    plane::WorldRect WorldWindow;
    plane::ScreenRectangle ScreenRect;

    TForm6* InfoWindow = nullptr;
    common::PaintBox* pb1;
    QFrame* pnl1;
    QFrame* pnl2;
    QPushButton* btn2;
    QCheckBox* chk9;

    QGroupBox* grp1;
    QGroupBox* grp2;
    QGroupBox* grp3;
    QGroupBox* grp4;
    QCheckBox* chk1;
    QCheckBox* chk2;
    QCheckBox* chk3;
    QCheckBox* chk4;
    QCheckBox* chk5;
    QCheckBox* chk6;
    QCheckBox* chk7;
    QCheckBox* chk8;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QLineEdit* edt5;
    QLineEdit* edt6;
    QLineEdit* edt7;
    QLineEdit* edt8;
    QPushButton* btn1;

    QGroupBox* grp5;
    QGroupBox* grp6;
    QGroupBox* grp7;
    QGroupBox* grp8;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QRadioButton* rb3;
    QRadioButton* rb4;
    QRadioButton* rb5;
    QRadioButton* rb6;
    QRadioButton* rb7;
    QRadioButton* rb8;
    QSlider* trckbr1;
    QSlider* trckbr2;
    QSlider* trckbr3;
    QSlider* trckbr4;

    QMenu* N1;
    QMenu* mniUpravit1;
    QMenu* mnipravy1;
    QMenu* sadsad1;
    QAction* Zp1;
    QAction* asdsad1;
    QAction* mniRozsahos1;
    QAction* mniBarvaos1;
    QAction* mniSmazat1;
    QAction* mniInfo1;
    QAction* mniOsy1;
    QAction* mniLogfile1;
    QAction* zadavani11;
    QAction* zadavani21;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildStaticPanel();
    void BuildDynamicPanel();
    // Shows one panel, hides the other and lets the view follow the new size.
    void SwitchPanels(bool staticPanel);
    common::WorkspaceLayout layout_;
};

namespace plane {
// The one plane window while it exists.
extern QPointer<TForm2> Form2;
} // namespace plane
