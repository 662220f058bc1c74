#pragma once

#include <QString>

#include <vector>

// How the resource usage table cuts its range into columns.
enum class TResPlanMode { Day, Month, Year, Range };

// One period column of the table, from start to end (date-times).
struct TResPlanPeriod
{
    double start = 0.0;
    double end = 0.0;
};

// A label of the upper header row over the period columns first..last (counted
// from the first period column); one over both header rows has no lower labels.
struct TResPlanGroup
{
    int first = 0;
    int last = 0;
    QString text;
    bool bothRows = false;
};

struct TResPlanColumns
{
    std::vector<TResPlanPeriod> periods;
    std::vector<TResPlanGroup> groups;
    // The lower header row, one per period; empty for the modes whose groups take both rows.
    std::vector<QString> labels;
};

// The period columns of a range: each period starts where the one before ended (the
// first at the range start) and ends at the next midnight, first of a month or
// 1 January, or at the range end. Months are grouped under their year, days under
// their month.
TResPlanColumns PlanPeriodColumns(TResPlanMode mode, double start, double end);

// A use in the table: "0" near 0, an integer near a whole number, else two decimals.
QString PlanNumberText(double value);
