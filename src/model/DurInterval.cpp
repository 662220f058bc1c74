/*
 * Maps day offsets on a time axis to horizontal positions and back, where some date ranges are
 * stretched or squeezed against a default scale. Scales are held per working hour and pass through
 * the calendar's hours per day whenever pixels per day are given or asked for. AddInterval keeps
 * the ranges ascending and free of overlap, which DayToX, XToDay and SplitRange rely on as they
 * walk them from the left. Relation supplies the comparison for both inserting and splitting.
 * Loading converts the scales of older records to the current unit.
 */
#include "model/DurInterval.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "model/PrjCalendar.h"
#include "platform/Notify.h"

#include <cmath>

namespace {

// Written by both the range and the list record, and each loader branches on it separately, so a
// new value has to be handled in both.
constexpr std::int32_t RecordVersion = 4;

} // namespace

// Tdurinterval_x

Tdurinterval_x::Tdurinterval_x(
    double start, double end, double scalePerDayMm, std::int32_t id, const TPrjCalendar &calendar)
    : Start(start)
    , End(end)
    , Scale(scalePerDayMm / calendar.GetHoursPerDay())
    , Id(id)
{ }

void Tdurinterval_x::GetRange(double &start, double &end) const
{
    start = Start;
    end = End;
}

// With 8 working hours a day a scale of 0.15 makes 1.2 millimetres per day, which is then
// converted to pixels.
double Tdurinterval_x::GetScalePerDay(const TPrjCalendar &calendar) const
{
    return MmToScreenPixels(Scale * calendar.GetHoursPerDay());
}

void Tdurinterval_x::SetScaleFromPixelsPerDay(double pixelsPerDay, const TPrjCalendar &calendar)
{
    Scale = ScreenPixelsToMm(pixelsPerDay) / calendar.GetHoursPerDay();
}

bool Tdurinterval_x::IsEqual(const Tdurinterval_x &other) const
{
    return SameDouble(Start, other.Start, 10) && SameDouble(End, other.End, 10) && SameDouble(Scale, other.Scale, 10)
        && Id == other.Id;
}

// The order of the tests matters. Equality within 8 decimals comes first, or equal ranges would
// count as containing each other. Ranges that merely touch are before or after, not overlapping: 0
// to 5 against 5 to 10 gives 1. A shared end falls to the last two tests: against 0 to 5, 0 to 10
// gives 5 and 0 to 3 gives 6.
int Tdurinterval_x::Relation(double otherStart, double otherEnd) const
{
    if (SameDouble(Start, otherStart, 8) && SameDouble(End, otherEnd, 8))
        return 0;
    if (End <= otherStart)
        return 1;
    if (Start >= otherEnd)
        return 2;
    if (Start < otherStart && End > otherStart && End < otherEnd)
        return 3;
    if (End > otherEnd && Start > otherStart && Start < otherEnd)
        return 4;
    if (Start <= otherStart && End >= otherEnd)
        return 5;
    if (Start >= otherStart && End <= otherEnd)
        return 6;
    return -1;
}

// The relation is that of the range to the interval. Splitting 0 to 30 at scale 0.15 by an
// interval 10 to 20 at scale 0 is case 5: it appends 0 to 10 at 0.15 and 10 to 20 at 0, and
// returns 20 to 30 at 0.15. If both start together, the first of these parts has zero length.
Tdurinterval_x Tdurinterval_x::SplitBy(
    const Tdurinterval_x &range, const Tdurinterval_x &interval, std::vector<Tdurinterval_x> &output)
{
    const double rs = range.Start;
    const double re = range.End;
    const double is = interval.Start;
    const double ie = interval.End;
    switch (range.Relation(is, ie)) {
    case 0:
        output.push_back(interval);
        return EmptyMark();
    case 1:
        output.push_back(range);
        return EmptyMark();
    case 2:
        // The interval lies wholly before the range, so it decides nothing and the range goes on
        // to the next interval unchanged.
        return range;
    case 3:
        output.emplace_back(rs, is, range.Scale, 0);
        output.emplace_back(is, re, interval.Scale, 0);
        return EmptyMark();
    case 4:
        output.emplace_back(rs, ie, interval.Scale, 0);
        return Tdurinterval_x(ie, re, range.Scale, 0);
    case 5:
        output.emplace_back(rs, is, range.Scale, 0);
        output.emplace_back(is, ie, interval.Scale, 0);
        return Tdurinterval_x(ie, re, range.Scale, 0);
    case 6:
        output.emplace_back(rs, re, interval.Scale, 0);
        return EmptyMark();
    default:
        return EmptyMark();
    }
}

void Tdurinterval_x::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(RecordVersion);
    out.writeDouble(Start);
    out.writeDouble(End);
    out.writeDouble(Scale);
    out.writeInt32(Id);
}

