/*
 * Reaches the SVG and printing code through a library loaded at first use, and turns failures into
 * texts for the user. Both public functions look up an entry point by name and hand it the
 * picture. A print to a file comes back as a temporary file, which is read, removed and checked
 * for completeness before its bytes are written to the chosen target.
 */
#include "ui/common/material.h"

#include "model/common/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace common {

namespace {

// The module: installed beside the program's libraries, or, in a build tree,
// where CMake built it.
QLibrary& Module()
{
    static QLibrary library;
    // After a failed load the next call picks the path and tries again. The path needs the
    // application object to exist already.
    if (!library.isLoaded()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZERKAVO_MATERIAL_FROM_BINARY));
        library.setFileName(QFileInfo::exists(installed) ? installed : QStringLiteral(ZERKAVO_MATERIAL_BUILT));
        library.load();
    }
    return library;
}

// The cast cannot check the signature, so Entry must match the function exported under `name`.
// `reason` is set only on failure.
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

bool PrintPictureWithDialog(const PictureSource& picture, QWidget* parent, const QString& caption, QString& message)
{
    QString reason;
    const auto print = Find<PrintEntry>(PrintName, reason);
    if (!print) {
        message = QStringLiteral("Tisk není k dispozici: ") + reason;
        return false;
    }
    PrintedFile file;
    print(picture, parent, caption, file);
    // A cancelled dialog counts as success too, so the caller has no message to show.
    if (file.target.isEmpty())
        return true;
    // The printer's file is whole when it ends with the PDF's end-of-file mark,
    // which is written last.
    QByteArray bytes;
    WriteProblem problem;
    if (!file.temporary.isEmpty()) {
        QFile printed(file.temporary);
        if (printed.open(QIODevice::ReadOnly))
            bytes = printed.readAll();
        printed.close();
        QFile::remove(file.temporary);
    }
    // If the temporary file could not be opened, `bytes` is still empty and fails here as well.
    // Trimming allows for a line break after the mark.
    if (!bytes.trimmed().endsWith("%%EOF")) {
        problem.reason = QStringLiteral("tisk do souboru se nepodařilo dokončit v dočasné složce „%1“")
                             .arg(QDir::toNativeSeparators(QDir::tempPath()));
    } else if (WriteFileWhole(file.target, bytes, problem)) {
        return true;
    }
    message = WriteProblemMessage(QStringLiteral("Soubor"), file.target, problem);
    return false;
}

} // namespace common
