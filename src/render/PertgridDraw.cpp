// The page frame's drawing pass: the time-scale rows above and below the chart with
// their lines and borders, the date and vanguard lines, the hatching of rest and
// resource periods, the outer frame and the placement of the explanation block.

#include "render/Pertgrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "platform/LcCanvas.h"
#include "render/PageFrameDocument.h"

namespace {

bool DrawsDateLines(TViewMode viewMode)
{
    return IsTimeScaledChart(viewMode) || viewMode == TViewMode::ManagementCurve;
}

// Replaces the whole pen, so no colour, style or mode left by an earlier step carries over. The
// width is already in canvas pixels.
void SetSolidPen(TLcCanvas *canvas, std::int32_t color, double width)
{
    canvas->setPen(TCanvasPen {color, TruncToPixel(width), penstyle::psSolid, TPenMode::Copy});
}

// Reads the pen back and changes its width alone. Colour, style and mode stay as the last caller
// set them, so the order of pen calls matters.
void SetPenWidth(TLcCanvas *canvas, double width)
{
    TCanvasPen pen = canvas->pen();
    pen.width = TruncToPixel(width);
    canvas->setPen(pen);
}

// Takes canvas pixels and truncates each coordinate by itself, so callers convert units first and
// can keep fractions until this point.
void Line(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    canvas->moveTo(TruncToPixel(x1), TruncToPixel(y1));
    canvas->lineTo(TruncToPixel(x2), TruncToPixel(y2));
}

// A line between two points in millimetres; the x conversion serves both axes.
void LineMm(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    Line(canvas, MmToCanvasPixelsX(canvas, x1), MmToCanvasPixelsX(canvas, y1), MmToCanvasPixelsX(canvas, x2),
        MmToCanvasPixelsX(canvas, y2));
}

double LastScaleDate(const TPageFrameDocument &document)
{
    double first = 0.0;
    double last = 0.0;
    document.GetScaleDateRange(first, last);
    return last;
}

// The chart's right edge in millimetres, reckoned from the document's left origin. The scale lines
// and both border methods take it from here so that their right ends meet; Draw reckons its own
// from p0.x.
double ChartRightMm(const TPageFrameDocument &document)
{
    return document.GetDateXWithMargin(document.GetLeftOriginMm(), LastScaleDate(document));
}

} // namespace

// Draws the rows one under the other in list order. pos is a private copy in screen pixels that
// moves down by each row's height: heights 20 and 15 from y = 100 put the rows at 100 and 120.
// Names and grid lines are passed on to the row's own drawing method.
void Tpertgrid::DrawRows(const std::vector<const Tprojectscale *> &shown, bool topSide, TPosition2D pos, bool showNames,
    TGridLine &lines, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    double first = 0.0;
    double last = 0.0;
    document.GetScaleDateRange(first, last);
    // The two sides keep this flag at different indexes, 0 above and 1 below. Only the month row
    // receives the result.
    const bool yearHidden = topSide ? !topRowFlags[0] : !bottomRowFlags[1];
    // The row that stands farthest out on each side moves nothing on.
    const Tprojectscale *outermost = topSide ? &rows[HourRow] : &rows[ProjectMonthRow];
    for (const Tprojectscale *row : shown) {
        // The row's kind is its position in the rows array, found by pointer subtraction. The list
        // must therefore point into rows itself; pointers to copies would give undefined
        // behaviour.
        switch (RowIndex(row - rows.data())) {
        case ProjectMonthRow:
            row->DrawProjectPeriods(first, last, 30.0, pos, lines, showNames, document, mode);
            break;
        case ProjectWeekRow:
            row->DrawProjectPeriods(first, last, 7.0, pos, lines, showNames, document, mode);
            break;
        case ProjectDaysRow:
            row->DrawProjectDays(first, last, minLabelStep, pos, lines, showNames, document, mode);
            break;
        case YearRow:
            row->DrawYears(first, last, pos, lines, showNames, document, mode);
            break;
        case MonthRow:
            row->DrawMonths(first, last, yearHidden, pos, lines, showNames, document, mode);
            break;
        case DayRow:
            row->DrawDays(first, last, scaleGridSet, minLabelStep, pos, lines, showNames, document, mode);
            break;
        case WeekdayRow: {
            // The weekday row shares DrawDays with the day row and differs only in dayMode. The
            // change goes into a copy, so the day row still sees the configured settings.
            TScaleGridSet weekdays = scaleGridSet;
            weekdays.dayMode = 1;
            row->DrawDays(first, last, weekdays, minLabelStep, pos, lines, showNames, document, mode);
            break;
        }
        case HourRow:
            row->DrawHours(first, last, pos, lines, showNames, document, mode);
            break;
        default:
            break;
        }
        // Since y stays put after this row, a row listed behind it would start at the same height.
        if (row != outermost)
            pos.y += row->Height;
    }
}

