/*
 * Checks how numbers become text and text becomes numbers, along with rounding, angle conversion
 * and time stamps. Most tests are a table of rows plus a body that runs once per row, and where
 * the result depends on the locale the body sets it before calling the code under test. Two kinds
 * of proof are used: hand-written expected values for edge cases, and large seeded random runs
 * held against a reference, which is Qt's own formatter for writing and strtod for reading whole
 * numbers. The line builder is in turn compared with the fixed formatter, so a fault there shows
 * in both tests.
 */
#include "model/common/action_log.h"
#include "model/common/angles.h"
#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "model/common/track_steps.h"
#include "test_support.h"

#include <QTest>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

// Draws one value of a kind from the generator.
using DrawValue = std::function<double(std::mt19937_64&)>;
// Makes the function type known to Qt's meta-type system, through which a test table stores its
// cells. A row can then carry a generator of values instead of one fixed number.
Q_DECLARE_METATYPE(DrawValue)

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds. Rename both together, or the body finds no rows to fetch.
    void formats_data();
    void formats();
    void fixedAsQtWritesIt_data();
    void fixedAsQtWritesIt();
    void generalAsQtWritesIt_data();
    void generalAsQtWritesIt();
    void numberLine_data();
    void numberLine();
    void parseReal_data();
    void parseReal();
    void everyLocale_data();
    void everyLocale();
    void wholeNumbersAsStrtodReadsThem();
    void tinyReals_data();
    void tinyReals();
    void parseWhole_data();
    void parseWhole();
    void conversionErrorsNameTheText();
    void roundHalfEven_data();
    void roundHalfEven();
    void degreesToRadians();
    void timeStamp_data();
    void timeStamp();
};

void TestNumbers::formats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("f3");
    // The three texts after the value are the results of FormatG, then of FormatFixed with two and
    // with three decimals, in the order of the columns.
    QTest::newRow("cs -50") << "cs_CZ" << -50.0 << "-50" << "-50,00" << "-50,000";
    QTest::newRow("cs 1.5") << "cs_CZ" << 1.5 << "1,5" << "1,50" << "1,500";
    QTest::newRow("cs 0.02") << "cs_CZ" << 0.02 << "0,02" << "0,02" << "0,020";
    QTest::newRow("cs no grouping") << "cs_CZ" << 1234567.25 << "1234567,25" << "1234567,25" << "1234567,250";
    // A value far below the last decimal keeps its digits and exponent in the general format but
    // reads as plain zero in the fixed one.
    QTest::newRow("cs tiny") << "cs_CZ" << 6.123e-17 << "6,123e-17" << "0,00" << "0,000";
    QTest::newRow("C 1.5") << "C" << 1.5 << "1.5" << "1.50" << "1.500";
    // The sum is stored as 0.30000000000000004. Fifteen significant digits cut that tail off, so
    // the general format gives 0.3.
    QTest::newRow("C 15 digits") << "C" << 0.1 + 0.2 << "0.3" << "0.30" << "0.300";
    QTest::newRow("en no grouping") << "en_US" << 12345.0 << "12345" << "12345.00" << "12345.000";
}

void TestNumbers::formats()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    // Must stand before the formatting calls: they are given no separator here and so follow the
    // locale in force. The scope lasts to the end of the row.
    testing::LocaleScope scope(locale);
    QTEST(common::FormatG(value), "g");
    QTEST(common::FormatFixed(value, 2), "f2");
    QTEST(common::FormatFixed(value, 3), "f3");
}

