#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "network/PertHeader.h"

#include <cstdint>
#include <functional>
#include <vector>

class Tedge;
class Tpertfm;
class Tpertgra;

// The project window's calls into document operations, tools and side panels that
// come with later packages, each through one replaceable entry; tests put in their
// own. The defaults do what the program can do today and say so.
struct TPertfmLinks
{
    // The side panels of the refresh: the work list and the resource conflict grid,
    // each refilled when its page is shown.
    std::function<void(Tpertfm &window)> fillWorkList;
    std::function<void(Tpertfm &window)> fillResourceConflicts;

    // The work under the point in the work dialog; 1 when it was confirmed.
    std::function<std::int32_t(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode)>
        editWorkAtPoint;
    // A child work of `work`, which `holder` holds; 1 when one was added.
    std::function<std::int32_t(Tpertgra &document, Tedge &work, Tpertgra *holder, const TPertDrawMode &mode)>
        addChildWork;
    // The Gantt delete dialog for the row under the point; 1 when it was confirmed.
    std::function<std::int32_t(TPertHeader facade, const TPosition2D &point, const TPertDrawMode &mode)>
        deleteWithDialog;

    // The network checks: the first work whose line overlaps another on its row, the
    // redundant dummy works, and the repair of an overlap by moving the work to the
    // row at y (true when it moved).
    std::function<Tedge *(Tpertgra &document)> findOverlappingWork;
    std::function<std::vector<Tedge *>(Tpertgra &document)> findRedundantDummyWorks;
    std::function<bool(Tpertgra &document, Tedge &work, double y)> dragWorkToRow;
    // Adds the work to the network selection.
    std::function<void(Tpertgra &document, Tedge &work)> addToSelection;

    // The program's own links.
    static TPertfmLinks Defaults();
};
