#pragma once

#include "network/EdgeDrawServices.h"

#include <cstdint>
#include <list>

class Tlistdurinterval_x;

// What moving nodes between rows and spacing them apart asks of the document
// beyond its drawing queries: its time axis, its row edits, the node
// displacements and the geometry pass. The document implements it; tests use a fake.
class TNetworkRowServices : public TEdgeDrawServices
{
public:
    // The time axis of the network views.
    virtual const Tlistdurinterval_x &GetTimeAxis() const = 0;
    // A work other than `work` lies in the row, a band holds it, or (only with a
    // work) a node other than that work's two nodes lies in it.
    virtual bool IsRowOccupied(std::int32_t row, const Tedge *work) const = 0;
    // Everything at or below the row moves down by the count.
    virtual void InsertRows(std::int32_t row, std::int32_t count) = 0;
    // Everything at or below the row, but `leftOut`, moves up by the count.
    virtual void DeleteRows(std::int32_t row, std::int32_t count, const Tedge *leftOut) = 0;
    // Recomputes the geometry of all works for the y origin.
    virtual void UpdateEdgePositions(double yOrigin) = 0;
    // Stores the node's x offset (screen pixels) and the displacement entry of its date.
    virtual void SetVertexDisplacement(Tvertex &node, double displacement) = 0;
    // Only the displacement entry of a node's date, given the node's time, for an x
    // offset the caller keeps and stores in the node later; nothing where no entries
    // are kept.
    virtual void RecordVertexDisplacement(double, double) { }
    // Spaces out one time group: nothing in the time-scaled network view; otherwise
    // the displacements of all but the first node are reset and each node in turn
    // pushes the ones after it (Tvertex::SeparateFollowingVertices).
    virtual void PlaceQueuedVertices(std::list<Tvertex *> &group) = 0;
};
