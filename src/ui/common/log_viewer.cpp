#include "ui/common/log_viewer.h"

#include "model/common/errors.h"
#include "ui/common/app_windows.h"
#include "ui/common/lines_view.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QFile>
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

// The lines of Windows-1250 text, kept as its bytes with where each line begins:
// a line break is CR LF, CR or LF, and the last break opens no further line. In
// Windows-1250 every byte is one character, so a line's length is its bytes'.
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
        begins_.push_back(static_cast<quint32>(base));
        const char* data = bytes_.constData();
        const qsizetype size = bytes_.size();
        for (qsizetype i = base; i < size; ++i) {
            if (data[i] != '\r' && data[i] != '\n')
                continue;
            const qsizetype next = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1;
            ends_.push_back(static_cast<quint32>(i));
            if (next < size)
                begins_.push_back(static_cast<quint32>(next));
            i = next - 1;
        }
        if (ends_.size() < begins_.size())
            ends_.push_back(static_cast<quint32>(size));
    }
    int Count() const override { return static_cast<int>(begins_.size()); }
    int Length(int i) const override { return static_cast<int>(ends_[Index(i)] - begins_[Index(i)]); }
    QString Text(int i) const override
    {
        decoder_.resetState();
        return decoder_(QByteArrayView(bytes_.constData() + begins_[Index(i)], Length(i)));
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    QByteArray bytes_;
    std::vector<quint32> begins_;
    std::vector<quint32> ends_;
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
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw common::IoError(QStringLiteral("Soubor „%1“ nelze otevřít: %2")
                                  .arg(fileName, file.errorString()));
    }
    const QByteArray bytes = file.read(MaxLogFileSize);
    if (file.error() != QFileDevice::NoError)
        throw common::IoError(QStringLiteral("Soubor „%1“ nelze přečíst: %2")
                                  .arg(fileName, file.errorString()));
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
