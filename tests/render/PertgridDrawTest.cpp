/*
 * Checks what the time-scale frame puts on a canvas by reading back recorded strokes, texts and
 * rectangles instead of pixels. Tests set up the fake document, the row flags or the view mode,
 * run drawing methods of the grid, and pick records out by operation name and pen colour. Records
 * pile up over several calls until the canvas is cleared, so a test that counts strokes has to
 * clear between passes. Records hold whole pixels while many drawing arguments are millimetres,
 * hence the conversions and the one-pixel tolerances.
 */
#include "ScaleRowFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PageFrameDrawTest : public ::testing::Test
{
protected:
    PageFrameDrawTest()
    {
        document.SetDayWidthMm(5.0);
        // Apart from the frame lines.
        document.grid.screenColors[0] = 0x0000AA;
    }

    Tpertgrid &grid() { return document.grid; }

    // Selects by pen colour alone and keeps the drawing order, so callers can index the result.
    // Two parts drawn in one colour cannot be told apart here, which is why tests give the part
    // they look for its own colour.
    std::vector<TCanvasRecord> linesIn(std::int32_t color) const
    {
        std::vector<TCanvasRecord> found;
        for (const TCanvasRecord &r : c.canvas.recordsOf(QStringLiteral("lineTo")))
            if (r.pen.color == color)
                found.push_back(r);
        return found;
    }
    // The arguments are start x, start y, end x, end y in whole pixels, so an exact comparison is
    // enough.
    static bool isVertical(const TCanvasRecord &r) { return r.args[0] == r.args[2]; }

    // The chart's left edge at the document's origin height.
    TPosition2D p0() const { return TPosition2D(document.leftOrigin, document.origin.y); }
    double chartRightPx() const
    {
        return document.DateToX(document.leftOrigin, document.calendar.GetStartDate() + document.scaleDays);
    }
    void drawPass(double chartHeightMm = 50.0)
    {
        grid().Draw(p0(), chartHeightMm, true, true, lines, document, c.mode);
    }

    FakeScaleDocument document;
    ScaleRowCanvas c;
    TGridLine lines;
};

TEST_F(PageFrameDrawTest, WithoutTopRowsNothingIsDrawnAboveTheChart)
{
    grid().SetTopScaleFlags({});
    EXPECT_EQ(grid().GetTopScaleHeight(), 0.0);
    EXPECT_EQ(grid().GetChartTop(document), document.origin.y);
    for (TViewMode viewMode : {TViewMode::Gantt, TViewMode::TimeScaledNetwork}) {
        document.viewMode = viewMode;
        grid().DrawTopScaleRows(ScreenPixelsToMm(document.origin.y), document, true, lines, c.mode);
    }
    // One check after the loop covers both view modes, because nothing clears the canvas between
    // them.
    EXPECT_TRUE(c.canvas.records().empty());
    EXPECT_EQ(document.ganttHeaders, 0);

    // Reset brings back top rows that together measure 60, so the Gantt header is drawn once and
    // the chart top moves down by that much.
    grid().Reset();
    document.viewMode = TViewMode::Gantt;
    grid().DrawTopScaleRows(ScreenPixelsToMm(document.origin.y), document, true, lines, c.mode);
    EXPECT_EQ(document.ganttHeaders, 1);
    EXPECT_EQ(grid().GetChartTop(document), document.origin.y + 60.0);
}

TEST_F(PageFrameDrawTest, OnlyTheTopRowsFeedTheGridLines)
{
    TScaleSideFlags dayOnly;
    dayOnly.day = true;
    grid().SetTopScaleFlags({});
    grid().SetBottomScaleFlags(dayOnly);
    drawPass();
    EXPECT_TRUE(lines.gridLines.empty());
    // The bottom row did draw its texts, so the empty grid-line list above does not merely mean
    // that nothing was drawn.
    EXPECT_FALSE(c.texts().isEmpty());

    grid().SetTopScaleFlags(dayOnly);
    drawPass();
    EXPECT_FALSE(lines.gridLines.empty());
}

