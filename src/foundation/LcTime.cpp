/*
 * Does calendar arithmetic on date-times held as doubles, whose whole part counts days and whose
 * fraction is the time of day. Calendar functions decode a value into parts, change or compare
 * these and encode again. Levels run from 0 for the year to 5 for the second, with 6 for the
 * millisecond; TruncateDateTime applies them and underlies the comparison at a level and the tests
 * for the start of a period. TLcWorkdur treats durations, which carry a sign and belong to no
 * calendar. Period ends are inclusive and lie on the last millisecond.
 */
#include "foundation/LcTime.h"

#include "foundation/LcNumbers.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

std::uint16_t u16(int value)
{
    return std::uint16_t(value);
}

// The parts of `value` with those below the level cleared; level 6 and unknown levels clear nothing.
datetime::Parts truncatedParts(double value, int level)
{
    datetime::Parts p = datetime::decode(value);
    if (level < 0 || level > 5)
        return p;
    // The conditions build on each other, so a level clears everything finer than itself:
    // 2024-05-17 14:35:20.250 becomes 14:00:00.000 of that day at level 3 and 2024-05-01 00:00 at
    // level 1. Day and month reset to 1, as they have no zero.
    p.msec = 0;
    if (level <= 4)
        p.second = 0;
    if (level <= 3)
        p.minute = 0;
    if (level <= 2)
        p.hour = 0;
    if (level <= 1)
        p.day = 1;
    if (level <= 0)
        p.month = 1;
    return p;
}

// Appends the end of each period from the one holding `start` while the period
// begins before `end`; `next` steps to the following period's first instant.
template <typename Next, typename EndOf>
void listSteps(double first, double end, std::vector<double> &list, Next next, EndOf endOf)
{
    double cursor = first;
    while (cursor < end) {
        list.push_back(endOf(cursor));
        const double following = next(cursor);
        // At the end of the representable range the cursor cannot move on.
        if (!(following > cursor))
            break;
        cursor = following;
    }
}

} // namespace

TLcTime::TLcTime()
    : m_value(datetime::now())
{ }

TLcTime::TLcTime(double value)
    : m_value(value)
{ }

bool TLcTime::operator==(const TLcTime &other) const
{
    return datetime::same(m_value, other.m_value);
}

void TLcTime::Decode(std::uint16_t &year, std::uint16_t &month, std::uint16_t &day, std::uint16_t &hour,
    std::uint16_t &minute, std::uint16_t &second, std::uint16_t &msec) const
{
    DecodeDateTimeParts(m_value, year, month, day, hour, minute, second, msec);
}

double TLcTime::FirstDayOfMonthAfter(double date, int months)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::FirstDayOfMonthAfter(date, months);
}

void TLcWorkdur::Decompose(
    double duration, int &days, std::uint16_t &hour, std::uint16_t &minute, std::uint16_t &second, std::uint16_t &msec)
{
    if (!std::isfinite(duration))
        duration = 0.0;
    // Keeps the number of days within int for the conversion below.
    duration = std::clamp(duration, double(INT_MIN), double(INT_MAX));
    // The sign stays with the days, and the clock parts come from the magnitude: -1.25 gives -1
    // day and 6 hours. A negative duration under one day gives 0 days, so its sign does not reach
    // the caller.
    double whole = std::trunc(duration);
    auto ms = std::llround(std::fabs(duration - whole) * double(datetime::MsPerDay));
    if (ms >= datetime::MsPerDay) {
        // 23:59:59.9995 and later rounds to the next whole day.
        ms -= datetime::MsPerDay;
        // The carry moves away from zero: for 1.9999999999 the fraction rounds to 86400000 ms,
        // which becomes 2 days and 0 ms.
        whole += duration < 0 ? -1.0 : 1.0;
    }
    days = TruncToInt(whole);
    hour = u16(int(ms / 3600000));
    minute = u16(int(ms / 60000 % 60));
    second = u16(int(ms / 1000 % 60));
    msec = u16(int(ms % 1000));
}

