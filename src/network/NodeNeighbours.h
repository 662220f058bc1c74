#pragma once

#include <cstdint>
#include <vector>

class TNodeDrawServices;
class Tvertex;

// The nodes of a network by x, each with its place in the numbering, built once for
// a run of row changes: whether a node has a neighbour spanning a row then costs a
// search among the nodes near its x instead of a sort and a walk over all of them.
// Positions, numbers and the order must hold still while it is asked; rows may
// change. It holds links to nodes it does not own.
class TNodeNeighbours
{
public:
    TNodeNeighbours(const std::vector<Tvertex *> &topologicalOrder, double spacing);

    // As Tvertex::HasNeighbourInRow answers it by its walk.
    bool HasNeighbourInRow(const Tvertex &node, std::int32_t target, const TNodeDrawServices &document) const;

private:
    struct TEntry
    {
        double x;
        // 1 for the lowest number.
        std::int64_t place;
        const Tvertex *node;
    };

    std::vector<TEntry> m_byX;
    std::int64_t m_count = 0;
    double m_spacing = 0.0;
};
