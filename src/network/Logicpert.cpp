#include "network/Logicpert.h"

#include "model/DurInterval.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>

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
    // Positions are read anew for every pair: a node moved here counts in the pairs after.
    const double spacing = document->GetNodeSpacing();
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t k = i + 1; k < order.size(); ++k) {
            const double xi = order[i]->GetPosition().x;
            if (order[i]->CollidesWith(xi, *order[k], order[k]->GetPosition().x, *document))
                SetX(order[k], xi + spacing);
        }
    document->ComputeEdgePositions(topOrigin);
}

void Tlogicpert::Draw(const TPertDrawMode &mode) const
{
    if (m_document)
        m_document->DrawLogicNetworkItems(mode);
}
