#include "model/common/numbers.h"

#include "model/common/errors.h"

#include <algorithm>
#include <charconv>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace common {

QLocale UserLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString DecimalSeparator() { return QLocale().decimalPoint(); }

namespace {

QLocale CNumbers()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c;
}

} // namespace

QString FormatG(double v) { return FormatG(v, DecimalSeparator()); }

namespace {

// units / 10^decimals written with a full stop and, when `negative`, a minus:
// into out (at least 24 bytes), giving the length.
int WriteDecimal(char* out, std::uint64_t units, int decimals, bool negative)
{
    char text[32];
    char* const end = text + sizeof text;
    char* p = end;
    for (int i = 0; i < decimals; ++i, units /= 10)
        *--p = static_cast<char>('0' + units % 10);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (negative)
        *--p = '-';
    const int length = static_cast<int>(end - p);
    std::memcpy(out, p, static_cast<std::size_t>(length));
    return length;
}

// The common case of FormatG without Qt's general formatter: a value that is a
// decimal m / 10^d with d up to 3 and at most 15 digits, 0.001 <= |v| < 10^15 (or
// +0). Such a decimal is the value rounded to 15 significant digits (the double
// nearest to it is v, within 2^-53 |v|, below half a step of 15 digits), so
// "%.15g" writes exactly its digits, in fixed notation (the exponent is from -3
// to 14), its trailing zeros dropped. Writes the text with a full stop into out
// (at least 24 bytes) and gives its length, or -1.
int ShortDecimalAscii(char* out, double v)
{
    constexpr double Scales[] = {1.0, 10.0, 100.0, 1000.0};
    const double magnitude = std::fabs(v);
    if (v == 0.0 && !std::signbit(v)) {
        out[0] = '0';
        return 1;
    }
    if (!(magnitude >= 0.001 && magnitude < 1e15))
        return -1;
    for (int d = 0; d <= 3; ++d) {
        const double scaled = magnitude * Scales[d];
        if (!(scaled < 1e15) || scaled != std::floor(scaled))
            continue;
        auto units = static_cast<std::uint64_t>(scaled);
        if (static_cast<double>(units) / Scales[d] != magnitude)
            continue;
        // The same decimal with its trailing zeros dropped (35.45 * 100 is not
        // whole in doubles, 35.45 * 1000 is).
        int decimals = d;
        while (decimals > 0 && units % 10 == 0) {
            units /= 10;
            --decimals;
        }
        return WriteDecimal(out, units, decimals, v < 0);
    }
    return -1;
}

} // namespace

// C conventions (ASCII digits, the hyphen-minus, "e" exponents, no grouping) with
// the given decimal separator in place of the full stop.
QString FormatG(double v, QStringView separator)
{
    char ascii[24];
    const int length = ShortDecimalAscii(ascii, v);
    QString text = length > 0 ? QString::fromLatin1(ascii, length) : CNumbers().toString(v, 'g', 15);
    if (separator != u".")
        text.replace(u'.', separator.toString());
    return text;
}

QString FormatFixed(double v, int decimals) { return FormatFixed(v, decimals, DecimalSeparator()); }

QString FormatFixed(double v, int decimals, QStringView separator)
{
    NumberLine line(separator.toString());
    line.Fixed(v, decimals);
    return line.Take();
}

namespace {

// The common case exactly and in whole numbers: a double is m * 2^e with m below
// 2^53, so m * 10^decimals (decimals up to 3) fits in 63 bits, and shifting it by
// e gives the whole units and the fraction that decides the rounding (half away
// from zero, as Qt's formatter rounds). Writes the text with a full stop into out
// (at least 32 bytes) and gives its length, or -1 for other values.
int FixedSmallAscii(char* out, double v, int decimals)
{
    constexpr std::uint64_t Scales[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3 || !(std::fabs(v) < 1e15))
        return -1;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074; // a subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // Below 10^15 < 2^52, so the exponent is negative: v = product / 2^shift.
    const std::uint64_t product = mantissa * Scales[decimals];
    const int shift = -exponent;
    std::uint64_t units = 0; // with a shift of 64 or more, below half a unit: the product is below 2^63
    if (shift < 64) {
        units = product >> shift;
        if ((product & ((std::uint64_t{1} << shift) - 1)) >= std::uint64_t{1} << (shift - 1))
            ++units;
    }
    // A negative that rounds to zero keeps its sign; zero itself has none.
    return WriteDecimal(out, units, decimals, v < 0);
}

// Qt's formatter, the reference: for the values the exact path does not take
// (10^15 and beyond, more decimals, infinities and NaN).
QString QtFixed(double v, int decimals, const QString& separator)
{
    QString cText = CNumbers().toString(v, 'f', decimals);
    if (separator != u"."_s)
        cText.replace(u'.', separator);
    return cText;
}

} // namespace

