#pragma once

#include "foundation/PertDrawMode.h"

class TGanttMeta;
class TPertgraSet;
class TPrjCalendar;
class Tpertgra;

// The views whose painting belongs to the Gantt chart and to the derived
// networks. The view composition calls them here; each forwards to its owner's
// drawing once that exists.
namespace viewseams {

// The Gantt chart into its six layers.
void DrawGanttChart(Tpertgra &document, TGanttMeta &set);
// The boxes and links of the single-code network; nothing yet.
void DrawSingleCodeBoxes(
    const Tpertgra &document, const TPrjCalendar &calendar, const TPertgraSet &settings, const TPertDrawMode &mode);
// The logic network: its items as the document holds them, until the logic layout
// brings a document of its own.
void DrawLogicNetwork(const Tpertgra &document, const TPertDrawMode &mode);

} // namespace viewseams
