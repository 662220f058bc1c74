/*
 * Answers which rows and x ranges works occupy, moves end nodes onto a work's row, and computes
 * rows and rectangles for groups of works. Most questions start from GetXExtent or
 * GetOccupiedXSpan, which give pixels, and then compare rows or ask the drawing services about
 * other works and nodes. The node moves test first whether the node may change row and report
 * whether they accepted it. The group functions reduce a list to one x extent and one row range,
 * from which rectangles are built either in rows or in drawing coordinates.
 */
#include "network/EdgeRows.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "model/PertgraSet.h"
#include "network/Edge.h"
#include "network/EdgeDrawServices.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>

namespace {

double PositionX(const Tvertex *vertex)
{
    // A missing node counts as x = 0, so callers get a defined extent for a work that is not fully
    // connected.
    return vertex ? vertex->GetPosition().x : 0.0;
}

bool IsOtherDrawnNode(const Tvertex *node, const Tedge &work)
{
    // `node` must not be null: a null pointer that differs from both end nodes would be
    // dereferenced by IsDrawn.
    return node != work.GetStartVertex() && node != work.GetEndVertex() && node->IsDrawn();
}

// The x extent and the rows of a non-empty group.
void GroupBounds(const std::vector<Tedge *> &works, const TPertgraSet &settings, double &x0, double &x1,
    std::int32_t &smallest, std::int32_t &largest)
{
    for (std::size_t i = 0; i < works.size(); ++i) {
        double a = 0.0;
        double b = 0.0;
        works[i]->GetXExtent(a, b, settings);
        // The first work sets both limits, so whatever the caller passed in has no effect.
        // Starting from 0 instead would wrongly stretch the extent of a group lying wholly to the
        // right of 0.
        x0 = i == 0 ? a : std::min(x0, a);
        x1 = i == 0 ? b : std::max(x1, b);
    }
    GetWorksRowRange(works, smallest, largest);
}

} // namespace

// A milestone takes its extent from its drawn line, other works from their two nodes. The result
// is in screen pixels, which is why callers convert it before asking for nodes by millimetres.
void Tedge::GetXExtent(double &x0, double &x1, const TPertgraSet &settings) const
{
    if (IsMilestone()) {
        GetLineSpan(x0, x1, settings);
        return;
    }
    x0 = PositionX(m_startVertex);
    x1 = PositionX(m_endVertex);
}

void Tedge::GetOccupiedXSpan(const TEdgeDrawServices &document, double &xs, double &xe) const
{
    if (IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        GetMilestoneBoxAt(document, smaller, larger);
        // The milestone box comes in millimetres; converting it gives both branches the same unit.
        xs = MmToScreenPixels(smaller.x);
        xe = MmToScreenPixels(larger.x);
        return;
    }
    xs = PositionX(m_startVertex);
    xe = PositionX(m_endVertex);
}

bool Tedge::OccupiesRowRange(
    double fromX, double toX, double row, const TEdgeDrawServices &document, int boundsMode) const
{
    if (!SameDouble(row, m_row, 8))
        return false;
    double xs = 0.0;
    double xe = 0.0;
    GetOccupiedXSpan(document, xs, xe);
    // The mode decides whether touching ends count as occupied: 0 counts both, 1 ignores a work
    // that ends at fromX, 2 ignores one that starts at toX, 3 ignores both. For a work from 10 to
    // 20 and a range from 20 to 30, modes 0 and 2 give true, modes 1 and 3 false. Any other mode
    // gives false.
    switch (boundsMode) {
    case 0:
        return xs <= toX && xe >= fromX;
    case 1:
        return xs <= toX && xe > fromX;
    case 2:
        return xs < toX && xe >= fromX;
    case 3:
        return xs < toX && xe > fromX;
    default:
        return false;
    }
}

bool Tedge::OccupiesRect(const TRectdb &rect, const TEdgeDrawServices &document, int boundsMode) const
{
    // The rectangle's top and bottom are rows, not y coordinates, and both are inclusive. Passing
    // m_row on makes the row test inside succeed, leaving just the x test.
    return rect.top <= m_row && m_row <= rect.bottom
        && OccupiesRowRange(rect.left, rect.right, m_row, document, boundsMode);
}

// Works may meet at a shared node, but not overlap.
bool Tedge::IsSpanOccupiedOnRow(std::int32_t row, const TEdgeDrawServices &document) const
{
    double x0 = 0.0;
    double x1 = 0.0;
    GetXExtent(x0, x1, document.GetPertgraSet());
    return document.IsRowSpanOccupied(x0, x1, row, 3, this);
}

