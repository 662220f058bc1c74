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

struct TEdgeGeometry
{
    TEdgePlace nameLabel;
    TedgeXielvPos slopeLine;
    std::array<TPosition2D, 10> linePoints {};
    // Start leg and end leg, each bridged and straight.
    std::array<std::vector<TPertBox2d>, 4> legParts;
};
