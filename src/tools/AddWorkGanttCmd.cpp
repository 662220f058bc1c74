#include "tools/AddWorkGanttCmd.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

#include <vector>

std::int32_t TAddWorkGanttCmd::OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    dateBoxShown = 0;
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = NoPress;
        idle = true;
        return 0;
    }
    ++clickCount;
    hoverNode = nullptr;
    if (clickCount == FirstPress) {
        // Nothing is snapped: in the Gantt view the gesture starts where it was pressed.
        pressState = state;
        idle = false;
        startPoint = point;
        endPoint = point;
    }
    if (swallow) {
        swallow = false;
        clickCount = NoPress;
        idle = true;
    }
    return 0;
}

std::int32_t TAddWorkGanttCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (swallow || clickCount >= TooManyPresses) {
        swallow = false;
        clickCount = NoPress;
        idle = true;
        return 0;
    }
    std::int32_t result = 0;
    if (clickCount == FirstPress && document) {
        document->WaitForGeometryPass();
        if (startPoint.IsSamePoint(endPoint)) {
            Tgantt &chart = document->GetGantt();
            chart.SelectRowsByIndex(chart.GetRowsInRect(*document, startPoint, endPoint), nullptr);
        } else if (TPCStateCmd::IsLeftButtonDown(state)) {
            TAddWorkCmd adding;
            adding.SetDialogs(Dialogs());
            result = adding.AddFromDrag(*document, startPoint, routeReference, endPoint, mode);
        }
        clickCount = NoPress;
        idle = true;
    }
    return result;
}

std::int32_t TAddWorkGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    swallow = true;
    if (!document)
        return 0;
    TWorkDialogRequest request;
    request.mode = TWorkDialogMode::AddAtPoint;
    request.windowDocument = document;
    request.document = document;
    request.start = endPoint;
    request.middle = endPoint;
    request.end = endPoint;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? 1 : 0;
}
