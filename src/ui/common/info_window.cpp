#include "ui/common/info_window.h"

#include "ui/common/lines_view.h"
#include "ui/common/window_geometry.h"
#include "ui/common/window_look.h"

#include <QFontMetricsF>
#include <QShortcut>
#include <QVBoxLayout>

// A tool window of its workspace: it stays in front of it while the user works
// there, goes to the back with it and has no task bar entry of its own.
TForm6::TForm6(QWidget* owner) : TForm6(owner, "Form6", QStringLiteral("Info"), QRect(490, 206, 271, 331)) {}

TForm6::TForm6(QWidget* owner, const char* objectName, const QString& title, QRect placement) : QWidget(owner, Qt::Tool)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, placement.x(), placement.y(), placement.width(), placement.height());
    mmo1 = new common::LinesView(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setAccessibleName(title);
    // A tab stop every 8 average character widths, as the classic memo lays them
    // out: the vertices and the matrix columns line up as a table.
    mmo1->setTabStopDistance(8 * QFontMetricsF(mmo1->font()).averageCharWidth());
    // Esc closes it, as it closes the dialogs.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmo1);
}

void TForm6::SetLines(const QStringList& lines)
{
    SetLines([lines] { return lines; });
}

void TForm6::SetLines(std::function<QStringList()> make)
{
    SetLines(std::move(make), nullptr);
}

void TForm6::SetLines(std::function<QStringList()> make, std::function<QByteArray()> inputs)
{
    if (inputs && !pending_ && madeFrom_ && *madeFrom_ == inputs())
        return;
    pending_ = std::move(make);
    pendingInputs_ = std::move(inputs);
    if (isVisible() && !stale_)
        // Several changes in one turn of the event loop (a step and its paint)
        // reach the memo once, at the end of the turn.
        QMetaObject::invokeMethod(this, &TForm6::ShowLines, Qt::QueuedConnection);
    stale_ = true;
}

QStringList TForm6::Lines() const
{
    if (pending_) {
        lines_ = pending_();
        madeFrom_.reset();
        if (pendingInputs_)
            madeFrom_ = pendingInputs_();
        pending_ = nullptr;
        pendingInputs_ = nullptr;
    }
    return lines_;
}

void TForm6::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        ShowLines();
}

void TForm6::ShowLines()
{
    if (!stale_)
        return;
    stale_ = false;
    mmo1->SetLines(Lines());
}
