#pragma once

#include <array>

namespace space {

struct SpacePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A 4 x 4 matrix acting on row vectors (x, y, z, 1) multiplied on the right:
// translations stand in row 4, and column 4 takes no part in moving points.
// Rows and columns are numbered from 1.
struct SpaceMatrix {
    std::array<double, 16> cells{};

    double& operator()(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * 4 + column - 1)]; }
    double operator()(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * 4 + column - 1)]; }
    bool operator==(const SpaceMatrix&) const = default;
};

SpaceMatrix SpaceIdentity();
SpaceMatrix SpaceTranslation(double tx, double ty, double tz);
SpaceMatrix SpaceRotationX(double radians);
SpaceMatrix SpaceRotationY(double radians);
SpaceMatrix SpaceRotationZ(double radians);
SpaceMatrix SpaceScaling(double sx, double sy, double sz);
// x += a z, y += b z
SpaceMatrix SpaceDeformationXY(double a, double b);
// x += a y, z += b y
SpaceMatrix SpaceDeformationXZ(double a, double b);
// y += a x, z += b x
SpaceMatrix SpaceDeformationYZ(double a, double b);

// A · B: transforming with the result is transforming with A, then with B, so a
// sequence is composed as M := SpaceProduct(M, step) in the order the steps act.
SpaceMatrix SpaceProduct(SpaceMatrix a, SpaceMatrix b);
SpacePoint SpaceTransformPoint(SpacePoint p, const SpaceMatrix& m);

// The fixed parallel projection: 20 degrees, held in extended precision.
extern const long double ProjectionAngle;

// View coordinates of a space point; ProjectY grows upwards.
double ProjectX(double x, double y, double z);
double ProjectY(double x, double y, double z);

// The space view's screen mapping: view coordinates around the pixel of the
// origin (ScreenCentre), rounded half to even; pixel rows grow downwards.
struct SpaceScreenMapping {
    int centreX = 0;
    int centreY = 0;
    int ToScreenX(double px) const;
    int ToScreenY(double py) const;
};

} // namespace space
