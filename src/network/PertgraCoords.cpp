// Dates of the time scale, the chart origins and the day-to-x conversions of the
// document, and the project end x that the page width and the drawing take.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "network/PertThd.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>

// Converts between dates, day offsets and x, and derives the scale's date range and origin. A date
// becomes a day offset through the calendar, then DayOffsetToXBy adds the origin, the time axis
// distance and the shifts of displaced days; XToDayOffset walks the same shifts backwards. The
// origin is moved so that the first date of the scale falls on the left edge of the chart. While
// scale figures are fixed for a geometry pass or a drawing, the range, origin and shift sums are
// read from them instead of being computed anew.
double Tpertgra::DateAfterDuration(double date, double days, int restMode) const
{
    const TPrjCalendar &cal = GetCalendar();
    return cal.OffsetToDate(cal.DateToDay(date, false), days, restMode);
}

double Tpertgra::GetFinishDate() const
{
    if (const TScaleFigures *fixed = FixedScaleFigures())
        return fixed->finishDate;
    return DateAfterDuration(GetStartDate(), GetTotalDuration(false), 2);
}

// The result says whether the calendar has a date range set, not whether the call succeeded: first
// and last are filled either way.
bool Tpertgra::GetScaleDateRange(double &first, double &last) const
{
    if (const TScaleFigures *fixed = FixedScaleFigures()) {
        first = fixed->firstDate;
        last = fixed->lastDate;
        return fixed->dateRangeSet;
    }
    return ScaleDateRangeUpTo(GetFinishDate(), first, last);
}

// A range set in the calendar wins and finishDate is then ignored. Otherwise the range runs from
// the start date to finishDate, and in an actual Gantt it is only ever widened by the works: 100
// to 120 with works from 98 to 118 gives 98 to 120.
bool Tpertgra::ScaleDateRangeUpTo(double finishDate, double &first, double &last) const
{
    const TPrjCalendar &cal = GetCalendar();
    if (!cal.IsDateRangeUnset()) {
        cal.GetDateRange(first, last);
        return true;
    }
    first = GetStartDate();
    last = finishDate;
    double worksStart = 0.0;
    double worksFinish = 0.0;
    if (gantt.settings.GetActualGantt() && GetWorkDateRange(worksStart, worksFinish)) {
        if (datetime::compare(worksStart, first) < 0)
            first = worksStart;
        if (datetime::compare(worksFinish, last) > 0)
            last = worksFinish;
    }
    return false;
}

double Tpertgra::GetScaleStartDate() const
{
    double first = 0.0;
    double last = 0.0;
    GetScaleDateRange(first, last);
    return first;
}

double Tpertgra::AddRestDaysForFinish(double day) const
{
    return GetCalendar().AddRestDaysForFinish(day);
}

namespace {

using AtOffset = TDisplacementSums::AtOffset;

// Whether an entry at the day offset adds to the shift of an offset, and with which
// of its shifts: every entry before the offset adds its largest shift.
bool EntryShift(double day, const Tdisplace &entry, double offset, AtOffset at, double &shift)
{
    // With an entry at day 5 whose shifts run from 10 to 30, offset 6 gets 30 in every mode.
    // Offset 5 itself gets nothing with Skip, 10 with Smallest and 30 with Largest.
    if (day < offset || (at == AtOffset::Largest && SameDouble(day, offset, 8))) {
        shift = entry.maxShift;
        return true;
    }
    if (at == AtOffset::Smallest && std::fabs(day - offset) < 1e-8) {
        shift = entry.minShift;
        return true;
    }
    return false;
}

double DayOffsetToXBy(const Tpertgra &document, double originX, double offset, AtOffset at)
{
    const TPrjCalendar &cal = document.GetCalendar();
    // The Gantt chart places days by its own conversion, so node displacements do not touch it.
    if (document.GetViewMode() == TViewMode::Gantt)
        return document.GetGantt().DateToX(originX, offset, cal);
    double shift = 0.0;
    if (const TDisplacementSums *sums = document.GetDisplacementSums()) {
        shift = sums->Shift(offset, at);
    } else {
        // Converted entry by entry: a table built for every conversion costs more
        // than the conversions themselves.
        double entryShift = 0.0;
        // Entries hold project days, so rest days are added before comparing with the offset; the
        // sums above are already keyed by converted days.
        for (const auto &entry : document.GetDisplacementEntries())
            if (EntryShift(cal.AddRestDaysForFinish(entry->day), *entry, offset, at, entryShift))
                shift += entryShift;
    }
    return originX + document.GetTimeAxis().DayToX(offset, cal) + shift;
}

} // namespace

