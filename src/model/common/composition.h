#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A transformation explained: the simple matrices a product is made of, in the
// order the product applies them, with their names, and what the product's
// determinant says. The workspaces' transforms build the factors beside the
// matrices they compose; the product itself is always the one they composed.
namespace common {

// One factor: what it does, in words with the locale's numbers, and its whole
// n x n matrix (n is 3 in the plane, 4 in space), row by row.
struct Factor {
    QString name;
    int n = 3;
    std::array<double, 16> cells{};
    double operator()(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * n + column - 1)]; }
};

template <typename Matrix>
Factor MakeFactor(QString name, const Matrix& m, int n)
{
    Factor f{std::move(name), n, {}};
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            f.cells[static_cast<std::size_t>((r - 1) * n + c - 1)] = m(r, c);
    return f;
}

// The determinant of a 3 x 3 or 4 x 4 matrix.
double Determinant(const Factor& m);

// The inverse, or none when the matrix is singular within the doubles'
// precision (a pivot of Gauss-Jordan elimination below 1e-12 of the largest entry).
std::optional<Factor> Inverse(const Factor& m);

// One sentence on what a determinant means for the figure: its area (n 3) or
// volume (n 4) multiplied by the absolute value, its orientation kept or
// reversed; at 0 the figure is flattened and the matrix has no inverse.
QString DeterminantMeaning(double determinant, int n);

// The matrix's rows as the Info text writes its matrix: a tab before each
// number, three decimals, the locale's separator.
QStringList MatrixRows(const Factor& m);

// The whole explanation: each factor's name and rows, then "Výsledná matice" and
// the product's rows with "Determinant: " and its meaning, then "Od původního
// tvaru" and the product of all applied since the figure was closed or loaded.
QStringList CompositionText(const std::vector<Factor>& factors, const Factor& product, const Factor& sinceOriginal);

// The product as a LaTeX equation for a handout (amsmath): the factors' pmatrix
// matrices in order, joined by \cdot, equal to the product's; numbers with three
// decimals, a decimal comma written {,}.
QString CompositionLatex(const std::vector<Factor>& factors, const Factor& product);

} // namespace common
