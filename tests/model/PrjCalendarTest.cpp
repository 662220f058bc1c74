/*
 * Checks how a calendar turns project days into dates and back, where the result depends on the
 * rest periods, the hours in a working day and the time unit. Dates are doubles that count days,
 * with the clock in the fraction; a work time has the same form, but its fraction is a share of
 * the working day. Expected values are mostly offsets in days from a start of 1 March 2024, so a
 * rest of {5, 7} covers the sixth and seventh day. The tests go from settings through rest
 * arithmetic and clock conversion to texts, pickers and the saved record, and the later ones build
 * on rules the earlier ones fix. Where the result depends on today's date, a fixture replaces the
 * source of the current time.
 */
#include "model/PrjCalendar.h"

#include "platform/DateTime.h"
#include "platform/DateTimePicker.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <functional>

namespace {

// Scale for the tolerances: OneMs / 10 lets rounding in the doubles pass but not an error of a
// whole millisecond.
constexpr double OneMs = 1.0 / 86400000.0;

double dateOf(int year, int month, int day)
{
    return datetime::encodeDate(year, month, day);
}

// Gives a time of day as a fraction of 24 hours, whatever the calendar's working hours are:
// clock(6, 0) is 0.25. Adding it to a date gives a clock value, not a work time, unless the
// working day has 24 hours.
double clock(int hour, int minute, int second = 0, int ms = 0)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + ms) / 86400000.0;
}

// Start on 1 March 2024, rests at the given offsets from the start.
TPrjCalendar calendarWithRests(std::initializer_list<std::pair<double, double>> offsets)
{
    TPrjCalendar calendar;
    const double start = dateOf(2024, 3, 1);
    // The rests are stored as absolute dates, so the offsets are added to the start here: {5, 7}
    // becomes 6 March to 8 March. A later change of the start date alone would therefore alter the
    // offsets that the expected values assume.
    TPertTime_out rests;
    for (const auto &[s, e] : offsets)
        rests.Append(Ttimeintval(start + s, start + e));
    calendar.SetStartAndRest(start, rests);
    return calendar;
}

// Freezes the current time at 17 May 2024, 15:42:07. The clock part is not zero, so a start date
// that should fall on midnight shows whether the time was cut off.
class NowFixed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Setting a source hands back the one it replaces. It is kept so that TearDown can put it
        // back; otherwise the frozen time would leak into tests that run afterwards in the same
        // process.
        m_previous = datetime::setNowSource([] { return dateOf(2024, 5, 17) + clock(15, 42, 7); });
    }
    void TearDown() override { datetime::setNowSource(m_previous); }

private:
    datetime::NowSource m_previous;
};

} // namespace

using PrjCalendarDefaults = NowFixed;

// The constructor reads the current time, so the calendar has to be created inside the test body,
// after SetUp has installed the fixed source.
TEST_F(PrjCalendarDefaults, StartTodayAtMidnight)
{
    TPrjCalendar calendar;
    EXPECT_EQ(calendar.GetStartDate(), dateOf(2024, 5, 17));
    EXPECT_EQ(calendar.GetHoursPerDay(), 24);
    EXPECT_EQ(calendar.GetDateStyle(), 0);
    EXPECT_EQ(calendar.GetTimeUnit(), 2);
    EXPECT_TRUE(calendar.IsDateRangeUnset());
    EXPECT_TRUE(calendar.GetRestPeriods().IsEmpty());
    EXPECT_FALSE(calendar.GetRestPeriods().IsHidden());
    EXPECT_EQ(TPrjCalendar::GetLastSecondOfDay(), 86399);
}

TEST_F(PrjCalendarDefaults, SetDefaultsKeepsTheRestPeriodsAssignCopiesAll)
{
    TPrjCalendar calendar = calendarWithRests({{5, 7}});
    calendar.SetHoursPerDay(8);
    calendar.SetDateStyle(3);
    calendar.SetTimeUnit(5);
    calendar.SetDateRange(45000.0, 45100.0);
    // The hidden flag is set on a local copy of the rests, which then goes back through
    // SetStartAndRest together with the unchanged start date.
    TPertTime_out hidden = calendar.GetRestPeriods();
    hidden.SetHidden(true);
    calendar.SetStartAndRest(calendar.GetStartDate(), hidden);

    TPrjCalendar copy;
    copy.Assign(calendar);
    EXPECT_TRUE(copy.IsEqual(calendar));
    EXPECT_TRUE(copy.GetRestPeriods().IsHidden());

    // The copy starts on 1 March, so a start of 17 May afterwards shows that the defaults take
    // today's date again. The rests survive with their hidden flag, unlike the other settings.
    copy.SetDefaults();
    EXPECT_EQ(copy.GetStartDate(), dateOf(2024, 5, 17));
    EXPECT_EQ(copy.GetHoursPerDay(), 24);
    EXPECT_EQ(copy.GetDateStyle(), 0);
    EXPECT_EQ(copy.GetTimeUnit(), 2);
    EXPECT_TRUE(copy.IsDateRangeUnset());
    EXPECT_TRUE(copy.GetRestPeriods().IsEqual(hidden));
}

