/*
 * Checks the presenter that shows a title grid, measured in millimetres, in a string grid measured
 * in pixels, and writes edits back. The view has one header column and one header row, so view
 * cell (1, 1) is grid cell (0, 0), and the presenter's ranges and cell lookups use view positions.
 * The fixture lays out the view once before each test; the last tests need only static helpers for
 * text lines.
 */
#include "annotate/TilanGridPresenter.h"

#include "foundation/LcDrawConvert.h"
#include "platform/Dpi.h"
#include "support/SampleTilanGrid.h"

#include <gtest/gtest.h>

namespace {

class TilanGridPresenter : public ::testing::Test
{
protected:
    TilanGridPresenter() { presenter.LayoutStringGrid(); }

    using Range = TTilanGridPresenter::TCellRange;

    dpi::ScopedScreenDpi screen {96};
    TLcTilanGrid grid = fourByFour();
    TStringGrid view;
    TTilanGridPresenter presenter {grid, view};
};

} // namespace

TEST_F(TilanGridPresenter, ShowsMillimetresAsWholeScreenPixelsBehindTenPixelHeaders)
{
    ASSERT_EQ(view.ColCount(), 5);
    ASSERT_EQ(view.RowCount(), 5);
    EXPECT_EQ(view.FixedCols(), 1);
    EXPECT_EQ(view.FixedRows(), 1);
    EXPECT_EQ(view.ColWidth(0), 10);
    EXPECT_EQ(view.RowHeight(0), 10);
    for (int i = 1; i < 5; ++i) {
        // Fractions of a pixel are dropped: 20 mm at 96 dpi is 75.59 pixels and shows as 75, 6 mm
        // is 22.68 and shows as 22.
        EXPECT_EQ(view.ColWidth(i), 75);
        EXPECT_EQ(view.RowHeight(i), 22);
    }
    EXPECT_EQ(presenter.RowHeightOfGrid(), 6);
}

TEST_F(TilanGridPresenter, StoringTakesWholePixelWidthsAndOneHeightForEveryRow)
{
    grid.SetRowHeights({6.5, 8.0, 9.9, 30.0});
    view.SetColWidth(4, 113);
    presenter.StoreSizes(6);
    // Widths are read back from the view, so an untouched 20 mm column returns as 75 / 96 * 25.4 =
    // 19.84375. Row heights ignore both the view and the grid's old values.
    EXPECT_EQ(grid.ColWidths, (std::vector<double> {19.84375, 19.84375, 19.84375, 113 / 96.0 * 25.4}));
    EXPECT_EQ(grid.RowHeights, (std::vector<double> {6.0, 6.0, 6.0, 6.0}));
}

TEST_F(TilanGridPresenter, AddedRowsAndColumnsBecomeCurrent)
{
    view.SetCurrentCell(2, 3);
    presenter.AddColumn();
    EXPECT_EQ(grid.ColWidths.back(), 20.0);
    EXPECT_EQ(view.ColCount(), 6);
    EXPECT_EQ(view.CurrentCol(), 5);
    EXPECT_EQ(view.CurrentRow(), 3);
    presenter.AddRow(7);
    EXPECT_EQ(grid.RowHeights.back(), 7.0);
    EXPECT_EQ(view.RowHeight(5), 26); // 7 mm is 26.46 pixels
    EXPECT_EQ(view.CurrentRow(), 5);
    // The new column adds four cells to the sixteen, and the new row then adds five.
    EXPECT_EQ(grid.Cells.size(), 25u);
}

TEST_F(TilanGridPresenter, DeletingFromTheCurrentCellSkipsTheHeaders)
{
    view.SetCurrentCell(0, 0);
    const TLcTilanGrid before = grid;
    presenter.DeleteCurrentRow();
    presenter.DeleteCurrentColumn();
    EXPECT_TRUE(grid == before);

    view.SetCurrentCell(2, 4);
    presenter.DeleteCurrentRow();
    presenter.DeleteCurrentColumn();
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(view.ColCount(), 4);
    EXPECT_EQ(view.RowCount(), 4);
}