// Draws the row contents, then the lines over them, then the border if asked for. A Gantt chart
// passes showNames as false and gets its own header at the left instead, provided that the rows
// have any height.
void Tpertgrid::DrawTopScaleRows(double topMm, const TPageFrameDocument &document, bool drawBorder, TGridLine &lines,
    const TPertDrawMode &mode) const
{
    if (!mode.canvas)
        return;
    // Row heights are in screen pixels, so the rows need y in that unit, while DrawTopScaleLines
    // goes on in millimetres.
    const double y = MmToScreenPixels(topMm);
    const TViewMode viewMode = document.GetViewMode();
    DrawRows(GetTopScaleRows(), true, TPosition2D(document.GetScaleOriginX(), y), viewMode != TViewMode::Gantt, lines,
        document, mode);
    DrawTopScaleLines(topMm, document, mode);
    if (drawBorder)
        DrawBorder(y, ChartRightMm(document), document, mode);
    if (viewMode == TViewMode::Gantt && GetTopScaleHeight() > 0.0)
        document.DrawGanttHeader(TPosition2D(document.GetOrigin().x, y), mode);
}

// Walks the same row list as DrawRows a second time, in millimetres. Both must use the same order
// and heights, or the lines no longer fall between the rows.
void Tpertgrid::DrawTopScaleLines(double topMm, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    SetSolidPen(canvas, GetFrameLineColor(mode), MmToCanvasPixelsX(canvas, GetFrameLineWidth()));
    const double right = ChartRightMm(document);
    const double leftOrigin = document.GetLeftOriginMm();
    const double labelLeft = leftOrigin - ScreenPixelsToMm(GetLabelColumnWidth());
    const bool gantt = document.GetViewMode() == TViewMode::Gantt;
    const std::vector<const Tprojectscale *> shown = GetTopScaleRows();
    double y = topMm;
    // With two rows in a Gantt chart that shows the bar frame, row 0 gets its lower line (1 < 2)
    // and row 1 does not (2 < 2 fails). Without the bar frame both get one.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double h = ScreenPixelsToMm(shown[i]->Height);
        // Outside the Gantt chart the lower line also runs under the label column, and a vertical
        // line at the left origin parts the labels from the scale.
        if (!gantt) {
            LineMm(canvas, labelLeft, y + h, right, y + h);
            LineMm(canvas, leftOrigin, y, leftOrigin, y + h);
        } else if (i + 1 < shown.size() || !document.GetGanttSettings().ShowBarFrame) {
            // The bar frame closes the last row itself.
            LineMm(canvas, leftOrigin, y + h, right, y + h);
        }
        LineMm(canvas, right, y, right, y + h);
        y += h;
    }
}

