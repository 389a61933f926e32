#pragma once

#include "model/common/chain.h"
#include "model/common/composition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// "Úloha": an exercise that checks itself. A task file gives the workspace, the
// kind, the wording, the start figure and what the answer must be; the check
// compares an answer with the target and, when it is wrong, names the usual
// mistake it is (the inverse, another order, the transposed matrix …).
namespace common {

class KeyedLinesSource;

enum class TaskKind { FindTransformation, ImageOf, BuildChain };

// What a workspace gives to tasks: its kinds of factor (its word, the size of its
// matrices) and, in space, how a solid is read (its vertices), from the solid
// file format's bytes or from a stock solid's name.
struct TaskFigures {
    const ChainKinds* kinds = nullptr;
    // The vertices of the solid in `bytes`; false with the place (line, column
    // within the bytes) and the reason when they do not read. None in the plane.
    bool (*solid)(const QByteArray& bytes, std::vector<ChainPoint>& vertices, int& line, int& column,
                  QString& reason) = nullptr;
    // The bytes of a stock solid ("krychle"); false for a name that is none.
    bool (*stock)(const QString& name, QByteArray& bytes) = nullptr;
    // The vertices of a solid given inline, read from the task file's lines where
    // they stand; true only for a solid read whole and without its bytes ending
    // short (anything else is read again from the lines' copy, for its message).
    bool (*solidLines)(KeyedLinesSource& source, std::vector<ChainPoint>& vertices) = nullptr;
};

struct TaskAllowed {
    int kind = 0;
    int most = 0; // at most this many factors of the kind
};

// A number a task gives as a choice ("uhel: 30 | 45 | 60", "dx: -20..20 krok 5")
// and the value drawn for the student.
struct TaskDrawn {
    QString name;
    double value = 0.0;
    bool operator==(const TaskDrawn&) const = default;
};

struct Task {
    const TaskFigures* figures = nullptr;
    TaskKind kind = TaskKind::FindTransformation;
    QString title;
    QStringList wording;
    // The start figure: its vertices, and in space the solid's bytes (its edges and faces).
    std::vector<ChainPoint> start;
    QByteArray startSolid;
    // What the answer must give: the target's vertices, made from `matrix` or
    // the chain when the file gives one of them.
    std::vector<ChainPoint> target;
    // The matrix that takes the start to the target (given, a chain's product,
    // or none for a target given by its vertices alone).
    std::optional<Factor> matrix;
    // The chain the file gives (its factors, for "urci-obraz" and the order).
    Chain chain;
    std::vector<Factor> factors;
    std::vector<TaskAllowed> allowed;
    double tolerance = 0.0;
    bool asSet = false;
    int attempts = 0; // 0: as many as the student wants
    // The teacher's own solution (lines "reseni"): how the start becomes the
    // target. Kept in the file, never shown in the student's window.
    Chain solution;
    // The numbers drawn for the student, in the file's order; none for a task
    // that gives its numbers as values.
    std::vector<TaskDrawn> drawn;
};

struct TaskRead {
    // Whether the file is a task file: its first line of text a "klíč: hodnota"
    // of a task's keys.
    bool task = false;
    bool read = false;
    int line = 0;
    int column = 0;
    QString reason;
    Task value;
};

// The largest task file read.
inline constexpr qint64 MaxTaskFileSize = 1024 * 1024;
// Every workspace's figures of tasks, each registered by its workspace as the
// program starts (to read a folder of any workspace's results).
void RegisterTaskWorkspace(const TaskFigures* figures);
std::span<const TaskFigures* const> TaskWorkspaces();
// The task kind's word in a file ("najdi-transformaci" …).
QString TaskKindWord(TaskKind kind);

// Reads a task of one of the `known` workspaces (with `wanted`, one of another
// is refused at its word).
// A task with choices is drawn for `student` (the name the student entered).
TaskRead ReadTaskBytes(const char* data, std::size_t size, std::span<const TaskFigures* const> known,
                       const TaskFigures* wanted = nullptr, const QString& student = QString());
// With `bytes`, the file's bytes as they were read (for their digest).
TaskRead ReadTaskFile(const QString& path, std::span<const TaskFigures* const> known, const TaskFigures* wanted = nullptr,
                      const QString& student = QString(), QByteArray* bytes = nullptr);
TaskRead ReadTaskFile(const QByteArray& nativePath, std::span<const TaskFigures* const> known);
// The most choices a number of a task offers.
inline constexpr std::size_t MaxTaskChoices = 1000;
// Which of `count` choices of the number `variable` the student `student` gets
// in the task titled `title`: the first eight bytes of the SHA-256 of
// "TITLE\nSTUDENT\nVARIABLE" (UTF-8, the name trimmed and in Unicode's NFC form)
// as a big-endian unsigned number, modulo `count`. The same on every machine.
std::size_t VariantIndex(const QString& title, const QString& student, const QString& variable, std::size_t count);
// A student's name as it is drawn for and written: blanks at its ends taken
// off, runs of blanks as one space, in NFC.
QString StudentName(const QString& name);

// The task file of `task`, which reads back to the same task: its start, its
// target ("cil", or "matice" for "urci-obraz"), the solution as "reseni" lines
// and `solutionNames` (the composition's names) as comments; LF line ends.
QByteArray TaskFileText(const Task& task, const QStringList& solutionNames);

// What `zerkavo --check` writes for a task file.
QStringList TaskCheckLines(const TaskRead& read, const QString& name);

// An answer to check: the figure's vertices in order, and what is known of how
// it was made (the factors of the one action since the start, in order, when
// there was one; whether that was a matrix of one's own).
struct TaskAnswer {
    std::vector<ChainPoint> vertices;
    std::vector<Factor> factors;
    bool ownMatrix = false;
    // For "sestav-retezec": the chain answered, whose kinds the task may limit.
    Chain chain;
};

// What the check says: right or not, the mistake's short name (for the log) and
// the sentence for the student.
struct TaskVerdict {
    bool right = false;
    QString name;
    QString sentence;
};

// The check of an answer: right when every vertex lies within the task's
// tolerance of the target's (in order, or matched as a set); otherwise the first
// mistake it is, in the order: the inverse, the factors in another order, the
// transposed matrix, the opposite angle, about the origin instead of the centre
// (or the other way round), the reciprocal scale, the opposite move, the right
// shape in the wrong place, the right vertices in another order; else how many
// vertices are right and how far the nearest wrong one is.
TaskVerdict CheckTask(const Task& task, const TaskAnswer& answer);

// The figure `points` moved by `m`.
std::vector<ChainPoint> Moved(const std::vector<ChainPoint>& points, const Factor& m);

} // namespace common
