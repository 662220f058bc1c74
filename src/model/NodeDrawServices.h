#pragma once

#include "model/PrjCalendar.h"

class Tedge;
class Tvertex;

// What the node operations ask of the project document that holds the nodes, and of
// the works that link them. The document implements it; tests use a fake.
class TNodeDrawServices
{
public:
    virtual ~TNodeDrawServices() = default;

    // Row height of the network views, screen pixels.
    virtual int GetRowHeight() const = 0;
    // A copy of the project calendar with the document's rest periods applied.
    virtual TPrjCalendar GetCalendar() const = 0;
    // Screen-pixel x of a calendar-day offset, from the time-scale origin.
    virtual double DayOffsetToScaleX(double offset) const = 0;
    // Screen-pixel x of a calendar-day offset, from the given origin.
    virtual double DayOffsetToX(double originX, double offset) const = 0;

    // The works, which the nodes link without owning.
    virtual bool IsEqual(const Tedge &edge, const Tedge &other) const = 0;
};
