/*
 * Pins down date-times held as a double: whole days since 30 December 1899 plus a fraction for the
 * time of day. Parts are encoded and decoded back, then comparison, day keys, month steps,
 * weekdays and the text form are checked on such values. The clock behind now() can be replaced,
 * so a test that installs its own source has to put the previous one back.
 */
#include "platform/DateTime.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return datetime::encode({y, m, d, h, mi, s, ms});
}

} // namespace

TEST(DateTime, EncodesDaysSinceTheEpochAndDecodesThemBack)
{
    EXPECT_EQ(datetime::encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(datetime::encodeDate(1970, 1, 1), 25569.0);
    EXPECT_EQ(datetime::encodeDate(1899, 12, 29), -1.0);
    // 29 February 2024 is day 45351, and 18 of 24 hours add 0.75.
    EXPECT_DOUBLE_EQ(at(2024, 2, 29, 18), 45351.75);

    const datetime::Parts p = datetime::decode(at(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(p.msec, 999);

    // Before the epoch the fraction is still the time of day: -1.25 is 29 Dec 06:00.
    const datetime::Parts before = datetime::decode(-1.25);
    EXPECT_EQ(before.day, 29);
    EXPECT_EQ(before.hour, 6);
}

TEST(DateTime, RoundsToTheMillisecondAndCarriesIntoTheNextDay)
{
    // The fraction lies about 0.009 ms short of midnight, so rounding gives a full 86400000 ms,
    // which must become hour 0 of day 45001 and not hour 24 of day 45000.
    const datetime::Parts p = datetime::decode(45000.0 + 0.9999999999);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(datetime::dateOf(45000.0 + 0.9999999999), 45001.0);
    EXPECT_TRUE(datetime::same(45000.0, 45000.0 + 0.4 * datetime::OneMillisecond));
    EXPECT_EQ(datetime::compare(45000.0, 45000.0 + datetime::OneMillisecond), -1);
}

TEST(DateTime, ComparisonKeepsTheOrderOfTheNumberLineAroundZero)
{
    const double ms = datetime::OneMillisecond;
    // Below zero the number line and the calendar disagree: -1.5 is 29 December 12:00 and -1.25 is
    // 06:00 of that day, yet -1.5 must compare as smaller. Likewise -0.3 and 0.3 both decode to 30
    // December 07:12 but are not equal.
    const struct
    {
        double a, b;
        int expected;
    } cases[] = {
        {-0.3, 0.3, -1},
        {-0.7, -0.2, -1},
        {-0.2, -0.7, 1},
        {-0.3, -0.3 + 0.4 * ms, 0},
        {-1.0, -1.0 + ms, -1},
        {-1.0 - ms, -1.0, -1},
        {-1.0, -0.9999999999, 0}, // rounds up to the next whole day
        {-1.5, -1.25, -1},
        {-1.5, -0.5, -1},
        {-1.5, -1.5 + 0.4 * ms, 0},
        {-0.0, 0.0, 0},
        {-ms, 0.0, -1},
        {0.3, 0.7, -1},
        {45000.9999999999, 45001.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(datetime::compare(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, otherwise a sort using compare would have no
        // consistent order.
        EXPECT_EQ(datetime::compare(c.b, c.a), -c.expected);
    }
}

TEST(DateTime, DayKeyIsTheFlooredMillisecondAndGoesBeyondTheDateRange)
{
    // The integer floor and rounding against the library's, halves of a millisecond included.
    std::mt19937_64 random(5);
    // The span runs past both ends of the calendar, years 1 to 9999, because keys are not clamped
    // there. The fixed seed repeats the same raw numbers on each run.
    std::uniform_real_distribution<double> days(-1e6, 4e6);
    for (int i = 0; i < 20000; ++i) {
        double value = days(random);
        if (i % 3 == 0)
            value = std::floor(value) + (double(random() % 86400000) + 0.5) / 86400000.0;
        const double day = std::floor(value);
        // Flooring first keeps the fraction positive, so halves round up on both sides of zero.
        // For -1.25 the day is -2 and the rest 0.75: -172800000 + 64800000 = -108000000.
        const std::int64_t expected = std::int64_t(day) * datetime::MsPerDay + std::llround((value - day) * 86400000.0);
        ASSERT_EQ(datetime::dayKey(value), expected) << value;
    }
    // Past the last calendar day the keys still order the days, where compare clamps.
    EXPECT_LT(datetime::dayKey(3e6), datetime::dayKey(3e6 + 1));
    EXPECT_EQ(datetime::compare(3e6, 3e6 + 1), 0);
    // NaN shares the key of day 0, and huge values all end at one key, so the conversion to an
    // integer cannot overflow.
    EXPECT_EQ(datetime::dayKey(std::nan("")), 0);
    EXPECT_EQ(datetime::dayKey(1e300), datetime::dayKey(1e11));
}

TEST(DateTime, InvalidPartsAndValuesNeverThrow)
{
    // The 7.0 is a marker: a failed try call must leave its output untouched, while encode has no
    // way to report failure and returns 0.0.
    double out = 7.0;
    EXPECT_FALSE(datetime::tryEncodeDate(2024, 13, 1, out));
    EXPECT_FALSE(datetime::tryEncodeDate(2023, 2, 29, out));
    EXPECT_FALSE(datetime::tryEncodeTime(24, 0, 0, 0, out));
    EXPECT_EQ(out, 7.0);
    EXPECT_EQ(datetime::encode({2024, 0, 1, 0, 0, 0, 0}), 0.0);

    EXPECT_EQ(datetime::decode(std::numeric_limits<double>::quiet_NaN()).year, 1899);
    EXPECT_EQ(datetime::decode(1e300).year, 9999);
    EXPECT_EQ(datetime::decode(-1e300).year, 1);
}

TEST(DateTime, MonthSteppingKeepsTheDayOrTakesTheLastDay)
{
    // 31 February does not exist, so the step lands on the 29th of the leap year and keeps 10:00.
    EXPECT_EQ(datetime::incMonth(at(2024, 1, 31, 10), 1), at(2024, 2, 29, 10));
    EXPECT_EQ(datetime::incMonth(at(2024, 3, 15), -3), at(2023, 12, 15));
    EXPECT_EQ(datetime::incMonth(at(2024, 3, 15), 12), at(2025, 3, 15));
    // Huge steps stop at the ends of the range instead of wrapping.
    EXPECT_EQ(datetime::decode(datetime::incMonth(at(2024, 3, 15), 2000000000)).year, 9999);
}

TEST(DateTime, WeekdaysCountFromSunday)
{
    // This is day 45424, which is 6489 weeks and one day after the Saturday of day 0, hence a
    // Sunday.
    EXPECT_EQ(datetime::dayOfWeek(at(2024, 5, 12)), 1); // Sunday
    EXPECT_EQ(datetime::dayOfWeek(at(2024, 5, 15)), 4); // Wednesday
    EXPECT_EQ(datetime::dayOfWeek(at(2024, 5, 18)), 7); // Saturday
    EXPECT_EQ(datetime::dayOfWeek(0.0), 7); // 30 December 1899 was a Saturday
}

TEST(DateTime, TextFormIsFixedAndReadsBack)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // A zero time drops the time part and day 0 drops the date part; 0.0 is both and is written as
    // a time, so the text is not empty.
    const Case cases[] = {
        {at(2024, 5, 17, 10, 15, 30), "2024-05-17 10:15:30"},
        {at(2024, 5, 17), "2024-05-17"},
        {0.75, "18:00:00"},
        {0.0, "00:00:00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(datetime::toText(c.value), QString::fromLatin1(c.text));
        double back = -1.0;
        ASSERT_TRUE(datetime::fromText(QString::fromLatin1(c.text), back)) << c.text;
        EXPECT_TRUE(datetime::same(back, c.value)) << c.text;
    }

    double value = 0.0;
    EXPECT_TRUE(datetime::fromText(QStringLiteral("2024-05-17 10:15:30.250"), value));
    EXPECT_TRUE(datetime::same(value, at(2024, 5, 17, 10, 15, 30, 250)));
    EXPECT_FALSE(datetime::fromText(QStringLiteral("17.05.2024"), value));
    EXPECT_FALSE(datetime::fromText(QStringLiteral("2024-13-01"), value));
    EXPECT_FALSE(datetime::fromText(QString(), value));
}

TEST(DateTime, NowComesFromTheInstalledSource)
{
    // The setter hands back the source it replaces. It must be reinstalled below, or later tests
    // in the same process would read 45000.5 as the current time.
    datetime::NowSource previous = datetime::setNowSource([] { return 45000.5; });
    EXPECT_EQ(datetime::now(), 45000.5);
    datetime::setNowSource(std::move(previous));
    EXPECT_GT(datetime::now(), 45000.0);
}

// The system clock, read with the zone offset taken once, is the local time of day.
TEST(DateTime, SystemNowIsTheLocalTime)
{
    const QDateTime local = QDateTime::currentDateTime();
    const double expected = at(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
        local.time().minute(), local.time().second(), local.time().msec());
    // The two clock reads lie a moment apart.
    EXPECT_NEAR(datetime::now(), expected, 2.0 / 86400.0);
}
