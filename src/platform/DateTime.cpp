/*
 * Converts between calendar parts, text and doubles that count days, and moves such values by
 * months, days or hours. Decoding goes through toStamp, which clamps the value and splits it into
 * a day and a millisecond of that day; fromStamp joins the two again. Steps of hours and days run
 * over a millisecond count on a straight line instead, since the doubles themselves do not rise
 * with time before day 0. The source of the current time is the one piece of state that callers
 * can change.
 */
#include "platform/DateTime.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace datetime {

namespace {

using namespace std::chrono;

constexpr sys_days Epoch = sys_days {year {1899} / December / 30};

double clampValue(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, MinValue, MaxValue);
}

// Day number and millisecond of the day; the fraction is rounded to the
// millisecond and a full day carries into the next calendar day.
struct Stamp
{
    std::int64_t day = 0;
    std::int64_t msec = 0;
};

// The fraction is taken without its sign, so -1.25 becomes day -1 at 21600000 ms, which is 06:00
// on 29 December 1899.
Stamp toStamp(double value)
{
    value = clampValue(value);
    const double whole = std::trunc(value);
    Stamp stamp {std::int64_t(whole), std::llround(std::fabs(value - whole) * double(MsPerDay))};
    if (stamp.msec >= MsPerDay) {
        stamp.msec -= MsPerDay;
        ++stamp.day;
    }
    if (stamp.day > std::int64_t(MaxValue)) {
        stamp.day = std::int64_t(MaxValue);
        stamp.msec = MsPerDay - 1;
    }
    return stamp;
}

double fromStamp(std::int64_t day, std::int64_t msec)
{
    const double time = double(msec) / double(MsPerDay);
    return day < 0 ? double(day) - time : double(day) + time;
}

// A strictly ordered key: the millisecond count from the epoch on a straight time line.
std::int64_t timeLine(double value)
{
    const Stamp stamp = toStamp(value);
    return stamp.day * MsPerDay + stamp.msec;
}

double fromTimeLine(std::int64_t ms)
{
    // Rounds the day down, not towards zero, so that the millisecond left over is never negative:
    // -64800000 gives day -1 and 21600000 ms, the stamp of -1.25.
    const std::int64_t day = ms >= 0 ? ms / MsPerDay : -((-ms + MsPerDay - 1) / MsPerDay);
    const std::int64_t msec = ms - day * MsPerDay;
    return fromStamp(day, msec);
}

year_month_day civil(std::int64_t day)
{
    return year_month_day {Epoch + days {day}};
}

// One source for the whole process, shared by now and setNowSource; it starts empty, which now
// takes as the system clock.
NowSource &nowSource()
{
    static NowSource source;
    return source;
}

// The local zone's offset from UTC, read once per process: every local-time
// conversion of the C library reads the zone data again (tzset), which is slow
// and frees what another thread's conversion may be reading.
seconds localZoneOffset()
{
    static const seconds offset {QDateTime::currentDateTime().offsetFromUtc()};
    return offset;
}

double systemNow()
{
    const auto local = system_clock::now() + localZoneOffset();
    // Both points count from the system clock's own epoch, so their difference is the time since
    // 30 December 1899: local midnight on 1 January 1970 gives 25569 days.
    return fromTimeLine(duration_cast<milliseconds>(local - Epoch).count());
}

} // namespace

bool isLeapYear(int y)
{
    return year {y}.is_leap();
}

int daysInMonth(int y, int m)
{
    if (m < 1 || m > 12)
        return 0;
    const year_month_day_last last {year {y} / month {unsigned(m)} / std::chrono::last};
    return int(unsigned(last.day()));
}

bool isValidDate(int y, int m, int d)
{
    // A month outside 1..12 is caught through daysInMonth, whose 0 leaves no valid day.
    return y >= 1 && y <= 9999 && d >= 1 && d <= daysInMonth(y, m);
}

bool isValidTime(int hour, int minute, int second, int msec)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && msec >= 0
        && msec < 1000;
}

bool tryEncodeDate(int y, int m, int d, double &out)
{
    if (!isValidDate(y, m, d))
        return false;
    const sys_days date {year {y} / month {unsigned(m)} / day {unsigned(d)}};
    out = double((date - Epoch).count());
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, double &out)
{
    if (!isValidTime(hour, minute, second, msec))
        return false;
    out = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MsPerDay);
    return true;
}

