#include "tools/AddWorkGanttCmd.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

#include <vector>

std::int32_t TAddWorkGanttCmd::OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    dateBoxShown = 0;
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = 0;
        idle = 1;
        return 0;
    }
    ++clickCount;
    hoverNode = nullptr;
    if (clickCount == 1) {
        // Nothing is snapped: in the Gantt view the gesture starts where it was pressed.
        pressState = state;
        idle = 0;
        startPoint = point;
        endPoint = point;
    }
    if (swallow) {
        swallow = 0;
        clickCount = 0;
        idle = 1;
    }
    return 0;
}

std::int32_t TAddWorkGanttCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (swallow || clickCount >= 3) {
        swallow = 0;
        clickCount = 0;
        idle = 1;
        return 0;
    }
    std::int32_t result = 0;
    if (clickCount == 1 && document) {
        document->WaitForGeometryPass();
        if (startPoint.IsSamePoint(endPoint)) {
            Tgantt &chart = document->GetGantt();
            chart.SelectRowsByIndex(chart.GetRowsInRect(*document, startPoint, endPoint), nullptr);
        } else if (TPCStateCmd::IsLeftButtonDown(state)) {
            TAddWorkCmd adding;
            adding.SetDialogs(Dialogs());
            result = adding.AddFromDrag(*document, startPoint, routeReference, endPoint, mode);
        }
        clickCount = 0;
        idle = 1;
    }
    return result;
}

std::int32_t TAddWorkGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    swallow = 1;
    if (!document)
        return 0;
    TWorkDialogRequest request;
    request.mode = 0;
    request.windowDocument = document;
    request.document = document;
    request.start = endPoint;
    request.middle = endPoint;
    request.end = endPoint;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? 1 : 0;
}
