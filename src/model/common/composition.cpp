/*
 * Computes with 3 x 3 and 4 x 4 matrices for row vectors and puts the results into Czech text and
 * LaTeX. Determinants and inverses both go through Balance and Regular, so they agree on which
 * matrices count as singular. A replay runs from ReplayProduct through Grown to TurnMatrix,
 * multiplying partly grown factors from left to right. The text functions print the product they
 * are handed and do not check it against the factors.
 */
#include "model/common/composition.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"

#include <cmath>

namespace common {

// Read here and not in Named(), so a locale changed in between does not alter the names.
LazyFactors::LazyFactors() : separator_(DecimalSeparator()) {}

void LazyFactors::Add(Factor factor, Name name) { entries_.push_back({std::move(factor), std::move(name)}); }

std::vector<Factor> LazyFactors::Named() const
{
    std::vector<Factor> named;
    named.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        named.push_back(entry.factor);
        // An empty function leaves the name the factor was added with; calling it would throw.
        if (entry.name)
            named.back().name = entry.name(separator_);
    }
    return named;
}

namespace {

double Minor3(const Factor& m, int skipRow, int skipColumn)
{
    // The 3 x 3 minor of a 4 x 4 matrix.
    int rows[3];
    int columns[3];
    // Indices count from 1, as in Factor. Skipping row 1 and column 2 leaves rows 2, 3, 4 and
    // columns 1, 3, 4, so r and c end at 3 and fill their arrays exactly.
    for (int i = 1, r = 0, c = 0; i <= 4; ++i) {
        if (i != skipRow)
            rows[r++] = i;
        if (i != skipColumn)
            columns[c++] = i;
    }
    const auto a = [&](int r, int c) { return m(rows[r], columns[c]); };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

} // namespace

// Any size other than 3 is taken as 4 and expanded along the first row, with signs +, -, +, -.
double Determinant(const Factor& m)
{
    if (m.n == 3)
        return m(1, 1) * (m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2)) - m(1, 2) * (m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1)) +
               m(1, 3) * (m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1));
    double determinant = 0.0;
    for (int c = 1; c <= 4; ++c)
        determinant += ((c % 2) ? 1.0 : -1.0) * m(1, c) * Minor3(m, 1, c);
    return determinant;
}

namespace {

// The matrix with each column, then each row, scaled by a power of two so that
// its largest entry lies in [1, 2): exact, whatever the matrix's scale. The
// original is columns · b · rows, with the scales as diagonal matrices.
struct Balanced {
    Factor b;
    std::array<int, 4> columns{}; // the exponent each column was scaled by
    std::array<int, 4> rows{};
    bool zeroLine = false; // a row or a column of zeros (or not finite)
};

Balanced Balance(const Factor& m)
{
    Balanced balanced{m, {}, {}, false};
    Factor& b = balanced.b;
    const int n = m.n;
    const auto cell = [&b, n](int r, int c) -> double& { return b.cells[static_cast<std::size_t>(r * n + c)]; };
    // Columns go first, then rows. The first pass leaves entries below 2, so the second can only
    // scale rows up: no entry reaches 2, and each column keeps one of at least 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < n; ++k) {
            double largest = 0.0;
            for (int i = 0; i < n; ++i)
                largest = std::max(largest, std::fabs(pass == 0 ? cell(i, k) : cell(k, i)));
            // Zero and infinity have no usable exponent. The exponents and cells are then only
            // partly worked out, so callers must look at zeroLine before using them.
            if (!(largest > 0.0) || !std::isfinite(largest)) {
                balanced.zeroLine = true;
                return balanced;
            }
            // A largest entry of 6 gives exponent 2, and the line is scaled so that it becomes
            // 1.5.
            const int exponent = std::ilogb(largest);
            (pass == 0 ? balanced.columns : balanced.rows)[static_cast<std::size_t>(k)] = exponent;
            for (int i = 0; i < n; ++i) {
                double& v = pass == 0 ? cell(i, k) : cell(k, i);
                v = std::ldexp(v, -exponent);
            }
        }
    }
    return balanced;
}

// The least ratio of |det| to the product of the rows' lengths (at most 1, by
// Hadamard's inequality) at which a balanced matrix counts as regular.
constexpr double RegularRatio = 1e-12;

// `determinant` must be that of balanced.b, not of the original matrix. For a plane translation by
// 1e13 along x, the balanced last row is about (1.137, 0, 1), the determinant 1 and the product of
// lengths about 1.51, so the ratio of 0.66 is far above the limit.
bool Regular(const Balanced& balanced, double determinant)
{
    if (balanced.zeroLine)
        return false;
    const Factor& b = balanced.b;
    double lengths = 1.0;
    for (int r = 1; r <= b.n; ++r) {
        double square = 0.0;
        for (int c = 1; c <= b.n; ++c)
            square += b(r, c) * b(r, c);
        lengths *= std::sqrt(square);
    }
    return std::fabs(determinant) >= RegularRatio * lengths;
}

