/*
 * Declares the space workspace's window, whose static panel is filled by BuildStaticPanel and
 * whose menu handlers act on the window's widgets. BuildStaticPanel makes btn5 and chk7 as
 * children of pnl1, so pnl1 has to exist before it runs. The handlers mnizadavani11Click and
 * mnizadavani21Click choose the panel through SwitchPanels, with true for the static one.
 */
#pragma once

#include <QMainWindow>
#include <QPointer>

// Forward declarations are enough for pointer members; a source that uses a widget includes its Qt
// header itself, as the static panel's does for QCheckBox.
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

    TForm6* InfoWindow = nullptr;
    // Unlike InfoWindow, these pointers have no initial value, so none may be read before the code
    // that creates its widget has run.
    common::PaintBox* pb1;
    QFrame* pnl1;
    QFrame* pnl2;
    QPushButton* btn5;
    QCheckBox* chk7;
    QFileDialog* dlgOpen1;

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
};

namespace space {
// The one space window while it exists.
extern QPointer<TForm3> Form3;
} // namespace space