// The fixed format is written without Qt's formatter where it can be: it must give
// the very text Qt gives (ties away from zero, zero without a sign) for any value.
void TestNumbers::fixedAsQtWritesIt_data()
{
    QTest::addColumn<DrawValue>("draw");
    using Draw = DrawValue;
    // All 64 bits are random, so the draw also meets NaNs, infinities and subnormals, and its
    // magnitudes spread over the whole exponent range instead of gathering near one.
    QTest::newRow("any bit pattern") << Draw([](std::mt19937_64& g) { return std::bit_cast<double>(g()); });
    QTest::newRow("thousandths") << Draw([](std::mt19937_64& g) {
        // Steps of 0.001 from -1000 to 1000. The remainder is made signed before the subtraction;
        // unsigned, anything under 1,000,000 would wrap to a huge positive number.
        return static_cast<double>(static_cast<std::int64_t>(g() % 2'000'001) - 1'000'000) / 1000;
    });
    // Division by 8 or 16 is exact in binary, so these are true ties: 1/8 is exactly 0.125 and
    // must become 0.13 with two decimals, 1/16 is 0.0625 and must become 0.063 with three.
    QTest::newRow("exact ties") << Draw([](std::mt19937_64& g) {
        // k/8 and k/16: halves, quarters and eighths at every magnitude, exactly.
        return std::ldexp(static_cast<double>(static_cast<std::int64_t>(g() % 200'001) - 100'000), -3 - int(g() % 2));
    });
    QTest::newRow("next to ties") << Draw([](std::mt19937_64& g) {
        // A tie in sixteenths is moved by one representable step up or down. Just above 0.125 must
        // give 0.13 and just below it 0.12, which fails if scaling the value rounds it back onto
        // the tie.
        const double tie = std::ldexp(static_cast<double>(g() % 100'001), -4);
        return g() % 2 ? std::nextafter(tie, 1e300) : std::nextafter(tie, -1e300);
    });
    // A remainder of 2674 gives about 2.6745, written as halfway between 2.674 and 2.675. The side
    // on which the stored double lies decides the third decimal.
    QTest::newRow("decimal halves") << Draw([](std::mt19937_64& g) {
        // 1.005, 2.675 ...: no double is the tie itself.
        return static_cast<double>(g() % 1'000'000) / 1000 + 0.0005;
    });
    // With powers 1 and 3 and the digit 4 the value is 10 - 0.004 = 9.996, which two decimals turn
    // into 10.00. The digit runs from 4 to 9, so values that stay at 9.99, such as 9.994, are
    // drawn too.
    QTest::newRow("carries") << Draw([](std::mt19937_64& g) {
        // 9.996, -99.9996 ...: rounding up carries into a new leading digit.
        const double nines = std::pow(10.0, int(g() % 6)) - std::pow(10.0, -int(g() % 6)) * (4 + int(g() % 6));
        return g() % 2 ? nines : -nines;
    });
    // The exponent runs from -1075 to 1024, one past the range of a double at both ends, so some
    // draws fall to zero or to the least subnormal and others become infinite.
    QTest::newRow("tiny and huge") << Draw([](std::mt19937_64& g) {
        return std::ldexp(1.0 + static_cast<double>(g() % 1000) / 1000, int(g() % 2100) - 1075) * (g() % 2 ? 1 : -1);
    });
    // A short list picked from at random; over the draws of one run each entry comes up many
    // times. It also holds small negatives, where the sign and the rounding to zero meet.
    QTest::newRow("zeros and ends") << Draw([](std::mt19937_64& g) {
        const double ends[] = {0.0, -0.0, std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), -0.0049, 0.0005, -0.5};
        return ends[g() % std::size(ends)];
    });
}

void TestNumbers::fixedAsQtWritesIt()
{
    QFETCH(DrawValue, draw);
    QLocale c = QLocale::c();
    // The reference text must hold no group separators, since the formatter under test writes
    // none.
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // The seed is fixed, so each run draws the same values and a failure can be repeated. The
    // generator starts afresh for every row, which keeps rows independent of each other.
    std::mt19937_64 generator(20261220);
    for (int i = 0; i < 20'000; ++i) {
        const double v = draw(generator);
        for (const int decimals : {0, 2, 3}) {
            // Compared by hand so that the message is built only on a mismatch. It prints the
            // value with 17 significant digits, enough to identify the exact double that failed.
            const QString expected = c.toString(v, 'f', decimals);
            if (common::FormatFixed(v, decimals, u".") != expected)
                QFAIL(qPrintable(u"%1 with %2 decimals: %3, Qt writes %4"_s.arg(v, 0, 'g', 17).arg(decimals)
                                     .arg(common::FormatFixed(v, decimals, u"."), expected)));
        }
        // The separator passed in must change nothing but the decimal point. Replacing every point
        // is correct because the reference has at most one, and none for infinities and NaN.
        QCOMPARE(common::FormatFixed(v, 2, u","), c.toString(v, 'f', 2).replace(u'.', u','));
    }
}

// FormatG writes short decimals itself: every value as Qt's general format with
// 15 digits writes it, the same values as for the fixed format and more of the
// short decimals it takes (whole numbers, tenths to thousandths, powers of ten).
void TestNumbers::generalAsQtWritesIt_data()
{
    // Has to come first: it adds the column that the rows below fill as well as its own rows, and
    // a column must exist before a row is added.
    fixedAsQtWritesIt_data();
    using Draw = DrawValue;
    QTest::newRow("whole numbers") << Draw([](std::mt19937_64& g) {
        // The scale runs from 1 to 10^16, so results range from 0 up to 10^16, which has more than
        // 15 digits. For example 654321 * 10^8 / 10^6 is 65432100. Small negative results truncate
        // to minus zero.
        const double scale = std::pow(10.0, int(g() % 17));
        return std::trunc(static_cast<double>(static_cast<std::int64_t>(g() % 2'000'001) - 1'000'000) * scale / 1e6);
    });
    QTest::newRow("tenths and hundredths") << Draw([](std::mt19937_64& g) {
        return static_cast<double>(static_cast<std::int64_t>(g() % 20'000'001) - 10'000'000) / (g() % 2 ? 10 : 100);
    });
    // One digit from 1 to 9 times a power from 10^-6 to 10^17, with either sign: from small
    // fractions to whole numbers too long for 15 digits.
    QTest::newRow("powers of ten") << Draw([](std::mt19937_64& g) {
        return std::pow(10.0, int(g() % 24) - 6) * (g() % 2 ? 1 : -1) * (1 + int(g() % 9));
    });
    // Adding two decimals leaves an error in the last bits: 1/10 + 20/100 is stored as
    // 0.30000000000000004 and must still be written as 0.3.
    QTest::newRow("sums") << Draw([](std::mt19937_64& g) {
        return static_cast<double>(g() % 1000) / 10 + static_cast<double>(g() % 1000) / 100;
    });
}

void TestNumbers::generalAsQtWritesIt()
{
    QFETCH(DrawValue, draw);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    std::mt19937_64 generator(20261221);
    for (int i = 0; i < 20'000; ++i) {
        const double v = draw(generator);
        const QString expected = c.toString(v, 'g', 15);
        if (common::FormatG(v, u".") != expected)
            QFAIL(qPrintable(u"%1: %2, Qt writes %3"_s.arg(v, 0, 'g', 17).arg(common::FormatG(v, u"."), expected)));
        // The copy is needed because replace changes the string it is called on, and the reference
        // is const.
        QCOMPARE(common::FormatG(v, u","), QString(expected).replace(u'.', u','));
    }
}

// A line built of pieces and numbers reads as the same pieces and numbers written
// one by one, also when huge numbers make it longer than the line's buffer.
void TestNumbers::numberLine_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<double>>("values");
    // -0.004 is lost at two decimals but not at three, and 2.675 and 123456.785 are halves as
    // written, so the two formats of one value differ in more than length.
    QTest::newRow("cs") << "cs_CZ" << QList<double>{1.5, -0.004, 0.0, -0.0, 123456.785, 2.675};
    QTest::newRow("C") << "C" << QList<double>{1.5, -0.004, 9.9996, -99.9995};
    QTest::newRow("ar") << "ar_EG" << QList<double>{1.5, -2.25};
    // In fixed format 1e300 alone takes 301 digits before the separator, and each value is written
    // twice, so this line runs to more than 1,200 characters.
    QTest::newRow("huge, spilled") << "cs_CZ" << QList<double>{1e300, -1.7e308, 1e15, 0.125, 1e20};
    QTest::newRow("not finite") << "cs_CZ" << QList<double>{std::numeric_limits<double>::infinity(),
                                                            std::numeric_limits<double>::quiet_NaN()};
}

void TestNumbers::numberLine()
{
    QFETCH(QString, locale);
    QFETCH(QList<double>, values);
    testing::LocaleScope scope(locale);
    // One object serves both rounds on purpose: text left behind by the first Take would show up
    // at the front of the second line.
    common::NumberLine line;
    for (int round = 0; round < 2; ++round) { // a second line after Take starts empty
        // Gives "V-7: [" and then "V-8: [", so Whole is tried with a negative number. The expected
        // line is put together from separate FormatFixed calls, which have their own test against
        // Qt.
        QString expected = u"V"_s + QString::number(-round - 7) + u": ["_s;
        line << u'V';
        line.Whole(-round - 7) << u": [";
        for (const double v : values) {
            line.Fixed(v, 2) << u" ; ";
            line.Fixed(v, 3);
            expected += common::FormatFixed(v, 2) + u" ; "_s + common::FormatFixed(v, 3);
        }
        QCOMPARE(line.Take(), expected);
    }
}

void TestNumbers::parseReal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("cs comma") << "cs_CZ" << "1,5" << true << 1.5;
    // The locale's separator is the only one taken: a full stop under a Czech locale is an error,
    // not a second spelling of the comma.
    QTest::newRow("cs full stop refused") << "cs_CZ" << "1.5" << false << 0.0;
    QTest::newRow("cs blanks around") << "cs_CZ" << "  -2,25 " << true << -2.25;
    QTest::newRow("cs exponent") << "cs_CZ" << "2e3" << true << 2000.0;
    QTest::newRow("cs plus sign") << "cs_CZ" << "+4" << true << 4.0;
    // Blanks around the number are skipped, but one inside it is refused instead of being read as
    // a thousands separator.
    QTest::newRow("cs grouping refused") << "cs_CZ" << "1 000" << false << 0.0;
    QTest::newRow("cs empty refused") << "cs_CZ" << "" << false << 0.0;
    QTest::newRow("cs word refused") << "cs_CZ" << "abc" << false << 0.0;
    // Common number readers such as strtod take these words as numbers; a field must not, so
    // ParseReal has to refuse them itself.
    QTest::newRow("cs nan refused") << "cs_CZ" << "nan" << false << 0.0;
    QTest::newRow("cs inf refused") << "cs_CZ" << "inf" << false << 0.0;
    QTest::newRow("cs overflow refused") << "cs_CZ" << "1e400" << false << 0.0;
    QTest::newRow("C full stop") << "C" << "1.5" << true << 1.5;
    QTest::newRow("C comma refused") << "C" << "1,5" << false << 0.0;
    QTest::newRow("C grouping refused") << "C" << "1,000" << false << 0.0;
    QTest::newRow("en exponent sign") << "en_US" << "-2.5E-1" << true << -0.25;
}

