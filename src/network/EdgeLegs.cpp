/*
 * Places the two upright legs that join a work's line to its nodes, cuts them at crossings and
 * draws the pieces. The order is place, cut, draw: the Compute methods set points 8 to 11 from the
 * corners, the Cut methods turn these into lists of bridges and plain lines, and the Draw methods
 * read only those lists. After UpdateLines, a leg has no plain lines to draw until it has been cut
 * again.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "model/PertgraSet.h"
#include "network/Vertex.h"
#include "network/EdgeDrawServices.h"
#include "network/LegStrokes.h"

#include <algorithm>
#include <utility>

namespace {

double LegOffsetMm(const TEdgeDrawServices &document)
{
    return ScreenPixelsToMm(document.GetShowStyle().NodeGap);
}

void OrderByY(TPosition2D &upper, TPosition2D &lower)
{
    // Only y is exchanged. Both points of a leg share their x, so this equals swapping the points:
    // (10, 40) and (10, 20) become (10, 20) and (10, 40).
    if (upper.y > lower.y)
        std::swap(upper.y, lower.y);
}

} // namespace

void Tedge::ComputeStartLeg(const TEdgeDrawServices &document)
{
    const double dm = LegOffsetMm(document);
    const TPosition2D p2 = GetGeometry().point(2);
    const TPosition2D p3 = GetGeometry().point(3);
    const TPosition2D p5 = GetGeometry().point(5);
    const bool differentY = !SameDouble(p2.y, p5.y, 8);
    TPosition2D &p8 = GetGeometry().point(8);
    TPosition2D &p9 = GetGeometry().point(9);
    // With both nodes at one x but at different heights, the leg runs through the nodes
    // themselves; otherwise it stands dm to the right of the start node. A milestone is kept out
    // of the first case.
    if (!IsMilestone() && SameDouble(p2.x, p5.x, 8) && differentY) {
        p8 = p2;
        p9 = {p2.x, p3.y};
    } else {
        p8 = {p2.x + dm, p2.y};
        p9 = {p3.x + dm, p3.y};
    }
    // The shifted legs of a short dummy would meet or pass each other, so they go back onto the
    // nodes. With dm = 2 and nodes at x 10 and 13, 11 <= 12 holds and this leg returns to 10; with
    // the second node at 15, 13 <= 12 fails and it stays at 12.
    if (IsDummy() && p5.x - dm <= p2.x + dm && differentY) {
        p8 = p2;
        p9 = {p2.x, p3.y};
    }
    OrderByY(p8, p9);
}

void Tedge::ComputeEndLeg(const TEdgeDrawServices &document, double topOrigin)
{
    TPosition2D &p10 = GetGeometry().point(10);
    TPosition2D &p11 = GetGeometry().point(11);
    if (IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        QStringList lines;
        GetMilestoneBox(smaller, larger, lines, topOrigin, document.GetPertgraSet(), document.GetTextMetrics());
        // A milestone has no end leg of any length, so both points fall on one corner of its box.
        // The return also skips the setting of endLegPlaced.
        p10 = larger;
        p11 = larger;
        return;
    }
    const double dm = LegOffsetMm(document);
    const TPosition2D p2 = GetGeometry().point(2);
    const TPosition2D p4 = GetGeometry().point(4);
    const TPosition2D p5 = GetGeometry().point(5);
    const bool differentY = !SameDouble(p2.y, p5.y, 8);
    if (SameDouble(p2.x, p5.x, 8) && differentY) {
        p10 = p4;
        p11 = p5;
    } else {
        p10 = {p4.x - dm, p4.y};
        p11 = {p5.x - dm, p5.y};
    }
    // This must stay the same test as in ComputeStartLeg, so that both legs of a dummy leave their
    // shifted places together.
    if (IsDummy() && p5.x - dm <= p2.x + dm && differentY) {
        p10 = p4;
        p11 = {p4.x, p5.y};
    }
    OrderByY(p10, p11);
    GetGeometry().endLegPlaced = true;
}

TLegSpan Tedge::GetStartLegSpan() const
{
    // Without a node the leg covers just the work's own row. For a work on row 5 with its node on
    // row 2, the span is rows 2 to 5.
    const std::int32_t nodeRow = m_startVertex ? m_startVertex->GetRow() : m_row;
    return {std::min(m_row, nodeRow), std::max(m_row, nodeRow), GetGeometry().point(2), GetGeometry().point(8),
        GetGeometry().point(9)};
}

TLegSpan Tedge::GetEndLegSpan() const
{
    const std::int32_t nodeRow = m_endVertex ? m_endVertex->GetRow() : m_row;
    return {std::min(m_row, nodeRow), std::max(m_row, nodeRow), GetGeometry().point(4), GetGeometry().point(10),
        GetGeometry().point(11)};
}

void Tedge::CutStartLeg(const TEdgeDrawServices &document)
{
    auto &bridges = GetGeometry().legParts[TEdgeGeometry::StartBridges];
    auto &lines = GetGeometry().legParts[TEdgeGeometry::StartLines];
    // The lines are emptied too, so that a second cut without a new geometry pass
    // does not draw every piece twice.
    bridges.clear();
    lines.clear();
    CutLegAtCrossings(*this, document, GetStartLegSpan(), bridges, lines);
}

void Tedge::CutEndLeg(const TEdgeDrawServices &document)
{
    auto &bridges = GetGeometry().legParts[TEdgeGeometry::EndBridges];
    auto &lines = GetGeometry().legParts[TEdgeGeometry::EndLines];
    // As with the start leg, both lists begin empty, so a repeated cut replaces the pieces instead
    // of adding to them.
    bridges.clear();
    lines.clear();
    CutLegAtCrossings(*this, document, GetEndLegSpan(), bridges, lines);
}

void Tedge::DrawStartLeg(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    SetWorkPen(mode, document);
    DrawLegLines(mode, GetGeometry().legParts[TEdgeGeometry::StartLines]);
    DrawLegBridges(document.GetShowStyle().FloatWaveSize, mode, GetGeometry().legParts[TEdgeGeometry::StartBridges]);
}

void Tedge::DrawEndLeg(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    // Neither end pieces nor an arrowhead are drawn for a milestone, though DrawLegs still draws
    // its start leg.
    if (IsMilestone())
        return;
    SetWorkPen(mode, document);
    DrawLegLines(mode, GetGeometry().legParts[TEdgeGeometry::EndLines]);
    DrawLegBridges(document.GetShowStyle().FloatWaveSize, mode, GetGeometry().legParts[TEdgeGeometry::EndBridges]);
    DrawArrowhead(mode, document);
}

void Tedge::DrawLegs(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    DrawStartLeg(mode, document);
    DrawEndLeg(mode, document);
}
