#include "model/plane/plane_matrix.h"

#include "model/common/angles.h"
#include "model/common/numbers.h"

namespace plane {

PlaneMatrix PlaneIdentity()
{
    PlaneMatrix m;
    m(1, 1) = m(2, 2) = m(3, 3) = 1.0;
    return m;
}

PlaneMatrix PlaneTranslation(double tx, double ty)
{
    PlaneMatrix m = PlaneIdentity();
    m(3, 1) = tx;
    m(3, 2) = ty;
    return m;
}

PlaneMatrix PlaneRotation(double radians)
{
    const double c = common::CosExt(radians);
    const double s = common::SinExt(radians);
    PlaneMatrix m;
    m(1, 1) = c;
    m(1, 2) = s;
    m(2, 1) = -s;
    m(2, 2) = c;
    m(3, 3) = 1.0;
    return m;
}

PlaneMatrix PlaneScaling(double sx, double sy)
{
    PlaneMatrix m;
    m(1, 1) = sx;
    m(2, 2) = sy;
    m(3, 3) = 1.0;
    return m;
}

PlaneMatrix PlaneShear(double kx, double ky)
{
    PlaneMatrix m = PlaneIdentity();
    m(2, 1) = kx;
    m(1, 2) = ky;
    return m;
}

// Each entry is summed from 0 in the order k = 1 to n, every product added to
// the sum so far: the results are then the same to the last bit wherever a
// product is taken, and a product with the identity is not a no-op (0 + -0 is
// +0). That is why a track-bar step's matrix is still composed onto the identity
// and a step about a point multiplied out in its fixed order.
PlaneMatrix PlaneProduct(PlaneMatrix a, PlaneMatrix b, int n)
{
    PlaneMatrix c;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= n; ++k)
                sum = a(i, k) * b(k, j) + sum;
            c(i, j) = sum;
        }
    return c;
}

PlanePoint TransformPlanePoint(PlanePoint p, const PlaneMatrix& m, int n)
{
    double result[2] = {0.0, 0.0};
    for (int j = 1; j <= n - 1 && j <= 2; ++j) {
        double sum = 0.0;
        sum = p.x * m(1, j) + sum;
        sum = p.y * m(2, j) + sum;
        sum = 1.0 * m(3, j) + sum;
        result[j - 1] = sum;
    }
    return {result[0], result[1]};
}

PlaneMatrix PlaneAboutPoint(const PlaneMatrix& m, PlanePoint c, const PlaneMatrix& step)
{
    return PlaneProduct(PlaneProduct(PlaneProduct(m, PlaneTranslation(-c.x, -c.y), 3), step, 3),
                        PlaneTranslation(c.x, c.y), 3);
}

} // namespace plane