bool Tedge::CoversXOnRow(double x, std::int32_t row, const Tedge *other) const
{
    if (this == other || m_row != row)
        return false;
    TPosition2D p2;
    TPosition2D p3;
    TPosition2D p4;
    TPosition2D p5;
    GetLinePoints(p2, p3, p4, p5);
    // Both ends are exclusive, so a line that merely starts or ends at x does not cover it.
    // `other` names a work to be ignored, such as the one being placed.
    return p2.x < x && x < p5.x;
}

bool Tedge::HasLineJoinOnRow(
    std::int32_t row, const std::vector<Tvertex *> &nodes, const TEdgeDrawServices &document) const
{
    if (!m_endVertex)
        return false;
    double x1 = 0.0;
    double x2 = 0.0;
    GetNodeSpan(document.GetPertgraSet(), true, x1, x2);
    // The node numbered n sits at index n - 1, so the search runs down from the node numbered just
    // below the end node. The list size caps it: end number 5 with 3 nodes gives min(4, 3) = 3 and
    // visits indices 2, 1, 0. An end number of 0 gives -1 and the loop does not run.
    const std::int64_t below
        = std::min<std::int64_t>(std::int64_t(m_endVertex->number) - 1, std::int64_t(nodes.size()));
    for (std::int64_t number = below; number >= 1; --number) {
        const Tvertex *node = nodes[std::size_t(number - 1)];
        for (const Tedge *edge = node ? node->GetFirstOutEdge() : nullptr; edge; edge = edge->GetNextOutEdge())
            if (edge->LineStartsAtOnRow(x2, row, document))
                return true;
    }
    return false;
}

bool Tedge::LineStartsAtOnRow(double x, std::int32_t row, const TEdgeDrawServices &document) const
{
    if (m_row != row)
        return false;
    double x1 = 0.0;
    double x2 = 0.0;
    GetNodeSpan(document.GetPertgraSet(), true, x1, x2);
    // The comparison has no tolerance: even a tiny difference between the two positions means no
    // join.
    return std::fabs(x1 - x) == 0.0;
}

bool Tedge::HasNodeInSpanOnRow(std::int32_t row, const TEdgeDrawServices &document) const
{
    double x0 = 0.0;
    double x1 = 0.0;
    GetXExtent(x0, x1, document.GetPertgraSet());
    for (const Tvertex *node : document.GetVerticesInRowSpan(ScreenPixelsToMm(x0), ScreenPixelsToMm(x1), row))
        if (IsOtherDrawnNode(node, *this))
            return true;
    return false;
}

bool Tedge::HasNodeAtEndsOnRow(std::int32_t row, const TEdgeDrawServices &document) const
{
    // Both nodes are required because their numbers are read in the loop below.
    if (!m_startVertex || !m_endVertex)
        return false;
    double x0 = 0.0;
    double x1 = 0.0;
    GetXExtent(x0, x1, document.GetPertgraSet());
    for (const Tvertex *node : document.GetVerticesAtRowX(ScreenPixelsToMm(x0), ScreenPixelsToMm(x1), row)) {
        if (!IsOtherDrawnNode(node, *this))
            continue;
        if (node->number > m_startVertex->number || node->number < m_endVertex->number)
            return true;
    }
    return false;
}

// The tests go from free to bound. A continuing segment, or a start node with no incoming work,
// accepts any row. Otherwise the node must already be on this work's row, must have no neighbour
// in the wanted row if several works enter it, and the wanted row must lie within the rows of its
// incoming works.
bool Tedge::CanStartNodeTakeRow(std::int32_t row, const TEdgeDrawServices &document) const
{
    if (m_continuesSegment)
        return true;
    if (!m_startVertex || m_startVertex->GetInDegree() == 0)
        return true;
    if (m_startVertex->GetRow() != m_row)
        return false;
    if (m_startVertex->GetInDegree() > 1 && m_startVertex->HasNeighbourInRow(row, document))
        return false;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
    m_startVertex->GetInEdgeRowRange(smallest, largest, true);
    return smallest <= row && row <= largest;
}

bool Tedge::CanEndNodeTakeRow(std::int32_t row, const TEdgeDrawServices &document) const
{
    if (!m_endVertex || m_endVertex->HasNoDateLabel())
        return false;
    // With a single incoming work no other work ends at this node, so its present row need not be
    // checked.
    if (m_endVertex->GetInDegree() == 1)
        return true;
    if (m_endVertex->GetRow() != m_row)
        return false;
    if (!m_endVertex->GetFirstOutEdge())
        return true;
    return !m_endVertex->HasNeighbourInRow(row, document);
}

