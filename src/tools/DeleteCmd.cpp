/*
 * Deletes works, or cuts their links, from clicks, selection rectangles and double clicks. A
 * release first tries the drags that move or link, then selects what lies in the dragged rectangle
 * and passes it to DeleteWorks. That method opens the delete dialog for a single work and asks a
 * yes/no question for several; a double click goes straight to the dialog, and ApplyDeleteChoice
 * carries out a choice. When works of sub-plans are among several, the parent rows are gathered
 * before the deletion and re-timed after it through m_retiming.
 */
#include "tools/DeleteCmd.h"

#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "tools/EditCmd.h"
#include "tools/PertCurSor.h"
#include "tools/SelectionEdits.h"

#include <algorithm>

namespace {

// The edit tool carries the re-timing of the plans whose rows changed.
class TProgramSubplanRetiming final : public TSubplanRetiming
{
public:
    void RecalculateSubplans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) override
    {
        TEditCmd().RecalculateSubplans(document, rows);
    }

    void UpdateParentSpans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) override
    {
        TEditCmd().UpdateParentSpans(document, rows);
    }
};

// One work with an owner is enough to send the whole selection down the sub-plan path of
// DeleteWorks.
bool HasOwnerWork(const std::vector<Tedge *> &works)
{
    return std::any_of(works.begin(), works.end(), [](const Tedge *work) { return work->GetOwner() != nullptr; });
}

bool AskDeleteWorks()
{
    return notify::show(QStringLiteral("真的要删除吗?"), QStringLiteral("警告"), notify::Icon::Question,
               notify::Buttons::YesNo)
        == notify::Answer::Yes;
}

} // namespace

// Created on the first call and kept until the program ends, so the plain pointer a TDeleteCmd
// takes from here stays valid.
TSubplanRetiming &TSubplanRetiming::Program()
{
    static TProgramSubplanRetiming retiming;
    return retiming;
}

TDeleteCmd::TDeleteCmd()
    : m_retiming(&TSubplanRetiming::Program())
{ }

TToolResult TDeleteCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (document != nullptr && clickCount == NoPress) {
        document->WaitForGeometryPass();
        // The lookup gets a copy, so the select tool below still receives the true pointer
        // position.
        TPosition2D onLine = point;
        QString token;
        if (document->GetWorkEndLineAtPoint(onLine, token) != nullptr) {
            TPertCurSor::SetDeleteCursor();
            return TToolResult::Unchanged;
        }
    }
    return TSelectCmd::OnMouseMove(document, state, point, mode);
}

TToolResult TDeleteCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    if (ReleaseOnlyEndsGesture())
        return TToolResult::Unchanged;
    if (clickCount == FirstPress) {
        // A Ctrl press starts a two-click gesture: it stays open here, and the second release
        // finishes it.
        if (TPCStateCmd::IsCtrlDown(pressState))
            return TToolResult::Unchanged;
        // Ended before the document is tested, so a release without a document leaves no gesture
        // open.
        EndGesture();
        if (document == nullptr)
            return TToolResult::Unchanged;
        document->WaitForGeometryPass();
        if (MoveNodeToRow(*document))
            return TToolResult::Changed;
        if (hitMode == THitMode::LinkEnd || hitMode == THitMode::MoveWork)
            return FinishDrag(*document);
        if (hitMode != THitMode::Select)
            return TToolResult::Unchanged;
        Edits().SelectWorksInRect(*document, startPoint, endPoint);
        return DeleteWorks(*document, Edits().GetSelectedWorks(*document));
    }
    if (clickCount == SecondPress && TPCStateCmd::IsCtrlDown(pressState) && TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        if (document == nullptr || !IsGestureAlive(*document))
            return TToolResult::Unchanged;
        document->WaitForGeometryPass();
        return FinishDrag(*document);
    }
    return TToolResult::Unchanged;
}

TToolResult TDeleteCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document != nullptr) {
        document->WaitForGeometryPass();
        QString token;
        Tedge *work = document->GetWorkAtPoint(endPoint);
        // The token stays empty for a hit on the work itself; only a hit on an end line can fill
        // it and so preselect the links of one side.
        if (work == nullptr) {
            TPosition2D onLine = endPoint;
            work = document->GetWorkEndLineAtPoint(onLine, token);
        }
        result = ConfirmDeleteWork(document, work, token) ? TToolResult::Changed : TToolResult::Unchanged;
    }
    swallow = true;
    return result;
}