// An end of -1 marks the range as unset, and one such end is enough, whichever side it is on.
TEST(PrjCalendar, DateRangeIsUnsetWhenEitherEndIs)
{
    TPrjCalendar calendar;
    calendar.SetDateRange(45000.0, -1.0);
    EXPECT_TRUE(calendar.IsDateRangeUnset());
    calendar.SetDateRange(-1.0, 45000.0);
    EXPECT_TRUE(calendar.IsDateRangeUnset());
    calendar.SetDateRange(45000.0, 45001.0);
    EXPECT_FALSE(calendar.IsDateRangeUnset());
    double a = 0, b = 0;
    calendar.GetDateRange(a, b);
    EXPECT_EQ(a, 45000.0);
    EXPECT_EQ(b, 45001.0);
}

TEST(PrjCalendar, HoursBelowOneAreTakenAsTwentyFour)
{
    TPrjCalendar calendar;
    for (int hours : {0, -8}) {
        calendar.SetHoursPerDay(hours);
        EXPECT_EQ(calendar.GetHoursPerDay(), 24) << hours;
    }
    calendar.SetHoursPerDay(8);
    EXPECT_EQ(calendar.GetHoursPerDay(), 8);
}

// The mode decides which rests a project day is moved past. Mode 0 ignores rests, mode 1 passes a
// rest as soon as the day reaches its start, mode 2 once the day lies after its start, and mode 3
// when the day lies beyond its end. Any other mode tried here yields the start date itself.
TEST(PrjCalendar, RestModesMoveProjectDaysPastRests)
{
    const TPrjCalendar one = calendarWithRests({{5, 7}});
    const TPrjCalendar two = calendarWithRests({{5, 7}, {9, 10}});
    const double start = one.GetStartDate();
    struct Case
    {
        const TPrjCalendar *calendar;
        double day;
        int mode;
        double offset;
    };
    // With the rest {5, 7}, day 5 goes to 7 in mode 1 but stays at 5 in mode 2, as a finish may
    // touch the start of a rest. Day 6 goes to 8 in modes 1 and 2 and stays in mode 3, since it is
    // not past 7. With two rests the shifts add up: day 8 becomes 10 after the first, which lies
    // after 9, so the second makes it 11. Day 7 becomes exactly 9, and mode 2 stops there.
    const Case cases[] = {
        {&one, 5, 1, 7},
        {&one, 5, 2, 5},
        {&one, 5, 3, 5},
        {&one, 6, 1, 8},
        {&one, 6, 2, 8},
        {&one, 6, 3, 6},
        {&one, 7.5, 1, 9.5},
        {&one, 7.5, 2, 9.5},
        {&one, 7.5, 3, 9.5},
        {&one, 4, 1, 4},
        {&one, 4, 0, 4},
        {&one, 6, 0, 6},
        {&two, 8, 2, 11},
        {&two, 8, 1, 11},
        {&two, 7, 2, 9},
        {&one, 6, 4, 0},
        {&one, 6, -1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.calendar->ProjectDayToDate(c.day, c.mode), start + c.offset)
            << "day " << c.day << " mode " << c.mode;
    }
    EXPECT_DOUBLE_EQ(one.AddRestDaysForStart(5 + 1e-11), 7 + 1e-11); // within 10^-10 of the rest start
    // Day 4 plus a duration of 2 gives day 6, and mode 2 moves that past the rest to offset 8.
    EXPECT_DOUBLE_EQ(one.OffsetToDate(4, 2, 2), start + 8);
}

// With no rests the modes must agree, so differences between them come from rests alone.
TEST(PrjCalendar, WithoutRestsEveryModeCountsCalendarDays)
{
    const TPrjCalendar calendar = calendarWithRests({});
    for (int mode = 0; mode <= 3; ++mode) {
        for (double day : {0.0, 2.5, 40.0})
            EXPECT_DOUBLE_EQ(calendar.ProjectDayToDate(day, mode), calendar.GetStartDate() + day);
    }
    EXPECT_DOUBLE_EQ(calendar.SubtractRestDays(12.25), 12.25);
}

