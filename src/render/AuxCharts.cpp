/*
 * Paints the project management curve and the schedule slope chart on one common base: page frame
 * with grid and title, then a percent axis placed from the chart's corner. Frame positions are in
 * screen pixels while curves and axis use millimetres, so ChartCorner converts between them. The
 * curves come from series the document builds; the slope lines come from the document's draw
 * lists, which are read under a lock and may still be filling. Later calls paint over earlier
 * ones.
 */
#include "render/AuxCharts.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "model/AuxChartSets.h"
#include "model/ResListdt.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraChartServices.h"
#include "network/PertgraFrameDocument.h"
#include "render/ChartTitle.h"
#include "render/GridLine.h"

#include <QStringList>

#include <limits>

namespace {

// The page frame of a chart of `heightMm` standing `gapMm` below the top scale
// rows, with its grid lines and the chart's title; returns the frame's left point.
TPosition2D DrawChartFrame(
    const Tpertgra &document, const TPrjTitle &title, double heightMm, double gapMm, const TPertDrawMode &mode)
{
    const TPosition2D origin = document.GetOrigin();
    const TPosition2D left(document.GetLeftOrigin(), origin.y);
    const double frameHeight = heightMm + gapMm;
    const TPertgraFrameDocument frameDocument(document);
    const Tpertgrid *grid = document.GetCurrentGrid();
    TGridLine lines;
    // The lines are built first because both drawing calls below take them.
    grid->BuildGridLines(left, frameHeight, frameDocument, lines);
    grid->Draw(left, frameHeight, true, true, lines, frameDocument, mode);
    grid->DrawGridLinesOnCanvas(lines, mode);
    DrawAuxChartTitle(
        title, origin, document.GetDrawingWidth(), document.GetBorderWidth(), document.GetBorderColor(mode), mode);
    return left;
}

// The chart's top-left corner in millimetres.
TPosition2D ChartCorner(const Tpertgra &document, const TPosition2D &left, double gapMm)
{
    // gapMm is added after the conversion because it is already in millimetres, unlike the frame
    // point and the scale height.
    return TPosition2D(ScreenPixelsToMm(left.x), ScreenPixelsToMm(left.y + document.GetTopScaleHeight()) + gapMm);
}

void DrawPercentScale(
    const Tpertgra &document, const TPosition2D &cornerMm, double heightMm, int divisions, const TPertDrawMode &mode)
{
    const TPertgraChartServices services(document);
    DrawPercentAxis(services, cornerMm, heightMm, divisions, mode);
}

// Second colour on the screen, first colour in print colours; width scaled to the device.
void SelectCurvePen(const TLcPenStyle &style, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const std::int32_t color = mode.IsOffScreenOutput() ? style.printColor : style.screenColor;
    mode.canvas->setPen(TCanvasPen {color, TruncToPixel(mode.ScaleByDpi(style.width)), style.style, TPenMode::Copy});
}

} // namespace

void DrawAuxChartTitle(const TPrjTitle &title, const TPosition2D &origin, double width, double borderWidth,
    std::int32_t borderColor, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double left = mode.ScreenToDeviceX(origin.x);
    const double right = mode.ScreenToDeviceX(origin.x + width);
    const double y = mode.ScreenToDeviceY(origin.y);
    const double d = mode.MmToDeviceY(title.FrameDistance);
    // Keeps the brush's colour and changes only its style.
    SelectCanvasBrush(canvas, TCanvasBrush {canvas->brush().color, 1});
    canvas->setFont(title.Font.Font());
    // Kind 0 takes the screen colour even for off-screen output; another kind that is not
    // off-screen output keeps 0.
    std::int32_t color = 0;
    if (mode.kind == 0)
        color = title.ScreenColor;
    else if (mode.IsOffScreenOutput())
        color = title.PrintColor;
    canvas->setTextColor(color);
    QStringList lines;
    for (const QString &line : title.Lines)
        lines.append(line);
    // The text goes first because the frame needs the block height, which is known only once the
    // lines are written.
    const double blockHeight = charttitle::WriteLinesUpwards(canvas, lines, left, right, y - d);
    // The border width comes in screen pixels: 2 at a DPI ratio of 3 becomes 6 device pixels.
    const double s = borderWidth * mode.DpiRatio();
    if (title.Frame)
        charttitle::DrawFrame(canvas, left, right, y, blockHeight, d, s, borderColor);
    if (title.Underline)
        charttitle::DrawUnderline(mode, left, right, y, s, borderColor);
}

