/*
 * Divides a time span into plan columns by day, month or year, or takes it as one range. Dates are
 * day numbers with the time of day as the fraction. The span is cut at calendar boundaries; for
 * days and months each larger period becomes a group and is cut again into labelled columns.
 * Groups refer to their periods by index.
 */
#include "dialogs/resource/ResPlanPeriods.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>

namespace {

// The result is later than the argument even at midnight: 45000.0 and 45000.75 both give 45001.0.
double NextMidnight(double date)
{
    return std::floor(date) + 1.0;
}

double NextMonth(double date)
{
    return TLcTime::FirstDayOfMonthAfter(date, 1);
}

// Thirteen minus the month leads to the next January: 10 months on from March, 1 from December.
double NextYear(double date)
{
    return TLcTime::FirstDayOfMonthAfter(date, 13 - datetime::decode(date).month);
}

QString DateText(double date)
{
    const datetime::Parts p = datetime::decode(date);
    return QStringLiteral("%1年%2月%3日").arg(p.year).arg(p.month).arg(p.day);
}

// Cuts start..end at the boundaries `next` gives; the periods are made while their
// start lies before the end.
template <typename Next> std::vector<TResPlanPeriod> Cut(double start, double end, Next next)
{
    // `next` must return more than it is given, or the loop would not end. Cut at midnights,
    // 45000.75 to 45002.25 gives periods ending at 45001, 45002 and 45002.25; a start at or past
    // the end gives none.
    std::vector<TResPlanPeriod> periods;
    for (double from = start; from < end;) {
        const double to = std::min(next(from), end);
        periods.push_back({from, to});
        from = to;
    }
    return periods;
}

// The outer periods as groups of the upper row, each cut again into the inner periods.
template <typename Inner, typename GroupText, typename LabelText>
void AddNested(TResPlanColumns &columns, const std::vector<TResPlanPeriod> &outer, Inner inner, GroupText groupText,
    LabelText labelText)
{
    for (const TResPlanPeriod &group : outer) {
        // Both group bounds are inclusive indexes. Periods from Cut are not empty, so each group
        // gets at least one column.
        const int first = int(columns.periods.size());
        for (const TResPlanPeriod &period : Cut(group.start, group.end, inner)) {
            columns.periods.push_back(period);
            columns.labels.push_back(labelText(period.start));
        }
        columns.groups.push_back({first, int(columns.periods.size()) - 1, groupText(group.start), false});
    }
}

} // namespace

// Year and Range have no inner row: each period is its own group, the labels stay empty and the
// group's flag is true. Range adds its period even when the start is not before the end, where the
// other modes return no columns.
TResPlanColumns PlanPeriodColumns(TResPlanMode mode, double start, double end)
{
    TResPlanColumns columns;
    const auto year = [](double date) { return QStringLiteral("%1年").arg(datetime::decode(date).year); };
    switch (mode) {
    case TResPlanMode::Day:
        AddNested(columns, Cut(start, end, NextMonth), NextMidnight,
            [](double date) {
                const datetime::Parts p = datetime::decode(date);
                return QStringLiteral("%1年%2月").arg(p.year).arg(p.month);
            },
            [](double date) { return QString::number(datetime::decode(date).day); });
        break;
    case TResPlanMode::Month:
        AddNested(columns, Cut(start, end, NextYear), NextMonth, year,
            [](double date) { return QStringLiteral("%1月").arg(datetime::decode(date).month); });
        break;
    case TResPlanMode::Year:
        columns.periods = Cut(start, end, NextYear);
        for (int i = 0; i < int(columns.periods.size()); ++i)
            columns.groups.push_back({i, i, year(columns.periods[std::size_t(i)].start), true});
        break;
    case TResPlanMode::Range:
        columns.periods.push_back({start, end});
        columns.groups.push_back({0, 0, DateText(start) + QLatin1Char('-') + DateText(end), true});
        break;
    }
    return columns;
}

QString PlanNumberText(double value)
{
    return FormatNumber(value, 8, 2, false);
}
