#pragma once

#include "model/NodeDrawServices.h"
#include "model/WorkTimeData.h"

#include <cstdint>

class TLcCanvas;

// What the label layout, the line geometry, the legs and the milestone box of a
// work ask of the project document beyond what the nodes ask. The document
// implements it; tests use a fake with fixed text widths. Lengths are screen pixels
// unless a query says millimetres.
class TEdgeDrawServices : public TNodeDrawServices
{
public:
    // Where the chart starts in the current view.
    virtual double GetTopOrigin() const = 0;
    // 0 Gantt, 1 time-scaled logic network, 2 logic network, 3 resource chart,
    // 4 single-code network, 5 time-scaled network, 6 slope chart, 8 management curve.
    virtual int GetViewMode() const = 0;
    // x of a calendar-day offset from the time-scale origin.
    virtual double DayOffsetToScaleXInclusive(double day) const = 0;
    // Millimetres.
    virtual double GetSlopeChartHeight() const = 0;
    // Row times the row height plus the top origin.
    virtual double RowToY(double row) const = 0;
    // A visible node, or a work other than `work`, at that row and x (millimetres).
    virtual bool IsPointOnNodeOrWork(double xMm, std::int32_t row, const Tedge *work) const = 0;

    // Colours for the output kind of the context.
    virtual std::int32_t GetFrameTextColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const = 0;
    // The small-font colour, which work names take unless a work has its own font.
    virtual std::int32_t GetWorkFontColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetMilestoneColor(const TPertDrawMode &mode) const = 0;

    // Nonzero when the works' time-parameter boxes are drawn.
    virtual std::int32_t GetTimeParameterSwitch() const = 0;
    virtual TTimeDataShowMode GetTimeDataShowMode() const = 0;
    virtual std::int32_t GetAuxiliaryLineWidth() const = 0;
    virtual std::int32_t GetSuspendedLineWidth() const = 0;

    // A canvas measuring like the screen that belongs to the calling thread: the
    // layout measures its labels on it, never on a canvas shared with the window.
    virtual TLcCanvas *GetTextMetrics() const = 0;
};
