#include "model/space/space_view.h"

#include "model/common/composition.h"
#include "model/common/numbers.h"
#include "model/space/hidden_edges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace space {

namespace {

double Dot(SpacePoint a, SpacePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpacePoint Scaled(SpacePoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
SpacePoint Sum(SpacePoint a, SpacePoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
SpacePoint Cross(SpacePoint a, SpacePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
SpacePoint Unit(SpacePoint a) { return Scaled(a, 1.0 / std::sqrt(Dot(a, a))); }

// The three view coordinates before the projection.
struct Viewed {
    double x;
    double y;
    double z;
};

Viewed ToView(const SpaceView& view, SpacePoint p)
{
    const double depth = view.zoom * view.stretch[2] * Dot(view.frame[2], p);
    if (view.fixed)
        return {ProjectX(p.x, p.y, p.z), ProjectY(p.x, p.y, p.z), depth};
    return {view.zoom * view.stretch[0] * Dot(view.frame[0], p), view.zoom * view.stretch[1] * Dot(view.frame[1], p),
            depth};
}

double NearPlane(const SpaceView& view) { return view.eyeDistance - NearDistance; }

ViewPoint Divided(const SpaceView& view, const Viewed& v)
{
    if (!view.perspective)
        return {v.x, v.y};
    const double w = (view.eyeDistance - v.z) / view.eyeDistance;
    return {v.x / w, v.y / w};
}

// Rows kept orthonormal after many small turns.
void Orthonormalise(std::array<SpacePoint, 3>& frame)
{
    frame[0] = Unit(frame[0]);
    frame[1] = Unit(Sum(frame[1], Scaled(frame[0], -Dot(frame[1], frame[0]))));
    frame[2] = Cross(frame[0], frame[1]);
}

} // namespace

SpaceView PresetView(ViewPreset preset)
{
    SpaceView view;
    view.fixed = preset == ViewPreset::Default;
    const double r2 = std::sqrt(2.0);
    const double r3 = std::sqrt(3.0);
    const double r6 = std::sqrt(6.0);
    switch (preset) {
    case ViewPreset::Default: {
        // The fixed projection's rows, (-c, c, 0) and (-s, -s, 1), are orthogonal:
        // its frame is theirs made unit, their lengths the stretch.
        const double c = ProjectX(0, 1, 0);
        const double s = -ProjectY(1, 0, 0);
        const double up = std::sqrt(1.0 + 2.0 * s * s);
        view.frame = {SpacePoint{-1.0 / r2, 1.0 / r2, 0.0}, SpacePoint{-s / up, -s / up, 1.0 / up}, SpacePoint{}};
        view.frame[2] = Unit(Cross(view.frame[0], view.frame[1]));
        view.stretch = {c * r2, up, 1.0};
        break;
    }
    case ViewPreset::Front: // from +x: y to the right, z up
        view.frame = {SpacePoint{0, 1, 0}, SpacePoint{0, 0, 1}, SpacePoint{1, 0, 0}};
        break;
    case ViewPreset::Top: // from +z: y to the right, x down
        view.frame = {SpacePoint{0, 1, 0}, SpacePoint{-1, 0, 0}, SpacePoint{0, 0, 1}};
        break;
    case ViewPreset::Side: // from +y: x to the left, z up
        view.frame = {SpacePoint{-1, 0, 0}, SpacePoint{0, 0, 1}, SpacePoint{0, 1, 0}};
        break;
    case ViewPreset::Isometric: // from (1, 1, 1), z up
        view.frame = {SpacePoint{-1.0 / r2, 1.0 / r2, 0.0}, SpacePoint{-1.0 / r6, -1.0 / r6, 2.0 / r6},
                      SpacePoint{1.0 / r3, 1.0 / r3, 1.0 / r3}};
        break;
    }
    return view;
}

SpaceView Turned(SpaceView view, double aboutVertical, double aboutHorizontal)
{
    if (aboutVertical == 0.0 && aboutHorizontal == 0.0)
        return view;
    const double a = aboutVertical * std::numbers::pi / 180.0;
    const double b = aboutHorizontal * std::numbers::pi / 180.0;
    auto& [right, up, towards] = view.frame;
    // About the vertical: x' = x cos a + z sin a, z' = -x sin a + z cos a.
    const SpacePoint r1 = Sum(Scaled(right, std::cos(a)), Scaled(towards, std::sin(a)));
    const SpacePoint t1 = Sum(Scaled(right, -std::sin(a)), Scaled(towards, std::cos(a)));
    // About the horizontal: y' = y cos b - z sin b, z' = y sin b + z cos b.
    const SpacePoint u2 = Sum(Scaled(up, std::cos(b)), Scaled(t1, -std::sin(b)));
    const SpacePoint t2 = Sum(Scaled(up, std::sin(b)), Scaled(t1, std::cos(b)));
    right = r1;
    up = u2;
    towards = t2;
    Orthonormalise(view.frame);
    view.fixed = false;
    return view;
}

SpaceView Zoomed(SpaceView view, double factor)
{
    const double zoom = std::clamp(view.zoom * factor, MinZoom, MaxZoom);
    if (zoom == view.zoom)
        return view;
    view.zoom = zoom;
    view.fixed = false;
    return view;
}

SpaceMatrix ViewMatrix(const SpaceView& view)
{
    SpaceMatrix m;
    const SpacePoint units[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 1; i <= 3; ++i) {
        const Viewed v = ToView(view, units[i - 1]);
        m(i, 1) = v.x;
        m(i, 2) = v.y;
        m(i, 3) = v.z;
    }
    m(4, 4) = 1.0;
    return m;
}

SpaceMatrix ProjectionMatrix(const SpaceView& view)
{
    SpaceMatrix m = SpaceIdentity();
    if (view.perspective)
        m(3, 4) = -1.0 / view.eyeDistance;
    return m;
}

std::optional<ViewPoint> Project(const SpaceView& view, SpacePoint p)
{
    const Viewed v = ToView(view, p);
    if (view.perspective && !(v.z < NearPlane(view)))
        return std::nullopt;
    return Divided(view, v);
}

bool ProjectSegment(const SpaceView& view, SpacePoint a, SpacePoint b, ViewPoint& from, ViewPoint& to)
{
    Viewed va = ToView(view, a);
    Viewed vb = ToView(view, b);
    if (view.perspective) {
        const double near = NearPlane(view);
        const bool aIn = va.z < near;
        const bool bIn = vb.z < near;
        if (!aIn && !bIn)
            return false;
        if (!(aIn && bIn)) {
            // The end behind the near plane moved along the segment onto it.
            Viewed& out = aIn ? vb : va;
            const Viewed& in = aIn ? va : vb;
            const double t = (near - in.z) / (out.z - in.z);
            out = {in.x + t * (out.x - in.x), in.y + t * (out.y - in.y), near};
        }
    }
    from = Divided(view, va);
    to = Divided(view, vb);
    return std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y);
}

Viewer ViewerOf(const SpaceView& view)
{
    Viewer viewer;
    viewer.towards = view.fixed ? TowardsViewer() : view.frame[2];
    if (view.perspective) {
        // The eye at (0, 0, distance) of the view, back in the solid's space.
        viewer.atPoint = true;
        viewer.eye = Scaled(view.frame[2], view.eyeDistance / (view.zoom * view.stretch[2]));
    }
    return viewer;
}

QStringList ViewCompositionText(const SpaceView& view)
{
    QStringList lines{QStringLiteral("Pohled")};
    lines << common::MatrixRows(common::MakeFactor(QString(), ViewMatrix(view), 4));
    if (view.perspective) {
        lines << QStringLiteral("Perspektiva, oko ve vzdálenosti %1").arg(common::FormatG(view.eyeDistance));
        lines << common::MatrixRows(common::MakeFactor(QString(), ProjectionMatrix(view), 4));
    }
    return lines;
}

} // namespace space
