#pragma once

#include <array>

namespace plane {

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// A 3 x 3 matrix acting on row vectors (x, y, 1) multiplied on the right, stored
// row by row; rows and columns are numbered from 1.
struct PlaneMatrix {
    std::array<double, 9> cells{};

    double& operator()(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * 3 + column - 1)]; }
    double operator()(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * 3 + column - 1)]; }
    bool operator==(const PlaneMatrix&) const = default;
};

PlaneMatrix PlaneIdentity();
PlaneMatrix PlaneTranslation(double tx, double ty);
PlaneMatrix PlaneRotation(double radians);
PlaneMatrix PlaneScaling(double sx, double sy);
PlaneMatrix PlaneShear(double kx, double ky);

// A · B: applying the result is applying A first and B second, so a sequence of
// steps is composed as M := PlaneProduct(M, step) in the order the steps act.
// `n`, here and in TransformPlanePoint, is the size of the matrices taken part:
// always 3 in this program, the parameter kept as these functions have always been
// called, with the size written out where they are used.
PlaneMatrix PlaneProduct(PlaneMatrix a, PlaneMatrix b, int n = 3);

// The image (x, y, 1) · M; the third column of M is never read.
PlanePoint TransformPlanePoint(PlanePoint p, const PlaneMatrix& m, int n = 3);

// M followed by `step` about the point c: ((M · T(-c)) · step) · T(c), multiplied
// in that order, so that a rotation, scaling or shear pivots on c.
PlaneMatrix PlaneAboutPoint(const PlaneMatrix& m, PlanePoint c, const PlaneMatrix& step);

} // namespace plane
