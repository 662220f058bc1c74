#pragma once

// One entry of the displacement table of the time-scaled views: at a project day,
// the largest and the smallest horizontal shift (world pixels) of the nodes there.
struct Tdisplace
{
    double day = 0.0;
    double maxShift = 0.0;
    double minShift = 0.0;
};
