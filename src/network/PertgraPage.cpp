// Sizes of the drawing and its page in each view mode: widths, bottoms, the heights
// of the time-scale rows and charts around the network, borders and print scales.

#include "network/Pertgra.h"

#include "annotate/ObjectList.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"

#include <algorithm>
#include <cmath>

TPosition2D Tpertgra::GetOriginMm() const
{
    const TPosition2D origin = GetOrigin();
    return TPosition2D(ScreenPixelsToMm(origin.x), ScreenPixelsToMm(origin.y));
}

// Width in screen pixels counted from the origin, which GetDrawingRight adds afterwards. Each view
// sums its own columns and margins around the finish position, which comes in millimetres and is
// converted first.
double Tpertgra::GetDrawingWidth() const
{
    const double finish = MmToScreenPixels(GetFinishX());
    const Tpertgrid &frame = *networkGrid;
    switch (viewMode) {
    case TViewMode::SingleCodeNetwork: {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        GetAovExtent(left, top, right, bottom);
        // Just the right edge counts here; the extent is in millimetres and already holds its 10
        // mm margin.
        return MmToScreenPixels(right);
    }
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        // With the frame shown, the band and label columns on the left and the explanation block
        // on the right take room too; without it, the style's right extension stands in for them.
        if (gridShown)
            return GetViewBandColumnWidth() + frame.GetLabelColumnWidth() + finish + frame.rightMargin
                + frame.GetExplainRightWidth();
        return GetShowStyle().RightExtension + finish + frame.rightMargin;
    case TViewMode::LogicNetwork:
        // The largest node x already includes the origin, so it is taken off here. With origin 50,
        // largest x 650, extension 20 and margin 30 the width is 650, and GetDrawingRight gives
        // 700.
        return GetShowStyle().RightExtension + GetMaxVertexX() - GetOrigin().x + frame.rightMargin;
    case TViewMode::ResourceChart:
    case TViewMode::SlopeChart:
    case TViewMode::ManagementCurve:
        return frame.GetLabelColumnWidth() + finish + frame.rightMargin + frame.GetExplainRightWidth();
    case TViewMode::Gantt:
        return gantt.GetTableWidthPixels() + finish + gantt.grid.rightMargin + gantt.grid.GetExplainRightWidth();
    default:
        return finish;
    }
}

double Tpertgra::GetDrawingRight() const
{
    return GetOrigin().x + GetDrawingWidth();
}

double Tpertgra::GetDrawingRightMm() const
{
    return ScreenPixelsToMm(GetDrawingRight());
}

double Tpertgra::GetDrawingRightDevice(const TPertDrawMode &mode) const
{
    return mode.ScreenToDeviceX(GetDrawingRight());
}

// Extent of the single-code network in millimetres, widened by 10 on each side: a chart from 0 to
// 200 comes back as -10 to 210.
void Tpertgra::GetAovExtent(double &left, double &top, double &right, double &bottom) const
{
    aovPert.GetExtent(left, top, right, bottom);
    left -= 10.0;
    top -= 10.0;
    right += 10.0;
    bottom += 10.0;
}

namespace {

// The rows of the current frame above or below the chart; the network views without
// their frame and the views without a time scale have none.
double ScaleRowsHeight(const Tpertgra &document, double (Tpertgrid::*height)() const)
{
    // The caller picks the top or the bottom rows through the member pointer, so both heights
    // follow the same choice of grid: the Gantt chart's own grid or the network's.
    switch (document.GetViewMode()) {
    case TViewMode::Gantt:
        return (document.GetGantt().grid.*height)();
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return document.IsGridShown() ? (document.GetNetworkGrid()->*height)() : 0.0;
    case TViewMode::ResourceChart:
    case TViewMode::SlopeChart:
    case TViewMode::ManagementCurve:
        return (document.GetNetworkGrid()->*height)();
    default:
        return 0.0;
    }
}

} // namespace

double Tpertgra::GetTopScaleHeight() const
{
    return ScaleRowsHeight(*this, &Tpertgrid::GetTopScaleHeight);
}

