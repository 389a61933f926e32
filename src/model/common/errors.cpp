#include "model/common/errors.h"


namespace common {

ConversionError::ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}

IoError::IoError(const QString& message) : std::runtime_error(message.toStdString()) {}

RangeError::RangeError()
    : std::runtime_error(QStringLiteral("Transformaci nelze provést: souřadnice by "
                                                                  "přesáhly rozsah reálných čísel. Útvar zůstává, jak byl.")
                             .toStdString())
{
}

RangeError::RangeError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString MessageOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace common