void TestNumbers::parseReal()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    testing::LocaleScope scope(locale);
    const auto parsed = common::ParseReal(text);
    // Whether there is a value is settled before it is read. For refused texts the 0.0 in the
    // table only fills the column and is not compared.
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

// The locale gives the decimal separator and nothing else: its own minus sign,
// digits and exponent rules never reach a field, a caption or a log line.
void TestNumbers::everyLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // The list includes locales whose own number style differs from C in more than the separator,
    // such as another minus character or other digits.
    for (const char* name : {"C", "en_US", "cs_CZ", "de_DE", "sv_SE", "nb_NO", "fi_FI", "uk_UA", "ar_EG", "fa_IR"})
        QTest::newRow(name) << QString::fromLatin1(name) << QLocale(QString::fromLatin1(name)).decimalPoint();
}

void TestNumbers::everyLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    testing::LocaleScope scope(locale);
    QCOMPARE(common::DecimalSeparator(), separator);

    QCOMPARE(common::ParseReal(u"-1"_s + separator + u"5"_s), -1.5);
    QCOMPARE(common::ParseReal(u"2e3"_s), 2000.0);
    QCOMPARE(common::ParseReal(u"2E3"_s), 2000.0);
    QCOMPARE(common::ParseReal(u"1e-5"_s), 1e-5);
    // Minus zero equals zero in a comparison, so the sign bit is checked separately.
    const auto minusZero = common::ParseReal(u"-0"_s);
    QVERIFY(minusZero && *minusZero == 0.0 && std::signbit(*minusZero));
    QCOMPARE(common::FormatG(-1.5), u"-1"_s + separator + u"5"_s);
    QCOMPARE(common::FormatFixed(-0.25, 3), u"-0"_s + separator + u"250"_s);
    QCOMPARE(common::FormatG(1234567.0), u"1234567"_s);

    // What the track bars write into the fields reads back to the same number.
    for (const int position : {-800, -51, -1, 0, 1, 37, 75, 100, 360})
        for (const int units : {1, 20, 50}) {
            const double value = common::StepDelta(position, 0, units);
            const QString text = common::FormatG(value);
            // 0x2212 is the typographic minus sign that some locales use; the text must carry the
            // plain hyphen in every one of them.
            QVERIFY2(!text.contains(QChar(0x2212)), qPrintable(text));
            QCOMPARE(common::ParseReal(text), value);
        }
}

