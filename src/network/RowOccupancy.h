#pragma once

#include "network/RowReach.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Tedge;
class Tvertex;

// What stands on each row of the network at one moment: the x of every drawn node
// and the stretch of every work's line, each row's kept in order of x. Built once
// for a geometry pass, it answers a leg crossing a row at an x in the time of two
// searches on that row instead of a walk over the whole network. It holds links to
// works it does not own; the network must not change while it is asked.
class TRowOccupancy
{
public:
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