double TLcWorkdur::Compose(int days, std::uint16_t hour, std::uint16_t minute, std::uint16_t second, std::uint16_t msec)
{
    // The 64-bit hour widens the whole product: 65535 hours are about 2.4e11 ms, too many for a
    // 32-bit int.
    const double time
        = double(((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + msec) / double(datetime::MsPerDay);
    // Mirrors Decompose: -1 day and 6 hours give -1.25, not -0.75. With 0 days the result cannot
    // be negative, so the caller has to put the sign back.
    return days < 0 ? double(days) - time : double(days) + time;
}

double TLcWorkdur::TruncateToLevel(double duration, int level)
{
    // Truncating the magnitude keeps a negative duration negative, also one under a day.
    const bool negative = duration < 0;
    int days = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    Decompose(std::fabs(duration), days, hour, minute, second, msec);
    // Levels 0 and 1 clear nothing, unlike those for dates, but the value is still rounded to
    // whole milliseconds on the way. At level 3, -1.5625, which is 1 day 13:30 negated, becomes 1
    // day 13:00 negated.
    if (level >= 2 && level <= 5) {
        msec = 0;
        if (level <= 4)
            second = 0;
        if (level <= 3)
            minute = 0;
        if (level <= 2)
            hour = 0;
    }
    const double result = Compose(days, hour, minute, second, msec);
    return negative ? -result : result;
}

void DecodeDateTimeParts(double value, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day,
    std::uint16_t &hour, std::uint16_t &minute, std::uint16_t &second, std::uint16_t &msec)
{
    const datetime::Parts p = datetime::decode(value);
    year = u16(p.year);
    month = u16(p.month);
    day = u16(p.day);
    hour = u16(p.hour);
    minute = u16(p.minute);
    second = u16(p.second);
    msec = u16(p.msec);
}

QString FormatDateParts(double value, bool showYear, bool showMonth, bool showDay)
{
    const datetime::Parts p = datetime::decode(value);
    QString text;
    if (showYear)
        text += QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
    if (showMonth) {
        // The dash depends on the part before it, so 7 May without its year gives "05-07" with no
        // leading dash.
        if (showYear)
            text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(p.month, 2, 10, QLatin1Char('0'));
    }
    if (showDay) {
        if (showMonth)
            text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(p.day, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QString WeekdayName(double value, int language)
{
    static const std::array<const char16_t *, 7> chinese = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    static const std::array<const char16_t *, 7> english = {u"Sun", u"Mon", u"Tues", u"Web", u"Thur", u"Fri", u"Sat"};
    // The day of the week counts from 1 for Sunday, the first entry of both tables. Language 0
    // takes the Chinese names, 1 the English ones, and another number gives an empty text.
    const int index = datetime::dayOfWeek(value) - 1;
    if (language == 0)
        return QString::fromUtf16(chinese[size_t(index)]);
    if (language == 1)
        return QString::fromUtf16(english[size_t(index)]);
    return QString();
}

QString DayOfMonthText(double value)
{
    return QString::number(datetime::decode(value).day);
}

void GetMonthBounds(double value, double &first, double &last)
{
    const datetime::Parts p = datetime::decode(value);
    first = datetime::encodeDate(p.year, p.month, 1);
    // The end is inclusive: for February 2024 it is the 29th at 23:59:59.999.
    last = datetime::encode({p.year, p.month, datetime::daysInMonth(p.year, p.month), 23, 59, 59, 999});
}

double FirstDayOfMonthAfter(double value, int months)
{
    // The month step comes first and the day is set to 1 afterwards, so only the month reached
    // matters: 17 May with 2 months gives 1 July, and 0 gives the first of the value's own month.
    const datetime::Parts p = datetime::decode(datetime::incMonth(value, months));
    return datetime::encodeDate(p.year, p.month, 1);
}

int CompareDateTimeAtLevel(double a, double b, int level)
{
    // Another level compares the values as they are. At level 1, 3 May and 28 May of one year
    // count as equal.
    if (level >= 0 && level <= 6) {
        a = TruncateDateTime(a, level);
        b = TruncateDateTime(b, level);
    }
    return datetime::compare(a, b);
}

int CompareYearMonth(double a, double b)
{
    const datetime::Parts x = datetime::decode(a);
    const datetime::Parts y = datetime::decode(b);
    // The year decides first, so December 2023 comes before January 2024 although its month number
    // is higher.
    if (x.year != y.year)
        return x.year > y.year ? 1 : -1;
    if (x.month != y.month)
        return x.month > y.month ? 1 : -1;
    return 0;
}

bool IsStartOfMonth(double value)
{
    // Compares with midnight of day 1, so a later hour on the first day does not count.
    return datetime::same(value, TruncateDateTime(value, 1));
}

bool IsEndOfMonth(double value)
{
    double first = 0.0;
    double last = 0.0;
    GetMonthBounds(value, first, last);
    // Compares with the last millisecond, so midnight at the start of the last day does not count.
    return datetime::same(value, last);
}

bool IsStartOfDay(double value)
{
    return datetime::same(value, TruncateDateTime(value, 2));
}

bool IsEndOfDay(double value)
{
    const datetime::Parts p = datetime::decode(value);
    // Asks for the final millisecond: 23:59:59.500 fails here but passes IsLastSecondOfDay.
    return p.hour == 23 && p.minute == 59 && p.second == 59 && p.msec == 999;
}

bool IsStartOfHour(double value)
{
    return datetime::same(value, StartOfHour(value));
}

bool IsEndOfHour(double value)
{
    return datetime::same(value, EndOfHour(value));
}

double StartOfHour(double value)
{
    return TruncateDateTime(value, 3);
}

double EndOfHour(double value)
{
    // Raising the lower parts to their maximum keeps the result inside the same hour.
    datetime::Parts p = datetime::decode(value);
    p.minute = 59;
    p.second = 59;
    p.msec = 999;
    return datetime::encode(p);
}

double TruncateDateTime(double value, int level)
{
    return datetime::encode(truncatedParts(value, level));
}

bool IsLastSecondOfDay(double value)
{
    const datetime::Parts p = datetime::decode(value);
    return p.hour == 23 && p.minute == 59 && p.second == 59;
}

void ListHourSteps(double start, double end, std::vector<double> &list)
{
    // Starting from the full hour makes an hour that is entered halfway count as a whole one.
    listSteps(
        StartOfHour(start), end, list, [](double t) { return datetime::incHour(t, 1); }, EndOfHour);
}

void ListDaySteps(double start, double end, std::vector<double> &list)
{
    // From the 3rd at 15:00 to the 5th at 00:00 this appends the ends of the 3rd and the 4th; the
    // 5th begins at the end itself and is left out.
    listSteps(
        TruncateDateTime(start, 2), end, list, [](double t) { return datetime::incDay(t, 1); },
        [](double t) {
            datetime::Parts p = datetime::decode(t);
            p.hour = 23;
            p.minute = 59;
            p.second = 59;
            p.msec = 999;
            return datetime::encode(p);
        });
}

void ListMonthSteps(double start, double end, std::vector<double> &list)
{
    // From 20 January to 1 March, both at midnight, this appends the ends of January and February.
    listSteps(
        TruncateDateTime(start, 1), end, list, [](double t) { return FirstDayOfMonthAfter(t, 1); },
        [](double t) {
            double first = 0.0;
            double last = 0.0;
            GetMonthBounds(t, first, last);
            return last;
        });
}

void ListTimeSteps(double start, double end, std::vector<double> &list, int unit)
{
    // The units match the truncation levels: 1 for months, 2 for days, 3 for hours. Another unit
    // leaves the list as it was.
    switch (unit) {
    case 1:
        ListMonthSteps(start, end, list);
        break;
    case 2:
        ListDaySteps(start, end, list);
        break;
    case 3:
        ListHourSteps(start, end, list);
        break;
    default:
        break;
    }
}

namespace {

// Share of a clock day that a working day of `hoursPerDay` hours takes; the
// hours are read as an unsigned 16-bit number, as the calendar stores them.
double workdayShare(int hoursPerDay)
{
    // 8 hours give a share of 1/3; -1 reads as 65535 and gives the full day.
    const std::uint16_t h = std::uint16_t(hoursPerDay);
    return h < 24 ? h / 24.0 : 1.0;
}

} // namespace

double WorkdayFractionToClock(double value, int hoursPerDay)
{
    // Rounding down, not towards zero, keeps the fraction from 0 up to 1 for negative values too.
    // With 8 hours, 10.75 becomes 10 + 0.75 / 3 = 10.25: three quarters of the working day fall at
    // 06:00 on the clock.
    const double whole = std::floor(value);
    return whole + (value - whole) * workdayShare(hoursPerDay);
}

double ClockToWorkdayFraction(double value, int hoursPerDay)
{
    const double k = workdayShare(hoursPerDay);
    // A calendar without working hours has no working-day fraction to scale: the value stays.
    if (k == 0.0)
        return value;
    const double whole = std::floor(value);
    // Reverses WorkdayFractionToClock: with 8 hours, 10.25 gives 10.75 again. A fraction above the
    // share runs into the next day, so 10.5 gives 11.5.
    return whole + (value - whole) / k;
}

std::int32_t DateTimeToUnixTime(double value)
{
    // 25569 is the day number of 1 January 1970, and the 28800 seconds are a fixed offset of 8
    // hours, whatever zone the machine is set to: 25570.0 gives 86400 - 28800 = 57600.
    const double seconds = std::trunc((value - 25569.0) * 86400.0 - 28800.0);
    // NaN has to be caught first, as clamping does not remove it and its conversion to an integer
    // is undefined. Values beyond the 32-bit range stop at its limits.
    if (std::isnan(seconds))
        return 0;
    return std::int32_t(std::clamp(seconds, double(INT32_MIN), double(INT32_MAX)));
}

double UnixTimeToDateTime(std::int32_t seconds)
{
    // The same offsets in reverse: 57600 seconds give 25570.0.
    return (double(seconds) + 28800.0) / 86400.0 + 25569.0;
}

std::vector<double> WeekdayDatesOfMonth(int year, int month, int weekday)
{
    std::vector<double> dates;
    // A weekday outside 1 to 7 or an impossible month gives an empty list.
    if (weekday < 1 || weekday > 7 || !datetime::isValidDate(year, month, 1))
        return dates;
    const int count = datetime::daysInMonth(year, month);
    for (int day = 1; day <= count; ++day) {
        const double date = datetime::encodeDate(year, month, day);
        // Dates come out in ascending order: February 2024 with weekday 5, a Thursday, gives the
        // 1st, 8th, 15th, 22nd and 29th.
        if (datetime::dayOfWeek(date) == weekday)
            dates.push_back(date);
    }
    return dates;
}
