/*
 * Turns a left-button drag in the Gantt view into a row selection. The press fixes one corner,
 * each move redraws the band and stores the other corner, and the release asks the chart for the
 * rows between them. The handlers share the click count and the two points, so they depend on
 * running in that order.
 */
#include "tools/SelectGanttCmd.h"

#include "foundation/LcDrawFunc.h"
#include "network/Pertgra.h"

TSelectGanttCmd::TSelectGanttCmd()
{
    TSelectGanttCmd::Reset();
}

void TSelectGanttCmd::Reset()
{
    TSelectCmd::Reset();
}

TToolResult TSelectGanttCmd::OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    // Further presses raise the count but leave the corners of the first press alone.
    if (++clickCount == FirstPress) {
        pressState = state;
        idle = false;
        startPoint = point;
        endPoint = point;
    }
    // Must follow the counting: after a double click it puts the count back, so this press starts
    // no band.
    SwallowPress();
    return TToolResult::Unchanged;
}

TToolResult TSelectGanttCmd::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (clickCount == NoPress && document)
        document->SetHitCursor(point);
    if (clickCount == FirstPress) {
        // Drawing a focus rectangle a second time erases it. After a repaint the old band is
        // already gone, and drawing it again would leave it on screen.
        if (!repainted)
            DrawZoomedFocusRect(startPoint, endPoint, mode);
        DrawZoomedFocusRect(startPoint, point, mode);
    }
    // Stored with no press too, because the release and a float tool's double click read this
    // point instead of getting their own.
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult TSelectGanttCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (swallow && clickCount >= TooManyPresses) {
        swallow = false;
    } else if (document && TPCStateCmd::IsLeftButtonDown(state) && clickCount == FirstPress) {
        Tgantt &chart = document->GetGantt();
        const std::vector<int> rows = chart.GetRowsInRect(*document, startPoint, endPoint);
        Tedge *work = nullptr;
        // Only a single row names a work: a band over rows 4 to 6 passes three indexes and a null
        // work.
        if (rows.size() == 1) {
            int index = -1;
            work = chart.GetWorkAtPoint(*document, endPoint, index, mode);
        }
        if (TPCStateCmd::IsCtrlDown(state))
            chart.AddRowsByIndexToSelection(rows, work);
        else
            chart.SelectRowsByIndex(rows, work);
    }
    EndGesture();
    return TToolResult::Unchanged;
}
