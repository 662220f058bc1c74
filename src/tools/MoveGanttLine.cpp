#include "tools/MoveGanttLine.h"

#include "gantt/GanttEdgeRow.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"
#include "tools/PertCurSor.h"

namespace {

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

std::int32_t CMoveGanttLine::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode)
{
    ++clickCount;
    if (clickCount == 1 && document && document->GetViewMode() == TViewMode::Gantt)
        columnIndex = document->GetGantt().GetColumnEdgeAtPoint(*document, point, EdgeTolerance);
    if (clickCount == 2) {
        clickCount = 0;
        idle = 1;
    }
    return 0;
}

std::int32_t CMoveGanttLine::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (document && clickCount == 0) {
        if (document->GetGantt().GetColumnEdgeAtPoint(*document, point, EdgeTolerance) >= 0)
            TPertCurSor::SetColumnEdgeCursor();
        else
            TPertCurSor::SetDefaultCursor();
    }
    if (document && clickCount == 1) {
        if (!repainted)
            DrawEdgeLine(*document, endPoint, mode);
        DrawEdgeLine(*document, point, mode);
    }
    endPoint = point;
    swallow = 0;
    return 0;
}

std::int32_t CMoveGanttLine::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = 0;
        TPertCurSor::SetDefaultCursor();
        return 0;
    }
    std::int32_t result = 0;
    if (document && clickCount == 1 && document->GetViewMode() == TViewMode::Gantt && columnIndex >= 0) {
        document->WaitForGeometryPass();
        Tgantt &chart = document->GetGantt();
        chart.ResizeColumn(columnIndex, point.x);
        chart.BuildHeaderCells(document->GetPertgraSet(), *document);
        result = 1;
    }
    clickCount = 0;
    idle = 1;
    return result;
}

std::int32_t CMoveGanttLine::OnDblClick(Tpertgra *, TPertDrawMode)
{
    return -1;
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
    double y1 = top + document.GetGanttGrid()->GetTopScaleHeight() + document.GetDrawingBottom();
    feedback.ApplyZoom(x, y0);
    feedback.ApplyZoom(x1, y1);
    SetDragPen(feedback);
    feedback.canvas->moveTo(int(x), int(y0));
    feedback.canvas->lineTo(int(x1), int(y1));
}

void CMoveGanttLine::SetDragPen(const TPertDrawMode &mode)
{
    TGanttEdgeRow::SetDragPen(mode);
}
