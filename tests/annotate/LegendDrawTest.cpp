/*
 * Draws legends onto a recording canvas and compares the recorded texts, lines, shapes and pens
 * with positions worked out by hand. One fixture sends a legend block through DrawLegend with a
 * small network document, and the other calls DrawGanttItems on a bare legend in a box given in
 * millimetres. In both, SetUp must attach the canvas to the draw mode before anything is drawn.
 * Records pile up on the canvas, so a test that compares several drawings clears it in between.
 */
#include "annotate/Pertexplain.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "network/NetworkFixture.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A legend at the page's top-left corner (0, 0 mm) on a 96 dpi recording canvas
// whose texts are 12 pixels high.
class LegendDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ten pixels a character and a height of 12 make the layout predictable. A row then takes
        // 12 + 1 pixels, so tops fall at 2, 15 and 28, and a sample line runs 6 pixels below its
        // row's top.
        canvas.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
        mode.Set(&canvas, 0, 100, 100);
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        block.ShowTuli = 1;
        // Placement 1 puts the legend at the right of the chart, where the block's Width sets its
        // width. Tests that need it below the chart switch to 2.
        block.Placement = 1;
    }

    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const TCanvasRecord &r : canvas.recordsOf("textOut"))
            texts.push_back(r.text);
        return texts;
    }

    // Returns the first record of the text, or nullptr when it was not drawn. The pointer goes
    // into the canvas's own records, so use it before the next clear or draw.
    const TCanvasRecord *TextRecord(const QString &text) const
    {
        for (const TCanvasRecord &r : canvas.records())
            if (r.op == "textOut" && r.text == text)
                return &r;
        return nullptr;
    }

    // Horizontal lines at height y.
    std::vector<TCanvasRecord> LinesAt(int y) const
    {
        // The arguments of a lineTo record are x1, y1, x2, y2, so indices 1 and 3 are the two
        // heights. Drawing order is kept, which lets a test tell a line from one painted over it.
        std::vector<TCanvasRecord> lines;
        for (const TCanvasRecord &r : canvas.recordsOf("lineTo"))
            if (r.args[1] == y && r.args[3] == y)
                lines.push_back(r);
        return lines;
    }

    // Gives the x of each vertical line in drawing order. These are the column separators.
    std::vector<int> VerticalLineXs() const
    {
        std::vector<int> xs;
        for (const TCanvasRecord &r : canvas.recordsOf("lineTo"))
            if (r.args[0] == r.args[2] && r.args[1] != r.args[3])
                xs.push_back(r.args[0]);
        return xs;
    }

    // Returns the width the legend takes up in millimetres, 0.0 when none is drawn.
    double Draw() { return block.DrawLegend(TPosition2D(0, 0), mode, net.doc); }

    // Members are built in declaration order, so the 96 dpi scope is in place before the net, the
    // canvas and the block exist and ends after they are gone.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    Tpertexplain block;
};

} // namespace

TEST_F(LegendDraw, NothingWithoutTheFlagOrInViewsWithoutALegend)
{
    block.ShowTuli = 0;
    EXPECT_EQ(Draw(), 0.0);
    block.ShowTuli = 1;
    for (int view : {2, 3, 4}) {
        net.doc.SetViewMode(ViewModeFromFile(view));
        EXPECT_EQ(Draw(), 0.0) << view;
    }
    // Nothing clears the canvas above, so this one check covers all four draws. The draw after it
    // shows that the zeros came from the flag and the view, not from the setup.
    EXPECT_TRUE(canvas.records().empty());
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    EXPECT_GT(Draw(), 0.0);
}

