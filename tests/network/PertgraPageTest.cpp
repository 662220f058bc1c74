/*
 * Checks the sizes, scales and positions that a network document derives from its settings, at a
 * fixed 96 dpi so that the pixel figures can be written out by hand. Each fixture test starts from
 * a fresh nine-day network, picks a view mode, changes a few settings and reads the results back
 * through the document. The view mode comes first because it decides which frame parts count and
 * whether the chart's or the Gantt chart's axis and lists are used. Chart lengths mix units: some
 * getters return millimetres and others screen pixels, so the expectations convert between them.
 * Several tests carry state from one step to the next, so their order matters.
 */
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A nine-day network at origin (30, 40) with a band column of 12; the network frame
// has its defaults: three top rows and two bottom rows of 20, label column 60,
// margins 60 above and below and 50 at the right, border 5.
class PageGeometry : public ::testing::Test
{
protected:
    // The single work runs from day 0 to day 9, which gives the nine-day finish used in the width
    // and zoom figures. It sits in row 2, so the chart is two row steps of 50 high, the 2 * 50 in
    // the height test.
    void SetUp() override
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(9);
        net.work(a, b, 0, 9)->SetRow(2);
        net.recalculate();
        net.doc.SetNetworkOrigin(TPosition2D(30, 40));
        net.doc.SetBandColumnWidth(12);
    }

    // GetFinishX returns millimetres while the drawing widths are pixels, hence the conversion
    // before the two are added.
    double Finish() const { return MmToScreenPixels(net.doc.GetFinishX()); }

    // Members are built in declaration order and destroyed in reverse, so the 96 dpi setting is in
    // force before the network exists and until it is gone. Moving it below the network would
    // build the document at whatever dpi was set before.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};

TEST_F(PageGeometry, TopOriginAndDrawingWidthPerViewMode)
{
    struct Case
    {
        int mode;
        bool gridShown;
        double top;
        double width; // without the finish x
    };
    // The sums keep their parts visible. Mode 5 with the frame has its top at 160: origin 40,
    // margin 60 and three top rows of 20. Hiding the frame drops the top rows and leaves 100. Mode
    // 6 has no top rows even with the frame shown, and mode 8 starts right at the origin, 40. Only
    // mode 5 with the frame counts the band column of 12.
    for (const Case c :
        {Case {5, true, 40 + 60 + 60, 12 + 60 + 50}, {5, false, 40 + 60, 7 + 50}, {1, false, 40 + 60, 7 + 50},
            {3, true, 40 + 60 + 60, 60 + 50}, {6, true, 40 + 60, 60 + 50}, {8, true, 40, 60 + 50}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " frame " << c.gridShown);
        net.doc.SetViewMode(ViewModeFromFile(c.mode));
        ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = c.gridShown; });
        EXPECT_DOUBLE_EQ(net.doc.GetTopOrigin(), c.top);
        EXPECT_NEAR(net.doc.GetDrawingWidth(), c.width + Finish(), 1e-9);
    }
}

TEST_F(PageGeometry, WidthsOfTheLogicSingleCodeAndGanttViews)
{
    net.doc.SetViewMode(TViewMode::LogicNetwork);
    // Here the width follows the node moved to x 400 and not the finish date. The node's x
    // includes the origin, so 30 is taken off: 7 + 400 - 30 + 50 = 427.
    net.doc.GetVertex(1)->SetPosition(400, 0);
    EXPECT_NEAR(net.doc.GetDrawingWidth(), 7 + 400 - 30 + 50, 1e-6);
    net.doc.SetViewMode(TViewMode::SingleCodeNetwork);
    EXPECT_NEAR(net.doc.GetDrawingWidth(), MmToScreenPixels(30), 1e-9);
    EXPECT_NEAR(net.doc.GetDrawingBottom(), MmToScreenPixels(50), 1e-9);

    // The Gantt width adds the table columns, given in millimetres, to the chart up to the finish
    // and a right margin in pixels. Only the column needs converting, 10 mm being about 37.8
    // pixels.
    TGanttShowData column;
    column.width = 10;
    net.doc.GetGantt().columns = {column};
    net.doc.GetGanttGrid()->rightMargin = 30;
    net.doc.SetViewMode(TViewMode::Gantt);
    EXPECT_NEAR(net.doc.GetDrawingWidth(), MmToScreenPixels(10) + Finish() + 30, 1e-9);
}

