#include "model/common/task.h"

#include "model/common/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

// The check of a task's answer and the mistakes it names. Each mistake is the
// wanted transformation changed as the mistake changes it, applied to the start
// and compared with the answer within the tolerance.
namespace common {

namespace {

double Square(const ChainPoint& a, const ChainPoint& b)
{
    const double x = a[0] - b[0];
    const double y = a[1] - b[1];
    const double z = a[2] - b[2];
    return x * x + y * y + z * z;
}

double Distance(const ChainPoint& a, const ChainPoint& b) { return std::sqrt(Square(a, b)); }

// Within the tolerance: the squares compared, as the figure's numbers are far
// from overflowing them (a square beyond the doubles is no match, rightly).
bool Near(const ChainPoint& a, const ChainPoint& b, double tolerance) { return Square(a, b) <= tolerance * tolerance; }

// Each answer vertex matched to a target vertex within `tolerance`, every target
// vertex once (Kuhn's augmenting paths: a symmetric figure matches whichever
// way its vertices are named).
int MatchedAsSet(const std::vector<ChainPoint>& a, const std::vector<ChainPoint>& t, double tolerance,
                 std::vector<std::ptrdiff_t>* owners = nullptr)
{
    const std::size_t n = a.size();
    std::vector<std::vector<std::size_t>> near(n);
    bool everyOne = true;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < t.size(); ++j)
            if (Near(a[i], t[j], tolerance))
                near[i].push_back(j);
        everyOne = everyOne && !near[i].empty();
        // Asked whether all match, one without a near vertex ends the question.
        if (!everyOne && !owners)
            return int(i);
    }
    std::vector<std::ptrdiff_t> owner(t.size(), -1);
    std::vector<char> seen;
    std::function<bool(std::size_t)> augment = [&](std::size_t i) {
        for (std::size_t j : near[i]) {
            if (seen[j])
                continue;
            seen[j] = 1;
            if (owner[j] < 0 || augment(std::size_t(owner[j]))) {
                owner[j] = std::ptrdiff_t(i);
                return true;
            }
        }
        return false;
    };
    int matched = 0;
    for (std::size_t i = 0; i < n; ++i) {
        seen.assign(t.size(), 0);
        matched += augment(i) ? 1 : 0;
    }
    if (owners)
        *owners = owner;
    return matched;
}

bool InOrder(const std::vector<ChainPoint>& a, const std::vector<ChainPoint>& t, double tolerance)
{
    if (a.size() != t.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], t[i], tolerance))
            return false;
    return true;
}

bool AsSet(const std::vector<ChainPoint>& a, const std::vector<ChainPoint>& t, double tolerance)
{
    return a.size() == t.size() && MatchedAsSet(a, t, tolerance) == int(a.size());
}

// The linear part and the move of an affine matrix.
Factor Linear(const Factor& m)
{
    Factor l = m;
    for (int c = 1; c < m.n; ++c)
        l.cells[std::size_t((m.n - 1) * m.n + c - 1)] = 0.0;
    l.turn.reset();
    return l;
}
ChainPoint Move(const Factor& m)
{
    ChainPoint t{};
    for (int c = 1; c < m.n; ++c)
        t[std::size_t(c - 1)] = m(m.n, c);
    return t;
}
Factor WithMove(Factor m, const ChainPoint& t)
{
    for (int c = 1; c < m.n; ++c)
        m.cells[std::size_t((m.n - 1) * m.n + c - 1)] = t[std::size_t(c - 1)];
    return m;
}
Factor Translation(int n, const ChainPoint& t) { return WithMove(Identity(n), t); }

bool NearZero(const ChainPoint& t, double scale) { return std::hypot(t[0], t[1], t[2]) <= 1e-12 * std::max(1.0, scale); }

bool NearIdentity(const Factor& l)
{
    for (int r = 1; r <= l.n; ++r)
        for (int c = 1; c <= l.n; ++c)
            if (std::fabs(l(r, c) - (r == c ? 1.0 : 0.0)) > 1e-12)
                return false;
    return true;
}

// Whether the linear part is diagonal (a scaling along the axes).
bool Diagonal(const Factor& l)
{
    for (int r = 1; r < l.n; ++r)
        for (int c = 1; c < l.n; ++c)
            if (r != c && std::fabs(l(r, c)) > 1e-12)
                return false;
    return true;
}

