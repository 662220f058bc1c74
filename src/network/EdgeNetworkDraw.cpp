#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

void Tedge::DrawNetworkLayer(const TEdgeDrawServices &document, const TPertDrawMode &mode, int pass) const
{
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
    DrawCriticalDoubleLine(document, mode);
    DrawFloatLines(mode, document);
    SetWorkPen(mode, document);
    DrawDurationLabel(mode, document);
    DrawNameLabel(mode, document);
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
    if (!(GetInnerLineWidthMm(document) > 0.0))
        return;
    SetInnerLinePen(mode, document);
    DrawLine(mode, document);
}

void Tedge::DrawDurationLabel(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || IsDummy() || !document.GetShowStyle().ShowWorkTimes)
        return;
    // A chain labelled as a whole shows its duration once, at its first segment.
    if (m_continuesSegment && !m_segmentDisplaySeparate)
        return;
    SelectNameFont(canvas, document, mode);
    const TPrjCalendar &calendar = document.GetCalendar();
    const QString text = calendar.FormatDuration(GetShownDuration(calendar, m_segmentDisplaySeparate));
    const double baseline
        = (document.RowToY(m_row) + GetLineWidth(document)) * mode.DpiRatioY() + canvas->textHeight(text);
    const TIntRect rect = GetDurationLabelRect(baseline, document, mode);
    DrawTextLines(canvas, {text}, rect, 1.0, GetNameAlignment(), 2, true, false);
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
        corner1 = {MmToCanvasPixelsX(canvas, smaller.x), MmToCanvasPixelsX(canvas, smaller.y) + yOffset};
        corner2 = {MmToCanvasPixelsX(canvas, larger.x), MmToCanvasPixelsX(canvas, larger.y) + yOffset};
    } else {
        const TPertgraSet settings = document.GetPertgraSet();
        double rx = 0.0;
        double ry = 0.0;
        settings.GetNodeRadius(rx, ry);
        const TPosition2D p3 = mode.MmToDevicePoint(GetGeometry().point(3));
        const TPosition2D p4 = mode.MmToDevicePoint(GetGeometry().point(4));
        corner1 = {p3.x, p3.y - ry + yOffset};
        corner2 = {p4.x, p4.y + ry + yOffset};
        // A vertical work gets a frame wide enough to see and to grip.
        if (SameDouble(p3.x, p4.x, 8)) {
            const double widen = 3.0 * settings.ShowStyle.NodeGap;
            corner1.x -= widen;
            corner2.x += widen;
        }
    }
    DrawZoomedFocusRect(corner1, corner2, mode);
}