// Keeps the order of the displacements list, in which XToDayOffset adds up the shifts.
std::vector<Tdisplace> Tpertgra::BuildDayOffsetDisplacements() const
{
    const TPrjCalendar &cal = GetCalendar();
    std::vector<Tdisplace> table;
    table.reserve(displacements.size());
    for (const auto &entry : displacements)
        table.push_back({cal.AddRestDaysForFinish(entry->day), entry->maxShift, entry->minShift});
    return table;
}

// Fixed figures come first, then the sums that exist only while PlaceQueuedVertices spaces the
// nodes. Null tells DayOffsetToXBy to add the entries one by one. The document owns the result, so
// don't keep it beyond the pass or spacing.
const TDisplacementSums *Tpertgra::GetDisplacementSums() const
{
    if (const TScaleFigures *fixed = FixedScaleFigures())
        return &fixed->dayOffsets;
    return m_spacingSums ? &*m_spacingSums : nullptr;
}

Tpertgra::TScaleFigures Tpertgra::ComputeScaleFigures() const
{
    // The finish date walks every node: taken once for the range and the origin.
    TScaleFigures figures {0.0, GetTopOrigin(), TDisplacementSums(BuildDayOffsetDisplacements())};
    figures.finishDate = GetFinishDate();
    figures.dateRangeSet = ScaleDateRangeUpTo(figures.finishDate, figures.firstDate, figures.lastDate);
    // Must follow the date range, because the origin is aligned to firstDate.
    figures.originX = MmToScreenPixels(AlignToDate(GetLeftOriginMm(), figures.firstDate));
    return figures;
}

// Null means nothing is fixed, and callers then compute from the document's current state. Inside
// a pass or edge layout only m_scaleFigures counts, even if drawing figures exist.
const Tpertgra::TScaleFigures *Tpertgra::FixedScaleFigures() const
{
    // The pass's thread never reads the flags, which are the window thread's own.
    if (pertgrapass::IsInPass() || m_edgeLayoutRunning)
        return m_scaleFigures ? &*m_scaleFigures : nullptr;
    return m_drawingScaleFigures ? &*m_drawingScaleFigures : nullptr;
}

// The pointers stay owned by the document and dangle once their entry is removed or the
// displacements are cleared.
std::vector<Tdisplace *> Tpertgra::GetDisplacementTable() const
{
    std::vector<Tdisplace *> table;
    table.reserve(displacements.size());
    for (const auto &entry : displacements)
        table.push_back(entry.get());
    return table;
}

double Tpertgra::DayOffsetToX(double originX, double offset) const
{
    return DayOffsetToXBy(*this, originX, offset, AtOffset::Skip);
}

double Tpertgra::DayOffsetToXInclusive(double originX, double offset) const
{
    return DayOffsetToXBy(*this, originX, offset, AtOffset::Largest);
}

double Tpertgra::DayOffsetToXAtDate(double originX, double offset) const
{
    return DayOffsetToXBy(*this, originX, offset, AtOffset::Smallest);
}

// Takes the shift from the caller, so XToDayOffset can carry a running total instead of summing
// all earlier entries for each day.
double Tpertgra::DayOffsetToShiftedX(double originX, double shift, double offset) const
{
    const TPrjCalendar &cal = GetCalendar();
    if (viewMode == TViewMode::Gantt)
        return gantt.DateToX(originX, offset, cal);
    return originX + timeAxis.DayToX(offset, cal) + shift;
}

double Tpertgra::DayOffsetToScaleX(double offset) const
{
    return DayOffsetToX(GetScaleOriginX(), offset);
}

double Tpertgra::DayOffsetToScaleXInclusive(double offset) const
{
    return DayOffsetToXInclusive(GetScaleOriginX(), offset);
}

// Takes a project day without rest days; DayOffsetToScaleX expects them already added.
double Tpertgra::ProjectDayToX(double day) const
{
    return DayOffsetToX(GetScaleOriginX(), AddRestDaysForFinish(day));
}

double Tpertgra::DateToDayOffset(double date) const
{
    return GetCalendar().DateToDayOffset(date);
}

