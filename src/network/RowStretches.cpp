/*
 * Files the x span of each work under its row and answers which rows a given x span collides with.
 * The constructor fills one TRowReach per row and indexes them at the end; Occupies then asks a
 * single row and MarkRows a range of them. Both go through RowOccupies, which turns the overlap
 * mode into the two touching flags of TRowReach::Reaches.
 */
#include "network/RowStretches.h"

#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Which ends of the asked span a stretch may merely touch, by overlap mode; none for
// a mode that takes nothing.
struct TTouching
{
    bool known;
    bool atTo;
    bool atFrom;
};

TTouching TouchingOf(int mode)
{
    switch (mode) {
    case 0:
        return {true, true, true};
    case 1:
        return {true, true, false};
    case 2:
        return {true, false, true};
    case 3:
        return {true, false, false};
    default:
        return {false, false, false};
    }
}

bool RowOccupies(const TRowReach &row, double from, double to, int mode, const Tedge *skip)
{
    const TTouching touching = TouchingOf(mode);
    // A stretch overlaps the span when it starts before `to` and ends after `from`, hence the
    // swapped order. A stretch 5..8 meets the span 8..12 only at `from`, so modes 0 and 2 say yes
    // and modes 1 and 3 say no.
    return touching.known && row.Reaches(to, from, skip, touching.atTo, touching.atFrom);
}

} // namespace

TRowStretches::TRowStretches(const Tpertgra &document)
    : TRowStretches(document, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), {})
{ }

TRowStretches::TRowStretches(const Tpertgra &document, std::int32_t first, std::int32_t last,
    const std::unordered_set<const Tedge *> &leftOut)
{
    for (const auto &node : document.GetVertices())
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            if (work->GetRow() < first || work->GetRow() > last || leftOut.contains(work))
                continue;
            double left = 0.0;
            double right = 0.0;
            work->GetOccupiedXSpan(document, left, right);
            // An undefined left end is left of no x.
            if (!std::isnan(left))
                m_rows[work->GetRow()].Add(left, right, work);
        }
    for (auto &[number, row] : m_rows)
        row.Index();
}

bool TRowStretches::Occupies(double from, double to, std::int32_t row, int mode, const Tedge *skip) const
{
    const auto found = m_rows.find(row);
    return found != m_rows.end() && RowOccupies(found->second, from, to, mode, skip);
}

void TRowStretches::MarkRows(double from, double to, double top, double bottom, int mode, std::set<int> &rows) const
{
    // The negated test also turns away NaN, and the second one keeps the cast below within int32.
    // A range from 2.3 to 5.9 asks rows 3, 4 and 5.
    if (!(top <= bottom) || top > double(std::numeric_limits<std::int32_t>::max()))
        return;
    const double lowest = std::max(std::ceil(top), double(std::numeric_limits<std::int32_t>::min()));
    for (auto it = m_rows.lower_bound(std::int32_t(lowest)); it != m_rows.end() && it->first <= bottom; ++it)
        if (RowOccupies(it->second, from, to, mode, nullptr))
            rows.insert(it->first);
}
