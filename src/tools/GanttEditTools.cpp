/*
 * Turns mouse gestures in the Gantt view into edits, deletions, child works and resource entries.
 * The selecting is left to the base tools; the handlers here decide what follows a release or
 * double click, and most open a dialog whose OK becomes the Changed result. Deleting one Gantt
 * work runs in a loop: the tool finds the row and work, the dialog gets DeleteRowWork as a
 * callback, and the plan is re-timed after the dialog closes. Double clicks set the swallow flag,
 * which the delete tool's release handler uses to ignore the release that follows.
 */
#include "tools/GanttEditTools.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "tools/EditCmd.h"
#include "tools/PertCurSor.h"
#include "tools/ToolDialogs.h"

#include <cmath>

namespace {

TWorkDialogRequest WorkRequest(std::uint8_t mode, Tpertgra &windowDocument, Tpertgra &document, Tedge *work,
    const TPosition2D &point)
{
    TWorkDialogRequest request;
    request.mode = mode;
    request.windowDocument = &windowDocument;
    request.document = &document;
    request.work = work;
    // A click has a single position, so all three points of the request are set to it.
    request.start = request.middle = request.end = point;
    return request;
}

} // namespace

// Edit tool.

TToolResult TEditGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document) {
        document->WaitForGeometryPass();
        TEditCmd edit;
        edit.SetDialogs(Dialogs());
        result = edit.EditWorkAtPoint(*document, endPoint, mode);
    }
    // Set whatever the outcome, since the release that ends the double click still arrives.
    swallow = true;
    return result;
}

// Delete tool.

TToolResult TDelGanttCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    // Between gestures the cursor tells whether a bar lies under the pointer.
    const bool hovering = clickCount == NoPress && document;
    // Hovering was settled before this call, so nothing the base does to the press count can alter
    // it.
    TSelectGanttCmd::OnMouseMove(document, state, point, mode);
    if (hovering) {
        int row = -1;
        if (TPertHeader(document).GetWorkAtPoint(point, row, mode))
            TPertCurSor::SetGanttBarCursor();
        else
            TPertCurSor::SetDefaultCursor();
    }
    return TToolResult::Unchanged;
}

TToolResult TDelGanttCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    // Clearing the flag here confines its effect to one release, so the next band works normally.
    if (swallow && clickCount >= TooManyPresses) {
        swallow = false;
        EndGesture();
        return TToolResult::Unchanged;
    }
    // The rows under the band are selected before anything is deleted.
    const bool band = clickCount == FirstPress && TPCStateCmd::IsLeftButtonDown(state);
    TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    // The base call has done the selecting by now; a release at the press point is a plain click
    // and deletes nothing.
    if (!band || !document || IsSamePoint(startPoint, endPoint))
        return TToolResult::Unchanged;
    std::vector<Tedge *> works;
    document->GetSelectedWorksList(works);
    // Exactly one work in the Gantt view goes through the dialog, opened at the press point.
    // Several works, or a selection in another view, go to DeleteWorks.
    if (works.size() == 1 && document->GetViewMode() == TViewMode::Gantt)
        return DeleteWithDialogAndRenumber(*document, startPoint, mode);
    TDeleteCmd deleting;
    deleting.SetDialogs(Dialogs());
    return deleting.DeleteWorks(*document, works);
}

TToolResult TDelGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document) {
        document->WaitForGeometryPass();
        if (document->GetViewMode() == TViewMode::Gantt) {
            result = DeleteWithDialogAndRenumber(*document, endPoint, mode);
        } else if (Tedge *work = document->GetWorkAtPoint(endPoint)) {
            TDeleteCmd deleting;
            deleting.SetDialogs(Dialogs());
            result = deleting.DeleteWorks(*document, {work});
        }
    }
    swallow = true;
    return result;
}

TToolResult TDelGanttCmd::DeleteWithDialogAndRenumber(
    Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode)
{
    TPertHeader facade(&document);
    const TToolResult result = DeleteWithDialog(facade, point, mode);
    // Even a cancelled dialog leaves the plan re-timed and redrawn.
    document.RecalculateFromFirstVertex();
    document.Refresh();
    return result;
}

TToolResult TDelGanttCmd::DeleteWithDialog(TPertHeader &facade, const TPosition2D &point, const TPertDrawMode &mode)
{
    int index = -1;
    // Only the row index is used from this lookup; it stays at -1 when the point is off the rows.
    // The work itself is chosen below, by x within that row.
    facade.GetWorkAtPoint(point, index, mode);
    if (index < 0)
        return TToolResult::Unchanged;
    // On a segmented work this picks the piece under the pointer. Beside the pieces there is none,
    // and the row's own work stands in.
    Tedge *work = facade.GetWorkInRowAtX(point.x, index);
    if (!work)
        work = facade.GetRowWork(index);
    Tpertgra *holding = work ? facade.FindWorkDocument(work) : nullptr;
    if (!holding)
        return TToolResult::Unchanged;
    // On OK the dialog deletes the work through DeleteRowWork or cuts its relations.
    TDeleteDialogRequest request;
    // The request points at the caller's facade, which outlives it because the dialog call returns
    // only with an answer.
    request.header = &facade;
    request.ganttRow = index;
    request.deleteRowWork = &TDelGanttCmd::DeleteRowWork;
    request.work = work;
    request.choice.work = true;
    return Dialogs().DeleteWork(request) == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged;
}

