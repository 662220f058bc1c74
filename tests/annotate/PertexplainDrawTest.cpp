/*
 * Draws the explanation block onto a recording canvas and checks the recorded texts, lines,
 * colours and coordinates. The fixture builds a small network and turns pixel positions into the
 * millimetres the drawing calls take; at 96 dpi the expected values can then be written as whole
 * pixels. A test sets fields of the block, calls DrawRight or DrawBottom, and looks up what was
 * recorded through Text or LegendTopLines. Records pile up on the canvas, so a test that draws
 * again clears it first.
 */
#include "annotate/Pertexplain.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "network/NetworkFixture.h"
#include "network/PertgraFrameDocument.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "render/Pertgrid.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 120-day network in view 5 drawn on a 96 dpi recording canvas whose texts are
// 12 pixels high; mm(px) turns screen pixels into millimetres.
class ExplainDraw : public ::testing::Test
{
public:
    void SetUp() override
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(120);
        // A single work from node 0 to node 120 fixes the total duration, which the title tests
        // look for as the text "120".
        net.work(a, b, 0, 120)->SetRow(2);
        net.recalculate();
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        canvas.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
        mode.Set(&canvas, 0, 100, 100);
        block.ShowTuli = 1;
    }

    static double mm(double px) { return ScreenPixelsToMm(px); }

    // A block at the right from (100, 0) to (400, 900) px.
    void DrawRight()
    {
        // The helper overwrites Placement, since DrawAtRight draws nothing for placements 0 and 2.
        // A test that needs another placement must call the entry directly.
        block.Placement = 1;
        block.DrawAtRight(net.doc, TPosition2D(mm(100), 0), TPosition2D(mm(400), mm(900)), mode);
    }
    // A band from (0, 500) px, 1000 px wide and as high as the block.
    void DrawBottom()
    {
        block.Placement = 2;
        // The band takes its height from the block, so a test that changes block.Height changes
        // the band as well.
        block.DrawAtBottom(TPosition2D(0, mm(500)), mm(1000), block.GetHeightMm(), false, net.doc, mode);
    }

    // Finds the first record whose whole text matches, or null if there is none. The pointer leads
    // into the canvas's records, so fetch it again after a clear or another drawing.
    const TCanvasRecord *Text(const QString &text) const
    {
        for (const TCanvasRecord &r : canvas.records())
            if ((r.op == "textRect" || r.op == "textOut") && r.text == text)
                return &r;
        return nullptr;
    }

    // The y of the full-width line a block at the right draws above its legend.
    std::vector<int> LegendTopLines() const
    {
        // A line counts if it is horizontal, runs from x 100 to x 400 and lies 2 pixels above the
        // "关键工作" text. Without that text the list stays empty; a line drawn twice appears twice,
        // so comparing the whole list catches both.
        std::vector<int> ys;
        for (const TCanvasRecord &r : canvas.recordsOf("lineTo"))
            if (r.args[0] == 100 && r.args[2] == 400 && r.args[1] == r.args[3] && Text("关键工作")
                && r.args[1] == Text("关键工作")->args[1] - 2)
                ys.push_back(r.args[1]);
        return ys;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the 96 dpi
    // setting is in place before the network, canvas and block exist and outlasts them.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    Tpertexplain block;
};

} // namespace

TEST_F(ExplainDraw, EntriesDrawNothingOutsideTheirPlacementOrWithoutSize)
{
    const struct
    {
        const char *name;
        std::function<void(ExplainDraw &)> draw;
    } cases[] = {
        {"right, not shown",
            [](ExplainDraw &t) {
                t.block.Placement = 0;
                t.block.DrawAtRight(t.net.doc, TPosition2D(0, 0), TPosition2D(100, 200), t.mode);
            }},
        {"bottom, not shown",
            [](ExplainDraw &t) {
                t.block.Placement = 0;
                t.block.DrawAtBottom(TPosition2D(0, 0), 200, 40, true, t.net.doc, t.mode);
            }},
        {"right entry, block below",
            [](ExplainDraw &t) {
                t.block.Placement = 2;
                t.block.DrawAtRight(t.net.doc, TPosition2D(0, 0), TPosition2D(100, 200), t.mode);
            }},
        {"bottom entry, block at the right",
            [](ExplainDraw &t) {
                t.block.Placement = 1;
                t.block.DrawAtBottom(TPosition2D(0, 0), 200, 40, true, t.net.doc, t.mode);
            }},
        {"right without width",
            [](ExplainDraw &t) {
                // At the right a zero width suppresses the whole block, and below the chart a zero
                // height does. The opposite dimension costs only the title, as the next test
                // shows.
                t.block.Width = 0;
                t.DrawRight();
            }},
        {"bottom without height",
            [](ExplainDraw &t) {
                t.block.Height = 0;
                t.DrawBottom();
            }},
    };
    for (const auto &c : cases) {
        canvas.clear();
        // A fresh block drops whatever the case before changed; ShowTuli has to be set again
        // because the reset also discards the value from SetUp.
        block = Tpertexplain();
        block.ShowTuli = 1;
        c.draw(*this);
        EXPECT_TRUE(canvas.records().empty()) << c.name;
    }
}

