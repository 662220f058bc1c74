/*
 * Checks one row of the chart's table: how it sizes and places its cells, joins and merges their
 * texts, answers hit tests and draws itself. The fixture builds rows with one or two lines of
 * cells from three columns, on a screen fixed at 96 dpi. Cell positions and heights are in screen
 * pixels while column widths are in millimetres, so many expected values pass through a
 * conversion. Drawing is checked on a recording canvas, except for the drag marks, which need a
 * real image to show that a second pass erases the first.
 */
#include "gantt/GanttEdgeRow.h"

#include "foundation/LcDrawConvert.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// The kind number ties a column to its cells. In these tests 3 is the name and 5 the duration.
TGanttShowData Column(int kind, double widthMm, bool shown = true)
{
    TGanttShowData column(0, kind);
    column.SetHeader({QStringLiteral("标题")}, widthMm, 0, shown);
    return column;
}

class GanttEdgeRow : public ::testing::Test
{
protected:
    GanttEdgeRow()
    {
        font.SetFont(QStringLiteral("宋体"), 9, 0);
        columns = {Column(3, 30.0), Column(5, 15.0), Column(6, 20.0)};
        mode.Set(&canvas, 0, 100, 100);
    }

    // Places one cell per column from x = 10, each starting where the one before ends: 30 mm is
    // 113.39 px at 96 dpi, so the second cell starts at 123.39. The list of texts must be at least
    // as long as the list of columns.
    std::vector<TGanttCell> Line(const std::vector<QString> &texts, double y) const
    {
        std::vector<TGanttCell> line;
        double x = 10.0;
        for (size_t i = 0; i < columns.size(); ++i) {
            TGanttCell cell;
            cell.SetFont(font, 0, 0);
            cell.Setup(TCellPrefix(), texts[i], TPosition2D(x, y), columns[i], 25.0);
            line.push_back(cell);
            x += MmToScreenPixels(columns[i].width);
        }
        return line;
    }

    // A row at (10, 100) with a preset height of 25 and one or two lines.
    TGanttEdgeRow Row(bool twoLines) const
    {
        TGanttEdgeRow row;
        row.position = TPosition2D(10, 100);
        row.presetHeight = 25.0;
        row.SetCells(Line({QStringLiteral("挖土"), QStringLiteral("8"), QStringLiteral("1日")}, 100));
        if (twoLines)
            row.SetSecondLineCells(Line({QStringLiteral("挖土"), QStringLiteral("6"), QStringLiteral("2日")}, 125));
        // Asking for a height of 0 lifts the row to its minimum, 25 for one line and 50 for two.
        // That matches the second line's cells, which are placed at 100 + 25 = 125.
        row.SetHeight(0.0);
        return row;
    }

    // Declared first, so the resolution is set before the other members are built and lasts until
    // they are gone.
    dpi::ScopedScreenDpi screen {96};
    TLcFont font;
    std::vector<TGanttShowData> columns;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

} // namespace

TEST_F(GanttEdgeRow, NewRowHasDefinedDefaults)
{
    const TGanttEdgeRow row;
    EXPECT_EQ(row.height, 0.0);
    EXPECT_EQ(row.presetHeight, 0.0);
    EXPECT_EQ(row.screenTextColor, 0);
    EXPECT_EQ(row.printTextColor, 0);
    EXPECT_EQ(row.level, -1);
    EXPECT_EQ(row.work, nullptr);
    // Without a work a row belongs to no group, which reads as -1.
    EXPECT_EQ(row.GetGroupNumber(), -1);
}

