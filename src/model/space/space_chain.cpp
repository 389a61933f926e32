/*
 * Describes the kinds of step a chain of space transformations can hold and builds the named 4 x 4
 * matrix of each. SpaceChainKinds hands out one table joining the Kinds list with two functions:
 * FactorOf makes a link's matrix and its Czech name, and Refused points at a value that cannot be
 * used. A link carries its kind as an index and its values as a plain list, so the order of Kinds,
 * of the ChainKind enum and of the value names must agree. VerticesCentre computes the mean of a
 * solid's vertices, a point that scaling about a centre can use.
 */
#include "model/space/space_chain.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"
#include "model/space/solid.h"
#include "model/space/space_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace space {

namespace {

using common::ChainLink;
using common::ChainPoint;
using common::FormatG;

// Row n belongs to the ChainKind with the value n; a new kind has to go to the same place in both.
// FactorOf and Refused address the values by position, so for the rotation about a line the angle
// is 0, the point 1 to 3 and the direction 4 to 6.
const common::ChainKind Kinds[] = {
    {"posun", "Posun", {"dx", "dy", "dz"}, {50, 0, 0}},
    {"otoceni-x", "Otočení kolem osy X", {"úhel"}, {30}},
    {"otoceni-y", "Otočení kolem osy Y", {"úhel"}, {30}},
    {"otoceni-z", "Otočení kolem osy Z", {"úhel"}, {30}},
    {"otoceni-primka", "Otočení kolem přímky", {"úhel", "x", "y", "z", "ux", "uy", "uz"}, {30, 0, 0, 0, 1, 1, 1}},
    {"meritko-pocatek", "Změna měřítka kolem počátku", {"sx", "sy", "sz"}, {2, 2, 2}},
    {"meritko-stred", "Změna měřítka kolem středu", {"sx", "sy", "sz"}, {2, 2, 2}},
    {"meritko-bod", "Změna měřítka kolem bodu", {"sx", "sy", "sz", "x", "y", "z"}, {2, 2, 2, 0, 0, 0}},
    {"deformace-xy", "Deformace ve směru os XY", {"k"}, {0.5}},
    {"deformace-xz", "Deformace ve směru os XZ", {"k"}, {0.5}},
    {"deformace-yz", "Deformace ve směru os YZ", {"k"}, {0.5}},
    {"zrcadleni-xy", "Zrcadlení podle roviny xy", {}, {}},
    {"zrcadleni-yz", "Zrcadlení podle roviny yz", {}, {}},
    {"zrcadleni-zx", "Zrcadlení podle roviny zx", {}, {}},
    {"matice",
     "Vlastní matice",
     {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33", "m41", "m42", "m43"},
     {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
};

QString Point(double x, double y, double z, QStringView separator)
{
    // Appended to one string: a task names its factors as it is opened.
    QString text;
    text.reserve(48);
    text.append(u'[').append(FormatG(x, separator)).append(QStringLiteral(" ; ")).append(FormatG(y, separator));
    text.append(QStringLiteral(" ; ")).append(FormatG(z, separator)).append(u']');
    return text;
}

// `step` about the point p: T(-p) · step · T(p).
SpaceMatrix About(const ChainPoint& p, const SpaceMatrix& step)
{
    // Points are row vectors, so the leftmost factor acts first. Scaling x by 2 about p = (10, 0,
    // 0) takes 12 to 2, then 4, then 14, while x = 10 stays where it is.
    return SpaceProduct(SpaceProduct(SpaceTranslation(-p[0], -p[1], -p[2]), step), SpaceTranslation(p[0], p[1], p[2]));
}

common::Factor Made(QString name, const SpaceMatrix& m) { return common::MakeFactor(std::move(name), m, 4); }

common::Factor Turned(QString name, const common::Turn& turn)
{
    // TurnMatrix gets the turn itself, not a finished matrix; the name is put on the factor
    // afterwards.
    common::Factor f = common::TurnMatrix(4, turn);
    f.name = std::move(name);
    return f;
}

// The unit direction of (x, y, z), or none for one of length zero.
std::optional<ChainPoint> Unit(double x, double y, double z)
{
    // Dividing by the largest component first keeps the squares in range: (1e200, 0, 0) would
    // overflow when squared, but is scaled to (1, 0, 0). An infinite component gives none, like a
    // zero direction.
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    if (!(largest > 0.0) || !std::isfinite(largest))
        return std::nullopt;
    x /= largest;
    y /= largest;
    z /= largest;
    const double length = std::sqrt(x * x + y * y + z * z);
    return ChainPoint{x / length, y / length, z / length};
}

SpaceMatrix Deformation(ChainKind kind, double k)
{
    // One k serves both axes: for XY with k = 0.5, a point at z = 10 moves by 5 in x and by 5 in
    // y.
    return kind == ChainKind::DeformationXY ? SpaceDeformationXY(k, k)
           : kind == ChainKind::DeformationXZ ? SpaceDeformationXZ(k, k)
                                              : SpaceDeformationYZ(k, k);
}

common::Factor FactorOf(const ChainLink& link, const ChainPoint& centre, QStringView separator)
{
    // A link with too few values is read as if the missing ones were 0, so no index goes past the
    // list.
    const auto v = [&link](std::size_t i) { return i < link.values.size() ? link.values[i] : 0.0; };
    const auto g = [separator](double x) { return FormatG(x, separator); };
    const auto kind = static_cast<ChainKind>(link.kind);
    switch (kind) {
    case ChainKind::Translation:
        return Made(QStringLiteral("Posun ve směru os X, Y, Z o ") + Point(v(0), v(1), v(2), separator),
                    SpaceTranslation(v(0), v(1), v(2)));
    case ChainKind::RotationX:
    case ChainKind::RotationY:
    case ChainKind::RotationZ: {
        // The planes the three rotations turn in, as the static panel's turn.
        static const int planes[3][2] = {{2, 3}, {3, 1}, {1, 2}};
        // The three rotations are consecutive in the enum, so the difference 0, 1 or 2 selects
        // both the plane and the letter X, Y or Z. The pair {3, 1} for Y is in that order on
        // purpose: it matches SpaceRotationY, where the positive sine stands in row 3, column 1.
        const int axis = link.kind - int(ChainKind::RotationX);
        return Turned(QStringLiteral("Otočení kolem osy ") + QChar(u'X' + axis) + QStringLiteral(" o ") + g(v(0)) + u'°',
                      {planes[axis][0], planes[axis][1], common::DegToRad(v(0)), {}, {}});
    }
    case ChainKind::RotationLine: {
        const std::optional<ChainPoint> u = Unit(v(4), v(5), v(6));
        const QString name = QStringLiteral("Otočení kolem přímky bodem ") + Point(v(1), v(2), v(3), separator) +
                             QStringLiteral(" ve směru ") + Point(v(4), v(5), v(6), separator) + QStringLiteral(" o ") +
                             g(v(0)) + u'°';
        // Without a direction there is no axis to turn about, so the step keeps its name and
        // changes nothing.
        if (!u)
            return Made(name, SpaceIdentity());
        return Turned(name, {0, 0, common::DegToRad(v(0)), {v(1), v(2), v(3)}, *u});
    }
    case ChainKind::ScalingOrigin:
    case ChainKind::ScalingCentre:
    case ChainKind::ScalingPoint: {
        const QString scaling = QStringLiteral("Změna měřítka s koeficienty ") + Point(v(0), v(1), v(2), separator);
        const SpaceMatrix s = SpaceScaling(v(0), v(1), v(2));
        if (kind == ChainKind::ScalingOrigin)
            return Made(scaling + QStringLiteral(" kolem počátku"), s);
        // The centre comes from the caller, not from the link, so this matrix has to be built
        // again when the centre moves.
        if (kind == ChainKind::ScalingCentre)
            return Made(scaling + QStringLiteral(" kolem středu"), About(centre, s));
        return Made(scaling + QStringLiteral(" kolem bodu ") + Point(v(3), v(4), v(5), separator),
                    About({v(3), v(4), v(5)}, s));
    }
    case ChainKind::DeformationXY:
    case ChainKind::DeformationXZ:
    case ChainKind::DeformationYZ: {
        static const char* const pairs[] = {"XY", "XZ", "YZ"};
        return Made(QStringLiteral("Deformace ve směru os ") +
                        QLatin1String(pairs[link.kind - int(ChainKind::DeformationXY)]) + QStringLiteral(" o ") + g(v(0)),
                    Deformation(kind, v(0)));
    }
    case ChainKind::ReflectionXY:
        // A reflection is a scaling by -1 along the axis missing from the plane's name: xy takes
        // (1, 2, 3) to (1, 2, -3).
        return Made(QStringLiteral("Zrcadlení podle roviny xy"), SpaceScaling(1, 1, -1));
    case ChainKind::ReflectionYZ:
        return Made(QStringLiteral("Zrcadlení podle roviny yz"), SpaceScaling(-1, 1, 1));
    case ChainKind::ReflectionZX:
        return Made(QStringLiteral("Zrcadlení podle roviny zx"), SpaceScaling(1, -1, 1));
    case ChainKind::Matrix: {
        // The twelve values fill columns 1 to 3 row by row, m41 being value (4 - 1) * 3 + 1 - 1 =
        // 9. Column 4 keeps 0, 0, 0, 1 from the identity, so the matrix stays affine.
        SpaceMatrix m = SpaceIdentity();
        for (int r = 1; r <= 4; ++r)
            for (int col = 1; col <= 3; ++col)
                m(r, col) = v(std::size_t((r - 1) * 3 + col - 1));
        return Made(QStringLiteral("Vlastní matice"), m);
    }
    }
    // Reached when the kind is outside the enum; the factor then has no name and no effect.
    return Made(QString(), SpaceIdentity());
}

// Returns the index of the offending value, or -1 when there is none. Index 4 is ux, the first of
// the direction. The size test comes before the values are indexed, so an incomplete link is not
// judged here.
int Refused(const ChainLink& link, QString& reason)
{
    if (link.kind == int(ChainKind::RotationLine) && link.values.size() == 7 &&
        !Unit(link.values[4], link.values[5], link.values[6])) {
        reason = QStringLiteral("směr přímky má nulovou délku");
        return 4;
    }
    return -1;
}

// The 4 is the size of the matrices, as in Made and Turned.
const common::ChainKinds TheKinds{"prostor", "prostoru", 4, Kinds, FactorOf, Refused};

} // namespace

const common::ChainKinds& SpaceChainKinds() { return TheKinds; }

ChainPoint VerticesCentre(const CTeleso* solid)
{
    // Leaving early for no solid and for no vertices also keeps the division below away from zero.
    if (!solid || solid->GetVertexCount() == 0)
        return {};
    ChainPoint sum{};
    for (int i = 1; i <= solid->GetVertexCount(); ++i) {
        sum[0] += solid->GetX(i);
        sum[1] += solid->GetY(i);
        sum[2] += solid->GetZ(i);
    }
    const double n = solid->GetVertexCount();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

} // namespace space