double Tpertgra::AddRestDaysForStart(double day) const
{
    return GetCalendar().AddRestDaysForStart(day);
}

// Includes the largest shift on the date itself, so x lies to the right of everything displaced on
// that day; DateToXAtDate takes the smallest shift instead.
double Tpertgra::DateToX(double originX, double date) const
{
    return DayOffsetToXInclusive(originX, DateToDayOffset(date));
}

double Tpertgra::DateToXAtDate(double originX, double date) const
{
    return DayOffsetToXAtDate(originX, DateToDayOffset(date));
}

double Tpertgra::DateToXMm(double originXMm, double date) const
{
    return ScreenPixelsToMm(DateToX(MmToScreenPixels(originXMm), date));
}

double Tpertgra::DateToXMmAtDate(double originXMm, double date) const
{
    return ScreenPixelsToMm(DateToXAtDate(MmToScreenPixels(originXMm), date));
}

double Tpertgra::DateToScaleXMm(double date) const
{
    return DateToXMmStrict(GetScaleOriginXMm(), date);
}

// Strict leaves out the shift on the date itself and counts only earlier days. AlignToDate relies
// on this, or a displaced node on the first date would move the whole scale.
double Tpertgra::DateToXMmStrict(double originXMm, double date) const
{
    const double offset = GetCalendar().DateToDayOffset(date);
    return ScreenPixelsToMm(DayOffsetToX(MmToScreenPixels(originXMm), offset));
}

TPosition2D Tpertgra::GetOriginForView(TViewMode mode) const
{
    return mode == TViewMode::Gantt ? gantt.GetOrigin() : bands.GetOrigin();
}

double Tpertgra::GetViewBandColumnWidth() const
{
    return viewMode == TViewMode::Gantt ? 0.0 : bands.GetColumnWidth();
}

double Tpertgra::GetLeftOrigin() const
{
    const double x = GetOrigin().x;
    switch (viewMode) {
    case TViewMode::Gantt:
        return gantt.GetChartLeft();
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        // Both columns count only while the grid is shown: x 10, band column 30 and label column
        // 50 give 90. The views below add the label column regardless of gridShown.
        return gridShown ? x + GetViewBandColumnWidth() + networkGrid->GetLabelColumnWidth() : x;
    case TViewMode::ResourceChart:
    case TViewMode::SingleCodeNetwork:
    case TViewMode::SlopeChart:
    case TViewMode::ManagementCurve:
        return x + networkGrid->GetLabelColumnWidth();
    default:
        return x;
    }
}

double Tpertgra::GetLeftOriginMm() const
{
    return ScreenPixelsToMm(GetLeftOrigin());
}

double Tpertgra::AlignToScaleStart(double xMm) const
{
    return AlignToDate(xMm, GetScaleStartDate());
}

// Tries xMm as the origin and steps back by the distance at which the date lands from it. With xMm
// 20 and the date landing at 35, the result is 5, and from there the date lands at 20.
double Tpertgra::AlignToDate(double xMm, double date) const
{
    const double p = DateToXMmStrict(xMm, date);
    return xMm - (p - xMm);
}

double Tpertgra::GetScaleOriginX() const
{
    if (const TScaleFigures *fixed = FixedScaleFigures())
        return fixed->originX;
    return MmToScreenPixels(AlignToScaleStart(GetLeftOriginMm()));
}

// Whole pixels, cut down rather than rounded: a node at 12.7 gives 12. Without nodes, or with no x
// above zero, the result is 0.
double Tpertgra::GetMaxVertexX() const
{
    double largest = 0.0;
    for (const Tvertex *node : topoOrder) {
        const double x = node->GetPosition().x;
        if (x > largest)
            largest = std::trunc(x);
    }
    return largest;
}

double Tpertgra::GetProjectEndX() const
{
    switch (viewMode) {
    case TViewMode::Gantt:
        // The Gantt answers in millimetres, while the other cases are already in screen pixels.
        return MmToScreenPixels(gantt.GetProjectEndX(*this));
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::ResourceChart:
    case TViewMode::TimeScaledNetwork:
    case TViewMode::SlopeChart:
        // Inclusive, so the displacement of nodes at the latest time still lies within the
        // project's width.
        return DayOffsetToScaleXInclusive(GetLatestVertexTime());
    case TViewMode::LogicNetwork:
        return GetMaxVertexX();
    default:
        return 0.0;
    }
}

