/*
 * Exercises a text grid, addressed by column and then row, through resizing, access out of range,
 * fixed counts and whole-row writes. The hand-written cases pin single edge rules. The last test
 * applies random operations to the grid and to a plain table side by side, then compares the two
 * cell by cell.
 */
#include "platform/StringGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(StringGrid, ResizeKeepsCellsInsideAndDropsTheRest)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCell(1, 1, "a");
    grid.SetCell(2, 2, "b");
    // Two rows leave only rows 0 and 1, so "b" in row 2 goes, while (1, 1) lies inside both sizes
    // and stays.
    grid.SetRowCount(2);
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cell(1, 1), "a");
    EXPECT_EQ(grid.Cell(3, 1), "");
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cell(2, 2), ""); // dropped by the shrink, not revived
    EXPECT_EQ(grid.ColWidth(3), TStringGrid::DefaultColWidth);
}

TEST(StringGrid, OutsideCellsReadEmptyAndIgnoreWrites)
{
    TStringGrid grid;
    grid.SetCell(-1, 0, "x");
    // RowCount() is one past the last row, the first index that is out of range.
    grid.SetCell(0, grid.RowCount(), "x");
    EXPECT_EQ(grid.Cell(-1, 0), "");
    EXPECT_EQ(grid.Cell(0, grid.RowCount()), "");
    EXPECT_TRUE(grid.Row(-1).isEmpty());
    EXPECT_EQ(grid.ColWidth(99), 0);
}

TEST(StringGrid, FixedCountsAndCurrentCellFollowShrinking)
{
    TStringGrid grid;
    grid.SetFixedRows(3);
    grid.SetCurrentCell(4, 4);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.FixedRows(), 2);
    // Row 4 is gone once two rows remain, so the current row moves to the last one, 1.
    EXPECT_EQ(grid.CurrentRow(), 1);
    grid.SetFixedCols(10);
    EXPECT_EQ(grid.FixedCols(), grid.ColCount());
    EXPECT_TRUE(grid.IsFixedRow(1));
    EXPECT_FALSE(grid.IsFixedRow(2));
}

TEST(StringGrid, SetRowFillsMissingColumnsWithEmptyTexts)
{
    TStringGrid grid;
    grid.SetRow(2, {"a", "b", "c", "d", "e"});
    // The second write replaces the whole row: the four cells after "x" become empty and do not
    // keep "b" to "e".
    grid.SetRow(2, {"x"});
    EXPECT_EQ(grid.Row(2), QStringList({"x", "", "", "", ""}));
}

// Random resizes and writes against a plain table of rows: a grid that grows or
// shrinks by rows keeps its cells in place as one rebuilt at every resize does.
TEST(StringGrid, RandomResizesKeepTheCellsAPlainTableKeeps)
{
    // A fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TStringGrid grid;
        std::vector<std::vector<QString>> table(grid.RowCount(), std::vector<QString>(grid.ColCount()));
        const auto resize = [&table](int cols, int rows) {
            table.resize(std::size_t(rows));
            for (auto &row : table)
                row.resize(std::size_t(cols));
        };
        for (int step = 0; step < 300; ++step) {
            const int cols = grid.ColCount();
            switch (random() % 6) {
            case 0:
                grid.SetColCount(int(random() % 6));
                // The size is read back from the grid, so the table follows whatever the grid
                // settles on when 0 columns are asked for.
                resize(grid.ColCount(), grid.RowCount());
                break;
            case 1:
                grid.SetRowCount(int(random() % 40));
                resize(cols, grid.RowCount());
                break;
            case 2:
                // Grown by one row, as a grid filled row by row is.
                grid.SetRowCount(grid.RowCount() + 1);
                resize(cols, grid.RowCount());
                break;
            default: {
                // Columns run from -1 to 5 and rows from -1 to 40, so some writes fall outside the
                // grid; the table skips those.
                const int col = int(random() % 7) - 1;
                const int row = int(random() % 42) - 1;
                const QString text = QString::number(step);
                grid.SetCell(col, row, text);
                if (col >= 0 && row >= 0 && col < grid.ColCount() && row < grid.RowCount())
                    table[std::size_t(row)][std::size_t(col)] = text;
                break;
            }
            }
            ASSERT_EQ(int(table.size()), grid.RowCount());
        }
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                ASSERT_EQ(grid.Cell(col, row), table[std::size_t(row)][std::size_t(col)]) << col << ", " << row;
    }
}
