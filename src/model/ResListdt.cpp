/*
 * Measures, compares, stores and summarises dated resource usage. A segment joins a resource, with
 * its quantity, to a start and an end; a series owns a list of such segments and answers questions
 * by walking them in list order. Rates rest on lengths: working days and hours come from the
 * calendar, while months are counted by arithmetic on month indices. Saving and loading nest, the
 * series writing its count and each segment then writing its own record. The free functions at the
 * end work across several series, held by value or by pointer, through shared templates.
 */
#include "model/ResListdt.h"

#include "foundation/LcFile.h"
#include "model/UsageCalendar.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Months as year * 12 + month - 1.
constexpr std::int64_t LastMonth = 9999LL * 12 + 11;

// March 2024 gives 2024 * 12 + 2 = 24290; dividing by 12 gives back the year 2024 and the
// remainder 2, to which the inverse functions add 1 for the month.
std::int64_t monthIndex(const datetime::Parts &p)
{
    return std::int64_t(p.year) * 12 + (p.month - 1);
}

// The index must not be negative, because / and % round toward zero and would then give a wrong
// year and a month below 1.
int monthDays(std::int64_t index)
{
    return datetime::daysInMonth(int(index / 12), int(index % 12) + 1);
}

double monthFirst(std::int64_t index)
{
    return datetime::encodeDate(int(index / 12), int(index % 12) + 1, 1);
}

// The month's last millisecond.
double monthLast(std::int64_t index)
{
    return monthFirst(index) + monthDays(index) - datetime::OneMillisecond;
}

// C++ division rounds toward zero, which would miscount when the dividend is negative: -1 / 12 is
// 0, but the floor needed here is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Months with index k (year * 12 + month - 1) in [first, last) whose month is `month0` (0 January).
std::int64_t monthsNumbered(std::int64_t first, std::int64_t last, int month0)
{
    // Counts the multiples of 12 after shifting by month0, up to last - 1 and less those before
    // first. For first 24, last 37 and month0 0 this is floor(36 / 12) - floor(23 / 12) = 3 - 1 =
    // 2, the indices 24 and 36.
    return floorDiv(last - 1 - month0, 12) - floorDiv(first - 1 - month0, 12);
}

// Gregorian rule as a running count, so a difference of two calls counts a range of years: 2000
// gives 500 - 20 + 5 = 485 and 1999 gives 499 - 19 + 4 = 484, so 2000 is a leap year.
std::int64_t leapYearsUpTo(std::int64_t year)
{
    return floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400);
}

// The share of the whole months [first, last): each adds (its days less one
// millisecond) over its days, as a piece up to its last millisecond does.
double wholeMonthsShare(std::int64_t first, std::int64_t last)
{
    // Neighbouring start and end months leave nothing between them, and the caller then passes
    // first equal to last.
    if (last <= first)
        return 0.0;
    // Sum of 1 / days over the months in the range, built by month length so that the cost does
    // not grow with the range.
    double inverseDays = 0.0;
    for (int month0 : {0, 2, 4, 6, 7, 9, 11})
        inverseDays += double(monthsNumbered(first, last, month0)) / 31.0;
    for (int month0 : {3, 5, 8, 10})
        inverseDays += double(monthsNumbered(first, last, month0)) / 30.0;
    // Februaries: the years of the month indices 12y + 1 that lie in the range.
    const std::int64_t februaries = monthsNumbered(first, last, 1);
    // Smallest year y with 12y + 1 >= first; adding 11 before the floor rounds the division up.
    const std::int64_t firstYear = floorDiv(first - 1 + 11, 12);
    const std::int64_t lastYear = floorDiv(last - 2, 12);
    // A range without a February, such as March to June, gives lastYear one below firstYear, and
    // the guard keeps the leap count at zero.
    const std::int64_t leap = lastYear >= firstYear ? leapYearsUpTo(lastYear) - leapYearsUpTo(firstYear - 1) : 0;
    inverseDays += double(februaries - leap) / 28.0 + double(leap) / 29.0;
    // A month of d days adds (d - ms) / d = 1 - ms / d, so the sum is the number of months less
    // one millisecond times the summed 1 / d.
    return double(last - first) - datetime::OneMillisecond * inverseDays;
}

} // namespace

TRecSource_dt::TRecSource_dt() = default;

TRecSource_dt::TRecSource_dt(const TRecSource &source, double start, double end)
    : m_resource(source)
    , m_start(start)
    , m_end(end)
{ }

