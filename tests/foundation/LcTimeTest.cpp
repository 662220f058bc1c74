/*
 * Checks calendar and duration arithmetic on dates held as doubles, where the whole part counts
 * days and the fraction is the time of day. Expected instants are built from calendar fields by
 * the platform layer, so a test compares two day numbers and not two texts. Starts of periods must
 * match exactly, while ends of periods, one millisecond before the next start, go through a
 * tolerant comparison. Numeric levels run from coarse to fine and mean the same for comparing and
 * truncating. The clock source is the one piece of shared state, replaced and put back within a
 * single test.
 */
#include "foundation/LcTime.h"

#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Omitted time fields are zero, so at(2024, 5, 17) is the midnight that begins that day.
double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return datetime::encode({y, m, d, h, mi, s, ms});
}

// Goes through datetime::same because adding or subtracting fractions of a day can change the last
// bits of a double. On failure both instants are printed as text, since a bare day number tells a
// reader little.
void expectSame(double actual, double expected)
{
    EXPECT_TRUE(datetime::same(actual, expected))
        << datetime::toText(actual).toStdString() << " vs " << datetime::toText(expected).toStdString();
}

} // namespace

TEST(LcTime, ValueClassComparesAtMillisecondResolution)
{
    // A default-constructed TLcTime takes the current time, so the clock is fixed first.
    // setNowSource returns the source it replaces, which must be put back below, or later tests in
    // this process would still see 45123.25 as the present.
    datetime::NowSource previous = datetime::setNowSource([] { return 45123.25; });
    EXPECT_EQ(TLcTime().Value(), 45123.25);
    datetime::setNowSource(std::move(previous));

    const double t = at(2024, 5, 17, 10, 15, 30, 400);
    // A shift of 0.3 ms still counts as equal and a shift of a whole millisecond does not, so
    // equality here is not a comparison of the raw doubles.
    EXPECT_TRUE(TLcTime(t) == TLcTime(t + 0.3 * datetime::OneMillisecond));
    EXPECT_FALSE(TLcTime(t) == TLcTime(t + datetime::OneMillisecond));

    TLcTime copy(0.0);
    copy.Assign(TLcTime(t));
    // These start without a value, so Decode has to fill all seven for the checks below to hold.
    std::uint16_t y, mo, d, h, mi, s, ms;
    copy.Decode(y, mo, d, h, mi, s, ms);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(mo, 5);
    EXPECT_EQ(d, 17);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(mi, 15);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(ms, 400);
    // Month 11 plus 3 runs over the year end and becomes February 2025. The day 20 and the time
    // 09:00 are dropped.
    EXPECT_EQ(TLcTime::FirstDayOfMonthAfter(at(2024, 11, 20, 9), 3), at(2025, 2, 1));
}

TEST(LcTime, ComparesAtALevel)
{
    const double a = at(2024, 5, 17, 10, 15, 30, 400);
    const double b = at(2024, 5, 17, 10, 15, 30, 900);
    // Level 5 compares down to the second, so .400 and .900 tie. Level 6 adds the milliseconds,
    // and swapping the arguments flips the sign.
    EXPECT_EQ(CompareDateTimeAtLevel(a, b, 5), 0);
    EXPECT_EQ(CompareDateTimeAtLevel(a, b, 6), -1);
    EXPECT_EQ(CompareDateTimeAtLevel(b, a, 6), 1);
    // The two dates are one day apart, but level 1 sees March before April, while level 0 looks at
    // the year alone and finds them equal.
    EXPECT_EQ(CompareDateTimeAtLevel(at(2024, 3, 31), at(2024, 4, 1), 1), -1);
    EXPECT_EQ(CompareDateTimeAtLevel(at(2024, 3, 31), at(2024, 4, 1), 0), 0);
    // Unknown levels compare the values themselves.
    EXPECT_EQ(CompareDateTimeAtLevel(a, b, 9), -1);

    EXPECT_EQ(CompareYearMonth(at(2024, 5, 1), at(2024, 5, 31, 23)), 0);
    // The year outweighs the month: January 2025 is later than December 2024 although 1 is less
    // than 12.
    EXPECT_EQ(CompareYearMonth(at(2025, 1, 1), at(2024, 12, 1)), 1);
    EXPECT_EQ(CompareYearMonth(at(2024, 4, 30), at(2024, 5, 1)), -1);
}

