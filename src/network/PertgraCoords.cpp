// Dates of the time scale, the chart origins and the day-to-x conversions of the
// document, and the project end x that the page width and the drawing take.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "model/Vertex.h"
#include "platform/DateTime.h"

#include <cmath>

double Tpertgra::DateAfterDuration(double date, double days, int restMode) const
{
    const TPrjCalendar cal = GetCalendar();
    return cal.OffsetToDate(cal.DateToDay(date, false), days, restMode);
}

double Tpertgra::GetFinishDate() const
{
    return DateAfterDuration(GetStartDate(), GetTotalDuration(false), 2);
}

bool Tpertgra::GetScaleDateRange(double &first, double &last) const
{
    const TPrjCalendar cal = GetCalendar();
    if (!cal.IsDateRangeUnset()) {
        cal.GetDateRange(first, last);
        return true;
    }
    first = GetStartDate();
    last = GetFinishDate();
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

// The shifts of the displacement table for an offset: every entry before it adds its
// largest shift, an entry at it (to 8 decimals) only when `inclusive`.
double SumShifts(
    const std::vector<std::unique_ptr<Tdisplace>> &table, const TPrjCalendar &cal, double offset, bool inclusive)
{
    double shift = 0.0;
    for (const auto &entry : table) {
        const double at = cal.AddRestDaysForFinish(entry->day);
        if (at < offset || (inclusive && SameDouble(at, offset, 8)))
            shift += entry->maxShift;
    }
    return shift;
}

} // namespace

double Tpertgra::DayOffsetToX(double originX, double offset) const
{
    const TPrjCalendar cal = GetCalendar();
    if (viewMode == 0)
        return gantt.DateToX(originX, offset, cal);
    return originX + timeAxis.DayToX(offset, cal) + SumShifts(displacements, cal, offset, false);
}

double Tpertgra::DayOffsetToXInclusive(double originX, double offset) const
{
    const TPrjCalendar cal = GetCalendar();
    if (viewMode == 0)
        return gantt.DateToX(originX, offset, cal);
    return originX + timeAxis.DayToX(offset, cal) + SumShifts(displacements, cal, offset, true);
}

double Tpertgra::DayOffsetToScaleX(double offset) const
{
    return DayOffsetToX(GetScaleOriginX(), offset);
}

double Tpertgra::DayOffsetToScaleXInclusive(double offset) const
{
    return DayOffsetToXInclusive(GetScaleOriginX(), offset);
}

double Tpertgra::DateToXMmStrict(double originXMm, double date) const
{
    const double offset = GetCalendar().DateToDayOffset(date);
    return ScreenPixelsToMm(DayOffsetToX(MmToScreenPixels(originXMm), offset));
}

TPosition2D Tpertgra::GetOriginForView(int mode) const
{
    return mode == 0 ? gantt.GetOrigin() : bands.GetOrigin();
}

double Tpertgra::GetViewBandColumnWidth() const
{
    return viewMode == 0 ? 0.0 : bands.GetColumnWidth();
}

double Tpertgra::GetLeftOrigin() const
{
    const double x = GetOrigin().x;
    switch (viewMode) {
    case 0:
        return gantt.GetChartLeft();
    case 1:
    case 5:
        return gridShown ? x + GetViewBandColumnWidth() + networkGrid->GetLabelColumnWidth() : x;
    case 3:
    case 4:
    case 6:
    case 8:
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
    const double p = DateToXMmStrict(xMm, GetScaleStartDate());
    return xMm - (p - xMm);
}

double Tpertgra::GetScaleOriginX() const
{
    return MmToScreenPixels(AlignToScaleStart(GetLeftOriginMm()));
}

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
    case 0:
        return MmToScreenPixels(gantt.GetProjectEndX(*this));
    case 1:
    case 3:
    case 5:
    case 6:
        return DayOffsetToScaleXInclusive(GetLatestVertexTime());
    case 2:
        return GetMaxVertexX();
    default:
        return 0.0;
    }
}
