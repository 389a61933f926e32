#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace common {

// Receives every message box the program would show (tests record them instead).
using MessageSink = std::function<void(const QString& title, const QString& text)>;
void SetMessageSink(MessageSink sink);

// The application's general error report: the message in an error box.
void ReportError(const QString& message);

// A file that does not read, for a message: `lead`, then "řádek L, sloupec C: "
// when the place is known (line > 0), then the reason.
QString FileProblem(const QString& lead, int line, int column, const QString& reason);

// A modal box with one OK button and no icon.
void ShowPlainMessage(QWidget* parent, const QString& title, const QString& text);

// Runs a handler; any exception it raises goes to the general error report and
// never crosses the event loop.
void Guard(const std::function<void()>& handler);

template <typename F>
auto Guarded(F handler)
{
    return [handler = std::move(handler)] { Guard(handler); };
}

} // namespace common
