#pragma once

#include "ui/common/workspace_layout.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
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

namespace space {
class CTeleso;
}

// The space workspace's window: the wire-frame view, its menus and the two panels.
class TForm3 : public QMainWindow {
    Q_OBJECT
public:
    TForm3();

    void FormCreate();
    void FormResize();
    void FormClose();
    void pb1Paint(common::Canvas& canvas);
    void DrawAxes(common::Canvas& canvas);
    void DrawSolid(space::CTeleso& solid, common::Canvas& canvas);
    void WriteInfoText();
    void LoadSolid(const QString& path);

    void mniNatizesouboru1Click();
    void mniKrychle1Click();
    void mniKvdr1Click();
    void mniKomoljehlan1Click();
    void mniZp1Click();
    void mniasdsad1Click();
    void mniBarvaos1Click();
    void btn2Click();
    void mniInfo1Click();
    void mniOsy1Click();
    void mniLogfile1Click();
    void mnizadavani11Click();
    void mnizadavani21Click();

    // Static panel.
    void btn5Click();
    void edtexit(QLineEdit* sender);
    void chk1Click();
    void chk2Click();
    void chk3Click();
    void chk4Click();
    void chk5Click();
    void chk6Click();
    void chk8Click();
    void chk9Click();
    void chk10Click();
    void chk11Click();
    void chk12Click();
    void chk13Click();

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
    void rb9Click();
    void rb10Click();
    void rb11Click();
    void rb12Click();

    TForm6* InfoWindow = nullptr;
    common::PaintBox* pb1;
    QFrame* pnl1;
    QFrame* pnl2;
    QPushButton* btn5;
    QCheckBox* chk7;
    QFileDialog* dlgOpen1;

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
    QCheckBox* chk8;
    QCheckBox* chk9;
    QCheckBox* chk10;
    QCheckBox* chk11;
    QCheckBox* chk12;
    QCheckBox* chk13;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QLineEdit* edt5;
    QLineEdit* edt6;
    QLineEdit* edt7;
    QLineEdit* edt8;
    QLineEdit* edt9;
    QLineEdit* edt10;
    QLineEdit* edt11;
    QLineEdit* edt12;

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
    QRadioButton* rb9;
    QRadioButton* rb10;
    QRadioButton* rb11;
    QRadioButton* rb12;
    QSlider* trckbr1;
    QSlider* trckbr2;
    QSlider* trckbr3;
    QSlider* trckbr4;

    QMenu* mniN1;
    QMenu* mnileso1;
    QMenu* mniUpravit1;
    QMenu* mnipravy1;
    QMenu* mnisadsad1;
    QAction* mniNatizesouboru1;
    QAction* mniKrychle1;
    QAction* mniKvdr1;
    QAction* mniKomoljehlan1;
    QAction* mniZp1;
    QAction* mniasdsad1;
    QAction* mniBarvaos1;
    QAction* mniSmazat1;
    QAction* mniInfo1;
    QAction* mniOsy1;
    QAction* mniLogfile1;
    QAction* mnizadavani11;
    QAction* mnizadavani21;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildStaticPanel();
    void BuildDynamicPanel();
    void SwitchPanels(bool staticPanel);
    common::WorkspaceLayout layout_;
};

namespace space {
// The one space window while it exists.
extern QPointer<TForm3> Form3;
} // namespace space