// Whole numbers are read without from_chars up to 15 digits: every length, sign
// and leading zeros give what strtod gives, the longer ones too.
void TestNumbers::wholeNumbersAsStrtodReadsThem()
{
    std::mt19937_64 generator(20261221);
    for (int i = 0; i < 50'000; ++i) {
        // Lengths from 1 to 19 lie on both sides of the 15-digit limit, so the short way and the
        // longer one are both exercised.
        const int length = 1 + int(generator() % 19);
        // Minus, plus and no sign are equally likely. The first digit is drawn from 1 to 9 three
        // times out of four and from 0 to 9 otherwise, so about one text in forty starts with a
        // zero.
        std::string text = generator() % 3 == 0 ? "-" : generator() % 2 ? "+" : "";
        for (int k = 0; k < length; ++k)
            text += char('0' + (k == 0 && generator() % 4 ? 1 + generator() % 9 : generator() % 10));
        const std::optional<double> read = common::ParseCReal(text);
        QVERIFY2(read, text.c_str());
        const double expected = std::strtod(text.c_str(), nullptr);
        // Compares the bits, because QCOMPARE lets two doubles differ slightly and does not tell
        // minus zero from zero.
        QVERIFY2(std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(expected), text.c_str());
    }
    // An integer has no minus zero, so a reader that gathers digits in an integer must apply the
    // sign after the conversion to double.
    QVERIFY(std::signbit(*common::ParseCReal("-0")));
    QVERIFY(std::signbit(*common::ParseCReal("-000")));
    QCOMPARE(*common::ParseCReal("999999999999999"), 999999999999999.0);
    QCOMPARE(*common::ParseCReal("9007199254740993"), 9007199254740992.0); // 2^53 + 1, rounded to even
}