TEST_F(GanttEdgeRow, HeightIsAtLeastThePresetAndTheCellsTakeTheLineHeight)
{
    struct Case
    {
        bool twoLines;
        double requested;
        double height;
    };
    const Case cases[] = {{false, 10.0, 25.0}, {false, 40.0, 40.0}, {true, 30.0, 50.0}, {true, 70.0, 70.0}};
    for (const Case &c : cases) {
        TGanttEdgeRow row = Row(c.twoLines);
        row.SetHeight(c.requested);
        EXPECT_DOUBLE_EQ(row.GetHeight(), c.height);
        const double line = c.twoLines ? c.height / 2 : c.height;
        EXPECT_DOUBLE_EQ(row.GetLineHeight(), line);
        for (const TGanttCell &cell : row.cells) {
            EXPECT_DOUBLE_EQ(cell.height, line);
            EXPECT_DOUBLE_EQ(cell.position.y, 100.0);
        }
        for (const TGanttCell &cell : row.secondLineCells) {
            EXPECT_DOUBLE_EQ(cell.height, line);
            // The second line starts one line height below the first, so for a height of 70 its
            // cells are at 100 + 35 = 135.
            EXPECT_DOUBLE_EQ(cell.position.y, 100.0 + line);
        }
    }
}

TEST_F(GanttEdgeRow, MovingKeepsHeightsAndHiddenColumnsTakeNoRoom)
{
    TGanttEdgeRow row = Row(true);
    row.SetY(300.0);
    EXPECT_DOUBLE_EQ(row.cells[1].position.y, 300.0);
    // The second line moves along and keeps its distance of one line height, 25.
    EXPECT_DOUBLE_EQ(row.secondLineCells[1].position.y, 325.0);
    EXPECT_DOUBLE_EQ(row.cells[1].height, 25.0);
    // The bottom edge is 300 + 50 = 350 px, but the method returns it in millimetres.
    EXPECT_DOUBLE_EQ(row.GetBottomY(), ScreenPixelsToMm(350.0));

    // The odd x shows that the first cell is not moved. Its column's width still counts, so the
    // next cell starts at 50 + 113.39 = 163.39.
    row.cells[0].position.x = 7.0;
    columns[1].shown = false;
    row.SetColumnPositions(50.0, columns);
    EXPECT_DOUBLE_EQ(row.cells[0].position.x, 7.0);
    EXPECT_DOUBLE_EQ(row.cells[1].position.x, 50.0 + MmToScreenPixels(30.0));
    // The hidden second column adds no width, so the second and third cells share one x.
    EXPECT_DOUBLE_EQ(row.cells[2].position.x, 50.0 + MmToScreenPixels(30.0));
    EXPECT_DOUBLE_EQ(row.secondLineCells[2].position.x, 50.0 + MmToScreenPixels(30.0));
}

TEST_F(GanttEdgeRow, PositionsOutsideTheLineAreIgnored)
{
    TGanttEdgeRow row = Row(false);
    EXPECT_EQ(row.GetCell(-1), nullptr);
    EXPECT_EQ(row.GetCell(3), nullptr);
    ASSERT_NE(row.GetCell(2), nullptr);
    // A copy of the cells, to show that writes at the positions 3 and -1 change no text and do not
    // wrap round to another cell.
    const std::vector<TGanttCell> before = row.cells;
    row.SetCellText(3, 20.0, QStringLiteral("x"));
    row.SetCellText(-1, 20.0, QStringLiteral("x"));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(row.cells[i].GetText(), before[i].GetText());
    row.SetCellText(2, 20.0, QStringLiteral("x"));
    EXPECT_EQ(row.cells[2].GetText(), QStringLiteral("x"));
}

TEST_F(GanttEdgeRow, NameCellHeightIsZeroWhenTheNameColumnIsHidden)
{
    const TGanttEdgeRow row = Row(false);
    EXPECT_DOUBLE_EQ(row.GetNameCellHeight(columns), row.cells[0].GetTextHeight());
    columns[0].shown = false;
    EXPECT_EQ(row.GetNameCellHeight(columns), 0.0);
    // A column list without a name column gives the same 0 as a hidden one.
    EXPECT_EQ(row.GetNameCellHeight({Column(5, 15.0)}), 0.0);
}

