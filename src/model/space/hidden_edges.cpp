#include "model/space/hidden_edges.h"

#include "model/space/space_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace space {

namespace {

SpacePoint Minus(SpacePoint a, SpacePoint b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(SpacePoint a, SpacePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpacePoint Cross(SpacePoint a, SpacePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(SpacePoint a) { return std::sqrt(Dot(a, a)); }

// One side of a face: its two vertices, lower number first, and whether the face
// runs from the lower to the higher.
struct FaceSide {
    int low;
    int high;
    int face;
    bool upwards;
};

} // namespace

SpacePoint TowardsViewer()
{
    // The rows of the projection are the screen's right and up; the viewer looks
    // along their cross product (right x up points out of the screen).
    const SpacePoint right{ProjectX(1, 0, 0), ProjectX(0, 1, 0), ProjectX(0, 0, 1)};
    const SpacePoint up{ProjectY(1, 0, 0), ProjectY(0, 1, 0), ProjectY(0, 0, 1)};
    return Cross(right, up);
}

EdgeSet HiddenEdges(const CTeleso& solid) { return HiddenEdges(solid, Viewer{false, TowardsViewer(), {}}); }

namespace {

// The sides of the faces in the order of their two vertices, so that a face's
// neighbours across a side stand together and an edge is found by bisection,
// and whether they close a surface and run it one way round. They depend on the
// faces alone, which stay as they are while the view turns: the last solid's are
// kept.
struct Sides {
    std::vector<SolidFace> faces;
    std::vector<FaceSide> sorted;
    bool closed = false;
    bool oriented = false;
};

bool SideBefore(const FaceSide& p, const FaceSide& q) { return p.low != q.low ? p.low < q.low : p.high < q.high; }
bool SameSide(const FaceSide& p, const FaceSide& q) { return p.low == q.low && p.high == q.high; }

bool SameFaces(const std::vector<SolidFace>& kept, const CTeleso& solid)
{
    if (int(kept.size()) != solid.GetFaceCount())
        return false;
    for (int k = 1; k <= solid.GetFaceCount(); ++k) {
        const SolidFace& face = solid.Face(k);
        const SolidFace& old = kept[static_cast<std::size_t>(k - 1)];
        if (face.IndexCount != old.IndexCount ||
            !std::equal(face.Indices.begin(), face.Indices.begin() + std::clamp(face.IndexCount, 0, SolidFace::MaxIndices),
                        old.Indices.begin()))
            return false;
    }
    return true;
}

const Sides& SidesOf(const CTeleso& solid)
{
    thread_local Sides kept;
    if (!kept.faces.empty() && SameFaces(kept.faces, solid))
        return kept;
    kept = Sides{};
    const int faces = solid.GetFaceCount();
    for (int k = 1; k <= faces; ++k)
        kept.faces.push_back(solid.Face(k));
    kept.sorted.reserve(static_cast<std::size_t>(faces) * SolidFace::MaxIndices);
    for (int k = 1; k <= faces; ++k) {
        const SolidFace& face = solid.Face(k);
        if (face.IndexCount < 3)
            return kept;
        for (int j = 0; j < face.IndexCount; ++j) {
            const int a = face.Indices[static_cast<std::size_t>(j)];
            const int b = face.Indices[static_cast<std::size_t>((j + 1) % face.IndexCount)];
            if (a == b)
                return kept;
            kept.sorted.push_back({std::min(a, b), std::max(a, b), k, a < b});
        }
    }
    std::sort(kept.sorted.begin(), kept.sorted.end(), SideBefore);
    // Closed: every side is shared by exactly two faces; oriented: they run it
    // in opposite directions.
    const auto begin = kept.sorted.cbegin();
    const auto end = kept.sorted.cend();
    bool oriented = true;
    for (auto it = begin; it != end; it += 2) {
        if (it + 1 == end || !SameSide(*it, it[1]) || (it + 2 != end && SameSide(*it, it[2])))
            return kept;
        oriented = oriented && it->upwards != it[1].upwards;
    }
    kept.closed = true;
    kept.oriented = oriented;
    return kept;
}

} // namespace

EdgeSet HiddenEdges(const CTeleso& solid, const Viewer& viewer)
{
    EdgeSet hidden;
    const int faces = solid.GetFaceCount();
    if (faces == 0 || solid.GetVertexCount() == 0)
        return hidden;
    const Sides& sides = SidesOf(solid);
    if (!sides.closed)
        return hidden;
    const bool oriented = sides.oriented;
    const auto begin = sides.sorted.cbegin();
    const auto end = sides.sorted.cend();

    SpacePoint centre;
    const int n = solid.GetVertexCount();
    for (int i = 1; i <= n; ++i) {
        centre.x += solid.GetX(i) / n;
        centre.y += solid.GetY(i) / n;
        centre.z += solid.GetZ(i) / n;
    }
    const auto at = [&](int i) { return Minus(SpacePoint{solid.GetX(i), solid.GetY(i), solid.GetZ(i)}, centre); };

    // Each face's normal by its vertex order (Newell's sum: planar or not) and the
    // centre of its vertices, both about the solid's centre.
    std::array<SpacePoint, CTeleso::Capacity + 1> normals{};
    std::array<SpacePoint, CTeleso::Capacity + 1> middles{};
    double volume = 0.0;
    for (int k = 1; k <= faces; ++k) {
        const SolidFace& face = solid.Face(k);
        SpacePoint normal;
        SpacePoint middle;
        for (int j = 0; j < face.IndexCount; ++j) {
            const SpacePoint p = at(face.Indices[static_cast<std::size_t>(j)]);
            const SpacePoint q = at(face.Indices[static_cast<std::size_t>((j + 1) % face.IndexCount)]);
            normal.x += (p.y - q.y) * (p.z + q.z);
            normal.y += (p.z - q.z) * (p.x + q.x);
            normal.z += (p.x - q.x) * (p.y + q.y);
            middle.x += p.x / face.IndexCount;
            middle.y += p.y / face.IndexCount;
            middle.z += p.z / face.IndexCount;
        }
        normals[static_cast<std::size_t>(k)] = normal;
        middles[static_cast<std::size_t>(k)] = middle;
        volume += Dot(normal, middle);
    }
    // Oriented faces all point out or all in: the sign of the enclosed volume says
    // which. Otherwise (or with no volume) each face points away from the centre.
    const bool byOrder = oriented && std::isfinite(volume) && volume != 0.0;
    // Towards the eye from the solid's centre, as the faces' middles are given.
    const SpacePoint eye = Minus(viewer.eye, centre);
    std::array<bool, CTeleso::Capacity + 1> away{};
    for (int k = 1; k <= faces; ++k) {
        const auto K = static_cast<std::size_t>(k);
        double outward = 1.0;
        if (byOrder)
            outward = volume > 0.0 ? 1.0 : -1.0;
        else if (const double side = Dot(normals[K], middles[K]); side != 0.0 && std::isfinite(side))
            outward = side > 0.0 ? 1.0 : -1.0;
        else
            continue; // no side to tell: seen as facing the viewer
        // Edge on within rounding counts as facing the viewer.
        const SpacePoint view = viewer.atPoint ? Minus(eye, middles[K]) : viewer.towards;
        const double facing = outward * Dot(normals[K], view);
        away[K] = std::isfinite(facing) && facing < -1e-9 * Length(normals[K]) * Length(view);
    }

    for (int e = 1; e <= solid.GetEdgeCount(); ++e) {
        const SolidEdge& edge = solid.Edge(e);
        const FaceSide key{std::min(edge.From, edge.To), std::max(edge.From, edge.To), 0, false};
        const auto found = std::lower_bound(begin, end, key, SideBefore);
        if (found == end || !SameSide(*found, key))
            continue;
        hidden[static_cast<std::size_t>(e)] = away[static_cast<std::size_t>(found->face)] &&
                                              away[static_cast<std::size_t>(found[1].face)];
    }
    return hidden;
}

} // namespace space
