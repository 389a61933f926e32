// libFuzzer target of the figure file readers: any bytes. After every load the
// solid must stay within its model, the reading with a report must agree with the
// reading without one and name a place and a reason for a refusal, and what is
// written of a solid or a polygon must read back to the same numbers, bit for bit.
// The hidden edges of any solid read are some of its edges. A chain read makes its
// factors and writes back to the same chain; a task read checks answers. Read from a source of
// blocks, in chunks and with a limit the input's first two bytes choose, the rest
// reads as from memory, or, past the limit, is refused as too large, and no more
// than the limit and one chunk is ever read.
#include "model/common/chain.h"
#include "model/common/number_reader.h"
#include "model/common/result.h"
#include "model/common/task.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_task.h"
#include "model/space/space_task.h"
#include "model/space/space_chain.h"
#include "model/plane/polygon_file.h"
#include "model/space/hidden_edges.h"
#include "model/space/solid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The file's bytes handed out `chunk` at a time.
common::BlockSource Chunks(const char* file, std::size_t size, std::size_t chunk, qint64 limit)
{
    return common::BlockSource(
        [file, size, chunk, given = std::size_t(0)](char* buffer, std::size_t room) mutable -> long long {
            const std::size_t n = std::min({chunk, room, size - given});
            std::memcpy(buffer, file + given, n);
            given += n;
            return static_cast<long long>(n);
        },
        limit);
}

void ReadInChunks(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const char* file = reinterpret_cast<const char*>(data) + 2;
    const std::size_t fileSize = size - 2;
    const std::size_t chunk = 1 + data[0];
    const qint64 limit = std::max<qint64>(0, static_cast<qint64>(fileSize) - (data[1] & 7)) + ((data[1] & 8) ? 4096 : 0);
    const bool within = limit >= static_cast<qint64>(fileSize);
    const QString tooLarge = common::TooLargeReason(limit);

    static const auto fromBytes = std::make_unique<space::CTeleso>();
    static const auto fromBlocks = std::make_unique<space::CTeleso>();
    space::SolidReport bytesReport;
    space::SolidReport blocksReport;
    const bool bytesRead = fromBytes->LoadFromBytes(file, fileSize, &bytesReport);
    common::BlockSource solidSource = Chunks(file, fileSize, chunk, limit);
    const bool blocksRead = fromBlocks->LoadFromBlocks(solidSource, &blocksReport);
    const bool same = blocksRead == bytesRead && blocksReport.reason == bytesReport.reason &&
                      blocksReport.line == bytesReport.line && blocksReport.column == bytesReport.column &&
                      fromBlocks->GetVertexCount() == fromBytes->GetVertexCount() &&
                      fromBlocks->GetEdgeCount() == fromBytes->GetEdgeCount() &&
                      fromBlocks->GetFaceCount() == fromBytes->GetFaceCount();
    const bool refused = !blocksRead && blocksReport.line == 0 && blocksReport.reason == tooLarge;
    if (!(same || (!within && refused)) || solidSource.Taken() > limit + static_cast<qint64>(chunk))
        std::abort();

    const plane::PolygonRead polygonBytes = plane::ReadPolygonBytes(file, fileSize);
    common::BlockSource polygonSource = Chunks(file, fileSize, chunk, limit);
    const plane::PolygonRead polygonBlocks = plane::ReadPolygonBlocks(polygonSource);
    const bool samePolygon = polygonBlocks.read == polygonBytes.read && polygonBlocks.reason == polygonBytes.reason &&
                             polygonBlocks.line == polygonBytes.line && polygonBlocks.column == polygonBytes.column &&
                             polygonBlocks.polygon.GetVertexCount() == polygonBytes.polygon.GetVertexCount();
    const bool refusedPolygon = !polygonBlocks.read && polygonBlocks.line == 0 && polygonBlocks.reason == tooLarge;
    if (!(samePolygon || (!within && refusedPolygon)) || polygonSource.Taken() > limit + static_cast<qint64>(chunk))
        std::abort();

    const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
    const common::ChainRead chainBytes = common::ReadChainBytes(file, fileSize, known);
    common::BlockSource chainSource = Chunks(file, fileSize, chunk, limit);
    const common::ChainRead chainBlocks = common::ReadChainBlocks(chainSource, known);
    const bool sameChain = chainBlocks.read == chainBytes.read && chainBlocks.reason == chainBytes.reason &&
                           chainBlocks.line == chainBytes.line && chainBlocks.column == chainBytes.column &&
                           chainBlocks.links == chainBytes.links;
    const bool refusedChain = !chainBlocks.read && chainBlocks.line == 0 && chainBlocks.reason == tooLarge;
    if (!(sameChain || (!within && refusedChain)) || chainSource.Taken() > limit + static_cast<qint64>(chunk))
        std::abort();
}