TEST_F(PageGeometry, HeightsAroundTheChart)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    EXPECT_DOUBLE_EQ(net.doc.GetNetworkHeight(), 2 * 50 + 60 + 60);
    EXPECT_DOUBLE_EQ(net.doc.GetDrawingBottom(), net.doc.GetNetworkHeight());
    // Three top rows of 20 give 60 and two bottom rows give 40. Together they are what the chart
    // frame adds to a height of 100 below, giving 200.
    EXPECT_DOUBLE_EQ(net.doc.GetTopScaleHeight(), 60);
    EXPECT_DOUBLE_EQ(net.doc.GetBottomScaleHeight(), 40);
    // No resource rows yet: the resource chart takes no height.
    EXPECT_DOUBLE_EQ(net.doc.AddChartFrameHeights(100), 200);
    net.doc.GetNetworkGrid()->explain.Placement = 2;
    EXPECT_DOUBLE_EQ(net.doc.AddPageFrameHeights(100), 350);
    EXPECT_DOUBLE_EQ(net.doc.GetPageBottom(), 40 + net.doc.AddPageFrameHeights(net.doc.GetNetworkHeight()));
    // No later line in this test shows the frame again, so the remaining view modes are measured
    // with it hidden.
    ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = false; });
    EXPECT_DOUBLE_EQ(net.doc.GetTopScaleHeight(), 0);
    EXPECT_DOUBLE_EQ(net.doc.GetBorderWidth(), 0);

    net.doc.SetViewMode(TViewMode::LogicNetwork);
    EXPECT_DOUBLE_EQ(net.doc.AddPageFrameHeights(100), 100);
    net.doc.SetViewMode(TViewMode::SlopeChart);
    EXPECT_NEAR(net.doc.GetDrawingBottom(), MmToScreenPixels(125), 1e-9);
    net.doc.SetViewMode(TViewMode::SingleCodeNetwork);
    EXPECT_DOUBLE_EQ(net.doc.GetFrameLineWidth(), 0);
    net.doc.SetViewMode(TViewMode::ResourceChart);
    // The line width is returned in millimetres, so one pixel at 96 dpi is about 0.26.
    EXPECT_NEAR(net.doc.GetFrameLineWidth(), ScreenPixelsToMm(1), 1e-12);
}

TEST_F(PageGeometry, PageWidthKeepsTheRoomOfTheEndMarker)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    Tpertgrid &frame = *net.doc.GetNetworkGrid();
    frame.rightMargin = 20;
    // The 5 is the frame's border. With a right margin of 20 the page is 17 pixels wider than
    // drawing plus border, because 37 pixels are kept free at the right. A margin of 50 already
    // covers that room and nothing is added.
    const double plain = ScreenPixelsToMm(net.doc.GetDrawingRight() + 5);
    EXPECT_NEAR(net.doc.GetPageWidthMm(), plain + ScreenPixelsToMm(37 - 20), 1e-9);
    frame.rightMargin = 50;
    // The drawing's right edge is read again because it moves with the margin; the earlier value
    // belongs to a margin of 20.
    EXPECT_NEAR(net.doc.GetPageWidthMm(), ScreenPixelsToMm(net.doc.GetDrawingRight() + 5), 1e-9);

    // An annotation further right widens the page.
    auto note = std::make_unique<TBiaoZhu>();
    note->position = TPosition2D(5000, 10);
    // Read before the move below, which hands the note to the document and leaves the local
    // pointer null.
    const double noteRight = note->GetRightMm();
    net.doc.AppendNetworkAnnotation(std::move(note));
    EXPECT_DOUBLE_EQ(net.doc.GetPageWidthMm(), noteRight);
    net.doc.SetViewMode(TViewMode::ResourceChart);
    // A network annotation does not widen the page of the resource chart.
    EXPECT_LT(net.doc.GetPageWidthMm(), noteRight);
}

TEST(PrintScale, DecreasesOnlyByAStepBelowBothScales)
{
    Tpertgra doc;
    struct Case
    {
        int x, y, step, afterX, afterY;
    };
    // Both scales must be larger than the step or neither changes. With step 10, the pair 100 and
    // 10 stays because 10 is not above 10, while 100 and 11 become 90 and 1. The last pair must
    // stay at 10 and 100, since the increase below starts from it and expects 15 and 105.
    for (const Case c : {Case {100, 10, 10, 100, 10}, {100, 11, 10, 90, 1}, {10, 100, 10, 10, 100}}) {
        doc.PertgraSetRef().ShowStyle.PrintScaleX = c.x;
        doc.PertgraSetRef().ShowStyle.PrintScaleY = c.y;
        doc.DecreasePrintScale(c.step);
        EXPECT_EQ(doc.PertgraSetRef().ShowStyle.PrintScaleX, c.afterX);
        EXPECT_EQ(doc.PertgraSetRef().ShowStyle.PrintScaleY, c.afterY);
    }
    doc.IncreasePrintScale(5);
    EXPECT_EQ(doc.PertgraSetRef().ShowStyle.PrintScaleX, 15);
    EXPECT_EQ(doc.PertgraSetRef().ShowStyle.PrintScaleY, 105);
}

