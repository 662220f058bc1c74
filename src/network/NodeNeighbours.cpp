#include "network/NodeNeighbours.h"

#include "network/Vertex.h"

#include <algorithm>
#include <cmath>

TNodeNeighbours::TNodeNeighbours(const std::vector<Tvertex *> &topologicalOrder, double spacing)
    : m_count(std::int64_t(topologicalOrder.size()))
    , m_spacing(spacing)
{
    std::vector<Tvertex *> byNumber = topologicalOrder;
    std::stable_sort(byNumber.begin(), byNumber.end(),
        [](const Tvertex *a, const Tvertex *b) { return a->number < b->number; });
    m_byX.reserve(byNumber.size());
    for (std::size_t i = 0; i < byNumber.size(); ++i) {
        const double x = byNumber[i]->GetPosition().x;
        // An undefined x is near no node.
        if (!std::isnan(x))
            m_byX.push_back({x, std::int64_t(i) + 1, byNumber[i]});
    }
    std::sort(m_byX.begin(), m_byX.end(), [](const TEntry &a, const TEntry &b) { return a.x < b.x; });
}

bool TNodeNeighbours::HasNeighbourInRow(
    const Tvertex &node, std::int32_t target, const TNodeDrawServices &document) const
{
    // The walk looks at the places below the node's number down to 2 and above it up
    // to the last but one.
    const std::int64_t number = node.number;
    const auto looked = [&](std::int64_t place) {
        return (2 <= place && place <= std::min(number - 1, m_count))
            || (std::max<std::int64_t>(number + 1, 1) <= place && place <= m_count - 1);
    };
    const double x = node.GetPosition().x;
    // Searched twice as wide as the spacing, so that no rounding of the bounds loses
    // a node the exact test takes.
    const auto first = std::lower_bound(
        m_byX.begin(), m_byX.end(), x - 2.0 * m_spacing, [](const TEntry &e, double value) { return e.x < value; });
    for (auto it = first; it != m_byX.end() && it->x <= x + 2.0 * m_spacing; ++it)
        if (looked(it->place) && it->node->IsNeighbourInRow(x, target, document))
            return true;
    return false;
}
