#pragma once

// What the resource model reads of a project calendar: its working hours per
// day and its count of working days between two date-times. The project
// calendar implements it; the usage series only read it.
class TUsageCalendar
{
public:
    virtual ~TUsageCalendar() = default;

    // Working hours of one day (24 unless the project says otherwise).
    virtual int GetHoursPerDay() const = 0;
    // Days from `from` to `to` with the rest periods removed unless `noRestDays`;
    // the fraction of a day is scaled by 86399/86400. Negative when `to` is earlier.
    virtual double WorkDaysBetweenTrimmed(double from, double to, bool noRestDays) const = 0;

protected:
    TUsageCalendar() = default;
    TUsageCalendar(const TUsageCalendar &) = default;
    TUsageCalendar &operator=(const TUsageCalendar &) = default;
};