// Going back from a calendar offset removes just the part of the rest that has already elapsed:
// offset 6 loses one day, offset 8 loses two. Offsets 5, 6 and 7 all fold to day 5, so the
// conversion cannot be undone exactly for dates inside a rest. DateToDay with true leaves the rest
// in and returns the plain offset.
TEST(PrjCalendar, SubtractRestDaysRemovesCoveredPart)
{
    const TPrjCalendar calendar = calendarWithRests({{5, 7}});
    const double start = calendar.GetStartDate();
    for (auto [offset, day] : {std::pair {5.0, 5.0}, {6.0, 5.0}, {7.0, 5.0}, {8.0, 6.0}, {3.0, 3.0}}) {
        EXPECT_DOUBLE_EQ(calendar.SubtractRestDays(offset), day) << offset;
        EXPECT_DOUBLE_EQ(calendar.DateToProjectDay(start + offset), day) << offset;
        EXPECT_DOUBLE_EQ(calendar.DateToDay(start + offset, true), offset) << offset;
    }
    // The date is first turned into project day 3, the duration of 2 leads to day 5, and mode 1
    // moves that from the rest's start to its end at 7.
    EXPECT_DOUBLE_EQ(calendar.DateAfterDuration(start + 3, 2, 1), start + 7);
}

// Modes 1 and 2 and SubtractRestDays skip a rest that begins before the project start, even if it
// reaches into the project.
TEST(PrjCalendar, RestOnOrBeforeTheStartCountsOnlyForTheBeyondRule)
{
    // From two days before the start to one day after it.
    const TPrjCalendar calendar = calendarWithRests({{-2, 1}});
    const double start = calendar.GetStartDate();
    for (double day : {0.0, 0.5, 2.0}) {
        EXPECT_DOUBLE_EQ(calendar.ProjectDayToDate(day, 1), start + day);
        EXPECT_DOUBLE_EQ(calendar.ProjectDayToDate(day, 2), start + day);
        EXPECT_DOUBLE_EQ(calendar.SubtractRestDays(day), day);
    }
    // Day 0.5 is still before the rest's end at 1 and stays. Day 2 is past it and gains the full
    // length of 3 days, including the two that lie before the start.
    EXPECT_DOUBLE_EQ(calendar.AddRestDaysBeyond(0.5), 0.5);
    EXPECT_DOUBLE_EQ(calendar.AddRestDaysBeyond(2.0), 5.0);

    // A rest that ends exactly at the start adds nothing, even under the beyond rule.
    const TPrjCalendar wholly = calendarWithRests({{-3, 0}});
    EXPECT_DOUBLE_EQ(wholly.AddRestDaysBeyond(2.0), 2.0);
}

TEST(PrjCalendar, WorkDaysBetween)
{
    const TPrjCalendar calendar = calendarWithRests({{5, 7}});
    const double start = calendar.GetStartDate();
    // An empty or reversed span gives 0 here, whereas the trimmed variant below returns a negative
    // count for reversed dates.
    EXPECT_EQ(calendar.WorkDaysBetween(start + 4, start + 4, false), 0.0);
    EXPECT_EQ(calendar.WorkDaysBetween(start + 8, start + 4, true), 0.0);
    // The flag tells whether rest days count: the span from 4 to 8 holds four calendar days, of
    // which two are rest.
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetween(start + 4, start + 8, false), 2.0);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetween(start + 4, start + 8, true), 4.0);

    // Whole days count in full and only the fraction left over is scaled by this factor. A span of
    // 2.5 days gives 2 + 0.5 * 86399 / 86400, about 2.499994.
    const double trim = 86399.0 / 86400.0;
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(start + 1, start + 4, false), 3.0);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(start + 1, start + 3.5, false), 2 + 0.5 * trim);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(start + 3.5, start + 1, false), -2 - 0.5 * trim);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(start + 4, start + 8, false), 2.0);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(start + 4, start + 8, true), 4.0);

    // Through the interface the usage series read.
    const TUsageCalendar &usage = calendar;
    EXPECT_DOUBLE_EQ(usage.WorkDaysBetweenTrimmed(start + 4, start + 8, false), 2.0);
    EXPECT_EQ(usage.GetHoursPerDay(), 24);
}

