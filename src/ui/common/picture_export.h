#pragma once

#include "model/common/file_writer.h"
#include "ui/common/material.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace common {

class PaintBox;

enum class PictureKind { Png, Svg, Pdf };

// The kind a file name asks for by its extension (.png, .svg, .pdf, any case).
std::optional<PictureKind> PictureKindOf(const QString& path);

// "Exportovat obrázek…": the drawing surface as it is shown, written whole or not
// at all. PNG: its pixels as on the screen. SVG and PDF: the same drawing as
// vectors, lines as lines, labels as text, the page the picture's size. False and
// the problem otherwise; the file that was there stays and nothing is left behind.
bool ExportPicture(PaintBox& surface, const QString& path, WriteProblem& problem);

// The surface's whole picture for the module: its vector paint at the screen's
// resolution, so that the font comes out the size it has on screen.
PictureSource Picture(PaintBox& surface);

} // namespace common
