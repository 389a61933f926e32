#pragma once

#include "model/common/result.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace common {

// "Výsledky třídy" (frmVysledky): the results handed in to a folder, a row a
// result file, sortable by each column; the share of the class that got each
// task right; the files that do not read, with their line, column and reason.
class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    ResultsWindow(QWidget* owner, const QString& folder);
    // Reads the folder again.
    void Show(const QString& folder);
    const ClassResults& Results() const { return results_; }

    QLabel* lblSlozka;
    QPushButton* btnSlozka;
    QPushButton* btnObnovit;
    QTableWidget* tblVysledky;
    QLabel* lblPodily;
    QLabel* lblNecitelne;

private:
    QString folder_;
    ClassResults results_;
};

} // namespace common
