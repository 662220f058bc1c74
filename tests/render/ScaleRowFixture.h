/*
 * Supplies a page document whose answers come from plain public fields, a recording canvas with a
 * drawing context, and a maker of scale rows. A test changes the fields, draws, and then reads the
 * canvas records or the counters and lists that the document's drawing callbacks fill. Dates turn
 * into x through the calendar, then the axis, then the origin. The millimetre forms go through
 * screen pixels, so they need a fixed screen resolution, which ScaleRowCanvas sets to 96 dpi for
 * its lifetime.
 */
#pragma once

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "platform/DateTime.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "render/GridLine.h"
#include "render/PageFrameDocument.h"
#include "render/Pertgrid.h"
#include "render/Projectscale.h"

#include <QStringList>

#include <algorithm>

// A document with a real calendar and time axis whose x is the day offset on the
// axis from the origin, a frame with its default colours, a time scale of 20 days
// from the calendar start and a chart that ends at its last date.
class FakeScaleDocument : public TPageFrameDocument
{
public:
    FakeScaleDocument()
    {
        calendar.SetStartDate(datetime::encodeDate(2024, 5, 1));
        // The axis scale is kept per working hour, so SetDayWidthMm divides by this value: 2.4 mm
        // a day becomes 0.1. Changing the hours after setting a day width would change the width
        // of a day.
        calendar.SetHoursPerDay(24);
    }

    // Millimetres per calendar day on the whole axis.
    void SetDayWidthMm(double mm) { axis.DefaultScale = mm / calendar.GetHoursPerDay(); }

    const Tpertgrid *GetCurrentGrid() const override { return &grid; }
    const TPrjCalendar &GetCalendar() const override { return calendar; }
    // The axis is returned by value, so a caller that edits the result does not change the
    // document.
    Tlistdurinterval_x GetIntervalList() const override { return axis; }
    TViewMode GetViewMode() const override { return viewMode; }
    double GetLeftOrigin() const override { return leftOrigin; }
    // Origin and result are in screen pixels. The calendar is used twice, to turn the date into a
    // day offset and to place that offset on the axis.
    double DateToX(double originX, double date) const override
    {
        return originX + axis.DayToX(calendar.DateToDayOffset(date), calendar);
    }
    // The origin is converted to pixels, moved by DateToX and converted back. At 96 dpi an origin
    // of 25.4 mm is 96 pixels, and a date 10 pixels along the axis gives 106 pixels, or 28.05 mm.
    double DateToXMm(double originXMm, double date) const override
    {
        return ScreenPixelsToMm(DateToX(MmToScreenPixels(originXMm), date));
    }
    double DateToXMmAtDate(double originXMm, double date) const override { return DateToXMm(originXMm, date); }
    // The offset is already counted in days from the calendar start, so the date conversion of
    // DateToX is left out.
    double DayOffsetToXAtDate(double originX, double offset) const override
    {
        return originX + axis.DayToX(offset, calendar);
    }
    double GetGanttTableWidth() const override { return ganttTableWidth; }
    double GetResourceChartHeight() const override { return resourceChartHeight; }

