#include "ui/common/log_viewer.h"

#include "model/common/errors.h"
#include "model/common/number_reader.h"
#include "ui/common/app_windows.h"
#include "ui/common/lines_view.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QFile>
#include <algorithm>
#include <QScrollBar>
#include <QShortcut>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace common {

// The lines of Windows-1250 text, kept as its bytes: a line break is CR LF, CR or
// LF, and the last break opens no further line; each block appended begins a
// line of its own. In Windows-1250 every byte is one character, so a line's
// length is its bytes'. Nothing is kept a line: where a line begins is found by
// scanning from the nearest of the marks, kept every 64 lines and wherever a line
// begins 4 KiB or more after the mark before it, so that a lookup scans less than
// 4 KiB and a log of empty lines costs a fraction of its size.
class LogLines : public LineSource {
public:
    void Append(const QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return;
        const qsizetype base = bytes_.size();
        if (bytes_.isEmpty())
            bytes_ = bytes; // shared, not copied
        else
            bytes_ += bytes;
        blocks_.push_back(base);
        // One pass over the block's bytes, as Step() reads them.
        const char* data = bytes_.constData();
        const qsizetype end = bytes_.size();
        int character = count_ == 0 ? 0 : Start(count_ - 1) + Length(count_ - 1) + 1;
        qsizetype lineStart = base;
        int count = count_;
        int markLine = marks_.empty() ? -MarkLines : marks_.back().line;
        qsizetype markByte = marks_.empty() ? 0 : marks_.back().byte;
        while (true) {
            if (count - markLine >= MarkLines || lineStart - markByte >= MarkBytes) {
                marks_.push_back({count, static_cast<quint32>(lineStart), character});
                markLine = count;
                markByte = lineStart;
            }
            ++count;
            qsizetype i = lineStart;
            while (i < end && data[i] != '\r' && data[i] != '\n')
                ++i;
            const qsizetype next = i < end && data[i] == '\r' && i + 1 < end && data[i + 1] == '\n' ? i + 2 : i + 1;
            if (next >= end)
                break; // the last break opens no further line
            character += static_cast<int>(i - lineStart) + 1;
            lineStart = next;
        }
        count_ = count;
    }

    int Count() const override { return count_; }
    int Length(int i) const override
    {
        const qsizetype start = Find(i).byte;
        return static_cast<int>(Step(start).first - start);
    }
    QString Text(int i) const override
    {
        const qsizetype start = Find(i).byte;
        decoder_.resetState();
        return decoder_(QByteArrayView(bytes_.constData() + start, Step(start).first - start));
    }
    int Start(int i) const override { return Find(i).character; }
    int LineAt(int offset) const override
    {
        const auto after = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                            [](int value, const Mark& mark) { return value < mark.character; });
        Mark at = after == marks_.begin() ? marks_.front() : *(after - 1);
        while (at.line + 1 < count_) {
            const auto [end, next] = Step(at.byte);
            const int nextCharacter = at.character + static_cast<int>(end - at.byte) + 1;
            if (nextCharacter > offset)
                break;
            at = {at.line + 1, static_cast<quint32>(next), nextCharacter};
        }
        return at.line;
    }

private:
    static constexpr int MarkLines = 64;
    static constexpr qsizetype MarkBytes = 4096;
    // A line's start: its number, its first byte and its offset as a character.
    struct Mark {
        int line;
        quint32 byte;
        int character;
    };
    // Line i's start, from the nearest mark before it.
    Mark Find(int i) const
    {
        const auto after =
            std::upper_bound(marks_.begin(), marks_.end(), i, [](int line, const Mark& mark) { return line < mark.line; });
        Mark at = *(after - 1);
        while (at.line < i) {
            const auto [end, next] = Step(at.byte);
            at = {at.line + 1, static_cast<quint32>(next), at.character + static_cast<int>(end - at.byte) + 1};
        }
        return at;
    }
    // The end of the line that begins at `start` (its break, or the end of its
    // block) and where the next line begins.
    std::pair<qsizetype, qsizetype> Step(qsizetype start) const
    {
        const auto block = std::upper_bound(blocks_.begin(), blocks_.end(), start);
        const qsizetype blockEnd = block == blocks_.end() ? bytes_.size() : *block;
        const char* data = bytes_.constData();
        qsizetype i = start;
        while (i < blockEnd && data[i] != '\r' && data[i] != '\n')
            ++i;
        if (i == blockEnd)
            return {i, blockEnd};
        const qsizetype next = data[i] == '\r' && i + 1 < blockEnd && data[i + 1] == '\n' ? i + 2 : i + 1;
        return {i, next};
    }
    QByteArray bytes_;
    std::vector<qsizetype> blocks_; // where each appended block begins
    std::vector<Mark> marks_;
    int count_ = 0;
    mutable QStringDecoder decoder_{"windows-1250"};
};

} // namespace common