// Draws the left, top and right sides around the top rows and leaves the lower side open towards
// the chart. y is in screen pixels but chartRightMm in millimetres. Nothing is drawn for a single
// code network or when no top row has height.
void Tpertgrid::DrawBorder(
    double y, double chartRightMm, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    const double topHeight = GetTopScaleHeight();
    const TViewMode viewMode = document.GetViewMode();
    if (viewMode == TViewMode::SingleCodeNetwork || topHeight == 0.0)
        return;
    TLcCanvas *canvas = mode.canvas;
    // Half the border width moves the pen's path outwards, so that a stroke centred on it ends at
    // the content's edge. With a width of 4 and an origin of 50 the path lies at 48 and the stroke
    // covers 46 to 50.
    const double m = borderWidth * 0.5;
    const double originX = document.GetOrigin().x;
    const double left = ScreenToCanvasPixelsXViaMm(canvas, originX - m);
    const double top = ScreenToCanvasPixelsXViaMm(canvas, y - m);
    // The two halves cancel out, which leaves y plus the row height: y = 100, width 4 and height
    // 60 give a top of 98 and a bottom of 160.
    const double bottom = ScreenToCanvasPixelsXViaMm(canvas, y - m + topHeight + m);
    const double right = ScreenToCanvasPixelsXViaMm(canvas, document.GetDrawingRight());
    SetSolidPen(canvas, GetBorderColor(mode), ScreenToCanvasPixelsXViaMm(canvas, borderWidth));
    Line(canvas, left, top, left, bottom);
    Line(canvas, left, top, right, top);
    Line(canvas, right, top, right, bottom);

    const double thin = TruncToPixel(RoundToDecimals(ScreenToCanvasPixelsXViaMm(canvas, 1.0), 2));
    SetPenWidth(canvas, thin);
    const double xm = MmToCanvasPixelsX(canvas, chartRightMm) + ScreenToCanvasPixelsXViaMm(canvas, rightMargin);
    // Leaves out the chart's end line where it would touch the right border and make it look
    // thicker. With thin = 1 and right = 500, a line at 498 is drawn and one at 499 is not.
    if (thin < right - xm)
        Line(canvas, xm, bottom, xm, top);

    if (IsTimeScaledChart(viewMode)) {
        const double half = document.GetHalfBorderWidth();
        const double xl = document.GetLeftOrigin() - GetLabelColumnWidth();
        // The label column gets its own left line only if it starts clear of the border; otherwise
        // the two strokes would run together.
        if (xl - originX > half) {
            SetPenWidth(canvas, RoundToDecimals(ScreenToCanvasPixelsXViaMm(canvas, half), 2));
            const double x = ScreenToCanvasPixelsXViaMm(canvas, xl);
            Line(canvas, x, top, x, bottom);
        }
    }
}

// y is the top of the bottom rows in screen pixels. The rows and their lines come first and the
// border edges go over them. The flags let a caller leave out edges that another step draws, as
// Draw does for DrawOuterFrame.
void Tpertgrid::DrawBottomScaleRows(double y, bool drawBottomEdge, bool drawSideEdges, const TPertDrawMode &mode,
    const TPageFrameDocument &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // Only the top rows feed the grid lines.
    TGridLine discarded;
    // A height of -1 makes the span empty, which DrawGridLinesOnCanvas would skip. The object only
    // serves the DrawRows signature and is dropped on return.
    discarded.SetSpan(0.0, -1.0);
    DrawRows(GetBottomScaleRows(), false, TPosition2D(document.GetScaleOriginX(), y), true, discarded, document, mode);
    DrawBottomScaleLines(y, document, mode);
    // Without a border the method also leaves out the line at the chart's right end further down.
    if (borderWidth == 0)
        return;
    const double ratio = mode.DpiRatio();
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    const double w = borderWidth * ratio;
    SetSolidPen(canvas, GetBorderColor(mode), w);
    // The top and left paths move out by half the pen, while bottom and right stay on the
    // content's edge. At ratio 1, with width 2, y = 300 and rows 40 high, top is 299 and bottom
    // 340.
    const double top = y * ry - w / 2.0;
    const double left = document.GetOrigin().x * rx - w / 2.0;
    const double bottom = (y + GetBottomScaleHeight()) * ry;
    const double right = document.GetDrawingRight() * rx;
    if (drawBottomEdge)
        Line(canvas, left, bottom, right, bottom);
    if (drawSideEdges) {
        Line(canvas, left, top, left, bottom);
        Line(canvas, right, bottom, right, top);
    }
    // A border of width 1 would scale to this same value, so the end line keeps its proportion to
    // the border at each resolution.
    SetPenWidth(canvas, ratio);
    const double xm
        = MmToCanvasPixelsX(canvas, ChartRightMm(document)) + ScreenToCanvasPixelsXViaMm(canvas, rightMargin);
    Line(canvas, xm, bottom, xm, top);
}

