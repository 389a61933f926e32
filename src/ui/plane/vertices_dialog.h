#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class TForm2;

// "Vrcholy…": the polygon's vertices in a table, x and y in the locale's
// numbers, one row a vertex (V1 … V10), edited in place. "Použít" puts the
// table's polygon in place as one action of the way back: closed, with its
// centre, when "Uzavřít" is ticked and it has three rows or more, open
// otherwise; it is the new original, as a loaded polygon is. A cell that is not
// a number, or a vertex that could not be drawn, is reported, gets the focus,
// and nothing changes.
class VerticesDialog : public QDialog {
    Q_OBJECT
public:
    explicit VerticesDialog(TForm2* plane);

    // The rows of the polygon as it is now.
    void Fill();
    void AddRow();
    void RemoveRow();
    void Apply();

    QTableWidget* tblVrcholy;
    QCheckBox* chkUzavrit;
    QPushButton* btnPridat;
    QPushButton* btnOdebrat;
    QPushButton* btnPouzit;
    QPushButton* btnZavrit;

private:
    void ShowRowNames();
    void Refuse(int row, int column, const QString& message);
    TForm2* plane_;
};