TEST(LcTime, TruncatesAtEachLevel)
{
    const double t = at(2024, 5, 17, 10, 15, 30, 400);
    // Indexed by level: 0 keeps the year, 1 the month, 2 the day, 3 the hour, 4 the minute, 5 the
    // second, and 6 changes nothing.
    const double expected[] = {at(2024, 1, 1), at(2024, 5, 1), at(2024, 5, 17), at(2024, 5, 17, 10),
        at(2024, 5, 17, 10, 15), at(2024, 5, 17, 10, 15, 30), t};
    for (int level = 0; level <= 6; ++level)
        EXPECT_EQ(TruncateDateTime(t, level), expected[level]) << "level " << level;
    // A level below the table is not an error; the value comes back unchanged.
    EXPECT_EQ(TruncateDateTime(t, -1), t);
}

TEST(LcTime, BoundsOfMonthsDaysAndHours)
{
    // The first, a middle and the last day of a leap February must all give the same bounds. The
    // upper bound is the last millisecond of the 29th and not midnight of 1 March, so neighbouring
    // months share no instant.
    for (int day : {1, 14, 29}) {
        double first = 0.0;
        double last = 0.0;
        GetMonthBounds(at(2024, 2, day, 13), first, last);
        EXPECT_EQ(first, at(2024, 2, 1));
        expectSame(last, at(2024, 2, 29, 23, 59, 59, 999));
    }
    // The step counts whole months and lands on day 1, so the 31st never has to fit into February.
    // A negative count goes back, here across the year end.
    EXPECT_EQ(FirstDayOfMonthAfter(at(2024, 1, 31, 12), 1), at(2024, 2, 1));
    EXPECT_EQ(FirstDayOfMonthAfter(at(2024, 1, 31, 12), -1), at(2023, 12, 1));

    EXPECT_TRUE(IsStartOfMonth(at(2024, 3, 1)));
    EXPECT_FALSE(IsStartOfMonth(at(2024, 3, 1, 0, 0, 0, 1)));
    EXPECT_TRUE(IsEndOfMonth(at(2024, 2, 29, 23, 59, 59, 999)));
    // 2024 is a leap year, so the last millisecond of the 28th does not yet end February.
    EXPECT_FALSE(IsEndOfMonth(at(2024, 2, 28, 23, 59, 59, 999)));
    EXPECT_TRUE(IsStartOfDay(at(2024, 3, 2)));
    EXPECT_TRUE(IsEndOfDay(at(2024, 3, 2, 23, 59, 59, 999)));
    // IsEndOfDay wants the final millisecond, so 23:59:59.000 fails here, while IsLastSecondOfDay
    // accepts the same time below because the second alone decides.
    EXPECT_FALSE(IsEndOfDay(at(2024, 3, 2, 23, 59, 59)));
    EXPECT_TRUE(IsLastSecondOfDay(at(2024, 3, 2, 23, 59, 59)));
    EXPECT_FALSE(IsLastSecondOfDay(at(2024, 3, 2, 23, 59, 58, 999)));
    EXPECT_TRUE(IsStartOfHour(at(2024, 3, 2, 7)));
    EXPECT_TRUE(IsEndOfHour(at(2024, 3, 2, 7, 59, 59, 999)));
    EXPECT_FALSE(IsEndOfHour(at(2024, 3, 2, 7, 59, 59)));
    EXPECT_EQ(StartOfHour(at(2024, 3, 2, 7, 42, 1, 5)), at(2024, 3, 2, 7));
    expectSame(EndOfHour(at(2024, 3, 2, 7, 42)), at(2024, 3, 2, 7, 59, 59, 999));
}

