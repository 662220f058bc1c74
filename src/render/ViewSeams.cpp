#include "render/ViewSeams.h"

#include "network/Pertgra.h"

namespace viewseams {

void DrawGanttChart(Tpertgra &document, TGanttMeta &set)
{
    document.GetGantt().Draw(set, document);
}

void DrawSingleCodeBoxes(
    const Tpertgra &document, const TPrjCalendar &calendar, const TPertgraSet &settings, const TPertDrawMode &mode)
{
    document.aovPert.Draw(mode, settings, calendar, document);
}

void DrawLogicNetwork(const Tpertgra &document, const TPertDrawMode &mode)
{
    document.logicLayout.Draw(mode);
}

} // namespace viewseams
