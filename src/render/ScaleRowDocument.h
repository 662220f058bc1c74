#pragma once

#include "model/DurInterval.h"
#include "model/PrjCalendar.h"
#include "network/ViewMode.h"

class Tpertgrid;

// What the time-scale rows and the frame's grid lines ask of a project document:
// the current view's page frame, copies of the calendar and the time axis, the
// view, and the date-to-x conversions of the view's axis. The document implements
// it; nothing here changes the document. Positions are world pixels unless a name
// ends in Mm.
class TScaleRowDocument
{
public:
    virtual ~TScaleRowDocument() = default;

    // The Gantt chart's frame in view mode 0, else the network frame.
    virtual const Tpertgrid *GetCurrentGrid() const = 0;
    virtual const TPrjCalendar &GetCalendar() const = 0;
    virtual Tlistdurinterval_x GetIntervalList() const = 0;
    virtual TViewMode GetViewMode() const = 0;
    // Where the chart starts.
    virtual double GetLeftOrigin() const = 0;
    virtual double DateToX(double originX, double date) const = 0;
    virtual double DateToXMm(double originXMm, double date) const = 0;
    virtual double DateToXMmAtDate(double originXMm, double date) const = 0;
    virtual double DayOffsetToXAtDate(double originX, double offset) const = 0;
    // The Gantt table's width, the name column of the rows below the Gantt chart.
    virtual double GetGanttTableWidth() const = 0;
    // World pixels; the grid lines run down through the resource chart as well.
    virtual double GetResourceChartHeight() const = 0;

protected:
    TScaleRowDocument() = default;
    TScaleRowDocument(const TScaleRowDocument &) = default;
    TScaleRowDocument &operator=(const TScaleRowDocument &) = default;
};