TEST_F(PageFrameDrawTest, WeekdayRowShowsWeekdaysAndMonthsKnowTheirOwnSidesYearRow)
{
    TScaleSideFlags weekdays;
    weekdays.weekday = true;
    // Day mode 0 prints day numbers in a plain day row, so a weekday name here can only come from
    // the weekday flag.
    grid().scaleGridSet.dayMode = 0;
    grid().SetTopScaleFlags(weekdays);
    grid().SetBottomScaleFlags({});
    grid().DrawTopScaleRows(ScreenPixelsToMm(document.origin.y), document, false, lines, c.mode);
    // 1 May 2024 is a Wednesday.
    EXPECT_TRUE(c.texts().contains(QStringLiteral("三")));

    c.canvas.clear();
    document.SetDayWidthMm(3.6);
    document.scaleDays = 31.0;
    TScaleSideFlags yearAndMonth;
    yearAndMonth.year = true;
    yearAndMonth.month = true;
    TScaleSideFlags month;
    month.month = true;
    // Only the top side has a year row. The bottom month row must look at its own side's flags and
    // print 2024.5; going by the top flags it would print a bare 5.
    grid().SetTopScaleFlags(yearAndMonth);
    grid().SetBottomScaleFlags(month);
    grid().DrawBottomScaleRows(300.0, true, true, c.mode, document);
    EXPECT_TRUE(c.texts().contains(QStringLiteral("2024.5")));
}

TEST_F(PageFrameDrawTest, DateLinesOnlyInTheTimeScaledViews)
{
    for (TViewMode viewMode : {TViewMode::Gantt, TViewMode::TimeScaledLogicNetwork, TViewMode::LogicNetwork,
             TViewMode::ResourceChart, TViewMode::SingleCodeNetwork, TViewMode::TimeScaledNetwork,
             TViewMode::SlopeChart, TViewMode::ManagementCurve}) {
        c.canvas.clear();
        document.viewMode = viewMode;
        drawPass();
        const bool drawn = viewMode == TViewMode::TimeScaledLogicNetwork || viewMode == TViewMode::TimeScaledNetwork
            || viewMode == TViewMode::SlopeChart || viewMode == TViewMode::ManagementCurve;
        // Two lines with three strokes for each of their four end marks.
        EXPECT_EQ(linesIn(FakeScaleDocument::CriticalColor).size(), drawn ? 14u : 0u) << ViewModeToFile(viewMode);
    }

    c.canvas.clear();
    document.viewMode = TViewMode::TimeScaledNetwork;
    // With this setting at 0 the two date lines lose their end marks and the critical colour, but
    // they are still drawn.
    grid().scaleGridSet.startEndLines = 0;
    drawPass(50.0);
    EXPECT_TRUE(linesIn(FakeScaleDocument::CriticalColor).empty());
    // Unmarked, in the frame-line colour, from below the top rows through the chart.
    const int top = int(grid().GetTopScaleHeight() + document.origin.y);
    const int bottom = int(top + MmToScreenPixels(50.0));
    int spanning = 0;
    // Other strokes share the frame-line colour, so the two date lines are recognised by position:
    // vertical and reaching from the chart's top to its bottom.
    for (const TCanvasRecord &r : linesIn(grid().screenColors[2]))
        spanning += isVertical(r) && std::abs(r.args[1] - top) <= 1 && std::abs(r.args[3] - bottom) <= 1;
    EXPECT_EQ(spanning, 2);
}

