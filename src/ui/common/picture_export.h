#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace common {

class PaintBox;

enum class PictureKind { Png, Svg, Pdf };

// The kind a file name asks for by its extension (.png, .svg, .pdf, any case).
std::optional<PictureKind> PictureKindOf(const QString& path);

// "Exportovat obrázek…": the drawing surface as it is shown, written whole or not
// at all. PNG: its pixels as on the screen. SVG and PDF: the same drawing as
// vectors, lines as lines, labels as text, the page the picture's size. False and
// the reason otherwise; nothing is left behind.
bool ExportPicture(PaintBox& surface, const QString& path, QString& reason);

// "Tisk…": the picture filling the page's printable area with its proportions
// kept, and the caption as one line of text under it.
void PrintPicture(PaintBox& surface, QPrinter& printer, const QString& caption);

} // namespace common