// Below the chart (2) the width comes from the legend and the height from the block; at the right
// (1) it is the other way round. A legend dimension of 1.0 on the side that counts makes both
// results 0.
TEST_F(LegendDraw, SizeTakesTheBlockDimensionOfItsPlacement)
{
    const struct
    {
        int placement;
        double legendWidth, legendHeight;
        double width, height; // screen pixels
    } cases[] = {
        {2, 150.0, 150.0, 150.0, 150.0 /* the block's Height */},
        {2, 1.0, 150.0, 0.0, 0.0},
        {1, 150.0, 80.0, 300.0 /* the block's Width */, 80.0},
        {1, 150.0, 1.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        block.Placement = c.placement;
        block.Tuli.Width = c.legendWidth;
        block.Tuli.Height = c.legendHeight;
        // Starting at -1 makes a call that leaves its outputs untouched fail, even in the rows
        // that expect 0.
        double w = -1, h = -1;
        block.GetLegendSize(w, h);
        EXPECT_NEAR(w, ScreenPixelsToMm(c.width), 1e-12) << c.placement << " " << c.legendWidth;
        EXPECT_NEAR(h, ScreenPixelsToMm(c.height), 1e-12) << c.placement << " " << c.legendWidth;
        if (c.width == 0.0) {
            canvas.clear();
            EXPECT_EQ(Draw(), 0.0);
            EXPECT_TRUE(canvas.records().empty());
        }
    }
}

TEST_F(LegendDraw, NetworkRowsWithSampleLinesBeforeTheColumnEdge)
{
    // At the right: W = 300, H = 150, rows from (2, 2), 13 apart.
    const double width = Draw();
    EXPECT_EQ(Texts(), (std::vector<QString> {"关键工作", "一般工作", "时差"}));
    EXPECT_EQ(TextRecord("关键工作")->args, (std::vector<int> {2, 2}));
    EXPECT_EQ(TextRecord("一般工作")->args, (std::vector<int> {2, 15}));
    const std::vector<TCanvasRecord> critical = LinesAt(8);
    ASSERT_FALSE(critical.empty());
    // The sample is 50 pixels long and ends 2 before the column edge: 300 - 2 = 298 and 298 - 50 =
    // 248. Its height is the row top 2 plus half of the text height 12.
    EXPECT_EQ(critical[0].args, (std::vector<int> {248, 8, 298, 8}));
    EXPECT_EQ(critical[0].pen.color, net.doc.GetCriticalWorkColor(mode));
    ASSERT_FALSE(LinesAt(21).empty());
    EXPECT_EQ(LinesAt(21)[0].args, (std::vector<int> {248, 21, 298, 21}));
    EXPECT_TRUE(VerticalLineXs().empty()) << "no separators at the right";
    // The result is the full block width, not the width of the longest text.
    EXPECT_NEAR(width, ScreenPixelsToMm(300), 1e-9);

    // A column narrower than the line: it starts at the text.
    block.Width = 40;
    canvas.clear();
    Draw();
    // With W = 40 the line ends at 38 and would start at -12, so its start is held at the text's x
    // of 2.
    EXPECT_EQ(LinesAt(8)[0].args, (std::vector<int> {2, 8, 38, 8}));
}

TEST_F(LegendDraw, RowsPastTheBottomStartANewColumnBehindASeparator)
{
    // Below the chart: W = 150, H = the block's 30; the third row would reach 40.
    block.Placement = 2;
    block.Height = 30;
    Draw();
    EXPECT_EQ(TextRecord("关键工作")->args, (std::vector<int> {2, 2}));
    EXPECT_EQ(TextRecord("一般工作")->args, (std::vector<int> {2, 15}));
    // The second row ends at 15 + 12 = 27 and still fits into 30. The third goes back to the top,
    // 2 pixels inside the column that begins at 150.
    EXPECT_EQ(TextRecord("时差")->args, (std::vector<int> {152, 2}));
    // Each of the two columns is closed by a line at its right edge, the last one too.
    EXPECT_EQ(VerticalLineXs(), (std::vector<int> {150, 300}));
}

TEST_F(LegendDraw, HollowCriticalWorksDrawABackgroundLineInsideWiderLines)
{
    net.doc.SetCriticalDoubleLine(true);
    for (int lineWidth : {3, 2}) {
        // The style is read, changed in one field and written back, so its other settings stay as
        // they are.
        TPertShowStyle style = net.doc.GetShowStyle();
        style.CriticalLineWidth = lineWidth;
        net.doc.SetShowStyle(style);
        canvas.clear();
        Draw();
        const std::vector<TCanvasRecord> lines = LinesAt(8);
        ASSERT_EQ(lines.size(), lineWidth == 3 ? 2u : 1u) << lineWidth;
        EXPECT_EQ(lines[0].pen.width, lineWidth);
        EXPECT_EQ(lines[0].pen.color, net.doc.GetCriticalWorkColor(mode));
        if (lineWidth == 3) {
            EXPECT_EQ(lines[1].pen.width, 1);
            EXPECT_EQ(lines[1].pen.color, net.doc.GetBackgroundColor(mode));
        }
    }
}

// The row shows only when the legend asks for it and the document has its time parameters switched
// on. All four combinations are tried, and the printed pair names the one that fails.
TEST_F(LegendDraw, TimeParameterRowNeedsBothFlags)
{
    for (bool legendFlag : {false, true})
        for (int shown : {0, 1}) {
            block.Tuli.ShowTimeData = legendFlag;
            net.doc.SetTimeParameterSwitch(shown);
            canvas.clear();
            Draw();
            EXPECT_EQ(TextRecord("工作时间参数") != nullptr, legendFlag && shown == 1) << legendFlag << shown;
        }
}

TEST_F(LegendDraw, CustomStylesFollowTheDefaultRows)
{
    // Without the float row the custom style comes straight after the general one, which fixes its
    // place at the third row.
    block.Tuli.ShowFloatLine = false;
    TCusPertTuli item;
    item.Name = QStringLiteral("我的");
    item.LineStyle.width = 2;
    item.LineStyle.screenColor = 0x123456;
    block.Tuli.CusItems = {item};
    Draw();
    // After the general row at 15 (h 12): 15 + 12 + 1.
    EXPECT_EQ(TextRecord("我的")->args, (std::vector<int> {2, 28}));
    const std::vector<TCanvasRecord> line = LinesAt(34);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].pen.color, 0x123456);
    EXPECT_EQ(line[0].pen.width, 2);
}