TEST_F(PageFrameDrawTest, VanguardLineBendsThroughTheWorksInProgress)
{
    document.gantt.VanguardScreenColor = 0x00FFFF;
    const TPosition2D at(document.leftOrigin, document.origin.y);
    grid().DrawVanguardLine(at, 200.0, 5.0, document, c.mode);
    std::vector<TCanvasRecord> vanguard = linesIn(0x00FFFF);
    // The date line with its six mark strokes, then the line itself, straight.
    ASSERT_EQ(vanguard.size(), 8u);
    const int x = vanguard[0].args[0];
    // Without progress points the vanguard line has nothing to bend to and covers the date line
    // exactly.
    EXPECT_EQ(vanguard.back().args, vanguard[0].args);
    EXPECT_EQ(vanguard.back().pen.width, 2);
    EXPECT_NEAR(x, document.DayOffsetToX(at.x, 5.0), 1.0);

    c.canvas.clear();
    // One point splits the straight stroke in two, from the date line's top to (150, 120) and on
    // to its bottom, so the count goes from 8 to 9.
    document.progressPoints = {TPosition2D(150.0, 120.0)};
    grid().DrawVanguardLine(at, 200.0, 5.0, document, c.mode);
    vanguard = linesIn(0x00FFFF);
    ASSERT_EQ(vanguard.size(), 9u);
    EXPECT_EQ(vanguard[7].args, (std::vector<int> {x, vanguard[0].args[1], 150, 120}));
    EXPECT_EQ(vanguard[8].args, (std::vector<int> {150, 120, x, vanguard[0].args[3]}));
}

TEST_F(PageFrameDrawTest, HatchingNeedsPeriods)
{
    drawPass();
    EXPECT_TRUE(c.canvas.recordsOf(QStringLiteral("rectangle")).empty());
    EXPECT_EQ(document.chartClips, 0);

    // Only the x values of a span matter for the checks below. The height 0 does not reach the
    // rectangle, whose top comes from the frame.
    document.restSpans = {{TPosition2D(200.0, 0.0), TPosition2D(240.0, 0.0)}};
    document.resourceSpans = {{TPosition2D(300.0, 0.0), TPosition2D(330.0, 0.0)}};
    c.canvas.clear();
    drawPass();
    const std::vector<TCanvasRecord> rects = c.canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(document.chartClips, 1);
    EXPECT_EQ(rects[0].args[0], 200);
    EXPECT_EQ(rects[0].args[2], 240);
    EXPECT_EQ(rects[0].brush, (TCanvasBrush {0x808080, brushstyle::bsBDiagonal}));
    EXPECT_EQ(rects[0].backgroundColor, 0xFFFFFF);
    EXPECT_EQ(rects[1].args[0], 300);
    EXPECT_EQ(rects[1].brush, (TCanvasBrush {0x808080, brushstyle::bsFDiagonal}));
    // Below the top rows, down through the chart and the resource chart.
    EXPECT_EQ(rects[0].args[1], int(grid().GetTopScaleHeight() + document.origin.y));

    struct Case
    {
        int kind;
        std::int32_t rest;
        std::int32_t resource;
    };
    for (const Case &k : {Case {6, 0x000000, 0x000000}, Case {2, 0x123456, 0x123456}}) {
        c.mode.kind = k.kind;
        // The preset colour shows whether the brush colour is replaced: kind 6 turns it black,
        // while kind 2 leaves 0x123456 and the resource brush changes only the style.
        c.canvas.setBrush({0x123456, 0});
        grid().SelectRestBrush(c.mode);
        EXPECT_EQ(c.canvas.brush().color, k.rest) << k.kind;
        grid().SelectResourcePeriodBrush(c.mode);
        EXPECT_EQ(c.canvas.brush(), (TCanvasBrush {k.resource, brushstyle::bsFDiagonal})) << k.kind;
    }
}

TEST_F(PageFrameDrawTest, TopBorderMarginLineNeedsRoomBeforeTheRightEdge)
{
    const double xm = chartRightPx() + grid().rightMargin;
    const double y = document.origin.y;
    // Border strokes share this colour, so the margin line is told apart by its one-pixel pen and
    // its place within a pixel of xm.
    auto marginLines = [&] {
        int count = 0;
        for (const TCanvasRecord &r : linesIn(grid().screenColors[0]))
            count += isVertical(r) && r.pen.width == 1 && std::abs(r.args[0] - xm) <= 1.0;
        return count;
    };
    // With 50 pixels left before the drawing's right edge the margin line appears; with half a
    // pixel it is left out.
    for (const auto &[room, expected] : {std::pair {50.0, 1}, std::pair {0.5, 0}}) {
        c.canvas.clear();
        document.drawingRight = xm + room;
        grid().DrawBorder(y, ScreenPixelsToMm(chartRightPx()), document, c.mode);
        EXPECT_EQ(marginLines(), expected) << room;
        // Left, top and right edges, never a bottom edge, and the label column's edge.
        EXPECT_EQ(linesIn(grid().screenColors[0]).size(), 4u + expected) << room;
    }
}

