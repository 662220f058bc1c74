/*
 * Tests the prefix drawn in front of a cell's text: its width, its small box with a plus or minus
 * sign, the connector lines and the hit test on the box. Drawing goes to a recording canvas, and
 * the tests read back the recorded shapes with their integer coordinates and pens. The fixture
 * pins the screen to 96 dpi and places the prefix at (10, 20). One test draws on a 192 dpi canvas
 * to separate screen pixels from device pixels.
 */
#include "model/CellPrefix.h"

#include "foundation/LcDrawConvert.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

class CellPrefix : public ::testing::Test
{
protected:
    CellPrefix()
    {
        prefix.shown = true;
        prefix.SetPosition(10, 20);
        prefix.font.SetFont(QStringLiteral("宋体"), 9, 0);
        mode.Set(&canvas, 0, 100, 100);
    }

    // Returns the coordinates of each recorded line in drawing order, as start x, start y, end x,
    // end y.
    std::vector<std::vector<int>> lines(const TRecordingCanvas &on) const
    {
        std::vector<std::vector<int>> found;
        for (const TCanvasRecord &r : on.recordsOf(QStringLiteral("lineTo")))
            found.push_back(r.args);
        return found;
    }

    dpi::ScopedScreenDpi screen {96};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    TCellPrefix prefix;
};

} // namespace

TEST_F(CellPrefix, NotShownTakesNoRoomAndDrawsNothing)
{
    prefix.shown = false;
    // Text and marker would both give the prefix something to draw, so the empty result comes from
    // the shown flag alone.
    prefix.SetText(QStringLiteral("    "));
    prefix.marker = 1;
    EXPECT_EQ(prefix.GetWidth(), 0.0);
    prefix.Draw(mode, 30, 0);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(CellPrefix, EmptyTextWithoutABoxIsTheMarginWideAndInvisible)
{
    EXPECT_DOUBLE_EQ(prefix.GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(prefix.GetDeviceWidth(mode), MmToCanvasPixelsX(&canvas, 2.0));
    prefix.Draw(mode, 30, 0);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(CellPrefix, WidthIsTheTextInItsFontPlusTheMargin)
{
    prefix.SetText(QStringLiteral("    "));
    EXPECT_DOUBLE_EQ(prefix.GetWidth(), TextWidthMm(QStringLiteral("    "), prefix.font) + 2.0);
}

TEST_F(CellPrefix, BoxWithoutTextHasNoConnectors)
{
    prefix.marker = 0;
    prefix.Draw(mode, 30, 0x0000FF);
    const std::vector<TCanvasRecord> boxes = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 1u);
    // Margin 7.56 pixels: box from x 10, y (30 - 7.56) / 2 + 20.
    EXPECT_EQ(boxes[0].args, (std::vector<int> {10, 31, 17, 38}));
    EXPECT_EQ(boxes[0].brush.style, 1);
    EXPECT_EQ(boxes[0].pen, (TCanvasPen {0x0000FF, 1, 0, TPenMode::Copy, false}));
    // Marker 0 draws a horizontal and a vertical stroke, a plus sign. Marker 1 draws the
    // horizontal one alone, a minus sign. Box corners are cut to whole pixels, not rounded: the
    // right edge 17.56 becomes 17.
    EXPECT_EQ(lines(canvas), (std::vector<std::vector<int>> {{12, 34, 15, 34}, {13, 33, 13, 36}}));

    canvas.clear();
    prefix.marker = 1;
    prefix.Draw(mode, 30, 0x0000FF);
    EXPECT_EQ(lines(canvas), (std::vector<std::vector<int>> {{12, 34, 15, 34}}));
}

// With a box, the first line is the minus sign, then come a dotted-style connector from one margin
// left of the box to its edge and a vertical one down to the box's middle. Without a box, the
// horizontal connector runs on across the place where the box would be.
TEST_F(CellPrefix, ConnectorsReachThroughTheBoxPlaceWithoutABox)
{
    prefix.SetText(QStringLiteral("    "));
    prefix.marker = 1;
    prefix.Draw(mode, 30, 0x00FF00);
    const std::vector<int> box = canvas.recordsOf(QStringLiteral("rectangle")).at(0).args;
    const double m = MmToCanvasPixelsX(&canvas, 2.0);
    const int left = box[0];
    const int xa = int(left - m);
    const int cy = int((box[1] + box[3]) * 0.5);
    std::vector<TCanvasRecord> drawn = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].args, (std::vector<int> {xa, cy, left, cy}));
    EXPECT_EQ(drawn[1].pen.style, 2);
    EXPECT_EQ(drawn[1].pen.color, 0x00FF00);
    // The 15 is half the row height of 30, so the vertical connector begins at about the top of
    // the row.
    EXPECT_EQ(drawn[2].args, (std::vector<int> {xa, int((box[1] + box[3]) * 0.5 - 15), xa, cy}));

    canvas.clear();
    prefix.marker = -1;
    prefix.Draw(mode, 30, 0x00FF00);
    EXPECT_TRUE(canvas.recordsOf(QStringLiteral("rectangle")).empty());
    drawn = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].args, (std::vector<int> {xa, cy, int(left + m), cy}));
}