TEST(LcTime, ListsThePeriodEndsBetweenTwoInstants)
{
    std::vector<double> days;
    // The list starts with the end of the day that holds the start instant. The day of the end
    // instant joins only when the end lies after its midnight, so 12 March 00:00 leaves just the
    // 10th and the 11th.
    ListDaySteps(at(2024, 3, 10, 14), at(2024, 3, 12), days);
    ASSERT_EQ(days.size(), 2u);
    expectSame(days[0], at(2024, 3, 10, 23, 59, 59, 999));
    expectSame(days[1], at(2024, 3, 11, 23, 59, 59, 999));

    days.clear();
    // One millisecond past midnight brings in 12 March. Its entry is the end of that whole day,
    // which lies beyond the end passed in.
    ListDaySteps(at(2024, 3, 10, 14), at(2024, 3, 12, 0, 0, 0, 1), days);
    ASSERT_EQ(days.size(), 3u);
    expectSame(days[2], at(2024, 3, 12, 23, 59, 59, 999));

    std::vector<double> hours;
    // Unit 3 steps by hours: 8:30 to 10:15 touches the hours 8, 9 and 10, so the last entry is
    // 10:59:59.999.
    ListTimeSteps(at(2024, 3, 10, 8, 30), at(2024, 3, 10, 10, 15), hours, 3);
    ASSERT_EQ(hours.size(), 3u);
    expectSame(hours[2], at(2024, 3, 10, 10, 59, 59, 999));

    std::vector<double> months;
    // Unit 1 steps by months. Midnight of 1 March does not open March, and a start on the 31st
    // must not skip the shorter February.
    ListTimeSteps(at(2024, 1, 31), at(2024, 3, 1), months, 1);
    ASSERT_EQ(months.size(), 2u);
    expectSame(months[1], at(2024, 2, 29, 23, 59, 59, 999));

    // The list is appended to; an end at the start of the first period, or an unknown unit, adds nothing.
    ListTimeSteps(at(2024, 5, 10, 14), at(2024, 5, 10), months, 2);
    ListTimeSteps(at(2024, 5, 10), at(2024, 6, 10), months, 4);
    EXPECT_EQ(months.size(), 2u);
    // An end beyond the range of dates ends with the last month instead of looping.
    months.clear();
    ListMonthSteps(at(9999, 11, 5), 1e300, months);
    EXPECT_EQ(months.size(), 2u);
}

TEST(LcTime, FormatsDatePartsAndWeekdays)
{
    const double t = at(2024, 5, 17);
    EXPECT_EQ(FormatDateParts(t, true, true, false), QStringLiteral("2024-05"));
    EXPECT_EQ(FormatDateParts(t, false, true, true), QStringLiteral("05-17"));
    EXPECT_EQ(FormatDateParts(t, true, true, true), QStringLiteral("2024-05-17"));
    // Without the month no separator is written, so the year 2024 and the day 17 run together.
    EXPECT_EQ(FormatDateParts(t, true, false, true), QStringLiteral("202417"));
    EXPECT_EQ(FormatDateParts(t, false, false, false), QString());
    EXPECT_EQ(DayOfMonthText(at(2024, 5, 7)), QStringLiteral("7"));

    const double wednesday = at(2024, 5, 15);
    EXPECT_EQ(WeekdayName(wednesday, 0), QStringLiteral("三"));
    EXPECT_EQ(WeekdayName(wednesday, 1), QStringLiteral("Web"));
    // A style without names gives an empty text and does not fall back to another style.
    EXPECT_EQ(WeekdayName(wednesday, 2), QString());
    EXPECT_EQ(WeekdayName(at(2024, 5, 12), 0), QStringLiteral("日"));
    EXPECT_EQ(WeekdayName(at(2024, 5, 14), 1), QStringLiteral("Tues"));
}

TEST(LcTime, WorkdayFractionsAndClockTime)
{
    // With 8 working hours a quarter of a workday is 2 hours, which is 2/24 of a clock day. The
    // whole days pass through unchanged.
    EXPECT_DOUBLE_EQ(WorkdayFractionToClock(2.25, 8), 2.0 + 2.0 / 24.0);
    EXPECT_DOUBLE_EQ(WorkdayFractionToClock(3.5, 8), 3.0 + 4.0 / 24.0);
    // At 24 hours both scales agree. 30 gives the same result, so hours beyond a full day do not
    // stretch the fraction.
    EXPECT_EQ(WorkdayFractionToClock(2.25, 24), 2.25);
    EXPECT_EQ(WorkdayFractionToClock(2.25, 30), 2.25);
    // Zero hours make the fraction worth nothing, so just the two whole days remain.
    EXPECT_EQ(WorkdayFractionToClock(2.25, 0), 2.0);
    // Hours are read as an unsigned 16-bit number: -1 counts as 65535, a full day.
    EXPECT_EQ(WorkdayFractionToClock(2.25, -1), 2.25);

    // The way back: 2/24 of a clock day is 2 hours, a quarter of an 8-hour workday.
    EXPECT_DOUBLE_EQ(ClockToWorkdayFraction(2.0 + 2.0 / 24.0, 8), 2.25);
    EXPECT_EQ(ClockToWorkdayFraction(2.25, 24), 2.25);
    // Without working hours the value stays as it is.
    EXPECT_EQ(ClockToWorkdayFraction(2.25, 0), 2.25);
}

