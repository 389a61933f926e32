#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes (a polygon, a solid, a picture, a print to a
// file, the view options) is written whole or not at all.
namespace common {

// Why a file was not written: its place holds a symbolic link (never written
// through, whatever it points to), or the reason in Czech ("na disku není
// místo", "chybí oprávnění", …).
struct WriteProblem {
    bool link = false;
    QString reason;
};

// Writes the bytes into a new file beside the target, unbuffered with every
// write's result checked, flushed to the disk, then renamed into place: on any
// failure the file that was there stays byte for byte and nothing is left
// beside it. An existing file keeps its permissions. False and the problem
// otherwise.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteProblem& problem);

// The message of a failed write: "Soubor „FILE“ je symbolický odkaz, nelze do
// něj uložit." for a link, otherwise "`subject` „FILE“ nelze uložit: reason"
// (subject "Soubor", "Obrázek", …).
QString WriteProblemMessage(const QString& subject, const QString& path, const WriteProblem& problem);

// The reason in Czech for a failed write's error number.
QString WriteFailure(int error);

} // namespace common