double Tpertgra::GetBottomScaleHeight() const
{
    return ScaleRowsHeight(*this, &Tpertgrid::GetBottomScaleHeight);
}

double Tpertgra::GetResourceChartRowHeight() const
{
    return settings.Resgra.Height;
}

// What is left of a chart row for the bar itself, in millimetres: a row of 12 with a gap of 2
// leaves 10.
double Tpertgra::GetResourceBarHeight() const
{
    return settings.Resgra.Height - settings.Resgra.Gap;
}

// Height of the resource chart in screen pixels. The Gantt, time-scaled and slope views each have
// their own switch for it, the resource view shows it regardless, and the other views get 0.
double Tpertgra::GetResourceChartHeight() const
{
    bool shown = false;
    switch (viewMode) {
    case TViewMode::Gantt:
        shown = settings.Resgra.UnderGantt;
        break;
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        shown = settings.Resgra.UnderNetwork;
        break;
    case TViewMode::ResourceChart:
        shown = true;
        break;
    case TViewMode::SlopeChart:
        shown = settings.Xielvgra.ShowResourceChart;
        break;
    default:
        break;
    }
    return shown ? GetResourceChartRowCount() * MmToScreenPixels(GetResourceChartRowHeight()) : 0.0;
}

double Tpertgra::GetCurveChartHeight() const
{
    return settings.ProjectLine.ScaleLineHeight;
}

double Tpertgra::GetSlopeChartHeight() const
{
    return settings.Xielvgra.Height;
}

int Tpertgra::GetSlopeChartDivisions() const
{
    return settings.Xielvgra.ScaleCount;
}

// Rows times row height plus both grid margins, in screen pixels: 10 rows of 40 with margins of 20
// and 30 give 450. A network with no rows still keeps its margins.
double Tpertgra::GetNetworkHeight() const
{
    if (!IsNetworkView(viewMode))
        return 0.0;
    return double(GetMaxRow()) * GetRowHeight() + networkGrid->topMargin + networkGrid->bottomMargin;
}

// A height in screen pixels without origin, scale rows or resource chart, which ToPageY adds.
// Adding any of them here would count them twice.
double Tpertgra::GetDrawingBottom() const
{
    switch (viewMode) {
    case TViewMode::Gantt:
        return gantt.GetRowsHeight();
    case TViewMode::SingleCodeNetwork: {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        GetAovExtent(left, top, right, bottom);
        return MmToScreenPixels(bottom);
    }
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return GetNetworkHeight();
    case TViewMode::SlopeChart:
        // The chart height and its distance from the top are both millimetres, so they are summed
        // before the conversion.
        return MmToScreenPixels(GetSlopeChartHeight() + settings.Xielvgra.TopDistance);
    case TViewMode::ManagementCurve:
        return MmToScreenPixels(GetCurveChartHeight() + settings.ProjectLine.TopDistance);
    // The resource view ends up here: its chart comes in through AddChartFrameHeights, so the
    // drawing itself adds nothing.
    default:
        return 0.0;
    }
}

TPosition2D Tpertgra::OffsetBelowTopScale(const TPosition2D &point, double extra) const
{
    return TPosition2D(point.x, point.y + GetTopScaleHeight() + extra);
}

double Tpertgra::AddChartFrameHeights(double height) const
{
    return height + GetTopScaleHeight() + GetResourceChartHeight() + GetBottomScaleHeight();
}

// Adds what surrounds the drawing vertically: the scale rows, the resource chart and the
// explanation block at the bottom, which the logic network goes without.
double Tpertgra::AddPageFrameHeights(double height) const
{
    const double chart = AddChartFrameHeights(height);
    if (viewMode == TViewMode::LogicNetwork)
        return chart;
    return chart + GetCurrentGrid()->GetExplainBottomHeight();
}

double Tpertgra::ToPageY(double height) const
{
    return GetOrigin().y + AddPageFrameHeights(height);
}