// Each row gets its upper line here, whereas the top rows get their lower one, so in both cases
// the line towards the chart is drawn. The lower edge of the last row is left to the border.
void Tpertgrid::DrawBottomScaleLines(double y, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    SetSolidPen(canvas, GetFrameLineColor(mode), MmToCanvasPixelsX(canvas, GetFrameLineWidth()));
    const double right = ChartRightMm(document);
    const double leftOrigin = document.GetLeftOriginMm();
    // In a Gantt chart the lines start at the page origin, in the other views at the label column.
    const double from = document.GetViewMode() == TViewMode::Gantt
        ? document.GetOriginMm().x
        : ScreenPixelsToMm(document.GetLeftOrigin() - GetLabelColumnWidth());
    double ym = ScreenPixelsToMm(y);
    for (const Tprojectscale *row : GetBottomScaleRows()) {
        const double h = ScreenPixelsToMm(row->Height);
        LineMm(canvas, from, ym, right, ym);
        LineMm(canvas, leftOrigin, ym, leftOrigin, ym + h);
        LineMm(canvas, right, ym, right, ym + h);
        ym += h;
    }
}

// Draws the page frame in layers, where later steps cover earlier ones: rows, hatching, bottom
// rows, explanation, date lines, outer frame. p0 is in screen pixels but chartHeight in
// millimetres; h is the same height in screen pixels. lines gets its entries from the top rows, so
// it gains none here if drawTopRows is false.
void Tpertgrid::Draw(const TPosition2D &p0, double chartHeight, bool drawTopRows, bool drawOuterFrame, TGridLine &lines,
    const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    if (!mode.canvas)
        return;
    const double h = MmToScreenPixels(chartHeight);
    const double chartRightMm = document.GetDateXWithMargin(ScreenPixelsToMm(p0.x), LastScaleDate(document));
    // p1 starts at the aligned scale start and serves the hatching and bottom rows. p0.x stays
    // unaligned, because the first date line and the chart's right end are placed from it.
    const TPosition2D p1(MmToScreenPixels(document.AlignToScaleStart(ScreenPixelsToMm(p0.x))), p0.y);
    // The border is switched off here because DrawOuterFrame encloses the top rows as well.
    if (drawTopRows)
        DrawTopScaleRows(ScreenPixelsToMm(p0.y), document, false, lines, mode);
    DrawRestPeriods(p1, h, document, mode);
    DrawResourcePeriods(p1, h, document, mode);
    // The bottom rows follow everything above them: a top scale of 60, p1.y = 10, a chart of 400
    // and a resource chart of 80 put them at 550.
    DrawBottomScaleRows(
        GetTopScaleHeight() + p1.y + h + document.GetResourceChartHeight(), false, false, mode, document);

    const TPosition2D corner(ScreenPixelsToMm(document.GetDrawingRight()), document.ToPageYMm(chartHeight));
    // An explanation block at the bottom starts below the chart frame; in the other placements it
    // starts level with the top of the frame.
    const double yE = GetExplainPlacement() == 2 ? document.AddChartFrameHeights(h) + p0.y : p0.y;
    DrawExplain(MmToScreenPixels(chartRightMm), corner, yE, document.GetExplainBlockHeight(explain, h), document, mode);

    if (DrawsDateLines(document.GetViewMode())) {
        // Nonzero startEndLines switches two things together: the critical work colour and the
        // triangles at the line ends.
        const bool marked = scaleGridSet.startEndLines != 0;
        const std::int32_t color = marked ? document.GetCriticalWorkColor(mode) : GetFrameLineColor(mode);
        DrawDateLine(p1, h, p0.x, document, color, marked, mode);
        DrawDateLine(p1, h, MmToScreenPixels(chartRightMm), document, color, marked, mode);
    }
    if (drawOuterFrame)
        DrawOuterFrame(document.GetOrigin(), document.GetDrawingRight(), h, document, mode);
    if (document.GetViewMode() == TViewMode::Gantt)
        DrawGanttScaleEnd(h, document, mode);
}

