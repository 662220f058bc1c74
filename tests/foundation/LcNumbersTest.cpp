/*
 * Pins down the rules for comparing, truncating, rounding and formatting doubles, for telling
 * number texts from other texts, for filtering typed keys, and for searching, splitting and
 * decoding strings. Tables of inputs hold the edge cases next to the plain ones, so a changed rule
 * shows up as the one row that fails. The text rules depend on each other: the last test writes
 * numbers with FloatToStr and needs both the number check and the conversion to accept the result.
 */
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

TEST(LcNumbers, SameDoubleIsStrict)
{
    // Four digits mean a tolerance of 0.0001: a difference of 0.00005 lies within it, 0.0002 does
    // not.
    EXPECT_TRUE(SameDouble(2.0, 2.00005, 4));
    EXPECT_FALSE(SameDouble(2.0, 2.0002, 4));
    EXPECT_FALSE(SameDouble(1.0, 1.0, -400)); // 10^400 overflows: no answer but false
}

// The tolerance is 10^-n exactly as pow gives it, on both sides of the boundary.
TEST(LcNumbers, SameDoubleHoldsItsBoundaryForEveryDigitCount)
{
    for (int n = -5; n <= 25; ++n) {
        SCOPED_TRACE(n);
        const double tolerance = std::pow(10.0, -n);
        // The neighbouring double towards zero, so the equal and the unequal case are one smallest
        // step apart.
        const double below = std::nextafter(tolerance, 0.0);
        EXPECT_TRUE(SameDouble(0.0, below, n));
        EXPECT_FALSE(SameDouble(0.0, tolerance, n));
        // The same pair in the other order: the sign of the difference must not matter.
        EXPECT_FALSE(SameDouble(tolerance, 0.0, n));
        EXPECT_TRUE(SameDouble(3.0, 3.0, n));
    }
}

// Whole days and pixels from any real: truncated, held to the type at both ends
// (the ends of int64 are the ones a double reaches only in rounding), NaN as 0.
TEST(LcNumbers, TruncToIntSaturatesAtTheEndsOfItsType)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Truncation comes before the range check matters: 2147483647.9 loses its fraction and is
    // exactly INT_MAX, while 1.02e39 is far outside and is held there.
    const struct
    {
        double value;
        int asInt;
        std::int64_t asInt64;
    } cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.9, INT_MAX, 2147483647},
        {-2147483648.9, INT_MIN, -2147483648LL},
        {1.02e39, INT_MAX, INT64_MAX},
        {-1e281, INT_MIN, INT64_MIN},
        {9223372036854775807.0, INT_MAX, INT64_MAX}, // 2^63, one past the largest
        {-9223372036854775808.0, INT_MIN, INT64_MIN},
        {9223372036854774784.0, INT_MAX, 9223372036854774784LL}, // the largest double below 2^63
        {inf, INT_MAX, INT64_MAX},
        {-inf, INT_MIN, INT64_MIN},
        {nan, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TruncToInt(c.value), c.asInt) << c.value;
        EXPECT_EQ(TruncToInt<std::int64_t>(c.value), c.asInt64) << c.value;
    }
}

