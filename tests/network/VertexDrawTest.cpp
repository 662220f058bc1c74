/*
 * Draws nodes on a canvas that records its calls and checks the recorded shapes, texts, pens and
 * brushes. The fixture puts one node at pixel (96, 48) with one work on each side, so that it
 * counts as drawn, and each test changes the settings or the node before calling Draw. Other tests
 * ask the node directly whether it is drawn and which box it fills. The expected pixels are worked
 * out by hand from the centre, the node size and a made-up text size, so a change to the fixture's
 * numbers shifts them throughout.
 */
#include "network/Vertex.h"

#include "FakeNodeServices.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

class VertexDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives every character a width of 10 and every line a height of 12, so label positions do
        // not depend on the fonts installed.
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
        mode.Set(&canvas, 0, 100.0, 100.0);
        document.calendar.SetStartDate(45292.0);
        // Centre at (96, 48) screen pixels.
        node.SetPositionMm({25.4, 12.7});
        node.countNumber = 7;
        node.number = 12; // the sorted place is not what the chart shows
        node.SetInDegree(1);
        node.SetOutDegree(1);
    }

    std::vector<int> textAt(size_t index) const { return canvas.recordsOf("textOut").at(index).args; }

    // Declared first, so it is constructed before the other members and destroyed after them. At
    // 96 dpi 25.4 mm is 96 pixels, which the expected pixels rest on.
    dpi::ScopedScreenDpi screen {96};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    FakeNodeServices document;
    Tvertex node;
};

} // namespace

// A node whose only work is a milestone is hidden; a second work on either side brings it back.
// The degrees are set by hand, apart from the linked works, so each step has to keep them fitting
// the case it tests.
TEST_F(VertexDrawTest, DanglingMilestoneNodesAreNotDrawn)
{
    Tedge milestone;
    Tworkdata milestoneData;
    milestoneData.SetKindText(QStringLiteral("里程碑"));
    milestone.SetWorkData(milestoneData);
    Tedge ordinary;

    Tvertex start;
    start.SetOutDegree(1);
    start.SetFirstOutEdge(&milestone);
    EXPECT_TRUE(start.HasOutgoingMilestone());
    EXPECT_FALSE(start.IsDrawn());
    milestone.SetNextOutEdge(&ordinary);
    start.SetOutDegree(2);
    EXPECT_TRUE(start.IsDrawn());
    // Back to one outgoing work by degree, so the incoming work added next is what keeps the node
    // drawn.
    start.SetOutDegree(1);
    start.SetInDegree(1);
    EXPECT_TRUE(start.IsDrawn());

    Tvertex end;
    end.SetInDegree(1);
    milestone.SetEndVertex(&end);
    end.AddInEdge(&milestone);
    EXPECT_TRUE(end.HasIncomingMilestone());
    EXPECT_FALSE(end.IsDrawn());

    Tvertex elsewhere;
    // The milestone is still in the incoming list of `end`; the answer changes because the work's
    // own end node is compared too.
    milestone.SetEndVertex(&elsewhere); // a milestone that ends at another node
    EXPECT_FALSE(end.HasIncomingMilestone());
    EXPECT_TRUE(end.IsDrawn());

    Tvertex reached;
    reached.SetInDegree(1);
    ordinary.SetEndVertex(&reached);
    reached.AddInEdge(&ordinary);
    EXPECT_TRUE(reached.IsDrawn());
}

TEST_F(VertexDrawTest, DrawnOnlyBetweenTheBoundsIncluded)
{
    const struct
    {
        // Bounds in millimetres held against the node's x of 25.4. Its y of 12.7 lies outside all
        // four ranges, so it plays no part. A bound equal to x still draws, one 0.01 mm past it
        // does not.
        double lowest, highest;
        bool drawn;
    } cases[] = {{25.4, 30.0, true}, {20.0, 25.4, true}, {25.41, 30.0, false}, {20.0, 25.39, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lowest);
        canvas.clear();
        node.Draw(mode, document, c.lowest, c.highest);
        EXPECT_EQ(canvas.recordsOf("ellipse").size(), c.drawn ? 1u : 0u);
    }
}

