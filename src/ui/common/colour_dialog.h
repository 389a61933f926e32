#pragma once

#include <QDialog>

class ColourBox;
class QLabel;
class QPushButton;

namespace common {
class PaintBox;
}

// "Nastavení barev": the colours of the axes and of the figure's outline.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner = nullptr);

    // Both load PolygonColor into clrbx2, then AxisColor into clrbx1.
    void FormCreate();
    void FormShow();

    QLabel* lbl1;
    QLabel* lbl2;
    ColourBox* clrbx1;
    ColourBox* clrbx2;
    QPushButton* btn1;
    QPushButton* btn2;

protected:
    void showEvent(QShowEvent* event) override;
};

namespace common {
// "Barvy": runs a new colour dialog; OK stores PolygonColor, then AxisColor.
// The view is repainted after OK and Cancel alike.
void ChooseColours(QWidget* owner, PaintBox* view);
} // namespace common
