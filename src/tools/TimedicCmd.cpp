/*
 * A double click finds the work at the stored end point, runs the float dialog on it and reports a
 * change only for OK.
 */
#include "tools/TimedicCmd.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

TToolResult TtimedicCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    Tedge *work = document ? document->GetWorkAtPoint(endPoint) : nullptr;
    if (!work)
        return TToolResult::Unchanged;
    const notify::Answer answer = Dialogs().AdjustFloat(*document, *work);
    // Set whatever the answer was, so that the rest of the double click ends the gesture instead
    // of starting a selection.
    swallow = true;
    return answer == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged;
}

TToolResult TtimedicGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    Tedge *work = document ? document->GetWorkAtPoint(endPoint) : nullptr;
    if (!work)
        return TToolResult::Unchanged;
    // A row of an expanded work shows a work of that work's sub-plan, which counts
    // its days from the sub-plan's own calendar.
    Tpertgra &plan = document->GetGantt().GetOwnerDocumentAtPoint(*document, endPoint);
    const notify::Answer answer = Dialogs().AdjustFloat(plan, *work);
    TToolResult result = TToolResult::Unchanged;
    if (answer == notify::Answer::Ok) {
        // Runs on the viewed document even when the dialog worked on a sub-plan, and before the
        // refresh so that the new dates are shown.
        document->RecalculateFromFirstVertex();
        document->Refresh();
        result = TToolResult::Changed;
    }
    swallow = true;
    return result;
}