// A version below 2 reads nothing further and leaves the range as it was. Callers that need to
// know this can look at the returned version.
std::uint32_t Tdurinterval_x::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version >= 4) {
        Start = in.readFiniteDouble(Start);
        End = in.readFiniteDouble(End);
        Scale = in.readFiniteDouble(Scale);
        Id = in.readInt32();
    } else if (version >= 2) {
        Start = in.readFiniteDouble(Start);
        End = in.readFiniteDouble(End);
        // A NaN or infinite scale is damage and leaves the scale as it was.
        double value = in.readFiniteDouble(NAN);
        // Version 2 kept screen pixels per 24-hour day.
        if (version == 2)
            value = ScreenPixelsToMm(value);
        // These versions count a 24-hour day whatever the calendar says: 3.6 millimetres per day
        // becomes 0.15 per hour.
        if (std::isfinite(value))
            Scale = value / 24.0;
        if (version == 3)
            Id = in.readInt32();
    }
    return version;
}

void Tdurinterval_x::LoadOldFromFile(ByteReader &in)
{
    // The two leading doubles are read only to move past them; Start and End keep their values.
    in.readDouble();
    in.readDouble();
    const double value = in.readFiniteDouble(NAN);
    if (std::isfinite(value))
        Scale = ScreenPixelsToMm(value) / 24.0;
}

// Tlistdurinterval_x

void Tlistdurinterval_x::SetDefaults()
{
    Intervals.clear();
    DefaultScale = StandardScale;
}

bool Tlistdurinterval_x::IsEqual(const Tlistdurinterval_x &other) const
{
    if (!SameDouble(DefaultScale, other.DefaultScale, 10) || Intervals.size() != other.Intervals.size())
        return false;
    for (size_t i = 0; i < Intervals.size(); ++i)
        if (!Intervals[i].IsEqual(other.Intervals[i]))
            return false;
    return true;
}

double Tlistdurinterval_x::GetDefaultScalePerDay(const TPrjCalendar &calendar) const
{
    return MmToScreenPixels(DefaultScale * calendar.GetHoursPerDay());
}

void Tlistdurinterval_x::SetDefaultScaleFromPixelsPerDay(double pixelsPerDay, const TPrjCalendar &calendar)
{
    if (pixelsPerDay > 0.0)
        DefaultScale = ScreenPixelsToMm(pixelsPerDay) / calendar.GetHoursPerDay();
}

// Takes the position as if the default scale applied throughout, then corrects it for each range
// passed. At 10 pixels per day with days 5 to 10 squeezed to scale 0, day 12 gives 120 - 10 * 5 =
// 70, and day 7 gives 70 - 10 * 2 = 50, the same point as day 5.
double Tlistdurinterval_x::DayToX(double offset, const TPrjCalendar &calendar) const
{
    const double b = GetDefaultScalePerDay(calendar);
    double r = b * offset;
    for (const Tdurinterval_x &range : Intervals) {
        const double s = calendar.DateToDayOffset(range.Start);
        const double e = calendar.DateToDayOffset(range.End);
        // A range with an end before the calendar's start takes no part in the sum.
        if (s < 0.0 || e < 0.0)
            continue;
        // Stopping here is right only because the ranges ascend: the later ones start further on
        // still.
        if (offset < s)
            break;
        const double f = range.GetScalePerDay(calendar);
        if (offset < e) {
            r -= (b - f) * (offset - s);
            break;
        }
        r -= (b - f) * (e - s);
    }
    // Rounding residue around the origin becomes an exact zero.
    return std::fabs(r) < 1e-8 ? 0.0 : r;
}

// The inverse of DayToX, measured from the nearest range edge. At 10 pixels per day with days 5 to
// 10 squeezed, both edges lie at 50: x 30 gives 5 - 20 / 10 = 3, x 50 gives day 10, and x 70 gives
// 10 + 20 / 10 = 12. The default scale is a divisor and must stay positive.
double Tlistdurinterval_x::XToDay(double x, const TPrjCalendar &calendar) const
{
    const double b = GetDefaultScalePerDay(calendar);
    double result = x / b;
    for (const Tdurinterval_x &range : Intervals) {
        const double s = calendar.DateToDayOffset(range.Start);
        const double ps = DayToX(s, calendar);
        // Strictly before: the point of a squeezed range belongs to the range (its end).
        if (x < ps)
            return s - (ps - x) / b;
        const double e = calendar.DateToDayOffset(range.End);
        const double pe = DayToX(e, calendar);
        if (x <= pe) {
            const double f = range.GetScalePerDay(calendar);
            // A squeezed range is one point, which stands for its end.
            return f > 0.0 ? e - (pe - x) / f : e;
        }
        // Holds if no further range follows; otherwise the next pass replaces it or returns.
        result = e + (x - pe) / b;
    }
    return result;
}

double Tlistdurinterval_x::XDistance(double offsetA, double offsetB, const TPrjCalendar &calendar) const
{
    return DayToX(offsetB, calendar) - DayToX(offsetA, calendar);
}