TEST(LcNumbers, RoundToDecimals)
{
    struct Case { double x; int n; double expected; };
    // The results fit adding 0.5 and cutting towards zero: 2.25 gives 22.5 + 0.5 = 23, so 2.3, and
    // -1.26 gives -12.6 + 0.5 = -12.1, cut to -12, so -1.2. The double nearest 1.005 lies just
    // below it, so 100.4999... + 0.5 stays under 101 and gives 1.0.
    const Case cases[] = {{2.25, 1, 2.3}, {2.24, 1, 2.2}, {0.5, 0, 1.0}, {-1.26, 1, -1.2}, {1.005, 2, 1.0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected) << c.x << " at " << c.n;
}

TEST(LcNumbers, IntersectInterval)
{
    struct Case { double start, end; bool meets; double newStart, newEnd; };
    // Intervals that touch in one point still meet, and the result shrinks to 10..10. Without a
    // meeting the caller's start and end stay as they were.
    const Case cases[] = {{5, 20, true, 5, 10}, {10, 20, true, 10, 10}, {11, 20, false, 11, 20}, {-5, 3, true, 0, 3}};
    for (const Case &c : cases) {
        double s = c.start, e = c.end;
        EXPECT_EQ(IntersectInterval(0, 10, s, e), c.meets) << c.start;
        EXPECT_EQ(s, c.newStart);
        EXPECT_EQ(e, c.newEnd);
    }
}

TEST(LcNumbers, FormatNumber)
{
    struct Case { double value; bool fixed; const char *text; };
    // In the fixed rows the value is first rounded to 4 significant digits, then shown with 2
    // decimals: 123.456 becomes 123.5 and then "123.50". A value that needs more than 4 digits
    // before the point takes the exponent form, and rounding can push it there: 9999.7 becomes
    // 10000. Without fixed, a value close to a whole number loses its decimals, and a tiny
    // negative one also loses its sign.
    const Case cases[] = {
        {3.00003, false, "3"}, {2.99999, false, "3"}, {2.5, false, "2.50"}, {0.00001, false, "0"},
        {-0.00001, false, "0"}, {-2.5, false, "-2.50"}, {2.5, true, "2.50"}, {3.00003, true, "3.00"},
        {-0.00001, true, "0.00"}, {12345.0, true, "1.235E+04"}, {3.14159, true, "3.14"},
        {1.23456, false, "1.23"}, {123.456, true, "123.50"}, {0.001234, true, "0.00"},
        {9999.7, true, "1.000E+04"}, {9.99999, true, "10.00"}, {-9999.4, true, "-9999.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumber(c.value, 4, 2, c.fixed), QString::fromLatin1(c.text)) << c.value << " fixed " << c.fixed;
}

TEST(LcNumbers, TextTests)
{
    struct Case { const char *text; bool number; bool integer; };
    // The integer test takes digits alone, so "-5" fails it. A full-width digit is refused by both
    // tests, and a lone point passes as a number although it has no digit.
    const Case cases[] = {
        {"-", false, false}, {"-5", true, false}, {"1.2.3", false, false}, {"", false, false},
        {"12a", false, false}, {".", true, false}, {"007", true, true}, {"１", false, false}, {"-.5", true, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumberText(text), c.number) << c.text;
        EXPECT_EQ(IsIntegerText(text), c.integer) << c.text;
        EXPECT_EQ(IsNumberText(ToStdString(text)), c.number) << c.text;
    }
}

TEST(LcNumbers, TextToDoubleDefGivesTheDefaultForTextsWithoutANumber)
{
    EXPECT_EQ(TextToDoubleDef("2.5", -1.0), 2.5);
    EXPECT_EQ(TextToDoubleDef("-3", 0.0), -3.0);
    EXPECT_EQ(TextToDoubleDef("abc", 7.0), 7.0);
    // The number check lets "." through, so the conversion itself has to fall back to the default.
    EXPECT_EQ(TextToDoubleDef(".", 7.0), 7.0);
    EXPECT_EQ(TextToDoubleDef("-.", 7.0), 7.0);
}

TEST(LcNumbers, KeyFilters)
{
    struct Case { const char *remaining; char key; int caret; bool number; bool signedNumber; };
    // A second point is refused, and a minus passes in the signed filter alone, at caret 0 but not
    // at caret 1.
    const Case cases[] = {
        {"-12", '-', 0, false, true}, {"12", '-', 1, false, false}, {"1.2", '.', 2, false, false},
        {"12", '.', 2, true, true},   {"12", 8, 2, true, true},     {"12", 'a', 2, false, false},
        {"", '7', 0, true, true},
    };
    for (const Case &c : cases) {
        const QString wide = QString::fromLatin1(c.remaining);
        const QChar wideKey = QLatin1Char(c.key);
        EXPECT_EQ(IsNumberKey(wide, wideKey), c.number) << c.remaining << " " << c.key;
        EXPECT_EQ(IsSignedNumberKey(wide, wideKey, c.caret), c.signedNumber) << c.remaining << " " << c.key;
        // The narrow forms give the same answers.
        EXPECT_EQ(IsNumberKey(QByteArray(c.remaining), c.key), c.number) << c.remaining << " " << c.key;
        EXPECT_EQ(IsSignedNumberKey(QByteArray(c.remaining), c.key, c.caret), c.signedNumber) << c.remaining;
    }
    // Stands outside the table because the table's one-byte key cannot hold this character.
    EXPECT_FALSE(IsNumberKey(QStringLiteral("12"), QChar(u'１')));
}

TEST(LcTexts, FilterStringsByKey)
{
    const std::vector<QString> items{"ab", "abc", "xab"};
    // An item equal to the key is returned alone, though "abc" and "xab" contain it as well. With
    // "b" no item is equal, so all that contain it come back in their order.
    EXPECT_EQ(FilterStringsByKey(items, "ab"), std::vector<QString>{"ab"});
    EXPECT_EQ(FilterStringsByKey(items, "b"), items);
    EXPECT_TRUE(FilterStringsByKey(items, "").empty());
    EXPECT_TRUE(FilterStringsByKey(items, "AB").empty());
}

TEST(LcTexts, SplitTextAppendsFromTheLastPart)
{
    std::vector<QString> list{"kept"};
    SplitText("a\r\nb\r\nc", list, "\r\n");
    EXPECT_EQ(list, (std::vector<QString>{"kept", "c", "b", "a"}));
    list.clear();
    // A text that ends in the separator has an empty last part, and this comes first because the
    // parts are added from the end.
    SplitText("a\r\n", list, "\r\n");
    EXPECT_EQ(list, (std::vector<QString>{"", "a"}));
    list.clear();
    SplitText("whole", list, "\r\n");
    EXPECT_EQ(list, std::vector<QString>{"whole"});
}

TEST(LcTexts, CodePageConversions)
{
    EXPECT_EQ(ToUnicodeString("\xCA\xB5\xCF\xDF"), QStringLiteral("实线"));
    // The conversion stops at the zero byte, although the array is 5 bytes long.
    EXPECT_EQ(MultiByteToWideString(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(ToUnicodeStringList({"a", "\xCA\xB5"}), (std::vector<QString>{"a", QStringLiteral("实")}));
}

// What the program writes it reads back: the writer's exponent forms included.
TEST(LcNumbers, TheWritersTextsReadBackToTheirNumbers)
{
    for (const double value : {0.00001, 1e-12, 123456789.125, -0.5, 1.25e20, -3e-7}) {
        const QString text = FloatToStr(value);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(IsNumberText(text));
        // Compared exactly: the text must carry enough digits to restore the same double. The
        // default -1.0 is not among the values, so a failed read cannot pass.
        EXPECT_EQ(TextToDoubleDef(text, -1.0), value);
    }
    // An exponent needs its digits, and a mantissa before it.
    for (const char *text : {"1E", "1E-", "E5", "-E5", "1E5.5", "1EE5", "1E+"})
        EXPECT_FALSE(IsNumberText(QString::fromLatin1(text))) << text;
}
