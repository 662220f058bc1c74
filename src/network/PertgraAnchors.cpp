/*
 * Converts a screen point into an anchor, a key and an offset for each axis, and converts an
 * anchor back into a point. A key is either a position in the chart (a day offset, a row) or one
 * of the negative codes below, which names an area outside it. Both directions take a fresh
 * TAnchorFrame of the current view, so an anchor keeps its place relative to the chart when the
 * layout changes between the two calls. A change to one direction needs its mirror in the other.
 */
#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "gantt/GanttEdgeRow.h"
#include "network/PertgraFrameDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// Anchor codes of the areas around the chart.
constexpr double LeftOrAbove = -1.0;
constexpr double RightOrBelow = -2.0;
constexpr double ExplainOrResources = -3.0;

} // namespace

// The edges of the areas the anchors refer to, screen pixels of the current view.
struct Tpertgra::TAnchorFrame
{
    double scaleOrigin = 0.0; // S
    double projectEnd = 0.0; // E
    double top = 0.0; // T
    double resourceTop = 0.0; // R
    double resourceHeight = 0.0; // Hr
    double frameBottom = 0.0; // H
    double rowHeight = 0.0; // h
};

Tpertgra::TAnchorFrame Tpertgra::GetAnchorFrame() const
{
    TAnchorFrame frame;
    frame.scaleOrigin = GetScaleOriginX();
    const Tpertgrid *grid = GetCurrentGrid();
    // Every view except Gantt reads the margin from networkGrid, so it must exist there even when
    // GetCurrentGrid returns null.
    const std::int32_t rightRoom = viewMode == TViewMode::Gantt ? gantt.grid.rightMargin : networkGrid->rightMargin;
    frame.projectEnd = GetProjectEndX() + rightRoom;
    frame.top = GetTopOrigin();
    const double chartHeight = GetDrawingBottom();
    frame.resourceTop = OffsetBelowTopScale(TPosition2D(frame.scaleOrigin, GetOrigin().y), chartHeight).y;
    frame.resourceHeight = GetResourceChartHeight();
    // Without a grid the bottom is 0, so a positive y outside the resource strip is stored as
    // RightOrBelow with y itself as the offset.
    frame.frameBottom = grid ? grid->GetTotalHeight(TPertgraFrameDocument(*this), chartHeight) : 0.0;
    frame.rowHeight = GetRowHeight();
    return frame;
}

bool Tpertgra::IsPointInExplainBlock(const TPosition2D &point) const
{
    if (viewMode == TViewMode::TimeScaledLogicNetwork)
        return networkGrid->IsPointInExplain(TPertgraFrameDocument(*this), point);
    if (viewMode == TViewMode::Gantt)
        return gantt.grid.IsPointInExplain(TPertgraFrameDocument(*this), point);
    return false;
}

// The y pair must hold valid values on entry, because some paths leave it untouched.
void Tpertgra::GetAnchorAtPoint(
    const TPosition2D &point, double &xKey, double &xOffset, double &yKey, double &yOffset) const
{
    const TAnchorFrame f = GetAnchorFrame();
    const double px = point.x;
    // Tested first, so the block wins over the left and right areas; its offset is negative when
    // the point lies left of projectEnd.
    if (IsPointInExplainBlock(point)) {
        xKey = ExplainOrResources;
        xOffset = px - f.projectEnd;
    } else if (px < f.scaleOrigin) {
        xKey = LeftOrAbove;
        xOffset = f.scaleOrigin - px;
    } else if (px > f.projectEnd) {
        xKey = RightOrBelow;
        // With projectEnd at 800, x = 830 gives an offset of 30; if projectEnd later moves to 900,
        // the point comes back at 930.
        xOffset = px - f.projectEnd;
    } else {
        double zone = 0.0;
        xKey = GetDayOffsetAtPoint(point, zone);
        xOffset = zone;
    }

    const double py = point.y;
    // The strict bounds mean that a resource chart of height 0 catches no point.
    if (f.resourceTop < py && py < f.resourceTop + f.resourceHeight) {
        yKey = ExplainOrResources;
        yOffset = py - f.resourceTop;
        return;
    }
    if (py > f.frameBottom) {
        yKey = RightOrBelow;
        yOffset = py - f.frameBottom;
        return;
    }
    switch (viewMode) {
    case TViewMode::SlopeChart:
        yKey = ExplainOrResources;
        yOffset = py - f.resourceTop;
        break;
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
    case TViewMode::LogicNetwork:
        if (py < f.top) {
            yKey = LeftOrAbove;
            yOffset = f.top - py;
        } else if (viewMode == TViewMode::LogicNetwork || py < f.resourceTop) {
            // A row height below 1 (a damaged file) is taken as 1.
            yKey = (py - f.top) / std::max(f.rowHeight, 1.0);
            yOffset = 0.0;
        }
        // Between the chart rows and the resource chart the anchor stays as it was.
        break;
    case TViewMode::Gantt: {
        // Above or below the rows the offset stays 0.
        double offset = 0.0;
        const int index = gantt.HitRowAtY(py, offset);
        yKey = index;
        // Here -1 carries a signed distance down from the Gantt origin, while in the network views
        // it carries a distance upwards from the top.
        yOffset = index == -1 ? py - gantt.GetOrigin().y : offset;
        break;
    }
    default:
        // The other views keep the y pair the caller had.
        break;
    }
}

TPosition2D Tpertgra::GetPointOfAnchor(double xKey, double xOffset, double yKey, double yOffset) const
{
    const TAnchorFrame f = GetAnchorFrame();
    TPosition2D point;
    const int xCode = TruncToInt(xKey);
    // Both codes share one branch because both offsets were measured from projectEnd.
    if (xCode == -3 || xCode == -2)
        point.x = f.projectEnd + xOffset;
    else if (xCode == -1)
        point.x = f.scaleOrigin - xOffset;
    else
        point.x = DayOffsetToScaleX(xKey) + xOffset;

    const int yCode = TruncToInt(yKey);
    // These codes are resolved before the view is considered, matching the early returns in
    // GetAnchorAtPoint.
    if (yKey == ExplainOrResources) {
        point.y = f.resourceTop + yOffset;
    } else if (yKey == RightOrBelow) {
        point.y = f.frameBottom + yOffset;
    } else if (IsNetworkView(viewMode)) {
        point.y = yCode == -1 ? f.top - yOffset : f.top + yKey * f.rowHeight + yOffset;
    } else if (viewMode == TViewMode::Gantt) {
        if (yCode == -1) {
            point.y = gantt.GetOrigin().y + yOffset;
        } else if (const TGanttEdgeRow *row = GetGanttRows().GetRow(yCode)) {
            point.y = row->position.y + yOffset;
        } else {
            // A row index that no longer yields a row falls back to the bottom of the rows.
            point.y = gantt.GetRowsBottom() + yOffset;
        }
    } else {
        point.y = 0.0;
    }
    return point;
}
