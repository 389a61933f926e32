// The module of SVG export and printing: Qt SVG and Qt Print Support are loaded
// with it, when first used, not when the program starts.
#include "ui/common/material.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <algorithm>

extern "C" {

Q_DECL_EXPORT bool zerkavo_write_svg(const common::PictureSource& picture, QIODevice& device)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(picture.size);
    svg.setViewBox(QRect(QPoint(0, 0), picture.size));
    svg.setResolution(picture.dpi);
    svg.setTitle(picture.title);
    svg.setDescription(picture.description);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    picture.paint(painter);
    return painter.end();
}

// The picture filling the page's printable area with its proportions kept, and
// the caption as one line of text under it.
Q_DECL_EXPORT void zerkavo_print(const common::PictureSource& picture, QWidget* parent, const QString& caption,
                                  common::PrintedFile& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(picture.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgTisk"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Qt's printer writes its file unchecked: the page goes to a temporary file,
    // and the program writes the chosen one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QTemporaryFile temporary(QDir(QDir::tempPath()).filePath(QStringLiteral("zerkavo-tisk-XXXXXX.pdf")));
        temporary.setAutoRemove(false);
        file.target = printer.outputFileName();
        if (!temporary.open())
            return;
        file.temporary = temporary.fileName();
        printer.setOutputFileName(file.temporary);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(0, 0, page.width(), page.height());
    // One line of 10 points, smaller when that would not fit the page's width.
    QFont font = parent ? parent->font() : QFont();
    font.setFamily(QFontInfo(font).family()); // by the name of the family really used
    font.setPointSizeF(10);
    painter.setFont(font);
    const int wide = painter.fontMetrics().horizontalAdvance(caption);
    if (wide > area.width()) {
        font.setPointSizeF(10.0 * area.width() / wide * 0.98);
        painter.setFont(font);
    }
    const int captionHeight = painter.fontMetrics().height() * 2;
    const QSizeF size = picture.size;
    const double scale = std::min(area.width() / size.width(), (area.height() - captionHeight) / size.height());
    painter.save();
    painter.translate(area.left() + (area.width() - size.width() * scale) / 2, area.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    picture.paint(painter);
    painter.restore();
    painter.setPen(Qt::black);
    const QRectF below(area.left(), area.top() + size.height() * scale + captionHeight / 4.0, area.width(), captionHeight);
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.end();
}

} // extern "C"
