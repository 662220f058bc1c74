/*
 * Stores the works to draw as plain pointers, publishes their completeness through an atomic flag,
 * and keeps one box index of each kind, handed out only while it still fits the list.
 */
#include "network/DrawEdgeList.h"

#include <algorithm>

void TDrawEdgeList::Clear()
{
    m_complete.store(false, std::memory_order_release);
    m_edges.clear();
    for (TKeptBoxes &kept : m_kept)
        kept.index.reset();
}

const TBoxIndex *TDrawEdgeList::GetBoxIndex(TBoxes which, const TDrawIndexStamp &stamp) const
{
    const TKeptBoxes &kept = m_kept[std::size_t(which)];
    // The count is compared too, because a work added after the index was kept does not alter the
    // stamp.
    return kept.index && kept.stamp == stamp && kept.index->GetCount() == GetCount() ? kept.index.get() : nullptr;
}

const TBoxIndex &TDrawEdgeList::KeepBoxIndex(
    TBoxes which, std::unique_ptr<const TBoxIndex> index, const TDrawIndexStamp &stamp) const
{
    TKeptBoxes &kept = m_kept[std::size_t(which)];
    kept.index = std::move(index);
    kept.stamp = stamp;
    return *kept.index;
}

Tedge *TDrawEdgeList::GetAt(std::int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_edges[static_cast<std::size_t>(index)];
}

std::int32_t TDrawEdgeList::CopyTail(std::int32_t first, std::vector<Tedge *> &out) const
{
    // Leaves early because std::clamp needs ordered limits, and an empty list would give it 0 and
    // -1.
    if (m_edges.empty())
        return 0;
    const std::int32_t last = GetCount() - 1;
    for (std::int32_t i = std::clamp(first, 0, last); i <= last; ++i)
        out.push_back(m_edges[static_cast<std::size_t>(i)]);
    return last;
}