// The box spans x from 10 to 17.56 and y from 31.22 to 38.78. Points exactly on an edge miss,
// while one 0.01 inside the corner hits.
TEST_F(CellPrefix, HitTestIsStrictlyInsideTheBox)
{
    prefix.marker = 0;
    const double m = MmToCanvasPixelsX(&canvas, 2.0);
    const double top = (30 - m) * 0.5 + 20;
    struct Case
    {
        double x;
        double y;
        bool inside;
    };
    const Case cases[] = {
        {12, 35, true},
        {10, 35, false},
        {10 + m, 35, false},
        {12, top, false},
        {12, top + m, false},
        {10.01, top + 0.01, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prefix.HitTest({10, 20}, 30, {c.x, c.y}, mode), c.inside) << c.x << ", " << c.y;
    // Without a box there is nothing to hit. The marker is then set back to 0, so that the last
    // miss is due to the draw mode having no canvas.
    prefix.marker = -1;
    EXPECT_FALSE(prefix.HitTest({10, 20}, 30, {12, 35}, mode));
    prefix.marker = 0;
    EXPECT_FALSE(prefix.HitTest({10, 20}, 30, {12, 35}, TPertDrawMode()));
}

TEST_F(CellPrefix, TwiceTheScreenResolutionScalesBoxInsetAndPen)
{
    TRecordingCanvas printer(192, 192);
    TPertDrawMode onPrinter;
    onPrinter.Set(&printer, 8, 100, 100);
    prefix.marker = 0;
    prefix.Draw(onPrinter, 30, 0);
    const std::vector<TCanvasRecord> boxes = printer.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 1u);
    // Position, row height and margin are all doubled on the device. The margin becomes 15.12, so
    // the top is (60 - 15.12) / 2 + 40 = 62.44, cut to 62. The width in millimetres does not
    // depend on the canvas and stays at 2.
    EXPECT_EQ(boxes[0].args, (std::vector<int> {20, 62, 35, 77}));
    EXPECT_EQ(boxes[0].pen.width, 2);
    EXPECT_EQ(lines(printer), (std::vector<std::vector<int>> {{24, 69, 31, 69}, {27, 66, 27, 73}}));
    EXPECT_DOUBLE_EQ(prefix.GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(prefix.margin, 2.0);
}

TEST_F(CellPrefix, CopiesCarryEveryMember)
{
    prefix.SetText(QStringLiteral("  "));
    prefix.SetHeight(18);
    prefix.marker = 1;
    const TCellPrefix copy = prefix;
    EXPECT_EQ(copy.text, prefix.text);
    EXPECT_EQ(copy.position.x, 10);
    EXPECT_EQ(copy.position.y, 20);
    EXPECT_TRUE(copy.font == prefix.font);
    EXPECT_EQ(copy.height, 18);
    EXPECT_EQ(copy.marker, 1);
    EXPECT_TRUE(copy.shown);
}
