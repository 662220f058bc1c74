/*
 * Checks the column list of the Gantt table: the columns a new view starts with, header cells, hit
 * tests and resizing. FillRows puts rows into the view by hand, and ColumnLeft works out the
 * expected left side of a column separately from the code under test. The numbers rest on the list
 * of a new view at 96 dpi, where the shown columns include "编号" at position 5 with 8 mm, "工作名称" at
 * 6 with 45 mm and "持续时间" at 8.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "model/RecSource.h"
#include "network/Edge.h"
#include "network/NetworkFixture.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A document with one node whose Gantt view has rows of the given heights below the
// top time-scale rows, one cell per column; row i shows works[i].
class GanttColumns : public ::testing::Test
{
protected:
    GanttColumns() { net.node(); }

    Tgantt &view() { return net.doc.GetGantt(); }

    // Takes at most four heights, since every row points at its own element of works. Earlier rows
    // are cleared first, and the new ones are stacked downwards from the body origin.
    void FillRows(const std::vector<double> &heights)
    {
        Tgantt &chart = view();
        chart.rows.Clear();
        double y = chart.GetBodyOrigin().y;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            auto row = std::make_unique<TGanttEdgeRow>();
            row->work = &works[i];
            row->level = 0;
            row->position = TPosition2D(chart.GetOriginX(), y);
            row->presetHeight = heights[i];
            std::vector<TGanttCell> cells;
            for (const TGanttShowData &column : chart.columns) {
                TGanttCell cell;
                chart.SetCellStyle(works[i], column, 0, cell);
                // All cells are set up at x 0 whatever their column, so a test that expects a cell
                // at its column's left depends on the view having laid the row out.
                cell.Setup(TCellPrefix(), QStringLiteral("文字"), TPosition2D(0, y), column, heights[i]);
                cells.push_back(cell);
            }
            row->SetCells(cells);
            row->SetHeight(heights[i]);
            y += heights[i];
            chart.rows.AddRow(std::move(row));
        }
    }

    // Hidden columns add nothing. In a new view ColumnLeft(6) is the origin plus the 8 mm of "编号".
    double ColumnLeft(int index) const
    {
        double x = net.doc.GetGantt().GetOriginX();
        for (int i = 0; i < index; ++i)
            if (net.doc.GetGantt().columns[i].shown)
                x += MmToScreenPixels(net.doc.GetGantt().columns[i].width);
        return x;
    }

    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    std::array<Tedge, 4> works;
};

} // namespace

TEST_F(GanttColumns, CatalogueOfANewView)
{
    const Tgantt &chart = view();
    ASSERT_EQ(chart.columns.size(), 40u);
    QStringList shown;
    for (const TGanttShowData &column : chart.columns)
        if (column.shown)
            shown << column.GetText();
    EXPECT_EQ(shown, QStringList({"编号", "工作名称", "持续时间", "开始时间", "结束时间"}));
    EXPECT_EQ(chart.columns[39].kind, -1);
    EXPECT_EQ(chart.columns[39].index, 9);
    EXPECT_TRUE(chart.columns[3].fixed && chart.columns[3].mergeSame);
    EXPECT_DOUBLE_EQ(chart.GetTableWidth(), 111.0);
    // 111 mm / 25.4 × 96 = 419.53 pixels.
    EXPECT_NEAR(chart.GetTableWidthPixels(), 419.53, 0.005);
    EXPECT_DOUBLE_EQ(chart.GetChartLeft(), chart.GetOriginX() + chart.GetTableWidthPixels());
    EXPECT_DOUBLE_EQ(chart.GetFixedColumnsWidth(), MmToScreenPixels(45));
    // The one shown fixed column has 8 mm of ordinary columns before it, so its place is 8 mm past
    // the given 100 pixels. With no fixed column, as below, the whole table of 111 mm is passed
    // over.
    EXPECT_DOUBLE_EQ(chart.GetFixedColumnsLeft(100), MmToScreenPixels(ScreenPixelsToMm(100) + 8));
    Tgantt noFixed;
    for (TGanttShowData &column : noFixed.columns)
        column.fixed = false;
    EXPECT_DOUBLE_EQ(noFixed.GetFixedColumnsLeft(100), MmToScreenPixels(ScreenPixelsToMm(100) + 111));
}

TEST_F(GanttColumns, SmallListOperations)
{
    Tgantt &chart = view();
    EXPECT_FALSE(chart.IsColumnKindShown(28));
    EXPECT_TRUE(chart.IsColumnKindShown(3));
    EXPECT_FALSE(chart.IsColumnKindShown(27));

    EXPECT_TRUE(chart.RemoveCustomColumn(4));
    EXPECT_FALSE(chart.RemoveCustomColumn(4));
    ASSERT_EQ(chart.columns.size(), 39u);
    // Removal closes the gap in the list but does not renumber: the next custom column moves from
    // position 35 to 34 and keeps its index 5. A second removal of index 4 therefore finds nothing
    // and returns false.
    EXPECT_EQ(chart.columns[34].GetText(), QStringLiteral("自定义5"));
    EXPECT_EQ(chart.columns[34].index, 5);

    TRecSource resource;
    const auto before = chart.GetColumns();
    // The result says whether the list changed. A list without resource columns stays as it was,
    // while the added column of kind -5 remains in the list as kind -3.
    EXPECT_FALSE(chart.UpdateResourceColumns(resource));
    EXPECT_TRUE(ColumnListsEqual(before, chart.columns));
    chart.columns.push_back(TGanttShowData(3, -5));
    EXPECT_TRUE(chart.UpdateResourceColumns(resource));
    EXPECT_EQ(chart.columns.back().kind, -3);

    chart.SetColumnsAlignment(2);
    EXPECT_EQ(chart.columns[5].alignment, 2);
    // The view is handed its own list, which must survive being assigned to itself: 39 columns
    // plus the added one make 40.
    chart.SetColumns(chart.columns);
    EXPECT_EQ(chart.columns.size(), 40u);
    chart.SetColumns(before);
    EXPECT_TRUE(ColumnListsEqual(before, chart.columns));
}

TEST_F(GanttColumns, HeaderCellsStandInTheTopScaleRows)
{
    Tgantt &chart = view();
    TPertgraSet chartSettings = net.doc.GetPertgraSet();
    chart.BuildHeaderCells(chartSettings, net.doc);
    // One header cell for each shown column, so cell 1 is "工作名称", which starts after the 8 mm of
    // "编号".
    ASSERT_EQ(chart.headerCells.size(), 5u);
    const double height = chart.grid.GetTopScaleHeight();
    EXPECT_DOUBLE_EQ(chart.headerCells[0].position.x, chart.GetOriginX());
    EXPECT_DOUBLE_EQ(chart.headerCells[1].position.x, chart.GetOriginX() + MmToScreenPixels(8));
    EXPECT_DOUBLE_EQ(chart.headerCells[1].position.y, chart.GetOriginY());
    EXPECT_DOUBLE_EQ(chart.headerCells[1].GetHeight(), height);
    EXPECT_EQ(chart.headerCells[1].GetText(), QStringLiteral("工作名称"));
    EXPECT_EQ(chart.headerCells[1].fillColor, chartSettings.GetBackColor());
    EXPECT_EQ(chart.headerCells[1].fillStyle, 1);
    EXPECT_EQ(chart.headerCells[1].borderStyle, 0);

    std::vector<TGanttCell> fixedOnes;
    // With the flag set only fixed columns get a cell, and they start at the given point without
    // the 8 mm of the ordinary column before them.
    chart.BuildHeaderCellsAt(TPosition2D(3, 4), fixedOnes, true, chartSettings, net.doc);
    ASSERT_EQ(fixedOnes.size(), 1u);
    EXPECT_DOUBLE_EQ(fixedOnes[0].position.x, 3);
    EXPECT_EQ(fixedOnes[0].GetText(), QStringLiteral("工作名称"));
}

TEST_F(GanttColumns, ColumnHitTests)
{
    FillRows({20, 30});
    const Tgantt &chart = view();
    const double boundary = ColumnLeft(6); // between "编号" and "工作名称"
    // 25 pixels down is inside the second row, as the first is 20 high.
    const double bodyY = chart.GetBodyOrigin().y + 25;
    int left = -9, width = -9;
    // A point exactly on the boundary belongs to neither column, and the output arguments keep the
    // values they had.
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(boundary, bodyY)), -1);
    EXPECT_EQ(left, -9);
    // An edge is reported as the column to its left, 5 here. The reach is 3.5 pixels, so 3.4 hits
    // and 3.6 misses, and the header rows count as well as the body.
    EXPECT_EQ(chart.GetColumnEdgeAtPoint(net.doc, TPosition2D(boundary, bodyY), 3.5), 5);
    EXPECT_EQ(chart.GetColumnEdgeAtPoint(net.doc, TPosition2D(boundary + 3.4, chart.GetOriginY()), 3.5), 5);
    EXPECT_EQ(chart.GetColumnEdgeAtPoint(net.doc, TPosition2D(boundary + 3.6, bodyY), 3.5), -1);

    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(boundary + 1, bodyY)), 6);
    EXPECT_EQ(left, int(boundary));
    EXPECT_EQ(width, int(MmToScreenPixels(45)));

    // The rows end at 20 + 30 = 50. That last position still hits, one pixel further does not.
    const double bottom = chart.GetBodyOrigin().y + 50;
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(boundary + 1, bottom)), 6);
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(boundary + 1, bottom + 1)), -1);
    EXPECT_EQ(chart.GetColumnEdgeAtPoint(net.doc, TPosition2D(boundary, bottom + 1), 3.5), -1);
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(boundary + 1, chart.GetOriginY() - 1)), -1);

    Tpertgra empty;
    EXPECT_EQ(empty.GetGantt().GetColumnAtPoint(left, width, empty, TPosition2D(boundary + 1, 90)), -1);
    EXPECT_EQ(empty.GetGantt().GetColumnEdgeAtPoint(empty, TPosition2D(boundary, 90), 3.5), -1);
}

TEST_F(GanttColumns, HiddenColumnsTakeNoSpace)
{
    FillRows({20});
    Tgantt &chart = view();
    const double y = chart.GetBodyOrigin().y + 5;
    int left = 0, width = 0;
    const double durationLeft = ColumnLeft(8);
    ASSERT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(durationLeft + 1, y)), 8);
    // Showing column 7 puts its 60 mm where "持续时间" began, so the same point now finds 7, and
    // column 8 is met 60 mm further right.
    chart.columns[7].shown = true; // "工作全称", 60 mm
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(durationLeft + 1, y)), 7);
    EXPECT_EQ(chart.GetColumnAtPoint(left, width, net.doc, TPosition2D(durationLeft + MmToScreenPixels(60) + 1, y)), 8);
    EXPECT_EQ(left, int(durationLeft + MmToScreenPixels(60)));
}

TEST_F(GanttColumns, ResizeToWholeMillimetres)
{
    struct Case
    {
        double pixelsFromLeft;
        double widthMm;
    };
    const Case cases[] = {
        {-10.0, 1.0}, // 2 pixels at least: 0.53 mm, rounded half up
        {MmToScreenPixels(10.4), 10.0},
        {MmToScreenPixels(10.5), 11.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.widthMm);
        Tgantt &chart = view();
        // The second argument is the x of the new right side, not a width. Resizing column 6 does
        // not move its own left, so the cases do not affect one another.
        chart.ResizeColumn(6, ColumnLeft(6) + c.pixelsFromLeft);
        EXPECT_DOUBLE_EQ(chart.columns[6].width, c.widthMm);
    }
}

TEST_F(GanttColumns, ResizeLaysTheRowsOutAgain)
{
    Tgantt &chart = view();
    chart.columns[1].shown = true; // "组号", merged by equal content
    FillRows({20, 20});
    chart.BuildMergedAndFixedCells();
    chart.BuildHeaderCells(net.doc.GetPertgraSet(), net.doc);
    const auto fixedBefore = chart.rows.fixedCells.size();
    const double headerX = chart.headerCells[2].position.x;
    // Both rows carry the same text, so their cells in "组号" become one.
    ASSERT_EQ(chart.rows.mergedCells.size(), 1u);
    // Emptied so that the merged cell found after the resize can only have been built by the
    // resize.
    chart.rows.mergedCells.clear();

    chart.columns[0].shown = true;
    chart.ResizeColumn(0, ColumnLeft(0) + MmToScreenPixels(20));
    const TGanttEdgeRow *row = chart.rows.GetRow(1);
    EXPECT_DOUBLE_EQ(row->GetCell(6)->position.x, ColumnLeft(6));
    // The columns before "工作名称" are now the resized one of 20 mm, "组号" with 8 and "编号" with 8, 36
    // mm together.
    EXPECT_DOUBLE_EQ(ColumnLeft(6), chart.GetOriginX() + MmToScreenPixels(20 + 8 + 8));
    EXPECT_EQ(chart.rows.mergedCells.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.rows.mergedCells[0].position.x, ColumnLeft(1));
    // Fixed and header cells wait for their own rebuild.
    EXPECT_EQ(chart.rows.fixedCells.size(), fixedBefore);
    EXPECT_DOUBLE_EQ(chart.headerCells[2].position.x, headerX);
}