bool TDeleteCmd::ConfirmDeleteWork(Tpertgra *document, Tedge *work, const QString &token)
{
    if (document == nullptr || work == nullptr)
        return false;
    TDeleteDialogRequest request;
    request.document = document;
    request.work = work;
    // A dummy work ignores the token: "front" preselects the predecessors of a real work, but for
    // a dummy the deletion of the work itself.
    const QString box = work->IsDummy() ? QString() : token;
    if (box == QLatin1String("front"))
        request.choice.predecessors = true;
    else if (box == QLatin1String("back"))
        request.choice.successors = true;
    else
        request.choice.work = true;
    return Dialogs().DeleteWork(request) == notify::Answer::Ok;
}

// Deleting the work outranks the other two choices and returns at once, since the work must not be
// used afterwards. Otherwise a milestone keeps its links, and any other work can have both ends
// detached in one call.
void TDeleteCmd::ApplyDeleteChoice(Tpertgra &document, Tedge *work, const TDeleteChoice &choice)
{
    if (choice.work) {
        document.DeleteWorks({work});
        document.Refresh();
        return;
    }
    if (work->IsMilestone())
        return;
    if (choice.successors)
        document.DetachWorkEnd(work);
    if (choice.predecessors)
        document.DetachWorkStart(work);
}

TToolResult TDeleteCmd::DeleteWorks(Tpertgra &document, const std::vector<Tedge *> &works)
{
    if (works.empty())
        return TToolResult::Unchanged;
    if (works.size() == 1) {
        // The empty token preselects deleting the work itself. Cancelling keeps the selection,
        // whereas the question for several works clears it on either answer.
        if (!ConfirmDeleteWork(&document, works.front(), QString()))
            return TToolResult::Unchanged;
        document.ClearSelection();
        return TToolResult::Changed;
    }
    if (!HasOwnerWork(works)) {
        const bool yes = AskDeleteWorks();
        if (yes) {
            document.DeleteWorks(works);
            document.Refresh();
        }
        document.ClearSelection();
        return yes ? TToolResult::Changed : TToolResult::Unchanged;
    }
    // Works of sub-plans come from a selection of Gantt rows: a row inside another
    // listed row's outline goes with that row.
    const TListGanttEdgeRow &rows = document.GetGanttRows();
    // Works without a Gantt row yield no index. Sorted and made unique, 7, 3, 7 becomes 3, 7, so a
    // row found twice is handled once.
    std::vector<int> indexes;
    for (const Tedge *work : works)
        if (const int index = rows.IndexOfEdge(work); index >= 0)
            indexes.push_back(index);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<TGanttEdgeRow *> topRows;
    rows.GetTopLevelRows(indexes, topRows);
    // Taken before anything is deleted, because DeleteRowChain clears the work of the rows this
    // starts from.
    std::vector<TGanttEdgeRow *> parents;
    rows.GetParentRows(topRows, parents);
    if (!AskDeleteWorks()) {
        document.ClearSelection();
        return TToolResult::Unchanged;
    }
    if (document.GetViewMode() == TViewMode::Gantt) {
        for (TGanttEdgeRow *row : topRows)
            DeleteRowChain(document, *row);
    } else {
        document.DeleteWorks(works);
        document.Refresh();
    }
    m_retiming->RecalculateSubplans(document, parents);
    m_retiming->UpdateParentSpans(document, parents);
    document.ClearSelection();
    document.Refresh();
    return TToolResult::Changed;
}

void TDeleteCmd::DeleteRowChain(Tpertgra &document, TGanttEdgeRow &row)
{
    if (row.work == nullptr)
        return;
    Tedge *container = row.GetParentEdge();
    Tpertgra *plan = container != nullptr ? container->GetSubplan() : &document;
    if (plan == nullptr)
        return;
    // The pieces are listed before the first one is deleted, as the chain cannot be followed from
    // a deleted work.
    const std::vector<Tedge *> pieces = row.work->GetSegmentsFromHere();
    // The row remains after its work is deleted, so its pointer is cleared; a second call for the
    // same row then returns at the top.
    row.work = nullptr;
    for (Tedge *piece : pieces)
        plan->DeleteWork(piece);
    // The container work itself stays; only its emptied sub-plan goes.
    if (container != nullptr && plan->IsEmpty())
        container->DeleteSubplan();
}
