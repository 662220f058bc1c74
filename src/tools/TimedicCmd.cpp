#include "tools/TimedicCmd.h"

#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

std::int32_t TtimedicCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    Tedge *work = document ? document->GetWorkAtPoint(endPoint) : nullptr;
    if (!work)
        return 0;
    const notify::Answer answer = Dialogs().AdjustFloat(*document, *work);
    swallow = true;
    return answer == notify::Answer::Ok ? 1 : 0;
}

std::int32_t TtimedicGanttCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    Tedge *work = document ? document->GetWorkAtPoint(endPoint) : nullptr;
    if (!work)
        return 0;
    // A row of an expanded work shows a work of that work's sub-plan, which counts
    // its days from the sub-plan's own calendar.
    Tpertgra &plan = document->GetGantt().GetOwnerDocumentAtPoint(*document, endPoint);
    const notify::Answer answer = Dialogs().AdjustFloat(plan, *work);
    std::int32_t result = 0;
    if (answer == notify::Answer::Ok) {
        document->RecalculateFromFirstVertex();
        document->Refresh();
        result = 1;
    }
    swallow = true;
    return result;
}
