#include "network/Logicpert.h"

#include "network/NodeSeparation.h"

#include "model/DurInterval.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

void SetX(Tvertex *node, double x)
{
    node->SetPosition(x, node->GetPosition().y);
}

} // namespace

void SeparateCollidingNodes(const std::vector<Tvertex *> &order, const Tpertgra &document)
{
    // Each node in turn pushes every later node it collides with to one spacing on
    // its right. A pair can collide only within one spacing, and what a node does to
    // the later nodes depends on its own place and theirs alone, so the later nodes
    // are kept sorted by x and only those within one spacing are tested.
    const double spacing = document.GetNodeSpacing();
    std::vector<double> x(order.size());
    std::set<std::pair<double, std::size_t>> later;
    for (std::size_t k = 0; k < order.size(); ++k) {
        x[k] = order[k]->GetPosition().x;
        later.emplace(x[k], k);
    }
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < order.size(); ++i) {
        later.erase({x[i], i});
        // A little wider than one spacing: the collision test itself decides.
        const double slack = 1e-9 * (std::fabs(x[i]) + spacing);
        near.clear();
        for (auto it = later.lower_bound({x[i] - spacing - slack, 0}); it != later.end() && it->first <= x[i] + spacing + slack; ++it)
            near.push_back(it->second);
        for (const std::size_t k : near) {
            if (!order[i]->CollidesWith(x[i], *order[k], x[k], document))
                continue;
            later.erase({x[k], k});
            SetX(order[k], x[i] + spacing);
            // The place as the node keeps it, which the tests after this one read.
            x[k] = order[k]->GetPosition().x;
            later.emplace(x[k], k);
        }
    }
}

void Tlogicpert::Layout(double topOrigin)
{
    Tpertgra *document = m_document;
    if (!document || document->GetVertexCount() == 0)
        return;
    std::vector<Tvertex *> order = document->GetTopologicalOrder();
    std::stable_sort(order.begin(), order.end(), VertexSequenceLess);
    const double perDay = document->GetIntervalList().GetDefaultScalePerDay(document->GetCalendar());
    const double originX = document->GetOriginForView(2).x;

    for (Tvertex *node : order) {
        node->UpdateY(*document, topOrigin);
        SetX(node, originX);
    }
    const double least = m_daySpacing * perDay;
    for (std::size_t j = 0; j < order.size(); ++j) {
        Tvertex *node = order[j];
        if (j > 0)
            SetX(node, std::max(node->GetPosition().x, order[j - 1]->GetPosition().x));
        const double x = node->GetPosition().x;
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (Tvertex *end = work->GetEndVertex())
                SetX(end, std::max(end->GetPosition().x, x + least));
    }
    SeparateCollidingNodes(order, *document);
    document->ComputeEdgePositions(topOrigin);
}

void Tlogicpert::Draw(const TPertDrawMode &mode, const TIntRect *shown) const
{
    if (m_document)
        m_document->DrawLogicNetworkItems(mode, shown);
}
