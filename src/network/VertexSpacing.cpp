/*
 * Finds nodes that would overlap when drawn and pushes the later one along x. TNodeSpacing copies
 * the times, offsets, rows and leg ranges of a queue of nodes, tests pairs against that copy and
 * moves nodes only inside it; its destructor writes the new offsets back. A test first compares
 * the x distance with the spacing, then the rows, then the x of the vertical legs. The Tvertex
 * methods at the end wrap this for a single call by building a queue with the node itself in place
 * 0. GroupVerticesByTime gathers the chain of neighbouring nodes that lie close on the time axis
 * and hands it over for placing.
 */
#include "network/Vertex.h"

#include "foundation/LcNumbers.h"
#include "model/DurInterval.h"
#include "network/NodeDrawServices.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/NetworkRowServices.h"
#include "network/NodeSpacing.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace {

TNodeRowRanges RangesOf(const Tvertex &node, bool withCrossRowDummies)
{
    TNodeRowRanges r;
    node.GetEdgeRowRanges(r.inMin, r.inMax, r.outMin, r.outMax, withCrossRowDummies);
    return r;
}

// Legs of the upper node (at a1 incoming, a2 outgoing) that reach down to the rows
// of the lower node's legs (b1, b2) at the same x.
bool LegsMeet(const TNodeRowRanges &upper, double a1, double a2, const TNodeRowRanges &lower, double b1, double b2)
{
    const auto same = [](double u, double v) { return SameDouble(u, v, 8); };
    return (upper.inMax >= lower.inMin && same(a1, b1)) || (upper.inMax >= lower.outMin && same(a1, b2))
        || (upper.outMax >= lower.inMin && same(a2, b1)) || (upper.outMax >= lower.outMin && same(a2, b2));
}

// A dummy between two rows, which counts as a cross-row dummy while its nodes share
// an x offset.
bool IsDummyBetweenRows(const Tedge *work)
{
    // A work without a start or an end node does not qualify, so code that handles the collected
    // dummies may dereference both ends.
    return work && work->IsDummy() && work->GetStartVertex() && work->GetEndVertex()
        && work->GetStartVertex()->GetRow() != work->GetEndVertex()->GetRow();
}

void Widen(std::int32_t &smallest, std::int32_t &largest, std::int32_t row)
{
    smallest = std::min(smallest, row);
    largest = std::max(largest, row);
}

void Widen(TNodeRowRanges &ranges, bool incoming, std::int32_t row)
{
    if (incoming)
        Widen(ranges.inMin, ranges.inMax, row);
    else
        Widen(ranges.outMin, ranges.outMax, row);
}

} // namespace

// Incoming legs stand at x - halfGap and outgoing ones at x + halfGap. With halfGap 3, nodes at 10
// and 16 have legs at 7, 13 and 13, 19: the outgoing leg of the first meets the incoming leg of
// the second if their rows also reach each other.
bool NodeLegsCoincide(const TNodeRowRanges &node, std::int32_t row, double x, const TNodeRowRanges &other,
    std::int32_t otherRow, double otherX, double halfGap)
{
    const double a1 = x - halfGap;
    const double a2 = x + halfGap;
    const double b1 = otherX - halfGap;
    const double b2 = otherX + halfGap;
    // The smaller row is the upper one. On equal rows the other node is taken as the upper.
    if (row < otherRow)
        return LegsMeet(node, a1, a2, other, b1, b2);
    return LegsMeet(other, b1, b2, node, a1, a2);
}

// Tests the hull of both ranges, so a gap between them counts as spanned: incoming 1..2 and
// outgoing 5..6 span row 4.
bool RangesSpanRow(const TNodeRowRanges &ranges, std::int32_t row)
{
    return std::min(ranges.inMin, ranges.outMin) <= row && row <= std::max(ranges.inMax, ranges.outMax);
}

