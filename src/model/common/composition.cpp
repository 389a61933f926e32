#include "model/common/composition.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"

#include <cmath>

namespace common {

LazyFactors::LazyFactors() : separator_(DecimalSeparator()) {}

void LazyFactors::Add(Factor factor, Name name) { entries_.push_back({std::move(factor), std::move(name)}); }

std::vector<Factor> LazyFactors::Named() const
{
    std::vector<Factor> named;
    named.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        named.push_back(entry.factor);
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

std::optional<Factor> Inverse(const Factor& m)
{
    const int n = m.n;
    double a[4][8] = {};
    double largest = 0.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            a[r][c] = m(r + 1, c + 1);
            a[r][n + c] = r == c ? 1.0 : 0.0;
            largest = std::max(largest, std::fabs(a[r][c]));
        }
    if (!(largest > 0.0) || !std::isfinite(largest))
        return std::nullopt;
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12 * largest)
            return std::nullopt;
        for (int c = 0; c < 2 * n; ++c)
            std::swap(a[col][c], a[pivot][c]);
        const double p = a[col][col];
        for (int c = 0; c < 2 * n; ++c)
            a[col][c] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == col || a[r][col] == 0.0)
                continue;
            const double f = a[r][col];
            for (int c = 0; c < 2 * n; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    Factor inverse = Identity(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            inverse.cells[static_cast<std::size_t>(r * n + c)] = a[r][n + c];
    return inverse;
}

Factor Turning(Factor f, int a, int b, double radians)
{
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

Factor Grown(const Factor& f, double t)
{
    if (t >= 1.0)
        return f;
    Factor m = Identity(f.n);
    m.name = f.name;
    if (f.turn) {
        const auto at = [&m](int r, int c) -> double& { return m.cells[static_cast<std::size_t>((r - 1) * m.n + c - 1)]; };
        const double angle = t * f.turn->radians;
        const double c = CosExt(angle);
        const double s = SinExt(angle);
        at(f.turn->a, f.turn->a) = c;
        at(f.turn->a, f.turn->b) = s;
        at(f.turn->b, f.turn->a) = -s;
        at(f.turn->b, f.turn->b) = c;
        return m;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(f.n * f.n); ++i)
        m.cells[i] += t * (f.cells[i] - m.cells[i]);
    return m;
}

Factor ReplayProduct(const std::vector<Factor>& factors, double progress)
{
    if (factors.empty())
        return Identity(3);
    Factor product = Identity(factors.front().n);
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const double part = progress - static_cast<double>(k);
        if (part <= 0.0)
            break;
        // Half a cosine wave: no jump in speed where a factor starts or ends.
        const double eased = part >= 1.0 ? 1.0 : (1.0 - std::cos(part * 3.14159265358979323846)) / 2.0;
        product = Product(product, Grown(factors[k], eased));
    }
    return product;
}

QString DeterminantMeaning(double determinant, int n)
{
    const QString measure = n == 3 ? QStringLiteral("Obsah") : QStringLiteral("Objem");
    if (determinant == 0.0 || !std::isfinite(determinant))
        return QStringLiteral("Útvar se zploští do nižšího rozměru; inverzní matice neexistuje.");
    const QString factor = FormatFixed(std::fabs(determinant), 3);
    return measure + QStringLiteral(" útvaru se násobí ") + factor +
           (determinant > 0 ? QStringLiteral("; orientace zůstává.") : QStringLiteral("; orientace se obrací."));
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

QStringList CompositionText(const std::vector<Factor>& factors, const Factor& product, const Factor& sinceOriginal)
{
    QStringList lines;
    for (const Factor& f : factors) {
        lines << f.name;
        lines << MatrixRows(f);
    }
    const auto withDeterminant = [&lines](const QString& title, const Factor& m) {
        lines << title;
        lines << MatrixRows(m);
        const double determinant = Determinant(m);
        lines << QStringLiteral("Determinant: ") + FormatFixed(determinant, 3);
        lines << DeterminantMeaning(determinant, m.n);
    };
    withDeterminant(QStringLiteral("Výsledná matice"), product);
    withDeterminant(QStringLiteral("Od původního tvaru"), sinceOriginal);
    return lines;
}

namespace {

QString Pmatrix(const Factor& m)
{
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
    if (!terms.isEmpty())
        text += terms.join(QStringLiteral("\n\\cdot\n")) + QStringLiteral("\n=\n");
    return text + Pmatrix(product) + QStringLiteral("\n\\]\n");
}

} // namespace common
