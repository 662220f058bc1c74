/*
 * Finds the rows a node and its works span, picks the node's row from its works, and carries a
 * dragged node to another row. For a drag, GetDropRow turns the point into a row, MoveToRow opens
 * and closes rows around the move, and the edge positions are refreshed last. The UpdateRow
 * methods and SyncJointRow set only this node's row number; its drawn position is left to the
 * caller.
 */
#include "network/Vertex.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "network/NodeDrawServices.h"
#include "model/PertgraSet.h"
#include "network/Edge.h"
#include "network/NetworkRowServices.h"
#include "network/NodeNeighbours.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A drop counts when it lies this close to a row line, screen pixels.
constexpr double DropTolerance = 8.0;

// Only extends the range, so the caller must set both ends beforehand.
void Widen(std::int32_t &smallest, std::int32_t &largest, const Tedge &edge, bool withCrossRowDummies)
{
    if (!withCrossRowDummies && edge.IsCrossRowDummy())
        return;
    smallest = std::min(smallest, edge.GetRow());
    largest = std::max(largest, edge.GetRow());
}

bool IsRealWork(const Tedge &edge)
{
    return !edge.IsMilestone() && !edge.IsDummy() && !edge.IsAuxiliary();
}

} // namespace

void Tvertex::GetInEdgeRowRange(std::int32_t &smallest, std::int32_t &largest, bool withCrossRowDummies) const
{
    // Starting from the node's own row keeps the range valid without works: row 4 alone gives 4 to
    // 4, with works in rows 2 and 7 it gives 2 to 7.
    smallest = row;
    largest = row;
    for (const Tedge *edge : GetInEdges())
        if (edge)
            Widen(smallest, largest, *edge, withCrossRowDummies);
}

void Tvertex::GetOutEdgeRowRange(std::int32_t &smallest, std::int32_t &largest, bool withCrossRowDummies) const
{
    smallest = row;
    largest = row;
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        Widen(smallest, largest, *edge, withCrossRowDummies);
}

void Tvertex::GetEdgeRowRanges(std::int32_t &inSmallest, std::int32_t &inLargest, std::int32_t &outSmallest,
    std::int32_t &outLargest, bool withCrossRowDummies) const
{
    GetInEdgeRowRange(inSmallest, inLargest, withCrossRowDummies);
    GetOutEdgeRowRange(outSmallest, outLargest, withCrossRowDummies);
}

bool Tvertex::SpansRow(std::int32_t target) const
{
    std::int32_t inSmallest = 0;
    std::int32_t inLargest = 0;
    std::int32_t outSmallest = 0;
    std::int32_t outLargest = 0;
    GetEdgeRowRanges(inSmallest, inLargest, outSmallest, outLargest, true);
    // Both ranges contain the node's own row, so together they leave no gap. With 2 to 4 incoming
    // and 4 to 7 outgoing, row 5 is spanned even if no work lies in it.
    return std::min(inSmallest, outSmallest) <= target && target <= std::max(inLargest, outLargest);
}

void Tvertex::UpdateRow()
{
    const std::int32_t in = inDegree;
    const std::int32_t out = outDegree;
    // A joint follows its continuing segment instead, through SyncJointRow.
    if ((in == 0 && out == 0) || segmentJoint)
        return;
    // A single incoming work decides first, then a single outgoing one; otherwise the side with
    // fewer works, and the outgoing side on a tie. So 1 in and 3 out uses the incoming works, 2 in
    // and 1 out the outgoing, 2 in and 3 out the incoming.
    if (in == 1 || out == 0)
        UpdateRowFromInEdges();
    else if (in == 0 || out == 1)
        UpdateRowFromOutEdges();
    else if (in < out)
        UpdateRowFromInEdges();
    else
        UpdateRowFromOutEdges();
}

void Tvertex::UpdateRowFromInEdges()
{
    // Without a latest incoming work the row is kept.
    if (const Tedge *latest = GetLatestInEdge())
        row = latest->GetRow();
}

void Tvertex::UpdateRowFromOutEdges()
{
    const std::vector<Tedge *> earliest = GetOutEdgesWithSmallestLatestStart();
    if (earliest.empty())
        return;
    // The node stays if one of the tied works already lies in its row, so repeated calls do not
    // make it jump. In row 5 with ties in rows 3 and 5 it stays; with ties in 3 and 6 it takes the
    // row of the first in the chain.
    for (const Tedge *edge : earliest)
        if (edge->GetRow() == row)
            return;
    row = earliest.front()->GetRow();
}