// A chain read names no place it did not reach, makes its factors, and its file
// reads back to the same links, bit for bit.
void ReadChain(const char* bytes, std::size_t size)
{
    const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
    const common::ChainRead chain = common::ReadChainBytes(bytes, size, known);
    if (!chain.read) {
        if (chain.reason.isEmpty() || chain.line < 1 || chain.column < 1 || !chain.links.empty())
            std::abort();
        return;
    }
    const std::vector<common::Factor> factors = common::ChainFactors(*chain.kinds, chain.links, {1.5, -2.5, 3.0});
    if (common::ChainProduct(factors, chain.kinds->n).n != chain.kinds->n)
        std::abort();
    for (const common::ChainLink& link : chain.links)
        if (common::LinkName(*chain.kinds, link).isEmpty())
            std::abort();
    const QByteArray text = common::ChainFileText(*chain.kinds, chain.links);
    const common::ChainRead back = common::ReadChainBytes(text.constData(), std::size_t(text.size()), known);
    if (!back.read || back.kinds != chain.kinds || back.links.size() != chain.links.size())
        std::abort();
    for (std::size_t i = 0; i < chain.links.size(); ++i) {
        if (back.links[i].kind != chain.links[i].kind || back.links[i].on != chain.links[i].on ||
            back.links[i].values.size() != chain.links[i].values.size())
            std::abort();
        for (std::size_t v = 0; v < chain.links[i].values.size(); ++v)
            if (!SameBits(back.links[i].values[v], chain.links[i].values[v]))
                std::abort();
    }
}

} // namespace

// A task read names a place for a refusal; one read checks an answer (its start
// itself, and the start reversed) without failing, and its target has the
// start's number of vertices.
void ReadTask(const char* bytes, std::size_t size)
{
    const common::TaskFigures* known[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};
    const common::TaskRead task = common::ReadTaskBytes(bytes, size, known);
    if (!task.read) {
        if (task.reason.isEmpty())
            std::abort();
        return;
    }
    if (task.value.target.size() != task.value.start.size() || task.value.start.empty() || !(task.value.tolerance > 0.0))
        std::abort();
    common::TaskAnswer answer{task.value.start, task.value.factors, false, task.value.chain};
    if (common::CheckTask(task.value, answer).sentence.isEmpty())
        std::abort();
    std::reverse(answer.vertices.begin(), answer.vertices.end());
    if (common::CheckTask(task.value, answer).name.isEmpty())
        std::abort();
}

// A result file that reads is written again and reads back to the same result.
void ReadResult(const char* bytes, std::size_t size)
{
    const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
    const common::ResultRead read = common::ReadResultBytes(bytes, size, known);
    if (!read.read) {
        if (read.reason.isEmpty())
            std::abort();
        return;
    }
    const common::ChainKinds& kinds = read.value.workspace == QLatin1String("rovina") ? plane::PlaneChainKinds()
                                                                                      : space::SpaceChainKinds();
    const QByteArray text = common::ResultFileText(read.value, kinds);
    const common::ResultRead again = common::ReadResultBytes(text.constData(), std::size_t(text.size()), known);
    if (!again.read || again.value.student != read.value.student || again.value.attempts.size() != read.value.attempts.size() ||
        again.value.chain != read.value.chain)
        std::abort();
}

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
    ReadChain(bytes, size);
    ReadTask(bytes, size);
    ReadResult(bytes, size);
    ReadInChunks(data, size);
    return 0;
}
