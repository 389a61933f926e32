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
using PrintEntry = void (*)(const PictureSource& picture, QWidget* parent, const QString& caption);
inline constexpr char WriteSvgName[] = "zerkavo_write_svg";
inline constexpr char PrintName[] = "zerkavo_print";

// The picture as SVG into `device`; false, with the reason, also when the module
// cannot be loaded.
bool WriteSvgPicture(const PictureSource& picture, QIODevice& device, QString& reason);
// Qt's print dialog over `parent` (objectName "dlgTisk"), then the picture on the
// page with the caption under it. False, with the reason, when the module cannot
// be loaded.
bool PrintPictureWithDialog(const PictureSource& picture, QWidget* parent, const QString& caption, QString& reason);

} // namespace common