TEST_F(LegendDraw, SlopeChartLegendHasARowPerWorkInNodeOrder)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(4);
    Tvertex *c = net.node(9);
    // The later work is created first, so the expected order can only come from the nodes and not
    // from the order of creation.
    net.work(b, c, 4, 5, QStringLiteral("乙"));
    net.work(a, b, 0, 4, QStringLiteral("甲"));
    // The two works form a single chain, 0 to 4 and 4 to 5, without any float. That is why both
    // lines must have the critical colour.
    net.recalculate();
    net.doc.SetViewMode(TViewMode::SlopeChart);
    Draw();
    EXPECT_EQ(Texts(), (std::vector<QString> {"甲", "乙"}));
    int lines = 0;
    for (const TCanvasRecord &line : canvas.recordsOf("lineTo")) {
        // Separators are vertical lineTo records as well; only the horizontal sample lines count
        // here.
        if (line.args[1] != line.args[3])
            continue;
        ++lines;
        EXPECT_EQ(line.pen.color, net.doc.GetCriticalWorkColor(mode)) << "both works are critical";
    }
    EXPECT_EQ(lines, 2);
}

// The three names appear although the test adds no work to the net.
TEST_F(LegendDraw, CurveLegendListsTheThreeCurves)
{
    net.doc.SetViewMode(TViewMode::ManagementCurve);
    Draw();
    EXPECT_EQ(Texts(), (std::vector<QString> {"计划", "ES-LS", "实际"}));
}

namespace {

class GanttLegend : public ::testing::Test
{
protected:
    void SetUp() override { mode.Set(&canvas, 0, 100, 100); }

    // Gives the text position of each item in drawing order, so index i belongs to item i of the
    // legend.
    std::vector<QPoint> NamePoints() const
    {
        std::vector<QPoint> points;
        for (const TCanvasRecord &r : canvas.recordsOf("textOut"))
            points.emplace_back(r.args[0], r.args[1]);
        return points;
    }

    // Expected positions go through a conversion to whole pixels that cuts off the fraction, so
    // they can be compared exactly rather than within a tolerance.
    int Px(double mm) const { return TruncToPixel(MmToCanvasPixelsX(&canvas, mm)); }