TForm7::TForm7()
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Logfile"));
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 419, 244, 753, 385);
    // Esc closes it, as it closes the dialogs.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TForm7::~TForm7() = default;

void TForm7::showEvent(QShowEvent* event)
{
    EnsureMemo();
    QWidget::showEvent(event);
}

void TForm7::EnsureMemo()
{
    if (mmo1)
        return;
    mmo1 = new common::LinesView(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setAccessibleName(QStringLiteral("Logfile"));
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout()->addWidget(mmo1);
    mmo1->show();
    lines_ = std::make_shared<common::LogLines>();
    mmo1->SetSource(lines_);
}

void TForm7::Show(std::shared_ptr<common::LogLines> lines)
{
    lines_ = std::move(lines);
    mmo1->SetSource(lines_);
}

void TForm7::Clear()
{
    EnsureMemo();
    Show(std::make_shared<common::LogLines>());
}

void TForm7::NactiSoubor(const QString& fileName)
{
    EnsureMemo();
    const QByteArray path = QFile::encodeName(fileName);
    struct stat link {};
    if (::lstat(path.constData(), &link) != 0 && errno == ENOENT) {
        auto message = std::make_shared<common::LogLines>();
        QStringEncoder encoder("windows-1250");
        message->Append(encoder(QStringLiteral("Nebyla doposud provedena žádná akce")));
        Show(std::move(message));
        return;
    }
    // Only a regular file of a bounded size is read: a link, a FIFO, a device or a
    // huge file in the log's place would show another file, hang the viewer or
    // exhaust the memory.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            throw common::IoError(QStringLiteral("Soubor „%1“ je symbolický odkaz, nelze jej zobrazit.").arg(fileName));
        throw common::IoError(QStringLiteral("Soubor „%1“ nelze otevřít: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw common::IoError(
            QStringLiteral("Soubor „%1“ není obyčejný soubor, nelze jej zobrazit.").arg(fileName));
    }
    if (info.st_size > MaxLogFileSize) {
        ::close(fd);
        throw common::IoError(QStringLiteral("Soubor „%1“ je příliš velký k zobrazení (%2 bajtů, nejvýše %3 bajtů).")
                                  .arg(fileName)
                                  .arg(static_cast<qint64>(info.st_size))
                                  .arg(MaxLogFileSize));
    }
    // The bytes really read count, not the size the file reports (a file that
    // grows while it is read, one in /proc).
    QByteArray bytes;
    if (!common::ReadUpTo(fd, MaxLogFileSize, info.st_size, bytes)) {
        const int error = errno;
        ::close(fd);
        throw common::IoError(QStringLiteral("Soubor „%1“ nelze přečíst: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(fd);
    if (bytes.size() > MaxLogFileSize)
        throw common::IoError(QStringLiteral("Soubor „%1“ je příliš velký k zobrazení (více než %2 bajtů).")
                                  .arg(fileName)
                                  .arg(MaxLogFileSize));
    if (bytes.isEmpty())
        return;
    // Appended to what the memo holds (the caller clears it first); the memo is
    // given the lines anew at once.
    lines_->Append(bytes);
    Show(lines_);
}

namespace common {

void ShowLogFile(const QString& fileName)
{
    TForm7* viewer = Form7;
    if (!viewer)
        return;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->Clear();
    viewer->NactiSoubor(fileName);
}

} // namespace common