namespace {

// A vertical line in device pixels: one x for both ends.
struct DeviceSpan
{
    double x;
    double top;
    double bottom;
};

// Runs from below the top scale rows down by the chart height, and so stops short of the resource
// chart. The pairwise conversions are used for their y results; x comes from its own conversion,
// which keeps both ends on one column.
DeviceSpan DateLineSpan(
    const Tpertgrid &frame, const TPosition2D &rowPos, double chartHeight, double x, const TPertDrawMode &mode)
{
    double topX = x;
    double top = frame.GetTopScaleHeight() + rowPos.y;
    double bottomX = x;
    double bottom = top + chartHeight;
    mode.ScreenToDevice(topX, top);
    mode.ScreenToDevice(bottomX, bottom);
    return {mode.ScreenToDeviceX(x), top, bottom};
}

// Draws an outline with its tip at (x, y) and its base dy away, so the sign of dy turns it over.
// Tip (100, 50) with d = dy = 8 gives a base from 96 to 104 at y = 58.
void DrawMarkTriangle(TLcCanvas *canvas, double x, double y, double d, double dy)
{
    Line(canvas, x, y, x + d / 2.0, y + dy);
    Line(canvas, x + d / 2.0, y + dy, x - d / 2.0, y + dy);
    Line(canvas, x - d / 2.0, y + dy, x, y);
}

} // namespace

// Shared by the chart's start and end lines and by the vanguard line. x is in screen pixels and
// converted here. Both triangles have their tips on the line's ends and their bases inwards, hence
// the negative height at the bottom.
void Tpertgrid::DrawDateLine(const TPosition2D &rowPos, double chartHeight, double x,
    const TPageFrameDocument &document, std::int32_t color, bool endMarks, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const DeviceSpan span = DateLineSpan(*this, rowPos, chartHeight, x, mode);
    SetSolidPen(canvas, color, mode.ScaleByDpi(rows[ProjectDaysRow].LineWidth));
    Line(canvas, span.x, span.top, span.x, span.bottom);
    if (!endMarks)
        return;
    const double d = mode.ScreenToDeviceX(document.GetDateMarkSize());
    DrawMarkTriangle(canvas, span.x, span.top, d, d);
    DrawMarkTriangle(canvas, span.x, span.bottom, d, -d);
}

// Draws the straight line at the check day with its end marks, then a bent line from the same top
// through the progress points to the same bottom. Without progress points the second line simply
// retraces the first.
void Tpertgrid::DrawVanguardLine(const TPosition2D &rowPos, double chartHeight, double checkDay,
    const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TGanttSet &gantt = document.GetGanttSettings();
    const std::int32_t color = gantt.GetVanguardLineColor(mode);
    const double x = document.DayOffsetToX(rowPos.x, checkDay);
    DrawDateLine(rowPos, chartHeight, x, document, color, true, mode);
    const DeviceSpan span = DateLineSpan(*this, rowPos, chartHeight, x, mode);
    // DrawDateLine left its own pen width on the canvas, so the pen must be set again for the bent
    // line.
    SetSolidPen(canvas, color, gantt.GetVanguardLineWidth(mode));
    canvas->moveTo(TruncToPixel(span.x), TruncToPixel(span.top));
    for (const TPosition2D &bend : document.GetProgressPoints(rowPos.x, rowPos.y))
        canvas->lineTo(TruncToPixel(mode.ScreenToDeviceX(bend.x)), TruncToPixel(mode.ScreenToDeviceY(bend.y)));
    canvas->lineTo(TruncToPixel(span.x), TruncToPixel(span.bottom));
}

void Tpertgrid::SelectRestBrush(const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    SetPenWidth(canvas, mode.ScreenToDeviceX(1.0));
    // On screen with a kind other than 0 the canvas keeps its current brush and pen colour; just
    // the pen width has changed.
    if (!mode.IsOffScreenOutput() && mode.kind != 0)
        return;
    const TLcBrush &hatch = mode.IsOffScreenOutput() ? restHatchPrint : restHatchScreen;
    TCanvasPen pen = canvas->pen();
    // The rectangles are outlined with the pen, so it takes the hatch colour as well.
    pen.color = hatch.color;
    canvas->setPen(pen);
    canvas->setBrush(TCanvasBrush {hatch.color, hatch.style});
}

