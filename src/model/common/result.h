#pragma once

#include "model/common/chain.h"
#include "model/common/task.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Work handed in: a student's attempts at a task, written as a result file of
// its own into a folder the class shares, and the class's results read back
// from such a folder.
namespace common {

// One "Zkontrolovat": when (UTC, to the second), the verdict's short name
// ("správně" or the mistake's) and the sentence the student was shown.
struct ResultAttempt {
    QDateTime time;
    QString name;
    QString sentence;
    bool right() const;
    bool operator==(const ResultAttempt&) const = default;
};

struct TaskResult {
    QString workspace; // "rovina" or "prostor"
    QString student;
    QString title;
    // The SHA-256 of the task file's bytes, in lowercase hex.
    QByteArray digest;
    std::vector<TaskDrawn> drawn;
    std::vector<ResultAttempt> attempts;
    bool right = false;
    // The answer: the matrix that took the start to the figure handed in
    // (n x n), and the chain when one was used (its factor lines).
    std::optional<Factor> matrix;
    Chain chain;
};

// The largest result file read, and the most attempts one holds.
inline constexpr qint64 MaxResultFileSize = 256 * 1024;
inline constexpr std::size_t MaxResultAttempts = 1000;
// A result file's name ends so.
inline constexpr char ResultSuffix[] = ".vysledek";

// The SHA-256 of a task file's bytes, in lowercase hex.
QByteArray TaskDigest(const QByteArray& bytes);

// The result file's text: "vysledek 1", then one "klíč: hodnota" a line, LF.
QByteArray ResultFileText(const TaskResult& result, const ChainKinds& kinds);

struct ResultRead {
    bool read = false;
    int line = 0;
    int column = 0;
    QString reason;
    TaskResult value;
};
// Reads a result file of one of the `known` workspaces: every field checked,
// the first fault named with its line and column.
ResultRead ReadResultBytes(const char* data, std::size_t size, std::span<const ChainKinds* const> known);
ResultRead ReadResultFile(const QString& path, std::span<const ChainKinds* const> known);

// Whether the bytes begin as a result file does ("vysledek 1").
bool LooksLikeResult(const QByteArray& head);
// What `zerkavo --check` writes for a result file: "FILE: v pořádku: výsledek
// „STUDENT“, úloha „TITLE“, správně" or "FILE:LINE:COLUMN: reason".
QStringList ResultCheckLines(const ResultRead& read, const QString& name);

// The file name of a student's result for a task: "STUDENT__TASK.vysledek".
// Letters and digits of any script and "-" stay; every other character
// (a blank, "/", "_", …) is written "_" and its four hex digits (UTF-16), so
// that two different names never give the same file. A name too long for a
// file system ends, after its first part, in "~" and 16 hex digits of its
// SHA-256.
QString ResultFileName(const QString& student, const QString& title);

// Writes the result into `folder` whole or not at all, replacing only this
// student's file for this task; false and the message in Czech otherwise.
bool HandIn(const QString& folder, const TaskResult& result, const ChainKinds& kinds, QString& message,
            QString* writtenPath = nullptr);

// The class's results in a folder: every result file in it, read, and the
// task files in it by title, to mark a result whose task has changed.
struct ClassResult {
    QByteArray fileName; // the result file's name as the system's bytes
    // The name as it is shown: control characters and bytes that are no text as \xNN.
    QString file() const;
    bool read = false;
    QString refusal; // "FILE:LINE:COLUMN: reason" for one that does not read
    // What the class's table shows of a result that reads.
    QString student;
    QString title;
    std::vector<TaskDrawn> drawn;
    bool right = false;
    int attempts = 0;
    qint64 seconds = 0; // from the first attempt to the last
    QString last;       // the last attempt's sentence, empty without one
    bool otherTask = false; // the task file of its title in the folder has another digest
};
struct ClassResults {
    std::vector<ClassResult> results; // in the order of the student, then the task
    int unread = 0;
};
ClassResults ReadClassResults(const QString& folder, std::span<const ChainKinds* const> known,
                              std::span<const TaskFigures* const> tasks);

// What `zerkavo --vysledky` prints: a line a result, then the share of the
// class that got each task right and the files that did not read; with `csv`
// the results as CSV (RFC 4180: a header, CR LF, fields quoted as needed).
QByteArray ClassResultsText(const ClassResults& results);
// The same handed to `write` a part at a time (UTF-8).
void ClassResultsText(const ClassResults& results, const std::function<void(const QByteArray& part)>& write);
QByteArray ClassResultsCsv(const ClassResults& results);
// A time as "M:SS" or "H:MM:SS".
QString DurationText(qint64 seconds);
// The numbers drawn as "uhel = 30, dx = 20" (full stops), "—" for none.
QString DrawnText(const std::vector<TaskDrawn>& drawn);

} // namespace common
