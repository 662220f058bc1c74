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

std::optional<TViewMode> ViewOf(const Tpertgra *document)
{
    if (!document)
        return std::nullopt;
    return document->GetViewMode();
}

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

std::int32_t TFenduanCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    startPoint = point;
    endPoint = point;
    pressDocument = nullptr;
    if (document) {
        // The hit tests read the geometry a running layout pass still writes.
        document->WaitForGeometryPass();
        pressDocument = document->GetDocumentAtPoint(point);
    }
    const std::optional<TViewMode> view = ViewOf(document);
    if (view && IsNetworkView(*view)) {
        const std::int32_t result = TSelectCmd::OnMouseDown(document, state, point, mode);
        hitWork = document->GetWorkAtPoint(point);
        return result;
    }
    if (view == TViewMode::Gantt) {
        const std::int32_t result = TSelectGanttCmd::OnMouseDown(document, state, point, mode);
        // Bars have no nodes to press on.
        startNode = nullptr;
        int index = -1;
        hitWork = document->GetGantt().GetWorkAtPoint(*document, point, index, mode);
        return result;
    }
    startNode = nullptr;
    hitWork = nullptr;
    return 0;
}

std::int32_t TFenduanCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const std::optional<TViewMode> view = ViewOf(document);
    if (view && IsNetworkView(*view)) {
        TSelectCmd::OnMouseMove(document, state, point, mode);
    } else if (view == TViewMode::Gantt) {
        const bool repainted = repaintWatch.Repainted();
        if (clickCount == 0) {
            document->WaitForGeometryPass();
            int index = -1;
            if (document->GetGantt().GetWorkAtPoint(*document, point, index, mode))
                TPertCurSor::SetSplitCursor();
            else
                TPertCurSor::SetDefaultCursor();
        } else if (clickCount == 1) {
            if (!repainted)
                DrawZoomedFocusRect(startPoint, endPoint, mode);
            DrawZoomedFocusRect(startPoint, point, mode);
        }
    }
    endPoint = point;
    return 0;
}

std::int32_t TFenduanCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const std::optional<TViewMode> view = ViewOf(document);
    std::int32_t result = 0;
    if (view && IsNetworkView(*view))
        result = TSelectCmd::OnMouseUp(document, state, point, mode);
    else if (view == TViewMode::Gantt)
        result = TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    // A click only selects.
    if (startPoint.IsSamePoint(endPoint))
        return 0;
    if (result == 0) {
        TPertHeader facade(document);
        if (EditSegments(document, endPoint) == 1 || (document && CombineSegments(facade) == 1))
            result = 1;
    }
    return result;
}

std::int32_t TFenduanCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    // A press handed to a hover tool leaves this tool's press of an earlier gesture,
    // whose work an undo may have deleted since.
    if (!pressDocument || !document || !IsGestureAlive(*document))
        return 0;
    const std::int32_t result = SplitWork(hitWork, startNode, pressDocument, document);
    if (result == 1)
        document->Refresh();
    swallow = 1;
    EndGesture();
    return result;
}

std::int32_t TFenduanCmd::SplitWork(Tedge *work, Tvertex *node, Tpertgra *workDocument, Tpertgra *document)
{
    if (!work || node || !workDocument || !document)
        return 0;
    if (!work->CanSplit())
        return 0;
    double zone = 0.0;
    TSplitDialogRequest request;
    request.mode = 'a';
    request.document = workDocument;
    request.work = work;
    request.date = document->XToDate(startPoint.x, zone, 0);
    return Dialogs().SplitWork(request) == notify::Answer::Ok ? 1 : 0;
}

std::int32_t TFenduanCmd::EditSegments(Tpertgra *document, const TPosition2D &end)
{
    if (!pressDocument || !document)
        return 0;
    document->WaitForGeometryPass();
    Tedge *candidate = nullptr;
    if (document->GetViewMode() == TViewMode::Gantt) {
        const Tgantt &chart = document->GetGantt();
        const std::vector<int> rows = chart.GetRowsInRect(*document, startPoint, end);
        if (rows.empty())
            return 0;
        candidate = chart.GetWorkInRowAtX(*document, startPoint.x, rows.front());
    } else {
        for (Tedge *work : Tpertgra::SortWorksByStart(document->GetSelectedWorks())) {
            if (work->GetNextSegment()) {
                candidate = work;
                break;
            }
        }
    }
    // The last segment of a chain has nothing after it to edit.
    if (!candidate || !candidate->GetNextSegment())
        return 0;
    TSplitDialogRequest request;
    request.mode = 'e';
    request.document = pressDocument;
    request.work = candidate;
    const notify::Answer answer = Dialogs().SplitWork(request);
    document->ClearSelection();
    return answer == notify::Answer::Ok ? 1 : 0;
}

std::int32_t TFenduanCmd::CombineSegments(TPertHeader &facade)
{
    Tpertgra *document = facade.GetDocument();
    const std::optional<TViewMode> view = ViewOf(document);
    if (view != TViewMode::TimeScaledLogicNetwork && view != TViewMode::TimeScaledNetwork)
        return 0;
    document->WaitForGeometryPass();
    const std::vector<Tedge *> selected = document->GetSelectedWorks();
    if (selected.size() != 2)
        return 0;
    Tedge *first = selected[0];
    Tedge *second = selected[1];
    if (first->GetRow() != second->GetRow())
        return 0;
    Tedge *earlier = nullptr;
    Tedge *later = nullptr;
    if (first->GetEndVertex() && first->GetEndVertex() == second->GetStartVertex()) {
        earlier = first;
        later = second;
    } else if (second->GetEndVertex() && second->GetEndVertex() == first->GetStartVertex()) {
        earlier = second;
        later = first;
    } else {
        return 0;
    }
    if (!AskCombineSegments())
        return 0;
    // Next segment, a joint without a date at the node between them, and the later
    // work marked as continuing.
    earlier->RelinkSegment(later);
    facade.SetModified(true);
    facade.Refresh();
    return 1;
}
