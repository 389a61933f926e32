/*
 * Shows a log file's text in a read-only memo that is created once, when first needed. ShowLogFile
 * shows the window, whose showEvent makes the memo, then clears it and has NactiSoubor decode the
 * file and append its lines. The order matters: the memo is used directly after show(), and
 * NactiSoubor does not clear old text when the file has content.
 */
#include "common/log_viewer.h"

#include "common/app_windows.h"
#include "common/errors.h"
#include "common/window_geometry.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVBoxLayout>

TForm7::TForm7()
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Logfile"));
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 419, 244, 753, 385);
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
    // The window may already be visible, and creating a child does not show it then.
    mmo1->show();
}

void TForm7::NactiSoubor(const QString& fileName)
{
    EnsureMemo();
    QFile file(fileName);
    // A log not yet written is no error: a single line saying so replaces the old text.
    if (!file.exists()) {
        mmo1->clear();
        mmo1->appendPlainText(QStringLiteral("Nebyla doposud provedena žádná akce"));
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw common::IoError(QCoreApplication::translate("log", "Soubor „%1“ nelze otevřít: %2")
                                  .arg(fileName, file.errorString()));
    // readAll returns whatever it got, so only error() tells a failed read from an empty file.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw common::IoError(QCoreApplication::translate("log", "Soubor „%1“ nelze přečíst: %2")
                                  .arg(fileName, file.errorString()));
    if (bytes.isEmpty())
        return;
    QStringDecoder decoder("windows-1250");
    QString text = decoder(bytes);
    // Every line ends with its line break; the last break opens no further line.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    // The pair stands first in the pattern; otherwise "\r\n" would count as two breaks and put an
    // empty line after every line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    mmo1->appendPlainText(text.split(lineBreak).join(u'\n'));
}

namespace common {

void ShowLogFile(const QString& fileName)
{
    // Without a viewer the request is dropped silently.
    TForm7* viewer = Form7;
    if (!viewer)
        return;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    // Cleared before loading, so when the load throws, the memo is empty and does not show another
    // file's text.
    viewer->mmo1->clear();
    viewer->NactiSoubor(fileName);
}

} // namespace common