// Takes the snapshot on which the other methods work. Queue entries must not be null, and the
// nodes must outlive this object because the destructor writes to them. Facts and places share the
// index of the queue; a node queued twice gets two entries, and a push changes only one of them.
TNodeSpacing::TNodeSpacing(TNetworkRowServices &document, std::span<Tvertex *const> queue)
    : m_document(document)
    , m_queue(queue)
    , m_spacing(document.GetNodeSpacing())
    , m_halfGap(double(document.GetShowStyle().NodeGap))
{
    const TPrjCalendar &calendar = document.GetCalendar();
    const Tlistdurinterval_x &axis = document.GetTimeAxis();
    m_places.reserve(queue.size());
    m_facts.reserve(queue.size());
    for (const Tvertex *node : queue) {
        TFacts &facts = m_facts.emplace_back();
        facts.dayOffset = node->GetDayOffset(calendar);
        facts.axisX = axis.DayToX(facts.dayOffset, calendar);
        TPlace &place = m_places.emplace_back();
        place.time = node->GetTime();
        place.xOffset = node->xOffset;
        place.drawn = node->IsDrawn();
        const std::int32_t row = node->GetRow();
        facts.row = row;
        // Starting from the node's own row keeps that row inside both ranges, since Widen can only
        // enlarge them. A node without works spans just its row.
        facts.plainRanges = {row, row, row, row};
        facts.firstDummy = m_dummies.size();
        // Dummies between rows are set aside because whether they count depends on the offsets of
        // their two nodes, which pushes may change later.
        const auto take = [&](const Tedge *work, bool incoming) {
            if (IsDummyBetweenRows(work))
                m_dummies.push_back({work, incoming});
            else
                Widen(facts.plainRanges, incoming, work->GetRow());
        };
        for (const Tedge *work : node->GetInEdges())
            if (work)
                take(work, true);
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            take(work, false);
            // Remembered so that SeparateSameTime walks the outgoing works with HasEdgeTo only
            // when one of them can lead to a node of the same time.
            if (const Tvertex *end = work->GetEndVertex(); end && datetime::same(end->GetTime(), place.time))
                facts.leadsToItsTime = true;
        }
        // The node's dummies lie side by side in m_dummies, so a start and a count are enough to
        // find them again.
        facts.dummyCount = m_dummies.size() - facts.firstDummy;
        // These widest ranges include all the dummies whatever the offsets, so they and the span
        // stay valid while nodes are pushed.
        facts.ranges = facts.plainRanges;
        for (std::size_t k = facts.firstDummy; k < m_dummies.size(); ++k)
            Widen(facts.ranges, m_dummies[k].incoming, m_dummies[k].work->GetRow());
        facts.span = {std::min(facts.ranges.inMin, facts.ranges.outMin), std::max(facts.ranges.inMax, facts.ranges.outMax)};
    }
    // Needs the dummies of the whole queue, so it has to follow the loop.
    FindDummyNodes();
    std::vector<TRowSpan> spans;
    spans.reserve(m_facts.size());
    for (const TFacts &facts : m_facts)
        spans.push_back(facts.span);
    m_spans = TRowSpanIndex(std::move(spans));
    // The binary search in EndOfSpacing needs ascending positions. Non-finite values are excluded
    // because a NaN breaks the ordering and the difference of two equal infinities is NaN.
    m_axisSorted = std::ranges::all_of(m_facts, [](const TFacts &facts) { return std::isfinite(facts.axisX); })
        && std::ranges::is_sorted(m_facts, {}, &TFacts::axisX);
}

TNodeSpacing::~TNodeSpacing()
{
    // In the order of the pushes: a node queued twice keeps the offset it was pushed
    // to last.
    std::vector<std::pair<std::uint64_t, std::size_t>> moved;
    // Push numbers come from a counter raised before use, so zero marks a node that was not
    // pushed, and its offset is not written.
    for (std::size_t i = 0; i < m_facts.size(); ++i)
        if (m_facts[i].movedAt != 0)
            moved.emplace_back(m_facts[i].movedAt, i);
    std::sort(moved.begin(), moved.end());
    for (const auto &[push, i] : moved)
        m_queue[i]->xOffset = m_places[i].xOffset;
}

void TNodeSpacing::FindDummyNodes()
{
    if (m_dummies.empty())
        return;
    // Every end of every dummy by its node (2k its start, 2k + 1 its end), so that
    // each node of the queue finds its dummies' ends in one search: a plan may hold a
    // dummy at every node, and sorting them costs less than a table of them all.
    const std::less<const Tvertex *> before;
    // Compares the node only, so a probe with any index finds all the ends at that node. std::less
    // gives a total order even for pointers to unrelated objects, which the plain operator does
    // not promise.
    const auto byNode = [&before](const auto &a, const auto &b) { return before(a.first, b.first); };
    std::vector<std::pair<const Tvertex *, std::size_t>> ends;
    ends.reserve(2 * m_dummies.size());
    for (std::size_t k = 0; k < m_dummies.size(); ++k) {
        ends.emplace_back(m_dummies[k].work->GetStartVertex(), 2 * k);
        ends.emplace_back(m_dummies[k].work->GetEndVertex(), 2 * k + 1);
    }
    std::sort(ends.begin(), ends.end(), byNode);
    // A node queued twice gives its ends its first place.
    std::vector<bool> placed(ends.size(), false);
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        const auto [first, last]
            = std::equal_range(ends.begin(), ends.end(), std::pair<const Tvertex *, std::size_t>(m_queue[i], 0), byNode);
        // Skips a node at which no dummy ends, and a repeated node whose ends already have their
        // place. The flag sits on the first entry of the node's run.
        if (first == last || placed[std::size_t(first - ends.begin())])
            continue;
        placed[std::size_t(first - ends.begin())] = true;
        for (auto end = first; end != last; ++end) {
            // Undoes the numbering: entry 7 is the end of dummy 3, entry 6 its start.
            TDummy &dummy = m_dummies[end->second / 2];
            (end->second % 2 == 0 ? dummy.start : dummy.end) = i;
        }
    }
}

