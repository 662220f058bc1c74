#pragma once

#include "foundation/PertPosition.h"

#include <QStringList>

#include <array>
#include <vector>

// Drawing caches of a work that the layout recomputes after every change; they are
// never copied, compared or stored with the work.

// The lines of the work name and the label rectangle in millimetres.
struct TEdgePlace
{
    QStringList lines;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Start and end of the work's line in the slope chart.
struct TedgeXielvPos
{
    TPosition2D start;
    TPosition2D end;
};

// One straight piece of a leg.
struct TPertBox2d
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// Millimetres. P0 and P1 are the slope line; the line points are P2 to P11:
// P2 start node centre, P3 start corner on the work's row, P4 end corner, P5 end
// node centre, P6 and P7 the solid part of the line, P8 and P9 the upper and lower
// end of the start leg, P10 and P11 those of the end leg.
struct TEdgeGeometry
{
    // Indices into legParts.
    static constexpr int StartBridges = 0;
    static constexpr int StartLines = 1;
    static constexpr int EndBridges = 2;
    static constexpr int EndLines = 3;

    TPosition2D &point(int n) { return linePoints[std::size_t(n - 2)]; }
    const TPosition2D &point(int n) const { return linePoints[std::size_t(n - 2)]; }

    TEdgePlace nameLabel;
    TedgeXielvPos slopeLine;
    std::array<TPosition2D, 10> linePoints {};
    // Start leg and end leg, each bridged and straight.
    std::array<std::vector<TPertBox2d>, 4> legParts;
    // Set once the end leg was placed as for an arrow; a milestone's box ends at
    // P10 only then.
    bool endLegPlaced = false;
};
