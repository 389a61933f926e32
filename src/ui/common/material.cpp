#include "ui/common/material.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace common {

namespace {

// The module: installed beside the program's libraries, or, in a build tree,
// where CMake built it.
QLibrary& Module()
{
    static QLibrary library;
    if (!library.isLoaded()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZERKAVO_MATERIAL_FROM_BINARY));
        library.setFileName(QFileInfo::exists(installed) ? installed : QStringLiteral(ZERKAVO_MATERIAL_BUILT));
        library.load();
    }
    return library;
}

template <typename Entry>
Entry Find(const char* name, QString& reason)
{
    QLibrary& library = Module();
    auto entry = reinterpret_cast<Entry>(library.resolve(name));
    if (!entry)
        reason = QStringLiteral("chybí modul pro export a tisk (%1)").arg(library.errorString());
    return entry;
}

} // namespace

bool WriteSvgPicture(const PictureSource& picture, QIODevice& device, QString& reason)
{
    const auto write = Find<WriteSvgEntry>(WriteSvgName, reason);
    if (!write)
        return false;
    if (!write(picture, device)) {
        reason = QStringLiteral("obrázek se nepodařilo vytvořit");
        return false;
    }
    return true;
}

bool PrintPictureWithDialog(const PictureSource& picture, QWidget* parent, const QString& caption, QString& reason)
{
    const auto print = Find<PrintEntry>(PrintName, reason);
    if (!print)
        return false;
    print(picture, parent, caption);
    return true;
}

} // namespace common
