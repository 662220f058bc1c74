#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

// The rows from `top` to `bottom` that a node and its works reach: two nodes whose
// spans lie apart never collide, however close they stand.
struct TRowSpan
{
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    bool Overlaps(const TRowSpan &other) const { return top <= other.bottom && other.top <= bottom; }
    // Spans of a few rows are filed under each of their rows; longer ones are few
    // and asked one by one.
    bool IsNarrow() const;
};

// The spans of a list of nodes, so that a question for the nodes of a stretch of the
// list that a span may meet reads the rows of the span instead of the whole stretch.
class TRowSpanIndex
{
public:
    explicit TRowSpanIndex(std::vector<TRowSpan> spans);

    // Sets `found` to the places from `first` up to `last` whose spans overlap `span`,
    // in ascending order.
    void Collect(std::size_t first, std::size_t last, const TRowSpan &span, std::vector<std::size_t> &found) const;

private:
    std::vector<TRowSpan> m_spans;
    // (row, place) of every narrow span, for each of its rows, sorted.
    std::vector<std::pair<std::int32_t, std::size_t>> m_narrow;
    // The places of the other spans, ascending.
    std::vector<std::size_t> m_wide;
};

// The spans of nodes at x places that move, for questions of the nodes within an x
// range whose spans may meet a span. A node leaves when it has been asked about.
// Moving a node changes its place in one or two sets: narrow spans are filed under
// the blocks of rows they touch (two at most), not under each of their rows.
class TMovingSpanIndex
{
public:
    TMovingSpanIndex(std::vector<TRowSpan> spans, std::span<const double> x);

    void Remove(std::size_t node);
    void Move(std::size_t node, double x);
    // Sets `found` to the nodes within [from, to] whose spans overlap `span`, ordered
    // by x and then by node.
    void Collect(double from, double to, const TRowSpan &span, std::vector<std::size_t> &found) const;

private:
    using TBlockKey = std::tuple<std::int64_t, double, std::size_t>;
    using TPlaceKey = std::pair<double, std::size_t>;

    // Calls `each` with the key of every entry of the node.
    template<typename Each>
    void ForEachEntry(std::size_t node, Each each) const;

    std::vector<TRowSpan> m_spans;
    std::vector<double> m_x;
    // (block, x, node) of every narrow span, for each block of rows it touches.
    std::set<TBlockKey> m_narrow;
    // (x, node) of the other spans.
    std::set<TPlaceKey> m_wide;
};
