#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

namespace common {

// Short date, a blank and the long time without its time zone; the date alone
// in the first second after midnight.
QString TimeStamp(const QDateTime& moment);
QString TimeStamp(QDate date, QTime time);

// The file a log's base name stands for: the base name and ".txt".
QString LogFileName(const QString& baseName);

// How long a line waits for the log's lock while another program holds it.
inline constexpr std::chrono::milliseconds LogLockWait{2000};

// Appends "[time stamp] :: text" and CR LF, in Windows-1250, to baseName + ".txt".
// The file is opened, appended to and closed for every line; it is never
// truncated below what it held. Any failure raises IoError naming the file: a
// symbolic link in the log's place, a lock held by another program for longer
// than LogLockWait, something other than a regular file.
void AppendLogLine(const QString& baseName, const QString& text);

// The clock of the time stamps (tests); an empty function restores local time.
void SetLogClock(std::function<QDateTime()> clock);
// The time as the log's clock gives it (the clock set, else the system's).
QDateTime LogClockNow();

} // namespace common
