#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace common {

// The file a log's base name stands for: the base name and ".txt".
QString LogFileName(const QString& baseName);

// Appends "[time stamp] :: text" and CR LF, in Windows-1250, to baseName + ".txt".
// The file is opened, appended to and closed for every line; it is never
// truncated below what it held. Any failure raises IoError naming the file.
void AppendLogLine(const QString& baseName, const QString& text);

// The clock of the time stamps (tests); an empty function restores local time.
void SetLogClock(std::function<QDateTime()> clock);

} // namespace common
