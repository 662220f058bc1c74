#pragma once

#include "model/NodeDrawServices.h"

#include <vector>

// A work as the node operations see it: an opaque pointer the fake document
// answers for.
struct FakeEdge
{
    int id = 0;
    FakeEdge *next = nullptr;

    Tedge *handle() { return reinterpret_cast<Tedge *>(this); }
    static const FakeEdge &of(const Tedge &edge) { return reinterpret_cast<const FakeEdge &>(edge); }
};

// A document with a uniform time scale, its calendar and its row height.
class FakeNodeServices : public TNodeDrawServices
{
public:
    int GetRowHeight() const override { return rowHeight; }
    TPrjCalendar GetCalendar() const override { return calendar; }
    double DayOffsetToScaleX(double offset) const override
    {
        offsets.push_back(offset);
        return scaleOrigin + offset * pixelsPerDay;
    }
    double DayOffsetToX(double originX, double offset) const override
    {
        offsets.push_back(offset);
        return originX + offset * pixelsPerDay;
    }
    // Works are equal when their chains carry the same ids.
    bool IsEqual(const Tedge &edge, const Tedge &other) const override
    {
        const FakeEdge *a = &FakeEdge::of(edge);
        const FakeEdge *b = &FakeEdge::of(other);
        for (; a && b; a = a->next, b = b->next)
            if (a->id != b->id)
                return false;
        return a == nullptr && b == nullptr;
    }

    int rowHeight = 50;
    TPrjCalendar calendar;
    double scaleOrigin = 0.0;
    double pixelsPerDay = 10.0;
    mutable std::vector<double> offsets;
};
