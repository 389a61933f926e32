/*
 * Turns a link of a chain, a kind with its list of values, into a named 3 x 3 matrix factor.
 * FactorOf picks the matrix and the Czech name by kind; kinds that act about a point go through
 * About or, for rotations, through a common::Turn with a pivot. Refused tells beforehand which
 * reflection line has no direction, using the same Direction that FactorOf uses. The table and
 * both functions reach callers together, through PlaneChainKinds.
 */
#include "model/plane/plane_chain.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"
#include "model/plane/plane_matrix.h"

#include <array>
#include <cmath>

namespace plane {

namespace {

using common::ChainLink;
using common::ChainPoint;
using common::FormatG;

// The rows must stay in the order of the enum ChainKind, because FactorOf casts link.kind to it: a
// row moved here alone would pair a label with another kind's matrix. Each row has as many numbers
// in its last list as names in the one before.
const common::ChainKind Kinds[] = {
    {"posun", "Posun", {"dx", "dy"}, {10, 5}},
    {"otoceni-pocatek", "Otočení kolem počátku", {"úhel"}, {30}},
    {"otoceni-stred", "Otočení kolem středu", {"úhel"}, {30}},
    {"otoceni-bod", "Otočení kolem bodu", {"úhel", "x", "y"}, {30, 10, 10}},
    {"meritko-pocatek", "Změna měřítka kolem počátku", {"sx", "sy"}, {2, 2}},
    {"meritko-stred", "Změna měřítka kolem středu", {"sx", "sy"}, {2, 2}},
    {"meritko-bod", "Změna měřítka kolem bodu", {"sx", "sy", "x", "y"}, {2, 2, 10, 10}},
    {"zkoseni-x", "Zkosení ve směru x", {"k"}, {0.5}},
    {"zkoseni-y", "Zkosení ve směru y", {"k"}, {0.5}},
    {"zrcadleni-x", "Zrcadlení podle osy x", {}, {}},
    {"zrcadleni-y", "Zrcadlení podle osy y", {}, {}},
    {"zrcadleni-yx", "Zrcadlení podle přímky y = x", {}, {}},
    {"zrcadleni-primka", "Zrcadlení podle přímky dvěma body", {"x1", "y1", "x2", "y2"}, {0, 0, 10, 5}},
    {"stredova-soumernost", "Středová souměrnost", {"x", "y"}, {0, 0}},
    {"matice", "Vlastní matice", {"m11", "m12", "m21", "m22", "m31", "m32"}, {1, 0, 0, 1, 0, 0}},
};

QString Point(double x, double y, QStringView separator)
{
    return u'[' + FormatG(x, separator) + QStringLiteral(" ; ") + FormatG(y, separator) + u']';
}

// `step` about the point p: T(-p) · step · T(p).
PlaneMatrix About(PlanePoint p, const PlaneMatrix& step) { return PlaneAboutPoint(PlaneIdentity(), p, step); }

common::Factor Made(QString name, const PlaneMatrix& m) { return common::MakeFactor(std::move(name), m, 3); }

// Built from a common::Turn and not from a finished matrix, with the angle in radians and the
// pivot's third coordinate 0. The name is set afterwards, as TurnMatrix is not given one.
common::Factor Rotation(double degrees, PlanePoint pivot, QString name)
{
    common::Turn turn{1, 2, common::DegToRad(degrees), {pivot.x, pivot.y, 0.0}, {}};
    common::Factor f = common::TurnMatrix(3, turn);
    f.name = std::move(name);
    return f;
}

// The reflection in the line through p with the unit direction (ux, uy): v goes
// to p + (v - p) R with R = 2uu' - I.
PlaneMatrix Reflection(PlanePoint p, double ux, double uy)
{
    // With u = (1, 0) this gives the diagonal 1, -1, the mirror in a horizontal line; with u =
    // (0.6, 0.8) the rows are -0.28, 0.96 and 0.96, 0.28. It holds only for a direction of length
    // 1, which Direction provides.
    PlaneMatrix r = PlaneIdentity();
    r(1, 1) = 2 * ux * ux - 1;
    r(1, 2) = 2 * ux * uy;
    r(2, 1) = 2 * ux * uy;
    r(2, 2) = 2 * uy * uy - 1;
    return About(p, r);
}

// The unit direction from (x1, y1) to (x2, y2), or none for points that coincide
// (or are so far apart that the doubles cannot say where).
std::optional<std::array<double, 2>> Direction(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    double dy = y2 - y1;
    const double largest = std::max(std::fabs(dx), std::fabs(dy));
    // A largest difference of 0 means the points coincide; an infinite one means the subtraction
    // overflowed, as from -1e308 to 1e308.
    if (!(largest > 0.0) || !std::isfinite(largest))
        return std::nullopt;
    // Dividing by the larger difference first keeps the length between 1 and about 1.42, so hypot
    // neither overflows nor underflows. Differences 3 and 4 become 0.75 and 1, the length 1.25 and
    // the direction (0.6, 0.8).
    dx /= largest;
    dy /= largest;
    const double length = std::hypot(dx, dy);
    return std::array<double, 2>{dx / length, dy / length};
}

common::Factor FactorOf(const ChainLink& link, const ChainPoint& centre, QStringView separator)
{
    // A value the link does not have reads as 0, so a short list still gives a factor and never
    // reads past its end.
    const auto v = [&link](std::size_t i) { return i < link.values.size() ? link.values[i] : 0.0; };
    const auto g = [separator](double x) { return FormatG(x, separator); };
    const PlanePoint c{centre[0], centre[1]};
    switch (static_cast<ChainKind>(link.kind)) {
    case ChainKind::Translation:
        return Made(QStringLiteral("Posun ve směru x o ") + g(v(0)) + QStringLiteral(" a ve směru y o ") + g(v(1)),
                    PlaneTranslation(v(0), v(1)));
    case ChainKind::RotationOrigin:
        return Rotation(v(0), {}, QStringLiteral("Otočení kolem počátku o ") + g(v(0)) + u'°');
    case ChainKind::RotationCentre:
        return Rotation(v(0), c, QStringLiteral("Otočení o ") + g(v(0)) + QStringLiteral("° kolem středu"));
    case ChainKind::RotationPoint:
        return Rotation(v(0), {v(1), v(2)},
                        QStringLiteral("Otočení o ") + g(v(0)) + QStringLiteral("° kolem bodu ") +
                            Point(v(1), v(2), separator));
    case ChainKind::ScalingOrigin:
    case ChainKind::ScalingCentre:
    case ChainKind::ScalingPoint: {
        // The three scalings share the matrix and the start of the name and differ only in the
        // pivot. Only ScalingPoint reads values 2 and 3, the point's coordinates after the two
        // coefficients.
        const QString scaling = QStringLiteral("Změna měřítka ve směru x s koeficientem ") + g(v(0)) +
                                QStringLiteral(" a ve směru y s koeficientem ") + g(v(1));
        const PlaneMatrix s = PlaneScaling(v(0), v(1));
        if (link.kind == int(ChainKind::ScalingOrigin))
            return Made(scaling + QStringLiteral(" kolem počátku"), s);
        if (link.kind == int(ChainKind::ScalingCentre))
            return Made(scaling + QStringLiteral(" kolem středu"), About(c, s));
        return Made(scaling + QStringLiteral(" kolem bodu ") + Point(v(2), v(3), separator), About({v(2), v(3)}, s));
    }
    case ChainKind::ShearX:
        return Made(QStringLiteral("Zkosení ve směru x o ") + g(v(0)), PlaneShear(v(0), 0.0));
    case ChainKind::ShearY:
        return Made(QStringLiteral("Zkosení ve směru y o ") + g(v(0)), PlaneShear(0.0, v(0)));
    case ChainKind::ReflectionX:
        return Made(QStringLiteral("Zrcadlení podle osy x"), PlaneScaling(1.0, -1.0));
    case ChainKind::ReflectionY:
        return Made(QStringLiteral("Zrcadlení podle osy y"), PlaneScaling(-1.0, 1.0));
    case ChainKind::ReflectionDiagonal: {
        // Swaps the coordinates: (3, 5) goes to (5, 3).
        PlaneMatrix m = PlaneIdentity();
        m(1, 1) = m(2, 2) = 0.0;
        m(1, 2) = m(2, 1) = 1.0;
        return Made(QStringLiteral("Zrcadlení podle přímky y = x"), m);
    }
    case ChainKind::ReflectionLine: {
        const auto u = Direction(v(0), v(1), v(2), v(3));
        const QString name = QStringLiteral("Zrcadlení podle přímky bodů ") + Point(v(0), v(1), separator) +
                             QStringLiteral(" a ") + Point(v(2), v(3), separator);
        // Without a direction the factor is the identity, still under the line's name, so the
        // caller gets a usable matrix even for a link that Refused objects to.
        return Made(name, u ? Reflection({v(0), v(1)}, (*u)[0], (*u)[1]) : PlaneIdentity());
    }
    case ChainKind::PointReflection:
        return Made(QStringLiteral("Středová souměrnost podle bodu ") + Point(v(0), v(1), separator),
                    About({v(0), v(1)}, PlaneScaling(-1.0, -1.0)));
    case ChainKind::Matrix: {
        PlaneMatrix m = PlaneIdentity();
        // The six values fill the first two columns row by row: m31, in row 3 and column 1, is
        // value (3 - 1) * 2 + 1 - 1 = 4. The third column keeps the identity's 0, 0, 1.
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 2; ++col)
                m(r, col) = v(std::size_t((r - 1) * 2 + col - 1));
        return Made(QStringLiteral("Vlastní matice"), m);
    }
    }
    // Reached only by a kind outside the enum, which becomes an unnamed identity and so moves
    // nothing.
    return Made(QString(), PlaneIdentity());
}

// Returns 0 and fills `reason` for a reflection line whose points give no direction; otherwise
// returns -1 and leaves `reason` as it was. Equal coordinates tell coinciding points from points
// whose difference overflows.
int Refused(const ChainLink& link, QString& reason)
{
    if (link.kind == int(ChainKind::ReflectionLine) && link.values.size() == 4 &&
        !Direction(link.values[0], link.values[1], link.values[2], link.values[3])) {
        reason = link.values[0] == link.values[2] && link.values[1] == link.values[3]
                     ? QStringLiteral("body přímky splývají, přímku neurčují")
                     : QStringLiteral("body přímky jsou od sebe dál, než čísla dovolí");
        return 0;
    }
    return -1;
}

const common::ChainKinds TheKinds{"rovina", "roviny", 3, Kinds, FactorOf, Refused};

} // namespace

const common::ChainKinds& PlaneChainKinds() { return TheKinds; }

} // namespace plane
