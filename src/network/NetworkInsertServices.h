#pragma once

#include "foundation/PertPosition.h"

#include <vector>

class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;

// The editing operations that the flow construction and the work insertion of a
// document call: taking a new work into the order numbers, inserting a copy of a
// network and adding a work between two nodes. The document's
// editing package implements them; tests use a fake.
class TNetworkInsertServices
{
public:
    virtual ~TNetworkInsertServices() = default;

    // The work joins the works' order numbers, which are renumbered 1, 2, 3 and so on.
    virtual void InsertIntoWorkOrder(Tpertgra &document, Tedge *work) = 0;
    // Copies of the source's works from `node` on, dated from `startDate`, at y (screen
    // pixels); relayouts and renumbers them and returns the inserted works.
    virtual std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double startDate, Tvertex *node, double y, const Tpertgra &source) = 0;
    // A work with a copy of the record between the nodes, its start kept within their
    // times, on the row chosen at the point (screen pixels).
    virtual Tedge *AddWorkBetweenAt(
        Tpertgra &document, Tvertex *start, Tvertex *end, const Tworkdata &record, const TPosition2D &point) = 0;
};
