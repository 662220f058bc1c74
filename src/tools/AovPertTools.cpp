#include "tools/AovPertTools.h"

#include "network/AovPert.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/EditCmd.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolFeedback.h"

namespace {

// Add mode of the work dialog for a drag.
constexpr std::uint8_t AddByDrag = 1;

// A bar tool made only to link two works of the document.
std::int32_t Link(Tpertgra &document, Tedge *before, Tedge *after)
{
    TPertHeader facade(&document);
    return CAdjGanttbarCmd().LinkWorks(facade, &document, before, &document, after);
}

} // namespace

// Add tool.

std::int32_t TAddAovWorkCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (!document) {
        endPoint = point;
        return 0;
    }
    document->WaitForGeometryPass();
    // No node lies under the pointer in this view, so the drag has no route reference.
    routeReference = TPosition2D();
    UpdateDragCursor(*document, state, point, nullptr);
    if (clickCount == 0) {
        ClassifyHover(*document, point);
    } else if (clickCount == 1 && TPCStateCmd::IsCtrlDown(pressState)) {
        DrawPressMarker(startPoint, mode);
    } else if (clickCount == 1 && TPCStateCmd::IsLeftButtonDown(state) && (hitMode == 'a' || hitMode == 'e')) {
        if (!repainted)
            EraseLinkFeedback(*document, mode);
        DrawFeedback(*document, nullptr, point, mode);
        hoverNode = nullptr;
        previousRouteReference = routeReference;
    }
    endPoint = point;
    return 0;
}

std::int32_t TAddAovWorkCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    if (ReleaseOnlyEndsGesture())
        return 0;
    if (clickCount != 1)
        return 0;
    std::int32_t result = 0;
    if (document && !startPoint.IsSamePoint(endPoint) && TPCStateCmd::IsLeftButtonDown(state)) {
        document->WaitForGeometryPass();
        result = LinkOrAddWork(*document, startPoint, routeReference, endPoint);
    }
    EndGesture();
    return result;
}

std::int32_t TAddAovWorkCmd::LinkOrAddWork(
    Tpertgra &document, const TPosition2D &start, const TPosition2D &middle, const TPosition2D &end)
{
    Tedge *from = document.GetWorkAtPoint(start);
    Tedge *to = document.GetWorkAtPoint(end);
    if (from && to) {
        // A refused link leaves the document as it was; the window only refreshes.
        Link(document, from, to);
        return 1;
    }
    TWorkDialogRequest request;
    request.mode = AddByDrag;
    request.windowDocument = &document;
    request.document = &document;
    request.start = start;
    request.middle = middle;
    request.end = end;
    const TWorkDialogResult closed = Dialogs().EditWorkProperties(request);
    // A work under the end point alone is not linked to the new one.
    if (from && closed.addedWork) {
        Link(document, from, closed.addedWork);
        return 1;
    }
    return closed.answer == notify::Answer::Ok ? 1 : 0;
}

// Delete tool.

std::int32_t TDelAovPertCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    return OnDoubleClick(document, [this](Tpertgra &plan) {
        plan.WaitForGeometryPass();
        Tedge *work = plan.GetWorkAtPoint(endPoint);
        return work ? DeleteWorks(plan, {work}) : 0;
    });
}

// Edit tool.

std::int32_t TEditAovPertCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    return OnDoubleClick(document, [this, &mode](Tpertgra &plan) {
        plan.WaitForGeometryPass();
        return EditWorkAtPoint(plan, endPoint, mode);
    });
}

std::int32_t TEditAovPertCmd::EditWorkAtPoint(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &)
{
    const TAovVertex *box = document.GetAovPert().FindVertexAtPoint(point);
    Tedge *work = box ? document.FindEdgeByWorkData(box->GetWork()) : nullptr;
    if (!work)
        return 0;
    TEditCmd edit;
    edit.SetDialogs(Dialogs());
    edit.SetEndPoint(point.x, point.y);
    return edit.EditWork(document, document, work);
}
