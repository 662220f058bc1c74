/*
 * Splits works into segments, edits the segments of a chain and joins two adjoining works into one
 * chain. The press records the work, the node and the plan under the pointer; a double click then
 * offers to split that work, while a drag first looks for a segmented work to edit and otherwise
 * tries to combine the two selected works. Selecting is left to the network or Gantt base code,
 * depending on the view. The dialogs carry out splits and segment edits, whereas combining is done
 * here after a question.
 */
#include "tools/FenduanCmd.h"

#include "foundation/LcDrawFunc.h"
#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "tools/PertCurSor.h"
#include "tools/ToolDialogs.h"

#include <optional>
#include <vector>

namespace {

// An empty result compares unequal to every view, so the callers' view tests also cover a missing
// document.
std::optional<TViewMode> ViewOf(const Tpertgra *document)
{
    if (!document)
        return std::nullopt;
    return document->GetViewMode();
}

// Any answer other than Yes leaves the works as they are, and No is the preselected button.
bool AskCombineSegments()
{
    notify::Message question;
    question.text = QStringLiteral("是否组合为分段工作？");
    question.caption = QStringLiteral("提示");
    question.icon = notify::Icon::Information;
    question.buttons = notify::Buttons::YesNo;
    question.defaultButton = notify::Answer::No;
    question.topmost = true;
    return notify::show(question) == notify::Answer::Yes;
}

} // namespace

TFenduanCmd::TFenduanCmd()
{
    TFenduanCmd::Reset();
}

void TFenduanCmd::Reset()
{
    TSelectGanttCmd::Reset();
    pressDocument = nullptr;
}

TToolResult TFenduanCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    startPoint = point;
    endPoint = point;
    pressDocument = nullptr;
    if (document) {
        // The hit tests read the geometry a running layout pass still writes.
        document->WaitForGeometryPass();
        // This may be a sub-plan rather than the window's document; the split dialog has to work
        // on the plan that was pressed.
        pressDocument = document->GetDocumentAtPoint(point);
    }
    const std::optional<TViewMode> view = ViewOf(document);
    if (view && IsNetworkView(*view)) {
        const TToolResult result = TSelectCmd::OnMouseDown(document, state, point, mode);
        // Assigned after the base call, so this hit is the one a later double click splits,
        // whatever the base code stored.
        hitWork = document->GetWorkAtPoint(point);
        return result;
    }
    if (view == TViewMode::Gantt) {
        const TToolResult result = TSelectGanttCmd::OnMouseDown(document, state, point, mode);
        // Bars have no nodes to press on.
        startNode = nullptr;
        int index = -1;
        hitWork = document->GetGantt().GetWorkAtPoint(*document, point, index, mode);
        return result;
    }
    // Without a usable view the hits of an earlier press are dropped, or a double click could
    // split a work that was not pressed now.
    startNode = nullptr;
    hitWork = nullptr;
    return TToolResult::Unchanged;
}

TToolResult TFenduanCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const std::optional<TViewMode> view = ViewOf(document);
    if (view && IsNetworkView(*view)) {
        TSelectCmd::OnMouseMove(document, state, point, mode);
    } else if (view == TViewMode::Gantt) {
        const bool repainted = repaintWatch.Repainted();
        if (clickCount == NoPress) {
            document->WaitForGeometryPass();
            int index = -1;
            if (document->GetGantt().GetWorkAtPoint(*document, point, index, mode))
                TPertCurSor::SetSplitCursor();
            else
                TPertCurSor::SetDefaultCursor();
        } else if (clickCount == FirstPress) {
            // Drawing the same rectangle again removes it. With the press at x 10, the last move
            // at 40 and this one at 55, the band 10 to 40 is drawn over and then 10 to 55 is
            // drawn. After a repaint the old band is already gone, and drawing it again would
            // leave it on the screen.
            if (!repainted)
                DrawZoomedFocusRect(startPoint, endPoint, mode);
            DrawZoomedFocusRect(startPoint, point, mode);
        }
    }
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult TFenduanCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const std::optional<TViewMode> view = ViewOf(document);
    TToolResult result = TToolResult::Unchanged;
    if (view && IsNetworkView(*view))
        result = TSelectCmd::OnMouseUp(document, state, point, mode);
    else if (view == TViewMode::Gantt)
        result = TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    // A click only selects.
    if (startPoint.IsSamePoint(endPoint))
        return TToolResult::Unchanged;
    if (result == TToolResult::Unchanged) {
        // Editing comes first: combining is tried when no segment edit was confirmed. The facade
        // may hold a null document here, which is why the document is tested before
        // CombineSegments.
        TPertHeader facade(document);
        if (EditSegments(document, endPoint) == TToolResult::Changed
            || (document && CombineSegments(facade) == TToolResult::Changed))
            result = TToolResult::Changed;
    }
    return result;
}

