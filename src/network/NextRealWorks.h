#pragma once

#include "network/PointerIndex.h"

#include <cstdint>
#include <span>
#include <vector>

class Tedge;
class Tvertex;

// The works that follow each node with the dummies looked through, as
// Tvertex::CollectNextWorksSkippingKinds(works, {1}) collects them, for a network
// that does not change while it is asked. Each listed node's answer is put together
// once from the answers of the nodes its dummies lead to and kept, so that nodes
// asked for again, and the dummies that several paths share, are not walked again.
// A node whose dummies lead round a cycle (and a node not listed) is walked on its
// own each time, since there the walk's answer depends on the path it came by.
class TNextRealWorks
{
public:
    TNextRealWorks();
    explicit TNextRealWorks(const std::vector<Tvertex *> &nodes);

    // Valid until the next call.
    std::span<Tedge *const> Of(const Tvertex *node);

private:
    enum class TState : std::uint8_t { Unknown, Open, Known, Walked };
    struct TRange
    {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    // Finds the answer of the node at `place` and of every node its dummies reach,
    // or marks them Walked where a cycle is met.
    void Find(int place);
    // The node's outgoing works in chain order, each once, into `chain`.
    static void CollectChain(const Tvertex &node, std::vector<Tedge *> &chain);

    std::vector<Tvertex *> m_nodes;
    TVertexIndex m_index;
    std::vector<TState> m_state;
    std::vector<TRange> m_ranges;
    std::vector<Tedge *> m_answers;
    std::vector<Tedge *> m_walked;
};
