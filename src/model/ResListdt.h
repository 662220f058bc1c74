#pragma once

#include "foundation/LcTime.h"
#include "model/RecSource.h"
#include "platform/Bytes.h"

#include <QString>

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class TUsageCalendar;
struct TOverlapCut;

// Length units of usage, the same codes as the truncation levels: 1 month, 2 day, 3 hour.
namespace usageunit {
inline constexpr int Month = 1;
inline constexpr int Day = 2;
inline constexpr int Hour = 3;
} // namespace usageunit

// One resource used over one interval. For a time-based resource the quantity is
// a level held over the whole interval; for a material it is a total spread
// evenly over the calendar's days of the interval. Nothing forces the start
// before the end; the measures say what an empty or reversed interval gives.
class TRecSource_dt
{
public:
    // The default resource over the current instant.
    TRecSource_dt();
    TRecSource_dt(const TRecSource &source, double start, double end);

    void Assign(const TRecSource_dt &other) { *this = other; }
    // Equal resources, and starts and ends equal at millisecond resolution.
    bool operator==(const TRecSource_dt &other) const;

    bool IsEmpty() const { return m_resource.IsEmpty(); }
    const QString &GetNumber() const { return m_resource.GetNumber(); }
    const TRecSource &GetRecSource() const { return m_resource; }
    // Takes the definition with its quantity.
    void SetRecSource(const TRecSource &source) { m_resource = source; }
    double GetQuantity() const { return m_resource.GetQuantity(); }
    void SetQuantity(double quantity) { m_resource.SetQuantity(quantity); }
    void GetInterval(double &start, double &end) const;
    void SetInterval(double start, double end);
    double GetStart() const { return m_start.Value(); }
    double GetEnd() const { return m_end.Value(); }

    // Length in a unit (1 months, 2 days, 3 hours); -1.0 for any other unit.
    double GetLength(int unit, const TUsageCalendar &calendar) const;
    // Calendar months, each month's share by its own days; rest days count.
    double GetLengthInMonths() const;
    // The calendar's working days, rest periods removed and day fractions trimmed.
    double GetLengthInDays(const TUsageCalendar &calendar) const;
    double GetLengthInHours(const TUsageCalendar &calendar) const;
    // Quantity per unit: a time-based level as it is; a material over at least one unit.
    double GetRate(int unit, const TUsageCalendar &calendar) const;
    // The share of the quantity on `days` of the segment's days (a level stays whole).
    double GetQuantityForDays(double days, const TUsageCalendar &calendar) const;
    // The level, or the quantity over a length the caller knows to be positive.
    double GetRateForLength(double length) const;
    // At millisecond resolution: the other interval lies within this one.
    bool Contains(const TRecSource_dt &other) const;
    // At millisecond resolution: this interval lies within [from, to].
    bool LiesWithin(double from, double to) const;

    void SaveToFile(ByteWriter &out) const;
    // A negative version leaves the segment as it was.
    void LoadFromFile(ByteReader &in);

    // Merging. The pieces that replace the series' segment `a` when the usage `b`
    // is added, cut at every boundary from the earlier start to the end of `a`,
    // each with the shares of a and b it lies in and a's definition; the part of
    // b after a's end is the remainder.
    static TOverlapCut CutOverlap(const TRecSource_dt &a, const TRecSource_dt &b, const TUsageCalendar &calendar);
    // Whether `s` meets the window (from, to); `pieces` then receives the parts
    // of s before and after the window with their shares.
    static bool CutOutWindow(const TRecSource_dt &s, double from, double to, const TUsageCalendar &calendar,
        std::vector<TRecSource_dt> &pieces);