// Scaling one row or column scales the determinant by the same power of two, so the exponents add
// up. The translation by 1e13 has 43 for its first column and -43 for its first row: the sum is 0
// and the determinant stays 1.
int ScaleExponent(const Balanced& balanced)
{
    int exponent = 0;
    for (int k = 0; k < balanced.b.n; ++k)
        exponent += balanced.columns[static_cast<std::size_t>(k)] + balanced.rows[static_cast<std::size_t>(k)];
    return exponent;
}

} // namespace

DeterminantValue DeterminantOf(const Factor& m)
{
    const Balanced balanced = Balance(m);
    DeterminantValue value;
    if (balanced.zeroLine)
        return value;
    const double balancedDeterminant = Determinant(balanced.b);
    value.regular = Regular(balanced, balancedDeterminant);
    if (!value.regular)
        return value;
    value.value = std::ldexp(balancedDeterminant, ScaleExponent(balanced));
    // Taken before the scale is restored: a tiny negative determinant may become zero in ldexp,
    // and its sign could no longer be found by comparing `value` with 0.
    value.negative = balancedDeterminant < 0.0;
    return value;
}

// Gauss-Jordan elimination on the balanced matrix with the identity beside it: when the left half
// has become the identity, the right half is the balanced matrix's inverse, and the scales are
// then undone.
std::optional<Factor> Inverse(const Factor& m)
{
    const int n = m.n;
    const Balanced balanced = Balance(m);
    if (!Regular(balanced, balanced.zeroLine ? 0.0 : Determinant(balanced.b)))
        return std::nullopt;
    double a[4][8] = {};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            a[r][c] = balanced.b(r + 1, c + 1);
            a[r][n + c] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < n; ++col) {
        // The largest entry left in the column becomes the pivot, which keeps the quotients small
        // and rounding errors down. Rows are swapped across both halves, so the right half follows
        // each step.
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        if (a[pivot][col] == 0.0)
            return std::nullopt;
        for (int c = 0; c < 2 * n; ++c)
            std::swap(a[col][c], a[pivot][c]);
        // Copied because the loop overwrites the pivot itself with 1 at c == col; the cells after
        // it would otherwise be divided by 1.
        const double p = a[col][col];
        for (int c = 0; c < 2 * n; ++c)
            a[col][c] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == col || a[r][col] == 0.0)
                continue;
            // Copied for the same reason: the loop clears a[r][col] on its way.
            const double f = a[r][col];
            for (int c = 0; c < 2 * n; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    // The original is C · B · R with C and R the columns' and rows' scales, so its
    // inverse is R⁻¹ · B⁻¹ · C⁻¹: row r of B⁻¹ scaled as row r of the original's
    // rows, column c as its column c.
    Factor inverse = Identity(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const double v = std::ldexp(a[r][n + c], -balanced.columns[static_cast<std::size_t>(r)] -
                                                         balanced.rows[static_cast<std::size_t>(c)]);
            // A regular matrix can have an inverse beyond the doubles, such as that of a scaling
            // by 1e-310; the answer is then none, not a matrix with infinite cells.
            if (!std::isfinite(v))
                return std::nullopt;
            inverse.cells[static_cast<std::size_t>(r * n + c)] = v;
        }
    return inverse;
}

Factor Turning(Factor f, int a, int b, double radians)
{
    // The cells are left as they are, so they must already hold this rotation, or a replay would
    // jump when it reaches the whole factor. Pivot and axis stay zero: a turn about the origin in
    // the plane of a and b.
    f.turn = Turn{a, b, radians};
    return f;
}

Factor Identity(int n)
{
    Factor m{QString(), n, {}, {}};
    for (int i = 0; i < n; ++i)
        m.cells[static_cast<std::size_t>(i * n + i)] = 1.0;
    return m;
}

// Both matrices must have the same n, as only a's is read. The result carries no name and no turn.
Factor Product(const Factor& a, const Factor& b)
{
    const int n = a.n;
    Factor m = Identity(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            double sum = 0.0;
            for (int k = 1; k <= n; ++k)
                sum += a(r, k) * b(k, c);
            m.cells[static_cast<std::size_t>((r - 1) * n + c - 1)] = sum;
        }
    return m;
}