TEST_F(ExplainDraw, MissingTitleSizeLeavesOutOnlyTheTitle)
{
    // Below the chart without width: band line, legend and notes stay.
    block.Width = 0;
    DrawBottom();
    EXPECT_NE(Text("说明："), nullptr);
    EXPECT_NE(Text("关键工作"), nullptr);
    EXPECT_EQ(Text("施工单位"), nullptr);
    EXPECT_FALSE(canvas.recordsOf("lineTo").empty());

    // At the right in title style one without height.
    block = Tpertexplain();
    block.ShowTuli = 1;
    block.Height = 0;
    canvas.clear();
    DrawRight();
    EXPECT_NE(Text("说明："), nullptr);
    EXPECT_NE(Text("关键工作"), nullptr);
    EXPECT_EQ(Text("施工单位"), nullptr);
}

TEST_F(ExplainDraw, TitleStyleOneShowsComputedOrStoredValues)
{
    const QString start = net.doc.GetCalendar().FormatDate(net.doc.GetStartDate());
    const QString finish = net.doc.GetFinishDateText();
    ASSERT_FALSE(start.isEmpty());
    const struct
    {
        // With the flags on, the computed dates and duration must appear although texts are
        // stored. With them off, the stored texts appear, and an empty one is not replaced by the
        // computed value.
        bool automatic;
        QString stored;
    } cases[] = {{true, "x"}, {false, "存"}, {false, ""}};
    for (const auto &c : cases) {
        block.AutoStartTime = block.AutoEndTime = block.AutoDuration = c.automatic;
        block.TitleTexts[14] = c.stored.isEmpty() ? QString() : c.stored + "14";
        block.TitleTexts[17] = c.stored.isEmpty() ? QString() : c.stored + "17";
        block.TitleTexts[18] = c.stored.isEmpty() ? QString() : c.stored + "18";
        canvas.clear();
        DrawBottom();
        EXPECT_EQ(Text(start) != nullptr, c.automatic) << c.stored.toStdString();
        EXPECT_EQ(Text(finish) != nullptr, c.automatic);
        EXPECT_EQ(Text("120") != nullptr, c.automatic);
        if (!c.automatic && !c.stored.isEmpty()) {
            for (const char *suffix : {"14", "17", "18"})
                EXPECT_NE(Text(c.stored + suffix), nullptr) << suffix;
        }
    }
    // The last case left this text empty, so a computed date written back during drawing would
    // show up here.
    EXPECT_EQ(block.TitleTexts[17], QString()) << "drawing stores nothing";
}

TEST_F(ExplainDraw, PageOutputsTakeThePrintColours)
{
    block.NotesPrintColor = 0x111111;
    block.TitlePrintColor = 0x222222;
    // Kinds 0 and 1 keep the screen colour 0x00FFFF, while 6 to 9 switch to the print colours set
    // above. The two print colours differ, so mixing up notes and title would fail.
    for (int kind : {0, 1, 6, 7, 8, 9}) {
        mode.kind = kind;
        canvas.clear();
        DrawBottom();
        const bool print = kind >= 6;
        ASSERT_NE(Text("说明："), nullptr);
        EXPECT_EQ(Text("说明：")->textColor, print ? 0x111111 : 0x00FFFF) << kind;
        ASSERT_NE(Text("施工单位"), nullptr);
        EXPECT_EQ(Text("施工单位")->textColor, print ? 0x222222 : 0x00FFFF) << kind;
        EXPECT_EQ(canvas.recordsOf("lineTo")[0].pen.color, net.doc.GetFrameLineColor(mode)) << kind;
    }
}

