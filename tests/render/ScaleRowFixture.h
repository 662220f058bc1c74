#pragma once

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "platform/DateTime.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "render/GridLine.h"
#include "render/Pertgrid.h"
#include "render/Projectscale.h"
#include "render/ScaleRowDocument.h"

#include <QStringList>

#include <algorithm>

// A document with a real calendar and time axis whose x is the day offset on the
// axis from the origin, and a frame with its default colours.
class FakeScaleDocument : public TScaleRowDocument
{
public:
    FakeScaleDocument()
    {
        calendar.SetStartDate(datetime::encodeDate(2024, 5, 1));
        calendar.SetHoursPerDay(24);
    }

    // Millimetres per calendar day on the whole axis.
    void SetDayWidthMm(double mm) { axis.DefaultScale = mm / calendar.GetHoursPerDay(); }

    const Tpertgrid *GetCurrentGrid() const override { return &grid; }
    TPrjCalendar GetCalendar() const override { return calendar; }
    Tlistdurinterval_x GetIntervalList() const override { return axis; }
    int GetViewMode() const override { return viewMode; }
    double GetLeftOrigin() const override { return leftOrigin; }
    double DateToX(double originX, double date) const override
    {
        return originX + axis.DayToX(calendar.DateToDayOffset(date), calendar);
    }
    double DateToXMm(double originXMm, double date) const override
    {
        return ScreenPixelsToMm(DateToX(MmToScreenPixels(originXMm), date));
    }
    double DateToXMmAtDate(double originXMm, double date) const override { return DateToXMm(originXMm, date); }
    double DayOffsetToXAtDate(double originX, double offset) const override
    {
        return originX + axis.DayToX(offset, calendar);
    }
    double GetGanttTableWidth() const override { return ganttTableWidth; }
    double GetResourceChartHeight() const override { return resourceChartHeight; }

    Tpertgrid grid;
    TPrjCalendar calendar;
    Tlistdurinterval_x axis;
    int viewMode = 5;
    double leftOrigin = 100.0;
    double ganttTableWidth = 150.0;
    double resourceChartHeight = 0.0;
};

// A recording canvas at 96 dpi and a context on it clipped to a wide page.
struct ScaleRowCanvas
{
    ScaleRowCanvas()
    {
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.clipRect = TRectdb(0.0, 0.0, 10000.0, 10000.0);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("textOut")))
            out << r.text;
        return out;
    }
    // Vertical strokes of the given length from the top edge y.
    std::vector<int> ticksFrom(int top, int length) const
    {
        std::vector<int> xs;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            if (r.args[0] == r.args[2] && r.args[1] == top && r.args[3] == top + length)
                xs.push_back(r.args[0]);
        return xs;
    }

    dpi::ScopedScreenDpi screenDpi {96};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

inline Tprojectscale MakeRow(const QString &name)
{
    Tprojectscale row;
    row.Init(name);
    return row;
}