Factor TurnMatrix(int n, const Turn& turn)
{
    Factor m = Identity(n);
    const auto at = [&m](int r, int c) -> double& { return m.cells[static_cast<std::size_t>((r - 1) * m.n + c - 1)]; };
    const double c = CosExt(turn.radians);
    const double s = SinExt(turn.radians);
    // An axis of zeros means that a and b give the plane. Otherwise the axis must already have
    // length 1, as it is not normalised here. The axis (0, 0, 1) gives the same cells as a = 1, b
    // = 2.
    if (turn.axis == std::array<double, 3>{}) {
        at(turn.a, turn.a) = c;
        at(turn.a, turn.b) = s;
        at(turn.b, turn.a) = -s;
        at(turn.b, turn.b) = c;
    } else {
        // About the unit direction u, for row vectors: cI - s[u]x + (1 - c)uu'.
        const auto& u = turn.axis;
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col)
                at(r, col) = (r == col ? c : 0.0) + (1.0 - c) * u[std::size_t(r - 1)] * u[std::size_t(col - 1)];
        at(1, 2) += s * u[2];
        at(2, 1) -= s * u[2];
        at(2, 3) += s * u[0];
        at(3, 2) -= s * u[0];
        at(3, 1) += s * u[1];
        at(1, 3) -= s * u[1];
    }
    // About the pivot p: a point goes to (v - p) R + p, so the last row is p - p R.
    const auto& p = turn.pivot;
    if (p != std::array<double, 3>{}) {
        // A quarter turn in the plane about (1, 0) gets the last row (1, -1): the pivot is turned
        // to (0, 1) and moved back to (1, 0), while (2, 0) goes to (1, 1).
        for (int col = 1; col < n; ++col) {
            double turned = 0.0;
            for (int k = 1; k < n; ++k)
                turned += p[static_cast<std::size_t>(k - 1)] * at(k, col);
            at(n, col) = p[static_cast<std::size_t>(col - 1)] - turned;
        }
    }
    m.turn = turn;
    return m;
}

Factor Grown(const Factor& f, double t)
{
    if (t >= 1.0)
        return f;
    // Rotations are rebuilt from a smaller angle because blending cells would distort the figure:
    // halfway to a half turn, the blend of 1 and -1 is 0 and the figure would shrink to a point.
    if (f.turn) {
        Turn part = *f.turn;
        part.radians *= t;
        Factor m = TurnMatrix(f.n, part);
        m.name = f.name;
        m.turn.reset();
        return m;
    }
    Factor m = Identity(f.n);
    m.name = f.name;
    // A scale of 3 at t = 0.5 gives 1 + 0.5 · 2 = 2.
    for (std::size_t i = 0; i < static_cast<std::size_t>(f.n * f.n); ++i)
        m.cells[i] += t * (f.cells[i] - m.cells[i]);
    return m;
}

Factor ReplayProduct(const std::vector<Factor>& factors, double progress)
{
    // With no factor to tell the size, the result is the plane's 3 x 3 identity, so a caller in
    // space must handle the empty case itself.
    if (factors.empty())
        return Identity(3);
    Factor product = Identity(factors.front().n);
    for (std::size_t k = 0; k < factors.size(); ++k) {
        // At progress 1.25 the first factor has part 1.25 and acts in full, the second has 0.25,
        // eased to about 0.146, and the third is below zero and ends the loop.
        const double part = progress - static_cast<double>(k);
        if (part <= 0.0)
            break;
        // Half a cosine wave: no jump in speed where a factor starts or ends.
        const double eased = part >= 1.0 ? 1.0 : (1.0 - std::cos(part * 3.14159265358979323846)) / 2.0;
        product = Product(product, Grown(factors[k], eased));
    }
    return product;
}

QString DeterminantMeaning(const DeterminantValue& determinant, int n)
{
    const QString measure = n == 3 ? QStringLiteral("Obsah") : QStringLiteral("Objem");
    if (!determinant.regular)
        return QStringLiteral("Útvar se zploští do nižšího rozměru; inverzní matice neexistuje.");
    // The sign is left out of the number and told as the orientation instead.
    const QString factor = std::isfinite(determinant.value) ? FormatFixed(std::fabs(determinant.value), 3)
                                                            : QStringLiteral("číslem příliš velkým k zápisu");
    return measure + QStringLiteral(" útvaru se násobí ") + factor +
           (determinant.negative ? QStringLiteral("; orientace se obrací.") : QStringLiteral("; orientace zůstává."));
}

QString DeterminantText(const DeterminantValue& determinant)
{
    // A singular matrix has the value 0 and so is written as a number; only a regular one can get
    // the words.
    if (!std::isfinite(determinant.value))
        return determinant.negative ? QStringLiteral("záporný, příliš velký k zápisu") : QStringLiteral("příliš velký k zápisu");
    return FormatFixed(determinant.value, 3);
}

