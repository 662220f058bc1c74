/*
 * Checks how the work list grid is filled from the Gantt rows and how its current row selects a
 * work. The header is filled first and sets up the columns, then the rows are written below it,
 * and after a change to the document both are filled again. Grid row 0 holds the titles, so Gantt
 * row i is found in grid row i + 1; cells are addressed by column first, then row. Selecting
 * through the grid changes the selection of the document behind the facade.
 */
#include "gantt/WorkgridCmd.h"

#include "foundation/LcDrawConvert.h"
#include "gantt/GanttCell.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/GanttShowData.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/StringGrid.h"
#include "support/SampleProjectFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The header has two parts, which the grid joins into one title: "工期" becomes "工期·".
TGanttShowData Column(const QString &title, double widthMm, bool shown)
{
    TGanttShowData column;
    column.SetHeader({title, QStringLiteral("·")}, widthMm, 0, shown);
    return column;
}

// The sample project in the Gantt view, its work list filled.
class WorkGridOfTheSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadSampleProject(document);
        // The view mode is set before the refresh, so the Gantt rows are there when the columns
        // and rows are read.
        document.SetViewMode(TViewMode::Gantt);
        document.Refresh();
        facade.GetGanttColumns(columns);
        command.FillHeader(&grid, columns);
        command.FillRows(&grid, facade.GetGanttRows(), columns);
        // The selection tests go down to grid row 3, so a smaller sample would make them
        // meaningless. A failure here skips the test body.
        ASSERT_GT(Rows().GetCount(), 3);
    }

    const TListGanttEdgeRow &Rows() const { return facade.GetGanttRows(); }

    Tpertgra document;
    // Holds a pointer to the document, which therefore has to be declared first and destroyed
    // last.
    TPertHeader facade {&document};
    TWorkgridCmd command;
    TStringGrid grid;
    std::vector<TGanttShowData> columns;
};

} // namespace

TEST(WorkGridHeader, HiddenColumnsKeepTheirPlaceAndTitleWithWidthZero)
{
    TStringGrid grid;
    // Leaves rows and a text from an earlier use, to show that filling the header shrinks the grid
    // and clears old cells.
    grid.SetRowCount(7);
    grid.SetCell(0, 1, QStringLiteral("old"));
    TWorkgridCmd().FillHeader(&grid, {Column("名称", 30.0, true), Column("工期", 12.7, false), Column("开始", 9.9, true)});
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.ColWidth(0), int(MmToScreenPixels(30.0)));
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), int(MmToScreenPixels(9.9)));
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("工期·"));
    EXPECT_TRUE(grid.Cell(0, 1).isEmpty());
}

TEST(WorkGridOfAnEmptyProject, HasTheTitleRowAndOneEmptyRowThatSelectsNothing)
{
    Tpertgra document;
    document.SetViewMode(TViewMode::Gantt);
    TPertHeader facade(&document);
    std::vector<TGanttShowData> columns;
    facade.GetGanttColumns(columns);
    TStringGrid grid;
    TWorkgridCmd command;
    command.FillHeader(&grid, columns);
    command.FillRows(&grid, facade.GetGanttRows(), columns);
    EXPECT_EQ(grid.RowCount(), 2);
    // Grid row 1 is the empty row kept under the titles; it can be made current but has no Gantt
    // row behind it.
    grid.SetCurrentCell(0, 1);
    EXPECT_EQ(command.SelectWorkAtCurrentRow(grid, facade), nullptr);
    EXPECT_TRUE(document.GetSelectedWorks().empty());
}

TEST_F(WorkGridOfTheSample, OneGridRowPerGanttRowWithTheRowsCellTexts)
{
    EXPECT_EQ(grid.RowCount(), Rows().GetCount() + 1);
    for (int i = 0; i < Rows().GetCount(); ++i) {
        const TGanttEdgeRow *row = Rows().GetRow(i);
        // Compares the end of the text, because the grid puts indentation before the names of
        // child works.
        for (int c = 0; c < row->GetCellCount(); ++c)
            EXPECT_TRUE(grid.Cell(c, i + 1).endsWith(row->GetCell(c)->GetText())) << i << c;
    }
}