// Midnight belongs to two days, so the two conversions treat it differently: a finish at 00:00
// shows as the last millisecond of the day before, while a start within the last second of a day
// moves on to the next midnight.
TEST(PrjCalendar, StartAndFinishClocksAtDayBounds)
{
    TPrjCalendar calendar = calendarWithRests({});
    const double day = dateOf(2024, 3, 10);
    EXPECT_NEAR(calendar.WorkTimeToFinishClock(day), day - 1 + clock(23, 59, 59, 999), OneMs / 10);
    EXPECT_NEAR(calendar.WorkTimeToFinishClock(day + 0.5), day + 0.5, OneMs / 10);
    EXPECT_NEAR(calendar.WorkTimeToStartClock(day + clock(23, 59, 59, 400)), day + 1, OneMs / 10);
    EXPECT_NEAR(calendar.WorkTimeToStartClock(day + clock(23, 59, 58, 999)), day + clock(23, 59, 58, 999), OneMs / 10);

    // In milliseconds a start at 23:59:59.400 is a value the unit can show, so it stays. Only the
    // last millisecond, .999, still moves to the next day.
    calendar.SetTimeUnit(6);
    EXPECT_NEAR(calendar.WorkTimeToStartClock(day + clock(23, 59, 59, 400)), day + clock(23, 59, 59, 400), OneMs / 10);
    EXPECT_NEAR(calendar.WorkTimeToStartClock(day + clock(23, 59, 59, 999)), day + 1, OneMs / 10);

    // With 8 hours the end of a working day shows before 08:00 of that day.
    calendar.SetHoursPerDay(8);
    // The full day's clock is squeezed into 8 hours by dividing by 3. The result, about
    // 07:59:59.9997, is not a whole millisecond, which is why the tolerance is a whole one here.
    EXPECT_NEAR(calendar.WorkTimeToFinishClock(day), day - 1 + clock(23, 59, 59, 999) / 3, OneMs);
}

