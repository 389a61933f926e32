// The static panel of the space window: ticked steps, typed values, "Proveď".
#include "common/error_report.h"
#include "space/space_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

using namespace Qt::StringLiterals;

void TForm3::BuildStaticPanel()
{
    btn5 = new QPushButton(u"Proveď"_s, pnl1);
    btn5->setObjectName(u"btn5"_s);
    btn5->setGeometry(8, 288, 75, 25);
    chk7 = new QCheckBox(u"zobraz osy"_s, pnl1);
    chk7->setObjectName(u"chk7"_s);
    chk7->setGeometry(8, 0, 97, 17);
    chk7->hide();
}

void TForm3::mnizadavani11Click() { SwitchPanels(true); }