bool TRecSource_dt::operator==(const TRecSource_dt &other) const
{
    return m_resource == other.m_resource && m_start == other.m_start && m_end == other.m_end;
}

void TRecSource_dt::GetInterval(double &start, double &end) const
{
    start = m_start.Value();
    end = m_end.Value();
}

void TRecSource_dt::SetInterval(double start, double end)
{
    m_start.SetValue(start);
    m_end.SetValue(end);
}

// The -1.0 for an unknown unit is not positive, so GetRate turns it into a rate of zero for a
// material.
double TRecSource_dt::GetLength(int unit, const TUsageCalendar &calendar) const
{
    switch (unit) {
    case usageunit::Month:
        return GetLengthInMonths();
    case usageunit::Day:
        return GetLengthInDays(calendar);
    case usageunit::Hour:
        return GetLengthInHours(calendar);
    default:
        return -1.0;
    }
}

double TRecSource_dt::GetLengthInMonths() const
{
    // The piece in the start's month, the whole months between, and the piece in
    // the end's month from its first instant; counted, not stepped, so that a
    // segment over the whole date range costs no more than a short one. Months
    // are found on the number line (the floor of a value), so dates before day 0
    // count as the others do.
    const double end = m_end.Value();
    const double start = m_start.Value();
    // Written as a negation so that a NaN bound also ends here with zero.
    if (!(end > start))
        return 0.0;
    const std::int64_t startMonth = monthIndex(datetime::decode(std::floor(start)));
    // Capped at the month's last millisecond, so a segment running on into the next month adds
    // slightly less than the full fraction. From 16 January to 16 March this piece is about 16 /
    // 31, February adds about 1 and March 15 / 31, in total about 2.
    double total = (std::min(end, monthLast(startMonth)) - start) / monthDays(startMonth);
    // The last month of the date range has no successor.
    if (startMonth >= LastMonth || !(end > monthFirst(startMonth + 1)))
        return total;
    // At least startMonth + 1, since end lies past that month's first instant. Capping at the
    // largest date keeps decode within the range.
    const std::int64_t endMonth = monthIndex(datetime::decode(std::floor(std::min(end, datetime::MaxValue))));
    total += wholeMonthsShare(startMonth + 1, endMonth);
    // An end exactly on the first instant of a month adds nothing for that month.
    if (end > monthFirst(endMonth))
        total += (std::min(end, monthLast(endMonth)) - monthFirst(endMonth)) / monthDays(endMonth);
    return total;
}

double TRecSource_dt::GetLengthInDays(const TUsageCalendar &calendar) const
{
    return calendar.WorkDaysBetweenTrimmed(m_start.Value(), m_end.Value(), false);
}

double TRecSource_dt::GetLengthInHours(const TUsageCalendar &calendar) const
{
    return GetLengthInDays(calendar) * double(calendar.GetHoursPerDay());
}

// A material's length is raised to at least one unit, so short use does not inflate the rate: 12
// over 4 days is 3 per day, but 12 over half a day stays 12, not 24.
double TRecSource_dt::GetRate(int unit, const TUsageCalendar &calendar) const
{
    if (m_resource.IsTimeBased())
        return GetQuantity();
    const double length = GetLength(unit, calendar);
    if (!(length > 0.0))
        return 0.0;
    return GetQuantity() / std::max(length, 1.0);
}

// A material is shared out in proportion to working days: 12 over 4 days gives 3 for one day. A
// segment without working days gives zero even for a level, because that test comes first and also
// guards the division.
double TRecSource_dt::GetQuantityForDays(double days, const TUsageCalendar &calendar) const
{
    const double ownDays = GetLengthInDays(calendar);
    if (!(ownDays > 0.0))
        return 0.0;
    if (m_resource.IsTimeBased())
        return GetQuantity();
    return days / ownDays * GetQuantity();
}

double TRecSource_dt::GetRateForLength(double length) const
{
    if (m_resource.IsTimeBased())
        return GetQuantity();
    return GetQuantity() / length;
}

bool TRecSource_dt::Contains(const TRecSource_dt &other) const
{
    return datetime::compare(GetStart(), other.GetStart()) <= 0 && datetime::compare(GetEnd(), other.GetEnd()) >= 0;
}

bool TRecSource_dt::LiesWithin(double from, double to) const
{
    return datetime::compare(from, GetStart()) <= 0 && datetime::compare(to, GetEnd()) >= 0;
}

