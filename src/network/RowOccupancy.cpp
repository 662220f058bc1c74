#include "network/RowOccupancy.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Nodes count as at an x within 10^-8 of it: the search window is wider, and each
// candidate in it is judged by the same comparison.
constexpr int NodeDecimals = 8;
constexpr double SearchMargin = 1e-7;

struct TStretch
{
    double left;
    double right;
    const Tedge *work;
};

} // namespace

TRowOccupancy::TRowOccupancy(const std::vector<std::unique_ptr<Tvertex>> &nodes)
{
    std::unordered_map<std::int32_t, std::vector<TStretch>> stretches;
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
                stretches[work->GetRow()].push_back({left, right, work});
        }
    }
    for (auto &[row, xs] : m_rows)
        std::sort(xs.nodeXs.begin(), xs.nodeXs.end());
    constexpr double none = -std::numeric_limits<double>::infinity();
    for (auto &[rowNumber, list] : stretches) {
        std::sort(list.begin(), list.end(), [](const TStretch &a, const TStretch &b) { return a.left < b.left; });
        TRow &row = m_rows[rowNumber];
        row.lefts.reserve(list.size());
        row.reaches.reserve(list.size());
        TReach reach {none, nullptr, none};
        for (const TStretch &stretch : list) {
            if (stretch.right > reach.farthest)
                reach = {stretch.right, stretch.work, reach.farthest};
            else if (stretch.right > reach.runnerUp)
                reach.runnerUp = stretch.right;
            row.lefts.push_back(stretch.left);
            row.reaches.push_back(reach);
        }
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
    const auto count = std::lower_bound(row.lefts.begin(), row.lefts.end(), xMm) - row.lefts.begin();
    if (count == 0)
        return false;
    const TReach &reach = row.reaches[std::size_t(count - 1)];
    return (reach.farthestWork != skip ? reach.farthest : reach.runnerUp) > xMm;
}