// The frame heights are screen pixels, so the millimetres are converted before they are added and
// the sum is converted back.
double Tpertgra::ToPageYMm(double heightMm) const
{
    return ScreenPixelsToMm(ToPageY(MmToScreenPixels(heightMm)));
}

// With origin 40, drawing 450, two scale rows of 30 each, no resource chart and an explanation
// block of 50, the page ends at 600.
double Tpertgra::GetPageBottom() const
{
    return ToPageY(GetDrawingBottom());
}

// Page width in millimetres, from the drawing's right edge and the border, then stretched where
// annotations or pictures reach further.
double Tpertgra::GetPageWidthMm() const
{
    double width = ScreenPixelsToMm(GetDrawingRight() + GetBorderWidth());
    switch (viewMode) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork: {
        // The room to the right of the network may not fall below a minimum. When it does, the
        // minimum takes its place: a width of 300 with room 20 and minimum 35 becomes 35 + 280 =
        // 315.
        const double room = ScreenPixelsToMm(networkGrid->GetExplainRightWidth() + networkGrid->rightMargin);
        const double least = ScreenPixelsToMm(GetMinRightRoom());
        if (room < least)
            width = least + (width - room);
        width = std::max({width, GetAnnotationsMaxX(), GetPicturesMaxX()});
        break;
    }
    case TViewMode::Gantt:
        width = std::max(width, gantt.GetObjectsMaxX());
        break;
    default:
        break;
    }
    return width;
}

// Works like GetPageWidthMm, but downwards: objects below the drawing can lengthen the page, and
// objects inside it leave the height as it is.
double Tpertgra::GetPageHeightMm() const
{
    double height = ScreenPixelsToMm(GetPageBottom() + GetBorderWidth());
    switch (viewMode) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        height
            = std::max({height, GetAnnotationsMaxY(), objectlist::LargestEdge(pictures, &TPertPicture::GetBottomMm)});
        break;
    case TViewMode::Gantt:
        height = std::max(height, gantt.GetObjectsMaxY());
        break;
    default:
        break;
    }
    return height;
}

double Tpertgra::GetPageRight() const
{
    return GetRightEdge(GetLeftOriginMm()) + ScreenPixelsToMm(GetCurrentGrid()->rightMargin);
}

double Tpertgra::GetExplainBlockWidth(const TPertDrawMode &mode) const
{
    return networkGrid->GetExplainRightWidthDevice(mode);
}

// Outside the Gantt chart the border belongs to the network's frame: it is 0 when the frame is
// hidden or there is no grid.
double Tpertgra::GetBorderWidth() const
{
    if (viewMode == TViewMode::Gantt)
        return gantt.grid.borderWidth;
    return networkGrid && gridShown ? networkGrid->borderWidth : 0.0;
}

// The logic network, single-code network and management curve have no frame line and get 0. Unlike
// GetBorderWidth, this does not look at whether the grid is shown.
double Tpertgra::GetFrameLineWidth() const
{
    switch (viewMode) {
    case TViewMode::Gantt:
        return gantt.grid.GetFrameLineWidth();
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::ResourceChart:
    case TViewMode::TimeScaledNetwork:
    case TViewMode::SlopeChart:
        return networkGrid->GetFrameLineWidth();
    default:
        return 0.0;
    }
}

std::int32_t Tpertgra::GetGridTopMargin() const
{
    return networkGrid->topMargin;
}

std::int32_t Tpertgra::GetGridBottomMargin() const
{
    return networkGrid->bottomMargin;
}

void Tpertgra::IncreasePrintScale(int step)
{
    settings.ShowStyle.PrintScaleX += step;
    settings.ShowStyle.PrintScaleY += step;
}

void Tpertgra::DecreasePrintScale(int step)
{
    TPertShowStyle &style = settings.ShowStyle;
    // Both scales shrink or neither does, and the strict comparison keeps them above zero. With
    // scales 100 and 15 a step of 10 gives 90 and 5; a step of 15 changes nothing.
    if (step < style.PrintScaleX && step < style.PrintScaleY) {
        style.PrintScaleX -= step;
        style.PrintScaleY -= step;
    }
}
