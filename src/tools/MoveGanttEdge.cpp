/*
 * Reorders the selected Gantt rows or changes one row's height by dragging. The press stores the
 * row and edge it hit, and that edge decides which of the two the rest of the gesture does. Moves
 * only draw feedback and track endPoint and targetRow; the chart is altered at the release, after
 * any running geometry pass has finished. The feedback is XOR drawing: a second stroke at the same
 * place removes the first, so each mark must be drawn again exactly where it was, unless a repaint
 * has already wiped it.
 */
#include "tools/MoveGanttEdge.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "tools/EditCmd.h"
#include "tools/PertCurSor.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double EdgeTolerance = 3.5;
constexpr int NumberColumnKind = 2;
// Keeps a row from vanishing or turning negative when its edge is dragged up to or past its top.
constexpr double LeastRowHeight = 2.0;

void SetRowHeightCursor()
{
    TPertCurSor::SetScreenCursor(TPertCurSor::StandardNumber(Qt::SplitVCursor));
}

} // namespace

CMoveGanttEdge::CMoveGanttEdge()
{
    CMoveGanttEdge::Reset();
}

CMoveGanttEdge::~CMoveGanttEdge()
{
    TPertCurSor::SetDefaultCursor();
}

void CMoveGanttEdge::Reset()
{
    // pressEdge keeps its old value here. The handlers read it only while sourceRow is valid, and
    // the press that sets sourceRow sets pressEdge with it.
    TSelectGanttCmd::Reset();
    sourceRow = -1;
    targetRow = -1;
}

int CMoveGanttEdge::DropRowAt(const Tpertgra &document, const TPosition2D &point)
{
    const Tgantt &chart = document.GetGantt();
    const int row = chart.GetRowIndexAtPoint(document, point);
    if (row != -1)
        return row;
    // Only above the rows is a place; beside or below them the rows stay.
    const TGanttEdgeRow *first = chart.GetRow(0);
    // Example: with the first row at y 40 and the origin at x 10, the point (15, 30) gives -1,
    // while (5, 30) gives -2, as does a point below the last row. Without a first row the answer
    // is -2.
    return first && point.y < first->position.y && point.x >= chart.GetOriginX() ? -1 : -2;
}

TToolResult CMoveGanttEdge::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode)
{
    ++clickCount;
    if (clickCount == FirstPress && document && document->GetViewMode() == TViewMode::Gantt) {
        const Tgantt &chart = document->GetGantt();
        sourceRow = chart.GetRowIndexAtPoint(*document, point);
        startPoint = point;
        endPoint = point;
        // Starting on the source row means there is no mark to erase at the first change of
        // target, since DrawDropMark skips that row.
        targetRow = sourceRow;
        pressEdge = chart.GetRowEdgeAtPoint(sourceRow, point, EdgeTolerance);
    }
    // A second press without a release between them cancels the drag.
    if (clickCount == SecondPress) {
        clickCount = NoPress;
        idle = true;
    }
    return TToolResult::Unchanged;
}

TToolResult CMoveGanttEdge::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (document && clickCount == NoPress) {
        const Tgantt &chart = document->GetGantt();
        const int row = chart.GetRowIndexAtColumnKind(*document, NumberColumnKind, point);
        if (row < 0)
            TPertCurSor::SetDefaultCursor();
        else if (chart.GetRowEdgeAtPoint(row, point, EdgeTolerance) == 1)
            SetRowHeightCursor();
        else
            TPertCurSor::SetMoveRowsCursor();
    }
    if (document && clickCount == FirstPress && sourceRow >= 0) {
        if (pressEdge == 1) {
            // endPoint still holds the previous position here, which is where the old line has to
            // be erased.
            if (!repainted)
                DrawHeightLine(*document, endPoint, mode);
            DrawHeightLine(*document, point, mode);
        } else {
            const Tgantt &chart = document->GetGantt();
            // A repaint wiped the marks, so they are put back before the target is compared.
            // Otherwise the erasing stroke below would draw a mark instead of removing one.
            if (repainted) {
                if (const TGanttEdgeRow *source = chart.GetRow(sourceRow))
                    source->DrawDropMarkBelow(chart.GetTableWidth(), mode, document->GetDrawingRightDevice(mode));
                DrawDropMark(*document, targetRow, mode);
            }
            const int under = DropRowAt(*document, point);
            // Marks change only when the target does. Going from row 2 to row 4, the first call
            // removes the mark at 2 and the second sets the one at 4; repeating this on every move
            // would make the mark flicker.
            if (under != targetRow) {
                DrawDropMark(*document, targetRow, mode);
                DrawDropMark(*document, under, mode);
                targetRow = under;
            }
            TPertCurSor::SetDragCursor();
        }
    }
    if (clickCount == SecondPress)
        TPertCurSor::SetDefaultCursor();
    // Set last, because the erasing above needs the old point. The release then takes this as the
    // place where the drag ended.
    endPoint = point;
    swallow = false;
    return TToolResult::Unchanged;
}