QString FormatWhole(int v) { return QString::number(v); }

NumberLine::NumberLine() : NumberLine(DecimalSeparator()) {}

NumberLine::NumberLine(QString separator) : separator_(std::move(separator)) {}

NumberLine& NumberLine::operator<<(QStringView text)
{
    if (size_ + static_cast<std::size_t>(text.size()) > Capacity) {
        spilled_ += QStringView(buffer_, static_cast<qsizetype>(size_));
        spilled_ += text;
        size_ = 0;
        return *this;
    }
    std::memcpy(buffer_ + size_, text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    size_ += static_cast<std::size_t>(text.size());
    return *this;
}

NumberLine& NumberLine::Whole(int v)
{
    char text[16];
    const char* const end = std::to_chars(text, text + sizeof text, v).ptr;
    char16_t wide[16];
    std::size_t n = 0;
    for (const char* p = text; p < end; ++p)
        wide[n++] = static_cast<char16_t>(*p);
    return *this << QStringView(wide, static_cast<qsizetype>(n));
}

NumberLine& NumberLine::Fixed(double v, int decimals)
{
    constexpr qsizetype MaxSeparator = 8;
    char text[32];
    const int length = separator_.size() <= MaxSeparator ? FixedSmallAscii(text, v, decimals) : -1;
    if (length < 0)
        return *this << QtFixed(v, decimals, separator_);
    char16_t wide[32 + MaxSeparator];
    std::size_t n = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] != '.') {
            wide[n++] = static_cast<char16_t>(text[i]);
            continue;
        }
        for (const QChar c : separator_)
            wide[n++] = c.unicode();
    }
    return *this << QStringView(wide, static_cast<qsizetype>(n));
}

QString NumberLine::Take()
{
    const QStringView rest(buffer_, static_cast<qsizetype>(size_));
    size_ = 0;
    if (spilled_.isEmpty())
        return rest.toString();
    spilled_ += rest;
    return std::exchange(spilled_, QString());
}

namespace {

// The decimal exponent of the leading digit of a well-formed C real, saturated:
// negative for a value below 1, so that it tells underflow from overflow.
long long LeadingExponent(std::string_view text)
{
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    long long integerDigits = 0;
    long long leadingZeros = 0;
    bool significant = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        significant = significant || text[i] != '0';
        if (significant)
            ++integerDigits;
    }
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            significant = significant || text[i] != '0';
            if (!significant && integerDigits == 0)
                ++leadingZeros;
        }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        for (; i < text.size(); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    return integerDigits > 0 ? integerDigits - 1 + exponent : exponent - leadingZeros - 1;
}

} // namespace

std::optional<double> ParseCReal(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    for (; isDigit(i); ++i)
        ++digits;
    if (i < n && text[i] == '.')
        for (++i; isDigit(i); ++i)
            ++digits;
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    // A whole number of at most 15 digits is its double exactly: no rounding to do.
    if (i - numberStart == digits && digits <= 15) {
        std::int64_t whole = 0;
        for (std::size_t k = numberStart; k < n; ++k)
            whole = whole * 10 + (text[k] - '0');
        const double magnitude = static_cast<double>(whole);
        return text[0] == '-' ? -magnitude : magnitude;
    }
    // from_chars takes no plus sign; its result does not depend on the locale.
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + n, magnitude);
    if (error == std::errc::result_out_of_range && LeadingExponent(text) < 0)
        magnitude = 0.0; // below the smallest subnormal: the nearest double is zero
    else if (error != std::errc() || end != text.data() + n || !std::isfinite(magnitude))
        return std::nullopt;
    return text[0] == '-' ? -magnitude : magnitude;
}

std::optional<double> ParseReal(const QString& text)
{
    // The user's decimal separator becomes the full stop; everything else must
    // already be a C real.
    const QString trimmed = text.trimmed();
    const QString separator = DecimalSeparator();
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (qsizetype i = 0; i < trimmed.size();) {
        if (!separator.isEmpty() && QStringView(trimmed).sliced(i).startsWith(separator)) {
            ascii += '.';
            i += separator.size();
            continue;
        }
        const char16_t c = trimmed[i].unicode();
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'e' || c == u'E';
        if (!allowed)
            return std::nullopt;
        ascii += static_cast<char>(c);
        ++i;
    }
    return ParseCReal(ascii);
}

std::optional<int> ParseWhole(const QString& text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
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
    throw ConversionError(QStringLiteral("„%1“ není platné reálné číslo.")
                              .arg(text));
}

int ToWhole(const QString& text)
{
    if (const auto v = ParseWhole(text))
        return *v;
    throw ConversionError(QStringLiteral("„%1“ není platné celé číslo.")
                              .arg(text));
}

} // namespace common
