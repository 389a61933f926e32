/*
 * Builds the 4 x 4 matrices of the space transformations, multiplies them, applies them to points
 * and projects points to the plane. Points are row vectors with an implied fourth coordinate of 1
 * and indices start at 1, so translations sit in row 4 and in a product the left factor acts
 * first.
 */
#include "model/space/space_matrix.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"
#include "model/common/rounding.h"

#include <cmath>
#include <numbers>

namespace space {

using common::CosExt;
using common::SinExt;

const long double ProjectionAngle = 20.0L * std::numbers::pi_v<long double> / 180.0L;

namespace {
const long double ProjectionCos = std::cos(ProjectionAngle);
const long double ProjectionSin = std::sin(ProjectionAngle);
} // namespace

SpaceMatrix SpaceIdentity()
{
    SpaceMatrix m;
    m(1, 1) = m(2, 2) = m(3, 3) = m(4, 4) = 1.0;
    return m;
}

SpaceMatrix SpaceTranslation(double tx, double ty, double tz)
{
    SpaceMatrix m = SpaceIdentity();
    m(4, 1) = tx;
    m(4, 2) = ty;
    m(4, 3) = tz;
    return m;
}

// A positive angle turns y towards z: a quarter turn takes (0, 1, 0) to row 2, which is then (0,
// 0, 1).
SpaceMatrix SpaceRotationX(double a)
{
    SpaceMatrix m = SpaceIdentity();
    m(2, 2) = CosExt(a);
    m(2, 3) = SinExt(a);
    m(3, 2) = -SinExt(a);
    m(3, 3) = CosExt(a);
    return m;
}

// The signs are swapped against the X and Z rotations so that the cycle holds: a positive angle
// turns z towards x.
SpaceMatrix SpaceRotationY(double a)
{
    SpaceMatrix m = SpaceIdentity();
    m(1, 1) = CosExt(a);
    m(1, 3) = -SinExt(a);
    m(3, 1) = SinExt(a);
    m(3, 3) = CosExt(a);
    return m;
}

SpaceMatrix SpaceRotationZ(double a)
{
    SpaceMatrix m = SpaceIdentity();
    m(1, 1) = CosExt(a);
    m(1, 2) = SinExt(a);
    m(2, 1) = -SinExt(a);
    m(2, 2) = CosExt(a);
    return m;
}

SpaceMatrix SpaceScaling(double sx, double sy, double sz)
{
    SpaceMatrix m = SpaceIdentity();
    m(1, 1) = sx;
    m(2, 2) = sy;
    m(3, 3) = sz;
    return m;
}

SpaceMatrix SpaceDeformationXY(double a, double b)
{
    SpaceMatrix m = SpaceIdentity();
    m(3, 1) = a;
    m(3, 2) = b;
    return m;
}

SpaceMatrix SpaceDeformationXZ(double a, double b)
{
    SpaceMatrix m = SpaceIdentity();
    m(2, 1) = a;
    m(2, 3) = b;
    return m;
}

SpaceMatrix SpaceDeformationYZ(double a, double b)
{
    SpaceMatrix m = SpaceIdentity();
    m(1, 2) = a;
    m(1, 3) = b;
    return m;
}

SpaceMatrix SpaceProduct(SpaceMatrix a, SpaceMatrix b)
{
    // With a a shift by 10 in x and b a scaling by 2, element (4, 1) is 10 * 2 = 20, so x = 1 goes
    // to 22; in the opposite order it goes to 12.
    SpaceMatrix c;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= 4; ++k)
                sum = sum + a(i, k) * b(k, j);
            c(i, j) = sum;
        }
    return c;
}

SpacePoint SpaceTransformPoint(SpacePoint p, const SpaceMatrix& m)
{
    double r[3];
    for (int j = 1; j <= 3; ++j) {
        double sum = 0.0;
        sum = sum + p.x * m(1, j);
        sum = sum + p.y * m(2, j);
        sum = sum + p.z * m(3, j);
        // Row 4 is added unweighted, and column 4 is not read, so there is no division by a fourth
        // coordinate.
        sum = sum + m(4, j);
        r[j - 1] = sum;
    }
    return {r[0], r[1], r[2]};
}

// Evaluated in extended precision throughout and rounded to a double once.
double ProjectX(double x, double y, double)
{
    const long double c = ProjectionCos;
    // This is cos 20° * (y - x), which does not depend on z: (10, 0, 0) lands at about -9.40.
    return static_cast<double>(c * -1.0L * x + c * 1.0L * y);
}

double ProjectY(double x, double y, double z)
{
    const long double s = ProjectionSin;
    // Height counts in full while x and y both lower the point: (10, 0, 0) lands at about -3.42,
    // (0, 0, 10) at 10.
    return static_cast<double>(s * -1.0L * x - s * 1.0L * y + 1.0L * z);
}

int SpaceScreenMapping::ToScreenX(double px) const { return common::RoundToPixel(centreX + px); }

// Screen rows grow downwards, hence the subtraction: centreY 300 and py 50 give row 250.
int SpaceScreenMapping::ToScreenY(double py) const { return common::RoundToPixel(centreY - py); }

} // namespace space
