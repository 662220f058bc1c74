#pragma once

#include "model/UsageCalendar.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// A project calendar for tests: working hours per day and rest periods
// [from, to) that a day count leaves out, counted as the real calendar counts them.
class FakeCalendar : public TUsageCalendar
{
public:
    explicit FakeCalendar(int hoursPerDay = 24, std::vector<std::pair<double, double>> restPeriods = {})
        : m_hoursPerDay(hoursPerDay)
        , m_rest(std::move(restPeriods))
    { }

    void addRestPeriod(double from, double to) { m_rest.emplace_back(from, to); }
    void setHoursPerDay(int hours) { m_hoursPerDay = hours; }

    int GetHoursPerDay() const override { return m_hoursPerDay; }

    double WorkDaysBetweenTrimmed(double from, double to, bool noRestDays) const override
    {
        const double difference = dateToDay(to, noRestDays) - dateToDay(from, noRestDays);
        const double whole = std::trunc(difference);
        return whole + (difference - whole) * 86399.0 / 86400.0;
    }

private:
    // Days since the calendar's start with the rest time before `t` removed.
    double dateToDay(double t, bool noRestDays) const
    {
        double day = t - m_start;
        if (!noRestDays) {
            for (const auto &[from, to] : m_rest)
                day -= std::max(0.0, std::min(t, to) - from);
        }
        return day;
    }

    int m_hoursPerDay;
    std::vector<std::pair<double, double>> m_rest;
    double m_start = 0.0;
};