TEST_F(PageFrameDrawTest, ZeroBorderWidthDropsTheOuterFrameAndBottomBorders)
{
    grid().borderWidth = 0;
    const std::int32_t border = grid().screenColors[0];
    grid().DrawOuterFrame(document.origin, document.drawingRight, 400.0, document, c.mode);
    grid().DrawBottomScaleRows(400.0, true, true, c.mode, document);
    EXPECT_TRUE(linesIn(border).empty());

    // Unlike the two calls above, the top border is still stroked at width 0, so the pen width is
    // checked and not the absence of lines.
    grid().DrawBorder(document.origin.y, ScreenPixelsToMm(chartRightPx()), document, c.mode);
    const std::vector<TCanvasRecord> top = linesIn(border);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0].pen.width, 0);

    c.canvas.clear();
    grid().borderWidth = 4;
    grid().DrawOuterFrame(document.origin, document.drawingRight, 400.0, document, c.mode);
    const std::vector<TCanvasRecord> frame = linesIn(border);
    ASSERT_EQ(frame.size(), 4u);
    // The frame lies half a pen outside the origin: a pen of 4 and an origin height of 30 put the
    // top edge at 28. The top edge is recorded first and the bottom edge last.
    EXPECT_EQ(frame[0].args, (std::vector<int> {18, 28, 900, 28}));
    // Bottom: half the pen below the rows, the chart and the bottom rows.
    const int bottom = int(2.0 + 60.0 + 30.0 + 400.0 + 40.0);
    EXPECT_EQ(frame[3].args, (std::vector<int> {900, bottom, 18, bottom}));
}

TEST_F(PageFrameDrawTest, ExplanationBlockPlacementAndHitTest)
{
    document.explainBox = TRectdb(10.0, 10.0, 100.0, 50.0);
    struct Case
    {
        int placement;
        TPosition2D point;
        bool hit;
    };
    // Only placement 2 accepts hits, and the box edges do not count as inside: x = 10 on the left
    // edge and y = 50 on the bottom edge both miss.
    for (const Case &k : {Case {0, {50, 30}, false}, Case {1, {50, 30}, false}, Case {2, {50, 30}, true},
             Case {2, {10, 30}, false}, Case {2, {50, 50}, false}}) {
        grid().explain.Placement = k.placement;
        EXPECT_EQ(grid().IsPointInExplain(document, k.point), k.hit) << k.placement << " " << k.point.x;
    }

    grid().explain.Placement = 1;
    drawPass();
    ASSERT_EQ(document.explainAtRight.size(), 1u);
    EXPECT_NEAR(MmToScreenPixels(document.explainAtRight[0].x), chartRightPx() + grid().rightMargin, 0.01);
    EXPECT_NEAR(MmToScreenPixels(document.explainAtRight[0].y), document.origin.y - 2.5, 0.01);

    // Printing the Gantt chart page by page places the block itself.
    document.viewMode = TViewMode::Gantt;
    document.gantt.ScaleOnEveryPage = true;
    document.gantt.ExplainPerScale = true;
    c.mode.kind = 8;
    EXPECT_FALSE(grid().IsExplainDrawnAtRight(document, c.mode));
    c.mode.kind = 6;
    EXPECT_TRUE(grid().IsExplainDrawnAtRight(document, c.mode));

    grid().explain.Placement = 2;
    document.viewMode = TViewMode::TimeScaledNetwork;
    drawPass(50.0);
    ASSERT_EQ(document.explainAtBottom.size(), 1u);
    EXPECT_NEAR(MmToScreenPixels(document.explainAtBottom[0].y), MmToScreenPixels(50.0) + document.origin.y, 0.01);
}

} // namespace
