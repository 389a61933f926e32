#include "ui/common/window_look.h"

#include <QFont>
#include <QWidget>

namespace common {

void ApplyWindowLook(QWidget* window)
{
    window->setBackgroundRole(QPalette::Window);
    window->setAutoFillBackground(true);
    static const bool substituted = [] {
        // Liberation Sans has the metrics of the narrow sans serif the layout is made for.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    window->setFont(font);
}

} // namespace common
