/*
 * Checks how a double becomes text: at most 15 significant digits, no trailing zeros, and an
 * exponent for very large or small values.
 */
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FloatText, ShortestTextThatReadsBack)
{
    // The form switches between 0.0001 and 0.00001 at the small end, and between 15 and 16 integer
    // digits at the large end. Negative zero loses its sign.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {2.5, "2.5"},
        {-1.0, "-1"},
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.25e20, "1.25E20"},
        {0.1 + 0.2, "0.3"}, // 17 digits would be needed to read back; 15 is the limit
        {9.9999999999999999, "10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(FloatText, NonFiniteValues)
{
    // NaN is written without a sign, while infinity keeps its own.
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}
