#include "model/space/solid.h"

#include "model/common/numbers.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace space {

namespace {

std::size_t Slot(int number) { return static_cast<std::size_t>(std::clamp(number, 1, CTeleso::Capacity) - 1); }

constexpr int EndOfFile = -1;
constexpr unsigned char EndOfFileMark = 26;

// Bytes in memory.
class MemorySource {
public:
    MemorySource(const char* data, std::size_t size) : data_(data), size_(size) {}
    int Peek() const { return pos_ < size_ ? static_cast<unsigned char>(data_[pos_]) : EndOfFile; }
    void Advance() { ++pos_; }
    bool Failed() const { return false; }

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A file read in blocks, so that a huge file is never held in memory at once.
class FileSource {
public:
    explicit FileSource(int fd) : fd_(fd) { Fill(); }
    int Peek() const { return pos_ < length_ ? static_cast<unsigned char>(buffer_[pos_]) : EndOfFile; }
    void Advance()
    {
        if (++pos_ >= length_)
            Fill();
    }
    bool Failed() const { return failed_; }

private:
    void Fill()
    {
        pos_ = 0;
        ssize_t n;
        do
            n = ::read(fd_, buffer_, sizeof buffer_);
        while (n < 0 && errno == EINTR);
        failed_ = failed_ || n < 0;
        length_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    int fd_;
    char buffer_[65536];
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
    bool failed_ = false;
};

// The reading rules of the solid file format on any source of bytes. A byte of
// code 32 or less is a blank; the byte 26 ends the file; a line ends with CR LF,
// a bare CR or a bare LF.
template <typename Source>
class Reader {
public:
    explicit Reader(Source& source) : source_(source) {}

    int Peek() const
    {
        const int c = source_.Peek();
        return c == EndOfFileMark ? EndOfFile : c;
    }
    bool Failed() const { return source_.Failed(); }

    // The next number's text; blanks and, with acrossLines, line ends before it
    // are passed over. Empty at the end of the file.
    // The text stays valid until the next token is read.
    std::string_view Token(bool acrossLines)
    {
        int c = Peek();
        while (c != EndOfFile && c <= ' ' && (acrossLines || (c != '\r' && c != '\n'))) {
            source_.Advance();
            c = Peek();
        }
        std::size_t size = 0;
        bool overlong = false;
        for (; c != EndOfFile && c > ' '; c = Peek()) {
            if (size < MaxToken)
                token_[size++] = static_cast<char>(c);
            else
                overlong = true; // longer than any number: read to its end, then refused
            source_.Advance();
        }
        return overlong ? std::string_view("#") : std::string_view(token_, size);
    }

    void SkipRestOfLine()
    {
        for (int c = Peek(); c != '\r' && c != '\n' && c != EndOfFile; c = Peek())
            source_.Advance();
        PassLineEnd();
    }