// The diagonal style is set in every case, but the colours change only for off-screen output or
// kind 0. Kind 0 gives grey even off screen; other kinds give black there.
void Tpertgrid::SelectResourcePeriodBrush(const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    SetPenWidth(canvas, mode.ScreenToDeviceX(1.0));
    TCanvasBrush brush = canvas->brush();
    brush.style = brushstyle::bsFDiagonal;
    if (mode.IsOffScreenOutput() || mode.kind == 0) {
        const std::int32_t color = mode.kind == 0 ? 0x808080 : 0;
        TCanvasPen pen = canvas->pen();
        pen.color = color;
        canvas->setPen(pen);
        brush.color = color;
    }
    canvas->setBrush(brush);
}

// Uses just the x values of each span; the height is common to all and takes in the resource
// chart. The caller must have chosen pen and brush.
void Tpertgrid::DrawPeriodRects(const std::vector<std::pair<TPosition2D, TPosition2D>> &spans, const TPosition2D &p1,
    double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    const double top = (GetTopScaleHeight() + p1.y) * ry;
    // top is already scaled, so only the heights are multiplied: 400 + 80 at ratio 2 from a top of
    // 140 gives 1100.
    const double bottom = (document.GetResourceChartHeight() + chartHeight) * ry + top;
    for (const auto &[from, to] : spans)
        mode.canvas->rectangle(
            TIntRect {TruncToPixel(from.x * rx), TruncToPixel(top), TruncToPixel(to.x * rx), TruncToPixel(bottom)});
}

void Tpertgrid::DrawRestPeriods(
    const TPosition2D &p1, double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || !document.HasRestPeriods())
        return;
    // Held in a local until the method returns, so that it outlives the drawing of the rectangles,
    // although nothing reads it.
    const auto clip
        = document.CreateChartClip(canvas, ScreenPixelsToMm(p1.y), document.ToPageYMm(ScreenPixelsToMm(chartHeight)));
    SelectRestBrush(mode);
    canvas->setBackgroundColor(document.GetBackgroundColor(mode.kind));
    TPageFrameDocument::TSpans spans;
    document.GetRestPeriodSpans(spans);
    DrawPeriodRects(spans, p1, chartHeight, document, mode);
}

// Unlike the rest periods these are drawn without a chart clip. An empty span list draws nothing
// but still changes the canvas pen and brush.
void Tpertgrid::DrawResourcePeriods(
    const TPosition2D &p1, double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TPageFrameDocument::TSpans spans;
    document.GetResourcePeriodSpans(spans);
    SelectResourcePeriodBrush(mode);
    DrawPeriodRects(spans, p1, chartHeight, document, mode);
}

// Encloses the top rows, chart, resource chart, bottom rows and a bottom explanation block. Any
// new block stacked into the page height must be added to the sum for bottom, or the frame cuts
// through it.
void Tpertgrid::DrawOuterFrame(const TPosition2D &origin, double drawingRight, double chartHeight,
    const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || borderWidth == 0)
        return;
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    const double w = borderWidth * mode.DpiRatio();
    SetSolidPen(canvas, GetBorderColor(mode), w);
    const double top = TruncToPixel(origin.y * ry - w / 2.0);
    const double left = origin.x * rx - w / 2.0;
    const double right = drawingRight * rx;
    // At ratio 1 with border 2, origin 10, scales of 60 and 40, chart 400, resource chart 80 and
    // explanation 50, the sum is 640 and half the pen makes it 641.
    const double bottom = w / 2.0
        + ry
            * (GetTopScaleHeight() + origin.y + chartHeight + document.GetResourceChartHeight() + GetBottomScaleHeight()
                + GetExplainBottomHeight());
    Line(canvas, left, top, right, top);
    Line(canvas, right, top, right, bottom);
    Line(canvas, left, top, left, bottom);
    Line(canvas, right, bottom, left, bottom);
}

// Closes the chart area at its right edge, over the chart height alone. x is in millimetres from
// the start, while top and chartHeight are screen pixels until the line is drawn.
void Tpertgrid::DrawGanttScaleEnd(
    double chartHeight, const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double x = document.GetRightEdge(ScreenPixelsToMm(document.GetLeftOrigin()));
    const double top = GetChartTop(document);
    SetSolidPen(canvas, GetFrameLineColor(mode), ScreenToCanvasPixelsXViaMm(canvas, document.GetGanttFrameLineWidth()));
    LineMm(canvas, x, ScreenPixelsToMm(top), x, ScreenPixelsToMm(top + chartHeight));
}
