/*
 * Packs rectangles into a fixed two-level index and looks up those that meet a given rectangle.
 * The constructor sorts the box numbers into m_order, and m_runs holds ranges of m_order while
 * m_slabs holds ranges of m_runs, each range half-open. Meeting walks down the same levels and
 * tests single boxes only in runs whose bounds meet the rectangle.
 */
#include "network/BoxIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t RunLength = 32;

bool Meet(const TIntRect &a, const TIntRect &b)
{
    return !(a.right < b.left || a.bottom < b.top || b.right < a.left || b.bottom < a.top);
}

TIntRect Unite(const TIntRect &a, const TIntRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

TBoxIndex::TBoxIndex(std::vector<TIntRect> boxes)
    : m_boxes(std::move(boxes))
{
    const std::size_t count = m_boxes.size();
    // Sorted by keys kept beside the numbers: a comparison reads no box.
    struct TKeyed
    {
        std::int64_t key;
        std::int32_t number;
        bool operator<(const TKeyed &other) const { return key < other.key; }
    };
    std::vector<TKeyed> keyed(count);
    // The sum is twice the middle y, which orders the same without halving, and 64 bits keep it
    // from overflowing.
    for (std::size_t i = 0; i < count; ++i)
        keyed[i] = {std::int64_t(m_boxes[i].top) + m_boxes[i].bottom, std::int32_t(i)};
    std::sort(keyed.begin(), keyed.end());
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_order[i] = keyed[i].number;
    // About as many slabs as runs in a slab.
    const std::size_t runCount = (count + RunLength - 1) / RunLength;
    // At least one slab, so that the next line does not divide by zero when there are no boxes.
    // With 1000 boxes there are 32 runs, ceil(5.66) = 6 slabs wanted, 6 runs a slab and 192 boxes
    // a slab; the last slab gets the remaining 40.
    const std::size_t slabCount = std::max<std::size_t>(1, std::size_t(std::ceil(std::sqrt(double(runCount)))));
    const std::size_t slabRuns = (runCount + slabCount - 1) / slabCount;
    const std::size_t slabLength = std::max<std::size_t>(1, slabRuns * RunLength);
    for (std::size_t slab = 0; slab < count; slab += slabLength) {
        const auto begin = m_order.begin() + std::ptrdiff_t(slab);
        const auto end = m_order.begin() + std::ptrdiff_t(std::min(count, slab + slabLength));
        const auto keyedBegin = keyed.begin() + (begin - m_order.begin());
        const auto keyedEnd = keyed.begin() + (end - m_order.begin());
        for (auto it = keyedBegin; it != keyedEnd; ++it) {
            const TIntRect &box = m_boxes[std::size_t(it->number)];
            // The entries are still in the order of m_order, so the slab's own part can be rekeyed
            // by x and sorted in place.
            it->key = std::int64_t(box.left) + box.right;
        }
        std::sort(keyedBegin, keyedEnd);
        std::transform(keyedBegin, keyedEnd, begin, [](const TKeyed &k) { return k.number; });
        // Bounds start from a real box, since an empty rectangle at zero would stretch them to the
        // origin.
        TGroup slabGroup {m_boxes[std::size_t(*begin)], std::int32_t(m_runs.size()), 0};
        // The step shrinks for a short last run, so the iterator stops exactly at the slab's end.
        for (auto run = begin; run < end; run += std::ptrdiff_t(std::min<std::size_t>(RunLength, std::size_t(end - run)))) {
            const auto runEnd = run + std::ptrdiff_t(std::min<std::size_t>(RunLength, std::size_t(end - run)));
            TGroup group {m_boxes[std::size_t(*run)], std::int32_t(run - m_order.begin()),
                std::int32_t(runEnd - m_order.begin())};
            for (auto it = run; it != runEnd; ++it)
                group.bounds = Unite(group.bounds, m_boxes[std::size_t(*it)]);
            slabGroup.bounds = Unite(slabGroup.bounds, group.bounds);
            m_runs.push_back(group);
        }
        slabGroup.last = std::int32_t(m_runs.size());
        m_slabs.push_back(slabGroup);
    }
}

std::vector<std::int32_t> TBoxIndex::Meeting(const TIntRect &rect) const
{
    std::vector<std::int32_t> found;
    for (const TGroup &slab : m_slabs) {
        // Bounds enclose every box below them, so a miss here rules out the whole slab.
        if (!Meet(slab.bounds, rect))
            continue;
        for (std::int32_t r = slab.first; r < slab.last; ++r) {
            const TGroup &run = m_runs[std::size_t(r)];
            if (!Meet(run.bounds, rect))
                continue;
            for (std::int32_t k = run.first; k < run.last; ++k) {
                const std::int32_t number = m_order[std::size_t(k)];
                if (Meet(m_boxes[std::size_t(number)], rect))
                    found.push_back(number);
            }
        }
    }
    // Hits arrive in slab and run order. Each box lies in one run, so no number appears twice.
    std::sort(found.begin(), found.end());
    return found;
}
