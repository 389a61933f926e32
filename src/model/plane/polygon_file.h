#pragma once

#include "model/plane/polygon.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace common {
class BlockSource;
}

// The polygon file, in the spirit of the solid files: a count line
// ("4 pocet vrcholu"), then one "x y" line a vertex in world coordinates; reals
// with a full stop, CR LF line ends, the text after a line's numbers a comment;
// a UTF-8 byte-order mark first is passed over.
namespace plane {

// The polygon's vertices in the format, each coordinate in the shortest text that
// reads back to the same double.
QByteArray PolygonFileText(const CPolygon& polygon);

struct PolygonRead {
    bool read = false;
    // For a file that does not read: line and column of the first offending
    // character (line 0: the file as a whole) and the reason, in Czech.
    int line = 0;
    int column = 0;
    QString reason;
    // The vertices read, neither closed nor with a centre computed.
    CPolygon polygon;
};

// A count of 0 to 10, then that many vertices of two finite reals each; a file
// that ends before all of them is refused.
PolygonRead ReadPolygonBytes(const char* data, std::size_t size);
// The largest polygon file read, counted in the bytes really read.
inline constexpr qint64 MaxPolygonFileSize = 64 * 1024;
// The same from a regular file of at most MaxPolygonFileSize bytes.
PolygonRead ReadPolygonFile(const QString& path);
// The same from a source of blocks (a file's, or a fuzzer's).
PolygonRead ReadPolygonBlocks(common::BlockSource& source);

} // namespace plane
