/*
 * Tests writing and reading date-times by a pattern whose fields are runs of letters such as yyyy
 * or HH. The fixture holds the clock at 17 May 2024 09:00 while a test runs, since parsing fills
 * in what the pattern leaves out from the current date.
 */
#include "platform/DateTimeText.h"

#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    double value = 0.0;
    // Unlike a plain encode, a mistyped date in a test shows up as a failure here and does not
    // silently become 0.0.
    EXPECT_TRUE(datetime::tryEncode({y, mo, d, h, mi, s, ms}, value));
    return value;
}

class DateTimeText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = datetime::setNowSource([] { return at(2024, 5, 17, 9, 0); });
    }
    // Runs after failed tests too, so the fixed clock does not leak into other suites.
    void TearDown() override { datetime::setNowSource(m_previous); }

private:
    datetime::NowSource m_previous;
};

} // namespace

TEST_F(DateTimeText, FormatKeepsEverythingButThePatternLettersLiteral)
{
    const double value = at(2007, 3, 4, 5, 6, 7, 890);
    EXPECT_EQ(datetimetext::format(value, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
        QStringLiteral("2007-03-04 05:06:07.890"));
    EXPECT_EQ(datetimetext::format(value, QStringLiteral("yy年MM月dd日HH时mm分ss秒")),
        QStringLiteral("07年03月04日05时06分07秒"));
    // Single letters are no fields and are copied as they stand; HH is replaced.
    EXPECT_EQ(datetimetext::format(value, QStringLiteral("HH时 d h y M")), QStringLiteral("05时 d h y M"));
    EXPECT_EQ(datetimetext::format(at(987, 1, 2, 3, 4, 5, 6), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz yy")),
        QStringLiteral("0987-01-02 03:04:05.006 87"));
    // Rounded to the millisecond, carrying into the next day.
    EXPECT_EQ(datetimetext::format(at(2007, 3, 4) + 0.9999999999, QStringLiteral("MM-dd HH:mm")),
        QStringLiteral("03-05 00:00"));
}

TEST_F(DateTimeText, ParseFollowsThePattern)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *pattern;
        bool ok;
        double value;
    };
    // Fields may have fewer digits than letters, and one blank matches several. With zzz, ".5" is
    // 5 ms, not half a second. The text 73 becomes 2073 but 80 becomes 1980, and a missing year is
    // taken from the fixed clock. A two-digit year under yyyy, left-over text, a text that ends
    // early and full-width digits are refused.
    const Case cases[] = {
        {u"2024-3-5 7:08", u"yyyy-MM-dd HH:mm", true, at(2024, 3, 5, 7, 8)},
        {u"2024-03-05   07:08", u"yyyy-MM-dd HH:mm", true, at(2024, 3, 5, 7, 8)},
        {u"2024-03-05 07:08:09.5", u"yyyy-MM-dd HH:mm:ss.zzz", true, at(2024, 3, 5, 7, 8, 9, 5)},
        {u"80年01月02日", u"yy年MM月dd日", true, at(1980, 1, 2)},
        {u"73年01月02日", u"yy年MM月dd日", true, at(2073, 1, 2)},
        {u"12月31日", u"MM月dd日", true, at(2024, 12, 31)},
        {u"24-03-05", u"yyyy-MM-dd", false, 0},
        {u"2024-03-05 07", u"yyyy-MM-dd", false, 0},
        {u"2024-03-05", u"yyyy-MM-dd HH", false, 0},
        {u"2023-02-29", u"yyyy-MM-dd", false, 0},
        {u"2024-03-05 24:00", u"yyyy-MM-dd HH:mm", false, 0},
        {u"２０２４-03-05", u"yyyy-MM-dd", false, 0},
    };
    for (const Case &c : cases) {
        // The marker shows that a refused text leaves the output alone.
        double value = -7.0;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(datetimetext::parse(text, QString::fromUtf16(c.pattern), value), c.ok) << text.toStdString();
        if (c.ok)
            EXPECT_TRUE(datetime::same(value, c.value)) << text.toStdString();
        else
            EXPECT_EQ(value, -7.0) << text.toStdString();
    }
}
