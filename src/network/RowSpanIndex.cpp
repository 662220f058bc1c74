/*
 * Finds the spans that overlap a given one, once for a fixed list and once for nodes that move in
 * x. Both indexes split their spans by IsNarrow: narrow ones are filed by row or by block of rows,
 * and the rest, inverted ones included, are tested one by one with Overlaps. A narrow span can be
 * filed more than once, so results gathered from those entries are sorted and freed of repeats.
 * The spans stay fixed after construction, which lets Remove and Move rebuild the keys they look
 * for.
 */
#include "network/RowSpanIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Each narrow span is filed under this many rows at most.
constexpr std::int64_t NarrowRows = 16;

template<typename Each>
void ForEachRow(const TRowSpan &span, Each each)
{
    // The counter has 64 bits, as a 32-bit one would overflow past a span ending at the greatest
    // row.
    for (std::int64_t row = span.top; row <= span.bottom; ++row)
        each(std::int32_t(row));
}

} // namespace

bool TRowSpan::IsNarrow() const
{
    // Rows 0 to 15 are narrow and 0 to 16 are not. The difference is taken in 64 bits since the
    // ends can lie further apart than an int32 holds.
    return top <= bottom && std::int64_t(bottom) - std::int64_t(top) < NarrowRows;
}

TRowSpanIndex::TRowSpanIndex(std::vector<TRowSpan> spans)
    : m_spans(std::move(spans))
{
    for (std::size_t place = 0; place < m_spans.size(); ++place) {
        if (m_spans[place].IsNarrow())
            ForEachRow(m_spans[place], [&](std::int32_t row) { m_narrow.emplace_back(row, place); });
        else
            m_wide.push_back(place);
    }
    std::sort(m_narrow.begin(), m_narrow.end());
}

void TRowSpanIndex::Collect(
    std::size_t first, std::size_t last, const TRowSpan &span, std::vector<std::size_t> &found) const
{
    found.clear();
    last = std::min(last, m_spans.size());
    if (first >= last)
        return;
    if (!span.IsNarrow()) {
        for (std::size_t place = first; place < last; ++place)
            if (m_spans[place].Overlaps(span))
                found.push_back(place);
        return;
    }
    // A narrow span overlaps another exactly when it holds one of its rows, or the
    // other is wide and overlaps it.
    ForEachRow(span, [&](std::int32_t row) {
        // Starts at the first place of the range on this row; a span sharing three rows with the
        // asked one is pushed three times.
        for (auto it = std::lower_bound(m_narrow.begin(), m_narrow.end(), std::pair(row, first));
             it != m_narrow.end() && it->first == row && it->second < last; ++it)
            found.push_back(it->second);
    });
    for (auto it = std::lower_bound(m_wide.begin(), m_wide.end(), first); it != m_wide.end() && *it < last; ++it)
        if (m_spans[*it].Overlaps(span))
            found.push_back(*it);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

namespace {

// The block of rows a row lies in, counted from the least row.
std::int64_t BlockOf(std::int32_t row)
{
    // Counting from the least row keeps the dividend non-negative; dividing the row itself would
    // round towards zero and put -15 to 15 in one block. A block is as long as the longest narrow
    // span, so rows 14 to 29 touch two blocks and no narrow span touches more.
    return (std::int64_t(row) - std::int64_t(std::numeric_limits<std::int32_t>::min())) / NarrowRows;
}

// Gives an entry of a set a new key without making a new element.
template<typename Key>
void Rekey(std::set<Key> &set, const Key &from, const Key &to)
{
    auto entry = set.extract(from);
    // A removed node has no entry, so Move does not bring it back.
    if (entry.empty())
        return;
    entry.value() = to;
    set.insert(std::move(entry));
}

} // namespace

template<typename Each>
void TMovingSpanIndex::ForEachEntry(std::size_t node, Each each) const
{
    const std::int64_t first = BlockOf(m_spans[node].top);
    const std::int64_t last = BlockOf(m_spans[node].bottom);
    for (std::int64_t block = first; block <= last; ++block)
        each(block);
}

TMovingSpanIndex::TMovingSpanIndex(std::vector<TRowSpan> spans, std::span<const double> x)
    : m_spans(std::move(spans))
    , m_x(x.begin(), x.end())
{
    // A node without a given x stands at 0; surplus x values are dropped.
    m_x.resize(m_spans.size());
    for (std::size_t node = 0; node < m_spans.size(); ++node) {
        if (m_spans[node].IsNarrow())
            ForEachEntry(node, [&](std::int64_t block) { m_narrow.emplace(block, m_x[node], node); });
        else
            m_wide.emplace(m_x[node], node);
    }
}

void TMovingSpanIndex::Remove(std::size_t node)
{
    const double x = m_x[node];
    if (m_spans[node].IsNarrow())
        ForEachEntry(node, [&](std::int64_t block) { m_narrow.erase({block, x, node}); });
    else
        m_wide.erase({x, node});
}

void TMovingSpanIndex::Move(std::size_t node, double x)
{
    // The entries are still keyed by the old x, which is needed to find them.
    const double old = std::exchange(m_x[node], x);
    if (m_spans[node].IsNarrow())
        ForEachEntry(node, [&](std::int64_t block) { Rekey(m_narrow, {block, old, node}, {block, x, node}); });
    else
        Rekey(m_wide, {old, node}, {x, node});
}

void TMovingSpanIndex::Collect(double from, double to, const TRowSpan &span, std::vector<std::size_t> &found) const
{
    found.clear();
    // A narrow span that overlaps this one touches a block of rows between its ends
    // (both ends, when this one is inverted); one touching two of them is found twice.
    const std::int64_t last = BlockOf(std::max(span.top, span.bottom));
    constexpr double least = -std::numeric_limits<double>::infinity();
    // Each step jumps to the next block that holds an entry, so empty blocks cost nothing.
    for (auto block = m_narrow.lower_bound({BlockOf(std::min(span.top, span.bottom)), least, 0});
         block != m_narrow.end() && std::get<0>(*block) <= last;
         block = m_narrow.lower_bound({std::get<0>(*block) + 1, least, 0})) {
        const std::int64_t rows = std::get<0>(*block);
        // Sharing a block is not yet sharing a row: rows 0 to 3 and 8 to 9 lie in one block, so
        // Overlaps still decides.
        for (auto it = m_narrow.lower_bound({rows, from, 0});
             it != m_narrow.end() && std::get<0>(*it) == rows && std::get<1>(*it) <= to; ++it)
            if (m_spans[std::get<2>(*it)].Overlaps(span))
                found.push_back(std::get<2>(*it));
    }
    for (auto it = m_wide.lower_bound({from, 0}); it != m_wide.end() && it->first <= to; ++it)
        if (m_spans[it->second].Overlaps(span))
            found.push_back(it->second);
    const auto byPlace = [this](std::size_t a, std::size_t b) { return std::pair(m_x[a], a) < std::pair(m_x[b], b); };
    std::sort(found.begin(), found.end(), byPlace);
    found.erase(std::unique(found.begin(), found.end()), found.end());
}
