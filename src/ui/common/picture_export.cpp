/*
 * Turns a drawing surface into a picture file. The extension picks the kind, the surface is drawn
 * into a memory buffer as PNG, SVG or PDF, and only a finished buffer is handed to WriteFileWhole,
 * so a failed drawing never touches the path. SVG is written from the PictureSource that Picture
 * builds, while the PDF is painted here directly.
 */
#include "ui/common/picture_export.h"

#include "ui/common/paint_box.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

bool ExportPicture(PaintBox& surface, const QString& path, WriteProblem& problem)
{
    problem = {};
    const std::optional<PictureKind> kind = PictureKindOf(path);
    if (!kind) {
        problem.reason = QStringLiteral("neznámý druh obrázku, použijte příponu .png, .svg nebo .pdf");
        return false;
    }
    // Drawn in memory, then written whole: a picture is small.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    const QSize size = surface.size();
    const int dpi = surface.logicalDpiX();
    if (*kind == PictureKind::Png) {
        drawn = surface.PaperImage().save(&buffer, "PNG");
    } else if (*kind == PictureKind::Svg) {
        if (!WriteSvgPicture(Picture(surface), buffer, problem.reason))
            return false;
        drawn = true;
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(dpi);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // A point is 1/72 inch, so a surface 960 pixels wide at 96 dpi gives a page 720 points
        // wide; ExactMatch keeps that size from being swapped for a near standard one.
        pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setTitle(surface.window()->windowTitle());
        pdf.setCreator(QStringLiteral("Zerkavo"));
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn) {
            surface.PaintVectors(painter);
            // Ending the painter completes the PDF in the buffer, so it has to come before
            // buffer.data() is read.
            drawn = painter.end();
        }
    }
    if (!drawn) {
        problem.reason = QStringLiteral("obrázek se nepodařilo vytvořit");
        return false;
    }
    return WriteFileWhole(path, buffer.data(), problem);
}

PictureSource Picture(PaintBox& surface)
{
    // The source paints later through a reference, so the surface must outlive it.
    return {surface.size(), surface.logicalDpiX(), surface.window()->windowTitle(), surface.accessibleName(),
            [&surface](QPainter& painter) { surface.PaintVectors(painter); }};
}

} // namespace common
