/*
 * Checks the text-field and string-grid helpers in two ways: by the state they leave in a field or
 * grid, and by the drawing calls they send to a recording canvas. The grid tests start from a
 * numbered grid, so a moved or cleared row shows in its contents. The painting tests share a
 * fixture that holds grid, canvas and cell rectangle: a helper draws, then the test reads the
 * canvas records by index, so the number and the order of the drawing calls are checked too.
 */
#include "foundation/LcGridHelpers.h"

#include "platform/RecordingCanvas.h"
#include "platform/SystemColors.h"

#include <gtest/gtest.h>

namespace {

// Smallest text holder the helpers can work on: the text stays in memory, so Text() returns just
// what a helper left there.
class TextField : public TTextHolder
{
public:
    explicit TextField(QString text)
        : m_text(std::move(text))
    { }
    QString Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

// A grid whose cell (c, r) holds "r:c", so moved rows are easy to see.
TStringGrid numberedGrid(int cols, int rows)
{
    TStringGrid grid;
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            grid.SetCell(c, r, QStringLiteral("%1:%2").arg(r).arg(c));
    }
    return grid;
}

} // namespace

TEST(LcGridHelpers, SetTextIfBlankReplacesOnlyBlankTexts)
{
    // The last case keeps its outer spaces: a text with something visible in it is left as it was,
    // not trimmed.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {{"", "d"}, {"   ", "d"}, {" \t\r\n", "d"}, {"a", "a"}, {" a ", " a "}};
    for (const auto &c : cases) {
        TextField field(QString::fromUtf8(c.text));
        SetTextIfBlank(field, "d");
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(LcGridHelpers, EnsureNumberTextWritesTheDefaultForNonNumbers)
{
    // A text must be a number as a whole: "12a" becomes the default 0 and does not keep its
    // leading 12. The default is written without needless decimals, 7.0 as "7".
    const struct
    {
        const char *text;
        double defaultNumber;
        const char *expected;
    } cases[] = {
        {"12a", 0.0, "0"},
        {"", 2.5, "2.5"},
        {"-", -1.0, "-1"},
        {"1.2.3", 7.0, "7"},
        {"-3.5", 0.0, "-3.5"},
        {"12", 0.0, "12"},
    };
    for (const auto &c : cases) {
        TextField field(QString::fromUtf8(c.text));
        EnsureNumberText(field, c.defaultNumber);
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(LcGridHelpers, DeleteGridRowMovesTheRowsBelowUp)
{
    TStringGrid grid = numberedGrid(2, 5);
    DeleteGridRow(grid, 1);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(0), QStringList({"0:0", "0:1"}));
    EXPECT_EQ(grid.Row(1), QStringList({"2:0", "2:1"}));
    EXPECT_EQ(grid.Row(2), QStringList({"3:0", "3:1"}));
    EXPECT_EQ(grid.Row(3), QStringList({"4:0", "4:1"}));
}

TEST(LcGridHelpers, DeleteGridRowOfTheLastRowClearsAndShortens)
{
    TStringGrid grid = numberedGrid(2, 3);
    DeleteGridRow(grid, 2);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(1), QStringList({"1:0", "1:1"}));
    // Growing the grid again brings the dropped row back into view, which tells a cleared row from
    // one merely hidden by the smaller count.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Row(2), QStringList({"", ""})); // no old text comes back
}

TEST(LcGridHelpers, DeleteGridRowOutsideTheGridKeepsEveryRow)
{
    // With three rows the last valid index is 2, so 3 is the first one past the end.
    for (int row : {-1, 3, 100}) {
        TStringGrid grid = numberedGrid(2, 3);
        DeleteGridRow(grid, row);
        EXPECT_EQ(grid.RowCount(), 3) << row;
        EXPECT_EQ(grid.Cell(1, 2), "2:1") << row;
    }
}

TEST(LcGridHelpers, SetGridHeaderMakesTwoClearedRows)
{
    // Starts larger than the header needs and full of text, so both counts must shrink and a
    // leftover "1:0" would show in row 1.
    TStringGrid grid = numberedGrid(5, 5);
    SetGridHeader(grid, {{"A", 40}, {"B", 0}, {"C", 120}});
    ASSERT_EQ(grid.RowCount(), 2);
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Row(0), QStringList({"A", "B", "C"}));
    EXPECT_EQ(grid.Row(1), QStringList({"", "", ""}));
    EXPECT_EQ(grid.ColWidth(0), 40);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), 120);
}

TEST(LcGridHelpers, FitGridWidthSumsColumnsAndLines)
{
    TStringGrid grid;
    grid.SetColCount(3);
    FitGridWidth(grid);
    // Each column counts its width plus twice the line width, 64 + 2 * 1 = 66, and 16 is added
    // once for the whole grid: 198 + 16 = 214.
    EXPECT_EQ(grid.Width(), 3 * 66 + 16);

    grid.SetGridLineWidth(2);
    grid.SetColWidth(0, 10);
    FitGridWidth(grid);
    // The width is worked out anew and may shrink: 14 + 136 + 16 = 166 after the 214 above.
    EXPECT_EQ(grid.Width(), (10 + 4) + 2 * (64 + 4) + 16);
}

TEST(LcGridHelpers, FitGridWidthLeavesAGridThatFillsItsParent)
{
    TStringGrid grid;
    grid.SetAlignment(TStringGrid::Align::Client);
    // Columns of the starting width cannot give 500 by chance, as 500 - 16 = 484 is not a multiple
    // of 66.
    grid.SetWidth(500);
    FitGridWidth(grid);
    EXPECT_EQ(grid.Width(), 500);
}