void TestNumbers::tinyReals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("underflow to zero") << "1e-400" << true << 0.0;
    QTest::newRow("negative underflow") << "-1e-400" << true << -0.0;
    // The least subnormal is about 4.94e-324 and half of it about 2.47e-324. 2e-324 lies below
    // that half, so the nearest double is zero.
    QTest::newRow("below the least subnormal") << "2e-324" << true << 0.0;
    QTest::newRow("subnormal") << "1e-310" << true << 1e-310;
    QTest::newRow("least subnormal") << "4.9e-324" << true << std::numeric_limits<double>::denorm_min();
    QTest::newRow("leading zeros underflow") << "0.000001e-399" << true << 0.0;
    // This exponent does not fit even a 64-bit integer, yet the text is still a valid number that
    // is nearly zero.
    QTest::newRow("huge negative exponent") << "5e-99999999999999999999" << true << 0.0;
    // A zero mantissa stays zero whatever the exponent, so a large exponent alone must not count
    // as overflow.
    QTest::newRow("zero with huge exponent") << "0e99999" << true << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("overflow by digits") << "1000e306" << false << 0.0;
    QTest::newRow("negative overflow") << "-1e309" << false << 0.0;
    // The exponent alone does not decide: 0.0001e313 is 1e309 and too large, while 0.0001e310 in
    // the next row is 1e306 and fits, although 310 is beyond the largest exponent of a double.
    QTest::newRow("small mantissa, large exponent") << "0.0001e313" << false << 0.0;
    QTest::newRow("small mantissa, fits") << "0.0001e310" << true << 1e306;
}

// A real too small for a double is a real number all the same: it reads as the
// nearest double, in fields and in solid files alike; only overflow is refused.
void TestNumbers::tinyReals()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The texts use a full stop, which ParseReal accepts only under a locale with that separator.
    testing::LocaleScope scope(u"C"_s);
    const auto parsed = common::ParseReal(text);
    const auto parsedC = common::ParseCReal(text.toStdString());
    QCOMPARE(parsed.has_value(), ok);
    QCOMPARE(parsedC.has_value(), ok);
    if (ok) {
        QCOMPARE(*parsed, value);
        // Tells a negative underflow, which must keep its sign, from plain zero; the comparison
        // above treats the two as equal.
        QCOMPARE(std::signbit(*parsed), std::signbit(value));
        QCOMPARE(*parsedC, value);
    }
}