TEST_F(GanttEdgeRow, RewrappingAColumnOtherThanTheNameKeepsAOneLineRowsHeight)
{
    TGanttEdgeRow row = Row(false);
    row.SetHeight(40.0);
    TGanttShowData narrow = columns[2];
    // Narrow enough to break the cell's short text into several lines.
    narrow.width = 4.0;
    // The cell is wrapped anew all the same; the false result says that the row's height was not
    // touched.
    EXPECT_FALSE(row.RewrapColumn(narrow, 1.0));
    EXPECT_DOUBLE_EQ(row.GetHeight(), 40.0);
    EXPECT_GT(row.cells[2].lines.size(), 1);

    TGanttEdgeRow two = Row(true);
    // A low preset takes the minimum down to 10, so that the wrapped text decides the height. The
    // expected 2.0 is twice the 1.0 handed over.
    two.presetHeight = 5.0;
    EXPECT_TRUE(two.RewrapColumn(narrow, 1.0));
    EXPECT_DOUBLE_EQ(two.GetHeight(), 2.0 + two.cells[2].GetTextHeight());
    EXPECT_GT(two.secondLineCells[2].lines.size(), 1);
    // No cell of the row is of kind 9, so there is nothing to wrap.
    EXPECT_FALSE(two.RewrapColumn(Column(9, 10.0), 1.0));
}

TEST_F(GanttEdgeRow, JoinsCellTextsOfTheListedColumns)
{
    struct Case
    {
        std::vector<int> kinds;
        std::vector<QString> texts;
        QString joined;
    };
    // A comma goes in before a column's text once something has been joined, even if that text is
    // empty, which gives "a,". An empty start brings no comma. Kind 12 has no cell and adds
    // neither text nor comma. A duration gets its unit "天" even when its text is empty.
    const Case cases[] = {
        {{3, 5}, {QStringLiteral("挖土"), QStringLiteral("8"), QStringLiteral("")}, QStringLiteral("挖土,8天")},
        {{3, 12, 6}, {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b")}, QStringLiteral("a,b")},
        {{3, 6}, {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("")}, QStringLiteral("a,")},
        {{6, 3}, {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("")}, QStringLiteral("a")},
        {{6, 5}, {QStringLiteral("a"), QStringLiteral(""), QStringLiteral("")}, QStringLiteral("天")},
    };
    for (const Case &c : cases) {
        TGanttEdgeRow row;
        row.SetCells(Line(c.texts, 0));
        std::vector<TGanttShowData> list;
        // The widths do not matter here, since columns are matched by their kind.
        for (int kind : c.kinds)
            list.push_back(Column(kind, 10.0));
        EXPECT_EQ(row.JoinCellTexts(list, columns), c.joined);
    }
}

TEST_F(GanttEdgeRow, SegmentsAlternateSidesAndDummiesKeepTheSideBefore)
{
    Tedge head;
    Tedge dummy;
    Tedge tail;
    Tedge outside;
    // This kind text makes the edge a dummy work.
    dummy.GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    TGanttEdgeRow row;
    row.work = &head;
    // A work that is not split has no side, so the result is 0 even for the row's own work.
    EXPECT_EQ(row.GetSegmentSide(&head), 0);
    head.SetNextSegment(&dummy);
    dummy.SetNextSegment(&tail);
    // The first segment is at -1 and each further real one changes the sign. The dummy takes over
    // -1 without using up a turn, so the tail gets 1.
    EXPECT_EQ(row.GetSegmentSide(&head), -1);
    EXPECT_EQ(row.GetSegmentSide(&dummy), -1);
    EXPECT_EQ(row.GetSegmentSide(&tail), 1);
    EXPECT_EQ(row.GetSegmentSide(&outside), 0);

    // A damaged chain that comes back to its head ends there.
    tail.SetNextSegment(&head);
    EXPECT_EQ(row.GetSegmentSide(&tail), 1);
    // Looking for an edge outside the chain walks all of it, so this call would not return if the
    // walk failed to stop at the head.
    EXPECT_EQ(row.GetSegmentSide(&outside), 0);
}

TEST_F(GanttEdgeRow, MergesOnlyRowsOfOneGroupInASameContentColumn)
{
    Tedge a;
    Tedge b;
    a.GetWorkData()->EditExtras().groupNumber = 2;
    b.GetWorkData()->EditExtras().groupNumber = 2;
    TGanttEdgeRow first;
    TGanttEdgeRow second;
    first.work = &a;
    second.work = &b;
    TGanttShowData merged = columns[0];
    merged.mergeSame = true;
    // Merging needs both rows, the same group number and the column's own flag. The lines below
    // take these away one at a time.
    EXPECT_TRUE(TGanttEdgeRow::CanMergeWith(&first, &second, merged));
    EXPECT_FALSE(TGanttEdgeRow::CanMergeWith(&first, &second, columns[0]));
    EXPECT_FALSE(TGanttEdgeRow::CanMergeWith(nullptr, &second, merged));
    b.GetWorkData()->EditExtras().groupNumber = 3;
    EXPECT_FALSE(TGanttEdgeRow::CanMergeWith(&first, &second, merged));

    // A two-line row gives one tall cell for a single-value column, two for a duration.
    const TGanttEdgeRow two = Row(true);
    const std::vector<TGanttCell> name = two.GetColumnCells(0, columns[0]);
    ASSERT_EQ(name.size(), 1u);
    // The name's cell covers both lines, 2 x 25 = 50.
    EXPECT_DOUBLE_EQ(name[0].height, 50.0);
    EXPECT_EQ(two.GetColumnCells(1, columns[1]).size(), 2u);
}

TEST_F(GanttEdgeRow, DrawsNameOnceOverBothLinesAndTheDurationOnEachLine)
{
    TGanttEdgeRow row = Row(true);
    // The first two arguments are the first and last column to draw. Columns run from 0 to 2, so a
    // range ending at 3 is refused as a whole instead of being cut to fit.
    row.DrawCells(0, 3, 0, true, false, columns, mode);
    EXPECT_TRUE(canvas.records().empty());

    row.DrawCells(0, 1, 0xFF, false, false, columns, mode);
    const std::vector<TCanvasRecord> fills = canvas.recordsOf(QStringLiteral("rectangle"));
    // One fill for the name and one for the duration on each line.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].args[3], 150); // the name spans both lines
    EXPECT_EQ(fills[1].args[3], 125);
    EXPECT_EQ(fills[2].args[3], 150);
    // Two right edges on the first line, one on the second and the line between them.
    const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].args[1], 125);
    EXPECT_EQ(lines[3].args[3], 125);

    canvas.clear();
    // With the fourth argument set only edges are drawn, and a column that merges equal contents
    // leaves even those out, also in a separator row.
    columns[0].mergeSame = true;
    row.separator = true;
    row.DrawCells(0, 0, 0xFF, true, false, columns, mode);
    EXPECT_TRUE(canvas.records().empty());
    columns[0].mergeSame = false;
    row.DrawCells(0, 0, 0xFF, true, false, columns, mode);
    const std::vector<TCanvasRecord> edges = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(edges.size(), 2u);
    // The right edge comes first, then the top edge, which a separator row draws three times as
    // wide.
    EXPECT_EQ(edges[1].pen.width, 3);
}