// With 8 working hours the fraction of a work time is a share of those 8 hours: 4 hours are 0.5,
// and 3 days 2 hours are 3.25. The other way, 06:00 on the clock becomes 6 / 8 = 0.75.
TEST(PrjCalendar, WorkingHoursMapToTheClock)
{
    TPrjCalendar calendar = calendarWithRests({});
    calendar.SetHoursPerDay(8);
    calendar.SetTimeUnit(4);
    const double day = dateOf(2024, 3, 10);
    EXPECT_DOUBLE_EQ(calendar.ClockPartsToWorkTime(0, 4, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(calendar.ClockPartsToWorkTime(3, 2, 0, 0, 0), 3.25);
    EXPECT_EQ(calendar.FormatDate(calendar.WorkTimeToClock(day + 0.5)), QStringLiteral("2024-03-10 04:00分"));
    EXPECT_NEAR(calendar.ClockToWorkTime(day + clock(6, 0)), day + 0.75, OneMs / 10);
    EXPECT_NEAR(calendar.StartClockToWorkTime(day + clock(6, 0)), day + 0.75, OneMs / 10);

    // Milliseconds are dropped unless the unit is milliseconds.
    EXPECT_NEAR(calendar.WorkTimeToClock(day + clock(1, 0, 0, 300) * 3), day + clock(1, 0), OneMs / 10);
    // The factor 3 in these inputs turns a clock fraction into a work time: one hour is 1/24 on
    // the clock but 1/8, three times as much, of the working day.
    calendar.SetTimeUnit(6);
    EXPECT_NEAR(calendar.WorkTimeToClock(day + clock(1, 0, 0, 300) * 3), day + clock(1, 0, 0, 300), OneMs / 10);

    int days = 0, h = 0, m = 0, s = 0, ms = 0;
    // The half day left after 2 whole days is half of 8 hours, so 4 hours come out, not 12.
    calendar.SplitWorkTime(2.5, days, h, m, s, ms);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(m, 0);

    // An hour at or past the working day moves to the next day.
    EXPECT_NEAR(calendar.DayHourToWorkTime(day + 0.3, 8), day + 1, OneMs / 10);
    // The hour replaces the fraction the date came with: 0.3 is dropped and 2 / 8 = 0.25 takes its
    // place.
    EXPECT_NEAR(calendar.DayHourToWorkTime(day + 0.3, 2), day + 0.25, OneMs / 10);
}

TEST(PrjCalendar, PickerValuesAreCutToTheUnit)
{
    TPrjCalendar calendar = calendarWithRests({});
    const double mar1 = dateOf(2024, 3, 1);
    const double picked = mar1 + clock(13, 47, 25, 640);
    struct Case
    {
        int unit;
        double expected;
    };
    // The working day has 24 hours here, so clock and work time coincide and only the cut shows.
    // Units 3 to 6 keep hours, minutes, seconds and milliseconds in turn. Unit 2 gives the
    // midnight that ends the picked day, not the one that begins it, and units outside 2 to 6 give
    // the midnight that begins it.
    const Case cases[] = {
        {2, mar1 + 1},
        {3, mar1 + clock(13, 0)},
        {4, mar1 + clock(13, 47)},
        {5, mar1 + clock(13, 47, 25)},
        {6, picked},
        {7, mar1},
        {0, mar1},
    };
    for (const Case &c : cases) {
        calendar.SetTimeUnit(c.unit);
        EXPECT_NEAR(calendar.PickerToWorkTime(picked), c.expected, OneMs / 10) << "unit " << c.unit;
    }
    // The last two arguments are the unit and the working hours, so 6 of 8 hours give 0.75 without
    // any calendar object.
    EXPECT_NEAR(ClockToWorkTimeInUnit(mar1, 6, 0, 0, 0, 3, 8), mar1 + 0.75, OneMs / 10);
}

TEST(PrjCalendar, DisplayFormats)
{
    struct Case
    {
        int style;
        int unit;
        const char16_t *format;
    };
    // The unit decides how far the time part runs. Unit 6 ends at seconds, so milliseconds are
    // kept in values but not displayed. Styles outside the list, such as 9 and -1, fall back to
    // style 0.
    const Case cases[] = {
        {0, 4, u"yyyy-MM-dd HH:mm分"},
        {0, 2, u"yyyy-MM-dd"},
        {0, 3, u"yyyy-MM-dd HH时"},
        {0, 6, u"yyyy-MM-dd HH:mm:ss"},
        {1, 5, u"yy-MM-dd HH:mm:ss"},
        {2, 4, u"yyyy年MM月dd日HH时mm分"},
        {3, 3, u"yy年MM月dd日HH时"},
        {4, 2, u"MM月dd日"},
        {9, 4, u"yyyy-MM-dd HH:mm分"},
        {-1, 5, u"yyyy-MM-dd HH:mm:ss"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetDateTimeFormatOf(c.style, c.unit), QString::fromUtf16(c.format)) << c.style << "/" << c.unit;

    QString date, time;
    // The separate date part keeps its trailing space so that a time part can follow directly; the
    // joined format for the same style and unit has none.
    GetDateTimeFormatParts(0, 2, date, time);
    EXPECT_EQ(date, QStringLiteral("yyyy-MM-dd "));
    EXPECT_TRUE(time.isEmpty());

    // The position in this list is the style number, so reordering the names would change the
    // meaning of saved styles.
    EXPECT_EQ(GetDateStyleNames(),
        QStringList({QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yy-MM-dd HH:mm:ss"),
            QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"), QStringLiteral("yy年MM月dd日HH时mm分ss秒"),
            QStringLiteral("MM月dd日HH时mm分ss秒")}));

    TPrjCalendar calendar;
    calendar.SetDateStyle(2);
    calendar.SetTimeUnit(4);
    EXPECT_EQ(calendar.GetDateTimeFormat(), QStringLiteral("yyyy年MM月dd日HH时mm分"));
    EXPECT_EQ(calendar.GetTimeFormat(), QStringLiteral("HH时mm分"));
    // The 30 seconds tell cutting from rounding: in minutes 07:09:30 must show as 07:09.
    const double value = dateOf(2024, 3, 5) + clock(7, 9, 30);
    EXPECT_EQ(calendar.FormatDate(value), QStringLiteral("2024年03月05日07时09分"));
    calendar.SetDateStyle(1);
    calendar.SetTimeUnit(2);
    EXPECT_EQ(calendar.FormatDate(value), QStringLiteral("24-03-05"));
    EXPECT_TRUE(calendar.GetTimeFormat().isEmpty());
}

// The fraction is converted with the working hours: 2.5 days of 8 hours are 2 days and 4 hours,
// and 0.0625 is half an hour. A zero day part is left out, and a whole number of days shows as the
// bare number without a suffix.
TEST(PrjCalendar, FormatDuration)
{
    TPrjCalendar calendar;
    calendar.SetHoursPerDay(8);
    calendar.SetTimeUnit(3);
    EXPECT_EQ(calendar.FormatDuration(2.5), QStringLiteral("2天04时"));
    EXPECT_EQ(calendar.FormatDuration(0.5), QStringLiteral("04时"));
    calendar.SetTimeUnit(4);
    EXPECT_EQ(calendar.FormatDuration(1.0625), QStringLiteral("1天00:30分"));
    for (int unit = 2; unit <= 6; ++unit) {
        calendar.SetTimeUnit(unit);
        EXPECT_EQ(calendar.FormatDuration(3.0), QStringLiteral("3")) << unit;
        // A value a rounding error below 3 must count as 3 whole days; plain truncation would
        // split it into 2 days and nearly a full working day.
        EXPECT_EQ(calendar.FormatDuration(3.0 - 1e-12), QStringLiteral("3")) << unit;
    }
    calendar.SetTimeUnit(2);
    // In days there is no place for the fraction, so it is cut, not rounded up to 4.
    EXPECT_EQ(calendar.FormatDuration(3.5), QStringLiteral("3"));
}

// A duration read from a file can be any finite number: beyond the days an int holds
// it shows as the last of them, in every time unit.
TEST(PrjCalendar, DurationsBeyondTheIntRangeShowTheLastDays)
{
    // 2147483648.0 is one more than the largest int, the smallest whole number of days that no
    // longer fits. Converting such a double to int is undefined in C++, so the value has to be
    // limited before the conversion.
    const struct
    {
        double duration;
        const char *text;
    } cases[] = {{1.02e39, "2147483647"}, {-1.02e39, "-2147483648"}, {2147483648.0, "2147483647"}};
    TPrjCalendar calendar;
    calendar.SetHoursPerDay(8);
    for (int unit = 2; unit <= 6; ++unit) {
        calendar.SetTimeUnit(unit);
        for (const auto &c : cases)
            EXPECT_EQ(calendar.FormatDuration(c.duration), QString::fromLatin1(c.text)) << unit << " " << c.duration;
    }
}

using PrjCalendarTexts = NowFixed;

// The fixture is needed for the text without a year, which takes the year of the frozen date.
// Start texts go through two steps: the text becomes a date, then the rest days before it are
// taken out.
TEST_F(PrjCalendarTexts, TypedDatesToProjectDays)
{
    TPrjCalendar calendar = calendarWithRests({{5, 7}});
    calendar.SetTimeUnit(5);
    struct Case
    {
        const char16_t *text;
        double startDay;
    };
    const Case cases[] = {
        {u"2024-03-08 12:00:00", 5.5}, // offset 7.5, past the rest
        {u"2024-03-03 06:00", 2.25},
        {u"2024-03-03 06", 2.25},
        {u"2024-03-03", 2.0},
        {u" 2024/3/3 06:00:00 ", 2.25},
        {u"2024-03-03 06:00:00.500", 2.25}, // milliseconds dropped
        {u"2024年03月03日06时00分", 2.25},
        {u"24-03-03 06:00:00", 2.25},
        {u"03月03日", 2.0}, // the current year
        {u"2024-02-30", 0.0}, // no such day: the start date
        {u"not a date", 0.0},
        {u"", 0.0},
        {u"2024-03-03 25:00:00", 0.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(calendar.StartTextToProjectDay(QString::fromUtf16(c.text)), c.startDay, 1e-8)
            << QString::fromUtf16(c.text).toStdString();

    // A finish in days means the end of that day; an unreadable one the end of the start day.
    calendar.SetTimeUnit(2);
    // 3 March begins at offset 2 and ends at 3. For 7 March the end is offset 7, and removing the
    // two rest days leaves 5.
    EXPECT_NEAR(calendar.FinishTextToProjectDay(QStringLiteral("2024-03-03")), 3.0, 1e-8);
    EXPECT_NEAR(calendar.FinishTextToProjectDay(QStringLiteral("2024-03-07")), 5.0, 1e-8);
    EXPECT_NEAR(calendar.FinishTextToProjectDay(QStringLiteral("?")), 1.0, 1e-8);
    calendar.SetTimeUnit(3);
    // Once the unit is hours a finish no longer means the end of the day: 06:30 is cut to 06:00,
    // which is 2.25.
    EXPECT_NEAR(calendar.FinishTextToProjectDay(QStringLiteral("2024-03-03 06:30")), 2.25, 1e-8);
}

TEST(PrjCalendar, PickersShowStartsAndFinishes)
{
    TPrjCalendar calendar = calendarWithRests({{5, 7}});
    calendar.SetTimeUnit(4);
    const double start = calendar.GetStartDate();
    TPlainDateTimePicker picker;

    // Showing a value also gives the picker the format for the calendar's style and unit, so the
    // caller does not set it separately.
    calendar.ShowStartInPicker(start + 3, picker);
    EXPECT_EQ(picker.Format(), QStringLiteral("yyyy-MM-dd HH:mm分"));
    EXPECT_NEAR(picker.DateTime(), start + 3, OneMs / 10);

    // Day 3 plus 3 working days passes the rest and ends at midnight: shown as the day before's end.
    calendar.ShowFinishInPicker(start + 3, 3, picker);
    EXPECT_NEAR(picker.DateTime(), start + 7 + clock(23, 59, 59, 999), OneMs / 10);
}

TEST(PrjCalendar, SyncPickersClipHoursToTheWorkingDay)
{
    TPrjCalendar calendar = calendarWithRests({{5, 7}});
    calendar.SetHoursPerDay(8);
    calendar.SetTimeUnit(4);
    const double start = calendar.GetStartDate();
    TPlainDateTimePicker startPicker, finishPicker;

    // 09:30 is outside an 8-hour day: 00:30 stays; the finish passes the rest.
    startPicker.SetDateTime(start + 4 + clock(9, 30));
    // Syncing also writes the corrected time back to the picker it reads from. The hour becomes 0
    // and the minutes stay, so 09:30 turns into 00:30 and not 01:30. Half an hour is 0.0625 of 8
    // hours: 4.0625 plus 2 is 6.0625, and the rest moves it to 8.0625, which is 00:30 at offset 8.
    calendar.SyncFinishPicker(startPicker, 2, finishPicker);
    EXPECT_NEAR(startPicker.DateTime(), start + 4 + clock(0, 30), OneMs / 10);
    EXPECT_EQ(finishPicker.Format(), QStringLiteral("yyyy-MM-dd HH:mm分"));
    EXPECT_NEAR(finishPicker.DateTime(), start + 8 + clock(0, 30), OneMs / 10);

    // Backwards the duration counts calendar days; the rest is not passed.
    finishPicker.SetDateTime(start + 8 + clock(10, 30));
    // The start lands at offset 6, inside the rest, so syncing forward and then back does not
    // return to the first start at offset 4.
    calendar.SyncStartPicker(startPicker, 2, finishPicker);
    EXPECT_NEAR(finishPicker.DateTime(), start + 8 + clock(0, 30), OneMs / 10);
    EXPECT_NEAR(startPicker.DateTime(), start + 6 + clock(0, 30), OneMs / 10);
}

namespace {

// Writes a calendar record field by field, so that older versions can be produced, which
// SaveToFile does not write. Version 1 adds the range after the style and version 2 adds the unit
// after that; version 3 has the same layout as 2. Arguments that the version lacks are ignored.
QByteArray recordOf(int version, double startDate, int hours, int style, double rangeStart, double rangeEnd, int unit)
{
    ByteWriter out;
    out.writeInt32(version);
    out.writeDouble(startDate);
    out.writeInt32(hours);
    TPertTime_out rests;
    rests.Append(Ttimeintval(startDate + 5, startDate + 7));
    rests.SaveToFile(out);
    out.writeInt32(style);
    if (version >= 1) {
        out.writeDouble(rangeStart);
        out.writeDouble(rangeEnd);
    }
    if (version >= 2)
        out.writeInt32(unit);
    return out.take();
}

} // namespace

TEST(PrjCalendar, RecordRoundTripsInVersionThree)
{
    TPrjCalendar calendar = calendarWithRests({{5, 7}, {9, 10}});
    calendar.SetHoursPerDay(8);
    calendar.SetDateStyle(2);
    calendar.SetDateRange(45000.0, 45100.0);
    calendar.SetTimeUnit(5);
    ByteWriter out;
    calendar.SaveToFile(out);
    // The terms follow the record: version, start, hours, rests, style, both range ends and unit.
    // The bracket is the block for two rests, 57 bytes, and the total is 97.
    ASSERT_EQ(out.size(), 4 + 8 + 4 + (4 + 4 + 2 * 24 + 1) + 4 + 8 + 8 + 4);
    EXPECT_EQ(ByteReader(out.data()).readInt32(), 3);

    TPrjCalendar read;
    ByteReader in(out.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(calendar));
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

// Before version 3 the stored start date is read but not used, and the calendar keeps its own. It
// still has to be consumed, or the fields after it would be read from the wrong position.
TEST(PrjCalendar, OlderRecordsKeepTheStartAndWhatTheyLack)
{
    const double may1 = dateOf(2024, 5, 1), stored = dateOf(2020, 1, 1);
    struct Case
    {
        int version;
        double startDate;
        double rangeStart;
        int unit;
    };
    // The calendar read into has range -1 and unit 2.
    const Case cases[] = {
        {0, may1, -1.0, 2},
        {1, may1, 44000.0, 2},
        {2, may1, 44000.0, 4},
        {3, stored, 44000.0, 4},
    };
    for (const Case &c : cases) {
        TPrjCalendar calendar;
        calendar.SetStartDate(may1);
        ByteReader in(recordOf(c.version, stored, 12, 3, 44000.0, 44010.0, 4));
        calendar.LoadFromFile(in);
        SCOPED_TRACE(c.version);
        EXPECT_FALSE(in.pastEnd());
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(calendar.GetStartDate(), c.startDate);
        EXPECT_EQ(calendar.GetHoursPerDay(), 12);
        EXPECT_EQ(calendar.GetDateStyle(), 3);
        double a = 0, b = 0;
        calendar.GetDateRange(a, b);
        EXPECT_EQ(a, c.rangeStart);
        EXPECT_EQ(calendar.GetTimeUnit(), c.unit);
        ASSERT_EQ(calendar.GetRestPeriods().Intervals().size(), 1u);
    }
}

// The limit of 24 must hold on both ways in, the setter and the record, since the loaded value
// does not have to come from a calendar that was limited.
TEST(PrjCalendar, WorkingDayIsNeverLongerThanADay)
{
    const struct
    {
        int hours, kept;
    } cases[] = {{25, 24}, {30, 24}, {INT_MAX, 24}, {24, 24}, {23, 23}, {1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hours);
        TPrjCalendar calendar;
        calendar.SetHoursPerDay(c.hours);
        EXPECT_EQ(calendar.GetHoursPerDay(), c.kept);
        TPrjCalendar read;
        ByteReader in(recordOf(3, dateOf(2024, 3, 1), c.hours, 0, -1.0, -1.0, 3));
        read.LoadFromFile(in);
        EXPECT_EQ(read.GetHoursPerDay(), c.kept);
    }
    // Six o'clock is a quarter of a whole working day, not less.
    TPrjCalendar calendar;
    calendar.SetHoursPerDay(30);
    // With 30 hours kept, 6 o'clock would be 6 / 30 = 0.2; limited to 24 it is 0.25.
    EXPECT_NEAR(calendar.DayHourToWorkTime(2, 6), 2.25, 1e-12);
}

// Clock conversions divide by the working hours, so a zero taken over from the record would make
// the result infinite or not a number. Read as 24, 06:00 gives 0.25.
TEST(PrjCalendar, RecordWithNoWorkingHoursReadsAsTwentyFour)
{
    TPrjCalendar calendar;
    ByteReader in(recordOf(3, dateOf(2024, 3, 1), 0, 0, -1.0, -1.0, 3));
    calendar.LoadFromFile(in);
    EXPECT_EQ(calendar.GetHoursPerDay(), 24);
    const double value = calendar.ClockToWorkTime(dateOf(2024, 3, 2) + clock(6, 0));
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_NEAR(value, dateOf(2024, 3, 2) + 0.25, OneMs / 10);
}

TEST(PrjCalendar, ShortRecordLeavesTheRestAsItWas)
{
    QByteArray record = recordOf(3, dateOf(2024, 3, 1), 8, 2, 44000.0, 44010.0, 5);
    // The record ends with 8 bytes of range end and 4 of unit. Cutting 6 removes the unit and 2
    // bytes of the range end, and the 6 bytes left of it must not be taken as a value.
    record.chop(4 + 2); // cut inside the range end: unit and range end missing
    TPrjCalendar calendar;
    calendar.SetDateRange(1.0, 2.0);
    calendar.SetTimeUnit(6);
    ByteReader in(record);
    calendar.LoadFromFile(in);
    EXPECT_TRUE(in.pastEnd());
    double a = 0, b = 0;
    calendar.GetDateRange(a, b);
    EXPECT_EQ(a, 44000.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(calendar.GetTimeUnit(), 6);
}

TEST(PrjCalendar, IsEqualComparesEveryField)
{
    const TPrjCalendar base = calendarWithRests({{5, 7}});
    EXPECT_TRUE(base.IsEqual(base));

    // Start dates are compared with a tolerance: half a millisecond apart still counts as equal,
    // while the two milliseconds used below do not.
    TPrjCalendar near = base;
    near.SetStartDate(base.GetStartDate() + OneMs / 2);
    EXPECT_TRUE(near.IsEqual(base));

    // Each entry changes one field of a fresh copy, so a failure names the comparison that is
    // missing. A field added to the calendar needs an entry here as well.
    std::vector<std::pair<const char *, std::function<void(TPrjCalendar &)>>> changes = {
        {"start", [](TPrjCalendar &c) { c.SetStartDate(c.GetStartDate() + 2 * OneMs); }},
        {"hours", [](TPrjCalendar &c) { c.SetHoursPerDay(8); }},
        {"rests", [](TPrjCalendar &c) { c.SetStartAndRest(c.GetStartDate(), TPertTime_out()); }},
        {"style", [](TPrjCalendar &c) { c.SetDateStyle(1); }},
        {"range", [](TPrjCalendar &c) { c.SetDateRange(-1.0, 45000.0); }},
        {"unit", [](TPrjCalendar &c) { c.SetTimeUnit(3); }},
    };
    for (auto &[name, change] : changes) {
        TPrjCalendar other = base;
        change(other);
        EXPECT_FALSE(other.IsEqual(base)) << name;
    }
}
