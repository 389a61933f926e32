#include "model/space/space_task.h"

#include "model/common/number_reader.h"
#include "model/space/solid.h"
#include "model/space/space_chain.h"

#include <unistd.h>

namespace space {

namespace {

// The solid a task's figure is read into: one a thread, kept, as it is large.
CTeleso& ScratchSolid()
{
    thread_local CTeleso solid;
    return solid;
}

void VerticesOf(const CTeleso& solid, std::vector<common::ChainPoint>& vertices)
{
    vertices.resize(std::size_t(solid.GetVertexCount()));
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const SolidVertex& v = solid.Vertex(int(k) + 1);
        vertices[k] = {v.X, v.Y, v.Z};
    }
}

bool Solid(const QByteArray& bytes, std::vector<common::ChainPoint>& vertices, int& line, int& column, QString& reason)
{
    CTeleso* solid = &ScratchSolid();
    SolidReport report;
    if (!solid->LoadFromBytes(bytes.constData(), std::size_t(bytes.size()), &report)) {
        line = report.line;
        column = report.column;
        reason = report.reason;
        return false;
    }
    VerticesOf(*solid, vertices);
    return true;
}

bool SolidLines(common::KeyedLinesSource& source, std::vector<common::ChainPoint>& vertices)
{
    CTeleso* solid = &ScratchSolid();
    SolidReport report;
    if (!solid->LoadFromLines(source, &report) || !report.warning.isEmpty())
        return false;
    VerticesOf(*solid, vertices);
    return true;
}

// Only the stock solids' own names: a task can name no other file.
bool Stock(const QString& name, QByteArray& bytes)
{
    if (name != QLatin1String("krychle") && name != QLatin1String("kvadr") && name != QLatin1String("komjehlan"))
        return false;
    QString reason;
    const int fd = common::OpenRegularFile(QStringLiteral("./objekty/") + name + QStringLiteral(".txt"),
                                           CTeleso::MaxFileSize, reason);
    if (fd < 0)
        return false;
    const bool read = common::ReadUpTo(fd, CTeleso::MaxFileSize, 0, bytes);
    ::close(fd);
    return read && bytes.size() <= CTeleso::MaxFileSize;
}

const common::TaskFigures Figures{&SpaceChainKinds(), Solid, Stock, SolidLines};
// Known to every reader of a class's results as the program starts.
[[maybe_unused]] const bool Registered = (common::RegisterTaskWorkspace(&Figures), true);

} // namespace

const common::TaskFigures& SpaceTaskFigures() { return Figures; }

} // namespace space
