/*
 * Paints a work into the network picture and computes the device rectangle its painting may cover.
 * Painting runs in two passes, the body first and the legs second, and a milestone takes its own
 * route in the first. The bounds rest on the same stored points and the same duration label
 * rectangle as the painting, so a change in what is drawn has to be matched in the bounds. Line
 * bounds and label bounds are gathered separately, which lets the results with and without legs
 * share one measurement of the labels.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/WorkTimeData.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "network/NetworkBounds.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <array>

void Tedge::DrawNetworkLayer(const TEdgeDrawServices &document, const TPertDrawMode &mode, int pass) const
{
    // Any pass number other than 0 and 1 draws nothing.
    if (pass == 0)
        DrawInNetwork(document, mode);
    else if (pass == 1)
        DrawLegs(document, mode);
}

void Tedge::DrawInNetwork(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    if (IsMilestone()) {
        DrawMilestone(mode, document);
        return;
    }
    SetWorkPen(mode, document);
    DrawLine(mode, document);
    // This paints over the middle of the line just drawn, so it has to come after DrawLine and
    // before the labels, which it could otherwise cover.
    DrawCriticalDoubleLine(document, mode);
    DrawFloatLines(mode, document);
    // The double line may have left its background-coloured pen selected, so the work's own pen is
    // set again before the labels.
    SetWorkPen(mode, document);
    DrawDurationLabel(mode, document);
    DrawNameLabel(mode, document);
    // A work without data is treated like one that observes rest days, so its spans are drawn.
    if (!m_workData || !m_workData->noRestDays)
        DrawRestSpans(document, mode);
}

// The wide critical line drawn again in the background colour, narrower by a pixel
// on each side, leaves two thin lines.
void Tedge::DrawCriticalDoubleLine(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    if (!document.IsCriticalDoubleLine() || IsDummy() || (m_workData && m_workData->Extras().customLineStyle)
        || !IsCritical())
        return;
    // A line too thin to have an inside stays single. The negated form also turns away a width
    // that is not a number.
    if (!(GetInnerLineWidthMm(document) > 0.0))
        return;
    SetInnerLinePen(mode, document);
    DrawLine(mode, document);
}

bool Tedge::GetDurationLabel(
    const TEdgeDrawServices &document, const TPertDrawMode &mode, QString &text, TIntRect &rect) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || IsDummy() || !document.GetShowStyle().ShowWorkTimes)
        return false;
    // A chain labelled as a whole shows its duration once, at its first segment.
    if (m_continuesSegment && !m_segmentDisplaySeparate)
        return false;
    // The font must be selected before the height is measured below. It stays selected on return,
    // which UniteLabelBoundsDevice relies on when it measures the width of the same text.
    SelectNameFont(canvas, document, mode);
    const TPrjCalendar &calendar = document.GetCalendar();
    text = calendar.FormatDuration(GetShownDuration(calendar, m_segmentDisplaySeparate));
    // Only the row position and line width are scaled; the text height already comes from the
    // canvas. With a row at 100, a line width of 2, a ratio of 2 and text 30 high, the baseline is
    // 102 * 2 + 30 = 234.
    const double baseline
        = (document.RowToY(m_row) + GetLineWidth(document)) * mode.DpiRatioY() + canvas->textHeight(text);
    rect = GetDurationLabelRect(baseline, document, mode);
    return true;
}

void Tedge::DrawDurationLabel(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    QString text;
    TIntRect rect;
    // A false result leaves text and rect unset, so nothing may be drawn from them.
    if (GetDurationLabel(document, mode, text, rect))
        DrawTextLines(mode.canvas, {text}, rect, 1.0, GetNameAlignment(), 2, true, false);
}

TIntRect Tedge::GetNetworkBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    return NetworkBoundsDevice(document, mode, true);
}

TIntRect Tedge::GetRowBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    return NetworkBoundsDevice(document, mode, false);
}

TNetworkBounds Tedge::GetNetworkAndRowBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    // The labels are measured once here and serve both results, where separate calls to the two
    // single methods would measure them twice.
    const TIntRect row = UniteLabelBoundsDevice(LineBoundsDevice(document, mode, false), document, mode);
    // The legs widen only the line's bounds, which the row's already hold: the union
    // takes the bounds piece by piece, in any order.
    return {row, UniteRects(row, LineBoundsDevice(document, mode, true))};
}

TIntRect Tedge::NetworkBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode, bool withLegs) const
{
    return UniteLabelBoundsDevice(LineBoundsDevice(document, mode, withLegs), document, mode);
}

TIntRect Tedge::LineBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode, bool withLegs) const
{
    TIntRect bounds;
    if (withLegs)
        bounds = GetLegsBoundsDevice(mode);
    TPosition2D p2;
    TPosition2D p3;
    TPosition2D p4;
    TPosition2D p5;
    GetLinePointsDevice(mode, p2, p3, p4, p5);
    // The corners lie on the row (or on a node in it); the nodes' own points only
    // matter with the legs that reach them.
    const std::array<TPosition2D, 4> points {p3, p4, p2, p5};
    // The corners stand first in the array, so the bounds without legs can simply stop after two
    // entries.
    for (std::size_t i = 0; i < (withLegs ? 4U : 2U); ++i) {
        const TPosition2D &p = points[i];
        bounds = UniteRects(
            bounds, InflateEmptyRect({TruncToPixel(p.x), TruncToPixel(p.y), TruncToPixel(p.x), TruncToPixel(p.y)}));
    }
    // The line and its rest periods run over the line's span, which may pass its points.
    const TPertgraSet &settings = document.GetPertgraSet();
    double spanLeft = 0.0;
    double spanRight = 0.0;
    GetLineSpan(spanLeft, spanRight, settings);
    // Both point methods give point 6 the y of the row, so it fixes the height of the whole span.
    const int y = TruncToPixel(GetLineStartDevice(mode).y);
    // The ends of the span may come in either order, so they are sorted before scaling.
    const int spanFrom = TruncToPixel(std::min(spanLeft, spanRight) * mode.DpiRatioX());
    const int spanTo = TruncToPixel(std::max(spanLeft, spanRight) * mode.DpiRatioX());
    bounds = UniteRects(bounds, InflateEmptyRect({spanFrom, y, spanTo, y}));
    // The arrowhead, a wide line and the float waves stand out of the line's points.
    int arrowLength = 0;
    int arrowWidth = 0;
    bool hollow = false;
    settings.GetArrowStyle(arrowLength, arrowWidth, hollow);
    const double widest = std::max({double(arrowLength), double(arrowWidth), GetLineWidth(document),
        double(document.GetShowStyle().FloatLineWidth)});
    // The largest of the four sizes serves for all sides. With an arrow 10 long and 4 wide, a line
    // of 2, a float line of 3 and a ratio of 1.5, the margin is 15 + 2 = 17 pixels.
    const int margin = TruncToPixel(widest * mode.DpiRatio()) + 2;
    bounds = {bounds.left - margin, bounds.top - margin, bounds.right + margin, bounds.bottom + margin};
    return bounds;
}

TIntRect Tedge::UniteLabelBoundsDevice(
    TIntRect bounds, const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    // The corners may be given in any order. The extra pixel on each side makes up for what
    // truncation cuts off.
    const auto deviceBox = [&mode](const TPosition2D &a, const TPosition2D &b) {
        const TPosition2D p = mode.MmToDevicePoint(a);
        const TPosition2D q = mode.MmToDevicePoint(b);
        return TIntRect {TruncToPixel(std::min(p.x, q.x)) - 1, TruncToPixel(std::min(p.y, q.y)) - 1,
            TruncToPixel(std::max(p.x, q.x)) + 1, TruncToPixel(std::max(p.y, q.y)) + 1};
    };
    const TEdgePlace &place = GetGeometry().nameLabel;
    bounds = UniteRects(bounds, deviceBox({place.left, place.top}, {place.right, place.bottom}));
    if (IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        GetMilestoneBoxAt(document, smaller, larger);
        bounds = UniteRects(bounds, deviceBox(smaller, larger));
    }
    QString text;
    TIntRect duration;
    if (GetDurationLabel(document, mode, text, duration)) {
        // The text is written unclipped and may be wider than its rectangle on either side.
        const int width = mode.canvas->textWidth(text);
        bounds = UniteRects(
            bounds, {duration.left - width, duration.top - 1, duration.right + width, duration.bottom + 1});
    }
    // Measuring needs a canvas, so without one this label is left out of the bounds.
    if (document.GetTimeParameterSwitch() != 0 && mode.canvas) {
        // Measured in the name font, as the label draws it.
        SelectNameFont(mode.canvas, document, mode);
        // The layout is filled into a local box, as this method only measures and must not disturb
        // the work's own time data.
        TWorkTimeData box;
        box.Assign(GetTimeData());
        FillTimeDataBox(box, mode, document);
        const double width = std::max(box.GetWidth(mode), box.slotWidth);
        // A box wider than its slot sticks out equally on both sides. With the slot at 100, 40
        // wide, and a box 60 wide, x0 is 100 + (40 - 60) / 2 = 90 and the right side is 150. The
        // box is measured upwards from its bottom.
        const double x0 = box.left + (box.slotWidth - width) / 2.0;
        bounds = UniteRects(bounds,
            {TruncToPixel(x0) - 1, TruncToPixel(box.bottom - box.GetHeight(mode)) - 1, TruncToPixel(x0 + width) + 1,
                TruncToPixel(box.bottom) + 1});
    }
    return bounds;
}

void Tedge::DrawNetworkSelection(const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TPosition2D corner1;
    TPosition2D corner2;
    if (IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        GetMilestoneBoxAt(document, smaller, larger);
        // yOffset is added after the conversion, so it is in canvas pixels, not millimetres.
        corner1 = {MmToCanvasPixelsX(canvas, smaller.x), MmToCanvasPixelsX(canvas, smaller.y) + yOffset};
        corner2 = {MmToCanvasPixelsX(canvas, larger.x), MmToCanvasPixelsX(canvas, larger.y) + yOffset};
    } else {
        const TPertgraSet &settings = document.GetPertgraSet();
        double rx = 0.0;
        double ry = 0.0;
        settings.GetNodeRadius(rx, ry);
        const TPosition2D p3 = mode.MmToDevicePoint(GetGeometry().point(3));
        const TPosition2D p4 = mode.MmToDevicePoint(GetGeometry().point(4));
        // The frame runs from corner to corner and reaches one node radius above the first and
        // below the second, so a level line still gets a frame with some height.
        corner1 = {p3.x, p3.y - ry + yOffset};
        corner2 = {p4.x, p4.y + ry + yOffset};
        // A vertical work gets a frame wide enough to see and to grip.
        if (SameDouble(p3.x, p4.x, 8)) {
            // The gap is added three times on each side: with a gap of 5, a work at x 200 gets a
            // frame from 185 to 215.
            const double widen = 3.0 * settings.ShowStyle.NodeGap;
            corner1.x -= widen;
            corner2.x += widen;
        }
    }
    DrawZoomedFocusRect(corner1, corner2, mode);
}
