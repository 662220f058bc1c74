/*
 * Turns mouse gestures in a view of work boxes into links, new works, deletions and edits. The add
 * tool draws the drag's feedback while the button is held and remembers the last position; the
 * release looks up the works under both ends of that drag and links them or opens the work dialog.
 * Linking is borrowed from a temporary bar tool, editing from a temporary edit tool. Deleting and
 * editing start from a double click, which works on the remembered end point because the event
 * brings no position of its own.
 */
#include "tools/AovPertTools.h"

#include "network/AovPert.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/EditCmd.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolFeedback.h"

namespace {

// A bar tool made only to link two works of the document.
TToolResult Link(Tpertgra &document, Tedge *before, Tedge *after)
{
    TPertHeader facade(&document);
    return CAdjGanttbarCmd().LinkWorks(facade, &document, before, &document, after);
}

} // namespace

// Add tool.

TToolResult TAddAovWorkCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (!document) {
        endPoint = point;
        return TToolResult::Unchanged;
    }
    document->WaitForGeometryPass();
    // No node lies under the pointer in this view, so the drag has no route reference.
    routeReference = TPosition2D();
    UpdateDragCursor(*document, state, point, nullptr);
    if (clickCount == NoPress) {
        ClassifyHover(*document, point);
    } else if (clickCount == FirstPress && TPCStateCmd::IsCtrlDown(pressState)) {
        DrawPressMarker(startPoint, mode);
    } else if (clickCount == FirstPress && TPCStateCmd::IsLeftButtonDown(state)
        && (hitMode == THitMode::Add || hitMode == THitMode::LinkEnd)) {
        // A repaint has already wiped the old figure, so it is erased only when none took place.
        // The erase comes before the new drawing and before endPoint moves on, while endPoint
        // still holds the old position.
        if (!repainted)
            EraseLinkFeedback(*document, mode);
        DrawFeedback(*document, nullptr, point, mode);
        hoverNode = nullptr;
        previousRouteReference = routeReference;
    }
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult TAddAovWorkCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    if (ReleaseOnlyEndsGesture())
        return TToolResult::Unchanged;
    if (clickCount != FirstPress)
        return TToolResult::Unchanged;
    TToolResult result = TToolResult::Unchanged;
    // The release's own point is ignored: the drag ends at endPoint, as the last move left it. A
    // press released on the same point does nothing.
    if (document && !startPoint.IsSamePoint(endPoint) && TPCStateCmd::IsLeftButtonDown(state)) {
        document->WaitForGeometryPass();
        result = LinkOrAddWork(*document, startPoint, routeReference, endPoint);
    }
    EndGesture();
    return result;
}

TToolResult TAddAovWorkCmd::LinkOrAddWork(
    Tpertgra &document, const TPosition2D &start, const TPosition2D &middle, const TPosition2D &end)
{
    Tedge *from = document.GetWorkAtPoint(start);
    Tedge *to = document.GetWorkAtPoint(end);
    if (from && to) {
        // A refused link leaves the document as it was; the window only refreshes.
        Link(document, from, to);
        return TToolResult::Changed;
    }
    TWorkDialogRequest request;
    request.mode = TWorkDialogMode::AddByDrag;
    request.windowDocument = &document;
    request.document = &document;
    request.start = start;
    request.middle = middle;
    request.end = end;
    const TWorkDialogResult closed = Dialogs().EditWorkProperties(request);
    // A work under the end point alone is not linked to the new one.
    if (from && closed.addedWork) {
        // The dialog has already added the work, so the result is Changed whether or not the link
        // was accepted.
        Link(document, from, closed.addedWork);
        return TToolResult::Changed;
    }
    return closed.answer == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged;
}

// Delete tool.

TToolResult TDelAovPertCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    return OnDoubleClick(document, [this](Tpertgra &plan) {
        plan.WaitForGeometryPass();
        Tedge *work = plan.GetWorkAtPoint(endPoint);
        return work ? DeleteWorks(plan, {work}) : TToolResult::Unchanged;
    });
}

// Edit tool.

TToolResult TEditAovPertCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    return OnDoubleClick(document, [this, &mode](Tpertgra &plan) {
        plan.WaitForGeometryPass();
        return EditWorkAtPoint(plan, endPoint, mode);
    });
}

TToolResult TEditAovPertCmd::EditWorkAtPoint(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &)
{
    const TAovVertex *box = document.GetAovPert().FindVertexAtPoint(point);
    // No work is found off the boxes, and none when the box's work data matches no edge; both
    // leave the document alone.
    Tedge *work = box ? document.FindEdgeByWorkData(box->GetWork()) : nullptr;
    if (!work)
        return TToolResult::Unchanged;
    TEditCmd edit;
    edit.SetDialogs(Dialogs());
    edit.SetEndPoint(point.x, point.y);
    return edit.EditWork(document, document, work);
}
