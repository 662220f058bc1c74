/*
 * Checks the table cell of the Gantt view: its defaults, wrapping, merging, colours, edges and hit
 * tests. The fixture fixes the screen at 96 dpi and draws into a recording canvas, so a test calls
 * a cell method and then compares the recorded pens, brushes and coordinates with expected ones.
 * Tests that draw more than once clear the canvas in between, because records add up and Only
 * expects exactly one. The last test stands outside the fixture, since it needs other resolutions.
 */
#include "gantt/GanttCell.h"

#include "foundation/LcDrawConvert.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The header text is the same for every column; tests tell columns apart by kind and width.
TGanttShowData Column(int kind, double widthMm, int alignment = 0)
{
    TGanttShowData column(0, kind);
    column.SetHeader({QStringLiteral("标题")}, widthMm, alignment, true);
    return column;
}

class GanttCell : public ::testing::Test
{
protected:
    GanttCell()
    {
        font.SetFont(QStringLiteral("宋体"), 9, 0);
        mode.Set(&canvas, 0, 100, 100);
    }

    // A cell set up for a 30 mm column at (10, 20), 25 pixels high.
    TGanttCell MakeCell(const QString &text, double widthMm = 30.0) const
    {
        TGanttCell cell;
        cell.SetFont(font, 0x000080, 0x008000);
        cell.Setup(TCellPrefix(), text, TPosition2D(10, 20), Column(3, widthMm), 25.0);
        return cell;
    }

    // Finds the one record of an operation. A wrong count is a test failure but does not stop the
    // test, so an empty record is returned when there is none, instead of reading the front of an
    // empty vector.
    TCanvasRecord Only(const QString &op) const
    {
        const std::vector<TCanvasRecord> found = canvas.recordsOf(op);
        EXPECT_EQ(found.size(), 1u) << op.toStdString();
        return found.empty() ? TCanvasRecord() : found.front();
    }

    // Declared first so that 96 dpi is in force before the font, canvas and mode are constructed,
    // and stays so until they are destroyed.
    dpi::ScopedScreenDpi screen {96};
    TLcFont font;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

} // namespace

TEST_F(GanttCell, NewCellHasDefinedDefaults)
{
    const TGanttCell cell;
    EXPECT_EQ(cell.alignment, -1);
    EXPECT_EQ(cell.borderColor, 0x0000FF00);
    EXPECT_EQ(cell.fillStyle, 1);
    EXPECT_EQ(cell.screenTextColor, 0);
    EXPECT_EQ(cell.printTextColor, 0);
    EXPECT_EQ(cell.width, 0.0);
    EXPECT_EQ(cell.column.kind, 0);
    EXPECT_EQ(cell.column.index, 0);
}

// Text and a height are not enough for a cell to draw itself: without Setup both Draw and
// DrawRightEdge leave no record, even with a 30 mm width passed in. The top edge takes its width
// from the argument and still appears.
TEST_F(GanttCell, CellNeverSetUpDrawsOnlyItsTopEdge)
{
    TGanttCell cell;
    cell.SetLines({QStringLiteral("text")});
    cell.height = 25;
    cell.Draw(true, 30.0, mode);
    cell.DrawRightEdge(30.0, mode, 0);
    EXPECT_TRUE(canvas.records().empty());
    cell.DrawTopEdge(30.0, mode, 0xFF, 1.0);
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("lineTo")).size(), 1u);
}

TEST_F(GanttCell, SetupPlacesTheMarkerInsideTheBorder)
{
    TCellPrefix marker;
    marker.marker = 0;
    marker.shown = true;
    TGanttCell cell;
    cell.Setup(marker, QStringLiteral("a"), TPosition2D(10, 20), Column(5, 20.0, 2), 25.0);
    // The marker stands two pixels in from the cell's corner, (10, 20) giving (12, 22), and its
    // height is three less than the cell's: 25 gives 22.
    EXPECT_DOUBLE_EQ(cell.prefix.position.x, 12.0);
    EXPECT_DOUBLE_EQ(cell.prefix.position.y, 22.0);
    EXPECT_DOUBLE_EQ(cell.prefix.height, 22.0);
    EXPECT_EQ(cell.column.kind, 5);
    EXPECT_EQ(cell.alignment, 2);
    EXPECT_DOUBLE_EQ(cell.width, MmToScreenPixels(20.0));
}