    void Draw(double width, double height)
    {
        // The temporary TGanttSet lives until the call ends, so a row style that refers into it
        // stays valid while drawing.
        legend.DrawGanttItems(0.0, 0.0, width, height, font, TGanttSet().GetRowStyle(0), 0xFFFFFF, mode);
    }

    const dpi::ScopedScreenDpi at96 {96};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    TPertTuli legend;
    // Drawing and the size queries in the tests must use the same font, or the expected positions
    // no longer match.
    TLcFont font = Tpertexplain().TitleFont;
};

} // namespace

// The whole stack is centred both ways: its left edge is half a column width before the middle at
// 50 mm, its top half a stack height above it. The clip is set while the shapes are drawn and gone
// afterwards.
TEST_F(GanttLegend, ItemsThatFitAreCentredInTheBox)
{
    Draw(100.0, 100.0);
    const std::vector<QPoint> names = NamePoints();
    ASSERT_EQ(names.size(), 5u);
    const double cw = legend.GetGanttColumnWidthMm(font);
    const double stack = legend.GetGanttItemsHeightMm(1.0, font);
    for (const QPoint &p : names)
        EXPECT_EQ(p.x(), Px(50.0 - cw / 2));
    EXPECT_EQ(names[0].y(), Px(50.0 - stack / 2));
    EXPECT_FALSE(canvas.clipRegion().has_value()) << "the clip is restored";
    EXPECT_TRUE(canvas.recordsOf("roundRect")[0].clip.has_value());
}

TEST_F(GanttLegend, AHighStackWrapsIntoColumnsFromTheTopLeft)
{
    const double ih = TextHeightMm(QStringLiteral("工作"), font);
    // The first item starts at 1.0 and the second at 2.0 + ih, ending at 2 * ih + 2.0, inside the
    // height of 2 * ih + 2.5. A third would start at 2 * ih + 3.0, so it opens a new column.
    const double height = 2 * ih + 1.0 + 1.5; // two items a column
    Draw(60.0, height);
    const std::vector<QPoint> names = NamePoints();
    ASSERT_EQ(names.size(), 5u);
    const double next = 1.0 + legend.GetGanttColumnWidthMm(font) + legend.ColumnGap + 1.0;
    EXPECT_EQ(names[0], QPoint(Px(1.0), Px(1.0)));
    EXPECT_EQ(names[1], QPoint(Px(1.0), Px(2.0 + ih)));
    EXPECT_EQ(names[2], QPoint(Px(next), Px(1.0)));
    // Five items at two a column leave the fifth alone at the top of the third column.
    EXPECT_EQ(names[4].y(), Px(1.0));
    EXPECT_FALSE(canvas.clipRegion().has_value());
}

TEST_F(GanttLegend, EachKindHasItsShape)
{
    // The item is copied out first, because clearing the list destroys the element it comes from.
    TGanttTuli item = legend.GanttItems[0];
    legend.GanttItems.clear();
    for (int kind : {-1, 0, 1, 4, 2, 3, 7}) {
        item.Kind = kind;
        legend.GanttItems.push_back(item);
    }
    Draw(200.0, 200.0);
    EXPECT_EQ(canvas.recordsOf("textOut").size(), 7u);
    EXPECT_EQ(canvas.recordsOf("roundRect").size(), 4u);
    const std::vector<TCanvasRecord> polygons = canvas.recordsOf("polygon");
    ASSERT_EQ(polygons.size(), 2u);
    // Two values make a point, so 14 are seven corners. Polygons are recorded in list order, which
    // puts the summary bar before the diamond.
    EXPECT_EQ(polygons[0].args.size(), 14u) << "the summary bar";
    // The diamond: (middle, top) twice, (right, centre), (middle, bottom), (left, centre).
    const std::vector<int> &d = polygons[1].args;
    ASSERT_EQ(d.size(), 10u);
    // Right minus left against bottom minus top: the diamond is as wide as it is high, give or
    // take one pixel of rounding.
    EXPECT_NEAR(d[4] - d[8], d[7] - d[1], 1);
}
