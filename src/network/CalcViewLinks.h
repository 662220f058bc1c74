#pragma once

#include <atomic>
#include <cstdint>

// The count of changes to the links of nodes and works: a first outgoing work, a
// next work in a chain, an end node, a degree, an incoming list, a node or work
// made or destroyed.
// A calculation view built at one count is still the network's topology while the
// count stays the same; it is counted for all documents together, because a node
// or work does not know the document it belongs to (a change in one document only
// makes the others rebuild their views once).
namespace calclinks {

inline std::atomic<std::uint64_t> &Counter()
{
    static std::atomic<std::uint64_t> counter {0};
    return counter;
}

inline void NoteChange()
{
    Counter().fetch_add(1, std::memory_order_relaxed);
}

inline std::uint64_t Generation()
{
    return Counter().load(std::memory_order_relaxed);
}

} // namespace calclinks
