/*
 * Runs Qt file dialogs and writes bytes to the path they give. ChooseFile and ChooseFolder block
 * in exec() and return an empty string when cancelled, which SaveChosenFile takes as nothing to
 * do, so a result can go straight to it. SuffixOf links the name filters to extensions, both
 * inside the dialog and on the name returned.
 */
#include "ui/common/file_dialogs.h"

#include "model/common/file_writer.h"
#include "ui/common/error_report.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QRegularExpression>

namespace common {

namespace {

// "PNG (*.png)" → "png".
QString SuffixOf(const QString& filter)
{
    // Only the first pattern counts: "JPEG (*.jpg *.jpeg)" gives "jpg", and "All (*)" gives an
    // empty string.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

void SaveChosenFile(const QString& path, const QByteArray& bytes)
{
    WriteProblem problem;
    if (!path.isEmpty() && !WriteFileWhole(path, bytes, problem))
        ReportError(WriteProblemMessage(QStringLiteral("Soubor"), path, problem));
}

void CloseCompletionWithDialog(QFileDialog* dialog)
{
    // finished comes for accepting and cancelling alike.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>())
            if (completer->popup())
                completer->popup()->hide();
    });
}

QString ChooseFile(QWidget* parent, const char* objectName, const QString& title, QFileDialog::AcceptMode mode,
                   const QString& folder, const QStringList& filters)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // value(0) is an empty string when there are no filters, so no suffix is set then.
    dialog.setDefaultSuffix(SuffixOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    CloseCompletionWithDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString file = dialog.selectedFiles().constFirst();
    // A name with an extension of another kind keeps it; the filter's is added to
    // one without any known.
    if (mode == QFileDialog::AcceptSave) {
        bool known = false;
        // With PNG and JPEG filters and PNG selected, "plan.jpg" stays as it is, while "plan.v2"
        // becomes "plan.v2.png": a dot alone does not make an extension known.
        for (const QString& filter : filters)
            known = known || file.endsWith(u'.' + SuffixOf(filter), Qt::CaseInsensitive);
        const QString suffix = SuffixOf(dialog.selectedNameFilter());
        if (!known && !suffix.isEmpty())
            file += u'.' + suffix;
    }
    return file;
}

QString ChooseFolder(QWidget* parent, const char* objectName, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    CloseCompletionWithDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace common