void TDelGanttCmd::DeleteRowWork(TPertHeader &facade, int rowIndex, Tedge *work)
{
    TGanttEdgeRow *row = facade.GetRow(rowIndex);
    if (!row || !row->work)
        return;
    // The parent row, the parent and the plan are all looked up through the row and its work, so
    // this has to happen before the row is emptied and the pieces are deleted.
    TGanttEdgeRow *parentRow = facade.GetParentRowAt(rowIndex);
    Tedge *parent = row->GetParentEdge();
    Tpertgra *plan = facade.FindWorkDocument(work ? work : row->work);
    if (!plan)
        return;
    // The whole chain is listed before the first deletion, because it could not be followed from a
    // deleted piece.
    const std::vector<Tedge *> pieces = work ? std::vector<Tedge *> {work} : row->work->GetSegmentsFromHere();
    // The row must not point at a deleted work while the spans climb the rows.
    if (!work || work == row->work)
        row->work = nullptr;
    for (Tedge *piece : pieces)
        plan->DeleteWork(piece);
    // After DeleteSubplan the plan must not be used again. A top-level plan that becomes empty has
    // no parent and no parent row, so neither branch applies to it.
    if (parent && plan->IsEmpty())
        parent->DeleteSubplan();
    else if (parentRow)
        TEditCmd().UpdateParentSpans(*facade.GetDocument(), {parentRow});
    facade.Refresh();
    facade.GetDocument()->ClearSelection();
}

// Child-work tool.

TToolResult TAddChildWorkCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    // Set before the early returns, so a double click on empty space is marked as well.
    swallow = true;
    if (!document)
        return TToolResult::Unchanged;
    document->WaitForGeometryPass();
    Tedge *work = document->GetWorkAtPoint(endPoint);
    Tpertgra *plan = document->GetDocumentAtPoint(endPoint);
    if (!work || !plan)
        return TToolResult::Unchanged;
    const TToolResult result = AddChildWork(*document, work, *plan);
    // Redrawn even when the dialog was cancelled or the work refused a child.
    document->Refresh();
    return result;
}

TToolResult TAddChildWorkCmd::AddChildWork(Tpertgra &document, Tedge *parent, Tpertgra &parentDocument)
{
    if (!parent)
        return TToolResult::Unchanged;
    if (!parent->CanHaveChildWorks()) {
        notify::show(QStringLiteral("该工作不能添加子工作!"), QStringLiteral("警告"), notify::Icon::Warning);
        return TToolResult::Unchanged;
    }
    const TWorkDialogRequest request
        = WorkRequest(TWorkDialogMode::AddChild, document, parentDocument, parent, endPoint);
    // The dialog adds the child itself; what follows only fits the parent to it.
    if (Dialogs().EditWorkProperties(request).answer != notify::Answer::Ok)
        return TToolResult::Unchanged;
    if (const Tpertgra *subplan = parent->GetSubplan()) {
        const double span = subplan->GetTotalDuration(false);
        // The new child changes the row list, so the rows are rebuilt before the parent's index is
        // looked up. An index or row taken earlier could belong to another work.
        document.BuildGanttRows();
        TListGanttEdgeRow &rows = document.GetGanttRows();
        if (TGanttEdgeRow *row = rows.GetRow(document.GetGantt().GetRowIndexOfEdge(parent)))
            TEditCmd().SetRowWorkDuration(document, rows, row, span);
    }
    return TToolResult::Changed;
}

// Resource tool.

TToolResult TAddResCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state) || !document) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    // The handler is chosen by view, and the logic network goes past the Gantt tool straight to
    // the general select tool. Other views select nothing but still have to end the gesture.
    TToolResult selected = TToolResult::Unchanged;
    if (document->GetViewMode() == TViewMode::TimeScaledLogicNetwork)
        selected = TSelectCmd::OnMouseUp(document, state, point, mode);
    else if (document->GetViewMode() == TViewMode::Gantt)
        selected = TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    else
        EndGesture();
    if (IsSamePoint(startPoint, endPoint))
        return TToolResult::Unchanged;
    // Changed means that the drag has already edited something in the view, so the same drag must
    // not open the resource dialog too.
    return selected == TToolResult::Changed ? selected : OpenResourceInput(*document, startPoint, endPoint);
}

TToolResult TAddResCmd::OpenResourceInput(Tpertgra &document, TPosition2D start, TPosition2D end)
{
    start = TPosition2D(std::trunc(start.x), std::trunc(start.y));
    end = TPosition2D(std::trunc(end.x), std::trunc(end.y));
    const double dayWidth = std::trunc(document.GetScaleAt(-1.0));
    // Both sides are cut to whole units before comparing. With a day width of 20.7, a drag from
    // 100.9 to 120.2 becomes 120 - 100 = 20 against 20 and passes, although the raw distance is
    // 19.3. A drag to the left gives a negative width and opens nothing.
    if (end.x - start.x < dayWidth || document.IsEmpty())
        return TToolResult::Unchanged;
    return Dialogs().EnterCustomResource({&document, start, end}) == notify::Answer::Ok ? TToolResult::Changed
                                                                                        : TToolResult::Unchanged;
}
