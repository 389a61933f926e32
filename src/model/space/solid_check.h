#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The check of a solid file, for `zerkavo --check` and "Zkontrolovat soubor
// tělesa…": what it holds, or where and why it does not read.
namespace space {

struct SolidCheck {
    bool readable = false;
    // "FILE: v pořádku: 8 vrcholů, 12 hran, 6 stěn", and for a file that ends
    // inside a section "FILE:LINE:COLUMN: varování: soubor končí uprostřed
    // vrcholů"; or "FILE:LINE:COLUMN: " and the reason ("FILE: " and the reason
    // for the file as a whole).
    QStringList lines;
};

// `name` is the file as the lines name it.
SolidCheck CheckSolidFile(const QString& path, const QString& name);
// The same for a name as the system's bytes.
SolidCheck CheckSolidFile(const QByteArray& nativePath, const QString& name);

// A count with its noun in the Czech plural it takes: 1 vrchol, 2 vrcholy, 5 vrcholů.
QString CzechCount(int n, const char* one, const char* few, const char* many);

} // namespace space
