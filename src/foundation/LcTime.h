#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Date and time arithmetic of the calendar, the time scale and the usage series.
// Date-times are doubles of days since 30 December 1899; every equality between
// two of them is taken at millisecond resolution.
//
// Precision levels: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second, 6 millisecond.

// One date-time value.
class TLcTime
{
public:
    // The current local date and time.
    TLcTime();
    explicit TLcTime(double value);

    void Assign(const TLcTime &other) { m_value = other.m_value; }
    // Equal at millisecond resolution.
    bool operator==(const TLcTime &other) const;

    void Decode(std::uint16_t &year, std::uint16_t &month, std::uint16_t &day, std::uint16_t &hour,
        std::uint16_t &minute, std::uint16_t &second, std::uint16_t &msec) const;
    double Value() const { return m_value; }
    void SetValue(double value) { m_value = value; }

    // Day 1 at 00:00 of the month `months` after the month of `date`.
    static double FirstDayOfMonthAfter(double date, int months);

private:
    double m_value;
};

// Durations: days in the whole part, a time of day in the fraction.
class TLcWorkdur
{
public:
    // Whole days truncated toward zero; the time of day of the fraction without its sign.
    static void Decompose(double duration, int &days, std::uint16_t &hour, std::uint16_t &minute, std::uint16_t &second,
        std::uint16_t &msec);
    // Days plus the time of day; a negative day count takes the time with its own sign.
    static double Compose(int days, std::uint16_t hour, std::uint16_t minute, std::uint16_t second, std::uint16_t msec);
    // Clears the parts below the level (5 milliseconds, 4 also seconds, 3 also
    // minutes, 2 also hours; any other level nothing); the sign stays.
    static double TruncateToLevel(double duration, int level);
};

void DecodeDateTimeParts(double value, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day,
    std::uint16_t &hour, std::uint16_t &minute, std::uint16_t &second, std::uint16_t &msec);
// "yyyy", "mm" and "dd" joined by "-" where neighbours are both shown.
QString FormatDateParts(double value, bool showYear, bool showMonth, bool showDay);
// Language 0 one Chinese character, 1 the English abbreviations, other languages "".
QString WeekdayName(double value, int language);
QString DayOfMonthText(double value);
// Day 1 at 00:00:00.000 and the last day at 23:59:59.999 of the month of `value`.
void GetMonthBounds(double value, double &first, double &last);
double FirstDayOfMonthAfter(double value, int months);
// -1, 0 or 1 after truncating both to the level (0..6); other levels compare the values.
int CompareDateTimeAtLevel(double a, double b, int level);
int CompareYearMonth(double a, double b);

bool IsStartOfMonth(double value);
bool IsEndOfMonth(double value);
bool IsStartOfDay(double value);
bool IsEndOfDay(double value);
bool IsStartOfHour(double value);
bool IsEndOfHour(double value);
double StartOfHour(double value);
double EndOfHour(double value);
// Clears the parts below the level; level 6 and unknown levels keep every part to the millisecond.
double TruncateDateTime(double value, int level);
// 23:59:59 with any milliseconds.
bool IsLastSecondOfDay(double value);

// Append the last millisecond of every period that begins before `end`, the period holding `start` first.
void ListHourSteps(double start, double end, std::vector<double> &list);
void ListDaySteps(double start, double end, std::vector<double> &list);
void ListMonthSteps(double start, double end, std::vector<double> &list);
// Unit 1 months, 2 days, 3 hours; other units append nothing.
void ListTimeSteps(double start, double end, std::vector<double> &list, int unit);

// A fraction of a working day of `hoursPerDay` hours to the clock time after that many hours, and back.
double WorkdayFractionToClock(double value, int hoursPerDay);
double ClockToWorkdayFraction(double value, int hoursPerDay);

// Unix time with the date-time taken as local time in UTC+8.
std::int32_t DateTimeToUnixTime(double value);
double UnixTimeToDateTime(std::int32_t seconds);

// Dates (00:00) of the month falling on the weekday (1 Sunday .. 7 Saturday);
// empty for an invalid month or weekday.
std::vector<double> WeekdayDatesOfMonth(int year, int month, int weekday);
