/*
 * Places the nodes of the logic network view by precedence instead of by date, and hands drawing
 * to the document. Layout depends on its order of steps: all nodes start at one x, are pushed
 * right along their works, are spread where they collide, and only then is the edge geometry
 * computed from the final places.
 */
#include "network/Logicpert.h"

#include "network/NodeSeparation.h"

#include "model/DurInterval.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void SetX(Tvertex *node, double x)
{
    node->SetPosition(x, node->GetPosition().y);
}

} // namespace

void Tlogicpert::Layout(double topOrigin)
{
    Tpertgra *document = m_document;
    if (!document || document->GetVertexCount() == 0)
        return;
    std::vector<Tvertex *> order = document->GetTopologicalOrder();
    // Stable, so nodes that compare equal keep their topological order.
    std::stable_sort(order.begin(), order.end(), VertexSequenceLess);
    const double perDay = document->GetIntervalList().GetDefaultScalePerDay(document->GetCalendar());
    const double originX = document->GetOriginForView(TViewMode::LogicNetwork).x;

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
        // Only ever moves an end node right: with `least` 40, a node at 100 takes an end at 120 to
        // 140 but leaves one at 170.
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
