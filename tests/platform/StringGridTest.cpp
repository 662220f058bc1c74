#include "platform/StringGrid.h"

#include <gtest/gtest.h>

TEST(StringGrid, ResizeKeepsCellsInsideAndDropsTheRest)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCell(1, 1, "a");
    grid.SetCell(2, 2, "b");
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
    grid.SetRow(2, {"x"});
    EXPECT_EQ(grid.Row(2), QStringList({"x", "", "", "", ""}));
}
