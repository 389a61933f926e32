// libFuzzer target of the figure file readers: any bytes. After every load the
// solid must stay within its model, the reading with a report must agree with the
// reading without one and name a place and a reason for a refusal, and what is
// written of a solid or a polygon must read back to the same numbers, bit for bit.
// The hidden edges of any solid read are some of its edges.
#include "model/plane/polygon_file.h"
#include "model/space/hidden_edges.h"
#include "model/space/solid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    const char* bytes = reinterpret_cast<const char*>(data);
    static const auto solid = std::make_unique<space::CTeleso>();
    static const auto again = std::make_unique<space::CTeleso>();
    const bool read = solid->LoadFromBytes(bytes, size);
    if (read && !solid->InvariantsHold())
        std::abort();
    space::SolidReport report;
    if (again->LoadFromBytes(bytes, size, &report) != read)
        std::abort();
    if (!read && (report.line < 1 || report.column < 1 || report.reason.isEmpty()))
        std::abort();
    if (read) {
        const space::EdgeSet hidden = space::HiddenEdges(*solid);
        for (std::size_t k = 0; k < hidden.size(); ++k)
            if (hidden[k] && (k == 0 || static_cast<int>(k) > solid->GetEdgeCount()))
                std::abort();
        const QByteArray text = solid->FileText();
        if (!again->LoadFromBytes(text.constData(), static_cast<std::size_t>(text.size())) ||
            again->GetVertexCount() != solid->GetVertexCount() || again->GetFaceCount() != solid->GetFaceCount())
            std::abort();
        for (int i = 1; i <= solid->GetVertexCount(); ++i)
            if (!SameBits(again->GetX(i), solid->GetX(i)) || !SameBits(again->GetY(i), solid->GetY(i)) ||
                !SameBits(again->GetZ(i), solid->GetZ(i)))
                std::abort();
    }
    const plane::PolygonRead polygon = plane::ReadPolygonBytes(bytes, size);
    if (polygon.read) {
        const QByteArray text = plane::PolygonFileText(polygon.polygon);
        const plane::PolygonRead back = plane::ReadPolygonBytes(text.constData(), static_cast<std::size_t>(text.size()));
        if (!back.read || back.polygon.GetVertexCount() != polygon.polygon.GetVertexCount())
            std::abort();
        for (int i = 1; i <= polygon.polygon.GetVertexCount(); ++i)
            if (!SameBits(back.polygon.GetVertexCoord(i, 1), polygon.polygon.GetVertexCoord(i, 1)) ||
                !SameBits(back.polygon.GetVertexCoord(i, 2), polygon.polygon.GetVertexCoord(i, 2)))
                std::abort();
    } else if (polygon.reason.isEmpty()) {
        std::abort();
    }
    return 0;
}