TEST_F(ExplainDraw, TitleTablesAtTheRightStackUnderTheLegend)
{
    block.TitleStyle = 1;
    const double legend = MmToScreenPixels(block.Tuli.GetHeightMm());
    const double table = MmToScreenPixels(block.RightTitleBar.GetHeight(block.GetTitleFont(0)));
    block.LeftTitleBar.Shown = true;
    const double left = MmToScreenPixels(block.LeftTitleBar.GetHeight(block.GetTitleFont(0)));
    DrawRight();
    // The stack stands on the block's bottom edge at 900, so the line above the legend lies at 900
    // less the heights of the legend and the tables shown. Hiding the left table moves that line
    // down by the table's height.
    EXPECT_EQ(LegendTopLines(), (std::vector<int> {int(900 - legend - table - left)}));
    block.LeftTitleBar.Shown = false;
    canvas.clear();
    DrawRight();
    EXPECT_EQ(LegendTopLines(), (std::vector<int> {int(900 - legend - table)}));
}

TEST_F(ExplainDraw, WithoutLegendTheNotesBeginAtTheBandOrAfterTheLeftTable)
{
    const int margin = 20;
    block.ShowTuli = 0;
    DrawBottom();
    EXPECT_EQ(Text("说明：")->args[0], margin);
    EXPECT_EQ(Text("关键工作"), nullptr);

    block.TitleStyle = 1;
    block.LeftTitleBar.Shown = true;
    canvas.clear();
    DrawBottom();
    // The left table takes 80 + 120 pixels from the band's start at 0, and the margin of 20 puts
    // the notes at 220.
    EXPECT_EQ(Text("说明：")->args[0], int(80 + 120 + margin));

    // With the legend the notes follow it.
    block.ShowTuli = 1;
    block.LeftTitleBar.Shown = false;
    canvas.clear();
    DrawBottom();
    // The legend is 150 pixels wide, so the notes begin at 170.
    EXPECT_EQ(Text("说明：")->args[0], int(150 + margin));
}

TEST_F(ExplainDraw, NotesRectangleStartsBelowTheBlockTopAndIsAsHighAsTheBlock)
{
    DrawRight();
    // The margin of 20 on both sides turns 100 to 400 into 120 to 380. The top moves down by 8 but
    // the height stays 900, so the rectangle ends at 908, below the block's own edge.
    EXPECT_EQ(Text("说明：")->args, (std::vector<int> {120, 8, 380, 908}));

    // Below the chart an unknown title style draws no title and gives the notes no width.
    block.TitleStyle = 7;
    canvas.clear();
    DrawBottom();
    const std::vector<int> rect = Text("说明：")->args;
    EXPECT_EQ(rect[0], 150 + 20);
    // Left and right are both 170, so the rectangle has no width, yet the notes text is still
    // recorded.
    EXPECT_EQ(rect[2], rect[0]);
    EXPECT_EQ(rect[1], 508);
    EXPECT_EQ(Text("施工单位"), nullptr);
}

TEST_F(ExplainDraw, TitleStyleOneRowsFillTheBandHeight)
{
    // Height 150: r = 18 and the first row takes 24, so the memo begins at 24 + 36.
    block.TitleMemo = {QStringLiteral("备注")};
    DrawBottom();
    ASSERT_NE(Text("备注"), nullptr);
    // One first row of 24 and seven rows of 18 make up the 150. The memo follows the first row and
    // two more, and its text sits 5 pixels lower: 500 + 24 + 36 + 5 = 565.
    EXPECT_EQ(Text("备注")->args[1], 500 + 24 + 36 + 5);
    // At the right the rows are one text height plus four pen widths.
    canvas.clear();
    DrawRight();
    // Eight rows of 16 (12 for the text, 4 for the pen) stand on the bottom edge, so the title
    // begins at 772. Three rows and the inset of 5 lead to 825.
    EXPECT_EQ(Text("备注")->args[1], 900 - 8 * 16 + 16 + 32 + 5);
}

// The page frame of a real document reaches the block's drawing through the document.
TEST_F(ExplainDraw, PageFrameOfTheDocumentDrawsItsBlockInTheBand)
{
    Tpertgrid *frame = net.doc.GetNetworkGrid();
    ASSERT_NE(frame, nullptr);
    // Nothing in this test calls the block's drawing directly: the frame has to pass the call on,
    // and the texts found below prove that it did.
    block.Placement = 2;
    frame->SetExplain(block);
    const TPertgraFrameDocument frameDocument(net.doc);
    frame->DrawExplain(1000, TPosition2D(mm(1000), mm(900)), 500, 150, frameDocument, mode);
    ASSERT_NE(Text("说明："), nullptr);
    EXPECT_NE(Text("关键工作"), nullptr);
}