// Whether the linear part is a rotation: orthonormal rows, determinant 1.
bool Rotation(const Factor& l)
{
    for (int r = 1; r < l.n; ++r)
        for (int s = 1; s < l.n; ++s) {
            double dot = 0.0;
            for (int c = 1; c < l.n; ++c)
                dot += l(r, c) * l(s, c);
            if (std::fabs(dot - (r == s ? 1.0 : 0.0)) > 1e-9)
                return false;
        }
    return Determinant(l) > 0.0;
}

// The linear part transposed, the move kept.
Factor Transposed(const Factor& m)
{
    Factor t = m;
    for (int r = 1; r < m.n; ++r)
        for (int c = 1; c < m.n; ++c)
            t.cells[std::size_t((r - 1) * m.n + c - 1)] = m(c, r);
    t.turn.reset();
    return t;
}

// The affine matrix that takes `from` to `to` best (least squares), when the
// points determine one and it takes them there within `tolerance`.
std::optional<Factor> Fitted(const std::vector<ChainPoint>& from, const std::vector<ChainPoint>& to, int n,
                             double tolerance)
{
    if (from.size() != to.size() || int(from.size()) < n)
        return std::nullopt;
    // The normal equations: (P'P) X = P'Q with the rows (p, 1) and (q, 1).
    Factor normal = Identity(n);
    std::fill(normal.cells.begin(), normal.cells.end(), 0.0);
    Factor right = normal;
    const auto row = [n](const ChainPoint& p, int k) { return k == n - 1 ? 1.0 : p[std::size_t(k)]; };
    for (std::size_t i = 0; i < from.size(); ++i)
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                normal.cells[std::size_t(r * n + c)] += row(from[i], r) * row(from[i], c);
                right.cells[std::size_t(r * n + c)] += row(from[i], r) * row(to[i], c);
            }
    const std::optional<Factor> inverse = Inverse(normal);
    if (!inverse)
        return std::nullopt;
    Factor m = Product(*inverse, right);
    for (int r = 1; r <= n; ++r)
        m.cells[std::size_t((r - 1) * n + n - 1)] = r == n ? 1.0 : 0.0;
    if (!InOrder(Moved(from, m), to, tolerance))
        return std::nullopt;
    return m;
}

// The product of the factors in the order `order` gives.
Factor InOrderOf(const std::vector<Factor>& factors, const std::vector<std::size_t>& order, int n)
{
    Factor product = Identity(n);
    for (std::size_t i : order)
        product = Product(product, factors[i]);
    return product;
}

// Whether some other order of the factors (at most seven of them) gives what
// `gives` accepts.
bool SomeOtherOrder(const std::vector<Factor>& factors, int n, const std::function<bool(const Factor&)>& gives)
{
    if (factors.size() < 2 || factors.size() > 7)
        return false;
    std::vector<std::size_t> order(factors.size());
    std::iota(order.begin(), order.end(), 0);
    while (std::next_permutation(order.begin(), order.end()))
        if (gives(InOrderOf(factors, order, n)))
            return true;
    return false;
}

// The mistakes made in one kind of factor: a turn by the opposite angle, a
// scaling by the reciprocal factors about the same fixed point, a move the
// other way.
enum class Flip { Angle, Scale, Move };

std::optional<Factor> Flipped(const Factor& f, Flip flip, int n)
{
    const Factor linear = Linear(f);
    const ChainPoint move = Move(f);
    switch (flip) {
    case Flip::Angle: {
        if (!f.turn || f.turn->radians == 0.0)
            return std::nullopt;
        Turn opposite = *f.turn;
        opposite.radians = -opposite.radians;
        return TurnMatrix(n, opposite);
    }
    case Flip::Scale: {
        if (f.turn || !Diagonal(linear) || NearIdentity(linear))
            return std::nullopt;
        Factor reciprocal = Identity(n);
        for (int k = 1; k < n; ++k) {
            const double s = linear(k, k);
            if (s == 0.0)
                return std::nullopt;
            const double t = move[std::size_t(k - 1)];
            reciprocal.cells[std::size_t((k - 1) * n + k - 1)] = 1.0 / s;
            // About the same fixed point t / (1 - s) along the axes it scales.
            reciprocal.cells[std::size_t((n - 1) * n + k - 1)] = s != 1.0 ? t / (1.0 - s) * (1.0 - 1.0 / s) : t;
        }
        return reciprocal;
    }
    case Flip::Move:
        if (!NearIdentity(linear) || NearZero(move, 1.0))
            return std::nullopt;
        return Translation(n, {-move[0], -move[1], -move[2]});
    }
    return std::nullopt;
}