TEST_F(WorkGridOfTheSample, AChildWorksNameShowsItsIndentationBeforeItsText)
{
    int nameColumn = -1;
    // The column is found by its kind, so the test does not depend on the order of the columns.
    for (int c = 0; c < int(columns.size()); ++c)
        if (columns[c].kind == 3)
            nameColumn = c;
    ASSERT_GE(nameColumn, 0);
    // Rows may have no work, and a work without a subplan has nothing to unfold. The child rows
    // appear with the refresh after the loop.
    for (int i = 0; i < Rows().GetCount(); ++i)
        if (Tedge *work = Rows().GetRow(i)->work; work && work->GetSubplan())
            work->AssignExpanded(1);
    document.Refresh();
    command.FillHeader(&grid, columns);
    command.FillRows(&grid, Rows(), columns);
    int children = 0;
    for (int i = 0; i < Rows().GetCount(); ++i) {
        const TGanttEdgeRow *row = Rows().GetRow(i);
        // Two spaces for each level, so level 2 gives four; a level below zero counts as none.
        const QString indentation = QStringLiteral("  ").repeated(std::max(row->level, 0));
        EXPECT_EQ(grid.Cell(nameColumn, i + 1), indentation + row->GetCell(nameColumn)->GetText()) << i;
        children += row->level > 0 ? 1 : 0;
    }
    // Without a single child row the loop above would pass without having tested any indentation.
    EXPECT_GT(children, 0);
}

TEST_F(WorkGridOfTheSample, RowsOutsideTheGanttRowsHaveNoWork)
{
    const int count = Rows().GetCount();
    // Takes in both borders: -1 and count are the first indexes outside, and the two beyond them
    // must behave alike.
    for (int index : {-5, -1, count, count + 1})
        EXPECT_EQ(command.GetWorkAtRow(index, facade), nullptr) << index;
    EXPECT_EQ(command.GetWorkAtRow(0, facade), Rows().GetRow(0)->work);
    EXPECT_EQ(command.GetWorkAtRow(count - 1, facade), Rows().GetRow(count - 1)->work);
}

TEST_F(WorkGridOfTheSample, TheCurrentRowsWorkBecomesTheOnlySelectionAndARowBelowEmptiesIt)
{
    // Grid row 3 stands for Gantt row 2, as the titles take the first grid row.
    grid.SetCurrentCell(0, 3);
    Tedge *work = command.SelectWorkAtCurrentRow(grid, facade);
    ASSERT_EQ(work, Rows().GetRow(2)->work);
    // Here the front entry is compared; the whole list is checked in the test for the network
    // view.
    const std::vector<Tedge *> selected = document.GetSelectedWorks();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), work);

    // Adds grid rows with no Gantt row behind them. With 10 Gantt rows the grid gets 13, and
    // current row 12 means index 11, past the last index 9.
    grid.SetRowCount(Rows().GetCount() + 3);
    grid.SetCurrentCell(0, Rows().GetCount() + 2);
    EXPECT_EQ(command.SelectWorkAtCurrentRow(grid, facade), nullptr);
    EXPECT_TRUE(document.GetSelectedWorks().empty());
}

TEST_F(WorkGridOfTheSample, InTheNetworkViewTheSelectionListHoldsTheWorkAlone)
{
    // The grid keeps the rows filled in the Gantt view, so selecting through it must still work
    // after the switch.
    document.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    grid.SetCurrentCell(0, 2);
    Tedge *work = command.SelectWorkAtCurrentRow(grid, facade);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(document.GetSelectedWorks(), std::vector<Tedge *> {work});
}

TEST_F(WorkGridOfTheSample, WithoutConflictsTheResourceGridCountsNoneAndKeepsItsCurrentRow)
{
    std::vector<TRecSource> allocated;
    document.CollectWorkResources(allocated);
    std::vector<TRecSource> conflicts;
    document.GetConflictResources(conflicts);
    // The allocation list is built from both collected lists and then fills the grid, so this
    // order is needed before conflicts can be marked.
    document.RebuildAllocationList(allocated, conflicts);
    TStringGrid resources;
    document.GetAllocation().FillGrid(resources);
    int count = FillResourceConflictGrid(document, resources);
    EXPECT_EQ(count, int(conflicts.size()));
    // Row 2 exists only from three rows on. The second call refills the grid and must leave the
    // current row where it was.
    if (resources.RowCount() > 2) {
        resources.SetCurrentCell(0, 2);
        count = FillResourceConflictGrid(document, resources);
        EXPECT_EQ(resources.CurrentRow(), 2);
    }
    // The sample decides whether conflicts exist, so the stricter checks are made when there are
    // none.
    if (conflicts.empty()) {
        EXPECT_EQ(count, 0);
        for (int row = 1; row < resources.RowCount(); ++row)
            EXPECT_NE(resources.Cell(2, row), QStringLiteral("冲突")) << row;
    }
}
