#pragma once

#include "model/space/space_matrix.h"

#include <QStringList>
#include <array>
#include <optional>

// How the space workspace looks at the solid: the fixed parallel projection, or
// a view turned, zoomed and optionally seen in perspective. The view is a matrix
// of its own, applied only when drawing: the solid's coordinates, Info, the log
// and every file stay as they are.
//
// View coordinates: x to the screen's right, y up, z out of the screen towards
// the viewer. As a 4 x 4 matrix acting on row vectors (x, y, z, 1) from the right,
// like the transformations: (x, y, z, 1) · ViewMatrix = (X, Y, Z, 1).
namespace space {

struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

struct SpaceView {
    // The fixed projection exactly (ProjectX, ProjectY), unturned and unzoomed.
    bool fixed = true;
    // The camera's axes in the solid's coordinates: right, up and towards the
    // viewer, orthonormal.
    std::array<SpacePoint, 3> frame{};
    // How long a unit of each camera axis is on screen: the fixed projection
    // draws x and y longer than 1 (its rows are orthogonal, not unit); the preset
    // views draw every axis at 1.
    std::array<double, 3> stretch{1.0, 1.0, 1.0};
    // The wheel's zoom, applied to all three view coordinates.
    double zoom = 1.0;
    // A central projection with the eye on the view's z axis at this distance
    // from the screen's plane through the origin.
    bool perspective = false;
    double eyeDistance = 600.0;
};

// The fixed projection, the preset views and the limits of the view's controls.
enum class ViewPreset { Default, Front, Top, Side, Isometric };
SpaceView PresetView(ViewPreset preset);
inline SpaceView DefaultView() { return PresetView(ViewPreset::Default); }
inline constexpr double MinZoom = 1.0 / 100.0;
inline constexpr double MaxZoom = 100.0;
inline constexpr double MinEyeDistance = 10.0;
inline constexpr double MaxEyeDistance = 100000.0;
// Segments towards the eye end at a plane this far in front of it.
inline constexpr double NearDistance = 1.0;

// The view turned as the world would turn in front of the viewer: by
// `aboutVertical` degrees about the screen's vertical axis (positive brings the
// near side to the right) and then `aboutHorizontal` degrees about its
// horizontal axis (positive brings the near side down). The stretch, zoom and
// perspective stay.
SpaceView Turned(SpaceView view, double aboutVertical, double aboutHorizontal);
// The view zoomed by `factor`, within MinZoom and MaxZoom.
SpaceView Zoomed(SpaceView view, double factor);

// The view's own matrix and, in perspective, the projection's: (X, Y, Z, 1) ·
// ProjectionMatrix = (X, Y, Z, 1 - Z / eyeDistance), divided by its last entry.
SpaceMatrix ViewMatrix(const SpaceView& view);
SpaceMatrix ProjectionMatrix(const SpaceView& view);

// The one projection from a point of the solid's space to the view's plane:
// the fixed projection's numbers exactly for the fixed view; none for a point
// that, in perspective, lies at or behind the plane NearDistance in front of the
// eye.
std::optional<ViewPoint> Project(const SpaceView& view, SpacePoint p);
// The segment a-b as the view draws it: cut at the near plane in perspective,
// never through infinity; false when nothing of it is in front of the eye.
bool ProjectSegment(const SpaceView& view, SpacePoint a, SpacePoint b, ViewPoint& from, ViewPoint& to);

// Where the viewer is for telling the faces turned away, in the solid's
// coordinates: a direction towards the viewer, or the eye's point.
struct Viewer {
    bool atPoint = false;
    SpacePoint towards;
    SpacePoint eye;
};
Viewer ViewerOf(const SpaceView& view);

// "Složení transformace" for the view: the heading "Pohled" with the view's
// matrix and, in perspective, the projection's.
QStringList ViewCompositionText(const SpaceView& view);

} // namespace space
