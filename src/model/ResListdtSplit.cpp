// Cutting usage at the boundaries of months, days and hours.
#include "model/ResListdt.h"

#include "model/UsageCalendar.h"
#include "platform/DateTime.h"

#include <algorithm>

namespace {

// The boundaries of one unit. A unit ends at its last millisecond.
struct Family
{
    // Whether a time is the first instant of a unit; a segment starting there needs no head.
    bool (*onBoundary)(double);
    // First boundary after the time's own unit begins, where a head ends and a body may start.
    double (*nextBoundary)(double);
    // Whether a time is the last millisecond of a unit; an end there counts as complete, so the
    // body reaches it and no tail is made.
    bool (*atUnitEnd)(double);
    // Start of the unit that holds the time, where a body ends and a tail begins.
    double (*lastBoundary)(double);
    // Selects the measure for sharing quantities; the whole segment and its pieces must use the
    // same one for the shares to agree.
    bool measuredInHours;
    // Truncation level that AppendMerged uses to tell whether two pieces start in the same unit.
    int level;
};

double nextMonth(double t)
{
    return FirstDayOfMonthAfter(t, 1);
}

double startOfMonth(double t)
{
    return TruncateDateTime(t, usageunit::Month);
}

double startOfDay(double t)
{
    return TruncateDateTime(t, usageunit::Day);
}

// Truncates before adding, so 14:30 leads to the coming midnight and not to 14:30 on the next day.
double nextDay(double t)
{
    return datetime::incDay(startOfDay(t), 1);
}

double nextHour(double t)
{
    return datetime::incHour(StartOfHour(t), 1);
}

// The initialisers follow the field order of Family, and several fields share a type, so swapped
// entries could still compile.
const Family Months {IsStartOfMonth, nextMonth, IsEndOfMonth, startOfMonth, false, usageunit::Month};
const Family Days {IsStartOfDay, nextDay, IsEndOfDay, startOfDay, false, usageunit::Day};
const Family Hours {IsStartOfHour, nextHour, IsEndOfHour, StartOfHour, true, usageunit::Hour};

double measure(const TRecSource_dt &s, const Family &family, const TUsageCalendar &calendar)
{
    return family.measuredInHours ? s.GetLengthInHours(calendar) : s.GetLengthInDays(calendar);
}

// A piece of s over [start, end]: a level keeps the rate, a material takes the rate times its own length.
TRecSource_dt piece(
    const TRecSource_dt &s, double start, double end, const Family &family, const TUsageCalendar &calendar)
{
    const double length = measure(s, family, calendar);
    // GetRateForLength divides without a check, so a segment with no working time takes the rate
    // zero here.
    const double rate = length > 0.0 ? s.GetRateForLength(length) : 0.0;
    TRecSource_dt result(s.GetRecSource(), start, end);
    // A material of 12 over 6 working days has the rate 2, so a piece of 1.5 days receives 3. A
    // level is not multiplied, because it holds over any part of the interval.
    result.SetQuantity(s.GetRecSource().IsTimeBased() ? rate : rate * measure(result, family, calendar));
    return result;
}

// The head ends at the next unit's first instant, or at the segment's own end if that comes
// sooner.
std::optional<TRecSource_dt> head(const TRecSource_dt &s, const Family &family, const TUsageCalendar &calendar)
{
    if (family.onBoundary(s.GetStart()))
        return std::nullopt;
    const double end = std::min(s.GetEnd(), family.nextBoundary(s.GetStart()));
    if (datetime::compare(s.GetStart(), end) >= 0)
        return std::nullopt;
    return piece(s, s.GetStart(), end, family, calendar);
}

std::optional<TRecSource_dt> body(const TRecSource_dt &s, const Family &family, const TUsageCalendar &calendar)
{
    // For months, 20 January to 10 March gives c = 1 February and d = 1 March, leaving the head
    // before c and the tail after d.
    const double c = family.onBoundary(s.GetStart()) ? s.GetStart() : family.nextBoundary(s.GetStart());
    const double d = family.atUnitEnd(s.GetEnd()) ? s.GetEnd() : family.lastBoundary(s.GetEnd());
    // Without a whole unit inside, c is not before d: 5 to 20 February gives c = 1 March and d = 1
    // February.
    if (datetime::compare(c, d) >= 0)
        return std::nullopt;
    return piece(s, c, d, family, calendar);
}

std::optional<TRecSource_dt> tail(const TRecSource_dt &s, const Family &family, const TUsageCalendar &calendar)
{
    if (family.atUnitEnd(s.GetEnd()))
        return std::nullopt;
    // The start is held to the segment's own, since the last boundary may lie before it when both
    // ends fall in one unit.
    const double start = std::max(s.GetStart(), family.lastBoundary(s.GetEnd()));
    if (datetime::compare(start, s.GetEnd()) >= 0)
        return std::nullopt;
    return piece(s, start, s.GetEnd(), family, calendar);
}

std::vector<TRecSource_dt> cut(const TRecSource_dt &s, const Family &family, const TUsageCalendar &calendar)
{
    std::vector<TRecSource_dt> pieces;
    if (std::optional<TRecSource_dt> h = head(s, family, calendar)) {
        // Tested before the head is moved away. Without the early return, a segment inside one
        // unit, such as 5 to 20 February, would come back again as the tail and its quantity would
        // count twice.
        const bool whole = h->Contains(s);
        pieces.push_back(std::move(*h));
        // The segment ends before or at the first boundary: the head is all of it.
        if (whole)
            return pieces;
    }
    if (std::optional<TRecSource_dt> b = body(s, family, calendar))
        pieces.push_back(std::move(*b));
    if (std::optional<TRecSource_dt> t = tail(s, family, calendar))
        pieces.push_back(std::move(*t));
    return pieces;
}

// Pieces gather in a local series that replaces the destination at the end, so the destination may
// be the source itself.
void split(const TResListdt &source, TResListdt &destination, const Family &family, const TUsageCalendar &calendar)
{
    TResListdt pieces;
    for (const auto &segment : source.GetSegments())
        pieces.AppendMerged(cut(*segment, family, calendar), family.level);
    destination = std::move(pieces);
}

} // namespace

