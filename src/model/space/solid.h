#pragma once

#include "model/space/space_matrix.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>

namespace common {
class BlockSource;
class KeyedLinesSource;
}

namespace space {

struct SpaceView;

struct SolidVertex {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    // View coordinates as last computed by ProjectAll; stale after a load or a transformation.
    double ProjX = 0.0;
    double ProjY = 0.0;
    // False when, in perspective, the vertex is at or behind the eye (ProjX and
    // ProjY are then of no use).
    bool InView = true;
};

struct SolidEdge {
    int From = 0;
    int To = 0;
    bool Visible = false;
};

struct SolidFace {
    static constexpr int MaxIndices = 10;
    int IndexCount = 0;
    std::array<int, MaxIndices> Indices{};
};

// What reading a solid file found: for a file that does not read, where its first
// offending character stands (line and column counted from 1, a column in bytes)
// and why, in Czech; for a file that reads, where it ended inside a section (the
// missing numbers read as 0), if it did. Line 0: the file as a whole (not a
// regular readable file, too large).
struct SolidReport {
    int line = 0;
    int column = 0;
    QString reason;
    int warningLine = 0;
    int warningColumn = 0;
    QString warning;
};

// The solid of the space workspace: fixed storage, never allocating. Vertices,
// edges and faces are numbered from 1; entries above the counts are unused and
// may still hold an earlier solid's data. Every vertex number held in an edge or
// a face lies in 1 to the vertex count.
class CTeleso {
public:
    static constexpr int Capacity = 100;

    // Counts only; the storage keeps its data.
    void Clear();

    int GetVertexCount() const { return VertexCount; }
    int GetEdgeCount() const { return EdgeCount; }
    int GetFaceCount() const { return FaceCount; }
    double GetX(int i) const { return Vertex(i).X; }
    double GetY(int i) const { return Vertex(i).Y; }
    double GetZ(int i) const { return Vertex(i).Z; }
    const SolidVertex& Vertex(int i) const;
    const SolidEdge& Edge(int k) const;
    const SolidFace& Face(int k) const;

    // Vertex i (1 to the vertex count) put at (x, y, z).
    void SetVertex(int i, double x, double y, double z);

    void ProjectAll();
    // The same through a view of one's own.
    void ProjectAll(const SpaceView& view);
    // Moves vertices 1 to the vertex count by M; false, with the solid
    // unchanged, when a moved coordinate would not be finite.
    bool Transform(const SpaceMatrix& m);

    // The largest solid file read: a solid of at most 100 vertices, edges and
    // faces, with comments, is far smaller; a larger file is refused before it is
    // read, and reading stops past it whatever size the file reports, so that a
    // huge one cannot hold the window up.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads a solid file; false (and the solid cleared) when it is unreadable,
    // also when it is larger than MaxFileSize.
    // With `report`, also where and why.
    bool LoadFromFile(const QString& path, SolidReport* report = nullptr);
    // The same for a name as the system's bytes.
    bool LoadFromNativeFile(const QByteArray& nativePath, SolidReport* report = nullptr);
    // The same from bytes in memory.
    bool LoadFromBytes(const char* data, std::size_t size, SolidReport* report = nullptr);
    // The same from a source of blocks (a file's, or a fuzzer's).
    bool LoadFromBlocks(common::BlockSource& source, SolidReport* report = nullptr);
    // The same from the lines of a figure given inline in a task file.
    bool LoadFromLines(common::KeyedLinesSource& source, SolidReport* report = nullptr);

    // The solid in the solid file format, CR LF line ends: the counts with their
    // words, each coordinate in the shortest text that reads back to the same
    // double, the edges and the faces. LoadFromBytes reads it back bit for bit.
    QByteArray FileText() const;

    // Whether the counts and every stored vertex number are within the model.
    bool InvariantsHold() const;

private:
    template <typename Source>
    friend bool ReadSolid(CTeleso& solid, Source& source, SolidReport* report);

    std::array<SolidVertex, Capacity> Vertices{};
    int VertexCount = 0;
    std::array<SolidEdge, Capacity> Edges{};
    int EdgeCount = 0;
    std::array<SolidFace, Capacity> Faces{};
    int FaceCount = 0;
};

} // namespace space