TEST(LcTime, UnixTimeIsTakenInUtcPlusEight)
{
    // Midnight in UTC+8 is 16:00 UTC on the day before, 8 × 3600 = 28800 seconds short of the
    // epoch. Eight in the morning local time is therefore second 0.
    EXPECT_EQ(DateTimeToUnixTime(at(1970, 1, 1)), -28800);
    EXPECT_EQ(DateTimeToUnixTime(at(1970, 1, 1, 8)), 0);
    expectSame(UnixTimeToDateTime(0), at(1970, 1, 1, 8));
    expectSame(UnixTimeToDateTime(DateTimeToUnixTime(at(2024, 5, 17, 10, 15, 30))), at(2024, 5, 17, 10, 15, 30));
    // Far beyond the 32-bit range the seconds stop at the limit.
    EXPECT_EQ(DateTimeToUnixTime(1e9), INT32_MAX);
}

TEST(LcTime, WeekdayDatesOfAMonth)
{
    // Each day of May falls on exactly one weekday, so the seven lists together must hold 31
    // dates; one date missing or repeated would shift the total.
    int total = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const std::vector<double> dates = WeekdayDatesOfMonth(2024, 5, weekday);
        EXPECT_TRUE(dates.size() == 4 || dates.size() == 5);
        for (double d : dates)
            EXPECT_EQ(datetime::dayOfWeek(d), weekday);
        total += int(dates.size());
    }
    EXPECT_EQ(total, 31);
    // Weekdays count from 1 for Sunday, so 4 is Wednesday. 1 May 2024 is a Wednesday, which gives
    // the 1st, 8th, 15th, 22nd and 29th.
    const std::vector<double> wednesdays = WeekdayDatesOfMonth(2024, 5, 4);
    ASSERT_EQ(wednesdays.size(), 5u);
    EXPECT_EQ(wednesdays.front(), at(2024, 5, 1));
    EXPECT_TRUE(WeekdayDatesOfMonth(2024, 5, 8).empty());
    EXPECT_TRUE(WeekdayDatesOfMonth(2024, 5, 0).empty());
    EXPECT_TRUE(WeekdayDatesOfMonth(2024, 13, 2).empty());
}

TEST(LcWorkdur, NegativeDayCountsTakeTheTimeWithTheirSign)
{
    // A negative day count pulls the time along with it: -2 days and 6:00 is -2 - 0.25 = -2.25,
    // not -1.75. An integer 0 has no sign, so {0, 6, 0} is a positive quarter of a day.
    const struct
    {
        int days;
        std::uint16_t hour, minute;
        double composed;
    } cases[] = {
        {-2, 6, 0, -2.25},
        {-1, 12, 0, -1.5},
        {-1, 0, 0, -1.0},
        {0, 6, 0, 0.25},
        {2, 6, 0, 2.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.days);
        const double value = TLcWorkdur::Compose(c.days, c.hour, c.minute, 0, 0);
        EXPECT_DOUBLE_EQ(value, c.composed);
        int days = 0;
        std::uint16_t h = 0, m = 0, s = 0, ms = 0;
        // Taking the composed value apart must return the same row, so both functions have to
        // follow one sign rule.
        TLcWorkdur::Decompose(value, days, h, m, s, ms);
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(h, c.hour);
        EXPECT_EQ(m, c.minute);
    }
}

TEST(LcWorkdur, DecomposesComposesAndTruncates)
{
    int days = 0;
    std::uint16_t h, m, s, ms;
    // 3.5 days is 3 days and 12:00; the added 1/86400 is one second and a quarter of that is 250
    // ms.
    TLcWorkdur::Decompose(3.5 + 1.0 / 86400.0 + 0.25 / 86400.0, days, h, m, s, ms);
    EXPECT_EQ(days, 3);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(ms, 250);
    EXPECT_DOUBLE_EQ(TLcWorkdur::Compose(days, h, m, s, ms), 3.5 + 1.25 / 86400.0);

    const double d = TLcWorkdur::Compose(2, 10, 15, 30, 400);
    // The levels match those of TruncateDateTime: 5 drops the milliseconds, 4 also the seconds, 3
    // also the minutes and 2 the whole time. Level 7 changes nothing.
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(d, 5), TLcWorkdur::Compose(2, 10, 15, 30, 0));
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(d, 4), TLcWorkdur::Compose(2, 10, 15, 0, 0));
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(d, 3), TLcWorkdur::Compose(2, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(d, 2), 2.0);
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(d, 7), d);
    // A negative duration stays negative, also under one day.
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(-1.25, 2), -1.0);
    // Truncation goes towards zero: -6 hours and -30 seconds becomes -6 hours, where rounding down
    // would give -6:01.
    EXPECT_DOUBLE_EQ(TLcWorkdur::TruncateToLevel(-0.25 - 30.0 / 86400.0, 4), -0.25);
}
