#pragma once

#include "model/common/composition.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace common {

// "Vlastní matice": one field per entry of an n x n matrix (3 in the plane, 4 in
// space), named m11 … mnn, row then column, for a point as a row vector multiplied
// from the left (the translation is the last row). The last column keeps the
// homogeneous coordinate (0 … 0 1) and is read-only, so every matrix is affine.
class OwnMatrixDialog : public QDialog {
    Q_OBJECT
public:
    struct Workspace {
        int n = 3;
        // Applies the entries (row by row) as one action and logs `logged`.
        std::function<void(const std::vector<double>& cells, const QString& logged)> apply;
        std::function<Factor()> last;
    };
    OwnMatrixDialog(QWidget* parent, Workspace workspace);

    QList<QLineEdit*> fields; // row by row
    QPushButton* btnPouzit;
    QPushButton* btnPosledni;
    QPushButton* btnInverzni;
    QPushButton* btnZavrit;

private:
    void Fill(const Factor& m);
    void FillLast();
    void Apply();
    void FillInverse();
    Workspace workspace_;
};

} // namespace common