QStringList MatrixRows(const Factor& m)
{
    NumberLine line;
    QStringList rows;
    for (int r = 1; r <= m.n; ++r) {
        for (int c = 1; c <= m.n; ++c)
            (line << u'\t').Fixed(m(r, c), 3);
        rows << line.Take();
    }
    return rows;
}

namespace {

const QString NothingComposed = QStringLiteral("Zatím není nic složeno.");

// A matrix under its title, with its determinant and what that means.
void AddWithDeterminant(QStringList& lines, const QString& title, const Factor& m)
{
    lines << title;
    lines << MatrixRows(m);
    // Computed once for both lines, so the number and the sentence rest on the same judgement.
    const DeterminantValue determinant = DeterminantOf(m);
    lines << QStringLiteral("Determinant: ") + DeterminantText(determinant);
    lines << DeterminantMeaning(determinant, m.n);
}

} // namespace

QStringList CompositionText(const std::vector<Factor>& factors, const Factor& product, const Factor& sinceOriginal)
{
    QStringList lines;
    for (const Factor& f : factors) {
        lines << f.name;
        lines << MatrixRows(f);
    }
    AddWithDeterminant(lines, QStringLiteral("Výsledná matice"), product);
    AddWithDeterminant(lines, QStringLiteral("Od původního tvaru"), sinceOriginal);
    return lines;
}

QStringList NothingComposedText(const Factor& sinceOriginal)
{
    QStringList lines{NothingComposed};
    AddWithDeterminant(lines, QStringLiteral("Od původního tvaru"), sinceOriginal);
    return lines;
}

QString NothingComposedLatex() { return QStringLiteral("% ") + NothingComposed + u'\n'; }

namespace {

QString Pmatrix(const Factor& m)
{
    // In math mode TeX sets a space after a bare comma, as in a list; the braces make it an
    // ordinary character.
    const QString separator = DecimalSeparator() == QLatin1String(",") ? QStringLiteral("{,}") : DecimalSeparator();
    QString text = QStringLiteral("\\begin{pmatrix}\n");
    for (int r = 1; r <= m.n; ++r) {
        QStringList row;
        for (int c = 1; c <= m.n; ++c)
            row << FormatFixed(m(r, c), 3, separator);
        text += QStringLiteral("  ") + row.join(QStringLiteral(" & ")) +
                (r < m.n ? QStringLiteral(" \\\\\n") : QStringLiteral("\n"));
    }
    return text + QStringLiteral("\\end{pmatrix}");
}

} // namespace

QString CompositionLatex(const std::vector<Factor>& factors, const Factor& product)
{
    QStringList terms;
    for (const Factor& f : factors)
        terms << Pmatrix(f);
    QString text = QStringLiteral("\\[\n");
    // Without factors the equals sign is left out too, and the product stands alone.
    if (!terms.isEmpty())
        text += terms.join(QStringLiteral("\n\\cdot\n")) + QStringLiteral("\n=\n");
    return text + Pmatrix(product) + QStringLiteral("\n\\]\n");
}

QString ChainLatex(const std::vector<Factor>& factors, const Factor& product)
{
    const bool plane = product.n == 3;
    QString text = plane ? QStringLiteral("% Body jsou řádkové vektory (x, y, 1) násobené maticemi zprava: "
                                          "první činitel působí první.\n")
                         : QStringLiteral("% Body jsou řádkové vektory (x, y, z, 1) násobené maticemi zprava: "
                                          "první činitel působí první.\n");
    // The name is put in last, so a "%1" inside it would not be taken for a placeholder.
    for (std::size_t i = 0; i < factors.size(); ++i)
        text += QStringLiteral("% %1. %2\n").arg(i + 1).arg(factors[i].name);
    text += QStringLiteral("\\begin{align*}\nM &= ");
    // The identity stands for an empty chain, so that the equation still has a left side.
    if (factors.empty())
        text += Pmatrix(Identity(product.n));
    for (std::size_t i = 0; i < factors.size(); ++i) {
        // A new line begins before the fourth, seventh and later such factors (i = 3, 6, …), and
        // "&" aligns it with the first.
        if (i > 0)
            text += i % 3 == 0 ? QStringLiteral(" \\\\\n&\\quad \\cdot ") : QStringLiteral("\n\\cdot\n");
        text += Pmatrix(factors[i]);
    }
    return text + QStringLiteral(" \\\\\n&= ") + Pmatrix(product) + QStringLiteral("\n\\end{align*}\n");
}

} // namespace common
