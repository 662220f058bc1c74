#include "app/PertfmLinks.h"

#include "network/Pertgra.h"

TPertfmLinks TPertfmLinks::Defaults()
{
    TPertfmLinks links;
    // The side panels come with the work list and resource grids; until then a
    // refresh leaves them alone.
    links.fillWorkList = [](Tpertfm &) {};
    links.fillResourceConflicts = [](Tpertfm &) {};
    // The popup's work editing and Gantt deletion come with their tools; until then
    // they change nothing.
    links.editWorkAtPoint = [](Tpertgra &, const TPosition2D &, const TPertDrawMode &) { return 0; };
    links.addChildWork = [](Tpertgra &, Tedge &, Tpertgra *, const TPertDrawMode &) { return 0; };
    links.deleteWithDialog = [](TPertHeader, const TPosition2D &, const TPertDrawMode &) { return 0; };
    links.findOverlappingWork = [](Tpertgra &document) { return document.FindOverlappingWork(); };
    links.findRedundantDummyWorks = [](Tpertgra &document) { return document.FindRedundantDummyWorks(); };
    links.dragWorkToRow = [](Tpertgra &document, Tedge &work, double y) { return document.DragWorkToRow(&work, y); };
    links.addToSelection = [](Tpertgra &document, Tedge &work) { document.AddToSelection(&work); };
    return links;
}
