/*
 * Builds a window filled by one read-only text box, whose content goes in and out as a list of
 * lines joined and split at line feeds.
 */
#include "common/info_window.h"

#include "common/window_geometry.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// Qt::Window keeps it a separate window although it has an owner, which also deletes it.
TForm6::TForm6(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Info"));
    common::ApplyWindowLook(this);
    common::PlaceWindow(this, 490, 206, 271, 331);
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setAccessibleName(QStringLiteral("Info"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmo1);
}

void TForm6::SetLines(const QStringList& lines) { mmo1->setPlainText(lines.join(u'\n')); }

// An empty memo gives a list of one empty text, not an empty list.
QStringList TForm6::Lines() const { return mmo1->toPlainText().split(u'\n'); }