void DrawProjectManagementCurve(const Tpertgra &document, const TPertDrawMode &mode)
{
    const TProjectLineSet &curves = document.PertgraSetRef().ProjectLine;
    const double h = curves.ScaleLineHeight;
    const double g = curves.TopDistance;
    const TPosition2D left = DrawChartFrame(document, curves.Title, h, g, mode);
    const TPosition2D corner = ChartCorner(document, left, g);
    DrawPercentScale(document, corner, h, curves.ScaleCount, mode);

    // One total and one height serve all the curves, so they can be compared on the same percent
    // axis.
    const double total = document.GetTotalQuantity();
    // The pen is selected before each series because DrawCurveSeries draws with whatever pen the
    // canvas holds.
    const auto curve = [&](const TLcPenStyle &pen, const TResListdt &series) {
        SelectCurvePen(pen, mode);
        DrawCurveSeries(document, corner, h, total, series, mode);
    };
    if (curves.ShowPlan) {
        TResListdt series;
        document.BuildQuantitySeries(series, 0);
        curve(curves.PlanPen, series);
    }
    if (curves.ShowEsLs) {
        // Two curves with one pen, from date modes 1 and 2; the plan above uses mode 0. Each
        // starts from an empty series.
        for (int dateMode : {1, 2}) {
            TResListdt series;
            document.BuildQuantitySeries(series, dateMode);
            curve(curves.EsLsPen, series);
        }
    }
    // Drawn last, so the actual curve lies over the others where they cross.
    if (curves.ShowActual) {
        TResListdt series;
        document.BuildActualYieldSeries(series);
        curve(curves.ActualPen, series);
    }
}

void DrawCurveSeries(const Tpertgra &document, const TPosition2D &originMm, double heightMm, double total,
    const TResListdt &series, const TPertDrawMode &mode)
{
    TResListdt cumulative;
    series.MakeCumulative(cumulative);
    std::vector<TPosition2D> points;
    // The points are built from the chart's bottom-left corner, and y grows downwards: a top of 40
    // mm and a height of 100 mm give a base at 140 mm.
    document.BuildResourceCurvePoints(
        cumulative, TPosition2D(originMm.x, originMm.y + heightMm), total, heightMm, points);
    DrawPolylineMm(points, mode);
}

void DrawScheduleSlopeChart(const Tpertgra &document, const TPertDrawMode &mode)
{
    // An empty document gets not even the frame or title, whereas the management curve has no such
    // test.
    if (document.IsEmpty())
        return;
    const TXielvgraSet &slope = document.PertgraSetRef().Xielvgra;
    const double h = slope.Height;
    const double g = slope.TopDistance;
    const TPosition2D left = DrawChartFrame(document, slope.Title, h, g, mode);
    // The clip band opens at the frame's top, above the scale rows, and ends h + g below them.
    DrawSlopeWorks(document, ScreenPixelsToMm(document.GetOrigin().y), document.ToPageYMm(h + g), mode);
    DrawPercentScale(document, ChartCorner(document, left, g), h, slope.ScaleCount, mode);
    // The resource chart starts where the slope chart ends, at the same h + g below the scale
    // rows.
    if (slope.ShowResourceChart)
        document.DrawResourceChart(document.OffsetBelowTopScale(left, MmToScreenPixels(h + g)), mode);
    document.DrawAnnotations(mode);
    document.DrawPictures(mode);
}

void DrawSlopeWorks(const Tpertgra &document, double topMm, double bottomMm, const TPertDrawMode &mode)
{
    // The clip is not read again but must stay in a named variable, so that it lasts until both
    // lists are drawn. Critical works come second and lie over the normal ones.
    const auto clip = document.CreateChartClip(mode.canvas, topMm, bottomMm);
    DrawSlopeWorkList(document, document.GetNormalDrawList(), mode);
    DrawSlopeWorkList(document, document.GetCriticalDrawList(), mode);
}

void DrawSlopeWorkList(const Tpertgra &document, const TDrawEdgeList &list, const TPertDrawMode &mode)
{
    // The lines need the whole list; a pass that ended without completing it
    // leaves what it published.
    for (;;) {
        std::int32_t count = 0;
        {
            // The lock ends with this block, before the wait; holding it while waiting would keep
            // out the pass that fills the list.
            const auto lock = document.LockDrawLists();
            if (list.IsComplete())
                break;
            count = list.GetCount();
        }
        // The count seen under the lock goes along, so the wait can be judged against it. A false
        // result ends the loop with the list as far as it got.
        if (!document.WaitForDrawList(list, count))
            break;
    }
    std::vector<Tedge *> works;
    {
        // Only the pointers are copied under the lock, and the drawing runs without it. The works
        // are not owned here and must outlive the loop below.
        const auto lock = document.LockDrawLists();
        for (std::int32_t i = 0; i < list.GetCount(); ++i)
            works.push_back(list.GetAt(i));
    }
    for (const Tedge *work : works)
        work->DrawSlopeLine(mode, document);
}
