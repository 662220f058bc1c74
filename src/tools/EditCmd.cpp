/*
 * Opens the edit dialog for the work under a double click, and moves works within the work order
 * and between the levels of the Gantt outline. A moved row either changes place among its sibling
 * works or, when the target has another container, is replaced by a copy there while its old chain
 * is deleted. MoveRows drives this: it gathers the target's siblings, moves the rows one after
 * another, then re-times the affected sub-plans and carries the new spans up through the
 * containers. The spans are read from the sub-plans, so the re-timing has to come first.
 */
#include "tools/EditCmd.h"

#include "foundation/LcNumbers.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "tools/DeleteCmd.h"
#include "tools/ToolDialogs.h"

#include <algorithm>

namespace {

// The plan that holds the row's work: its container's sub-plan, else the document.
Tpertgra *PlanOfRow(Tpertgra &document, const TGanttEdgeRow &row)
{
    // Null when the container has no sub-plan, so callers test the result before they use it.
    const Tedge *container = row.GetParentEdge();
    return container ? container->GetSubplan() : &document;
}

// Whether the work lies in the outline below the container.
bool IsInside(const Tedge *work, const Tedge *container)
{
    // The search starts at the owner, so a work does not count as inside itself, and a null work
    // is inside nothing.
    for (const Tedge *owner = work ? work->GetOwner() : nullptr; owner; owner = owner->GetOwner())
        if (owner == container)
            return true;
    return false;
}

} // namespace

TToolResult TEditCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document) {
        document->WaitForGeometryPass();
        result = EditWorkAtPoint(*document, endPoint, mode);
    }
    swallow = true;
    return result;
}

TToolResult TEditCmd::EditWorkAtPoint(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode)
{
    // EditWork fills the dialog's three points from endPoint, so the point has to be stored before
    // either call below.
    endPoint = point;
    if (document.GetViewMode() != TViewMode::Gantt) {
        Tedge *work = document.GetWorkAtPoint(point);
        return work ? EditWork(document, document, work) : TToolResult::Unchanged;
    }
    const Tgantt &chart = document.GetGantt();
    const int index = chart.GetRowIndexAtPoint(document, point);
    const TGanttEdgeRow *row = chart.GetRow(index);
    if (index < 0 || !row || !row->work)
        return TToolResult::Unchanged;
    Tpertgra *holding = PlanOfRow(document, *row);
    if (!holding)
        return TToolResult::Unchanged;
    // Where the point meets no piece of the row's chain, the row's first piece is edited instead.
    Tedge *piece = chart.GetWorkInRowAtPoint(mode, document, point, index);
    return EditWork(document, *holding, piece ? piece : row->work);
}

TToolResult TEditCmd::EditWork(Tpertgra &windowDocument, Tpertgra &holdingDocument, Tedge *work)
{
    TWorkDialogRequest request;
    request.mode = TWorkDialogMode::Edit;
    request.windowDocument = &windowDocument;
    request.document = &holdingDocument;
    request.work = work;
    request.start = request.middle = request.end = endPoint;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? TToolResult::Changed
                                                                              : TToolResult::Unchanged;
}

int TEditCmd::MoveWorkInOrder(std::vector<Tedge *> &works, Tedge *work, Tedge *target, int placement)
{
    // An unlisted target would leave the work out of the list with its old number.
    const auto found = std::find(works.begin(), works.end(), work);
    if (work == target || found == works.end() || std::find(works.begin(), works.end(), target) == works.end())
        return 0;
    // The erase shifts the list and invalidates its iterators, so the target is looked up again.
    // With A, B, C, D, moving A to C with placement 0 leaves B, C, D and then gives B, C, A, D,
    // numbered 1 to 4; placement 1 gives B, A, C, D.
    works.erase(found);
    const auto at = std::find(works.begin(), works.end(), target);
    works.insert(placement == 1 ? at : at + 1, work);
    for (std::size_t i = 0; i < works.size(); ++i)
        works[i]->SetOrderNo(std::int32_t(i + 1));
    return 1;
}

