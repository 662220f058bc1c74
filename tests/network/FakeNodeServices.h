#pragma once

#include "network/NodeDrawServices.h"

#include "foundation/PertDrawMode.h"

#include <vector>

// A work as the node lists see it: an opaque pointer that is never followed.
struct FakeEdge
{
    int id = 0;

    Tedge *handle() { return reinterpret_cast<Tedge *>(this); }
};

// A document with a uniform time scale, its calendar and its row height.
class FakeNodeServices : public TNodeDrawServices
{
public:
    double GetRowHeight() const override { return rowHeight; }
    const TPrjCalendar &GetCalendar() const override { return calendar; }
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
    const TPertgraSet &GetPertgraSet() const override { return settings; }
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