// A queued node is read from the snapshot, because its pushes reach the node itself only in the
// destructor.
double TNodeSpacing::OffsetOf(const Tvertex &node, std::size_t place) const
{
    return place == NotQueued ? node.xOffset : m_places[place].xOffset;
}

// Returns the index just past the run of close nodes after the head. With spacing 10 and axis
// positions 0, 4, 10, 11, head 0 gives 3. Offsets play no part, and the run ends at the first node
// that is too far, even if a later one is close again. The head must be a valid index.
std::size_t TNodeSpacing::EndOfSpacing(std::size_t head) const
{
    const double axisX = m_facts[head].axisX;
    const double reach = std::fabs(m_spacing);
    // As Tvertex::IsCloseTo measures it.
    const auto close = [&](const TFacts &other) { return std::fabs(other.axisX - axisX) <= reach; };
    const auto from = m_facts.begin() + std::ptrdiff_t(head + 1);
    // In ascending order the close nodes form a prefix, so both searches give the same place and
    // the binary one merely gets there faster.
    const auto end = m_axisSorted ? std::partition_point(from, m_facts.end(), close)
                                  : std::find_if_not(from, m_facts.end(), close);
    return std::size_t(end - m_facts.begin());
}

// Keeps the last converted day, as nodes of equal day often follow one another. It is reused only
// under the same mapping value; with none, the position is computed afresh. Comparing bits lets a
// NaN match itself and keeps 0 and -0 apart. The offset is added outside the stored value, so a
// push does not make it stale.
double TNodeSpacing::TimeX(std::size_t node, double originX) const
{
    const double dayOffset = m_facts[node].dayOffset;
    const std::optional<std::uint64_t> mapping = m_document.GetDayOffsetMapping();
    const auto originBits = std::bit_cast<std::uint64_t>(originX);
    const auto dayBits = std::bit_cast<std::uint64_t>(dayOffset);
    if (!mapping || m_lastDayX.mapping != mapping || m_lastDayX.originBits != originBits
        || m_lastDayX.dayBits != dayBits)
        m_lastDayX = {mapping, originBits, dayBits, m_document.DayOffsetToX(originX, dayOffset)};
    return m_lastDayX.x + m_places[node].xOffset;
}

// The shift is the new offset itself, not an addition to the old one; callers include the old
// offset where they need it.
void TNodeSpacing::Displace(std::size_t node, double shift)
{
    m_document.RecordVertexDisplacement(m_places[node].time, shift);
    m_places[node].xOffset = shift;
    m_facts[node].movedAt = ++m_pushes;
}

// Adds a dummy to the plain ranges only while its two nodes have different offsets. The result
// follows the current places, so it must not be kept across a push.
TNodeRowRanges TNodeSpacing::RangesWithoutCrossRowDummies(std::size_t node) const
{
    const TFacts &facts = m_facts[node];
    TNodeRowRanges ranges = facts.plainRanges;
    for (std::size_t k = facts.firstDummy; k < facts.firstDummy + facts.dummyCount; ++k) {
        const TDummy &dummy = m_dummies[k];
        const Tedge &work = *dummy.work;
        if (!SameDouble(OffsetOf(*work.GetStartVertex(), dummy.start), OffsetOf(*work.GetEndVertex(), dummy.end), 8))
            Widen(ranges, dummy.incoming, work.GetRow());
    }
    return ranges;
}

bool TNodeSpacing::Collides(std::size_t node, double x, std::size_t other, double otherX) const
{
    // A distance of exactly the spacing still goes on to the row and leg tests.
    if (std::fabs(otherX - x) > m_spacing)
        return false;
    const std::int32_t row = m_facts[node].row;
    const std::int32_t otherRow = m_facts[other].row;
    // One node's row inside the other's reach is enough, in either direction. Ranges contain their
    // own row, so two nodes on one row collide here.
    if (RangesSpanRow(m_facts[node].ranges, otherRow) || RangesSpanRow(m_facts[other].ranges, row))
        return true;
    return NodeLegsCoincide(RangesWithoutCrossRowDummies(node), row, x, RangesWithoutCrossRowDummies(other),
        otherRow, otherX, m_halfGap);
}

