/*
 * Loads a solid file into a temporary CTeleso and turns the outcome into lines of Czech text. A
 * file that reads gives a summary of its counts and perhaps a warning; one that does not gives a
 * single line with the reason.
 */
#include "model/space/solid_check.h"

#include "model/space/solid.h"

#include <QFile>

namespace space {

QString CzechCount(int n, const char* one, const char* few, const char* many)
{
    // Two to four take the `few` form and the rest, 0 and 22 included, take `many`: "3 hrany", "0
    // hran", "22 hran".
    const char* noun = n == 1 ? one : n >= 2 && n <= 4 ? few : many;
    return QString::number(n) + u' ' + QString::fromUtf8(noun);
}

SolidCheck CheckSolidFile(const QString& path, const QString& name)
{
    return CheckSolidFile(QFile::encodeName(path), name);
}

SolidCheck CheckSolidFile(const QByteArray& nativePath, const QString& name)
{
    CTeleso solid;
    SolidReport report;
    SolidCheck check;
    check.readable = solid.LoadFromNativeFile(nativePath, &report);
    const auto at = [&name](int line, int column) {
        return line > 0 ? name + u':' + QString::number(line) + u':' + QString::number(column) + QStringLiteral(": ")
                        : name + QStringLiteral(": ");
    };
    if (!check.readable) {
        check.lines << at(report.line, report.column) + report.reason;
        return check;
    }
    check.lines << name + QStringLiteral(": v pořádku: ") + CzechCount(solid.GetVertexCount(), "vrchol", "vrcholy", "vrcholů") +
                       QStringLiteral(", ") + CzechCount(solid.GetEdgeCount(), "hrana", "hrany", "hran") +
                       QStringLiteral(", ") + CzechCount(solid.GetFaceCount(), "stěna", "stěny", "stěn");
    if (!report.warning.isEmpty())
        check.lines << at(report.warningLine, report.warningColumn) + QStringLiteral("varování: ") + report.warning;
    return check;
}

} // namespace space