bool tryEncode(const Parts &parts, double &out)
{
    // Encoded into locals first, so that `out` stays as it was when the date is valid but the time
    // is not.
    double date = 0.0;
    double time = 0.0;
    if (!tryEncodeDate(parts.year, parts.month, parts.day, date)
        || !tryEncodeTime(parts.hour, parts.minute, parts.second, parts.msec, time))
        return false;
    out = date < 0 ? date - time : date + time;
    return true;
}

double encode(const Parts &parts)
{
    double value = 0.0;
    tryEncode(parts, value);
    return value;
}

double encodeDate(int y, int m, int d)
{
    return encode({y, m, d, 0, 0, 0, 0});
}

Parts decode(double value)
{
    const Stamp stamp = toStamp(value);
    const year_month_day date = civil(stamp.day);
    const auto ms = int(stamp.msec);
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), ms / 3600000, ms / 60000 % 60,
        ms / 1000 % 60, ms % 1000};
}

int dayOfWeek(double value)
{
    // c_encoding counts from Sunday as 0; day 0, a Saturday, gives 7.
    const weekday wd {Epoch + days {toStamp(value).day}};
    return int(wd.c_encoding()) + 1;
}

double dateOf(double value)
{
    return double(toStamp(value).day);
}

double timeOf(double value)
{
    return double(toStamp(value).msec) / double(MsPerDay);
}

double incMonth(double value, int months)
{
    const Stamp stamp = toStamp(value);
    const year_month_day date = civil(stamp.day);
    // Month arithmetic on a 64-bit month index keeps huge steps from wrapping.
    std::int64_t index = std::int64_t(int(date.year())) * 12 + (unsigned(date.month()) - 1) + months;
    // The bounds are January of year 1 and December of 9999, so the encoding below always gets a
    // valid date. One month on from 31 January 2024 the index is 24289: year 2024, month 2, and
    // the day is cut from 31 to 29.
    index = std::clamp<std::int64_t>(index, 12, 9999LL * 12 + 11);
    const int y = int(index / 12);
    const int m = int(index % 12) + 1;
    const int d = std::min(int(unsigned(date.day())), daysInMonth(y, m));
    double result = 0.0;
    tryEncodeDate(y, m, d, result);
    // Not a plain sum, as the step may have crossed day 0, where the time changes sign.
    return fromStamp(std::int64_t(result), stamp.msec);
}

double incHour(double value, std::int64_t hours)
{
    // The whole date range spans under 88 million hours, so a larger step ends at a bound either
    // way, and the limit keeps the product within 64 bits.
    hours = std::clamp<std::int64_t>(hours, -100000000LL, 100000000LL);
    return clampValue(fromTimeLine(timeLine(value) + hours * 3600000));
}

double incDay(double value, std::int64_t days)
{
    days = std::clamp<std::int64_t>(days, -10000000LL, 10000000LL);
    return clampValue(fromTimeLine(timeLine(value) + days * MsPerDay));
}

QString toText(double value)
{
    const Parts p = decode(value);
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(p.year, 4, 10, QLatin1Char('0'))
                             .arg(p.month, 2, 10, QLatin1Char('0'))
                             .arg(p.day, 2, 10, QLatin1Char('0'));
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(p.hour, 2, 10, QLatin1Char('0'))
                             .arg(p.minute, 2, 10, QLatin1Char('0'))
                             .arg(p.second, 2, 10, QLatin1Char('0'));
    if (value < 1.0)
        return time;
    // Tested at the millisecond, not the second: day 2 plus 400 ms still prints its time, as
    // 1900-01-01 00:00:00.
    if (toStamp(value).msec == 0)
        return date;
    return date + QLatin1Char(' ') + time;
}

bool fromText(const QString &text, double &out)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(?:(\d{4})-(\d{2})-(\d{2}))?\s*(?:(\d{2}):(\d{2}):(\d{2})(?:\.(\d{3}))?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // Both halves of the pattern are optional, so blank text matches it too and has to be turned
    // away here.
    const bool hasDate = match.capturedLength(1) > 0;
    const bool hasTime = match.capturedLength(4) > 0;
    if (!hasDate && !hasTime)
        return false;
    double date = 0.0;
    double time = 0.0;
    if (hasDate
        && !tryEncodeDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), date))
        return false;
    if (hasTime
        && !tryEncodeTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
            match.capturedLength(7) > 0 ? match.captured(7).toInt() : 0, time))
        return false;
    out = date < 0 ? date - time : date + time;
    return true;
}

double now()
{
    if (const NowSource &source = nowSource())
        return source();
    return systemNow();
}

NowSource setNowSource(NowSource source)
{
    return std::exchange(nowSource(), std::move(source));
}

} // namespace datetime
