/*
 * Each error keeps its text twice, as UTF-8 in the runtime_error base and whole in a QString,
 * which MessageOf prefers.
 */
#include "model/common/errors.h"

namespace common {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

RangeError::RangeError()
    : Error(QStringLiteral("Transformaci nelze provést: souřadnice by "
                           "přesáhly rozsah reálných čísel. Útvar zůstává, jak byl."))
{
}

RangeError::RangeError(const QString& message) : Error(message) {}

QString MessageOf(const std::exception& e)
{
    // The cast also finds derived errors caught as plain std::exception.
    if (const auto* own = dynamic_cast<const Error*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

} // namespace common