    // Splitting into a head up to the first boundary of the unit, a body of whole
    // units and a tail after the last boundary; one to three pieces, or none for
    // an interval that does not go forward.
    std::vector<TRecSource_dt> CutByMonth(const TUsageCalendar &calendar) const;
    std::vector<TRecSource_dt> CutByDay(const TUsageCalendar &calendar) const;
    std::vector<TRecSource_dt> CutByHour(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> MonthHead(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> MonthBody(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> MonthTail(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> DayHead(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> DayBody(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> DayTail(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> HourHead(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> HourBody(const TUsageCalendar &calendar) const;
    std::optional<TRecSource_dt> HourTail(const TUsageCalendar &calendar) const;
    // Both starts, truncated to the level, are equal at millisecond resolution.
    bool SameStartUnit(const TRecSource_dt &other, int level) const;

private:
    TRecSource m_resource;
    TLcTime m_start;
    TLcTime m_end;
};

struct TOverlapCut
{
    std::vector<TRecSource_dt> pieces;
    std::optional<TRecSource_dt> remainder;
};

// A copy of the segment that begins first; a named segment wins over a blank
// one, and of equal starts the second wins.
TRecSource_dt EarlierSegment(const TRecSource_dt &a, const TRecSource_dt &b);

// The usage of one resource over the project: a list of segments that the series owns.
class TResListdt
{
public:
    using Segments = std::list<std::unique_ptr<TRecSource_dt>>;

    TResListdt() = default;
    TResListdt(const TResListdt &other);
    TResListdt &operator=(const TResListdt &other);
    TResListdt(TResListdt &&) noexcept = default;
    TResListdt &operator=(TResListdt &&) noexcept = default;
    ~TResListdt() = default;

    void Assign(const TResListdt &other);
    bool operator==(const TResListdt &other) const;
    void Clear() { m_segments.clear(); }

    const Segments &GetSegments() const { return m_segments; }
    std::size_t Count() const { return m_segments.size(); }

    // The first segment's definition with its quantity; the default one for an empty series.
    TRecSource GetRecSource() const;
    QString GetName() const;
    QString GetNumber() const;
    // For a definition of the series' number: every segment takes its id, texts
    // and unit price and keeps its own quantity. Another number changes nothing.
    void UpdateRecSource(const TRecSource &source);
    void AddSegment(const TRecSource &source, double start, double end);
    void AppendCopy(const TRecSource_dt &segment);

    // Merges a copy of `segment` so that overlapping usage adds up.
    void AddUsage(const TRecSource_dt &segment, const TUsageCalendar &calendar);
    // Removes the usage between from and to from every segment.
    void ClearWindow(double from, double to, const TUsageCalendar &calendar);
    // Puts a copy of `segment` in place of the usage it covers; refuses, with a
    // message, a segment of another resource number than a non-empty series'.
    void InsertSegment(const TRecSource_dt &segment, const TUsageCalendar &calendar);

    // `destination` is replaced by this series cut at the boundaries of months,
    // days or hours, pieces starting in one unit merged; this series stays.
    void SplitByMonth(TResListdt &destination, const TUsageCalendar &calendar) const;
    void SplitByDay(TResListdt &destination, const TUsageCalendar &calendar) const;
    void SplitByHour(TResListdt &destination, const TUsageCalendar &calendar) const;
    // Appends the pieces, the first one merged into the last segment when both start in the same unit.
    void AppendMerged(std::vector<TRecSource_dt> pieces, int level);

    double GetMaxQuantity() const;
    double GetMaxRate(int unit, const TUsageCalendar &calendar) const;
    // Total quantity over total length; 0.0 when the lengths add up to nothing.
    double GetAverageRate(int unit, const TUsageCalendar &calendar) const;
    // Copies of the segments whose rate exceeds the threshold, in list order.
    std::vector<TRecSource_dt> GetSegmentsAboveRate(double threshold, int unit, const TUsageCalendar &calendar) const;
    // Appends running totals to `destination`; a time-based series is copied as it is.
    void MakeCumulative(TResListdt &destination) const;
    TRecSource_dt GetEarliestSegment() const;
    // The latest end of a segment with a positive quantity, else 0.0.
    double GetLastUseDate() const;

    void SaveToFile(ByteWriter &out) const;
    // Appends the segments of the record; a negative version reads nothing more.
    void LoadFromFile(ByteReader &in);

private:
    Segments m_segments;
};

// The earliest non-blank segment over all series; a default segment for an empty list.
TRecSource_dt GetEarliestSegmentOf(const std::vector<TResListdt> &list);
TRecSource_dt GetEarliestSegmentOf(const std::vector<std::unique_ptr<TResListdt>> &list);

// A row of the last-use table: an empty text, the resource name and the date-time text.
using TLastUseRow = std::array<QString, 3>;
// Inserts one row per series, keeping the rows ordered by date; a row goes after those of an equal date.
void InsertLastUseRows(const std::vector<TResListdt> &list, std::vector<TLastUseRow> &rows);
void InsertLastUseRows(const std::vector<std::unique_ptr<TResListdt>> &list, std::vector<TLastUseRow> &rows);
