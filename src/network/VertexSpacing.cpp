#include "network/Vertex.h"

#include "foundation/LcNumbers.h"
#include "model/DurInterval.h"
#include "network/NodeDrawServices.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "network/NetworkRowServices.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>

namespace {

struct RowRanges
{
    std::int32_t inMin = 0;
    std::int32_t inMax = 0;
    std::int32_t outMin = 0;
    std::int32_t outMax = 0;
};

RowRanges RangesOf(const Tvertex &node)
{
    RowRanges r;
    node.GetEdgeRowRanges(r.inMin, r.inMax, r.outMin, r.outMax, false);
    return r;
}

// Legs of the upper node (at a1 incoming, a2 outgoing) that reach down to the rows
// of the lower node's legs (b1, b2) at the same x.
bool LegsMeet(const RowRanges &upper, double a1, double a2, const RowRanges &lower, double b1, double b2)
{
    const auto same = [](double u, double v) { return SameDouble(u, v, 8); };
    return (upper.inMax >= lower.inMin && same(a1, b1)) || (upper.inMax >= lower.outMin && same(a1, b2))
        || (upper.outMax >= lower.inMin && same(a2, b1)) || (upper.outMax >= lower.outMin && same(a2, b2));
}

} // namespace

void GroupVerticesByTime(Tvertex &node, TNetworkRowServices &document)
{
    std::vector<Tvertex *> nodes = document.GetTopologicalOrder();
    std::stable_sort(
        nodes.begin(), nodes.end(), [](const Tvertex *a, const Tvertex *b) { return a->number < b->number; });
    std::list<Tvertex *> group;
    node.CollectTimeGroup(nodes, group, document.GetNodeSpacing(), document.GetTimeAxis(), document.GetCalendar());
    document.PlaceQueuedVertices(group);
}

// Closeness is tested between neighbours in the chain, so a group ends at the first gap.
void Tvertex::CollectTimeGroup(const std::vector<Tvertex *> &nodes, std::list<Tvertex *> &group, double spacing,
    const Tlistdurinterval_x &axis, const TPrjCalendar &calendar) const
{
    const std::int64_t n = std::int64_t(nodes.size());
    const std::int64_t k = std::int64_t(number) - 1;
    const bool placed = k >= 0 && k < n && nodes[std::size_t(k)] == this;
    if (placed)
        for (std::int64_t i = k;
             i > 0 && nodes[std::size_t(i)]->IsCloseTo(*nodes[std::size_t(i - 1)], spacing, axis, calendar); --i)
            group.push_back(nodes[std::size_t(i - 1)]);
    group.push_back(const_cast<Tvertex *>(this));
    if (placed)
        for (std::int64_t j = k;
             j < n - 1 && nodes[std::size_t(j)]->IsCloseTo(*nodes[std::size_t(j + 1)], spacing, axis, calendar); ++j)
            group.push_back(nodes[std::size_t(j + 1)]);
}

bool Tvertex::IsCloseTo(
    const Tvertex &other, double distance, const Tlistdurinterval_x &axis, const TPrjCalendar &calendar) const
{
    return std::fabs(axis.XDistance(GetDayOffset(calendar), other.GetDayOffset(calendar), calendar))
        <= std::fabs(distance);
}

void Tvertex::SeparateFollowingVertices(
    double originX, const std::list<Tvertex *> &nodes, TNetworkRowServices &document)
{
    if (nodes.empty())
        return;
    const double x = GetTimeXFrom(document, originX);
    const TPrjCalendar &calendar = document.GetCalendar();
    const double spacing = document.GetNodeSpacing();
    for (Tvertex *other : nodes) {
        if (!IsCloseTo(*other, spacing, document.GetTimeAxis(), calendar))
            break;
        SeparateVertex(originX, x, *other, document);
    }
}

void Tvertex::SeparateVertex(double originX, double x, Tvertex &other, TNetworkRowServices &document)
{
    if (!IsDrawn() || !other.IsDrawn())
        return;
    if (datetime::same(other.time, time)) {
        SeparateSameTimeVertex(x, other, document);
        return;
    }
    const double otherX = other.GetTimeXFrom(document, originX);
    if (CollidesWith(x, other, otherX, document))
        document.SetVertexDisplacement(other, document.GetNodeSpacing() - (otherX - x) + other.xOffset);
}

void Tvertex::SeparateSameTimeVertex(double x, Tvertex &other, TNetworkRowServices &document)
{
    if (!other.IsDrawn() || !datetime::same(other.time, time))
        return;
    // A work between the two keeps its end node at least as far right as its start.
    if (HasEdgeTo(&other))
        document.SetVertexDisplacement(other, std::max(other.xOffset, xOffset));
    if (CollidesWith(x + xOffset, other, x + other.xOffset, document))
        document.SetVertexDisplacement(other, xOffset + document.GetNodeSpacing());
}

bool Tvertex::CollidesWith(double x, const Tvertex &other, double otherX, const TNodeDrawServices &document) const
{
    if (std::fabs(otherX - x) > document.GetNodeSpacing())
        return false;
    if (SpansRow(other.row) || other.SpansRow(row))
        return true;
    return EdgesCoincide(x, otherX, double(document.GetShowStyle().NodeGap), other);
}

bool Tvertex::EdgesCoincide(double x, double otherX, double halfGap, const Tvertex &other) const
{
    const RowRanges p = RangesOf(*this);
    const RowRanges t = RangesOf(other);
    const double a1 = x - halfGap;
    const double a2 = x + halfGap;
    const double b1 = otherX - halfGap;
    const double b2 = otherX + halfGap;
    if (row < other.row)
        return LegsMeet(p, a1, a2, t, b1, b2);
    return LegsMeet(t, b1, b2, p, a1, a2);
}
