#include "network/Logicpert.h"

#include "network/NodeSeparation.h"

#include "model/DurInterval.h"
#include "network/Edge.h"
#include "network/NodeSpacing.h"
#include "network/Pertgra.h"
#include "network/RowSpanIndex.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void SetX(Tvertex *node, double x)
{
    node->SetPosition(x, node->GetPosition().y);
}

// What Tvertex::CollidesWith asks of a node, asked once: its row, the rows of all its
// works and the rows without its cross-row dummies.
struct TRowsOfNode
{
    std::int32_t row = 0;
    TNodeRowRanges all;
    TNodeRowRanges plain;

    TRowSpan Span() const
    {
        return {std::min(all.inMin, all.outMin), std::max(all.inMax, all.outMax)};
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

} // namespace

void SeparateCollidingNodes(const std::vector<Tvertex *> &order, const Tpertgra &document)
{
    // Each node in turn pushes every later node it collides with to one spacing on
    // its right. A pair can collide only within one spacing and with reaches that
    // overlap, and what a node does to the later nodes depends on its own place and
    // theirs alone, so the later nodes are kept by x and rows, and only those within
    // one spacing whose rows may meet are tested. Moving nodes changes no node's rows.
    const double spacing = document.GetNodeSpacing();
    const double halfGap = double(document.GetShowStyle().NodeGap);
    std::vector<double> x(order.size());
    std::vector<TRowsOfNode> rows(order.size());
    std::vector<TRowSpan> spans(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        x[k] = order[k]->GetPosition().x;
        rows[k] = RowsOf(*order[k]);
        spans[k] = rows[k].Span();
    }
    TMovingSpanIndex later(std::move(spans), x);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < order.size(); ++i) {
        later.Remove(i);
        // A little wider than one spacing: the collision test itself decides.
        const double slack = 1e-9 * (std::fabs(x[i]) + spacing);
        later.Collect(x[i] - spacing - slack, x[i] + spacing + slack, rows[i].Span(), near);
        for (const std::size_t k : near) {
            if (!Collide(rows[i], x[i], rows[k], x[k], spacing, halfGap))
                continue;
            SetX(order[k], x[i] + spacing);
            // The place as the node keeps it, which the tests after this one read.
            x[k] = order[k]->GetPosition().x;
            later.Move(k, x[k]);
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
