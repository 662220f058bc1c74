/*
 * Cuts a sequence of works into runs of near or far-reaching boxes, growing each run's bounds as
 * works arrive.
 */
#include "render/WorkParts.h"

#include <algorithm>

TWorkParts::TWorkParts(int cellWidth, int cellHeight)
    : m_cellWidth(std::max(1, cellWidth))
    , m_cellHeight(std::max(1, cellHeight))
{ }

bool TWorkParts::ReachesFar(const TIntRect &box) const
{
    return box.right - box.left > m_cellWidth || box.bottom - box.top > m_cellHeight;
}

void TWorkParts::Add(std::uint8_t pass, std::int32_t number, const TIntRect &box)
{
    const bool far = ReachesFar(box);
    const std::size_t run = far ? LongRun : ShortRun;
    if (m_parts.empty() || far != m_lastFar || m_parts.back().items.size() >= run) {
        // The bounds start as the first box, so the union below never takes in a default
        // rectangle. The 65th near work in a row lands here, as its run already holds 64.
        m_parts.push_back({box, {}});
        m_lastFar = far;
    }
    TPart &part = m_parts.back();
    part.bounds = {std::min(part.bounds.left, box.left), std::min(part.bounds.top, box.top),
        std::max(part.bounds.right, box.right), std::max(part.bounds.bottom, box.bottom)};
    part.items.push_back({pass, number});
}

std::vector<TWorkParts::TPart> TWorkParts::Take()
{
    std::vector<TPart> taken = std::move(m_parts);
    m_parts.clear();
    // Back to the starting state for reuse.
    m_lastFar = false;
    return taken;
}