std::vector<TRecSource_dt> TRecSource_dt::CutByMonth(const TUsageCalendar &calendar) const
{
    return cut(*this, Months, calendar);
}

std::vector<TRecSource_dt> TRecSource_dt::CutByDay(const TUsageCalendar &calendar) const
{
    return cut(*this, Days, calendar);
}

std::vector<TRecSource_dt> TRecSource_dt::CutByHour(const TUsageCalendar &calendar) const
{
    return cut(*this, Hours, calendar);
}

// The single parts skip the check made in cut, so a segment from 5 to 20 February is returned
// whole by both MonthHead and MonthTail.
std::optional<TRecSource_dt> TRecSource_dt::MonthHead(const TUsageCalendar &calendar) const
{
    return head(*this, Months, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::MonthBody(const TUsageCalendar &calendar) const
{
    return body(*this, Months, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::MonthTail(const TUsageCalendar &calendar) const
{
    return tail(*this, Months, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::DayHead(const TUsageCalendar &calendar) const
{
    return head(*this, Days, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::DayBody(const TUsageCalendar &calendar) const
{
    return body(*this, Days, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::DayTail(const TUsageCalendar &calendar) const
{
    return tail(*this, Days, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::HourHead(const TUsageCalendar &calendar) const
{
    return head(*this, Hours, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::HourBody(const TUsageCalendar &calendar) const
{
    return body(*this, Hours, calendar);
}

std::optional<TRecSource_dt> TRecSource_dt::HourTail(const TUsageCalendar &calendar) const
{
    return tail(*this, Hours, calendar);
}

bool TRecSource_dt::SameStartUnit(const TRecSource_dt &other, int level) const
{
    return datetime::same(TruncateDateTime(GetStart(), level), TruncateDateTime(other.GetStart(), level));
}

// Only the first piece can share a unit with the last segment, because the later pieces of one cut
// start at later boundaries. Segments further back are not searched, so merging depends on the
// source's order.
void TResListdt::AppendMerged(std::vector<TRecSource_dt> pieces, int level)
{
    if (pieces.empty())
        return;
    auto first = pieces.begin();
    if (!m_segments.empty() && m_segments.back()->SameStartUnit(*first, level)) {
        TRecSource_dt &last = *m_segments.back();
        last.SetQuantity(last.GetQuantity() + first->GetQuantity());
        // The merged interval spans both, including a gap between them: by day, 8:00 to 10:00 with
        // 2 and 13:00 to 15:00 with 3 become 8:00 to 15:00 with 5.
        last.SetInterval(std::min(last.GetStart(), first->GetStart()), std::max(last.GetEnd(), first->GetEnd()));
        ++first;
    }
    for (; first != pieces.end(); ++first)
        m_segments.push_back(std::make_unique<TRecSource_dt>(std::move(*first)));
}

void TResListdt::SplitByMonth(TResListdt &destination, const TUsageCalendar &calendar) const
{
    split(*this, destination, Months, calendar);
}

void TResListdt::SplitByDay(TResListdt &destination, const TUsageCalendar &calendar) const
{
    split(*this, destination, Days, calendar);
}

void TResListdt::SplitByHour(TResListdt &destination, const TUsageCalendar &calendar) const
{
    split(*this, destination, Hours, calendar);
}