// At 96 dpi 15 mm is about 57 pixels, too narrow for twenty characters of the 9-point font, so the
// text breaks into lines. GetText must join them again without adding anything.
TEST_F(GanttCell, WrapsToTheColumnAndKeepsTheWholeTextWhenThereIsNoRoom)
{
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    TGanttCell cell = MakeCell(text, 15.0);
    EXPECT_GT(cell.lines.size(), 1);
    EXPECT_EQ(cell.GetText(), text);

    // Narrower than the border and the two one-pixel gaps: one line, the whole text.
    cell.WrapText(ScreenPixelsToMm(2.5), text);
    ASSERT_EQ(cell.lines.size(), 1);
    EXPECT_EQ(cell.lines.front(), text);
}

TEST_F(GanttCell, TextHeightAddsTheLineGapAfterEveryLine)
{
    TGanttCell cell = MakeCell(QString());
    cell.SetLines({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    cell.lineGap = 4.0;
    const double one = TextHeightPixels(QStringLiteral("甲"), font);
    // The gap is counted after the last line too, so three lines carry three gaps of 4, not two.
    EXPECT_DOUBLE_EQ(cell.GetTextHeight(), 3 * (one + 4.0));
    // Wrapping ignores the gap field: the lines stay those of a one-pixel gap.
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    cell.WrapText(15.0, text);
    const QStringList withGap = cell.lines;
    cell.lineGap = 1.0;
    cell.WrapText(15.0, text);
    EXPECT_EQ(cell.lines, withGap);
}

// Cells merge when their x agrees within a small tolerance and their text is equal: a difference
// of 1e-9 still merges, 1e-7 does not. Merging adds the heights, 25 + 25 = 50, while a cell that
// does not merge is appended with its own 25.
TEST_F(GanttCell, MergesOnlyCellsOfOneXAndOneText)
{
    struct Case
    {
        double nextX;
        QString nextText;
        size_t cells;
        double firstHeight;
    };
    const Case cases[] = {
        {10.0, QStringLiteral("a"), 1, 50.0},
        {10.0 + 1e-9, QStringLiteral("a"), 1, 50.0},
        {10.0 + 1e-7, QStringLiteral("a"), 2, 25.0},
        {10.0, QStringLiteral("b"), 2, 25.0},
    };
    for (const Case &c : cases) {
        TGanttCell first = MakeCell(QStringLiteral("a"));
        TGanttCell next = first;
        // The distant y and the different column show that neither takes part in the decision to
        // merge.
        next.position = TPosition2D(c.nextX, 900.0);
        next.column = TGanttColIden(TColumnKind(7), 3);
        next.SetLines({c.nextText});
        std::vector<TGanttCell> merged;
        AppendMergedCells(merged, {first, next});
        ASSERT_EQ(merged.size(), c.cells) << c.nextX;
        EXPECT_DOUBLE_EQ(merged.front().height, c.firstHeight) << c.nextX;
    }
    // A third equal cell joins the one already merged: 3 × 25 = 75.
    const TGanttCell cell = MakeCell(QStringLiteral("a"));
    std::vector<TGanttCell> merged;
    AppendMergedCells(merged, {cell, cell, cell});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_DOUBLE_EQ(merged.front().height, 75.0);
}

// Kind 0 uses the cell's own fill and the first text colour given to SetFont. Kinds 6 and 9 keep
// the brush style but fill with white and take the second text colour. Kind 1 ignores the cell's
// colours and brush style altogether and uses fixed ones.
TEST_F(GanttCell, ColoursFollowTheOutputKind)
{
    struct Case
    {
        int kind;
        std::int32_t brushColor;
        int brushStyle;
        std::int32_t textColor;
    };
    const Case cases[] = {
        {0, 0x123456, 2, 0x000080},
        {6, 0x00FFFFFF, 2, 0x008000},
        {9, 0x00FFFFFF, 2, 0x008000},
        {1, 0x00C0DCC0, 0, 0x003F233F},
    };
    for (const Case &c : cases) {
        canvas.clear();
        mode.kind = c.kind;
        TGanttCell cell = MakeCell(QStringLiteral("a"));
        cell.SetFill(0x123456, 2);
        cell.Draw(false, 30.0, mode);
        const TCanvasRecord fill = Only(QStringLiteral("rectangle"));
        EXPECT_EQ(fill.brush.color, c.brushColor) << c.kind;
        EXPECT_EQ(fill.brush.style, c.brushStyle) << c.kind;
        EXPECT_EQ(fill.pen.style, 5) << c.kind;
        EXPECT_EQ(Only(QStringLiteral("textRect")).textColor, c.textColor) << c.kind;
    }
}

TEST_F(GanttCell, DragFeedbackKeepsTheCanvasPen)
{
    // The pen differs from the cell's border in colour, width and mode, so a change made under
    // kind 3 would show. Under kind 0 the same call replaces it, Xor mode included.
    const TCanvasPen before {0x00ABCDEF, 3, 2, TPenMode::Xor, false};
    canvas.setPen(before);
    mode.kind = 3;
    MakeCell(QStringLiteral("a")).ApplyBorderPen(mode);
    EXPECT_EQ(canvas.pen(), before);
    mode.kind = 0;
    TGanttCell cell = MakeCell(QStringLiteral("a"));
    cell.SetBorder(0x0000FF, 2.0, 2);
    cell.ApplyBorderPen(mode);
    EXPECT_EQ(canvas.pen(), (TCanvasPen {0x0000FF, 2, 2, TPenMode::Copy, false}));
}

TEST_F(GanttCell, EdgesStopAtTheirThresholds)
{
    TGanttCell cell = MakeCell(QStringLiteral("a"));
    // Both widths lie just above zero, under one millionth of a millimetre and at 1e-10 of a
    // pixel, and must count as no width at all.
    cell.DrawRightEdge(0.0000009, mode, 0);
    cell.DrawTopEdge(ScreenPixelsToMm(1e-10), mode, 0, 1.0);
    EXPECT_TRUE(canvas.records().empty());

    cell.SetBorder(0x00FF00, 1.0, 2);
    // The right edge takes its colour from the argument and is solid, although the border was set
    // to another colour and to style 2.
    cell.DrawRightEdge(30.0, mode, 0xFF);
    const TCanvasRecord right = Only(QStringLiteral("lineTo"));
    EXPECT_EQ(right.pen.style, 0);
    EXPECT_EQ(right.pen.color, 0xFF);
    // The line stands one border width inside the column's right side. On a 96 dpi canvas 30 mm is
    // 113 whole pixels, which gives x = 10 + 113 - 1 = 122. It runs from the cell's top, 20, to 20
    // + 25 = 45.
    const int x = int(10.0 + MmToCanvasPixelsXInt(&canvas, 30.0) - 1.0);
    EXPECT_EQ(right.args, (std::vector<int> {x, 20, x, 45}));

    canvas.clear();
    // The top edge does follow the border style. With style 2 the requested width of 3 is held to
    // 1; with style 0 it is used in full.
    cell.DrawTopEdge(30.0, mode, 0xFF, 3.0);
    const TCanvasRecord top = Only(QStringLiteral("lineTo"));
    EXPECT_EQ(top.pen.width, 1);
    EXPECT_EQ(top.pen.style, 2);
    canvas.clear();
    cell.borderStyle = 0;
    cell.DrawTopEdge(30.0, mode, 0xFF, 3.0);
    EXPECT_EQ(Only(QStringLiteral("lineTo")).pen.width, 3);
}

// Without the drawn marker the text room moves 1 mm to the left but keeps its width, so its right
// end moves by the same 1 mm.
TEST_F(GanttCell, TextRoomOfAMarkerNotDrawnStartsHalfAMarginLeft)
{
    TCellPrefix marker;
    marker.shown = true;
    marker.marker = 1;
    TGanttCell cell;
    cell.Setup(marker, QStringLiteral("a"), TPosition2D(10, 20), Column(3, 30.0), 25.0);
    TPosition2D drawn;
    TPosition2D notDrawn;
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    cell.GetTextRectMm(true, 30.0, drawn, w1, h1);
    cell.GetTextRectMm(false, 30.0, notDrawn, w2, h2);
    EXPECT_DOUBLE_EQ(notDrawn.x, drawn.x - 1.0);
    EXPECT_DOUBLE_EQ(w2, w1);
    EXPECT_DOUBLE_EQ(notDrawn.y, drawn.y);
    // Eleven pixels are the cell's x of 10 plus the one-pixel border; two one-pixel gaps and the
    // marker's width follow.
    EXPECT_DOUBLE_EQ(drawn.x, ScreenPixelsToMm(11.0) + 2.0 * ScreenPixelsToMm(1.0) + marker.GetWidth());
}

// The cell belongs to kind 3, which the list of kind 5 lacks, so GetColumn returns an entry of
// zero width that still counts as shown. Callers must therefore look at the width, not at the
// shown flag.
TEST_F(GanttCell, UnknownColumnGivesNoWidth)
{
    TGanttCell cell = MakeCell(QStringLiteral("a"));
    cell.position = TPosition2D(10.7, 20.2);
    const TGanttShowData none = cell.GetColumn({Column(5, 30.0)});
    EXPECT_EQ(none.width, 0.0);
    EXPECT_TRUE(none.shown);
    // Left and top are one pixel inside and cut to whole numbers: 11.7 gives 11 and 21.2 gives 21.
    // With no column width the right side is 10.7 cut to 10, left of the left side, so the
    // rectangle is empty. A hidden column gives the same right side.
    EXPECT_EQ(cell.GetRect({Column(5, 30.0)}), (TIntRect {11, 21, 10, 45}));
    TGanttShowData hidden = Column(3, 30.0);
    hidden.shown = false;
    EXPECT_EQ(cell.GetRect({hidden}).right, 10);
    EXPECT_EQ(cell.GetRect({Column(3, 30.0)}).right, int(10.7 + MmToScreenPixels(30.0)));
}

// One line in a 25-pixel cell starts below the corner of the text room, as it is centred. Three
// lines are taller than the room, and centring would push the first above the corner, so drawing
// starts at the corner itself.
TEST_F(GanttCell, TextThatFitsIsCentredAndTallTextStartsAtTheTop)
{
    TGanttCell cell = MakeCell(QStringLiteral("a"));
    cell.Draw(false, 30.0, mode);
    TPosition2D corner;
    double w = 0, h = 0;
    cell.GetTextRectDevice(false, 30.0, mode, corner, w, h);
    const TCanvasRecord fits = Only(QStringLiteral("textRect"));
    EXPECT_GT(fits.args[1], int(corner.y));
    EXPECT_TRUE(fits.flags & textflags::SingleLine);
    EXPECT_FALSE(fits.flags & textflags::NoClip);

    canvas.clear();
    cell.SetLines({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cell.Draw(false, 30.0, mode);
    const std::vector<TCanvasRecord> tall = canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_EQ(tall.size(), 3u);
    EXPECT_EQ(tall.front().args[1], int(corner.y));
}

TEST_F(GanttCell, MarkerHitTestUsesTheCallersLeftAndTheDoubledHeight)
{
    TCellPrefix marker;
    marker.shown = true;
    marker.marker = 0;
    TGanttCell cell;
    cell.Setup(marker, QStringLiteral("a"), TPosition2D(10, 20), Column(3, 30.0), 25.0);
    const double side = MmToCanvasPixelsX(&canvas, 2.0);
    // The box sits at the right of the marker's room, centred in the height.
    const double boxLeft = 200 + 2.0 + side - side;
    // The side cancels out, which leaves the middle of the height: 22 + 11 = 33 for the single
    // height and 22 + 22 = 44 for the doubled one. The two are 11 pixels apart, further than half
    // the box, so one point cannot hit both.
    const double single = 22.0 + (22.0 - side) * 0.5 + side * 0.5;
    const double doubled = 22.0 + (44.0 - side) * 0.5 + side * 0.5;
    const TPosition2D inSingle(boxLeft + side * 0.5, single);
    const TPosition2D inDoubled(boxLeft + side * 0.5, doubled);
    EXPECT_TRUE(cell.HitTestPrefix(200, false, inSingle, mode));
    EXPECT_FALSE(cell.HitTestPrefix(200, true, inSingle, mode));
    EXPECT_TRUE(cell.HitTestPrefix(200, true, inDoubled, mode));
    // With the caller's left at 10 the box lies far from the point near 200, although 10 is the
    // cell's own x.
    EXPECT_FALSE(cell.HitTestPrefix(10, false, inSingle, mode));
}

TEST(GanttCellAt120Dpi, RightEdgeConvertsThroughTheCanvasResolution)
{
    // The canvas has twice the screen's resolution, so the corner (10, 20) is drawn at (20, 40)
    // and the bottom, 45, at 90.
    dpi::ScopedScreenDpi screen(120);
    TRecordingCanvas canvas(240, 240);
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    TGanttCell cell;
    cell.Setup(TCellPrefix(), QStringLiteral("a"), TPosition2D(10, 20), Column(3, 30.0), 25.0);
    cell.DrawRightEdge(30.0, mode, 0);
    const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 1u);
    // 30 mm is 283 device pixels rounded; the border of one screen pixel is two.
    EXPECT_EQ(lines.front().args, (std::vector<int> {20 + 283 - 2, 40, 20 + 283 - 2, 90}));
    EXPECT_EQ(lines.front().pen.width, 2);
}