double Tlistdurinterval_x::GetScaleAt(double date, const TPrjCalendar &calendar) const
{
    // Both ends belong to the range, so where two ranges touch, the earlier one decides the scale
    // of the shared date.
    if (date >= 0.0)
        for (const Tdurinterval_x &range : Intervals)
            if (range.Start <= date && date <= range.End)
                return range.GetScalePerDay(calendar);
    return GetDefaultScalePerDay(calendar);
}

std::vector<Tdurinterval_x> Tlistdurinterval_x::SplitRange(double start, double end, const TPrjCalendar &) const
{
    Tdurinterval_x left(start, end, DefaultScale, 0);
    std::vector<Tdurinterval_x> segments;
    if (Intervals.empty()) {
        segments.push_back(left);
        return segments;
    }
    for (const Tdurinterval_x &interval : Intervals) {
        left = Tdurinterval_x::SplitBy(left, interval, segments);
        // The start of the empty mark says that the range is used up; a real range must therefore
        // not start at -1.0.
        if (left.Start == -1.0)
            return segments;
    }
    // What remains lies after the last interval and keeps the default scale.
    segments.push_back(left);
    return segments;
}

// Looks for the first held range that the new one does not follow. With 5 to 10 and 20 to 25 held,
// 12 to 18 comes after the first and before the second and goes between them, while 8 to 12
// overlaps the first and is refused.
bool Tlistdurinterval_x::AddInterval(
    double start, double end, double pixelsPerDay, std::int32_t id, const TPrjCalendar &calendar)
{
    if (start < 0.0 && end < 0.0) {
        SetDefaultScaleFromPixelsPerDay(pixelsPerDay, calendar);
        return true;
    }
    const Tdurinterval_x added(start, end, ScreenPixelsToMm(pixelsPerDay) / calendar.GetHoursPerDay(), id);
    for (auto it = Intervals.begin(); it != Intervals.end(); ++it) {
        switch (added.Relation(it->Start, it->End)) {
        case 0:
            // Only the scale is taken over; the held range keeps its id and its dates.
            it->SetScaleFromPixelsPerDay(pixelsPerDay, calendar);
            return true;
        case 1:
            Intervals.insert(it, added);
            return true;
        case 2:
            continue;
        default:
            // Overlapping ranges (and values that are not numbers) are refused.
            return false;
        }
    }
    Intervals.push_back(added);
    return true;
}

void Tlistdurinterval_x::RemoveAt(int index)
{
    if (index < 0 || index >= int(Intervals.size())) {
        notify::showMessage(QStringLiteral("超过数组范围 "));
        return;
    }
    Intervals.erase(Intervals.begin() + index);
}

// Removes each range with the id, so id 0 clears the ranges of the user and the zoom commands in
// one call.
void Tlistdurinterval_x::RemoveById(std::int32_t id)
{
    std::erase_if(Intervals, [id](const Tdurinterval_x &range) { return range.Id == id; });
}

void Tlistdurinterval_x::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(RecordVersion);
    out.writeDouble(DefaultScale);
    out.writeInt32(std::int32_t(Intervals.size()));
    for (const Tdurinterval_x &range : Intervals)
        range.SaveToFile(out);
}

std::uint32_t Tlistdurinterval_x::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version > 3) {
        TakeDefaultScale(in.readFiniteDouble(DefaultScale));
        ReadRanges(in, false);
    } else if (version >= 2) {
        // An unreadable value becomes 0.0, which TakeDefaultScale then replaces with the standard
        // scale.
        double value = in.readFiniteDouble(0.0);
        if (version == 2)
            value = ScreenPixelsToMm(value);
        TakeDefaultScale(value / 24.0);
        ReadRanges(in, false);
    }
    return version;
}

// This layout has no version of its own: the scale comes first, so the caller must already know
// which layout it is reading.
void Tlistdurinterval_x::LoadOldFromFile(ByteReader &in)
{
    TakeDefaultScale(ScreenPixelsToMm(in.readFiniteDouble(0.0)) / 24.0);
    ReadRanges(in, true);
}

void Tlistdurinterval_x::ReadRanges(ByteReader &in, bool oldRecords)
{
    // The smallest versioned record is its version alone.
    const qsizetype count = TLcFile::ReadCount(in, oldRecords ? 24 : 4);
    Intervals.clear();
    ReadBoundedList(
        in, count,
        [oldRecords](ByteReader &in) {
            // Each record loads into a fresh range, so fields that its version lacks keep their
            // defaults, such as id 0.
            Tdurinterval_x range;
            if (oldRecords)
                range.LoadOldFromFile(in);
            else
                range.LoadFromFile(in);
            return range;
        },
        [this](const Tdurinterval_x &range) { Intervals.push_back(range); });
}

void Tlistdurinterval_x::TakeDefaultScale(double scale)
{
    // Written so that a NaN, which fails the comparison, also ends up as the standard scale.
    DefaultScale = scale > 0.0 ? scale : StandardScale;
}
