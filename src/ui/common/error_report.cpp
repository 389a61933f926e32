/*
 * Sends its message boxes through ShowBox, which hands title and text to the sink when one is set
 * and otherwise opens a modal box. Guard turns what a handler throws into such a message.
 */
#include "ui/common/error_report.h"

#include "model/common/errors.h"

#include <QApplication>
#include <QMessageBox>

namespace common {

namespace {

// Made at the first call, so a sink can be set even during static initialization; an empty one
// brings the boxes back.
MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (Sink()) {
        Sink()(title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void ReportError(const QString& message)
{
    ShowBox(QApplication::activeWindow(), QMessageBox::Critical, QStringLiteral("Zerkavo"), message);
}

QString FileProblem(const QString& lead, int line, int column, const QString& reason)
{
    if (line <= 0)
        return lead + reason;
    // lead stays outside arg(), so a "%1" in it is not replaced.
    return lead + QStringLiteral("řádek %1, sloupec %2: ").arg(line).arg(column) + reason;
}

void ShowPlainMessage(QWidget* parent, const QString& title, const QString& text)
{
    ShowBox(parent, QMessageBox::NoIcon, title, text);
}

void Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(MessageOf(e));
    } catch (...) {
        ReportError(QStringLiteral("Neočekávaná chyba."));
    }
}

} // namespace common
