// The resource chart under a view: which rows it has, where they stand, and the
// point lists that turn a usage series into steps, lines, curves and areas.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcTime.h"
#include "model/ResListdt.h"
#include "network/PertgraChartServices.h"
#include "platform/LcCanvas.h"
#include "render/ResourceChart.h"

#include <algorithm>

// Draws the resource rows below a chart and turns usage series into point lists. DrawResourceChart
// stacks one row per library source, then one per custom entry whose draw flag is set, so the row
// count has to follow the same selection. Library rows look up their entry and build its series
// anew, while custom rows bring their own. The point builders append to the caller's vector and
// leave it untouched for an empty series. Their x comes from calendar days, and their y is the
// plain rate or quantity except in BuildResourceCurvePoints, which scales it.
int Tpertgra::GetResourceChartRowCount() const
{
    return int(resourceSources.size()) + customDrawResources.CountDrawn();
}

void Tpertgra::DrawResourceChart(const TPosition2D &position, const TPertDrawMode &mode) const
{
    // With no rows even the separator is left out, and the canvas is dereferenced below.
    if (GetResourceChartRowCount() <= 0 || !mode.canvas)
        return;
    const TPertgraChartServices services(*this);
    if (IsTimeScaledChart(viewMode)) {
        // The separator between the chart above and the resource rows.
        const double h = GetHalfBorderWidth();
        TLcCanvas *canvas = mode.canvas;
        canvas->setPen(
            {services.GetFrameLineColor(mode), TruncToPixel(h * mode.DpiRatioX()), 0, TPenMode::Copy, false});
        // Half a border width below the position, then scaled to the device: position.y 100, h 2
        // and a ratio of 3 give 306.
        const int y = TruncToPixel((position.y + h) * mode.DpiRatioY());
        canvas->moveTo(TruncToPixel(mode.ScreenToDeviceX(GetOrigin().x)), y);
        canvas->lineTo(TruncToPixel(MmToCanvasPixelsX(canvas, services.GetRightEdge(ScreenPixelsToMm(position.x)))), y);
    }
    // Rows are laid out in millimetres although the position arrives in screen pixels.
    TPosition2D row {AlignToScaleStart(ScreenPixelsToMm(position.x)), ScreenPixelsToMm(position.y)};
    const double rowHeight = services.GetResourceChartRowHeight();
    for (const TRecSource &source : resourceSources) {
        DrawLibraryResource(row, source, mode);
        // Advances even when DrawLibraryResource finds no entry, so a missing resource leaves a
        // blank row and the height still matches the row count.
        row.y += rowHeight;
    }
    for (int i = 0; i < customDrawResources.Count(); ++i) {
        // A hidden entry takes no space: after two library rows, custom flags true, false, true
        // fill the third and fourth rows.
        if (!customDrawResources[i].draw)
            continue;
        DrawCustomResource(row, customDrawResources[i], mode);
        row.y += rowHeight;
    }
}

void Tpertgra::DrawLibraryResource(const TPosition2D &row, const TRecSource &resource, const TPertDrawMode &mode) const
{
    TPertRes entry;
    if (!resourceLibrary.FindByName(resource, entry))
        return;
    TResListdt series;
    TResourceChartUnit unit = TResourceChartUnit::None;
    // The null work asks for the usage of the whole plan, and unit comes back as the unit the
    // series was split by.
    BuildChartSeries(series, unit, nullptr, entry.resource);
    const TPertgraChartServices services(*this);
    const double right = services.GetRightEdge(ScreenPixelsToMm(GetLeftOrigin()));
    DrawResourceHistogram(
        services, series, row, right, unit, entry.cumulativeCurve, entry.imbalanceCoefficient, GetCalendar(), mode);
}

void Tpertgra::DrawCustomResource(const TPosition2D &row, const TCusDrawRes &entry, const TPertDrawMode &mode) const
{
    // This series was not split by BuildChartSeries, so the unit is read from the settings.
    const TResListdt series = entry.GetResListdt();
    DrawResourceUsageChart(TPertgraChartServices(*this), row, series, GetResourceChartUnit(), entry.cumulativeCurve,
        entry.imbalanceCoefficient, GetCalendar(), mode);
}

// Charts the full usage of the chosen resource, not allocation.usageSeries, which holds only the
// stretches above its limit.
void Tpertgra::DrawCurrentResource(const TPosition2D &row, const TPertDrawMode &mode) const
{
    DrawLibraryResource(row, allocation.currentResource, mode);
}

void Tpertgra::BuildResourceCurvePoints(const TResListdt &series, const TPosition2D &origin, double largest,
    double height, std::vector<TPosition2D> &points) const
{
    if (series.Count() == 0)
        return;
    // The largest value reaches the full height: largest 50 and height 20 put a quantity of 25 at
    // 10 above the origin. A largest of zero gives a flat line instead of a division by zero.
    const double scale = largest > 0.0 ? height / largest : 0.0;
    points.push_back(origin);
    for (const auto &segment : series.GetSegments())
        points.push_back({SegmentEndX(*segment, origin.x), origin.y - segment->GetQuantity() * scale});
}

