#include "platform/CoveredLines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Few lines are kept: those looked for again are the ones just drawn. A short line
// costs less to draw again than to keep.
constexpr std::size_t KeptLines = 8;
constexpr int ShortestKept = 24;

bool Vertical(QLine line)
{
    return line.x1() == line.x2();
}

// Whether `inner` lies within `outer` on one axis line: strictly inside, or sharing
// ends that are ends of the same kind (a thin line may leave out its last pixel).
bool Within(QLine inner, QLine outer)
{
    const bool vertical = Vertical(inner);
    if (vertical != Vertical(outer))
        return false;
    if (vertical ? inner.x1() != outer.x1() : inner.y1() != outer.y1())
        return false;
    const int a1 = vertical ? inner.y1() : inner.x1();
    const int a2 = vertical ? inner.y2() : inner.x2();
    const int b1 = vertical ? outer.y1() : outer.x1();
    const int b2 = vertical ? outer.y2() : outer.x2();
    const int innerLow = std::min(a1, a2);
    const int innerHigh = std::max(a1, a2);
    const int outerLow = std::min(b1, b2);
    const int outerHigh = std::max(b1, b2);
    if (outerLow < innerLow && innerHigh < outerHigh)
        return true;
    if ((a1 < a2) != (b1 < b2))
        return false;
    return outerLow <= innerLow && innerHigh <= outerHigh;
}

} // namespace

bool TCoveredLines::Keepable(QLine line, const TCanvasPen &pen)
{
    return pen.style == 0 && pen.mode == TPenMode::Copy && line.p1() != line.p2()
        && (line.x1() == line.x2() || line.y1() == line.y2());
}

bool TCoveredLines::Covers(QLine line, const TCanvasPen &pen, const std::optional<QRegion> &clip, QPoint offset)
{
    if (pen != m_pen || clip != m_clip || offset != m_offset) {
        m_lines.clear();
        m_pen = pen;
        m_clip = clip;
        m_offset = offset;
        return false;
    }
    const auto found
        = std::find_if(m_lines.begin(), m_lines.end(), [line](const TKept &kept) { return Within(line, kept.line); });
    if (found == m_lines.end())
        return false;
    // The line looked for stays the newest.
    std::rotate(found, found + 1, m_lines.end());
    return true;
}

void TCoveredLines::Keep(QLine line)
{
    if (std::abs(line.dx()) + std::abs(line.dy()) < ShortestKept)
        return;
    std::erase_if(m_lines, [line](const TKept &kept) { return Within(kept.line, line); });
    if (m_lines.size() == KeptLines)
        m_lines.erase(m_lines.begin());
    // A wide pen reaches half its width beside the line and past its ends.
    const int w = m_pen.width + 1;
    const QRect reach = QRect(line.p1(), line.p2()).normalized().adjusted(-w, -w, w, w);
    m_reach = m_lines.empty() ? reach : m_reach.united(reach);
    m_lines.push_back({line, reach});
}

void TCoveredLines::Touch(const QRect &box, std::optional<QPoint> offset)
{
    if (m_lines.empty())
        return;
    if (offset != m_offset) {
        m_lines.clear();
        return;
    }
    if (!m_reach.intersects(box))
        return;
    if (std::erase_if(m_lines, [&box](const TKept &kept) { return kept.reach.intersects(box); }) == 0)
        return;
    m_reach = QRect();
    for (const TKept &kept : m_lines)
        m_reach = m_reach.united(kept.reach);
}
