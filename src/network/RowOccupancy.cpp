#include "network/RowOccupancy.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>

namespace {

// Nodes count as at an x within 10^-8 of it: the search window is wider, and each
// candidate in it is judged by the same comparison.
constexpr int NodeDecimals = 8;
constexpr double SearchMargin = 1e-7;

} // namespace

TRowOccupancy::TRowOccupancy(const std::vector<std::unique_ptr<Tvertex>> &nodes)
{
    for (const auto &node : nodes) {
        if (node->IsDrawn()) {
            const double x = node->GetPosition().x;
            if (!std::isnan(x))
                m_rows[node->GetRow()].nodeXs.push_back(x);
        }
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            // The line's start and end corner on its row.
            const auto &points = work->GetGeometry().linePoints;
            const double left = std::min(points[1].x, points[2].x);
            const double right = std::max(points[1].x, points[2].x);
            // A stretch without inside (or with a NaN end) spans no x.
            if (left < right)
                m_rows[work->GetRow()].works.Add(left, right, work);
        }
    }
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

bool TRowOccupancy::HasWorkAcross(const TRow &row, double xMm, const Tedge *skip)
{
    // The works whose lines start left of the x; one of them reaches past it.
    return row.works.Reaches(xMm, xMm, skip);
}
