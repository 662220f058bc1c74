#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "foundation/Rectdb.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "model/PrjCalendar.h"

#include <cstdint>
#include <utility>
#include <vector>

class TRecSource;

// What a work's Gantt bar asks of the project document and of its Gantt chart.
// The document implements it; tests use a fake. Lengths are screen pixels unless
// a query says millimetres.
class TGanttBarServices
{
public:
    virtual ~TGanttBarServices() = default;

    virtual const TGanttSet &GetGanttSet() const = 0;
    // A copy of the project calendar with the document's rest periods applied.
    virtual const TPrjCalendar &GetCalendar() const = 0;
    virtual std::int32_t GetBackgroundColor(int outputKind) const = 0;
    // One pair per rest period; the x of the two points give its start and end in the chart.
    virtual std::vector<std::pair<TPosition2D, TPosition2D>> GetRestPeriodSpans() const = 0;
    // x of a date on the document's time scale, millimetres.
    virtual double DateToScaleXMm(double date) const = 0;
    // The resource the resource chart shows; null when none is.
    virtual const TRecSource *GetCurrentResource() const = 0;
    // The Gantt chart's time axis: x of a calendar-day offset, day 0 at `x`.
    virtual double DateToX(double x, double dayOffset, const TPrjCalendar &calendar) const = 0;
    // The same for a date, in millimetres from `xMm`.
    virtual double DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const = 0;

    // For the bar texts: where the chart starts, and the table's column list.
    virtual double GetLeftOrigin() const = 0;
    virtual std::vector<TGanttShowData> GetGanttColumns() const = 0;
};

// Bar outlines between two corners in screen pixels, drawn with the canvas's pen
// and brush; the corners are converted to device pixels through millimetres.
void DrawRoundedBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode);
void DrawSegmentBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode);
// As high as the box, its tips half a height beyond both ends.
void DrawMilestoneDiamond(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode);
// The whole length above, a triangular foot at each end below.
void DrawSummaryBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode);
// The progress line from the bar's top-left corner to (progress x, bar bottom),
// above, through or below the bar as the settings place it.
void DrawGanttProgressBar(
    const TPosition2D &topLeft, const TPosition2D &bottomRight, const TGanttSet &settings, const TPertDrawMode &mode);
// Boxes in screen pixels blanked with the background and framed with a dotted line.
void DrawRestGapBoxes(
    const std::vector<TRectdb> &boxes, std::int32_t penColor, std::int32_t backgroundColor, const TPertDrawMode &mode);