void TestNumbers::parseWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "30" << true << 30;
    QTest::newRow("negative") << "-360" << true << -360;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("max") << "2147483647" << true << std::numeric_limits<int>::max();
    // The magnitude 2147483648 is one more than the largest int, so reading the digits as a
    // positive int and negating afterwards would fail here.
    QTest::newRow("min") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("long overflow") << "99999999999999999999999" << false << 0;
    QTest::newRow("real") << "12,5" << false << 0;
    // Stricter than ParseReal, which skips blanks around a number.
    QTest::newRow("blank") << " 5" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestNumbers::parseWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto parsed = common::ParseWhole(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestNumbers::conversionErrorsNameTheText()
{
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    try {
        common::ToWhole(QStringLiteral("12,5"));
        // Reached only if ToWhole did not throw; it records the failure and leaves the test.
        QFAIL("no error");
    } catch (const std::exception& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("„12,5“")));
    }
    // The same text for which ParseReal returns an empty result makes ToReal throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, common::ToReal(QStringLiteral("1.5")));
    QCOMPARE(common::ToReal(QStringLiteral("1,5")), 1.5);
}

void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("0.51") << 0.51 << 1;
    // The largest double below one half. Adding 0.5 to it rounds to 1.0, so rounding by adding a
    // half and cutting off would give 1.
    QTest::newRow("just below a half") << 0.49999999999999994 << 0;
    QTest::newRow("-0") << -0.0 << 0;
    // The even neighbour is 2147483646, not the largest int, so the tie rule still holds at the
    // very end of the range.
    QTest::newRow("a large half") << 2147483646.5 << 2147483646;
    QTest::newRow("below the least") << -2147483648.5 << std::numeric_limits<int>::min();
    // Values outside the range of int end at its nearest limit, infinity included, and NaN gives
    // 0.
    QTest::newRow("2^51 less a half") << 2251799813685247.5 << std::numeric_limits<int>::max();
    QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("-huge") << -1e300 << std::numeric_limits<int>::min();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
}

// After the row's own value, a sweep from 3 below to 3 above it in eighths, with both neighbouring
// doubles of each step, is held against nearbyint. Larger and non-finite rows skip the sweep,
// because converting a double outside the range of int is undefined.
void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QTEST(common::RoundHalfEven(value), "expected");
    // Around the value, whole, halves and fractions: as nearbyint rounds them.
    if (std::isfinite(value) && std::fabs(value) < 1e9)
        for (double d = -3; d <= 3; d += 0.125)
            for (const double v : {value + d, std::nextafter(value + d, 1e9), std::nextafter(value + d, -1e9)})
                QCOMPARE(common::RoundHalfEven(v), static_cast<int>(std::nearbyint(v)));
}

void TestNumbers::degreesToRadians()
{
    QCOMPARE(common::DegToRad(180.0), std::numbers::pi);
    QCOMPARE(common::DegToRad(0.0), 0.0);
    // Computed in extended precision: exactly the double nearest to 20 pi / 180.
    QCOMPARE(common::DegToRad(20.0), static_cast<double>(20.0L * std::numbers::pi_v<long double> / 180.0L));
    QCOMPARE(common::CosExt(common::DegToRad(20.0)), 0.9396926207859084);
    QCOMPARE(common::SinExt(common::DegToRad(20.0)), 0.3420201433256687);
}

void TestNumbers::timeStamp_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    // At midnight only the date is written, and the next row shows that milliseconds do not count;
    // from one second past midnight the time appears.
    QTest::newRow("cs midnight") << "cs_CZ" << QTime(0, 0, 0) << "20.12.26";
    QTest::newRow("cs midnight ms") << "cs_CZ" << QTime(0, 0, 0, 999) << "20.12.26";
    QTest::newRow("cs one second") << "cs_CZ" << QTime(0, 0, 1) << "20.12.26 0:00:01";
    QTest::newRow("cs afternoon") << "cs_CZ" << QTime(14, 5, 9) << "20.12.26 14:05:09";
    // The locale decides the order of day and month, the separators and the 12-hour clock.
    QTest::newRow("en afternoon") << "en_US" << QTime(14, 5, 9) << "12/20/26 2:05:09 PM";
}

void TestNumbers::timeStamp()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    testing::LocaleScope scope(locale);
    QTEST(common::TimeStamp(QDateTime(QDate(2026, 12, 20), time)), "expected");
}

// Supplies main for this test program. The moc file included after it is needed because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestNumbers)
#include "test_numbers.moc"