TEST_F(VertexDrawTest, EllipseWithNumberInTheDocumentColours)
{
    document.smallFont.SetFont(QStringLiteral("Arial"), 7, 0xFF00);
    node.Draw(mode, document, 0.0, 100.0);
    const auto ellipses = canvas.recordsOf("ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    // The centre (96, 48) with a radius of 9: 96 - 9 = 87, 48 - 9 = 39, 96 + 9 = 105, 48 + 9 = 57.
    EXPECT_EQ(ellipses[0].args, (std::vector<int> {87, 39, 105, 57}));
    EXPECT_EQ(ellipses[0].pen.color, 0x100);
    EXPECT_EQ(ellipses[0].pen.width, 1);
    EXPECT_EQ(ellipses[0].pen.style, 0);
    EXPECT_EQ(ellipses[0].pen.mode, TPenMode::Copy);
    EXPECT_EQ(ellipses[0].brush.color, 0x300);
    EXPECT_EQ(ellipses[0].brush.style, 0);
    const auto texts = canvas.recordsOf("textOut");
    ASSERT_EQ(texts.size(), 1u); // no date label by default
    EXPECT_EQ(texts[0].text, "7");
    EXPECT_EQ(texts[0].font.name(), "Arial");
    EXPECT_EQ(texts[0].textColor, 0x400);

    // Without clearing, at(0) below would still find the ellipse of the first drawing.
    canvas.clear();
    node.critical = true;
    mode.kind = 6;
    node.Draw(mode, document, 0.0, 100.0);
    // The last digit follows mode.kind, here 6. The critical flag moves the pen from the 0x100
    // group to 0x200, while the brush stays in the 0x300 group.
    EXPECT_EQ(canvas.recordsOf("ellipse").at(0).pen.color, 0x206);
    EXPECT_EQ(canvas.recordsOf("ellipse").at(0).brush.color, 0x306);
}

TEST_F(VertexDrawTest, SegmentJointIsASmallRectangleWithoutTexts)
{
    node.SetNoDateLabel(true);
    // This mode gives an ordinary node a day label, so the missing text below is due to the joint
    // flag.
    document.settings.NodeDateMode = 2;
    node.Draw(mode, document, 0.0, 100.0);
    const auto rectangles = canvas.recordsOf("rectangle");
    ASSERT_EQ(rectangles.size(), 1u);
    // Half sizes 6 and 3 around (96, 48): 96 - 6 = 90 and 48 - 3 = 45. GetBox has to give the same
    // rectangle as the drawing.
    EXPECT_EQ(rectangles[0].args, (std::vector<int> {90, 45, 102, 51}));
    EXPECT_TRUE(canvas.recordsOf("textOut").empty());
    EXPECT_TRUE(canvas.recordsOf("ellipse").empty());

    const TIntRect box = node.GetBox(document.settings);
    EXPECT_EQ(box, (TIntRect {90, 45, 102, 51}));
    EXPECT_EQ(box.width(), 12);
    EXPECT_EQ(box.height(), 6);
}

TEST_F(VertexDrawTest, ProjectDayLabelSitsOnTheEllipse)
{
    document.settings.NodeDateMode = 2;
    const struct
    {
        double time;
        const char *text;
        // With 10 pixels a character "12.5" is 40 wide and starts at 96 - 20 = 76, while "0"
        // starts at 96 - 5 = 91. Whole days are written without decimals.
        std::vector<int> at;
    } cases[] = {{0.0, "0", {91, 27}}, {12.5, "12.5", {76, 27}}, {12.0, "12", {86, 27}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        canvas.clear();
        node.SetTime(c.time);
        node.Draw(mode, document, 0.0, 100.0);
        const auto texts = canvas.recordsOf("textOut");
        // Record 0 is the node number and record 1 the label, so the drawing order matters to the
        // checks below.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, c.text);
        // x = 96 - w / 2, y = 48 - 9 - 12.
        EXPECT_EQ(texts[1].args, c.at);
        EXPECT_EQ(texts[1].brush.style, 1);
        EXPECT_EQ(texts[1].textColor, 0x400);
        EXPECT_EQ(texts[1].font.name(), document.settings.WorkNameFont.Font().name());
    }
}

TEST_F(VertexDrawTest, CalendarDateLabel)
{
    document.settings.NodeDateMode = 1;
    node.SetTime(3.0);
    node.Draw(mode, document, 0.0, 100.0);
    const QString expected = document.calendar.FormatDate(document.calendar.ProjectDayToDate(3.0, 1));
    // An empty date would make the comparison with the label meaningless.
    ASSERT_FALSE(expected.isEmpty());
    const auto texts = canvas.recordsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, expected);
    // The label is centred on x = 96 whatever length the date has: ten characters are 100 wide and
    // start at 46.
    EXPECT_EQ(texts[1].args[0], int(96 - expected.size() * 10 / 2.0));
}

TEST_F(VertexDrawTest, BoxIntersectsIncludesTouching)
{
    EXPECT_EQ(node.GetBox(document.settings), (TIntRect {87, 39, 105, 57}));
    const struct
    {
        // The box spans 87 to 105 across and 39 to 57 down. A rectangle starting at x = 105 shares
        // an edge and hits; one starting at 106 misses.
        TIntRect rect;
        bool hit;
    } cases[] = {
        {{105, 0, 200, 100}, true}, // touches the right edge
        {{0, 0, 87, 100}, true}, // touches the left edge
        {{0, 57, 200, 80}, true}, // touches the bottom edge
        {{0, 0, 200, 39}, true}, // touches the top edge
        {{106, 0, 200, 100}, false}, {{0, 0, 86, 100}, false}, {{0, 58, 200, 80}, false},
        {{90, 40, 100, 50}, true}, // inside
    };
    for (const auto &c : cases)
        EXPECT_EQ(node.BoxIntersects(document.settings, c.rect), c.hit)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}

// A node a file places far out: its box stands at the edge of what a surface can
// reach, in order, and a rectangle there still meets it.
TEST_F(VertexDrawTest, BoxOfANodeFarOutStaysWithinThePixelReach)
{
    // Far right only, far left and up together, then far down only, so that each axis is tested
    // apart from the other.
    for (const TPosition2D far : {TPosition2D(1.3e10, 12.7), TPosition2D(-1.3e10, -1.3e10), TPosition2D(25.4, 1e300)}) {
        SCOPED_TRACE(far.x);
        SCOPED_TRACE(far.y);
        node.SetPositionMm(far);
        const TIntRect box = node.GetBox(document.settings);
        for (const int edge : {box.left, box.top, box.right, box.bottom}) {
            // The slack of 100 leaves room for the box's own size around a centre held at the
            // limit.
            EXPECT_LE(edge, PixelReach + 100);
            EXPECT_GE(edge, -PixelReach - 100);
        }
        // Converting a double such as 1e300 to int is undefined in C++, so the position has to be
        // limited before it becomes a pixel. Limiting must also keep the sides in order.
        EXPECT_LE(box.left, box.right);
        EXPECT_LE(box.top, box.bottom);
        EXPECT_TRUE(node.BoxIntersects(document.settings, box));
    }
}
