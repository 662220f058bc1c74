#pragma once

#include <functional>
#include <vector>

class Tedge;
class Tpertgra;

// The document operations the popup's network checks run, each through one
// replaceable entry so that a test can steer which works a check finds. A new
// set runs the document's own operations.
struct TPertfmLinks
{
    TPertfmLinks();

    // The first work whose line overlaps another on its row, the redundant dummy
    // works, and the repair of an overlap by moving the work to the row at y (true
    // when it moved).
    std::function<Tedge *(Tpertgra &document)> findOverlappingWork;
    std::function<std::vector<Tedge *>(Tpertgra &document)> findRedundantDummyWorks;
    std::function<bool(Tpertgra &document, Tedge &work, double y)> dragWorkToRow;
    // Adds the work to the network selection.
    std::function<void(Tpertgra &document, Tedge &work)> addToSelection;
};
