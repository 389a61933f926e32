#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// A transformation explained: the simple matrices a product is made of, in the
// order the product applies them, with their names, and what the product's
// determinant says. The workspaces' transforms build the factors beside the
// matrices they compose; the product itself is always the one they composed.
namespace common {

// A rotation's plane and angle, so that a replay can turn it by a part of its
// angle: rows and columns a and b hold cos and sin as (a,a) cos, (a,b) sin,
// (b,a) -sin, (b,b) cos. It turns about `pivot` (the origin unless set: a plane's
// rotation about the polygon's centre). In space a rotation about a line of
// any direction sets `axis`, the line's unit direction, in place of a and b.
struct Turn {
    int a = 0;
    int b = 0;
    double radians = 0.0;
    std::array<double, 3> pivot{};
    std::array<double, 3> axis{};
};

// One factor: what it does, in words with the locale's numbers, and its whole
// n x n matrix (n is 3 in the plane, 4 in space), row by row.
struct Factor {
    QString name;
    int n = 3;
    std::array<double, 16> cells{};
    // Set for a rotation; any other factor grows along the straight way from the
    // identity (a move from 0, a scale from 1, a shear from 0).
    std::optional<Turn> turn{};
    double operator()(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * n + column - 1)]; }
};

template <typename Matrix>
Factor MakeFactor(QString name, const Matrix& m, int n)
{
    Factor f{std::move(name), n, {}, {}};
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            f.cells[static_cast<std::size_t>((r - 1) * n + c - 1)] = m(r, c);
    return f;
}

// Factors whose names are written only when they are asked for: most presses are
// never explained, and their names cost more than composing them. Each name is
// made from the values converted at the press, with the decimal separator the
// user's locale had then.
class LazyFactors {
public:
    using Name = std::function<QString(QStringView separator)>;
    LazyFactors();
    void Add(Factor factor, Name name);
    std::size_t Size() const { return entries_.size(); }
    Factor& At(std::size_t i) { return entries_[i].factor; }
    void Rename(std::size_t i, Name name) { entries_[i].name = std::move(name); }
    // The factors with their names.
    std::vector<Factor> Named() const;
    // `compose(LazyFactors*)` run with factors named at once into `factors` (as far
    // as it got, also when it throws); without `factors`, none are kept.
    template <typename Compose>
    static QString NamedAtOnce(std::vector<Factor>* factors, Compose compose)
    {
        if (!factors)
            return compose(static_cast<LazyFactors*>(nullptr));
        LazyFactors later;
        try {
            const QString text = compose(&later);
            *factors = later.Named();
            return text;
        } catch (...) {
            *factors = later.Named();
            throw;
        }
    }

private:
    struct Entry {
        Factor factor;
        Name name;
    };
    QString separator_;
    std::vector<Entry> entries_;
};

// The factor with its rotation's plane and angle.
Factor Turning(Factor f, int a, int b, double radians);

// The matrix of a whole turn, with the turn set.
Factor TurnMatrix(int n, const Turn& turn);

// The n x n identity, and a · b (a first: points are row vectors).
Factor Identity(int n);
Factor Product(const Factor& a, const Factor& b);

// The factor grown to the part t (0 to 1) of itself: a rotation by t of its
// angle, any other factor the identity plus t times its difference from it.
// At 0 the identity; at 1 the factor's own matrix.
Factor Grown(const Factor& f, double t);

// A replay of a product at `progress`, from 0 to the number of factors: the
// factors before the whole part of it in full, the next one grown by the rest,
// eased so that each starts and ends slowly. At the end, the product itself.
Factor ReplayProduct(const std::vector<Factor>& factors, double progress);

// The determinant of a 3 x 3 or 4 x 4 matrix, as the doubles compute it.
double Determinant(const Factor& m);

// Whether a matrix is regular, judged free of its scale: its columns and rows
// scaled by powers of two (exactly) to entries below 2, a matrix is regular when
// its determinant is at least 1e-12 of the product of its rows' lengths (that
// ratio is 1 for orthogonal rows and 0 for a singular matrix). A translation by
// 1e13 is regular; a scaling by 1e-200 too, though its determinant is below the
// doubles; a matrix with a row or a column of zeros is not.
struct DeterminantValue {
    bool regular = false;
    // The determinant of a regular matrix (0 for a singular one): infinite when
    // it is beyond the doubles, 0 when below them.
    double value = 0.0;
    bool negative = false;
};
DeterminantValue DeterminantOf(const Factor& m);

// The inverse of a regular matrix (as DeterminantOf judges it), or none.
std::optional<Factor> Inverse(const Factor& m);

// One sentence on what a determinant means for the figure: its area (n 3) or
// volume (n 4) multiplied by the absolute value, its orientation kept or
// reversed; for a singular matrix the figure is flattened and has no inverse.
QString DeterminantMeaning(const DeterminantValue& determinant, int n);
// The determinant as "Determinant: " writes it: three decimals, or words for one
// beyond the doubles (never "inf").
QString DeterminantText(const DeterminantValue& determinant);

// The matrix's rows as the Info text writes its matrix: a tab before each
// number, three decimals, the locale's separator.
QStringList MatrixRows(const Factor& m);

// The whole explanation: each factor's name and rows, then "Výsledná matice" and
// the product's rows with "Determinant: " and its meaning, then "Od původního
// tvaru" and the product of all applied since the figure was closed or loaded.
QStringList CompositionText(const std::vector<Factor>& factors, const Factor& product, const Factor& sinceOriginal);

// The same when nothing has been composed (at the start, after "Smazat" or
// "Smaž", for a figure new or newly loaded): a line that says so, then the
// product since the original.
QStringList NothingComposedText(const Factor& sinceOriginal);
// The product as a LaTeX equation for a handout (amsmath): the factors' pmatrix
// matrices in order, joined by \cdot, equal to the product's; numbers with three
// decimals, a decimal comma written {,}.
QString CompositionLatex(const std::vector<Factor>& factors, const Factor& product);
// A chain as a LaTeX product for a handout (amsmath): a comment line on the
// convention (row vectors, the first factor acting first) and one naming each
// factor, then an align* of the factors' pmatrix matrices in order, three to a
// line, and the product.
QString ChainLatex(const std::vector<Factor>& factors, const Factor& product);
// Nothing composed, as a LaTeX comment.
QString NothingComposedLatex();

} // namespace common