// Takes one point per segment end and closes on the zero line at both sides. The y values are
// unscaled quantities, and origin.y is not used.
void Tpertgra::BuildResourceAreaPolygon(
    const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const
{
    if (series.Count() == 0)
        return;
    points.push_back({origin.x, 0.0});
    for (const auto &segment : series.GetSegments())
        points.push_back(SegmentEndPoint(*segment, origin.x));
    points.push_back({points.back().x, 0.0});
}

void Tpertgra::BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
    std::vector<TPosition2D> &points) const
{
    if (series.Count() == 0)
        return;
    const double startX = SegmentStepPoints(*series.GetSegments().front(), origin, unit).first.x;
    points.push_back({startX, 0.0});
    TPosition2D previous {startX, 0.0};
    for (const auto &segment : series.GetSegments()) {
        auto [begin, end] = SegmentStepPoints(*segment, origin, unit);
        // A start that falls left of the previous end is moved onto it, so the outline does not
        // step back: previous end 120 and start 118 give 120.
        begin.x = std::max(begin.x, previous.x);
        // Distances up to 1 count as touching. From 120, a start at 120.6 joins directly, while
        // 125 adds (120, 0) and (125, 0) first.
        if (previous.x + 1.0 < begin.x) {
            // A gap between uses drops to the base line.
            points.push_back({previous.x, 0.0});
            points.push_back({begin.x, 0.0});
        }
        points.push_back(begin);
        points.push_back(end);
        previous = end;
    }
    points.push_back({points.back().x, 0.0});
}

// Unlike BuildResourceStepOutline, this does not drop to zero between segments, and it places a
// point at each listed time step.
void Tpertgra::BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
    std::vector<TPosition2D> &points) const
{
    if (series.Count() == 0)
        return;
    points.push_back({SegmentStepPoints(*series.GetSegments().front(), origin, unit).first.x, 0.0});
    const double endX = GetProjectEndX();
    for (const auto &segment : series.GetSegments()) {
        std::vector<TPosition2D> steps;
        SegmentTimeStepPoints(*segment, origin, steps, unit);
        for (TPosition2D &point : steps) {
            // A step may end past the project, so x is held at the project end.
            point.x = std::min(point.x, endX);
            points.push_back(point);
        }
    }
    points.push_back({points.back().x, 0.0});
}

std::pair<TPosition2D, TPosition2D> Tpertgra::SegmentStepPoints(
    const TRecSource_dt &segment, const TPosition2D &origin, TResourceChartUnit unit) const
{
    const TPrjCalendar &cal = GetCalendar();
    const double rate = segment.GetRate(UsageUnitOf(unit), cal);
    const double startX = DayOffsetToXAtDate(origin.x, cal.DateToDay(segment.GetStart(), true));
    // The start maps by date and the end inclusively, so the last day is covered by the step.
    const double endX = DayOffsetToXInclusive(origin.x, cal.DateToDay(segment.GetEnd(), true));
    return {{startX, rate}, {endX, rate}};
}

void Tpertgra::SegmentTimeStepPoints(const TRecSource_dt &segment, const TPosition2D &origin,
    std::vector<TPosition2D> &points, TResourceChartUnit unit) const
{
    const TPrjCalendar &cal = GetCalendar();
    const double rate = segment.GetRate(UsageUnitOf(unit), cal);
    std::vector<double> times;
    ListTimeSteps(segment.GetStart(), segment.GetEnd(), times, UsageUnitOf(unit));
    for (const double time : times)
        points.push_back({DayOffsetToXInclusive(origin.x, cal.DateToDay(time, true)), rate});
}

// Carries the quantity of the segment, where the step functions carry its rate.
TPosition2D Tpertgra::SegmentEndPoint(const TRecSource_dt &segment, double originX) const
{
    const double day = GetCalendar().DateToDay(segment.GetEnd(), true);
    return {DayOffsetToXInclusive(originX, day), segment.GetQuantity()};
}

double Tpertgra::SegmentEndX(const TRecSource_dt &segment, double originXMm) const
{
    // The day mapping runs in screen pixels, so millimetres are converted on the way in and back
    // on the way out.
    return ScreenPixelsToMm(SegmentEndPoint(segment, MmToScreenPixels(originXMm)).x);
}

void Tpertgra::SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const
{
    TPertgridFrameServices(viewMode == TViewMode::Gantt ? gantt.grid : *networkGrid).SelectRestBrush(canvas, mode);
}

TLcFont Tpertgra::GetScaleFont() const
{
    TLcFont nameFont;
    TLcFont tickFont;
    networkGrid->GetRulerFonts(nameFont, tickFont);
    return tickFont;
}

std::int32_t Tpertgra::GetFrameTextColor(const TPertDrawMode &mode) const
{
    return TPertgridFrameServices(viewMode == TViewMode::Gantt ? gantt.grid : *networkGrid).GetTextColor(mode);
}