void TNodeSpacing::SeparateFollowing(std::size_t head, double originX)
{
    if (head + 1 >= m_queue.size())
        return;
    // Computed once for the whole pass: only places after the head are pushed, so its own x holds.
    const double x = TimeX(head, originX);
    // With reaches apart neither node's row lies in the other's reach, and the upper
    // node's legs end above the rows the lower node's legs reach: they never collide.
    // Nor are they joined by a work at one time, whose row both would reach.
    m_spans.Collect(head + 1, EndOfSpacing(head), m_facts[head].span, m_found);
    for (const std::size_t other : m_found)
        Separate(head, originX, x, other);
}

void TNodeSpacing::Separate(std::size_t head, double originX, double x, std::size_t other)
{
    // A node that is not drawn neither pushes nor is pushed.
    if (!m_places[head].drawn || !m_places[other].drawn)
        return;
    if (datetime::same(m_places[other].time, m_places[head].time)) {
        SeparateSameTime(head, x, other);
        return;
    }
    const double otherX = TimeX(other, originX);
    // Puts the other node exactly one spacing to the right of x. With x 100, otherX 104, offset 2
    // and spacing 10, the new offset is 10 - 4 + 2 = 8, which moves it from 104 to 110.
    if (Collides(head, x, other, otherX))
        Displace(other, m_spacing - (otherX - x) + m_places[other].xOffset);
}

// Both nodes share one time position, so their distance is just the difference of their offsets. A
// pushed node lands one spacing beyond the head: offsets 3 and 5 with spacing 10 give 13.
void TNodeSpacing::SeparateSameTime(std::size_t head, double x, std::size_t other)
{
    const TPlace &first = m_places[head];
    // A reference on purpose: after the first push below, the collision test must see the new
    // offset.
    const TPlace &node = m_places[other];
    if (!node.drawn || !datetime::same(node.time, first.time))
        return;
    // A work between the two keeps its end node at least as far right as its start.
    if (m_facts[head].leadsToItsTime && m_queue[head]->HasEdgeTo(m_queue[other]))
        Displace(other, std::max(node.xOffset, first.xOffset));
    if (Collides(head, x + first.xOffset, other, x + node.xOffset))
        Displace(other, first.xOffset + m_spacing);
}

void GroupVerticesByTime(Tvertex &node, TNetworkRowServices &document)
{
    std::vector<Tvertex *> nodes = document.GetTopologicalOrder();
    // CollectTimeGroup looks a node up at its number minus one, so the list has to be in number
    // order first.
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
    // Holds only if the node really stands at its number: number 5 must be at index 4. Otherwise
    // the group is the node alone. Signed indices let number 0 become -1 and fail the range check.
    const bool placed = k >= 0 && k < n && nodes[std::size_t(k)] == this;
    // Walks back from the node, nearest first. If 3 to 6 form a chain around 5, the group reads 4,
    // 3, 5, 6.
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

// Measures between the time positions and ignores xOffset. A distance equal to the limit counts as
// close, and the limit's sign does not matter.
bool Tvertex::IsCloseTo(
    const Tvertex &other, double distance, const Tlistdurinterval_x &axis, const TPrjCalendar &calendar) const
{
    return std::fabs(axis.XDistance(GetDayOffset(calendar), other.GetDayOffset(calendar), calendar))
        <= std::fabs(distance);
}

void Tvertex::SeparateFollowingVertices(
    double originX, const std::list<Tvertex *> &nodes, TNetworkRowServices &document)
{
    std::vector<Tvertex *> queue {this};
    queue.insert(queue.end(), nodes.begin(), nodes.end());
    // The temporary dies at the end of this statement, so the offsets are back in the nodes before
    // the method returns. The queue is declared before it and must outlive it.
    TNodeSpacing(document, queue).SeparateFollowing(0, originX);
}

// The caller supplies this node's x; the other's is computed from originX.
void Tvertex::SeparateVertex(double originX, double x, Tvertex &other, TNetworkRowServices &document)
{
    const std::vector<Tvertex *> queue {this, &other};
    TNodeSpacing(document, queue).Separate(0, originX, x, 1);
}

void Tvertex::SeparateSameTimeVertex(double x, Tvertex &other, TNetworkRowServices &document)
{
    const std::vector<Tvertex *> queue {this, &other};
    TNodeSpacing(document, queue).SeparateSameTime(0, x, 1);
}

// The same three steps as TNodeSpacing::Collides, but read from the nodes as they are now, without
// a snapshot. It only answers and moves nothing.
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
    return NodeLegsCoincide(RangesOf(*this, false), row, x, RangesOf(other, false), other.row, otherX, halfGap);
}
