/*
 * Changes the width of a Gantt table column by dragging its edge. The press looks up the edge and
 * keeps its column index, moves drag a vertical line along, and the release sets the width and
 * rebuilds the header. The line is XOR drawing, so endPoint must hold the place of the last one
 * until it has been erased. Between gestures, moves only choose the cursor.
 */
#include "tools/MoveGanttLine.h"

#include "gantt/GanttEdgeRow.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"
#include "tools/PertCurSor.h"

namespace {

// The hover and the press share this reach, so the edge cursor appears where a press in the Gantt
// view would catch the edge.
constexpr double EdgeTolerance = 3.5;

} // namespace

CMoveGanttLine::CMoveGanttLine()
{
    CMoveGanttLine::Reset();
}

CMoveGanttLine::~CMoveGanttLine()
{
    TPertCurSor::SetDefaultCursor();
}

void CMoveGanttLine::Reset()
{
    columnIndex = -1;
}

TToolResult CMoveGanttLine::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode)
{
    ++clickCount;
    // A negative index means that no edge was hit, and the release then resizes nothing.
    if (clickCount == FirstPress && document && document->GetViewMode() == TViewMode::Gantt)
        columnIndex = document->GetGantt().GetColumnEdgeAtPoint(*document, point, EdgeTolerance);
    if (clickCount == SecondPress) {
        clickCount = NoPress;
        idle = true;
    }
    return TToolResult::Unchanged;
}

TToolResult CMoveGanttLine::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (document && clickCount == NoPress) {
        if (document->GetGantt().GetColumnEdgeAtPoint(*document, point, EdgeTolerance) >= 0)
            TPertCurSor::SetColumnEdgeCursor();
        else
            TPertCurSor::SetDefaultCursor();
    }
    if (document && clickCount == FirstPress) {
        // Erases the line of the previous move; after a repaint there is none left to erase.
        if (!repainted)
            DrawEdgeLine(*document, endPoint, mode);
        DrawEdgeLine(*document, point, mode);
    }
    endPoint = point;
    swallow = false;
    return TToolResult::Unchanged;
}

TToolResult CMoveGanttLine::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = NoPress;
        TPertCurSor::SetDefaultCursor();
        return TToolResult::Unchanged;
    }
    TToolResult result = TToolResult::Unchanged;
    if (document && clickCount == FirstPress && document->GetViewMode() == TViewMode::Gantt && columnIndex >= 0) {
        // Resizing alters the chart's geometry, so a running pass has to finish first.
        document->WaitForGeometryPass();
        Tgantt &chart = document->GetGantt();
        // Takes the x of the release itself, not the endPoint of the last move.
        chart.ResizeColumn(columnIndex, point.x);
        // The header cells depend on the column widths and are rebuilt after the change.
        chart.BuildHeaderCells(document->GetPertgraSet(), *document);
        result = TToolResult::Changed;
    }
    clickCount = NoPress;
    idle = true;
    return result;
}

TToolResult CMoveGanttLine::OnDblClick(Tpertgra *, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

void CMoveGanttLine::DrawEdgeLine(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode)
{
    TPertDrawMode feedback = mode;
    feedback.kind = 3;
    if (!feedback.canvas)
        return;
    const double top = document.GetGantt().GetOrigin().y;
    double x = point.x;
    double y0 = top;
    double x1 = point.x;
    // Example: with the origin at y 20, a scale height of 40 and a drawing bottom of 500, the line
    // runs from y 20 to y 560 before zooming.
    double y1 = top + document.GetGanttGrid()->GetTopScaleHeight() + document.GetDrawingBottom();
    // ApplyZoom changes its arguments in place, which is why each end has its own copy of x: a
    // shared one would be zoomed twice and the line would land beside the pointer.
    feedback.ApplyZoom(x, y0);
    feedback.ApplyZoom(x1, y1);
    SetDragPen(feedback);
    feedback.canvas->moveTo(int(x), int(y0));
    feedback.canvas->lineTo(int(x1), int(y1));
}

void CMoveGanttLine::SetDragPen(const TPertDrawMode &mode)
{
    // Borrows the pen of the row tool's drag line, so both kinds of drag look alike.
    TGanttEdgeRow::SetDragPen(mode);
}
