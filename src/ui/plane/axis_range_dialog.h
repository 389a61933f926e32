#pragma once

#include "model/plane/world_mapping.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm2;

// Raises common::RangeError, with the message "Rozsah os" gives, for a range the
// surface (and the largest screen) could not map: an axis of zero or non-finite
// width, or one too narrow to be drawn.
void CheckAxisRange(const plane::WorldRect& range, const plane::ScreenRectangle& surface);

// "Rozsah os": edits the plane window's visible world range.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TForm2* owner);

    void FormCreate();
    // Stores the four bounds and repaints; the dialog closes with OK even when a
    // field does not convert (the bounds before it are kept). A range with an
    // axis of zero or non-finite width is refused and the dialog stays open.
    void btn1Click();

    QGroupBox* grp1;
    QGroupBox* grp2;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QLineEdit* edt3;
    QLineEdit* edt4;
    QPushButton* btn1;
    QPushButton* btn2;

private:
    TForm2* plane_;
};