TEST_F(GanttEdgeRow, SeparatorRowsDrawATopLineThreeTimesAsWide)
{
    TGanttEdgeRow row = Row(false);
    // Position and right end are in millimetres and reach the canvas converted and cut to whole
    // pixels.
    row.DrawTopLine(TPosition2D(10, 20), 100, 1.0, 0xFF, mode);
    row.separator = true;
    row.DrawTopLine(TPosition2D(10, 20), 100, 1.0, 0xFF, mode);
    const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.width, 1);
    EXPECT_EQ(lines[1].pen.width, 3);
    const int x1 = int(MmToCanvasPixelsX(&canvas, 10));
    const int x2 = int(MmToCanvasPixelsX(&canvas, 100));
    const int y = int(MmToCanvasPixelsX(&canvas, 20));
    EXPECT_EQ(lines[0].args, (std::vector<int> {x1, y, x2, y}));

    row.DrawBackground(TPosition2D(10, 20), 100, mode);
    // Both backgrounds go to the same canvas, so the last rectangle is the one just drawn.
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("rectangle")).back().brush.style, 1);
    mode.kind = 1;
    row.DrawBackground(TPosition2D(10, 20), 100, mode);
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("rectangle")).back().brush, (TCanvasBrush {0xC0DCC0, 0}));
}

