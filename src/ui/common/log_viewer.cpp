#include "ui/common/log_viewer.h"

#include "model/common/errors.h"
#include "ui/common/app_windows.h"
#include "ui/common/window_geometry.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void TForm7::showEvent(QShowEvent* event)
{
    EnsureMemo();
    QWidget::showEvent(event);
}

void TForm7::EnsureMemo()
{
    if (mmo1)
        return;
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setAccessibleName(QStringLiteral("Logfile"));
    mmo1->setReadOnly(true);
    mmo1->setUndoRedoEnabled(false);
    mmo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout()->addWidget(mmo1);
    mmo1->show();
}

void TForm7::NactiSoubor(const QString& fileName)
{
    EnsureMemo();
    if (!QFileInfo::exists(fileName)) {
        mmo1->clear();
        mmo1->appendPlainText(QStringLiteral("Nebyla doposud provedena žádná akce"));
        return;
    }
    // Only a regular file of a bounded size is read: a FIFO, a device or a huge
    // file in the log's place would hang the viewer or exhaust the memory.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw common::IoError(QStringLiteral("Soubor „%1“ nelze otevřít: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw common::IoError(
            QStringLiteral("Soubor „%1“ není obyčejný soubor, nelze jej zobrazit.").arg(fileName));
    }
    if (info.st_size > MaxLogFileSize) {
        ::close(fd);
        throw common::IoError(QStringLiteral("Soubor „%1“ je příliš velký k zobrazení "
                                                                 "(%2 MiB, nejvýše %3 MiB).")
                                  .arg(fileName)
                                  .arg(info.st_size / (1024 * 1024))
                                  .arg(MaxLogFileSize / (1024 * 1024)));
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
    QStringDecoder decoder("windows-1250");
    QString text = decoder(bytes);
    // Every line ends with its line break; the last break opens no further line.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    mmo1->appendPlainText(text.split(lineBreak).join(u'\n'));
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
    viewer->mmo1->clear();
    viewer->NactiSoubor(fileName);
}

} // namespace common
