/*
 * Builds a tool dialog's button, adds it to the given row and wires its click to the caller's
 * action or to closing.
 */
#include "ui/common/dialog_buttons.h"

#include "ui/common/error_report.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace common {

QPushButton* AddDialogButton(QDialog* dialog, QBoxLayout* row, const char* name, const QString& caption,
                             std::function<void()> run)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // The dialog is the connection's context, so `run` is not called once the dialog is gone.
    if (run)
        QObject::connect(button, &QPushButton::clicked, dialog, Guarded(std::move(run)));
    else
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::close);
    row->addWidget(button);
    return button;
}

} // namespace common