TEST_F(GanttEdgeRow, EdgeHitTestFavoursTheTopAndNeedsThePointRightOfTheRow)
{
    TGanttEdgeRow row = Row(false);
    // The row's top is at 100 and its bottom at 125. With a reach of 3, 101 gives the top edge
    // (0), 124 the bottom edge (1) and 112 neither. The point at x = 9 lies left of the row and is
    // refused before its height matters.
    EXPECT_EQ(row.HitTestEdge(TPosition2D(9, 100), 3), -1);
    EXPECT_EQ(row.HitTestEdge(TPosition2D(20, 101), 3), 0);
    EXPECT_EQ(row.HitTestEdge(TPosition2D(20, 124), 3), 1);
    EXPECT_EQ(row.HitTestEdge(TPosition2D(20, 112), 3), -1);
    // Half way down, both edges are 12.5 away and within the reach of 13; the top one wins.
    EXPECT_EQ(row.HitTestEdge(TPosition2D(20, 112.5), 13), 0);
    // The first argument stands for the row's top instead of its stored position. Both ends belong
    // to the row, so 25 is inside and 25.001 is not.
    EXPECT_TRUE(row.ContainsY(0, 0));
    EXPECT_TRUE(row.ContainsY(0, 25));
    EXPECT_FALSE(row.ContainsY(0, 25.001));
    // Touching is enough: the rectangle starts exactly at the row's bottom, 125. One pixel lower
    // there is no contact.
    EXPECT_TRUE(row.IntersectsRect(0, 125, 10, 200, 10, 40));
    EXPECT_FALSE(row.IntersectsRect(0, 126, 50, 200, 10, 40));
}

TEST_F(GanttEdgeRow, FontTakesTheColourOfTheOutputKind)
{
    TGanttEdgeRow row;
    row.SetFont(font, 0x0000FF, 0x00FF00);
    TLcFont out;
    // Only kind 0 takes the screen colour; the other kinds tested take the print colour.
    for (int kind : {0, 1, 3, 6, 9}) {
        mode.kind = kind;
        row.ApplyFont(out, mode);
        EXPECT_EQ(out.Font().color(), kind == 0 ? 0x0000FF : 0x00FF00) << kind;
        EXPECT_EQ(out.Font().name(), font.Font().name());
    }
}

TEST_F(GanttEdgeRow, DropMarksDrawnTwiceLeaveTheImageUnchanged)
{
    TPainterCanvas image(QSize(300, 300), 96, 96);
    TPertDrawMode onImage;
    onImage.Set(&image, 0, 100, 100);
    image.finish();
    // A deep copy, because the canvas goes on drawing into its own image.
    const QImage before = image.image()->copy();
    TGanttEdgeRow row = Row(false);
    // The marks are drawn in Xor mode, so the same calls with the same arguments restore the
    // pixels. A caller removes a mark by drawing it again.
    for (int pass = 0; pass < 2; ++pass) {
        row.DrawDropMarkAbove(20, onImage, 200);
        row.DrawDropMarkBelow(20, onImage, 200);
        row.DrawDragLine(20, onImage, TPosition2D(50, 60), 200);
        if (pass == 0) {
            image.finish();
            // Makes sure the first pass left something visible; otherwise the final comparison
            // would prove nothing.
            EXPECT_NE(*image.image(), before);
        }
    }
    image.finish();
    EXPECT_EQ(*image.image(), before);

    // The pen of the feedback; the width argument changes nothing drawn.
    row.DrawDropMarkAbove(5, mode, 200);
    const std::vector<TCanvasRecord> narrow = canvas.recordsOf(QStringLiteral("lineTo"));
    canvas.clear();
    row.DrawDropMarkAbove(500, mode, 200);
    const std::vector<TCanvasRecord> wide = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(narrow[0].args, wide[0].args);
    EXPECT_EQ(narrow[1].args, wide[1].args);
    // The upright stroke reaches half a row height, 12.5, to each side of the row's top at 100:
    // 87.5 and 112.5 are cut to 87 and 112. The second line follows the top edge to x = 200.
    EXPECT_EQ(wide[0].args, (std::vector<int> {10, 87, 10, 112}));
    EXPECT_EQ(wide[1].args, (std::vector<int> {10, 100, 200, 100}));
    EXPECT_EQ(wide[0].pen.mode, TPenMode::Xor);
    EXPECT_EQ(wide[0].pen.width, 3);
}
