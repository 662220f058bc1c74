#pragma once

#include "gantt/GanttOrderEdits.h"
#include "tools/SelectCmd.h"

#include <vector>

class TGanttEdgeRow;
class TListGanttEdgeRow;
class Tedge;
class Tpertgra;

// The select-and-edit tool of the double-code networks: it selects and drags as the
// select tool does and edits the work under a double click. It also carries the
// moves of works within the work order and between the levels of the Gantt outline,
// which the Gantt chart and the delete operations run on a tool made for one call.
class TEditCmd : public TSelectCmd, public TGanttOrderEdits
{
public:
    std::int32_t GetId() override { return TToolId::Edit; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The work under the point and the plan that holds it (in the Gantt view the
    // row's sub-plan, a segment under the point rather than the row's first piece)
    // in the edit dialog; changed when it was confirmed, unchanged without a work.
    TToolResult EditWorkAtPoint(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode);
    TToolResult EditWork(Tpertgra &windowDocument, Tpertgra &holdingDocument, Tedge *work);

    int MoveWorkInOrder(std::vector<Tedge *> &works, Tedge *work, Tedge *target, int placement) override;
    int MoveRows(Tpertgra &document, TListGanttEdgeRow &rows, int placement,
        const std::vector<TGanttEdgeRow *> &moved, TGanttEdgeRow *target, std::vector<Tedge *> &movedWorks) override;
    // The row next to the target; a row of another plan becomes a copy of its work
    // in the target's plan. None when the row's work is the target's.
    TGanttEdgeRow *MoveRowWork(
        Tpertgra &document, std::vector<Tedge *> &works, int placement, TGanttEdgeRow &row, TGanttEdgeRow &target);

    // Each row's sub-plan (a null row: the document) starts again from its first node.
    void RecalculateSubplans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows);
    // Each row's work takes its sub-plan's span, and the works above it follow.
    void UpdateParentSpans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows);
    // The row's work keeps its start and takes the duration; its containers follow
    // until one already fits.
    void SetRowWorkDuration(Tpertgra &document, TListGanttEdgeRow &rows, TGanttEdgeRow *row, double duration);
    void UpdateParentWorkUp(Tpertgra &document, TListGanttEdgeRow &rows, const Tedge *work);
};