bool Tedge::PullStartNodeToRow(const TEdgeDrawServices &document)
{
    // CanStartNodeTakeRow also returns true for a missing start node, so the pointer is tested
    // here first. As m_row is the wanted row, the node really moves only for a continuing segment
    // or when nothing enters it; in the other accepted cases it is on that row already.
    if (!m_startVertex || !CanStartNodeTakeRow(m_row, document))
        return false;
    m_startVertex->SetRow(m_row);
    return true;
}

bool Tedge::PullEndNodeToRow()
{
    if (!m_endVertex || IsMilestone() || IsDummy() || IsAuxiliary())
        return false;
    if (m_endVertex->SyncJointRow())
        return true;
    if (m_endVertex->GetFirstOutEdge()) {
        // An outgoing work on the node's current row holds the node there. With the node and an
        // outgoing work on row 4, a work on row 6 cannot pull it; if the outgoing works are all on
        // other rows, it moves to 6.
        for (const Tedge *edge = m_endVertex->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
            if (edge->GetRow() == m_endVertex->GetRow())
                return false;
        m_endVertex->SetRow(m_row);
        return true;
    }
    // A critical end node stays with its critical works.
    if (IsCritical() || !m_endVertex->critical) {
        m_endVertex->SetRow(m_row);
        return true;
    }
    return false;
}

void Tedge::DrawSelectionChain(const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode) const
{
    // A work without segments must be drawn directly, because collecting its chain adds nothing,
    // not even the work itself.
    if (!IsSegmented()) {
        DrawNetworkSelection(document, yOffset, mode);
        return;
    }
    std::vector<const Tedge *> chain;
    CollectSegmentsConst(chain);
    for (const Tedge *segment : chain)
        segment->DrawNetworkSelection(document, yOffset, mode);
}

void GetWorksRowRange(const std::vector<Tedge *> &works, std::int32_t &smallest, std::int32_t &largest)
{
    if (works.empty())
        return;
    smallest = works.front()->GetRow();
    largest = smallest;
    for (const Tedge *work : works) {
        smallest = std::min(smallest, work->GetRow());
        largest = std::max(largest, work->GetRow());
    }
}

std::vector<std::int32_t> GetShiftedRows(const std::vector<Tedge *> &works, std::int32_t target)
{
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
    GetWorksRowRange(works, smallest, largest);
    std::vector<std::int32_t> rows;
    rows.reserve(works.size());
    // For rows 3, 5, 4 and target 10 the smallest is 3, so the result is 10, 12, 11, in the order
    // of `works`.
    for (const Tedge *work : works)
        rows.push_back(target + work->GetRow() - smallest);
    return rows;
}

TRectdb GetWorksBoundingBox(const std::vector<Tedge *> &works, const TPertgraSet &settings)
{
    TRectdb rect;
    if (works.empty())
        return rect;
    double x0 = 0.0;
    double x1 = 0.0;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
    GroupBounds(works, settings, x0, x1, smallest, largest);
    // Left and right are pixels while top and bottom are row numbers, so a group on one row gives
    // a rectangle of zero height.
    rect.SetCorners(x0, smallest, x1, largest);
    return rect;
}

TRectdb GetWorksSelectionRect(const std::vector<Tedge *> &works, const TEdgeDrawServices &document)
{
    TRectdb rect;
    if (works.empty())
        return rect;
    const TPertgraSet &settings = document.GetPertgraSet();
    double x0 = 0.0;
    double x1 = 0.0;
    std::int32_t smallest = 0;
    std::int32_t largest = 0;
    GroupBounds(works, settings, x0, x1, smallest, largest);
    const double radius = settings.GetNodeRadiusX();
    // The radius gives even a single row some height: a row at y = 100 with radius 5 spans 95 to
    // 105.
    rect.SetCorners(x0, document.RowToY(smallest) - radius, x1, document.RowToY(largest) + radius);
    return rect;
}

TRectdb MoveRectToRow(const TRectdb &rect, std::int32_t targetTop)
{
    // Rows 3 to 5 moved to target 10 become 10 to 12, since the bottom is 5 - 3 + 10.
    return TRectdb(rect.left, targetTop, rect.right, rect.bottom - rect.top + targetTop);
}

bool ContainsWork(std::vector<Tedge *> works, const Tedge *work)
{
    return std::find(works.begin(), works.end(), work) != works.end();
}

void DrawWorksSelectionFrame(
    const std::vector<Tedge *> &works, const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode)
{
    const TRectdb rect = GetWorksSelectionRect(works, document);
    DrawZoomedFocusRect({rect.left, rect.top + yOffset}, {rect.right, rect.bottom + yOffset}, mode);
}
