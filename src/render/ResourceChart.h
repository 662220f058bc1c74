#pragma once

#include "foundation/DrawingServices.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "network/ResourceChartUnit.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TLcCanvas;
class TPertReslist;
class TPrjCalendar;
class TRecSource;
class TResListdt;
class TResgraSet;

// What a resource chart row asks of its project document: the chart settings, the
// library, the colours, the rest periods and the point lists of a series. The
// document answers through an adapter; tests use a fake with a plain time axis.
class TResourceChartHost : public TDrawingDocument
{
public:
    virtual const TResgraSet &GetResourceChartSettings() const = 0;
    // Its entries' limits and flags, and the draw mode 0 area, 1 bars, 2 line.
    virtual const TPertReslist &GetResourceLibrary() const = 0;
    // Where the chart starts in the current view, screen pixels.
    virtual double GetLeftOrigin() const = 0;
    virtual std::int32_t GetBackgroundColor(int outputKind) const = 0;
    virtual std::int32_t GetFrameTextColor(const TPertDrawMode &mode) const = 0;
    // The rest periods on the time axis, as (left, right) in screen pixels.
    virtual std::vector<std::pair<double, double>> GetRestPeriodSpans() const = 0;
    virtual void SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const = 0;
    virtual void BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const = 0;
    virtual void BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const = 0;
    virtual void BuildResourceAreaPolygon(
        const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const = 0;
};

// One resource row. Origins of rows are millimetres, those of the parts screen
// pixels; point lists are (x in screen pixels, unscaled value); `base` is the
// row's bottom in screen pixels.

// Cuts the series into the unit (a time-based one stays whole) and draws the row.
void DrawResourceUsageChart(const TResourceChartHost &host, const TPosition2D &origin, const TResListdt &series,
    TResourceChartUnit unit, bool cumulative, bool unbalance, const TPrjCalendar &calendar, const TPertDrawMode &mode);
// The usage, axis, limit and label of one row up to the right end x (mm).
void DrawResourceHistogram(const TResourceChartHost &host, const TResListdt &series, const TPosition2D &origin,
    double right, TResourceChartUnit unit, bool cumulative, bool unbalance, const TPrjCalendar &calendar,
    const TPertDrawMode &mode);
// The running totals as a filled area with labels; returns their largest value.
double DrawResourceAreaChart(const TResourceChartHost &host, const TPosition2D &origin, double rowHeight,
    const TResListdt &series, const TPertDrawMode &mode);
void DrawResourceUsage(const TResourceChartHost &host, const TPosition2D &origin, double scale,
    const TResListdt &series, TResourceChartUnit unit, const TPertDrawMode &mode);
void DrawAreaPolygon(const TResourceChartHost &host, const TPosition2D &origin, double rowHeightMm, double scale,
    const std::vector<TPosition2D> &points, const TPertDrawMode &mode);
void DrawPointValueLabels(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base,
    double scale, const TPertDrawMode &mode);
void DrawStepValueLabels(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base,
    double scale, const TPertDrawMode &mode);
void DrawStepBars(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base, double scale,
    const TPertDrawMode &mode);
// Bars 12 pixels wide with gaps of 3 under one step; a rest narrower than 4 gets none.
void DrawBarsBetween(const TResourceChartHost &host, const TPosition2D &p1, const TPosition2D &p2, double base,
    double scale, const TPertDrawMode &mode);
void DrawRestGaps(const TResourceChartHost &host, const std::vector<TPosition2D> &points, const TPosition2D &origin,
    double scale, const TPertDrawMode &mode);
// Blanks and hatches the rest periods lying wholly inside the step.
void DrawRestGapsInStep(const TResourceChartHost &host, const TPosition2D &p1, const TPosition2D &p2,
    const TPosition2D &origin, double scale, const TPertDrawMode &mode);
// Draws the limit line when the largest rate exceeds the limit; the limit text, or
// an empty text for a resource without one.
QString GetMaxAvailableText(const TResourceChartHost &host, const TRecSource &resource, const TPosition2D &origin,
    double right, double largestRate, double scale, const TPertDrawMode &mode);
void DrawLimitLine(const TResourceChartHost &host, double limit, const TPosition2D &origin, double right, double scale,
    const TPertDrawMode &mode);
// The row's label: name, unit per chart unit, then the coefficient and limit texts.
QString ResourceRowLabel(
    const TRecSource &resource, TResourceChartUnit unit, const QString &unbalance, const QString &limit);
