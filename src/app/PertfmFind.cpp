/*
 * Finds the next matching Gantt row from a given index and replaces the selection with its work; a
 * failed search leaves the selection and the picture untouched.
 */
#include "app/PertfmFind.h"

#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"

int FindAndSelectWork(Tpertfm &window, const QString &text, int start)
{
    Tpertgra *document = window.GetDocument();
    if (!document)
        return -1;
    int index = -1;
    Tedge *work = window.GetPertHeader()->GetGanttRows().FindNextWork(text, start, index);
    if (!work)
        return -1;
    document->ClearSelection();
    document->GetGantt().SelectRowsByIndex({index}, work);
    window.RepaintPaintBox();
    return index;
}