// For an entry at day 5 with e 100, g 110 and h 130, x 105 gives just before day 5, and x 120
// gives day 5 with zone 20. Zone is how far the point lies into the day's shift, and 0 when it
// hits none. An x of 140 passes the entry and is measured on from day 5.
double Tpertgra::XToDayOffset(const TPosition2D &point, double &zone) const
{
    const TPrjCalendar &cal = GetCalendar();
    const double p = point.x;
    const double scaleOrigin = GetScaleOriginX();
    double candidate = 0.0;
    double shift = 0.0;
    zone = 0.0;
    for (const Tdisplace &entry : BuildDayOffsetDisplacements()) {
        const double e = DayOffsetToShiftedX(scaleOrigin, shift, entry.day);
        const double g = e + entry.minShift;
        const double h = e + entry.maxShift;
        // Inside the smallest shift the day has not begun yet: a tenth of a second before.
        if (e < p && p < g)
            return entry.day - 1.1574074074074074e-6;
        if (std::fabs(p - h) < 1e-9 || std::fabs(p - g) < 1e-9) {
            zone = p - e;
            return entry.day;
        }
        if (p > h && candidate < entry.day)
            candidate = entry.day;
        if (g < p && p < h) {
            zone = p - e;
            return entry.day;
        }
        // Later days lie behind the largest shift, as EntryShift counts it.
        shift += entry.maxShift;
    }
    // Starts from the last day passed, or day 0, at its fully shifted x, and adds only the axis
    // days between there and the point. In the example that is 5 plus the days from 130 to 140.
    const double from = DayOffsetToScaleXInclusive(candidate);
    return candidate + timeAxis.XToDay(p, cal) - timeAxis.XToDay(from, cal);
}

double Tpertgra::GetDayOffsetAtPoint(const TPosition2D &point, double &zone) const
{
    double day = 0.0;
    if (viewMode == TViewMode::Gantt) {
        zone = 0.0;
        day = gantt.timeAxis.XToDay(point.x - gantt.GetChartLeft(), GetCalendar());
    } else {
        day = XToDayOffset(point, zone);
    }
    const TPrjCalendar &cal = GetCalendar();
    // Goes through the calendar and back to a distance from the start date, which is why
    // GetDateAtPoint only has to add the start date.
    return cal.ProjectDayToDate(day, 0) - cal.GetStartDate();
}

double Tpertgra::XToDate(double x, double &zone, int restMode) const
{
    return GetCalendar().ProjectDayToDate(GetDayOffsetAtPoint(TPosition2D(x, 0.0), zone), restMode);
}

double Tpertgra::GetDateAtPoint(const TPosition2D &point) const
{
    // A node under the point wins over the axis, so pointing near it yields its own time rather
    // than a value a few pixels off.
    if (const Tvertex *node = FindVertexAtPoint(point))
        return node->GetTimeDate(GetCalendar(), 2);
    double zone = 0.0;
    return GetStartDate() + GetDayOffsetAtPoint(point, zone);
}

bool Tpertgra::IsNearRowLine(double y, double tolerance) const
{
    const double top = GetTopOrigin();
    if (y < top - tolerance)
        return false;
    const double rowHeight = GetRowHeight();
    // With top 100, row height 20 and y 137, the line above is 120 and the next 140; the nearer is
    // 3 away. Needs a row height other than zero.
    const double above = top + std::floor((y - top) / rowHeight) * rowHeight;
    return std::min(y - above, above + rowHeight - y) < tolerance;
}

Tvertex *Tpertgra::FindVertexAtPoint(const TPosition2D &point) const
{
    constexpr double Tolerance = 8.0;
    // The row line test spares the walk over all nodes for most points; it holds only as long as
    // nodes sit on row lines.
    if (viewMode == TViewMode::SingleCodeNetwork || vertices.empty() || !IsNearRowLine(point.y, Tolerance))
        return nullptr;
    for (const auto &node : vertices) {
        if (!node->IsDrawn())
            continue;
        const TPosition2D at = node->GetPosition();
        // A square around the node, with exactly 8 already outside. Where nodes overlap, the first
        // in list order is returned.
        if (std::fabs(at.x - point.x) < Tolerance && std::fabs(at.y - point.y) < Tolerance)
            return node.get();
    }
    return nullptr;
}
