#pragma once

#include "network/Edge.h"
#include "network/RowReach.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// What stands on the rows for a leg crossing them: `onNode(row, x)` for every drawn
// node with an x (screen pixels), `onLine(row, left, right, work)` for every work's
// line on its row that has an inside (mm).
template <class OnNode, class OnLine>
void ForEachRowMark(const std::vector<std::unique_ptr<Tvertex>> &nodes, OnNode onNode, OnLine onLine)
{
    for (const auto &node : nodes) {
        if (node->IsDrawn()) {
            const double x = node->GetPosition().x;
            if (!std::isnan(x))
                onNode(node->GetRow(), x);
        }
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            // The line's start and end corner on its row.
            const auto &points = work->GetGeometry().linePoints;
            const double left = std::min(points[1].x, points[2].x);
            const double right = std::max(points[1].x, points[2].x);
            // A stretch without inside (or with a NaN end) spans no x.
            if (left < right)
                onLine(work->GetRow(), left, right, work);
        }
    }
}

// What stands on each row of the network at one moment: the x of every drawn node
// and the stretch of every work's line, each row's kept in order of x. Built once
// for a geometry pass, it answers a leg crossing a row at an x in the time of two
// searches on that row instead of a walk over the whole network. It holds links to
// works it does not own; the network must not change while it is asked.
class TRowOccupancy
{
public:
    // Nodes count as at an x within 10^-8 of it: the search window is wider, and each
    // candidate in it is judged by the same comparison.
    static constexpr int NodeDecimals = 8;
    static constexpr double SearchMargin = 1e-7;

    explicit TRowOccupancy(const std::vector<std::unique_ptr<Tvertex>> &nodes);

    // A drawn node on the row at the x (screen pixels, to 8 decimals), or a work
    // other than `skip` on the row whose line runs strictly across the x (mm).
    bool IsPointOnNodeOrWork(double xMm, std::int32_t row, const Tedge *skip) const;

private:
    struct TRow
    {
        std::vector<double> nodeXs;
        // The works' lines, in mm.
        TRowReach works;
    };

    static bool HasNodeAt(const TRow &row, double x);
    static bool HasWorkAcross(const TRow &row, double xMm, const Tedge *skip);

    std::unordered_map<std::int32_t, TRow> m_rows;
};