TGanttEdgeRow *TEditCmd::MoveRowWork(
    Tpertgra &document, std::vector<Tedge *> &works, int placement, TGanttEdgeRow &row, TGanttEdgeRow &target)
{
    // A row cannot go into its own outline: the copy would be deleted with it.
    if (!row.work || row.work == target.work || IsInside(target.work, row.work))
        return nullptr;
    Tedge *targetContainer = target.GetParentEdge();
    if (row.GetParentEdge() == targetContainer) {
        MoveWorkInOrder(works, row.work, target.work, placement);
        return &row;
    }
    // The work changes level: a copy of it with its pieces and sub-plans goes into
    // the target's plan and the work leaves its own.
    Tedge *copy = nullptr;
    if (targetContainer) {
        Tpertgra *subplan = targetContainer->GetSubplan();
        // The plan in which the container itself stands: the parent of its sub-plan, or the
        // document when there is no sub-plan or it names no parent.
        Tpertgra *holding = subplan && subplan->GetParentDocument() ? subplan->GetParentDocument() : &document;
        TPertgraEditServices edits;
        copy = targetContainer->AddCopyToSubplan(*holding, row.work, edits);
    } else {
        copy = document.CopyWorkWithSegments(row.work);
    }
    if (!copy)
        return nullptr;
    // MoveWorkInOrder refuses a work that is not listed, so the copy joins at the end before it is
    // placed.
    works.push_back(copy);
    MoveWorkInOrder(works, copy, target.work, placement);
    // This must run while the row still points at the old work; after the assignment below it
    // would delete the copy instead.
    TDeleteCmd::DeleteRowChain(document, row);
    row.work = copy;
    row.level = target.level;
    return &row;
}

int TEditCmd::MoveRows(Tpertgra &document, TListGanttEdgeRow &rows, int placement,
    const std::vector<TGanttEdgeRow *> &moved, TGanttEdgeRow *target, std::vector<Tedge *> &movedWorks)
{
    if (!target)
        return 0;
    const Tedge *container = target->GetParentEdge();
    std::vector<Tedge *> works;
    for (const auto &row : rows.rows)
        if (row->work && row->GetParentEdge() == container)
            works.push_back(row->work);
    // The parents are collected before anything moves, because a row that changes level no longer
    // leads back to the plan it left, which needs re-timing too. The target is added for the plan
    // that receives the works.
    std::vector<TGanttEdgeRow *> affected = moved;
    affected.push_back(target);
    std::vector<TGanttEdgeRow *> parents;
    rows.GetParentRows(affected, parents);
    // A row that cannot be moved ends the loop; the rows before it stay moved and are still
    // re-timed below.
    for (TGanttEdgeRow *row : moved) {
        TGanttEdgeRow *movedRow = row ? MoveRowWork(document, works, placement, *row, *target) : nullptr;
        if (!movedRow)
            break;
        // The following rows line up after the one just moved.
        target = movedRow;
        // Moving X and Y before T puts X before T and then Y after X, giving X, Y, T; with
        // placement still 1 the order would turn into Y, X, T.
        placement = 0;
        movedWorks.push_back(movedRow->work);
    }
    RecalculateSubplans(document, parents);
    UpdateParentSpans(document, parents);
    return 1;
}

void TEditCmd::RecalculateSubplans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows)
{
    for (const TGanttEdgeRow *row : rows) {
        if (!row)
            document.RecalculateFromFirstVertex();
        else if (row->work && row->work->GetSubplan())
            row->work->GetSubplan()->RecalculateFromFirstVertex();
    }
}

void TEditCmd::UpdateParentSpans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows)
{
    for (TGanttEdgeRow *row : rows)
        if (row && row->work && row->work->GetSubplan())
            SetRowWorkDuration(
                document, document.GetGanttRows(), row, row->work->GetSubplan()->GetTotalDuration(false));
}

void TEditCmd::SetRowWorkDuration(Tpertgra &document, TListGanttEdgeRow &rows, TGanttEdgeRow *row, double duration)
{
    // An equal duration ends the climb: this method and UpdateParentWorkUp call each other one
    // level at a time, so without this test every container up to the top would be set again.
    if (!row || !row->work || SameDouble(row->work->GetDuration(), duration, 8))
        return;
    Tpertgra *plan = PlanOfRow(document, *row);
    if (!plan)
        return;
    // A work that starts on day 3 with 5 days and whose sub-plan now spans 8 keeps day 3 and gets
    // 8 days.
    row->work->SetStartAndDuration(row->work->GetStartDay(), duration, *plan);
    UpdateParentWorkUp(document, rows, row->work);
}

void TEditCmd::UpdateParentWorkUp(Tpertgra &document, TListGanttEdgeRow &rows, const Tedge *work)
{
    const TGanttEdgeRow *row = rows.FindRowOfEdge(work);
    if (!row)
        return;
    const Tpertgra *plan = PlanOfRow(document, *row);
    TGanttEdgeRow *parent = rows.GetParentRow(row);
    // The plan holding this work is the parent work's sub-plan, so its total is the duration the
    // parent has to take.
    if (plan && parent)
        SetRowWorkDuration(document, rows, parent, plan->GetTotalDuration(false));
}
