/*
 * Drops the nodes that no work enters or leaves from both the topological order and the node list,
 * and tells whether there were any.
 */
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <unordered_set>

bool Tpertgra::RemoveRedundantVertices()
{
    std::unordered_set<const Tvertex *> unused;
    for (const auto &node : vertices)
        if (node->GetFirstOutEdge() == nullptr && node->GetInDegree() == 0)
            unused.insert(node.get());
    if (unused.empty())
        return false;
    // One pass: a damaged file may hold very many of them.
    topoOrder.erase(std::remove_if(topoOrder.begin(), topoOrder.end(),
                        [&unused](const Tvertex *node) { return unused.count(node) != 0; }),
        topoOrder.end());
    // This frees the nodes, so the plain pointers in the topological order had to go first.
    vertices.erase(std::remove_if(vertices.begin(), vertices.end(),
                       [&unused](const std::unique_ptr<Tvertex> &node) { return unused.count(node.get()) != 0; }),
        vertices.end());
    return true;
}