void TRecSource_dt::SaveToFile(ByteWriter &out) const
{
    // Record version; LoadFromFile must read the version, the resource and the two dates in this
    // same order.
    out.writeInt32(0);
    m_resource.SaveToFile(out);
    TLcFile::WriteDoubleList({m_start.Value(), m_end.Value()}, out);
}

void TRecSource_dt::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    m_resource.LoadFromFile(in);
    std::vector<double> interval(2, 0.0);
    TLcFile::ReadDoubleList(interval, in);
    // Held to the date range, so no measure walks far beyond it.
    SetInterval(std::clamp(interval[0], datetime::MinValue, datetime::MaxValue),
        std::clamp(interval[1], datetime::MinValue, datetime::MaxValue));
}

// When both are blank, b is returned, so a blank result means that neither had a named resource.
TRecSource_dt EarlierSegment(const TRecSource_dt &a, const TRecSource_dt &b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a.GetStart() < b.GetStart() ? a : b;
}

TResListdt::TResListdt(const TResListdt &other)
{
    Assign(other);
}

TResListdt &TResListdt::operator=(const TResListdt &other)
{
    Assign(other);
    return *this;
}

void TResListdt::Assign(const TResListdt &other)
{
    // Clearing first would destroy the segments about to be copied if both were the same series.
    if (&other == this)
        return;
    m_segments.clear();
    // Each segment is cloned, so later changes to one series do not reach the other.
    for (const auto &segment : other.m_segments)
        m_segments.push_back(std::make_unique<TRecSource_dt>(*segment));
}

bool TResListdt::operator==(const TResListdt &other) const
{
    return std::equal(m_segments.begin(), m_segments.end(), other.m_segments.begin(), other.m_segments.end(),
        [](const auto &a, const auto &b) { return *a == *b; });
}

TRecSource TResListdt::GetRecSource() const
{
    if (m_segments.empty())
        return TRecSource();
    return m_segments.front()->GetRecSource();
}

QString TResListdt::GetName() const
{
    return GetRecSource().name;
}

QString TResListdt::GetNumber() const
{
    return GetRecSource().GetNumber();
}

// InsertSegment calls this so that the existing segments share the definition of the one being
// added.
void TResListdt::UpdateRecSource(const TRecSource &source)
{
    if (GetNumber() != source.GetNumber())
        return;
    for (auto &segment : m_segments) {
        // A fresh copy for each segment, because the quantity set next differs from one to
        // another.
        TRecSource updated = source;
        updated.SetQuantity(segment->GetQuantity());
        segment->SetRecSource(updated);
    }
}

void TResListdt::AddSegment(const TRecSource &source, double start, double end)
{
    m_segments.push_back(std::make_unique<TRecSource_dt>(source, start, end));
}

void TResListdt::AppendCopy(const TRecSource_dt &segment)
{
    m_segments.push_back(std::make_unique<TRecSource_dt>(segment));
}

// Starts from zero, so an empty series, or one with only negative quantities, gives 0.0.
double TResListdt::GetMaxQuantity() const
{
    double largest = 0.0;
    for (const auto &segment : m_segments)
        largest = std::max(largest, segment->GetQuantity());
    return largest;
}

double TResListdt::GetMaxRate(int unit, const TUsageCalendar &calendar) const
{
    double largest = 0.0;
    for (const auto &segment : m_segments)
        largest = std::max(largest, segment->GetRate(unit, calendar));
    return largest;
}

// Divides the sums instead of averaging the rates, so long segments weigh more: 10 over 2 days and
// 30 over 3 days give 40 / 5 = 8, not the mean 7.5 of the rates 5 and 10. Lengths under one unit
// are not raised here as they are in GetRate.
double TResListdt::GetAverageRate(int unit, const TUsageCalendar &calendar) const
{
    double quantity = 0.0;
    double length = 0.0;
    for (const auto &segment : m_segments) {
        quantity += segment->GetQuantity();
        length += segment->GetLength(unit, calendar);
    }
    // No usage time, no average: the chart then shows no unbalance coefficient.
    if (!(length > 0.0))
        return 0.0;
    return quantity / length;
}

std::vector<TRecSource_dt> TResListdt::GetSegmentsAboveRate(
    double threshold, int unit, const TUsageCalendar &calendar) const
{
    std::vector<TRecSource_dt> above;
    for (const auto &segment : m_segments) {
        if (segment->GetRate(unit, calendar) > threshold)
            above.push_back(*segment);
    }
    return above;
}

