/*
 * Stores a figure's vertices in fixed slots and keeps their mean as its centre. Setting vertices
 * or the count leaves the centre as it was, so ComputeCentre has to follow such edits; Transform
 * calls it itself. Vertex numbers and counts out of range are clamped, not refused.
 */
#include "model/plane/polygon.h"

#include "model/plane/world_mapping.h"

#include <algorithm>
#include <cmath>

namespace plane {

namespace {
// Numbers from 1 become indices from 0, and one out of range takes the nearest end: 0 gives index
// 0, 12 gives index 9.
std::size_t Slot(int vertex) { return static_cast<std::size_t>(std::clamp(vertex, 1, CPolygon::MaxVertices) - 1); }
} // namespace

void CPolygon::SetVertexCount(int count)
{
    // Slots gained by a larger count show whatever coordinates they last held.
    VertexCount = static_cast<std::uint8_t>(std::clamp(count, 0, MaxVertices));
}

double CPolygon::GetVertexCoord(int vertex, int coord) const
{
    const PlanePoint& p = Vertices[Slot(vertex)];
    return coord == 1 ? p.x : p.y;
}

PlanePoint CPolygon::GetVertex(int vertex) const { return Vertices[Slot(vertex)]; }

void CPolygon::SetVertex(int vertex, PlanePoint p) { Vertices[Slot(vertex)] = p; }

void CPolygon::SetVertexFromScreen(int vertex, int px, int py, const WorldScreenMapping& mapping)
{
    Vertices[Slot(vertex)] = {mapping.ScreenToWorldX(px), mapping.ScreenToWorldY(py)};
}

void CPolygon::ComputeCentre()
{
    if (VertexCount == 0)
        return;
    Centre = Vertices[0];
    for (std::size_t i = 1; i < VertexCount; ++i) {
        Centre.x = Centre.x + Vertices[i].x;
        Centre.y = Centre.y + Vertices[i].y;
    }
    Centre.x = Centre.x / VertexCount;
    Centre.y = Centre.y / VertexCount;
    if (std::isfinite(Centre.x) && std::isfinite(Centre.y))
        return;
    // The sum overflowed: the mean of the vertices each divided by the count first.
    Centre = {};
    // Two vertices at x = 1.5e308 sum to infinity, while 0.75e308 + 0.75e308 stays finite.
    for (std::size_t i = 0; i < VertexCount; ++i) {
        Centre.x += Vertices[i].x / VertexCount;
        Centre.y += Vertices[i].y / VertexCount;
    }
}

bool CPolygon::Transform(const PlaneMatrix& m)
{
    // The copy replaces this polygon only after the finite test below.
    CPolygon moved = *this;
    for (int i = 1; i <= moved.GetVertexCount(); ++i)
        moved.SetVertex(i, TransformPlanePoint(moved.GetVertex(i), m, 3));
    moved.ComputeCentre();
    if (!moved.IsFinite())
        return false;
    *this = moved;
    return true;
}

bool CPolygon::IsFinite() const
{
    const auto finite = [](PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    return finite(Centre) && std::all_of(Vertices.begin(), Vertices.begin() + VertexCount, finite);
}

} // namespace plane
