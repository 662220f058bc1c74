#pragma once

#include "platform/LcCanvas.h"

// Device pixels covering what a work draws in the network: along its row only, and
// with its legs and the nodes they reach as well.
struct TNetworkBounds
{
    TIntRect row;
    TIntRect whole;
};
