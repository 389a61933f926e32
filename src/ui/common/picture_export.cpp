#include "ui/common/picture_export.h"

#include "ui/common/paint_box.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace common {

std::optional<PictureKind> PictureKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureKind::Png;
    if (suffix == QLatin1String("svg"))
        return PictureKind::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureKind::Pdf;
    return std::nullopt;
}

namespace {

// The picture in a vector format: the surface's pixels as the device's units, at
// the screen's resolution, so that the font comes out the size it has on screen.
bool DrawVectors(PaintBox& surface, QPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    surface.PaintVectors(painter);
    return painter.end();
}

} // namespace

bool ExportPicture(PaintBox& surface, const QString& path, QString& reason)
{
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (!kind) {
        reason = QStringLiteral("neznámý druh obrázku, použijte příponu .png, .svg nebo .pdf");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    bool drawn = false;
    const QSize size = surface.size();
    const int dpi = surface.logicalDpiX();
    if (*kind == PictureKind::Png) {
        drawn = surface.grab().toImage().save(&file, "PNG");
    } else if (*kind == PictureKind::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(dpi);
        svg.setTitle(surface.window()->windowTitle());
        svg.setDescription(surface.accessibleName());
        drawn = DrawVectors(surface, svg);
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(dpi);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setTitle(surface.window()->windowTitle());
        pdf.setCreator(QStringLiteral("Zerkavo"));
        drawn = DrawVectors(surface, pdf);
    }
    if (!drawn) {
        reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("obrázek se nepodařilo vytvořit");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

void PrintPicture(PaintBox& surface, QPrinter& printer, const QString& caption)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(0, 0, page.width(), page.height());
    // One line of 10 points, smaller when that would not fit the page's width.
    QFont font = surface.font();
    font.setPointSizeF(10);
    painter.setFont(font);
    const int wide = painter.fontMetrics().horizontalAdvance(caption);
    if (wide > area.width()) {
        font.setPointSizeF(10.0 * area.width() / wide * 0.98);
        painter.setFont(font);
    }
    const int captionHeight = painter.fontMetrics().height() * 2;
    const QSizeF picture = surface.size();
    const double scale = std::min(area.width() / picture.width(), (area.height() - captionHeight) / picture.height());
    painter.save();
    painter.translate(area.left() + (area.width() - picture.width() * scale) / 2, area.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), picture));
    surface.PaintVectors(painter);
    painter.restore();
    painter.setPen(Qt::black);
    const QRectF below(area.left(), area.top() + picture.height() * scale + captionHeight / 4.0, area.width(),
                       captionHeight);
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.end();
}

} // namespace common
