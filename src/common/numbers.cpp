/*
 * Turns numbers and times into text and back, and does the rounding, angle and slider arithmetic.
 * Real numbers are written and read through the one UserLocale, so both directions agree on the
 * decimal sign; whole numbers use plain digits in every locale. ParseReal and ParseWhole return
 * nothing for bad text, while ToReal and ToWhole wrap them and throw ConversionError. The pixel
 * rounding builds on RoundHalfEven, which never leaves the range of int.
 */
#include "common/numbers.h"

#include "common/errors.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace common {

QLocale UserLocale()
{
    QLocale locale;
    // Where the comma groups digits, "1,234" is refused, not read as 1234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// At 15 significant digits 0.1 shows as 0.1, but a double can need 17, so a value read back from
// its text may differ slightly.
QString FormatG(double v) { return UserLocale().toString(v, 'g', 15); }

QString FormatFixed(double v, int decimals) { return UserLocale().toString(v, 'f', decimals); }

QString FormatWhole(int v) { return QString::number(v); }

std::optional<double> ParseReal(const QString& text)
{
    bool ok = false;
    const double v = UserLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> ParseWhole(const QString& text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        i = 1;
    // Empty text or a sign alone has no digits.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // One above the maximum is let through so that -2147483648 can be built before its sign is
        // applied; the same digits without a minus fail the range check below. Testing at each
        // digit also keeps long input from overflowing the long long.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

double ToReal(const QString& text)
{
    if (const auto v = ParseReal(text))
        return *v;
    throw ConversionError(QCoreApplication::translate("numbers", "„%1“ není platné reálné číslo.")
                              .arg(text));
}

int ToWhole(const QString& text)
{
    if (const auto v = ParseWhole(text))
        return *v;
    throw ConversionError(QCoreApplication::translate("numbers", "„%1“ není platné celé číslo.")
                              .arg(text));
}

int RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // NaN and values beyond int are handled apart because converting them to int is undefined.
    const double r = std::nearbyint(v);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (r <= lo)
        return std::numeric_limits<int>::min();
    if (r >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int RoundToPixel(double v) { return std::clamp(RoundHalfEven(v), -PixelLimit, PixelLimit); }

double DegToRad(double degrees)
{
    // Worked out in long double and rounded to double only at the end.
    return static_cast<double>(degrees * std::numbers::pi_v<long double> / 180.0L);
}

double SinExt(double radians) { return static_cast<double>(std::sin(static_cast<long double>(radians))); }

double CosExt(double radians) { return static_cast<double>(std::cos(static_cast<long double>(radians))); }

double StepDelta(int position, int previous, int unitsPerValue)
{
    // Each position becomes a value before the subtraction, so the result is the difference of the
    // two values: 15 and 10 at 10 units give 1.5 - 1.0 = 0.5.
    return static_cast<double>(position) / unitsPerValue - static_cast<double>(previous) / unitsPerValue;
}

double ScaleStepFactor(double d)
{
    if (d == 0.0)
        return 1.0;
    // Equal steps up and down cancel, apart from rounding: 1 gives a factor of 2 and -1 gives 1/2.
    // The factor stays positive for negative steps too.
    return d > 0.0 ? 1.0 + d : 1.0 / (1.0 - d);
}

namespace {

// The long time format of the locale without the time zone ("t" outside quotes).
QString TimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote flips the state twice and so leaves it unchanged. "H:mm:ss t" ends as
        // "H:mm:ss" once the trailing space is trimmed.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString TimeStamp(const QDateTime& moment) { return TimeStamp(moment.date(), moment.time()); }

QString TimeStamp(QDate date, QTime time)
{
    const QLocale locale = UserLocale();
    const QString day = locale.toString(date, QLocale::ShortFormat);
    // At midnight to the second the stamp is the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return day;
    return day + u' ' + locale.toString(time, TimeFormatWithoutZone(locale));
}

} // namespace common
