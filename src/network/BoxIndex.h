#pragma once

#include "platform/LcCanvas.h"

#include <cstdint>
#include <vector>

// Rectangles in whole pixels by where they lie, each known by its number: the ones
// a rectangle meets (closed bounds: touching counts) come back in the time of the
// boxes near it instead of a walk over all of them. The boxes go into slabs by their
// middle y, and within a slab into runs of neighbours by their middle x, each slab
// and run bounded by what it holds. Built once; unchanged after.
class TBoxIndex
{
public:
    // Box i is the rectangle of number i.
    explicit TBoxIndex(std::vector<TIntRect> boxes);

    // The numbers of the boxes the rectangle meets, in ascending order.
    std::vector<std::int32_t> Meeting(const TIntRect &rect) const;
    std::int32_t GetCount() const { return std::int32_t(m_boxes.size()); }

private:
    struct TGroup
    {
        TIntRect bounds;
        // Into m_order for a run, into m_runs for a slab.
        std::int32_t first;
        std::int32_t last;
    };

    std::vector<TIntRect> m_boxes;
    std::vector<std::int32_t> m_order;
    std::vector<TGroup> m_runs;
    std::vector<TGroup> m_slabs;
};
