#pragma once

#include "network/RowSpanIndex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TNetworkRowServices;
class Tedge;
class Tvertex;

// The rows a node's works reach, incoming and outgoing.
struct TNodeRowRanges
{
    std::int32_t inMin = 0;
    std::int32_t inMax = 0;
    std::int32_t outMin = 0;
    std::int32_t outMax = 0;
};

// Spaces a queue of nodes apart in time, as the time-scaled views place them: a
// node pushes a later node of the queue that lies within one node spacing of it on
// the time axis and collides with it to one spacing on its right. Spacing a whole
// network asks the same facts of each node many times, and they do not change while
// nodes are spaced (only the x offsets do): its day offset, its x on the time axis,
// whether it is drawn and the rows its works reach. They are worked out once per node
// of the queue, which is why the network's nodes, works, rows and times, the calendar
// and the time axis must not change during the spacing's lifetime.
//
// The nodes' x offsets are kept with their facts while they are spaced (the pairs of
// a crowded time column push the same nodes again and again, strewn over memory) and
// stored in the nodes when the spacing ends; the table of shifts per day follows
// every push.
class TNodeSpacing
{
public:
    TNodeSpacing(TNetworkRowServices &document, std::span<Tvertex *const> queue);
    ~TNodeSpacing();
    TNodeSpacing(const TNodeSpacing &) = delete;
    TNodeSpacing &operator=(const TNodeSpacing &) = delete;

    // Pushes the nodes of the queue after the head, up to the first that does not lie
    // within one spacing of it in time.
    void SeparateFollowing(std::size_t head, double originX);
    // Pushes the other node when it collides with the head, whose x is `x`.
    void Separate(std::size_t head, double originX, double x, std::size_t other);
    // The same for a node at the head's time.
    void SeparateSameTime(std::size_t head, double x, std::size_t other);

private:
    // What every pair asks first, apart from the other facts: a crowded time column
    // pairs each node with all the others, and these stay in the nearest cache.
    struct TPlace
    {
        double time = 0.0;
        // The node's x offset as the spacing changes it.
        double xOffset = 0.0;
        bool drawn = false;
    };
    struct TFacts
    {
        double dayOffset = 0.0;
        double axisX = 0.0;
        // The number of the push that last moved the node (0 for none).
        std::uint64_t movedAt = 0;
        std::int32_t row = 0;
        // Whether a work of its leads to a node at its own time: without one it has
        // no work to any node it is spaced from at its time.
        bool leadsToItsTime = false;
        // The rows its works reach.
        TRowSpan span;
        // With every work, and with the works that never count as cross-row dummies.
        TNodeRowRanges ranges;
        TNodeRowRanges plainRanges;
        // The node's dummies between rows in m_dummies: whether one counts as a
        // cross-row dummy depends on the x offsets of its nodes, which spacing changes.
        std::size_t firstDummy = 0;
        std::size_t dummyCount = 0;
    };
    struct TDummy
    {
        const Tedge *work = nullptr;
        bool incoming = false;
        // Its nodes' places in the queue; none for a node outside it.
        std::size_t start = NotQueued;
        std::size_t end = NotQueued;
    };
    static constexpr std::size_t NotQueued = std::size_t(-1);

    double TimeX(std::size_t node, double originX) const;
    // Moves the node by its displacement, kept in its facts until the spacing ends.
    void Displace(std::size_t node, double shift);
    // The x offset of a dummy's node, as the spacing has it.
    double OffsetOf(const Tvertex &node, std::size_t place) const;
    void FindDummyNodes();
    // The first node after the head that does not lie within one spacing of it.
    std::size_t EndOfSpacing(std::size_t head) const;
    // Tvertex::CollidesWith, on the kept facts.
    bool Collides(std::size_t node, double x, std::size_t other, double otherX) const;
    TNodeRowRanges RangesWithoutCrossRowDummies(std::size_t node) const;

    TNetworkRowServices &m_document;
    std::span<Tvertex *const> m_queue;
    std::vector<TPlace> m_places;
    std::vector<TFacts> m_facts;
    std::vector<TDummy> m_dummies;
    TRowSpanIndex m_spans {{}};
    // Whether the nodes' axis places rise along the queue, so that the nodes within
    // one spacing of a node are found by halving.
    bool m_axisSorted = false;
    std::vector<std::size_t> m_found;
    double m_spacing = 0.0;
    double m_halfGap = 0.0;
    std::uint64_t m_pushes = 0;
    // The x of the day offset last asked, while the document's mapping of days holds:
    // the nodes paired with a head come a time column at a time.
    struct TDayX
    {
        std::optional<std::uint64_t> mapping;
        std::uint64_t originBits = 0;
        std::uint64_t dayBits = 0;
        double x = 0.0;
    };
    mutable TDayX m_lastDayX;
};

// Whether the legs of two nodes, at x and otherX, meet on a row they both reach.
bool NodeLegsCoincide(const TNodeRowRanges &node, std::int32_t row, double x, const TNodeRowRanges &other,
    std::int32_t otherRow, double otherX, double halfGap);
// Whether the row lies within the ranges.
bool RangesSpanRow(const TNodeRowRanges &ranges, std::int32_t row);
