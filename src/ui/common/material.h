#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QIODevice;
class QPainter;
class QWidget;

// What needs Qt SVG and Qt Print Support (SVG export, printing) lives in a module
// of its own, loaded the first time it is used: the program does not load those
// libraries when it starts.
namespace common {

// A picture for the module: its size in pixels, the screen's resolution, and the
// paint of the whole of it (background included) onto a painter.
struct PictureSource {
    QSize size;
    int dpi = 96;
    QString title;
    QString description;
    std::function<void(QPainter&)> paint;
};

// The module's entry points (extern "C", looked up by these names).
using WriteSvgEntry = bool (*)(const PictureSource& picture, QIODevice& device);
// A print to a file goes to `temporary` (in the temporary folder) instead of the
// file chosen, `target`, which the program then writes as it writes any file:
// both are empty for a print to a printer or a cancelled dialog.
struct PrintedFile {
    QString target;
    QString temporary;
};
using PrintEntry = void (*)(const PictureSource& picture, QWidget* parent, const QString& caption, PrintedFile& file);
inline constexpr char WriteSvgName[] = "zerkavo_write_svg";
inline constexpr char PrintName[] = "zerkavo_print";

// The picture as SVG into `device`; false, with the reason, also when the module
// cannot be loaded.
bool WriteSvgPicture(const PictureSource& picture, QIODevice& device, QString& reason);
// Qt's print dialog over `parent` (objectName "dlgTisk"), then the picture on the
// page with the caption under it; a print to a file is written whole or not at
// all. False, with the message to show, when the module cannot be loaded or the
// file cannot be written.
bool PrintPictureWithDialog(const PictureSource& picture, QWidget* parent, const QString& caption, QString& message);

} // namespace common
