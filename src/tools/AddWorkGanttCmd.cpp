/*
 * Keeps a simple press count for the Gantt view: a press stores the start, the inherited move
 * handling follows the pointer, and the release chooses between selecting rows and adding a work.
 * The swallow flag, set by a double click, makes the next press or release drop out of the count,
 * so the tail of the double click starts no drag.
 */
#include "tools/AddWorkGanttCmd.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

#include <vector>

TToolResult TAddWorkGanttCmd::OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    dateBoxShown = 0;
    // A press without the left button abandons a gesture under way.
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = NoPress;
        idle = true;
        return TToolResult::Unchanged;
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
    return TToolResult::Unchanged;
}

TToolResult TAddWorkGanttCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (swallow || clickCount >= TooManyPresses) {
        swallow = false;
        clickCount = NoPress;
        idle = true;
        return TToolResult::Unchanged;
    }
    TToolResult result = TToolResult::Unchanged;
    if (clickCount == FirstPress && document) {
        document->WaitForGeometryPass();
        // No move away from the press means a click, and the rectangle shrinks to that point.
        if (startPoint.IsSamePoint(endPoint)) {
            Tgantt &chart = document->GetGantt();
            chart.SelectRowsByIndex(chart.GetRowsInRect(*document, startPoint, endPoint), nullptr);
        } else if (TPCStateCmd::IsLeftButtonDown(state)) {
            // A temporary network tool is borrowed for its drag decision. It needs this tool's
            // dialogs, as its own were not set.
            TAddWorkCmd adding;
            adding.SetDialogs(Dialogs());
            result = adding.AddFromDrag(*document, startPoint, routeReference, endPoint, mode);
        }
        clickCount = NoPress;
        idle = true;
    }
    return result;
}

TToolResult TAddWorkGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    // Set before the dialog opens, and without a document too.
    swallow = true;
    if (!document)
        return TToolResult::Unchanged;
    TWorkDialogRequest request;
    request.mode = TWorkDialogMode::AddAtPoint;
    request.windowDocument = document;
    request.document = document;
    request.start = endPoint;
    request.middle = endPoint;
    request.end = endPoint;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? TToolResult::Changed
                                                                              : TToolResult::Unchanged;
}
