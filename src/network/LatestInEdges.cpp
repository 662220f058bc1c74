/*
 * Finds a node's last-finishing incoming work by a plain scan for small or first-met nodes, and
 * from the root of a winner tree for the others. Latest builds the tree from the finishes of that
 * moment and records every work's places in it. Moved uses those places to replay only the paths
 * above the changed leaves.
 */
#include "network/LatestInEdges.h"

#include "network/Edge.h"
#include "network/Vertex.h"

#include <bit>
#include <cmath>

namespace {

// The scan takes its first work whatever its finish, and a later one only when its
// finish is greater: a NaN never wins after the first.
bool Beats(double finish, double other)
{
    if (std::isnan(finish))
        return false;
    // A NaN opponent loses to a real finish here, although the scan would keep a leading NaN;
    // Latest settles that case before it reads the root.
    return std::isnan(other) || finish > other;
}

} // namespace

Tedge *TLatestInEdges::Latest(const Tvertex &node)
{
    const std::vector<Tedge *> &works = node.GetInEdges();
    if (works.size() < KeptFrom)
        return node.GetLatestInEdge();
    auto kept = m_treeOf.find(&node);
    if (kept == m_treeOf.end()) {
        if (m_seenOnce.insert(&node).second)
            return node.GetLatestInEdge();
        // The index is taken before the push, so it names the tree about to be added, and it stays
        // valid when the vector reallocates.
        kept = m_treeOf.emplace(&node, m_trees.size()).first;
        m_trees.push_back(Build(node));
        const TTree &tree = m_trees.back();
        for (std::size_t place = 0; place < tree.works.size(); ++place)
            m_entries.emplace(tree.works[place], std::pair(kept->second, place));
    }
    const TTree &tree = m_trees[kept->second];
    // A first work without a finish stays the latest.
    if (std::isnan(tree.finishes.front()))
        return tree.works.front();
    return tree.works[tree.winners[1]];
}

void TLatestInEdges::Moved(const Tedge &work)
{
    if (m_entries.empty())
        return;
    const auto [first, last] = m_entries.equal_range(&work);
    if (first == last)
        return;
    const double finish = work.GetFinishDay();
    for (auto entry = first; entry != last; ++entry)
        Update(m_trees[entry->second.first], entry->second.second, finish);
}

void TLatestInEdges::Forget()
{
    m_seenOnce.clear();
    m_treeOf.clear();
    m_trees.clear();
    m_entries.clear();
}

TLatestInEdges::TTree TLatestInEdges::Build(const Tvertex &node)
{
    TTree tree;
    tree.works = node.GetInEdges();
    tree.finishes.reserve(tree.works.size());
    for (const Tedge *work : tree.works)
        tree.finishes.push_back(work->GetFinishDay());
    // 100 works get 128 leaves; the 28 spare ones stay None and lose to a real place.
    tree.leaves = std::bit_ceil(tree.works.size());
    tree.winners.assign(2 * tree.leaves, None);
    for (std::size_t place = 0; place < tree.works.size(); ++place)
        tree.winners[tree.leaves + place] = place;
    for (std::size_t at = tree.leaves; at-- > 1;)
        tree.winners[at] = Winner(tree, tree.winners[2 * at], tree.winners[2 * at + 1]);
    return tree;
}

std::size_t TLatestInEdges::Winner(const TTree &tree, std::size_t left, std::size_t right)
{
    if (right == None)
        return left;
    if (left == None)
        return right;
    // Equal finishes keep the earlier work, as the scan does.
    return Beats(tree.finishes[right], tree.finishes[left]) ? right : left;
}

void TLatestInEdges::Update(TTree &tree, std::size_t place, double finish)
{
    // Comparing bits lets an unchanged NaN stop here, since a NaN never equals itself.
    if (std::bit_cast<std::uint64_t>(tree.finishes[place]) == std::bit_cast<std::uint64_t>(finish))
        return;
    tree.finishes[place] = finish;
    // With 128 leaves, place 5 is entry 133, so 66, 33, 16, 8, 4, 2 and 1 are replayed.
    for (std::size_t at = (tree.leaves + place) / 2; at >= 1; at /= 2)
        tree.winners[at] = Winner(tree, tree.winners[2 * at], tree.winners[2 * at + 1]);
}
