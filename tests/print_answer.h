#pragma once

// For the tests that print: Qt's print dialog answered with a print to a PDF file.
#include "test_support.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace testing {

// The next print dialog prints to the PDF file `path`; `asked` (when given) is
// set to whether it was the program's "dlgTisk".
inline void AnswerPrintToPdf(const QString& path, bool* asked = nullptr)
{
    AnswerNextDialog([path, asked](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog)
            return false;
        if (asked)
            *asked = dialog->objectName() == QStringLiteral("dlgTisk");
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        dialog->done(QDialog::Accepted);
        return true;
    });
}

} // namespace testing
