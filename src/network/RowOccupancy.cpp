/*
 * Sorts the marks of a network by row and answers whether a point hits one. The constructor
 * gathers everything through ForEachRowMark and then orders it, and the queries rely on that order
 * for their binary searches. Node places are kept in screen pixels and work lines in mm, so a
 * query converts its x for the nodes only.
 */
#include "network/RowOccupancy.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"

#include <algorithm>
#include <cmath>

TRowOccupancy::TRowOccupancy(const std::vector<std::unique_ptr<Tvertex>> &nodes)
{
    ForEachRowMark(
        nodes, [this](std::int32_t row, double x) { m_rows[row].nodeXs.push_back(x); },
        [this](std::int32_t row, double left, double right, const Tedge *work) {
            m_rows[row].works.Add(left, right, work);
        });
    for (auto &[number, row] : m_rows) {
        std::sort(row.nodeXs.begin(), row.nodeXs.end());
        row.works.Index();
    }
}

bool TRowOccupancy::IsPointOnNodeOrWork(double xMm, std::int32_t row, const Tedge *skip) const
{
    const auto found = m_rows.find(row);
    if (found == m_rows.end())
        return false;
    return HasNodeAt(found->second, MmToScreenPixels(xMm)) || HasWorkAcross(found->second, xMm, skip);
}

bool TRowOccupancy::HasNodeAt(const TRow &row, double x)
{
    const auto from = std::lower_bound(row.nodeXs.begin(), row.nodeXs.end(), x - SearchMargin);
    for (auto it = from; it != row.nodeXs.end() && *it <= x + SearchMargin; ++it)
        if (SameDouble(*it, x, NodeDecimals))
            return true;
    return false;
}

// With both bounds at the same x, a line from 2 to 5 is hit at 3 but not at 2 or 5.
bool TRowOccupancy::HasWorkAcross(const TRow &row, double xMm, const Tedge *skip)
{
    // The works whose lines start left of the x; one of them reaches past it.
    return row.works.Reaches(xMm, xMm, skip);
}