    void PassLineEnd()
    {
        if (Peek() == '\r') {
            source_.Advance();
            if (Peek() == '\n')
                source_.Advance();
        } else if (Peek() == '\n') {
            source_.Advance();
        }
    }

private:
    static constexpr std::size_t MaxToken = 4096;
    Source& source_;
    char token_[MaxToken];
};

// An optional sign followed by decimal digits, within 32 bits.
bool ParseInteger(std::string_view token, int& value)
{
    if (token.empty()) {
        value = 0; // an awaited number at the end of the file
        return true;
    }
    const bool negative = token[0] == '-';
    std::size_t i = negative || token[0] == '+' ? 1 : 0;
    if (i == token.size())
        return false;
    long long magnitude = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) // beyond any int, and far from overflowing
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// A real with the full stop whatever the locale; an empty token is an awaited
// number at the end of the file.
bool ParseReal(std::string_view token, double& value)
{
    if (token.empty()) {
        value = 0.0;
        return true;
    }
    const auto parsed = common::ParseCReal(token);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

bool ReadCount(auto& reader, int& count)
{
    int value = 0;
    if (!ParseInteger(reader.Token(true), value) || value < 0 || value > CTeleso::Capacity)
        return false;
    count = value;
    reader.SkipRestOfLine();
    return true;
}

} // namespace

template <typename Source>
bool ReadSolid(CTeleso& solid, Source& source)
{
    Reader<Source> reader(source);
    auto vertexNumber = [&solid](int& target, std::string_view token) {
        return ParseInteger(token, target) && target >= 1 && target <= solid.VertexCount;
    };

    if (!ReadCount(reader, solid.VertexCount))
        return false;
    for (int k = 1; k <= solid.VertexCount; ++k) {
        SolidVertex& v = solid.Vertices[Slot(k)];
        if (!ParseReal(reader.Token(true), v.X) || !ParseReal(reader.Token(true), v.Y) ||
            !ParseReal(reader.Token(true), v.Z))
            return false;
        reader.SkipRestOfLine();
    }
    if (!ReadCount(reader, solid.EdgeCount))
        return false;
    for (int k = 1; k <= solid.EdgeCount; ++k) {
        SolidEdge& e = solid.Edges[Slot(k)];
        if (!vertexNumber(e.From, reader.Token(true)) || !vertexNumber(e.To, reader.Token(true)))
            return false;
        reader.SkipRestOfLine();
        e.Visible = true;
    }
    if (!ReadCount(reader, solid.FaceCount))
        return false;
    for (int k = 1; k <= solid.FaceCount; ++k) {
        SolidFace& f = solid.Faces[Slot(k)];
        f.IndexCount = 0;
        while (true) {
            const std::string_view token = reader.Token(false);
            if (token.empty())
                break; // the line ended; blanks before its end are ignored
            if (f.IndexCount == SolidFace::MaxIndices)
                return false;
            int index = 0;
            if (!vertexNumber(index, token))
                return false;
            f.Indices[static_cast<std::size_t>(f.IndexCount++)] = index;
        }
        reader.PassLineEnd();
    }
    return !reader.Failed();
}

void CTeleso::Clear() { VertexCount = EdgeCount = FaceCount = 0; }

const SolidVertex& CTeleso::Vertex(int i) const { return Vertices[Slot(i)]; }

const SolidEdge& CTeleso::Edge(int k) const { return Edges[Slot(k)]; }

const SolidFace& CTeleso::Face(int k) const { return Faces[Slot(k)]; }

void CTeleso::ProjectAll()
{
    for (int i = 1; i <= VertexCount; ++i) {
        SolidVertex& v = Vertices[Slot(i)];
        v.ProjX = ProjectX(v.X, v.Y, v.Z);
        v.ProjY = ProjectY(v.X, v.Y, v.Z);
    }
}

bool CTeleso::Transform(const SpaceMatrix& m)
{
    std::array<SpacePoint, Capacity> moved;
    for (int i = 1; i <= VertexCount; ++i) {
        const SolidVertex& v = Vertices[Slot(i)];
        const SpacePoint p = SpaceTransformPoint({v.X, v.Y, v.Z}, m);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        moved[Slot(i)] = p;
    }
    for (int i = 1; i <= VertexCount; ++i) {
        SolidVertex& v = Vertices[Slot(i)];
        v.X = moved[Slot(i)].x;
        v.Y = moved[Slot(i)].y;
        v.Z = moved[Slot(i)].z;
    }
    return true;
}

bool CTeleso::LoadFromBytes(const char* data, std::size_t size)
{
    Clear();
    MemorySource source(data, size);
    if (ReadSolid(*this, source))
        return true;
    Clear();
    return false;
}

bool CTeleso::LoadFromFile(const QString& path)
{
    Clear();
    // Only regular files: a directory, a device or a FIFO is never read, and
    // opening without blocking never waits for a FIFO's writer. The file that is
    // read is the one that was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= MaxFileSize;
    if (read) {
        FileSource source(fd);
        read = ReadSolid(*this, source);
    }
    ::close(fd);
    if (!read)
        Clear();
    return read;
}

bool CTeleso::InvariantsHold() const
{
    auto inRange = [](int n, int capacity) { return n >= 0 && n <= capacity; };
    auto isVertex = [this](int number) { return number >= 1 && number <= VertexCount; };
    if (!inRange(VertexCount, Capacity) || !inRange(EdgeCount, Capacity) || !inRange(FaceCount, Capacity))
        return false;
    for (int k = 1; k <= EdgeCount; ++k)
        if (!isVertex(Edge(k).From) || !isVertex(Edge(k).To))
            return false;
    for (int k = 1; k <= FaceCount; ++k) {
        const SolidFace& f = Face(k);
        if (!inRange(f.IndexCount, SolidFace::MaxIndices))
            return false;
        for (int i = 0; i < f.IndexCount; ++i)
            if (!isVertex(f.Indices[static_cast<std::size_t>(i)]))
                return false;
    }
    return true;
}

} // namespace space
