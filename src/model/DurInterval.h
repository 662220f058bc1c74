#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

class TPrjCalendar;

// One date range of the time axis with a scale of its own, in millimetres per
// working hour; scale 0 squeezes the range to zero width. Id 0 marks ranges of the
// user and the zoom commands; the document tags the ranges that squeeze rest periods.
class Tdurinterval_x
{
public:
    Tdurinterval_x() = default;
    Tdurinterval_x(double start, double end, double scale, std::int32_t id)
        : Start(start)
        , End(end)
        , Scale(scale)
        , Id(id)
    { }
    // The scale given in millimetres per day of the calendar's working hours.
    Tdurinterval_x(double start, double end, double scalePerDayMm, std::int32_t id, const TPrjCalendar &calendar);

    void SetDefaults() { *this = Tdurinterval_x(); }
    double GetStart() const { return Start; }
    void GetRange(double &start, double &end) const;
    double GetScale() const { return Scale; }
    // Screen pixels per day.
    double GetScalePerDay(const TPrjCalendar &calendar) const;
    void SetScaleFromPixelsPerDay(double pixelsPerDay, const TPrjCalendar &calendar);

    void Assign(const Tdurinterval_x &other) { *this = other; }
    // Ends and scale to 10 decimals, the ids exactly.
    bool IsEqual(const Tdurinterval_x &other) const;

    // 0 same range, 1 before the other, 2 after it, 3 overlaps its beginning, 4 its
    // end, 5 contains it, 6 lies inside it; -1 only for values that are not numbers.
    int Relation(double otherStart, double otherEnd) const;
    // Appends the parts of `range` that `interval` decides, each with the scale that
    // applies there, and returns what is left of `range` for the ranges that follow
    // (the empty mark when nothing is left).
    static Tdurinterval_x SplitBy(
        const Tdurinterval_x &range, const Tdurinterval_x &interval, std::vector<Tdurinterval_x> &output);
    // Start and end -1.0, scale 0, id 0.
    static Tdurinterval_x EmptyMark() { return Tdurinterval_x(-1.0, -1.0, 0.0, 0); }

    void SaveToFile(ByteWriter &out) const;
    // Returns the version read.
    std::uint32_t LoadFromFile(ByteReader &in);
    // The oldest record: three doubles, of which only the scale is kept.
    void LoadOldFromFile(ByteReader &in);

    // Bytes of the record SaveToFile writes.
    static constexpr qsizetype RecordSize = 32;

    double Start = 0.0;
    double End = 0.0;
    double Scale = 0.15;
    std::int32_t Id = 0;
};

// The horizontal time axis of the time-scaled views: a default scale and ordered,
// non-overlapping ranges with scales of their own. Maps calendar-day offsets from
// the calendar's start date to screen pixels (before the view's zoom) and back.
class Tlistdurinterval_x
{
public:
    static constexpr double StandardScale = 0.15; // millimetres per working hour

    void SetDefaults();
    void Assign(const Tlistdurinterval_x &other) { *this = other; }
    bool IsEqual(const Tlistdurinterval_x &other) const;

    std::vector<Tdurinterval_x> GetIntervals() const { return Intervals; }
    double GetDefaultScale() const { return DefaultScale; }
    // Screen pixels per day.
    double GetDefaultScalePerDay(const TPrjCalendar &calendar) const;
    // A value that is not positive leaves the scale as it was: every position is
    // divided by it.
    void SetDefaultScaleFromPixelsPerDay(double pixelsPerDay, const TPrjCalendar &calendar);

    double DayToX(double offset, const TPrjCalendar &calendar) const;
    double XToDay(double x, const TPrjCalendar &calendar) const;
    double XDistance(double offsetA, double offsetB, const TPrjCalendar &calendar) const;
    // Screen pixels per day at a date.
    double GetScaleAt(double date, const TPrjCalendar &calendar) const;
    // Segments of constant scale covering the range, in ascending order.
    std::vector<Tdurinterval_x> SplitRange(double start, double end, const TPrjCalendar &calendar) const;

    // Both dates below 0 set the default scale. A range equal to one held changes
    // that range's scale; one that overlaps a range held is refused (false).
    bool AddInterval(double start, double end, double pixelsPerDay, std::int32_t id, const TPrjCalendar &calendar);
    // A bad index is reported and changes nothing.
    void RemoveAt(int index);
    void RemoveById(std::int32_t id);

    void SaveToFile(ByteWriter &out) const;
    // Returns the version read.
    std::uint32_t LoadFromFile(ByteReader &in);
    void LoadOldFromFile(ByteReader &in);

    std::vector<Tdurinterval_x> Intervals;
    double DefaultScale = StandardScale;

private:
    void ReadRanges(ByteReader &in, bool oldRecords);
    // A damaged record may hold a default scale that is not positive.
    void TakeDefaultScale(double scale);
};
