#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

// Date-times as the files and the calendar hold them: doubles counting days since
// 30 December 1899, the time of day as the fraction. For values before that day
// the whole part is the (negative) day and the fraction, taken without its sign,
// is still the time of day.
//
// Every routine here is total: values outside 1 January 0001 .. 31 December 9999,
// or not finite, are clamped into that range (0.0 for NaN) before decoding, and
// encoding reports invalid parts by a false result instead of throwing.
namespace datetime {

inline constexpr std::int64_t MsPerDay = 86400000;
inline constexpr double OneMillisecond = 1.0 / 86400000.0;
// The range of representable dates.
inline constexpr double MinValue = -693593.0; // 0001-01-01 00:00
inline constexpr double MaxValue = 2958465.99999999; // 9999-12-31 23:59:59.999

struct Parts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

bool isLeapYear(int year);
// 0 for a month outside 1..12.
int daysInMonth(int year, int month);
bool isValidDate(int year, int month, int day);
bool isValidTime(int hour, int minute, int second, int msec);

// Encoding: false (and `out` untouched) for invalid parts.
bool tryEncodeDate(int year, int month, int day, double &out);
bool tryEncodeTime(int hour, int minute, int second, int msec, double &out);
bool tryEncode(const Parts &parts, double &out);
// Encodes parts that the caller knows to be valid; invalid parts give 0.0.
double encode(const Parts &parts);
double encodeDate(int year, int month, int day);

// Decoding to the millisecond: the time of day is rounded to the nearest
// millisecond, carrying into the next day.
Parts decode(double value);
// 1 Sunday, 2 Monday, ... 7 Saturday.
int dayOfWeek(double value);

// The day alone (time 00:00) and the time of day alone, at millisecond resolution.
double dateOf(double value);
double timeOf(double value);

// Moves by whole calendar months, keeping the day where the target month has
// it and otherwise taking the month's last day; the time of day stays.
double incMonth(double value, int months);
// Adds whole hours or days, keeping the time of day, at millisecond resolution.
double incHour(double value, std::int64_t hours);
double incDay(double value, std::int64_t days);

// The millisecond of a count of days on the straight number line, the day at the
// floor and the fraction rounded half away from zero, carrying a full day: the key
// that compare orders by, but with no clamp to the date range, for project days of
// long networks. Beyond 10^11 days (where the count would leave 64 bits) values
// are held at that bound; NaN counts as 0.
inline std::int64_t dayKey(double value)
{
    constexpr double Limit = 1e11;
    // Whole days, the most common case, need neither floor nor rounding.
    if (value >= -Limit && value <= Limit) {
        const auto days = std::int64_t(value);
        if (double(days) == value)
            return days * MsPerDay;
    }
    if (std::isnan(value))
        value = 0.0;
    else if (value > Limit)
        value = Limit;
    else if (value < -Limit)
        value = -Limit;
    // Floor and round by integer casts, exact in this range, so the key stays inline.
    std::int64_t whole = std::int64_t(value);
    if (double(whole) > value)
        --whole;
    const double scaled = (value - double(whole)) * double(MsPerDay);
    std::int64_t msec = std::int64_t(scaled);
    if (scaled - double(msec) >= 0.5)
        ++msec;
    if (msec >= MsPerDay) {
        msec -= MsPerDay;
        ++whole;
    }
    return whole * MsPerDay + msec;
}

// Comparison at millisecond resolution: two values in the same millisecond of
// the same day are equal. -1, 0 or 1. Inline: the layout compares node times by
// the million.
inline int compare(double a, double b)
{
    // The millisecond on the straight number line within the date range, NaN as 0:
    // values before day 0 keep their true order (-0.7 before -0.2, -0.3 apart from 0.3).
    const auto key = [](double value) {
        return dayKey(std::isnan(value) ? 0.0 : std::clamp(value, MinValue, MaxValue));
    };
    const std::int64_t x = key(a);
    const std::int64_t y = key(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
inline bool same(double a, double b)
{
    return compare(a, b) == 0;
}

// The one text form of date-times, independent of the process locale:
// "yyyy-MM-dd HH:mm:ss". The time alone when the value is below 1.0, the date
// alone when it has no time of day.
QString toText(double value);
// Reads every form toText writes (also with ".zzz" milliseconds); false when the text is none of them.
bool fromText(const QString &text, double &out);

// The current local date and time; tests replace the source.
double now();
using NowSource = std::function<double()>;
// Returns the previous source; an empty source restores the system clock.
NowSource setNowSource(NowSource source);

} // namespace datetime
