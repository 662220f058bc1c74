#include "network/DrawEdgeList.h"

#include <algorithm>

void TDrawEdgeList::Clear()
{
    m_complete.store(false, std::memory_order_release);
    m_edges.clear();
    m_boxIndex.reset();
    m_drawnBoxIndex.reset();
}

const TBoxIndex *TDrawEdgeList::GetBoxIndex(const TDrawIndexStamp &stamp) const
{
    return m_boxIndex && m_boxStamp == stamp && m_boxIndex->GetCount() == GetCount() ? m_boxIndex.get() : nullptr;
}

void TDrawEdgeList::KeepBoxIndex(std::unique_ptr<const TBoxIndex> index, const TDrawIndexStamp &stamp) const
{
    m_boxIndex = std::move(index);
    m_boxStamp = stamp;
}

const TBoxIndex *TDrawEdgeList::GetDrawnBoxIndex(const TDrawIndexStamp &stamp) const
{
    return m_drawnBoxIndex && m_drawnBoxStamp == stamp && m_drawnBoxIndex->GetCount() == GetCount()
        ? m_drawnBoxIndex.get()
        : nullptr;
}

void TDrawEdgeList::KeepDrawnBoxIndex(std::unique_ptr<const TBoxIndex> index, const TDrawIndexStamp &stamp) const
{
    m_drawnBoxIndex = std::move(index);
    m_drawnBoxStamp = stamp;
}

Tedge *TDrawEdgeList::GetAt(std::int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_edges[static_cast<std::size_t>(index)];
}

std::int32_t TDrawEdgeList::CopyTail(std::int32_t first, std::vector<Tedge *> &out) const
{
    if (m_edges.empty())
        return 0;
    const std::int32_t last = GetCount() - 1;
    for (std::int32_t i = std::clamp(first, 0, last); i <= last; ++i)
        out.push_back(m_edges[static_cast<std::size_t>(i)]);
    return last;
}
