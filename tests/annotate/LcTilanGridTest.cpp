/*
 * Tests TLcTilanGrid, a table whose cells can span columns and rows: building and editing it,
 * measuring and drawing it, saving and loading it. The order of Cells is part of what the editing
 * tests check, since merged and split cells go to the end. Drawing goes to a recording canvas at
 * 254 dpi, so the expected pixels can be worked out by hand from the millimetres. The record tests
 * write bytes themselves or damage a grid before saving it, then see what the loader keeps and
 * where it stops.
 */
#include "annotate/LcTilanGrid.h"

#include "foundation/LcFile.h"
#include "platform/RecordingCanvas.h"
#include "support/NotifyRecorder.h"
#include "support/RecordBytes.h"
#include "support/SampleTilanGrid.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// 10 mm columns and 5 mm rows; at 254 dpi a millimetre is 10 pixels.
TLcTilanGrid twoByTwo()
{
    // The columns alone make no cells; these appear as the rows are added, in the order (0, 0),
    // (1, 0), (0, 1), (1, 1), which is also the order of the expected lines in the drawing tests.
    TLcTilanGrid grid;
    grid.AddColumn(10.0);
    grid.AddColumn(10.0);
    grid.AddRow(5.0);
    grid.AddRow(5.0);
    return grid;
}

// A cell's place without its text and font; the defaulted comparison lets whole lists of places be
// compared.
struct Position
{
    int col, row, colSpan, rowSpan;
    bool operator==(const Position &) const = default;
};

// Keeps the order of Cells, because the tests expect new cells at certain places in it.
std::vector<Position> positions(const TLcTilanGrid &grid)
{
    std::vector<Position> found;
    for (const TLcTilanCell &cell : grid.Cells)
        found.push_back({cell.Col, cell.Row, cell.ColSpan, cell.RowSpan});
    return found;
}

// Each entry holds the start and the end of a line, {x1, y1, x2, y2}, in the order drawn.
std::vector<std::vector<int>> lines(const TRecordingCanvas &canvas)
{
    std::vector<std::vector<int>> found;
    for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
        found.push_back(r.args);
    return found;
}

TLcTilanGrid readBack(const QByteArray &bytes, ByteReader *reader = nullptr)
{
    ByteReader in(bytes);
    TLcTilanGrid grid;
    grid.LoadFromFile(in);
    // Handed back after the load, so that a test can ask whether the record was used up or read
    // past its end.
    if (reader)
        *reader = in;
    return grid;
}

} // namespace

// A size is the sum of the columns or rows plus one gap more than there are of them, so an empty
// grid still measures one gap, 1.5.
TEST(LcTilanGrid, NewGridIsEmptyMeasuresOneGapAndDrawsNothing)
{
    const TLcTilanGrid grid;
    EXPECT_TRUE(grid.Cells.empty());
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_DOUBLE_EQ(grid.GetWidth(1.5), 1.5);
    EXPECT_DOUBLE_EQ(grid.GetHeight(1.5), 1.5);
    EXPECT_TRUE(grid.Shown);
    EXPECT_EQ(grid.HPlaceMode, 1);
    EXPECT_EQ(grid.VPlaceMode, 2);
    TRecordingCanvas canvas(254, 254);
    grid.Draw(0, 0, 100, 1, &canvas);
    grid.DrawFitHeight(0, 0, 100, 1, &canvas);
    EXPECT_TRUE(canvas.records().empty());
}

TEST(LcTilanGrid, HiddenGridDrawsNothingButKeepsItsSize)
{
    // Four columns of 20 and five gaps of 1 make 85; four rows of 6 and five gaps make 29. Cell 0
    // gets a text so that there would be more than lines to draw.
    TLcTilanGrid grid = fourByFour();
    grid.Cells[0].Lines = QStringList {QStringLiteral("x")};
    grid.Shown = false;
    TRecordingCanvas canvas(254, 254);
    grid.Draw(0, 0, 100, 1, &canvas);
    grid.DrawFitHeight(0, 0, 100, 1, &canvas);
    EXPECT_TRUE(canvas.records().empty());
    EXPECT_DOUBLE_EQ(grid.GetWidth(1.0), 85.0);
    EXPECT_DOUBLE_EQ(grid.GetHeight(1.0), 29.0);
}