namespace {

// A 4 x 5 grid with one fixed row and column, current cell (2, 3), and a canvas that
// measures every character 6 pixels wide and every text 12 high.
struct PaintedGrid : ::testing::Test
{
    PaintedGrid()
    {
        grid = numberedGrid(4, 5);
        grid.SetCurrentCell(2, 3);
        TPlatformFont font;
        font.setName("宋体");
        font.setColor(0x0000FF);
        grid.SetFont(font);
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 6; }, 12);
    }

    // Clears the canvas first, so index 0 is the first call made for this cell. The records are
    // returned as a copy, which outlives the next clear().
    std::vector<TCanvasRecord> paint(int col, int row)
    {
        canvas.clear();
        DrawStripedGridCell(canvas, grid, col, row, rect);
        return canvas.records();
    }

    TStringGrid grid;
    TRecordingCanvas canvas;
    // Left, top, right, bottom: 64 by 24 pixels, set away from the origin so that a painter
    // ignoring the left or top edge is noticed.
    const TIntRect rect {10, 20, 74, 44};
};

} // namespace

TEST_F(PaintedGrid, StripedNormalCellsByRow)
{
    const struct
    {
        int col, row;
        std::int32_t color;
    } cases[] = {
        {2, 3, colors::InfoBk}, // odd row; the current cell itself is not marked
        {2, 2, gridcolors::White}, // even row
        {0, 3, gridcolors::SkyBlue}, // column 0 of the current row
        {0, 4, gridcolors::White}, // column 0 of another row
    };
    // Without fixed columns, column 0 gets the normal painting alone: one fill and one text.
    grid.SetFixedCols(0);
    for (const auto &c : cases) {
        const auto records = paint(c.col, c.row);
        ASSERT_EQ(records.size(), 2u) << c.col << c.row;
        EXPECT_EQ(records[0].op, "fillRect");
        EXPECT_EQ(records[0].args, std::vector<int>({10, 20, 74, 44}));
        EXPECT_EQ(records[0].brush, (TCanvasBrush {c.color, 0})) << c.col << c.row;
        EXPECT_EQ(records[1].op, "textOut");
        // The text starts 4 pixels in from the left and top edges: 10 + 4 and 20 + 4.
        EXPECT_EQ(records[1].args, std::vector<int>({14, 24}));
        EXPECT_EQ(records[1].text, grid.Cell(c.col, c.row));
        EXPECT_EQ(records[1].font.name(), "宋体");
        EXPECT_EQ(records[1].backgroundColor, c.color); // text on the cell's own colour
    }
}

TEST_F(PaintedGrid, FixedColumnIsRepaintedInButtonFaceAtTheTopLeft)
{
    // The cell is painted twice: records 0 and 1 are the normal pass, with the current row's mark,
    // and records 2 and 3 are the fixed pass that covers it.
    const auto records = paint(0, 3);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].brush.color, gridcolors::SkyBlue);
    EXPECT_EQ(records[2].op, "fillRect");
    EXPECT_EQ(records[2].brush.color, colors::BtnFace);
    EXPECT_EQ(records[3].args, std::vector<int>({14, 24}));
}

TEST_F(PaintedGrid, FixedRowTextIsCentred)
{
    // "0:2" is 18 x 12: x = 84 / 2 - 9, y = 64 / 2 - 6.
    const auto records = paint(2, 0);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].brush.color, gridcolors::White);
    EXPECT_EQ(records[2].brush.color, colors::BtnFace);
    EXPECT_EQ(records[3].op, "textOut");
    EXPECT_EQ(records[3].args, std::vector<int>({33, 26}));
}

TEST_F(PaintedGrid, CornerCellEndsCentred)
{
    // Three passes of two records each: normal, fixed column at the top left, fixed row centred.
    // The last one is what stays visible.
    const auto records = paint(0, 0);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[3].args, std::vector<int>({14, 24}));
    EXPECT_EQ(records[4].brush.color, colors::BtnFace);
    EXPECT_EQ(records[5].args, std::vector<int>({33, 26}));
}

TEST_F(PaintedGrid, CentringTruncatesEachHalf)
{
    // Width 5 and an odd span: (10 + 75) / 2 - 5 / 2 = 42 - 2, not trunc(42.5 - 2.5).
    canvas.setTextMeasure([](const QString &) { return 5; }, 12);
    canvas.clear();
    // Called directly, so the records hold the fixed pass alone. The height is centred the same
    // way: 64 / 2 - 12 / 2 = 26.
    DrawGridFixedCell(canvas, grid, 2, 0, TIntRect {10, 20, 75, 44}, 0x123456);
    const auto texts = canvas.recordsOf("textOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, std::vector<int>({40, 26}));
    EXPECT_EQ(canvas.recordsOf("fillRect")[0].brush.color, 0x123456);
}

TEST_F(PaintedGrid, FixedPainterLeavesNormalCells)
{
    // The fixed painter runs over cells that are already painted, so outside the fixed row and
    // column it must not draw at all.
    canvas.clear();
    DrawGridFixedCell(canvas, grid, 2, 3, rect, colors::BtnFace);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(PaintedGrid, MarkedCellUsesTheMarkOnlyInColumnZeroOfTheCurrentRow)
{
    canvas.clear();
    // The three calls meet both conditions, then just the row, then just the column.
    DrawGridCellMarked(canvas, grid, 0, 3, rect, 0x111111, 0x222222);
    DrawGridCellMarked(canvas, grid, 1, 3, rect, 0x111111, 0x222222);
    DrawGridCellMarked(canvas, grid, 0, 2, rect, 0x111111, 0x222222);
    const auto fills = canvas.recordsOf("fillRect");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].brush.color, 0x222222);
    EXPECT_EQ(fills[1].brush.color, 0x111111);
    EXPECT_EQ(fills[2].brush.color, 0x111111);
}
