#pragma once

#include "model/common/chain.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace common {

class ChainModel;
class LinesView;

// What a workspace gives its chain window.
struct ChainWorkspace {
    const ChainKinds* kinds = nullptr;
    // Where the figure's centre is now (the origin without a figure).
    std::function<ChainPoint()> centre;
    // Applies the factors' product as one action; false without a figure.
    std::function<bool(std::vector<Factor> factors)> apply;
    QString logBaseName;
    // The ghosts changed: the workspace repaints.
    std::function<void()> changed;
};

// "Řetězec transformací" (frmRetezec): a tool window of its workspace with a
// chain of factors of the user's own, read from the top down in the order they
// act; the figure they would give drawn as a ghost while the window is shown,
// their product and determinant beneath; "Použít" applies it as one action.
class ChainWindow : public QWidget {
    Q_OBJECT
public:
    ChainWindow(QWidget* owner, ChainWorkspace workspace);
    ~ChainWindow() override;

    // A figure drawn dashed in a colour of its own: the figure moved by `product`.
    struct Ghost {
        Factor product;
        QColor colour;
        // "A potom B", "B potom A" while two orders are compared; empty otherwise.
        QString label;
    };
    // The chain's ghost, and with "Porovnat pořadí" the one with the two selected
    // factors swapped; none while the window is hidden or no factor is ticked.
    std::vector<Ghost> Ghosts() const;

    const Chain& Links() const;
    // The chain becomes `links` (a file read, a test).
    void SetLinks(Chain links);
    // The rows selected, from the top.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    // The figure moved: what the chain gives is made again.
    void FigureChanged();

    // The product's text as the window shows it.
    QStringList ProductLines() const;

    QLabel* lblPoradi;
    QTableView* tblRetezec;
    QPushButton* btnPridat;
    QMenu* mnuDruhy; // the kinds, for "Přidat"
    QPushButton* btnOdebrat;
    QPushButton* btnNahoru;
    QPushButton* btnDolu;
    QPushButton* btnProhodit;
    QPushButton* btnVycistit;
    QPushButton* btnPorovnat;
    QPushButton* btnPouzit;
    QLabel* lblZprava;
    LinesView* mmoSoucin;
    QPushButton* btnUlozit;
    QPushButton* btnNacist;
    QPushButton* btnLatex;

    // The ghosts' colours: neither the figure's nor the original's tone.
    static QColor GhostColour();
    static QColor SwappedGhostColour();

    void Add(int kind);
    void Remove();
    // The selected rows one place up (-1) or down (+1).
    void Move(int by);
    void Swap();
    void Clear();
    void Apply();
    void Save();
    void Load();
    void CopyLatex();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Changed();
    void UpdateButtons();
    std::vector<Factor> Factors(const Chain& chain) const;
    // The chain with the two selected rows swapped, for "Porovnat pořadí".
    bool Swapped(Chain& swapped) const;

    ChainWorkspace workspace_;
    ChainModel* model_;
    // What the chain gives, made at each change: its product and, while two orders
    // are compared, the other order's (none for a chain of no ticked factor).
    std::optional<Factor> product_;
    std::optional<Factor> swappedProduct_;
};

} // namespace common