TEST_F(PageGeometry, ZoomLevelsSetTheirScaleOverTheRange)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    const double from = net.startDate() + 1;
    const double to = net.startDate() + 3;
    // The second figure is the expected scale in millimetres a day, while GetScaleAt returns
    // pixels a day. Level 7 has to stay last: its 3.7 is what the network axis must still show
    // after the Gantt zoom below.
    for (auto [level, scale] : {std::pair {1, 3.836}, {10, 0.37}, {15, 0.238}, {-1, 84.397}, {7, 3.7}}) {
        SCOPED_TRACE(level);
        net.doc.ZoomToLevel(from, to, level);
        EXPECT_NEAR(net.doc.GetScaleAt(to), MmToScreenPixels(scale), 1e-9);
    }
    // Five zooms over the same range leave one interval, so each replaced the one before it.
    EXPECT_EQ(net.doc.GetTimeAxis().Intervals.size(), 1u);
    // View mode 0 zooms the Gantt chart's axis.
    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.ZoomToLevel(from, to, 1);
    EXPECT_NEAR(net.doc.GetGantt().timeAxis.GetScaleAt(to, net.doc.GetCalendar()), MmToScreenPixels(3.836), 1e-9);
    EXPECT_NEAR(net.doc.GetTimeAxis().GetScaleAt(to, net.doc.GetCalendar()), MmToScreenPixels(3.7), 1e-9);
}

TEST_F(PageGeometry, ZoomInAndOutStepByTheProjectLength)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    const double from = net.startDate() + 1;
    const double to = net.startDate() + 3;
    const double s = net.doc.GetScaleAt(to); // 13.6 px a day, project length 9 days
    // The step is spread over the project length: 18 pixels over 9 days changes the scale by 2
    // pixels a day.
    net.doc.ZoomIn(from, to, 18);
    EXPECT_NEAR(net.doc.GetScaleAt(to), s + 2, 1e-9);
    net.doc.ZoomOut(from, to, 18);
    EXPECT_NEAR(net.doc.GetScaleAt(to), s, 1e-9);
    // A step past zero divides by 1.05 instead.
    net.doc.ZoomOut(from, to, 1000);
    EXPECT_NEAR(net.doc.GetScaleAt(to), s / 1.05, 1e-9);

    // A project no longer than 50 pixels at the scale keeps it.
    net.doc.AddNetworkScaleInterval(from, to, 5);
    net.doc.ZoomOut(from, to, 9);
    EXPECT_NEAR(net.doc.GetScaleAt(to), 5, 1e-9);
}

TEST(Zoom, AProjectWithoutLengthLeavesTheAxisAlone)
{
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    // A lone node gives a project of zero days. Sharing a zoom step out over that length would
    // divide by zero, so neither axis may gain an interval and the scale has to stay finite, in
    // the network and in the Gantt view alike.
    net.node(0);
    net.recalculate();
    for (int mode : {5, 0}) {
        net.doc.SetViewMode(ViewModeFromFile(mode));
        const double from = net.startDate() + 1;
        const double to = net.startDate() + 3;
        net.doc.ZoomIn(from, to, 10);
        net.doc.ZoomOut(from, to, 10);
        EXPECT_TRUE(net.doc.GetTimeAxis().Intervals.empty());
        EXPECT_TRUE(net.doc.GetGantt().timeAxis.Intervals.empty());
        EXPECT_TRUE(std::isfinite(net.doc.GetScaleAt(to)));
    }
}

