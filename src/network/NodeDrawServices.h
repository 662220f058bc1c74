#pragma once

#include "foundation/LcFont.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"

#include <cstdint>
#include <optional>
#include <vector>

class TPertDrawMode;

class Tedge;
class TNodeNeighbours;
class Tvertex;

// What the node operations ask of the project document that holds the nodes. The
// document implements it; tests use a fake.
class TNodeDrawServices
{
public:
    virtual ~TNodeDrawServices() = default;

    // Row height of the network views, screen pixels.
    virtual double GetRowHeight() const = 0;
    // A copy of the project calendar with the document's rest periods applied.
    virtual const TPrjCalendar &GetCalendar() const = 0;
    // Screen-pixel x of a calendar-day offset, from the time-scale origin.
    virtual double DayOffsetToScaleX(double offset) const = 0;
    // Screen-pixel x of a calendar-day offset, from the given origin.
    virtual double DayOffsetToX(double originX, double offset) const = 0;
    // A number that changes whenever DayOffsetToX may answer otherwise for the same
    // arguments, as nodes are displaced; none where that is not known.
    virtual std::optional<std::uint64_t> GetDayOffsetMapping() const { return std::nullopt; }

    // Settings, fonts and colours of the node symbols.
    virtual const TPertgraSet &GetPertgraSet() const = 0;
    virtual TPertShowStyle GetShowStyle() const = 0;
    // The node number font.
    virtual TLcFont GetSmallFont() const = 0;
    virtual std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetBackgroundColor(int outputKind) const = 0;
    virtual std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const = 0;

    // ---- Node rows ----
    // Minimum horizontal distance between nodes, screen pixels.
    virtual double GetNodeSpacing() const = 0;
    // Where the chart starts in the current view, screen pixels.
    virtual double GetTopOrigin() const = 0;
    // The document's nodes in topological order.
    virtual std::vector<Tvertex *> GetTopologicalOrder() const = 0;
    // While a run of row changes holds one, the index of the nodes by x that answers
    // Tvertex::HasNeighbourInRow; none otherwise.
    virtual const TNodeNeighbours *GetNodeNeighbours() const { return nullptr; }
};