// The product of the factors with those of the flip's kind flipped; none when
// none is of that kind.
std::optional<Factor> FlippedProduct(const std::vector<Factor>& factors, Flip flip, int n)
{
    bool flipped = false;
    Factor product = Identity(n);
    for (const Factor& f : factors) {
        const std::optional<Factor> other = Flipped(f, flip, n);
        flipped = flipped || other.has_value();
        product = Product(product, other ? *other : f);
    }
    if (!flipped)
        return std::nullopt;
    return product;
}

// A scaling's factors as a sentence shows them, the first the one meant.
QString ScaleFactors(const std::vector<Factor>& factors, bool reciprocal)
{
    QStringList values;
    for (const Factor& f : factors) {
        const Factor linear = Linear(f);
        if (f.turn || !Diagonal(linear) || NearIdentity(linear))
            continue;
        for (int k = 1; k < f.n; ++k)
            if (linear(k, k) != 1.0 && linear(k, k) != 0.0)
                values << FormatG(std::round((reciprocal ? 1.0 / linear(k, k) : linear(k, k)) * 1e6) / 1e6);
    }
    values.removeDuplicates();
    return values.join(QStringLiteral(" a "));
}

QString PointText(const ChainPoint& p, int n)
{
    QString text = u'[' + FormatG(p[0]) + QStringLiteral(" ; ") + FormatG(p[1]);
    if (n == 4)
        text += QStringLiteral(" ; ") + FormatG(p[2]);
    return text + u']';
}

QString Rounded(double v) { return FormatG(std::round(v * 1e6) / 1e6); }

} // namespace

