#include "app/PertfmLinks.h"

#include "network/Pertgra.h"

TPertfmLinks TPertfmLinks::Defaults()
{
    TPertfmLinks links;
    // The side panels come with the work list and resource grids; until then a
    // refresh leaves them alone.
    links.fillWorkList = [](Tpertfm &) {};
    links.fillResourceConflicts = [](Tpertfm &) {};
    // The popup's work editing, Gantt deletion, pasting and sub-plan import come with
    // their tools; until then they change nothing.
    links.editWorkAtPoint = [](Tpertgra &, const TPosition2D &, const TPertDrawMode &) { return 0; };
    links.addChildWork = [](Tpertgra &, Tedge &, Tpertgra *, const TPertDrawMode &) { return 0; };
    links.deleteWithDialog = [](TPertHeader, const TPosition2D &, const TPertDrawMode &) { return 0; };
    links.pasteAtPoint = [](Tpertgra &, const TPosition2D &, int) { return 0; };
    links.importSubPlan = [](Tpertgra &, Tedge &, Tpertgra *) { return 0; };
    // The overlap and redundancy searches and the row drag come with the network's
    // drag edits; until then they find nothing and move nothing.
    links.findOverlappingWork = [](Tpertgra &) -> Tedge * { return nullptr; };
    links.findRedundantDummyWorks = [](Tpertgra &) { return std::vector<Tedge *>(); };
    links.dragWorkToRow = [](Tpertgra &, Tedge &, double) { return false; };
    links.addToSelection = [](Tpertgra &document, Tedge &work) { document.selection.push_back(&work); };
    return links;
}
