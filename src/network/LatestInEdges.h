#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Tedge;
class Tvertex;

// Tvertex::GetLatestInEdge for a walk that enters a node with many incoming works
// once per path reaching it, moving one work at a time in between: a node where
// thousands of works meet would be scanned whole on every entry. From its second
// entry on, a node of many incoming works keeps a tree of its works' finishes, and a
// moved work updates the trees that hold it. Only the works the walk reports moved
// may change their finishes while the trees are kept; anything else forgets them.
class TLatestInEdges
{
public:
    // The node's latest incoming work, as Tvertex::GetLatestInEdge finds it.
    Tedge *Latest(const Tvertex &node);
    // The work's start or duration changed.
    void Moved(const Tedge &work);
    // Works may have moved without a report, or incoming lists changed.
    void Forget();

    // Fewer incoming works than this are scanned on every entry.
    static constexpr std::size_t KeptFrom = 64;

private:
    // A tournament over one node's incoming works, in list order: each inner entry
    // holds the place of the winner of its two halves.
    struct TTree
    {
        std::vector<Tedge *> works;
        std::vector<double> finishes;
        // 2 * leaves entries, the root at 1, leaf i at leaves + i.
        std::vector<std::size_t> winners;
        std::size_t leaves = 0;
    };
    static constexpr std::size_t None = std::size_t(-1);

    static TTree Build(const Tvertex &node);
    // The winner of two places, as the scan from the left picks it.
    static std::size_t Winner(const TTree &tree, std::size_t left, std::size_t right);
    static void Update(TTree &tree, std::size_t place, double finish);

    std::unordered_set<const Tvertex *> m_seenOnce;
    std::unordered_map<const Tvertex *, std::size_t> m_treeOf;
    std::vector<TTree> m_trees;
    // (tree, place) of every kept entry of a work; a stale list may hold a work twice.
    std::unordered_multimap<const Tedge *, std::pair<std::size_t, std::size_t>> m_entries;
};