TaskVerdict CheckTask(const Task& task, const TaskAnswer& answer)
{
    const int n = task.figures->kinds->n;
    const double tolerance = task.tolerance;
    const std::vector<ChainPoint>& a = answer.vertices;
    const std::vector<ChainPoint>& s = task.start;
    const std::vector<ChainPoint>& t = task.target;
    const auto matches = [&](const std::vector<ChainPoint>& x) {
        return task.asSet ? AsSet(a, x, tolerance) : InOrder(a, x, tolerance);
    };
    // The start moved by `m` is the answer; or (for the answer's own factors
    // changed) it is the target.
    const auto gives = [&](const Factor& m) { return matches(Moved(s, m)); };
    const auto reaches = [&](const Factor& m) {
        const std::vector<ChainPoint> x = Moved(s, m);
        return task.asSet ? AsSet(x, t, tolerance) : InOrder(x, t, tolerance);
    };
    const auto said = [](const char* name, const QString& sentence) {
        return TaskVerdict{false, QString::fromUtf8(name), sentence};
    };
    if (task.kind == TaskKind::BuildChain && !task.allowed.empty()) {
        // Only the kinds of factor the task allows, each as often as it allows.
        const ChainKinds& kinds = *task.figures->kinds;
        std::vector<int> used(kinds.kinds.size(), 0);
        for (const ChainLink& link : answer.chain)
            if (link.on)
                ++used[std::size_t(link.kind)];
        QStringList allowed;
        for (const TaskAllowed& allow : task.allowed)
            allowed << (allow.most < int(MaxChainLinks)
                            ? QStringLiteral("%1 (nejvýš %2)").arg(QString::fromUtf8(kinds.kinds[std::size_t(allow.kind)].caption)).arg(allow.most)
                            : QString::fromUtf8(kinds.kinds[std::size_t(allow.kind)].caption));
        for (std::size_t k = 0; k < used.size(); ++k) {
            if (used[k] == 0)
                continue;
            const auto allow = std::find_if(task.allowed.begin(), task.allowed.end(),
                                            [k](const TaskAllowed& x) { return x.kind == int(k); });
            const QString caption = QString::fromUtf8(kinds.kinds[k].caption);
            if (allow == task.allowed.end())
                return said("nedovolený činitel", QStringLiteral("Činitel „%1“ úloha nedovoluje; smí se použít: %2.")
                                                      .arg(caption, allowed.join(QStringLiteral(", "))));
            if (used[k] > allow->most)
                return said("příliš mnoho činitelů", QStringLiteral("Činitel „%1“ je v řetězci %2krát, úloha dovoluje "
                                                                     "nejvýš %3.")
                                                          .arg(caption)
                                                          .arg(used[k])
                                                          .arg(allow->most));
        }
    }
    if (a.size() != t.size())
        return said("jiný počet vrcholů",
                    QStringLiteral("Útvar má %1 vrcholů, cíl %2: porovnat se dají jen útvary se stejným počtem vrcholů.")
                        .arg(a.size())
                        .arg(t.size()));
    if (matches(t))
        return {true, QStringLiteral("správně"), QStringLiteral("Správně.")};

    const TaskVerdict angle = said("opačný úhel", QStringLiteral("Otočení má opačný úhel: kladný úhel otáčí proti směru "
                                                                "hodinových ručiček, záporný po směru."));
    const auto reciprocal = [&](const QString& used, const QString& meant) {
        return said("převrácený koeficient",
                    QStringLiteral("Koeficient změny měřítka je převrácený: %1 místo %2. Koeficient větší než 1 útvar "
                                   "zvětšuje, menší než 1 zmenšuje.")
                        .arg(used, meant));
    };
    const auto opposite = [&](const ChainPoint& move) {
        return said("opačný posun", QStringLiteral("Posun má opačné znaménko: útvar se posunul o %1 místo o %2.")
                                        .arg(PointText({-move[0], -move[1], -move[2]}, n), PointText(move, n)));
    };

    // The wanted transformation: given, or the one that takes the start to the target.
    std::optional<Factor> wanted = task.matrix;
    if (!wanted)
        wanted = Fitted(s, t, n, tolerance);
    if (wanted) {
        if (const std::optional<Factor> inverse = Inverse(*wanted); inverse && gives(*inverse)) {
            // A single turn, scaling or move undone is what the student did to
            // it; a chain of several factors undone is the inverse.
            const Factor linear = Linear(*wanted);
            const ChainPoint move = Move(*wanted);
            if (task.factors.size() < 2) {
                if (NearIdentity(linear))
                    return opposite(move);
                if (Rotation(linear))
                    return angle;
                if (Flipped(*wanted, Flip::Scale, n) && gives(*Flipped(*wanted, Flip::Scale, n)))
                    return reciprocal(ScaleFactors({*wanted}, true), ScaleFactors({*wanted}, false));
            }
            return said("inverzní transformace",
                        QStringLiteral("Použili jste inverzní transformaci: útvar se pohnul opačně, než měl. "
                                       "Inverzní matice vrací cíl zpět do výchozí polohy."));
        }
    }
    if (SomeOtherOrder(answer.factors, n, reaches) || SomeOtherOrder(task.factors, n, gives))
        return said("jiné pořadí činitelů",
                    QStringLiteral("Činitelé jsou správní, ale v jiném pořadí. Na pořadí záleží: nejdřív působí "
                                   "první činitel, matice se násobí v pořadí, v jakém působí."));
    if (wanted && (answer.ownMatrix || task.kind == TaskKind::ImageOf) && gives(Transposed(*wanted)))
        return said("transponovaná matice",
                    QStringLiteral("Matice je transponovaná: tady je bod řádkový vektor (x, y, 1) násobený maticí "
                                   "zprava, takže řádky a sloupce jsou prohozené proti zápisu se sloupcovými vektory."));
    // One kind of factor of the wanted chain (or of the answer's own) done wrong.
    const auto flippedGives = [&](Flip flip) {
        if (const std::optional<Factor> m = FlippedProduct(task.factors, flip, n); m && gives(*m))
            return true;
        const std::optional<Factor> m = FlippedProduct(answer.factors, flip, n);
        return m && reaches(*m);
    };
    if (flippedGives(Flip::Angle) ||
        (wanted && task.factors.empty() && Rotation(Linear(*wanted)) && !NearIdentity(Linear(*wanted)) &&
         gives(Transposed(*wanted))))
        return angle;
    if (wanted && !NearIdentity(Linear(*wanted))) {
        const Factor linear = Linear(*wanted);
        const ChainPoint move = Move(*wanted);
        ChainPoint c{};
        for (const ChainPoint& p : s)
            for (std::size_t k = 0; k < 3; ++k)
                c[k] += p[k] / double(s.size());
        if (!NearZero(move, 1.0) && gives(linear))
            return said("kolem počátku místo středu",
                        QStringLiteral("Otočení nebo změna měřítka proběhly kolem počátku, ale měly proběhnout kolem "
                                       "středu útvaru."));
        const Factor aboutCentre = Product(Product(Translation(n, {-c[0], -c[1], -c[2]}), linear), Translation(n, c));
        if (NearZero(move, 1.0) && gives(aboutCentre))
            return said("kolem středu místo počátku",
                        QStringLiteral("Otočení nebo změna měřítka proběhly kolem středu útvaru, ale měly proběhnout "
                                       "kolem počátku."));
    }
    if (flippedGives(Flip::Scale)) {
        const std::vector<Factor>& factors = FlippedProduct(task.factors, Flip::Scale, n) ? task.factors : answer.factors;
        return FlippedProduct(task.factors, Flip::Scale, n) ? reciprocal(ScaleFactors(factors, true), ScaleFactors(factors, false))
                                                            : reciprocal(ScaleFactors(factors, false), ScaleFactors(factors, true));
    }
    if (flippedGives(Flip::Move)) {
        const bool given = FlippedProduct(task.factors, Flip::Move, n).has_value();
        for (const Factor& f : given ? task.factors : answer.factors)
            if (Flipped(f, Flip::Move, n)) {
                const ChainPoint move = Move(f);
                return opposite(given ? move : ChainPoint{-move[0], -move[1], -move[2]});
            }
    }
    // The shape right, the place not: the answer is the target moved.
    {
        ChainPoint d{};
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k)
                d[k] += (a[i][k] - t[i][k]) / double(a.size());
        if (task.asSet) {
            ChainPoint ca{};
            ChainPoint ct{};
            for (std::size_t i = 0; i < a.size(); ++i)
                for (std::size_t k = 0; k < 3; ++k) {
                    ca[k] += a[i][k] / double(a.size());
                    ct[k] += t[i][k] / double(a.size());
                }
            d = {ca[0] - ct[0], ca[1] - ct[1], ca[2] - ct[2]};
        }
        if (std::hypot(d[0], d[1], d[2]) > tolerance && matches(Moved(t, Translation(n, d))))
            return said("tvar sedí, poloha ne",
                        QStringLiteral("Tvar sedí, poloha ne: útvar je od cíle posunut o %1.").arg(PointText(d, n)));
    }
    if (!task.asSet && AsSet(a, t, tolerance))
        return said("jiné pořadí vrcholů",
                    QStringLiteral("Vrcholy jsou na správných místech, ale v jiném pořadí, než jaké mají v cíli."));

    // How near it is.
    int right = 0;
    double nearest = std::numeric_limits<double>::infinity();
    if (task.asSet) {
        // The target's vertices left unmatched, each from the nearest answer vertex left over.
        std::vector<std::ptrdiff_t> owners;
        right = MatchedAsSet(a, t, tolerance, &owners);
        std::vector<char> used(a.size(), 0);
        for (const std::ptrdiff_t i : owners)
            if (i >= 0)
                used[std::size_t(i)] = 1;
        for (std::size_t j = 0; j < t.size(); ++j) {
            if (owners[j] >= 0)
                continue;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!used[i])
                    nearest = std::min(nearest, Distance(a[i], t[j]));
        }
    } else {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double d = Distance(a[i], t[i]);
            if (d <= tolerance)
                ++right;
            else
                nearest = std::min(nearest, d);
        }
    }
    QString sentence = QStringLiteral("Správně je %1 z %2 vrcholů").arg(right).arg(a.size());
    if (std::isfinite(nearest))
        sentence += QStringLiteral("; nejbližší chybný vrchol je od svého místa v cíli vzdálen %1").arg(Rounded(nearest));
    return said("nesprávně", sentence + u'.');
}

} // namespace common
