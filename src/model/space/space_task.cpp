#include "model/space/space_task.h"

#include "model/common/number_reader.h"
#include "model/space/solid.h"
#include "model/space/space_chain.h"

#include <memory>
#include <unistd.h>

namespace space {

namespace {

bool Solid(const QByteArray& bytes, std::vector<common::ChainPoint>& vertices, int& line, int& column, QString& reason)
{
    const auto solid = std::make_unique<CTeleso>();
    SolidReport report;
    if (!solid->LoadFromBytes(bytes.constData(), std::size_t(bytes.size()), &report)) {
        line = report.line;
        column = report.column;
        reason = report.reason;
        return false;
    }
    vertices.clear();
    vertices.reserve(std::size_t(solid->GetVertexCount()));
    for (int i = 1; i <= solid->GetVertexCount(); ++i)
        vertices.push_back({solid->GetX(i), solid->GetY(i), solid->GetZ(i)});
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

const common::TaskFigures Figures{&SpaceChainKinds(), Solid, Stock};
// Known to every reader of a class's results as the program starts.
[[maybe_unused]] const bool Registered = (common::RegisterTaskWorkspace(&Figures), true);

} // namespace

const common::TaskFigures& SpaceTaskFigures() { return Figures; }

} // namespace space