TEST(LcTilanGrid, ColumnsAloneMakeNoCellsAndRowsFillThemRowByRow)
{
    TLcTilanGrid grid;
    for (int i = 0; i < 4; ++i)
        grid.AddColumn(20.0);
    EXPECT_TRUE(grid.Cells.empty());
    for (int i = 0; i < 4; ++i)
        grid.AddRow(6.0);
    ASSERT_EQ(grid.Cells.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(positions(grid)[size_t(i)], (Position {i % 4, i / 4, 1, 1})) << i;
    // A column added later gets a cell in each of the four rows, and the one in the last row ends
    // the list.
    grid.AddColumn(5.0);
    EXPECT_EQ(positions(grid).back(), (Position {4, 3, 1, 1}));
}

// 16 cells less the three in the range plus the merged one make 14. The new cell goes to the end
// of Cells and is found by a position it covers, here column 2, although it starts at column 1.
TEST(LcTilanGrid, MergeReplacesTheCellsStartingInTheRangeByOneEmptyCell)
{
    TLcTilanGrid grid = fourByFour();
    grid.FindCell(2, 0)->Lines = QStringList {QStringLiteral("gone")};
    grid.MergeCells(1, 0, 3, 0);
    EXPECT_EQ(grid.Cells.size(), 14u);
    const TLcTilanCell *merged = grid.FindCell(2, 0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged, &grid.Cells.back());
    EXPECT_EQ((Position {merged->Col, merged->Row, merged->ColSpan, merged->RowSpan}), (Position {1, 0, 3, 1}));
    EXPECT_TRUE(merged->Lines.isEmpty());
}

TEST(LcTilanGrid, MergingOneCellEmptiesItAndGivesItTheDefaultFont)
{
    TLcTilanGrid grid = fourByFour();
    TLcTilanCell *cell = grid.FindCell(0, 0);
    cell->Lines = QStringList {QStringLiteral("text")};
    cell->Font.SetFont(QStringLiteral("黑体"), 20, 0xFF);
    grid.MergeCells(0, 0, 0, 0);
    // The merge puts a new cell in place of the old one, so it is looked up again; `cell` must not
    // be used after MergeCells().
    EXPECT_EQ(*grid.FindCell(0, 0), TLcTilanCell());
    EXPECT_EQ(grid.FindCell(0, 0)->Font.Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(grid.FindCell(0, 0)->Font.Font().size(), 12);
    EXPECT_EQ(grid.FindCell(0, 0)->Font.Font().color(), 0);
}

TEST(LcTilanGrid, SplitTurnsEveryCoveredPositionIntoAnEmptyCell)
{
    TLcTilanGrid grid = fourByFour();
    grid.MergeCells(1, 1, 2, 2);
    grid.Cells.back().Lines = QStringList {QStringLiteral("gone")};
    const size_t before = grid.Cells.size();
    grid.SplitCells(2, 2, 2, 2); // any covered position splits the whole cell
    // One cell of 2 by 2 gives way to four, a gain of three. They go to the end column by column,
    // not row by row as in a new grid.
    ASSERT_EQ(grid.Cells.size(), before + 3);
    const std::vector<Position> all = positions(grid);
    const std::vector<Position> tail(all.end() - 4, all.end());
    EXPECT_EQ(tail, (std::vector<Position> {{1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}}));
    for (size_t i = grid.Cells.size() - 4; i < grid.Cells.size(); ++i)
        EXPECT_TRUE(grid.Cells[i].Lines.isEmpty());

    // Cells of a single position are left as they are: splitting the whole grid must neither empty
    // them nor change their order.
    grid.Cells[0].Lines = QStringList {QStringLiteral("kept")};
    const TLcTilanGrid split = grid;
    grid.SplitCells(0, 0, 3, 3);
    EXPECT_TRUE(grid == split);
}

TEST(LcTilanGrid, DeletingAColumnNarrowsMovesOrKeepsASpanningCell)
{
    // The merged cell covers columns 1 to 3. Deleting column 1 or 3 takes one from its span,
    // deleting column 0 moves it left, and deleting column 4 behind it leaves it alone. -1 and 5
    // lie outside the grid and delete nothing.
    const struct
    {
        int deleted;
        int col, colSpan, columns;
    } cases[] = {
        {1, 1, 2, 4},
        {0, 0, 3, 4},
        {3, 1, 2, 4},
        {4, 1, 3, 4},
        {-1, 1, 3, 5},
        {5, 1, 3, 5},
    };
    for (const auto &c : cases) {
        TLcTilanGrid grid;
        for (int i = 0; i < 5; ++i)
            grid.AddColumn(10.0 + i);
        grid.AddRow(6.0);
        grid.MergeCells(1, 0, 3, 0);
        grid.Cells.back().Lines = QStringList {QStringLiteral("m")};
        grid.DeleteColumn(c.deleted);
        EXPECT_EQ(grid.GetColumnCount(), c.columns) << c.deleted;
        // Deleting a column keeps the order of the remaining cells, so the merged cell is still
        // the last one; its text proves it.
        const TLcTilanCell &merged = grid.Cells.back();
        EXPECT_EQ(merged.Lines, QStringList {QStringLiteral("m")}) << c.deleted;
        EXPECT_EQ(merged.Col, c.col) << c.deleted;
        EXPECT_EQ(merged.ColSpan, c.colSpan) << c.deleted;
    }
}

TEST(LcTilanGrid, DeletingTheOnlyColumnOrRowRemovesEveryCell)
{
    TLcTilanGrid grid;
    grid.AddColumn(10.0);
    grid.AddRow(5.0);
    grid.AddRow(7.0);
    // With the last column gone no cell can exist, but both row heights stay.
    grid.DeleteColumn(0);
    EXPECT_TRUE(grid.Cells.empty());
    EXPECT_EQ(grid.RowHeights, (std::vector<double> {5.0, 7.0}));

    TLcTilanGrid rows = fourByFour();
    // The merge leaves 15 cells. Deleting row 1 removes its three single cells, which makes 12,
    // and shortens the tall cell over rows 1 and 2 to one row, still at row 1.
    rows.MergeCells(0, 1, 0, 2);
    rows.DeleteRow(1);
    EXPECT_EQ(rows.GetRowCount(), 3);
    EXPECT_EQ(rows.Cells.size(), 12u);
    EXPECT_EQ(positions(rows).back(), (Position {0, 1, 1, 1}));
}

TEST(LcTilanGrid, CellRectanglesLeaveOneGapRoundEveryCell)
{
    TRecordingCanvas canvas(254, 254);
    TLcTilanGrid grid = fourByFour();
    grid.MergeCells(1, 1, 3, 2);
    TIntRect rect;
    // There is a gap before the first column too: 1 mm of gap and 20 mm of column give 10 to 210,
    // and column 1 starts at 1 + 20 + 1 = 22 mm.
    grid.FindCell(0, 0)->GetDrawRect(rect, 0, 0, 1.0, grid.ColWidths, grid.RowHeights, &canvas);
    EXPECT_EQ(rect, (TIntRect {10, 10, 210, 70}));
    grid.FindCell(1, 0)->GetDrawRect(rect, 0, 0, 1.0, grid.ColWidths, grid.RowHeights, &canvas);
    EXPECT_EQ(rect, (TIntRect {220, 10, 420, 70}));
    // Three columns and two rows with the gaps between them; the box is offset by x, y.
    grid.FindCell(2, 2)->GetDrawRect(rect, 2.0, 3.0, 1.0, grid.ColWidths, grid.RowHeights, &canvas);
    // Left is 2 + 1 + 20 + 1 = 24 mm and the width 3 * 20 plus two gaps, 62, so 240 to 860. Top is
    // 3 + 1 + 6 + 1 = 11 mm and the height 2 * 6 plus one gap, 13, so 110 to 240.
    EXPECT_EQ(rect, (TIntRect {240, 110, 860, 240}));

    // A damaged cell reaching beyond the grid is measured over the columns there are.
    TLcTilanCell beyond;
    beyond.SetCell({}, 3, 0, 5, 1);
    EXPECT_DOUBLE_EQ(beyond.GetSpanWidth(grid.ColWidths, 1.0), 20.0);
    // A cell starting past the last column has nothing to measure, not even a gap.
    beyond.SetCell({}, 6, 0, 1, 1);
    EXPECT_DOUBLE_EQ(beyond.GetSpanWidth(grid.ColWidths, 1.0), 0.0);
}

// Lines run one pixel outside the cell's rectangle: cell (0, 0) is 10 to 110 by 10 to 60, so its
// lines are at y = 61 and x = 111. The last column would end at 220 and is widened to the limit of
// 30 mm, 300. Cells at the right or bottom edge of the grid draw no line on that side.
TEST(LcTilanGrid, DrawStretchesTheLastColumnToTheLimitAndDrawsOnlyInnerLines)
{
    TRecordingCanvas canvas(254, 254);
    const TLcTilanGrid grid = twoByTwo();
    grid.Draw(0, 0, 30.0, 1.0, &canvas);
    EXPECT_EQ(lines(canvas),
        (std::vector<std::vector<int>> {
            {10, 61, 111, 61}, // below cell (0, 0)
            {111, 10, 111, 61}, // right of cell (0, 0)
            {120, 61, 301, 61}, // below cell (1, 0), reaching the limit
            {111, 70, 111, 121}, // right of cell (0, 1)
        }));
}

// Column 1 starts at 1 + 10 + 1 = 12 mm, exactly the limit, and is left out. Column 0 still draws
// its right-hand line.
TEST(LcTilanGrid, DrawLeavesOutCellsStartingAtTheLimit)
{
    TRecordingCanvas canvas(254, 254);
    const TLcTilanGrid grid = twoByTwo();
    grid.Draw(0, 0, 12.0, 1.0, &canvas);
    EXPECT_EQ(lines(canvas),
        (std::vector<std::vector<int>> {
            {10, 61, 111, 61},
            {111, 10, 111, 61},
            {111, 70, 111, 121},
        }));
}

TEST(LcTilanGrid, DrawWritesTheLinesInTheCanvasFontWithThePlaceModes)
{
    TRecordingCanvas canvas(254, 254);
    TLcTilanGrid grid = twoByTwo();
    grid.HPlaceMode = 2;
    grid.VPlaceMode = 0;
    TLcTilanCell *cell = grid.FindCell(1, 1);
    cell->Lines = QStringList {QStringLiteral("甲"), QStringLiteral("乙")};
    // The cell's own font differs from the canvas font in name and size to show that Draw()
    // doesn't use it.
    cell->Font.SetFont(QStringLiteral("宋体"), 30, 0xFF);
    TPlatformFont font;
    font.setName(QStringLiteral("黑体"));
    font.setSize(10);
    canvas.setFont(font);
    grid.Draw(0, 0, 30.0, 1.0, &canvas);
    const auto texts = canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("甲"));
    EXPECT_EQ(texts[0].args, (std::vector<int> {120, 70, 300, 120}));
    EXPECT_EQ(texts[0].font.name(), QStringLiteral("黑体"));
    // NoClip is in the mask but not in the expected value, so the test fails if the text is
    // allowed to run out of its cell.
    EXPECT_EQ(texts[0].flags & (textflags::Right | textflags::SingleLine | textflags::NoClip),
        textflags::Right | textflags::SingleLine);
    // The next line starts one line height and the 10-pixel gap lower.
    TIntRect measured {0, 0, 180, 50};
    // CalcRect measures the text instead of drawing it. `texts` is a copy taken earlier, so this
    // call can't disturb it.
    const int lineHeight = canvas.textRect(measured, QStringLiteral("甲"), textflags::CalcRect | textflags::SingleLine);
    EXPECT_EQ(texts[1].args[1], 70 + lineHeight + 10);
}

// Two rows get (30 - 1) / 2 = 14.5 mm each, so the first runs from 10 to 155 and its line is at
// 156. The last column isn't widened as in Draw(): its line ends at 221. The stored heights must
// still be 5 afterwards.
TEST(LcTilanGrid, DrawFitHeightStretchesRowsInACopyWithoutALimit)
{
    TRecordingCanvas canvas(254, 254);
    const TLcTilanGrid grid = twoByTwo();
    EXPECT_DOUBLE_EQ(grid.GetFitRowHeight(30.0, 1.0), 14.5);
    grid.DrawFitHeight(0, 0, 30.0, 1.0, &canvas);
    EXPECT_EQ(lines(canvas),
        (std::vector<std::vector<int>> {
            {10, 156, 111, 156},
            {111, 10, 111, 156},
            {120, 156, 221, 156},
            {111, 165, 111, 311},
        }));
    EXPECT_EQ(grid.RowHeights, (std::vector<double> {5.0, 5.0}));
    // Without rows the result is 0, not a division by the row count.
    EXPECT_DOUBLE_EQ(TLcTilanGrid().GetFitRowHeight(30.0, 1.0), 0.0);
}

TEST(LcTilanGrid, DrawingWithoutACanvasDrawsAndShowsNothing)
{
    // The recorder has to exist before the drawing calls, or a message shown by them wouldn't be
    // caught.
    NotifyRecorder messages;
    const TLcTilanGrid grid = fourByFour();
    grid.Draw(0, 0, 100, 1, nullptr);
    grid.DrawFitHeight(0, 0, 100, 1, nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST(LcTilanGrid, RecordReadsBackEqual)
{
    TLcTilanGrid grid = fourByFour();
    grid.MergeCells(0, 0, 3, 0);
    // The empty line in the middle must survive; a loader that skipped empty strings would move
    // the third line up.
    grid.Cells.back().Lines = QStringList {QStringLiteral("工程名称"), QString(), QStringLiteral("b")};
    grid.Cells.back().Font.SetFont(QStringLiteral("黑体"), 14, 0x123456);
    grid.ColWidths[2] = 33.25;
    grid.Shown = false;
    grid.HPlaceMode = 0;
    grid.VPlaceMode = 1;
    const QByteArray bytes = savedBytes(grid);
    // The version comes first, then the cell count: merging the top row leaves 16 - 4 + 1 = 13.
    EXPECT_EQ(int32At(bytes, 0), 1);
    EXPECT_EQ(int32At(bytes, 4), 13);
    ByteReader in;
    const TLcTilanGrid read = readBack(bytes, &in);
    EXPECT_TRUE(read == grid);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

namespace {

// A grid record of the given version with no cells, one 20 mm column and no rows,
// followed by `tail`.
QByteArray gridRecord(std::int32_t version, const std::function<void(ByteWriter &)> &tail)
{
    // The tail is what differs between the versions: a single integer in version 0, a flag list
    // and a mode list in version 1.
    ByteWriter out;
    out.writeInt32(version);
    out.writeInt32(0);
    out.writeInt32(1);
    out.writeDouble(20.0);
    out.writeInt32(0);
    tail(out);
    return out.take();
}

} // namespace

TEST(LcTilanGrid, OlderAndNewerRecordsSetOnlyWhatTheyHold)
{
    const auto lists = [](std::vector<bool> flags, std::vector<int> modes) {
        return [=](ByteWriter &o) {
            TLcFile::WriteBoolList(flags, o);
            TLcFile::WriteIntList(modes, o);
        };
    };
    // presetShown is the opposite of the expected value wherever the record decides, so an
    // untouched flag can't pass by chance. For version 2 the record says true and the preset false
    // must remain.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool presetShown;
        bool shown;
        int hPlace, vPlace;
    } cases[] = {
        {"v0 hidden by its lowest byte", gridRecord(0, [](ByteWriter &o) { o.writeInt32(0x0100); }), true, false, 0, 0},
        {"v0 shown", gridRecord(0, [](ByteWriter &o) { o.writeInt32(0x01); }), false, true, 0, 0},
        {"v1 one int", gridRecord(1, lists({false}, {2})), true, false, 2, 1},
        {"v1 surplus", gridRecord(1, lists({true, false}, {0, 2, 9})), false, true, 0, 2},
        {"v1 empty lists", gridRecord(1, lists({}, {})), false, true, 1, 1},
        {"v2 reads no flags", gridRecord(2, lists({true}, {2, 2})), false, false, 0, 0},
    };
    for (const auto &c : cases) {
        ByteReader in(c.bytes);
        TLcTilanGrid grid;
        grid.Shown = c.presetShown;
        // Preset to 0, so that a mode set by the loader stands out: with one integer the vertical
        // mode becomes 1, with an empty list both become 1, and versions 0 and 2 leave both at 0.
        grid.HPlaceMode = 0;
        grid.VPlaceMode = 0;
        grid.LoadFromFile(in);
        EXPECT_EQ(grid.ColWidths, std::vector<double> {20.0}) << c.name;
        EXPECT_EQ(grid.Shown, c.shown) << c.name;
        EXPECT_EQ(grid.HPlaceMode, c.hPlace) << c.name;
        EXPECT_EQ(grid.VPlaceMode, c.vPlace) << c.name;
    }
}

// A version 0 record brings no modes, so those of a fresh grid stay. This differs from a version 1
// record without a vertical mode, which gives 1 instead of 2.
TEST(LcTilanGrid, VersionZeroKeepsTheFreshPlaceModes)
{
    const TLcTilanGrid grid = readBack(gridRecord(0, [](ByteWriter &o) { o.writeInt32(1); }));
    EXPECT_EQ(grid.HPlaceMode, 1);
    EXPECT_EQ(grid.VPlaceMode, 2);
}

TEST(LcTilanGrid, EqualityToleratesTinySizeDifferencesButNotTextCase)
{
    const TLcTilanGrid base = [] {
        TLcTilanGrid g = twoByTwo();
        g.Cells[0].Lines = QStringList {QStringLiteral("Abc")};
        return g;
    }();
    // Sizes are compared with a tolerance: a change of 5e-9 passes, one of 1e-7 doesn't. Texts and
    // lists must match exactly, so an added empty line or two swapped cells already make the grids
    // unequal.
    const struct
    {
        const char *name;
        std::function<void(TLcTilanGrid &)> change;
        bool equal;
    } cases[] = {
        {"width within 1e-8", [](TLcTilanGrid &g) { g.ColWidths[0] += 5e-9; }, true},
        {"width off by 1e-7", [](TLcTilanGrid &g) { g.ColWidths[0] += 1e-7; }, false},
        {"height off by 1e-7", [](TLcTilanGrid &g) { g.RowHeights[1] -= 1e-7; }, false},
        {"another row", [](TLcTilanGrid &g) { g.RowHeights.push_back(5.0); }, false},
        {"text case", [](TLcTilanGrid &g) { g.Cells[0].Lines[0] = QStringLiteral("abc"); }, false},
        {"a second line", [](TLcTilanGrid &g) { g.Cells[0].Lines.append(QString()); }, false},
        {"cell font", [](TLcTilanGrid &g) { g.Cells[1].Font.SetFont(QStringLiteral("宋体"), 11, 0); }, false},
        {"cell order", [](TLcTilanGrid &g) { std::swap(g.Cells[0], g.Cells[1]); }, false},
        {"shown", [](TLcTilanGrid &g) { g.Shown = false; }, false},
        {"vertical place", [](TLcTilanGrid &g) { g.VPlaceMode = 0; }, false},
    };
    for (const auto &c : cases) {
        TLcTilanGrid changed;
        changed.Assign(base);
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal) << c.name;
    }
}

TEST(LcTilanGrid, DamagedCellPositionsAreHeldInsideTheGrid)
{
    TLcTilanGrid grid = fourByFour();
    // In this grid of 4 by 4 negative starts become 0 and spans below 1 become 1. A start plus
    // INT_MAX doesn't fit in an int, so the span has to be cut by what is left of the grid: 4 - 2
    // = 2 columns for the second cell. The third keeps its start at column 9, but its column span
    // drops to 1.
    grid.Cells[0].SetCell({}, -3, -1, INT_MAX, -7);
    grid.Cells[1].SetCell({}, 2, 3, INT_MAX, 0);
    grid.Cells[2].SetCell({}, 9, 1, 5, 2);
    const TLcTilanGrid read = readBack(savedBytes(grid));
    EXPECT_EQ(positions(read)[0], (Position {0, 0, 4, 1}));
    EXPECT_EQ(positions(read)[1], (Position {2, 3, 2, 1}));
    EXPECT_EQ(positions(read)[2], (Position {9, 1, 1, 2}));
    EXPECT_EQ(positions(read)[3], (Position {3, 0, 1, 1}));
    // Splitting what a damaged file held stays within the grid.
    TLcTilanGrid split = read;
    split.SplitCells(0, 0, 3, 3);
    // Splitting (0, 0, 4, 1) can add three cells and (2, 3, 2, 1) one, which gives the bound of 16
    // + 4.
    EXPECT_LE(split.Cells.size(), 16u + 4u);
}

TEST(LcTilanGrid, CountsTheFileCannotHoldEndTheRecord)
{
    // Each record promises more than its bytes hold, and reading must end past the end of the
    // data. A cell broken off in its lines isn't kept, but a size that was really there may be,
    // hence at most one column or row in the checks.
    const struct
    {
        const char *name;
        std::function<void(ByteWriter &)> write;
    } cases[] = {
        {"cell count",
            [](ByteWriter &o) {
                o.writeInt32(1);
                o.writeInt32(100000000);
            }},
        {"line count",
            [](ByteWriter &o) {
                o.writeInt32(1);
                o.writeInt32(1);
                o.writeInt32(0);
                o.writeInt32(0x7FFFFFFF);
                for (int i = 0; i < 8; ++i)
                    o.writeInt32(0);
            }},
        {"column count",
            [](ByteWriter &o) {
                o.writeInt32(1);
                o.writeInt32(0);
                // 0x10000000 doubles of 8 bytes each are 2^31 bytes, more than a signed 32-bit
                // size can hold.
                o.writeInt32(0x10000000);
                o.writeDouble(1.0);
            }},
        {"row count",
            [](ByteWriter &o) {
                o.writeInt32(1);
                o.writeInt32(0);
                o.writeInt32(0);
                o.writeInt32(3);
                o.writeDouble(1.0);
            }},
    };
    for (const auto &c : cases) {
        ByteWriter out;
        c.write(out);
        ByteReader in;
        const TLcTilanGrid grid = readBack(out.take(), &in);
        EXPECT_TRUE(in.pastEnd()) << c.name;
        EXPECT_TRUE(grid.Cells.empty()) << c.name;
        EXPECT_LE(grid.GetColumnCount() + grid.GetRowCount(), 1) << c.name;
    }
}

TEST(LcTilanGrid, CountsBelowOneReadNothingAndTheRecordGoesOn)
{
    // Negative counts mean none, not damage: the loader goes on with the next part at the right
    // place, so the row height, the flag and the modes behind them still arrive and the record is
    // used up.
    ByteWriter out;
    out.writeInt32(1);
    out.writeInt32(-1); // cells
    out.writeInt32(-5); // columns
    out.writeInt32(1);
    out.writeDouble(6.0);
    TLcFile::WriteBoolList({false}, out);
    TLcFile::WriteIntList(std::vector<int> {0, 0}, out);
    ByteReader in;
    const TLcTilanGrid grid = readBack(out.take(), &in);
    EXPECT_FALSE(in.pastEnd());
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(grid.Cells.empty());
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.RowHeights, std::vector<double> {6.0});
    EXPECT_FALSE(grid.Shown);
}
