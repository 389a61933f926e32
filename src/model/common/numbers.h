#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <cstddef>
#include <utility>

// The one place where numbers meet text: every field, caption and log line
// formats and parses through these functions, in the user's locale.
namespace common {

// The user's locale, never grouping digits.
QLocale UserLocale();

// The user's locale gives numbers their decimal separator and nothing else:
// digits, the minus sign and exponents follow the C conventions in every locale.
QString DecimalSeparator();

// General format: at most 15 significant digits, no trailing zeros.
QString FormatG(double v);
// The same with the decimal separator given.
QString FormatG(double v, QStringView separator);
// Fixed format with the given number of decimals ("%.2f", "%.3f").
QString FormatFixed(double v, int decimals);
// The same with the decimal separator given, for texts of many numbers.
QString FormatFixed(double v, int decimals, QStringView separator);

// One line of text built from pieces and fixed-format numbers in one buffer, for
// texts of many numbers: the locale is looked at once, when it is made.
class NumberLine {
public:
    NumberLine();
    // With the given decimal separator in place of the locale's.
    explicit NumberLine(QString separator);
    NumberLine& operator<<(QStringView text);
    NumberLine& operator<<(QChar c) { return *this << QStringView(&c, 1); }
    NumberLine& Whole(int v);
    NumberLine& Fixed(double v, int decimals);
    // The line so far; the next piece starts a new one.
    QString Take();

private:
    static constexpr std::size_t Capacity = 120;
    QString separator_;
    char16_t buffer_[Capacity];
    std::size_t size_ = 0;
    QString spilled_; // what did not fit into the buffer (a line of huge numbers)
};

// The Info texts' matrix: rows and columns 1 to 3 of `m`, a line each, a tab
// before each number, three decimals.
template <typename Matrix>
void AddMatrixRows(QStringList& lines, NumberLine& line, const Matrix& m)
{
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c)
            (line << u'\t').Fixed(m(r, c), 3);
        lines << line.Take();
    }
}

QString FormatWhole(int v);

// A real in C conventions: an optional sign, digits with an optional full stop,
// an optional exponent. Overflow is refused; underflow gives the nearest double
// (a subnormal or zero).
std::optional<double> ParseCReal(std::string_view text);
// Text to real in the user's locale: blanks around, sign and exponent allowed,
// only the locale's decimal separator, no grouping; empty and non-finite refused.
std::optional<double> ParseReal(const QString& text);
// Optional sign and decimal digits, nothing else, within 32 bits.
std::optional<int> ParseWhole(const QString& text);

// The same conversions, raising ConversionError with a message naming the text.
double ToReal(const QString& text);
int ToWhole(const QString& text);

} // namespace common