TEST_F(TilanGridPresenter, MergingOverPartOfAMergedCellSplitsItFirst)
{
    presenter.MergeSelection(Range {1, 1, 2, 2});
    presenter.CellAt(1, 1)->Lines = QStringList {QStringLiteral("old")};
    presenter.MergeSelection(Range {2, 2, 3, 3});
    // View cell (2, 2) belongs to both ranges. The first merge is undone as a whole, so its other
    // three positions become single cells again and its text is gone.
    const TLcTilanCell *merged = presenter.CellAt(3, 3);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Col, 1);
    EXPECT_EQ(merged->Row, 1);
    EXPECT_EQ(merged->ColSpan, 2);
    EXPECT_EQ(merged->RowSpan, 2);
    for (const auto &[col, row] : {std::pair {1, 1}, {1, 2}, {2, 1}}) {
        const TLcTilanCell *rest = presenter.CellAt(col, row);
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->ColSpan * rest->RowSpan, 1);
        EXPECT_TRUE(rest->Lines.isEmpty());
    }
    // Four positions now share one cell, so 16 - 3 remain. Splitting through any one position of
    // the merged cell restores all sixteen.
    EXPECT_EQ(grid.Cells.size(), 13u);

    presenter.SplitSelection(Range {2, 2, 2, 2});
    EXPECT_EQ(grid.Cells.size(), 16u);
    EXPECT_EQ(presenter.CellAt(0, 1), nullptr);
    EXPECT_EQ(presenter.CellAt(1, 0), nullptr);
}

TEST_F(TilanGridPresenter, ScreenSpanStartsAtTheFirstVisibleColumnAndRow)
{
    TLcTilanCell cell;
    cell.SetCell({}, 1, 2, 3, 2);
    const struct
    {
        int leftCol, topRow;
        Range span;
    } cases[] = {
        {1, 1, {2, 3, 4, 4}},
        {3, 1, {3, 3, 4, 4}},
        {1, 4, {2, 4, 4, 4}},
        {6, 6, {6, 6, 4, 4}},
    };
    // The cell covers view columns 2 to 4 and rows 3 to 4. Scrolling moves only the start: with
    // column 3 leftmost, the span runs from 3 to 4. Scrolled past the cell, the start lies beyond
    // the end, which marks an empty span.
    for (const auto &c : cases)
        EXPECT_EQ(TTilanGridPresenter::ScreenSpan(cell, c.leftCol, c.topRow), c.span) << c.leftCol << c.topRow;
    EXPECT_TRUE(TTilanGridPresenter::ContinuesRight(cell, 3));
    EXPECT_FALSE(TTilanGridPresenter::ContinuesRight(cell, 4));
    EXPECT_TRUE(TTilanGridPresenter::ContinuesDown(cell, 3));
    EXPECT_FALSE(TTilanGridPresenter::ContinuesDown(cell, 4));
}

TEST(TilanGridPresenterLines, BlankLinesAreDroppedAndOthersKeptAsTyped)
{
    const struct
    {
        QStringList memo;
        QStringList stored;
    } cases[] = {
        {{"a", "", "  "}, {"a"}},
        {{" b ", "\t\r", QString(QChar(1)), "c"}, {" b ", "c"}},
        {{"", "甲 乙"}, {"甲 乙"}},
        {{}, {}},
    };
    // A line counts as blank when it holds only spaces, tabs or control characters; spaces around
    // other text stay.
    for (const auto &c : cases)
        EXPECT_EQ(TTilanGridPresenter::StoredLines(c.memo), c.stored) << c.memo.join('|').toStdString();
}

TEST(TilanGridPresenterLines, LinesHeightAddsOnePixelPerLineAndTwoInAll)
{
    TPlatformFont font;
    font.setHeight(-14);
    const int line = TextHeightPixels(QStringLiteral("甲"), font);
    EXPECT_DOUBLE_EQ(TTilanGridPresenter::LinesHeight({}, font), 2.0);
    EXPECT_DOUBLE_EQ(TTilanGridPresenter::LinesHeight({"甲", "", "b"}, font),
        2.0 + TextHeightPixels(QString(), font) + TextHeightPixels("b", font) + line + 3.0);
}