TEST_F(PageGeometry, RowHeightStepsAndRowsUnderAPoint)
{
    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.IncreaseRowHeight(10);
    // In the Gantt view the step leaves the network's row height at 50.
    EXPECT_EQ(net.doc.GetShowStyle().RowHeight, 50);

    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    // A reference into the live settings, so each check below sees the current height without
    // fetching it again.
    const TPertShowStyle &style = net.doc.PertgraSetRef().ShowStyle;
    // Through the document, which waits for the pass the last step started.
    const auto setRowHeight = [&](std::int32_t height) {
        TPertShowStyle changed = net.doc.GetShowStyle();
        changed.RowHeight = height;
        net.doc.SetShowStyle(changed);
    };
    // A height of 900 drops to 400 and not to 890, and 10 stays because a step of 10 would leave
    // nothing. Only 50 takes the plain step to 40.
    for (auto [before, after] : {std::pair {900, 400}, {10, 10}, {50, 40}}) {
        setRowHeight(before);
        net.doc.DecreaseRowHeight(10);
        EXPECT_EQ(style.RowHeight, after);
    }
    // 300 is not raised any further.
    setRowHeight(300);
    net.doc.IncreaseRowHeight(10);
    EXPECT_EQ(style.RowHeight, 300);
    setRowHeight(50);
    net.doc.IncreaseRowHeight(10);
    EXPECT_EQ(style.RowHeight, 60);
    // The nodes follow the new height at once.
    EXPECT_NEAR(net.doc.GetVertex(0)->GetPosition().y, 160, 1e-9);

    // Puts the rows back 50 apart, with row 0 at y 160 and row 1 at 210, which the points below
    // rely on.
    setRowHeight(50);
    struct Case
    {
        double y;
        int up;
        int nearest;
    };
    // At y 180 the point is 0.4 rows down: rounded up that is row 1, to the nearest it is row 0.
    // At 185 it is exactly half way and the nearest row is 1. A point above the first row, such as
    // 150, gives row 0 and no negative number.
    for (const Case c : {Case {150, 0, 0}, {160, 0, 0}, {180, 1, 0}, {185, 1, 1}, {210, 1, 1}, {211, 2, 1}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(net.doc.RowAtYRoundedUp(TPosition2D(0, c.y)), c.up);
        EXPECT_EQ(net.doc.RowAtYNearest(TPosition2D(0, c.y)), c.nearest);
    }
}

TEST_F(PageGeometry, FinishDateAndScaleX)
{
    const double start = net.startDate();
    EXPECT_DOUBLE_EQ(net.doc.GetFinishDate(), start + 9);
    // A finish at midnight reads as the end of the day before.
    EXPECT_EQ(net.doc.GetFinishDateText(), net.doc.GetCalendar().FormatDate(start + 9 - 0.001 / 86400));
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    // Scale positions are millimetres from the start of the chart, without the origin; the origin
    // is the separate sum of 30, 12 and 60 pixels checked further down.
    const double perDay = ScreenPixelsToMm(net.doc.GetScaleAt(start));
    EXPECT_NEAR(net.doc.DateToScaleX(start + 2), 2 * perDay, 1e-9);
    EXPECT_NEAR(net.doc.GetFinishX(), 9 * perDay, 1e-9);
    EXPECT_NEAR(net.doc.GetRightEdge(4), 4 + 9 * perDay, 1e-9);
    EXPECT_NEAR(net.doc.GetScaleOriginXMm(), ScreenPixelsToMm(30 + 12 + 60), 1e-9);
    EXPECT_DOUBLE_EQ(net.doc.DateAfterDuration(start + 1, 2, 0), start + 3);
}

TEST_F(PageGeometry, ChartClipNarrowsTheCanvasUntilDeleted)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    TRecordingCanvas canvas;
    EXPECT_FALSE(canvas.clipRegion().has_value());
    {
        // The returned object owns the clip, so the inner braces matter: leaving them destroys it
        // and the canvas is unclipped again.
        const auto clip = net.doc.CreateChartClip(&canvas, 10, 20);
        ASSERT_TRUE(canvas.clipRegion().has_value());
        const QRect box = canvas.clipRegion()->boundingRect();
        EXPECT_EQ(box.left(), int(MmToScreenPixels(net.doc.GetLeftOriginMm())));
        EXPECT_EQ(box.top(), int(MmToScreenPixels(10)));
        // QRect::right() is one less than left plus width, so 1 is added back. The tolerance of
        // one pixel allows for the rounding to whole pixels.
        EXPECT_NEAR(box.right() + 1, MmToScreenPixels(net.doc.GetRightEdge(net.doc.GetLeftOriginMm())), 1.0);
    }
    EXPECT_FALSE(canvas.clipRegion().has_value());
}

TEST_F(PageGeometry, AnnotationsJoinTheListOfTheCurrentView)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    auto note = std::make_unique<TBiaoZhu>();
    // Anchors count days and rows, and offsets are pixels added to them. Row 1 lies at 160 + 50,
    // so the offset of 4 puts the box at y 214.
    note->anchorX = 2.0;
    note->offsetX = 3.0;
    note->anchorY = 1.0;
    note->offsetY = 4.0;
    net.doc.AddAnnotation(std::move(note));
    // Stops the test on a wrong size, since front() on an empty list is undefined.
    ASSERT_EQ(net.doc.GetAnnotations().size(), 1u);
    const TPosition2D at = net.doc.GetAnnotations().front()->position;
    // Box positions are screen pixels, as the document's anchor points.
    EXPECT_NEAR(at.x, net.doc.DayOffsetToScaleX(2) + 3, 1e-9);
    EXPECT_NEAR(at.y, 160 + 50 + 4, 1e-9);

    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.AddPicture(std::make_unique<TPertPicture>());
    EXPECT_EQ(net.doc.GetGantt().pictures.size(), 1u);
    // The picture went to the Gantt chart alone; the network's own list stays empty.
    EXPECT_TRUE(net.doc.GetPictures().empty());
}

} // namespace