TToolResult TFenduanCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    // A press handed to a hover tool leaves this tool's press of an earlier gesture,
    // whose work an undo may have deleted since.
    if (!pressDocument || !document || !IsGestureAlive(*document))
        return TToolResult::Unchanged;
    // The work and node come from the press, not from the pointer's position at the double click.
    const TToolResult result = SplitWork(hitWork, startNode, pressDocument, document);
    if (result == TToolResult::Changed)
        document->Refresh();
    // The gesture is closed here whether or not the split was confirmed, so the hits of this press
    // are not used for another one.
    swallow = true;
    EndGesture();
    return result;
}

TToolResult TFenduanCmd::SplitWork(Tedge *work, Tvertex *node, Tpertgra *workDocument, Tpertgra *document)
{
    // A press on a node is no request to split, even if a work was hit as well.
    if (!work || node || !workDocument || !document)
        return TToolResult::Unchanged;
    if (!work->CanSplit())
        return TToolResult::Unchanged;
    double zone = 0.0;
    TSplitDialogRequest request;
    request.mode = 'a';
    request.document = workDocument;
    request.work = work;
    // The proposed date is the one under the press, converted by the window's document because the
    // x position belongs to its drawing, while the work may stand in a sub-plan.
    request.date = document->XToDate(startPoint.x, zone, 0);
    return Dialogs().SplitWork(request) == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged;
}

TToolResult TFenduanCmd::EditSegments(Tpertgra *document, const TPosition2D &end)
{
    if (!pressDocument || !document)
        return TToolResult::Unchanged;
    document->WaitForGeometryPass();
    Tedge *candidate = nullptr;
    if (document->GetViewMode() == TViewMode::Gantt) {
        const Tgantt &chart = document->GetGantt();
        const std::vector<int> rows = chart.GetRowsInRect(*document, startPoint, end);
        if (rows.empty())
            return TToolResult::Unchanged;
        // The band's first row and the x position of the press pick the work; where the band ends
        // decides only which rows it covers.
        candidate = chart.GetWorkInRowAtX(*document, startPoint.x, rows.front());
    } else {
        // The earliest selected work that has a following segment is taken. With works starting on
        // days 2, 5 and 9, of which the last two continue, the one of day 5 is edited.
        for (Tedge *work : Tpertgra::SortWorksByStart(document->GetSelectedWorks())) {
            if (work->GetNextSegment()) {
                candidate = work;
                break;
            }
        }
    }
    // The last segment of a chain has nothing after it to edit.
    if (!candidate || !candidate->GetNextSegment())
        return TToolResult::Unchanged;
    TSplitDialogRequest request;
    request.mode = 'e';
    request.document = pressDocument;
    request.work = candidate;
    const notify::Answer answer = Dialogs().SplitWork(request);
    // Cleared after a cancelled dialog too, so CombineSegments, which runs next in that case,
    // finds no pair of works to ask about.
    document->ClearSelection();
    return answer == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged;
}

TToolResult TFenduanCmd::CombineSegments(TPertHeader &facade)
{
    Tpertgra *document = facade.GetDocument();
    const std::optional<TViewMode> view = ViewOf(document);
    if (view != TViewMode::TimeScaledLogicNetwork && view != TViewMode::TimeScaledNetwork)
        return TToolResult::Unchanged;
    document->WaitForGeometryPass();
    const std::vector<Tedge *> selected = document->GetSelectedWorks();
    if (selected.size() != 2)
        return TToolResult::Unchanged;
    Tedge *first = selected[0];
    Tedge *second = selected[1];
    if (first->GetRow() != second->GetRow())
        return TToolResult::Unchanged;
    Tedge *earlier = nullptr;
    Tedge *later = nullptr;
    // The selection order says nothing about time, so both directions are tried. If the first work
    // runs from node 5 to 6 and the second from 3 to 5, the second is the earlier one. The null
    // tests keep two missing nodes from counting as a shared one.
    if (first->GetEndVertex() && first->GetEndVertex() == second->GetStartVertex()) {
        earlier = first;
        later = second;
    } else if (second->GetEndVertex() && second->GetEndVertex() == first->GetStartVertex()) {
        earlier = second;
        later = first;
    } else {
        return TToolResult::Unchanged;
    }
    if (!AskCombineSegments())
        return TToolResult::Unchanged;
    // Next segment, a joint without a date at the node between them, and the later
    // work marked as continuing.
    earlier->RelinkSegment(later);
    facade.SetModified(true);
    facade.Refresh();
    return TToolResult::Changed;
}
