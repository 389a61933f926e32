#include "ui/common/picture_export.h"

#include "ui/common/paint_box.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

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
        if (!WriteSvgPicture(Picture(surface), file, reason)) {
            file.cancelWriting();
            return false;
        }
        drawn = true;
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(dpi);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setTitle(surface.window()->windowTitle());
        pdf.setCreator(QStringLiteral("Zerkavo"));
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn) {
            surface.PaintVectors(painter);
            drawn = painter.end();
        }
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

PictureSource Picture(PaintBox& surface)
{
    return {surface.size(), surface.logicalDpiX(), surface.window()->windowTitle(), surface.accessibleName(),
            [&surface](QPainter& painter) { surface.PaintVectors(painter); }};
}

} // namespace common