    TPosition2D GetOrigin() const override { return origin; }
    // The field is in pixels: the default of (20, 30) is about (5.29, 7.94) mm at 96 dpi.
    TPosition2D GetOriginMm() const override
    {
        return TPosition2D(ScreenPixelsToMm(origin.x), ScreenPixelsToMm(origin.y));
    }
    double GetLeftOriginMm() const override { return ScreenPixelsToMm(leftOrigin); }
    double GetScaleOriginX() const override { return leftOrigin; }
    double GetDrawingRight() const override { return drawingRight; }
    // The range follows the calendar start and scaleDays at the time of the call, so a test may
    // change scaleDays between draws. GetRightEdge uses the same last date.
    bool GetScaleDateRange(double &first, double &last) const override
    {
        first = calendar.GetStartDate();
        last = first + scaleDays;
        return true;
    }
    double GetDateXWithMargin(double xMm, double date) const override { return DateToXMm(xMm, date); }
    // Positions pass through unchanged, so a test can compute the expected x without any snapping.
    double AlignToScaleStart(double xMm) const override { return xMm; }
    double GetRightEdge(double xMm) const override { return DateToXMm(xMm, calendar.GetStartDate() + scaleDays); }
    double ToPageYMm(double heightMm) const override { return heightMm; }
    double AddChartFrameHeights(double height) const override { return height + resourceChartHeight; }
    double GetHalfBorderWidth() const override { return grid.borderWidth / 2.0; }
    double DayOffsetToX(double originX, double offset) const override { return DayOffsetToXAtDate(originX, offset); }
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &) const override { return CriticalColor; }
    std::int32_t GetBackgroundColor(int) const override { return 0xFFFFFF; }
    double GetDateMarkSize() const override { return 10.0; }
    const TGanttSet &GetGanttSettings() const override { return gantt; }
    double GetGanttFrameLineWidth() const override { return 1.0; }
    // Derived from the list itself, so a test only fills restSpans and the two answers cannot
    // disagree.
    bool HasRestPeriods() const override { return !restSpans.empty(); }
    void GetRestPeriodSpans(TSpans &spans) const override { spans = restSpans; }
    void GetResourcePeriodSpans(TSpans &spans) const override { spans = resourceSpans; }
    std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> CreateChartClip(
        TLcCanvas *canvas, double topMm, double bottomMm) const override
    {
        // Counts the clips asked for. The caller owns the returned object.
        ++chartClips;
        return std::make_unique<LccbDrawfunc::TCrtRgnmmLpToDp>(canvas, 1, 0.0, topMm, 1000.0, topMm + bottomMm);
    }
    // The dates passed in are ignored, and a test sets the points it wants to see drawn.
    std::vector<TPosition2D> GetProgressPoints(double, double) const override { return progressPoints; }
    void DrawGanttHeader(const TPosition2D &, const TPertDrawMode &) const override { ++ganttHeaders; }
    void DrawExplainAtRight(
        const Tpertexplain &, const TPosition2D &topLeft, const TPosition2D &, const TPertDrawMode &) const override
    {
        // Nothing is drawn. Only the top left corner is kept, in call order, so a test can check
        // how many blocks were placed and where.
        explainAtRight.push_back(topLeft);
    }
    void DrawExplainAtBottom(
        const Tpertexplain &, const TPosition2D &position, double, double, bool, const TPertDrawMode &) const override
    {
        explainAtBottom.push_back(position);
    }
    double GetExplainBlockHeight(const Tpertexplain &block, double chartHeight) const override
    {
        // With a chart height of 80 and a block height of 25, placement 1 gives 80, placement 2
        // gives 25 and other values give 0.
        return block.Placement == 1 ? chartHeight : block.Placement == 2 ? block.Height : 0.0;
    }
    void GetExplainPlacement(const Tpertexplain &, double &left, double &top, double &right, double &bottom,
        const TPertDrawMode &) const override
    {
        left = explainBox.left;
        top = explainBox.top;
        right = explainBox.right;
        bottom = explainBox.bottom;
    }

    static constexpr std::int32_t CriticalColor = 0x0000FF;

    Tpertgrid grid;
    TPrjCalendar calendar;
    Tlistdurinterval_x axis;
    TViewMode viewMode = TViewMode::TimeScaledNetwork;
    // In screen pixels, as is origin; the methods ending in Mm convert them.
    double leftOrigin = 100.0;
    double ganttTableWidth = 150.0;
    double resourceChartHeight = 0.0;
    TPosition2D origin {20.0, 30.0};
    double drawingRight = 900.0;
    double scaleDays = 20.0;
    TGanttSet gantt;
    TSpans restSpans;
    TSpans resourceSpans;
    std::vector<TPosition2D> progressPoints;
    TRectdb explainBox;
    // The counters and lists are mutable because the drawing methods that fill them are const.
    // They are not reset between draws.
    mutable int chartClips = 0;
    mutable int ganttHeaders = 0;
    mutable std::vector<TPosition2D> explainAtRight;
    mutable std::vector<TPosition2D> explainAtBottom;
};

// A recording canvas at 96 dpi and a context on it clipped to a wide page.
struct ScaleRowCanvas
{
    // The body runs after the members are built, so 96 dpi is already in force here. The mode
    // draws on this object's own canvas, so a copy of the struct would not get a mode for its own
    // canvas.
    ScaleRowCanvas()
    {
        mode.Set(&canvas, 0, 100.0, 100.0);
        // The clip is wide enough to keep ordinary rows from losing cells to it. A test about
        // clipping has to set its own.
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
        // A line counts only if it is vertical, starts at top and ends exactly length lower. With
        // top 0 and length 5, (40, 0, 40, 5) gives 40, while the same stroke drawn upwards is left
        // out. Repeated strokes stay in the list, in drawing order.
        std::vector<int> xs;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            if (r.args[0] == r.args[2] && r.args[1] == top && r.args[3] == top + length)
                xs.push_back(r.args[0]);
        return xs;
    }

    // Declared first, so it is destroyed last and the resolution holds for as long as the canvas
    // and mode exist.
    dpi::ScopedScreenDpi screenDpi {96};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

// Init comes first, and callers then set the height and the line flags on the returned row.
inline Tprojectscale MakeRow(const QString &name)
{
    Tprojectscale row;
    row.Init(name);
    return row;
}
