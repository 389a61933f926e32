#include "ui/common/view_options.h"

#include <QSettings>

namespace common {

namespace {

QSettings& Settings()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(ZERKAVO_APP_ID),
                              QStringLiteral("zobrazeni"));
    return settings;
}

} // namespace

bool ViewOption(const QString& key) { return Settings().value(key, false).toBool(); }

void SetViewOption(const QString& key, bool on)
{
    Settings().setValue(key, on);
    Settings().sync();
}

void ClearViewOptions()
{
    Settings().clear();
    Settings().sync();
}

} // namespace common