TToolResult CMoveGanttEdge::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    // A release without the left button flag abandons the drag and leaves the chart as it was.
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = NoPress;
        TPertCurSor::SetDefaultCursor();
        return TToolResult::Unchanged;
    }
    TToolResult result = TToolResult::Unchanged;
    if (document && clickCount == FirstPress && document->GetViewMode() == TViewMode::Gantt && sourceRow >= 0)
        result = pressEdge == 1 ? ResizeRow(*document, sourceRow, endPoint) : MoveSelectedRows(*document);
    clickCount = NoPress;
    return result;
}

TToolResult CMoveGanttEdge::MoveSelectedRows(Tpertgra &document)
{
    document.WaitForGeometryPass();
    Tgantt &chart = document.GetGantt();
    // Looked up afresh after the wait, so the drop goes by the rows as they are now and not by the
    // last feedback.
    targetRow = DropRowAt(document, endPoint);
    std::vector<Tedge *> moved;
    TEditCmd edits;
    if (chart.MoveRowsTo(document, chart.GetSelectedRowIndexes(), targetRow, moved, edits) != 1)
        return TToolResult::Unchanged;
    document.Refresh();
    std::vector<int> found;
    // The move changed the row numbers, so the works are looked up again by pointer; those without
    // a row are left out.
    for (const Tedge *work : moved)
        if (const int index = chart.GetRowIndexOfEdge(work); index >= 0)
            found.push_back(index);
    if (!found.empty()) {
        // The new selection is one unbroken range: works found at rows 3, 5 and 6 select rows 3 to
        // 6, row 4 included.
        const auto [least, most] = std::minmax_element(found.begin(), found.end());
        std::vector<int> range;
        for (int index = *least; index <= *most; ++index)
            range.push_back(index);
        chart.SelectRowsByIndex(range, nullptr);
    }
    return TToolResult::Changed;
}

TToolResult CMoveGanttEdge::OnDblClick(Tpertgra *, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

void CMoveGanttEdge::DrawDropMark(Tpertgra &document, int index, const TPertDrawMode &mode) const
{
    if (index == -2 || index == sourceRow)
        return;
    const Tgantt &chart = document.GetGantt();
    const double right = document.GetDrawingRightDevice(mode);
    if (index == -1) {
        if (const TGanttEdgeRow *first = chart.GetRow(0))
            first->DrawDropMarkAbove(chart.GetTableWidth(), mode, right);
    } else if (const TGanttEdgeRow *row = chart.GetRow(index)) {
        row->DrawDropMarkBelow(chart.GetTableWidth(), mode, right);
    }
}

void CMoveGanttEdge::DrawHeightLine(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const
{
    const Tgantt &chart = document.GetGantt();
    if (const TGanttEdgeRow *row = chart.GetRow(sourceRow))
        row->DrawDragLine(chart.GetTableWidth(), mode, point, document.GetDrawingRightDevice(mode));
}

TToolResult CMoveGanttEdge::ResizeRow(Tpertgra &document, int index, const TPosition2D &point) const
{
    document.WaitForGeometryPass();
    Tgantt &chart = document.GetGantt();
    TGanttEdgeRow *row = chart.GetRow(index);
    if (!row || !row->work)
        return TToolResult::Unchanged;
    // Example: for a row at y 100, a point at y 130 gives 30, of which a two-line row stores 15 as
    // its own height; a point at y 95 gives -5, which is raised to 2.
    const double height = std::max(point.y - row->position.y, LeastRowHeight);
    // A two-line row is twice the work's own row height.
    const double ownHeight = row->HasSecondLine() ? height / 2.0 : height;
    // The height goes both to the work and to the laid-out rows, in each case as the height of a
    // single line.
    row->work->SetGanttRowHeight(ownHeight);
    chart.rows.ResizeRow(index, ownHeight, chart.GetTableLineWidth(), chart.GetColumns());
    // The merged and pinned cells span the rows, which now lie elsewhere.
    chart.BuildMergedAndFixedCells();
    return TToolResult::Changed;
}
