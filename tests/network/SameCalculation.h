/*
 * Checks two documents against each other and stops at the first difference. Nodes are matched by
 * their place in the vertex list, since pointers of one document mean nothing in the other. The
 * topological orders are compared first, then each pair of nodes with its incoming works and its
 * chain of outgoing works. A failed ASSERT returns from this function only, so the caller's test
 * goes on unless it checks for a fatal failure.
 */
#pragma once

#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

// Two documents of the same shape hold the same calculation: the same topological
// order, node times bit for bit (the same sums in the same order), flags, numbers,
// incoming lists and work times, node by node in list order.
inline void ExpectSameCalculation(const Tpertgra &a, const Tpertgra &b, const std::string &where)
{
    ASSERT_EQ(a.GetVertices().size(), b.GetVertices().size()) << where;
    std::unordered_map<const Tvertex *, std::size_t> aIndex, bIndex;
    for (std::size_t i = 0; i < a.GetVertices().size(); ++i) {
        aIndex[a.GetVertices()[i].get()] = i;
        bIndex[b.GetVertices()[i].get()] = i;
    }
    const std::vector<Tvertex *> aOrder = a.GetTopologicalOrder();
    const std::vector<Tvertex *> bOrder = b.GetTopologicalOrder();
    // Equal sizes are needed before the loop, which indexes both orders with one counter.
    ASSERT_EQ(aOrder.size(), bOrder.size()) << where;
    for (std::size_t i = 0; i < aOrder.size(); ++i)
        ASSERT_EQ(aIndex[aOrder[i]], bIndex[bOrder[i]]) << where;
    for (std::size_t i = 0; i < a.GetVertices().size(); ++i) {
        const Tvertex &p = *a.GetVertices()[i];
        const Tvertex &q = *b.GetVertices()[i];
        const std::string at = where + " node " + std::to_string(i);
        ASSERT_EQ(p.earliestTime, q.earliestTime) << at;
        ASSERT_EQ(p.latestTime, q.latestTime) << at;
        ASSERT_EQ(p.GetTime(), q.GetTime()) << at;
        ASSERT_EQ(p.critical, q.critical) << at;
        ASSERT_EQ(p.number, q.number) << at;
        ASSERT_EQ(p.countNumber, q.countNumber) << at;
        ASSERT_EQ(p.GetInEdges().size(), q.GetInEdges().size()) << at;
        for (std::size_t k = 0; k < p.GetInEdges().size(); ++k)
            ASSERT_EQ(aIndex[p.GetInEdges()[k]->GetStartVertex()], bIndex[q.GetInEdges()[k]->GetStartVertex()]) << at;
        const Tedge *x = p.GetFirstOutEdge();
        const Tedge *y = q.GetFirstOutEdge();
        for (; x != nullptr && y != nullptr; x = x->GetNextOutEdge(), y = y->GetNextOutEdge()) {
            ASSERT_EQ(x->GetEarliestStart(), y->GetEarliestStart()) << at;
            ASSERT_EQ(x->GetLatestStart(), y->GetLatestStart()) << at;
            ASSERT_EQ(x->IsCritical(), y->IsCritical()) << at;
            ASSERT_EQ(x->GetStartDay(), y->GetStartDay()) << at;
            ASSERT_EQ(x->GetEndVertexNo(), y->GetEndVertexNo()) << at;
        }
        // The loop ends when either chain runs out. Both pointers are null only if the chains are
        // equally long; with two works against three, y still points to the third here.
        ASSERT_EQ(x, nullptr) << at;
        ASSERT_EQ(y, nullptr) << at;
    }
}