// Quantities 5, 3 and 2 become 5, 8 and 10 with their intervals unchanged. Levels are not summed;
// for them the destination is replaced, whereas totals are added after what it already holds.
void TResListdt::MakeCumulative(TResListdt &destination) const
{
    if (GetRecSource().IsTimeBased()) {
        destination.Assign(*this);
        return;
    }
    // Collected first so that a series made cumulative into itself reads only its own segments.
    std::vector<TRecSource_dt> totals;
    double running = 0.0;
    for (const auto &segment : m_segments) {
        running += segment->GetQuantity();
        TRecSource_dt copy(*segment);
        copy.SetQuantity(running);
        totals.push_back(std::move(copy));
    }
    for (const TRecSource_dt &segment : totals)
        destination.AppendCopy(segment);
}

TRecSource_dt TResListdt::GetEarliestSegment() const
{
    // Points into the owned list, which does not change during the loop; the caller receives a
    // copy.
    const TRecSource_dt *earliest = nullptr;
    for (const auto &segment : m_segments) {
        if (!earliest || segment->GetStart() < earliest->GetStart())
            earliest = segment.get();
    }
    return earliest ? *earliest : TRecSource_dt();
}

// Zero is also the floor, so ends before day 0 do not show.
double TResListdt::GetLastUseDate() const
{
    double last = 0.0;
    for (const auto &segment : m_segments) {
        if (segment->GetQuantity() > 0.0)
            last = std::max(last, segment->GetEnd());
    }
    return last;
}

void TResListdt::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(std::int32_t(m_segments.size()));
    for (const auto &segment : m_segments)
        segment->SaveToFile(out);
}

void TResListdt::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    // Every segment record takes at least its 4-byte version.
    ReadBoundedList(
        in, TLcFile::ReadCount(in, 4),
        [](ByteReader &in) {
            auto segment = std::make_unique<TRecSource_dt>();
            segment->LoadFromFile(in);
            return segment;
        },
        [this](std::unique_ptr<TRecSource_dt> segment) { m_segments.push_back(std::move(segment)); });
}

namespace {

const TResListdt &deref(const TResListdt &series)
{
    return series;
}

// The two overloads let one template serve both kinds of list; the pointer must not be null.
const TResListdt &deref(const std::unique_ptr<TResListdt> &series)
{
    return *series;
}

template <typename List> TRecSource_dt earliestOf(const List &list)
{
    if (list.empty())
        return TRecSource_dt();
    TRecSource_dt result = deref(list.front()).GetEarliestSegment();
    // Visiting the first series again is harmless, since equal starts return the same segment.
    // Among series with equal starts the later one wins.
    for (const auto &series : list)
        result = EarlierSegment(result, deref(series).GetEarliestSegment());
    return result;
}

// Places each row before the first one with a later date, which keeps the order only if the rows
// were ordered on entry. A row whose text does not parse is passed over. A series with no positive
// quantity still gets a row, dated 0.0.
template <typename List> void insertRows(const List &list, std::vector<TLastUseRow> &rows)
{
    for (const auto &entry : list) {
        const TResListdt &series = deref(entry);
        const double last = series.GetLastUseDate();
        // Compared at millisecond resolution, so that a text that reads back a
        // hair later than the value it was written from never counts as later.
        const auto later = std::find_if(rows.begin(), rows.end(), [last](const TLastUseRow &row) {
            double value = 0.0;
            return datetime::fromText(row[2], value) && datetime::compare(value, last) > 0;
        });
        rows.insert(later, TLastUseRow {QString(), series.GetName(), datetime::toText(last)});
    }
}

} // namespace

TRecSource_dt GetEarliestSegmentOf(const std::vector<TResListdt> &list)
{
    return earliestOf(list);
}

TRecSource_dt GetEarliestSegmentOf(const std::vector<std::unique_ptr<TResListdt>> &list)
{
    return earliestOf(list);
}

void InsertLastUseRows(const std::vector<TResListdt> &list, std::vector<TLastUseRow> &rows)
{
    insertRows(list, rows);
}

void InsertLastUseRows(const std::vector<std::unique_ptr<TResListdt>> &list, std::vector<TLastUseRow> &rows)
{
    insertRows(list, rows);
}
