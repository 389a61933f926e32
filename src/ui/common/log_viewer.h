#pragma once

#include <QWidget>
#include <memory>

namespace common {
class LinesView;
class LogLines;
} // namespace common

// The log viewer: one for the whole program, created hidden at start-up;
// closing it only hides it.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    TForm7();
    ~TForm7() override;

    // The largest log the viewer loads.
    static constexpr qint64 MaxLogFileSize = 64 * 1024 * 1024;

    // Appends the lines of a Windows-1250 text file to the memo; a missing file
    // clears the memo and shows one fixed line instead. Read failures, a symbolic
    // link, a file that is not a regular file and one larger than MaxLogFileSize
    // raise IoError.
    void NactiSoubor(const QString& fileName);
    // Empties the memo.
    void Clear();

    // Made when the viewer is first shown or loaded: most runs never open it. The
    // log's bytes are kept as they are in the file and a line is decoded when it is
    // shown, so that a large log costs little more than its size.
    common::LinesView* mmo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EnsureMemo();
    void Show(std::shared_ptr<common::LogLines> lines);
    std::shared_ptr<common::LogLines> lines_;
};

namespace common {
// "Logfile": shows the viewer, clears it and loads the given log.
void ShowLogFile(const QString& fileName);
} // namespace common
