/*
 * Hands the Gantt chart and the logic network over to the document's own drawing, while the
 * single-code view paints nothing here.
 */
#include "render/ViewSeams.h"

#include "network/Pertgra.h"

namespace viewseams {

void DrawGanttChart(Tpertgra &document, TGanttMeta &set)
{
    document.GetGantt().Draw(set, document);
}

void DrawSingleCodeBoxes(const Tpertgra &, const TPrjCalendar &, const TPertgraSet &, const TPertDrawMode &)
{ }

void DrawLogicNetwork(const Tpertgra &document, const TPertDrawMode &mode)
{
    document.DrawLogicNetworkItems(mode);
}

} // namespace viewseams
