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

double Tpertgra::GetDrawingWidth() const
{
    const double finish = MmToScreenPixels(GetFinishX());
    const Tpertgrid &frame = *networkGrid;
    switch (viewMode) {
    case 4: {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        GetAovExtent(left, top, right, bottom);
        return MmToScreenPixels(right);
    }
    case 1:
    case 5:
        if (gridShown)
            return GetViewBandColumnWidth() + frame.GetLabelColumnWidth() + finish + frame.rightMargin
                + frame.GetExplainRightWidth();
        return GetShowStyle().RightExtension + finish + frame.rightMargin;
    case 2:
        return GetShowStyle().RightExtension + GetMaxVertexX() - GetOrigin().x + frame.rightMargin;
    case 3:
    case 6:
    case 8:
        return frame.GetLabelColumnWidth() + finish + frame.rightMargin + frame.GetExplainRightWidth();
    case 0:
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
    switch (document.GetViewMode()) {
    case 0:
        return (document.GetGantt().grid.*height)();
    case 1:
    case 5:
        return document.IsGridShown() ? (document.GetNetworkGrid()->*height)() : 0.0;
    case 3:
    case 6:
    case 8:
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

double Tpertgra::GetResourceBarHeight() const
{
    return settings.Resgra.Height - settings.Resgra.Gap;
}

double Tpertgra::GetResourceChartHeight() const
{
    bool shown = false;
    switch (viewMode) {
    case 0:
        shown = settings.Resgra.UnderGantt;
        break;
    case 1:
    case 5:
        shown = settings.Resgra.UnderNetwork;
        break;
    case 3:
        shown = true;
        break;
    case 6:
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

double Tpertgra::GetNetworkHeight() const
{
    if (viewMode != 1 && viewMode != 2 && viewMode != 5)
        return 0.0;
    return double(GetMaxRow()) * GetRowHeight() + networkGrid->topMargin + networkGrid->bottomMargin;
}

double Tpertgra::GetDrawingBottom() const
{
    switch (viewMode) {
    case 0:
        return gantt.GetRowsHeight();
    case 4: {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        GetAovExtent(left, top, right, bottom);
        return MmToScreenPixels(bottom);
    }
    case 1:
    case 2:
    case 5:
        return GetNetworkHeight();
    case 6:
        return MmToScreenPixels(GetSlopeChartHeight() + settings.Xielvgra.TopDistance);
    case 8:
        return MmToScreenPixels(GetCurveChartHeight() + settings.ProjectLine.TopDistance);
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

double Tpertgra::AddPageFrameHeights(double height) const
{
    const double chart = AddChartFrameHeights(height);
    if (viewMode == 2)
        return chart;
    return chart + GetCurrentGrid()->GetExplainBottomHeight();
}

double Tpertgra::ToPageY(double height) const
{
    return GetOrigin().y + AddPageFrameHeights(height);
}

double Tpertgra::ToPageYMm(double heightMm) const
{
    return ScreenPixelsToMm(ToPageY(MmToScreenPixels(heightMm)));
}

double Tpertgra::GetPageBottom() const
{
    return ToPageY(GetDrawingBottom());
}

double Tpertgra::GetPageWidthMm() const
{
    double width = ScreenPixelsToMm(GetDrawingRight() + GetBorderWidth());
    switch (viewMode) {
    case 1:
    case 2:
    case 5: {
        const double room = ScreenPixelsToMm(networkGrid->GetExplainRightWidth() + networkGrid->rightMargin);
        const double least = ScreenPixelsToMm(GetMinRightRoom());
        if (room < least)
            width = least + (width - room);
        width = std::max({width, GetAnnotationsMaxX(), GetPicturesMaxX()});
        break;
    }
    case 0:
        width = std::max(width, gantt.GetObjectsMaxX());
        break;
    default:
        break;
    }
    return width;
}

double Tpertgra::GetPageHeightMm() const
{
    double height = ScreenPixelsToMm(GetPageBottom() + GetBorderWidth());
    switch (viewMode) {
    case 1:
    case 2:
    case 5:
        height
            = std::max({height, GetAnnotationsMaxY(), objectlist::LargestEdge(pictures, &TPertPicture::GetBottomMm)});
        break;
    case 0:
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

double Tpertgra::GetBorderWidth() const
{
    if (viewMode == 0)
        return gantt.grid.borderWidth;
    return networkGrid && gridShown ? networkGrid->borderWidth : 0.0;
}

double Tpertgra::GetFrameLineWidth() const
{
    switch (viewMode) {
    case 0:
        return gantt.grid.GetFrameLineWidth();
    case 1:
    case 3:
    case 5:
    case 6:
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
    if (step < style.PrintScaleX && step < style.PrintScaleY) {
        style.PrintScaleX -= step;
        style.PrintScaleY -= step;
    }
}
