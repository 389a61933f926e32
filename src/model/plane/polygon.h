#pragma once

#include "model/plane/plane_matrix.h"

#include <array>
#include <cstdint>

namespace plane {

class WorldScreenMapping;

// The figure of the plane workspace: at most ten vertices in entry order, open
// while they are entered, closed once finished. Vertices are numbered from 1.
class CPolygon {
public:
    static constexpr int MaxVertices = 10;

    int GetVertexCount() const { return VertexCount; }
    void SetVertexCount(int count);
    bool IsClosed() const { return Closed; }
    void SetClosed(bool closed) { Closed = closed; }

    // Coordinate index 1 is x, 2 is y.
    double GetVertexCoord(int vertex, int coord) const;
    PlanePoint GetVertex(int vertex) const;
    void SetVertex(int vertex, PlanePoint p);
    double GetCentreCoord(int coord) const { return coord == 1 ? Centre.x : Centre.y; }
    void SetCentreCoord(int coord, double value) { (coord == 1 ? Centre.x : Centre.y) = value; }
    PlanePoint GetCentre() const { return Centre; }

    // Slot `vertex` becomes the world point under pixel (px, py); the count is unchanged.
    void SetVertexFromScreen(int vertex, int px, int py, const WorldScreenMapping& mapping);

    // The mean of the vertices; with no vertices the centre keeps its value.
    // Finite vertices always give a finite centre.
    void ComputeCentre();
    // Whether every vertex and the centre are finite numbers.
    bool IsFinite() const;

    // Moves every vertex by M and recomputes the centre; false, with the polygon
    // unchanged, when a moved vertex or the centre would not be finite.
    bool Transform(const PlaneMatrix& m);

private:
    std::uint8_t VertexCount = 0;
    std::array<PlanePoint, MaxVertices> Vertices{};
    PlanePoint Centre{};
    bool Closed = false;
};

} // namespace plane
