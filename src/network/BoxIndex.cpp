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
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_order[i] = std::int32_t(i);
    const auto middle = [this](std::int32_t i, bool across) {
        const TIntRect &box = m_boxes[std::size_t(i)];
        return across ? std::int64_t(box.left) + box.right : std::int64_t(box.top) + box.bottom;
    };
    std::sort(m_order.begin(), m_order.end(), [&](std::int32_t a, std::int32_t b) { return middle(a, false) < middle(b, false); });
    // About as many slabs as runs in a slab.
    const std::size_t runCount = (count + RunLength - 1) / RunLength;
    const std::size_t slabCount = std::max<std::size_t>(1, std::size_t(std::ceil(std::sqrt(double(runCount)))));
    const std::size_t slabRuns = (runCount + slabCount - 1) / slabCount;
    const std::size_t slabLength = std::max<std::size_t>(1, slabRuns * RunLength);
    for (std::size_t slab = 0; slab < count; slab += slabLength) {
        const auto begin = m_order.begin() + std::ptrdiff_t(slab);
        const auto end = m_order.begin() + std::ptrdiff_t(std::min(count, slab + slabLength));
        std::sort(begin, end, [&](std::int32_t a, std::int32_t b) { return middle(a, true) < middle(b, true); });
        TGroup slabGroup {m_boxes[std::size_t(*begin)], std::int32_t(m_runs.size()), 0};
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
    std::sort(found.begin(), found.end());
    return found;
}
