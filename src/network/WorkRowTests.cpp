/*
 * Answers row questions about a work from its two end nodes, taking the span between their x
 * positions as its extent. The span tests share one helper and answer false when a node is
 * missing. Occupancy by other works and nodes is looked up in the document, while the pull methods
 * ask the matching test before moving a node.
 */
#include "network/WorkRowTests.h"

#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>

namespace {

// From the start node's x to the end node's x, screen pixels.
bool GetExtent(const Tedge &work, double &from, double &to)
{
    const Tvertex *start = work.GetStartVertex();
    const Tvertex *end = work.GetEndVertex();
    if (!start || !end)
        return false;
    // The nodes may stand in either order; the smaller x becomes the start.
    from = std::min(start->GetPosition().x, end->GetPosition().x);
    to = std::max(start->GetPosition().x, end->GetPosition().x);
    return true;
}

bool IsOwnNode(const Tedge &work, const Tvertex *node)
{
    return node == work.GetStartVertex() || node == work.GetEndVertex();
}

} // namespace

bool TPlainWorkRowTests::OccupiesRowRange(
    const Tedge &work, double x1, double x2, int row, const Tpertgra &, int mode) const
{
    double xs = 0.0;
    double xe = 0.0;
    if (work.GetRow() != row || !GetExtent(work, xs, xe))
        return false;
    // A work spanning 10 to 20 meets a range with x1 = 20 in modes 0 and 2, but not in 1 or 3,
    // where 20 > 20 fails.
    const bool openAtX1 = mode == 1 || mode == 3;
    const bool openAtX2 = mode == 2 || mode == 3;
    const bool beforeEnd = openAtX2 ? xs < x2 : xs <= x2;
    const bool afterStart = openAtX1 ? xe > x1 : xe >= x1;
    return beforeEnd && afterStart;
}

bool TPlainWorkRowTests::OccupiesRect(
    const Tedge &work, double x1, double topRow, double x2, double bottomRow, const Tpertgra &document, int mode) const
{
    // Both row bounds are inclusive. Passing the work's own row makes the inner row check hold, so
    // the x overlap decides.
    return topRow <= work.GetRow() && work.GetRow() <= bottomRow
        && OccupiesRowRange(work, x1, x2, work.GetRow(), document, mode);
}

bool TPlainWorkRowTests::IsSpanOccupiedOnRow(const Tedge &work, int row, const Tpertgra &document) const
{
    double xs = 0.0;
    double xe = 0.0;
    return GetExtent(work, xs, xe) && document.IsRowSpanOccupied(xs, xe, row, 3, &work);
}

bool TPlainWorkRowTests::HasNodeInSpanOnRow(const Tedge &work, int row, const Tpertgra &document) const
{
    double xs = 0.0;
    double xe = 0.0;
    if (!GetExtent(work, xs, xe))
        return false;
    // The node lookup takes millimetres, unlike the pixel extent. The work's own nodes are
    // discounted, since they bound the span.
    const auto nodes = document.GetVerticesInRowSpan(ScreenPixelsToMm(xs), ScreenPixelsToMm(xe), row);
    return std::any_of(nodes.begin(), nodes.end(), [&work](const Tvertex *node) { return !IsOwnNode(work, node); });
}

bool TPlainWorkRowTests::HasNodeAtEndsOnRow(const Tedge &work, int row, const Tpertgra &document) const
{
    double xs = 0.0;
    double xe = 0.0;
    if (!GetExtent(work, xs, xe))
        return false;
    const auto nodes = document.GetVerticesAtRowX(ScreenPixelsToMm(xs), ScreenPixelsToMm(xe), row);
    return std::any_of(nodes.begin(), nodes.end(), [&work](const Tvertex *node) { return !IsOwnNode(work, node); });
}

bool TPlainWorkRowTests::IsCrossedOnRow(const Tedge &, int, const std::vector<Tvertex *> &, const Tpertgra &) const
{
    return false;
}

// Judges by the work's own row, not the row passed in: the node qualifies when the work continues
// a segment, nothing enters the node, or it is already there.
bool TPlainWorkRowTests::CanStartNodeTakeRow(const Tedge &work, int, const Tpertgra &) const
{
    const Tvertex *start = work.GetStartVertex();
    if (!start)
        return false;
    return work.ContinuesSegment() || start->GetInDegree() == 0 || start->GetRow() == work.GetRow();
}

bool TPlainWorkRowTests::CanEndNodeTakeRow(const Tedge &work, int, const Tpertgra &) const
{
    const Tvertex *end = work.GetEndVertex();
    if (!end || end->HasNoDateLabel())
        return false;
    // With more than one work entering, the node must already be on the row and have nothing
    // leaving it.
    return end->GetInDegree() == 1 || (end->GetRow() == work.GetRow() && end->GetOutDegree() == 0);
}

bool TPlainWorkRowTests::PullStartNodeToRow(Tedge &work, const Tpertgra &document) const
{
    if (!CanStartNodeTakeRow(work, work.GetRow(), document))
        return false;
    // The passed test guarantees that the start node exists.
    work.GetStartVertex()->SetRow(work.GetRow());
    return true;
}

bool TPlainWorkRowTests::PullEndNodeToRow(Tedge &work, const Tpertgra &document) const
{
    if (!CanEndNodeTakeRow(work, work.GetRow(), document))
        return false;
    work.GetEndVertex()->SetRow(work.GetRow());
    return true;
}
