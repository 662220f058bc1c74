#include "network/NodeSeparation.h"

#include "network/NodeSpacing.h"
#include "network/Pertgra.h"
#include "network/RowSpanIndex.h"
#include "network/Vertex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// What Tvertex::CollidesWith asks of a node, asked once (moving nodes changes none of
// it): its row, the rows of all its works and the rows without its cross-row dummies.
struct TRowsOfNode
{
    std::int32_t row = 0;
    TNodeRowRanges all;
    TNodeRowRanges plain;

    TRowSpan Span() const { return {std::min(all.inMin, all.outMin), std::max(all.inMax, all.outMax)}; }
    std::array<std::int32_t, 9> Key() const
    {
        return {row, all.inMin, all.inMax, all.outMin, all.outMax, plain.inMin, plain.inMax, plain.outMin,
            plain.outMax};
    }
};

TRowsOfNode RowsOf(const Tvertex &node)
{
    TRowsOfNode rows;
    rows.row = node.GetRow();
    node.GetEdgeRowRanges(rows.all.inMin, rows.all.inMax, rows.all.outMin, rows.all.outMax, true);
    node.GetEdgeRowRanges(rows.plain.inMin, rows.plain.inMax, rows.plain.outMin, rows.plain.outMax, false);
    return rows;
}

// Tvertex::CollidesWith on the rows kept.
bool Collide(const TRowsOfNode &node, double x, const TRowsOfNode &other, double otherX, double spacing,
    double halfGap)
{
    if (std::fabs(otherX - x) > spacing)
        return false;
    if (RangesSpanRow(node.all, other.row) || RangesSpanRow(other.all, node.row))
        return true;
    return NodeLegsCoincide(node.plain, node.row, x, other.plain, other.row, otherX, halfGap);
}

// Later nodes at one place with the same rows: a node that collides with one of them
// collides with all, and pushes them all to the same place, so they move as one. A
// pile of nodes stacked on one place is moved once per push, not once per node.
struct TPile
{
    TRowsOfNode rows;
    // The place as its nodes keep it, and as last handed to them.
    double x = 0.0;
    double target = 0.0;
    bool moved = false;
    // Its nodes in the list of piled nodes, ascending: from `next` (the ones before it
    // have had their turn) to `end`.
    std::size_t next = 0;
    std::size_t end = 0;
};

// Sets `piled` to the nodes pile by pile.
std::vector<TPile> PileUp(
    const std::vector<Tvertex *> &order, std::vector<std::size_t> &pileOf, std::vector<std::size_t> &piled)
{
    std::vector<TRowsOfNode> rows(order.size());
    std::vector<double> x(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        rows[k] = RowsOf(*order[k]);
        x[k] = order[k]->GetPosition().x;
    }
    piled.resize(order.size());
    std::iota(piled.begin(), piled.end(), std::size_t(0));
    const auto key = [&](std::size_t k) { return std::tuple(x[k], rows[k].Key()); };
    std::ranges::sort(piled, [&](std::size_t a, std::size_t b) { return std::pair(key(a), a) < std::pair(key(b), b); });
    std::vector<TPile> piles;
    pileOf.assign(order.size(), 0);
    for (std::size_t n = 0; n < piled.size(); ++n) {
        const std::size_t k = piled[n];
        if (n == 0 || key(piled[n - 1]) != key(k))
            piles.push_back({rows[k], x[k], x[k], false, n, n});
        ++piles.back().end;
        pileOf[k] = piles.size() - 1;
    }
    return piles;
}

void SetX(Tvertex *node, double x)
{
    node->SetPosition(x, node->GetPosition().y);
}

} // namespace

void SeparateCollidingNodes(const std::vector<Tvertex *> &order, const Tpertgra &document)
{
    // Each node in turn pushes every later node it collides with to one spacing on
    // its right. A pair can collide only within one spacing and with reaches that
    // overlap, and what a node does to the later nodes depends on its own place and
    // theirs alone, so the later nodes are kept by x and rows, and only those within
    // one spacing whose rows may meet are tested.
    const double spacing = document.GetNodeSpacing();
    const double halfGap = double(document.GetShowStyle().NodeGap);
    std::vector<std::size_t> pileOf;
    std::vector<std::size_t> piled;
    std::vector<TPile> piles = PileUp(order, pileOf, piled);
    std::vector<TRowSpan> spans;
    std::vector<double> places;
    for (const TPile &pile : piles) {
        spans.push_back(pile.rows.Span());
        places.push_back(pile.x);
    }
    TMovingSpanIndex later(std::move(spans), places);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Every earlier node has had its turn, so the node is the first of its pile
        // left, and nothing pushes it any more: it takes its place now.
        TPile &own = piles[pileOf[i]];
        if (own.moved)
            SetX(order[i], own.target);
        if (++own.next == own.end)
            later.Remove(pileOf[i]);
        const double x = own.x;
        // A little wider than one spacing: the collision test itself decides.
        const double slack = 1e-9 * (std::fabs(x) + spacing);
        later.Collect(x - spacing - slack, x + spacing + slack, own.rows.Span(), near);
        for (const std::size_t k : near) {
            TPile &pile = piles[k];
            if (!Collide(own.rows, x, pile.rows, pile.x, spacing, halfGap))
                continue;
            pile.target = x + spacing;
            pile.moved = true;
            // The place as the nodes keep it, which the tests after this one read.
            Tvertex *first = order[piled[pile.next]];
            SetX(first, pile.target);
            pile.x = first->GetPosition().x;
            later.Move(k, pile.x);
        }
    }
}
