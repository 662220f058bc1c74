#pragma once

#include "model/WorkTimeData.h"
#include "network/NodeDrawServices.h"
#include "network/ViewMode.h"

#include <cstdint>
#include <vector>

class TLcCanvas;

// The x span of one rest period on the chart, screen pixels.
struct TRestPeriodSpan
{
    double left = 0.0;
    double right = 0.0;
};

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
    virtual TViewMode GetViewMode() const = 0;
    // x of a calendar-day offset from the time-scale origin.
    virtual double DayOffsetToScaleXInclusive(double day) const = 0;
    // Millimetres.
    virtual double GetSlopeChartHeight() const = 0;
    // Row times the row height plus the top origin.
    virtual double RowToY(double row) const = 0;
    // A visible node, or a work other than `work`, at that row and x (millimetres).
    virtual bool IsPointOnNodeOrWork(double xMm, std::int32_t row, const Tedge *work) const = 0;
    // The rows from `first` up to `stop` where IsPointOnNodeOrWork holds, in order; a
    // document that knows them at once says so without asking row by row.
    virtual void GetRowsOnNodeOrWork(
        double xMm, std::int32_t first, std::int32_t stop, const Tedge *work, std::vector<std::int32_t> &rows) const
    {
        rows.clear();
        for (std::int32_t row = first; row < stop; ++row)
            if (IsPointOnNodeOrWork(xMm, row, work))
                rows.push_back(row);
    }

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

    // ---- Arrow drawing ----
    // The float (wavy) line colour: print colours for kinds 6 to 9 and under
    // print-colour display, screen colours on the screen, black for other kinds.
    virtual std::int32_t GetFloatLineColor(const TPertDrawMode &mode) const = 0;
    // Screen colour for kind 0, print colour for kinds 6 to 9, 0xFF0000 otherwise.
    virtual std::int32_t GetAuxiliaryWorkColor(int outputKind) const = 0;
    virtual std::int32_t GetSuspendedWorkColor(int outputKind) const = 0;
    // One span per rest period of the document.
    virtual void GetRestPeriodSpans(std::vector<TRestPeriodSpan> &spans) const = 0;
    // Critical works are drawn as double lines ("关键线路双线显示").
    virtual bool IsCriticalDoubleLine() const = 0;

    // ---- Row occupancy ----
    // Some work other than `excluded` occupies the x range on the row by the bounds
    // mode (Tedge::OccupiesRowRange), or a band lies on the row.
    virtual bool IsRowSpanOccupied(
        double fromX, double toX, double row, int boundsMode, const Tedge *excluded) const = 0;
    // The nodes of the row, in the document's node order, whose circle overlaps the
    // range (millimetres, ends included).
    virtual std::vector<Tvertex *> GetVerticesInRowSpan(double fromXMm, double toXMm, std::int32_t row) const = 0;
    // The nodes of the row, in the document's node order, whose x is a or b (millimetres, within 1e-8).
    virtual std::vector<Tvertex *> GetVerticesAtRowX(double xaMm, double xbMm, std::int32_t row) const = 0;
};
