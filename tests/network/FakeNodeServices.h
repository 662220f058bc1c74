#pragma once

#include "network/NodeDrawServices.h"

#include "foundation/PertDrawMode.h"

#include <vector>

// A work as the node operations see it: an opaque pointer the fake document
// answers for.
struct FakeEdge
{
    int id = 0;
    FakeEdge *next = nullptr;
    bool milestone = false;
    Tvertex *end = nullptr;

    Tedge *handle() { return reinterpret_cast<Tedge *>(this); }
    static const FakeEdge &of(const Tedge &edge) { return reinterpret_cast<const FakeEdge &>(edge); }
};

// A document with a uniform time scale, its calendar and its row height.
class FakeNodeServices : public TNodeDrawServices
{
public:
    double GetRowHeight() const override { return rowHeight; }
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

    bool IsMilestone(const Tedge &edge) const override { return FakeEdge::of(edge).milestone; }
    Tvertex *GetEndVertex(const Tedge &edge) const override { return FakeEdge::of(edge).end; }
    Tedge *GetNextOutEdge(const Tedge &edge) const override
    {
        FakeEdge *next = FakeEdge::of(edge).next;
        return next ? next->handle() : nullptr;
    }

    TPertgraSet GetPertgraSet() const override { return settings; }
    TPertShowStyle GetShowStyle() const override { return settings.GetShowStyle(); }
    TLcFont GetSmallFont() const override { return smallFont; }
    // Distinct colours per query and kind, so a test sees which one was taken.
    std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const override { return 0x100 + mode.kind; }
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override { return 0x200 + mode.kind; }
    std::int32_t GetBackgroundColor(int outputKind) const override { return 0x300 + outputKind; }
    std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const override { return 0x400 + mode.kind; }

    double GetNodeSpacing() const override { return settings.ShowStyle.NodeSpacing; }
    double GetTopOrigin() const override { return 0.0; }
    std::vector<Tvertex *> GetTopologicalOrder() const override { return {}; }

    TPertgraSet settings;
    TLcFont smallFont;
    int rowHeight = 50;
    TPrjCalendar calendar;
    double scaleOrigin = 0.0;
    double pixelsPerDay = 10.0;
    mutable std::vector<double> offsets;
};