std::vector<Tedge *> Tvertex::GetOutEdgesWithSmallestLatestStart() const
{
    // The minimum must be known before ties can be collected, hence two passes. Without real works
    // it stays infinite and the result is empty.
    double smallest = std::numeric_limits<double>::infinity();
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        if (IsRealWork(*edge))
            smallest = std::min(smallest, edge->GetLatestStart());
    std::vector<Tedge *> result;
    for (Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        if (IsRealWork(*edge) && SameDouble(edge->GetLatestStart(), smallest, 8))
            result.push_back(edge);
    return result;
}

bool Tvertex::SyncJointRow()
{
    if (!segmentJoint)
        return false;
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        if (edge->ContinuesSegment()) {
            row = edge->GetRow();
            return true;
        }
    return false;
}

bool Tvertex::IsNeighbourInRow(double x, std::int32_t target, const TNodeDrawServices &document) const
{
    // x must be in screen pixels, as GetPosition returns them; a distance equal to the spacing is
    // already too far.
    return std::fabs(x - GetPosition().x) < document.GetNodeSpacing() && SpansRow(target);
}

// The first and the last node of the numbering are never looked at.
bool Tvertex::HasNeighbourInRow(std::int32_t target, const TNodeDrawServices &document) const
{
    // A prepared neighbour lookup answers when the document has one; otherwise the node list is
    // copied and sorted for this call.
    if (const TNodeNeighbours *neighbours = document.GetNodeNeighbours())
        return neighbours->HasNeighbourInRow(*this, target, document);
    std::vector<Tvertex *> nodes = document.GetTopologicalOrder();
    std::stable_sort(
        nodes.begin(), nodes.end(), [](const Tvertex *a, const Tvertex *b) { return a->number < b->number; });
    const std::int64_t n = std::int64_t(nodes.size());
    const double x = GetPosition().x;
    const auto examine = [&](std::int64_t k) {
        return k >= 1 && k <= n && nodes[std::size_t(k - 1)]->IsNeighbourInRow(x, target, document);
    };
    // Searches outward from the node itself: number 4 of 10 looks at 3 and 2, then at 5 to 9. The
    // clamped starts keep a number outside the list from causing a long run of useless steps.
    for (std::int64_t k = std::min<std::int64_t>(number - 1, n); k >= 2; --k)
        if (examine(k))
            return true;
    for (std::int64_t k = std::max<std::int64_t>(number + 1, 1); k <= n - 1; ++k)
        if (examine(k))
            return true;
    return false;
}

// A drop above the first row line lands on row 0 only within the tolerance; the
// remainder of a negative distance would otherwise name a row above the chart.
std::int32_t Tvertex::GetDropRow(const TPosition2D &point, const TNodeDrawServices &document) const
{
    // Dragging changes only the row, so a point more than 8 pixels aside in x is no drop.
    if (std::fabs(GetPosition().x - point.x) > DropTolerance)
        return -1;
    const double v = point.y - document.GetTopOrigin();
    const double g = document.GetRowHeight();
    double candidate = -1.0;
    if (v < 0.0) {
        if (-v < DropTolerance)
            candidate = 0.0;
    } else if (g > 0.0) {
        // With a row height of 40, a distance of 85 leaves 5 and gives row 2; 115 leaves 35, 5
        // short of the next line, and gives row 3; 100 is too far from both lines and gives none.
        const double h = std::fmod(v, g);
        if (h < DropTolerance)
            candidate = std::trunc(v / g);
        else if (g - h < DropTolerance)
            candidate = std::trunc(v / g + 1);
    }
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined.
    if (candidate < 0.0 || candidate > std::numeric_limits<std::int32_t>::max())
        return -1;
    const std::int32_t result = std::int32_t(candidate);
    return result == row ? -1 : result;
}

bool Tvertex::CanChangeRow() const
{
    if (!segmentJoint)
        return true;
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        if (edge->ContinuesSegment() && edge->GetRow() == row)
            return false;
    return true;
}

void Tvertex::DrawDragFeedback(const TNodeDrawServices &document, double dy, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    double rx = 0.0;
    double ry = 0.0;
    document.GetPertgraSet().GetNodeRadius(rx, ry);
    const TPosition2D centre = GetPosition();
    canvas->setPen(TCanvasPen {0xFFFFFF, 1, 2, TPenMode::Xor, false});
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    canvas->setBrush(brush);
    // Erasing needs a second call with the same dy and an unmoved node, or the two frames do not
    // cancel.
    DrawZoomedFocusRect({centre.x - rx, centre.y - ry + dy}, {centre.x + rx, centre.y + ry + dy}, mode);
}

bool Tvertex::IsRowTakenAt(std::int32_t target, const TNetworkRowServices &document) const
{
    const double x = GetPosition().x;
    // Each work is reached once, through its start node's chain. Passing x as both bounds narrows
    // the range to a single point.
    for (const Tvertex *node : document.GetTopologicalOrder())
        for (const Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
            if (edge->GetStartVertex() != this && edge->GetEndVertex() != this
                && edge->OccupiesRowRange(x, x, target, document, 3))
                return true;
    return false;
}

void Tvertex::MoveToRow(std::int32_t target, TNetworkRowServices &document)
{
    if (!CanChangeRow())
        return;
    // Tested before the node takes the target row, so that a row is opened only where another work
    // is in the way.
    if (IsRowTakenAt(target, document))
        document.InsertRows(target, 1);
    // Opening the row may have moved this node down.
    const std::int32_t oldRow = row;
    // Set before the old row is checked, so the check sees the node already gone from it.
    row = target;
    if (!document.IsRowOccupied(oldRow, nullptr))
        document.DeleteRows(oldRow + 1, 1, nullptr);
    GroupVerticesByTime(*this, document);
}

bool Tvertex::DragToRow(const TPosition2D &point, TNetworkRowServices &document)
{
    const std::int32_t target = GetDropRow(point, document);
    if (target == -1)
        return false;
    MoveToRow(target, document);
    // Comes after the whole move, since inserting or deleting rows can affect works that do not
    // touch this node.
    document.UpdateEdgePositions(document.GetTopOrigin());
    // Says that the point named another row; MoveToRow may still have left a joint where it was.
    return true;
}
