/*
 * Exercises a list of Gantt rows through its public calls: finding rows by height, outline
 * queries, searches, merged and fixed cells, copying, resizing, rewrapping, resource rows and
 * dependency links. The fixture keeps one set of columns, and its row builder lays out cells from
 * them, so a test that changes the columns does so before it builds rows. Rows hold plain pointers
 * to works owned by the fixture or by the network document, and many expectations compare those
 * pointers. Lengths given in millimetres are turned into pixels at a screen resolution pinned to
 * 96 dpi, which keeps the expected positions the same on any machine.
 */
#include "gantt/ListGanttEdgeRow.h"

#include "foundation/LcDrawConvert.h"
#include "model/GanttSet.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The width is in millimetres and the header is a single line. Merging and fixing are left as
// constructed, so a test that needs them sets the flags on the returned column.
TGanttShowData Column(int kind, double widthMm)
{
    TGanttShowData column(0, kind);
    column.SetHeader({QStringLiteral("标题")}, widthMm, 0, true);
    return column;
}

class ListGanttEdgeRow : public ::testing::Test
{
protected:
    ListGanttEdgeRow()
    {
        font.SetFont(QStringLiteral("宋体"), 9, 0);
        columns = {Column(3, 30.0), Column(1, 20.0)};
    }

    // A row of `height` at `y` for the work, one cell per column with the texts.
    std::unique_ptr<TGanttEdgeRow> MakeRow(
        Tedge *work, double y, double height, const std::vector<QString> &texts, int level = 0) const
    {
        auto row = std::make_unique<TGanttEdgeRow>();
        row->work = work;
        row->level = level;
        row->position = TPosition2D(0, y);
        row->presetHeight = height;
        std::vector<TGanttCell> cells;
        double x = 0.0;
        for (size_t i = 0; i < columns.size(); ++i) {
            TGanttCell cell;
            cell.SetFont(font, 0, 0);
            // A column without a matching text gets an empty cell, so a row has as many cells as
            // there are columns, even when the caller passes no texts.
            cell.Setup(TCellPrefix(), i < texts.size() ? texts[i] : QString(), TPosition2D(x, y), columns[i], height);
            cells.push_back(cell);
            // Column widths are millimetres but cell positions are pixels. At 96 dpi a first
            // column of 30 mm puts the second cell near x = 113.
            x += MmToScreenPixels(columns[i].width);
        }
        row->SetCells(cells);
        row->SetHeight(height);
        return row;
    }

    // Rows stacked from `top` with the heights; works[i] on row i.
    void Fill(const std::vector<double> &heights, double top = 0.0)
    {
        // Rows point into the works array, so a call can take at most six heights. Clearing first
        // lets a test fill the list again without keeping old rows.
        list.Clear();
        double y = top;
        for (size_t i = 0; i < heights.size(); ++i) {
            list.AddRow(MakeRow(&works[i], y, heights[i], {QStringLiteral("工作%1").arg(i)}));
            y += heights[i];
        }
    }

    // Declared first so that the resolution is already in force when the other members and the
    // constructor body run, and is given back last.
    dpi::ScopedScreenDpi screen {96};
    TLcFont font;
    std::vector<TGanttShowData> columns;
    // Declared before the list, so it is destroyed after it and the work pointers in the rows stay
    // valid for as long as the rows exist.
    std::array<Tedge, 6> works;
    TListGanttEdgeRow list;
};

} // namespace

// Lookup starts at the first row's y and adds up heights, giving the edges 100, 110, 130 and 160.
// Moving row 1 to 999 therefore changes nothing. A y on a shared edge belongs to the upper row:
// 110 gives row 0 and 110.5 gives row 1. The outer edges 100 and 160 still count as inside, and
// anything beyond them gives -1.
TEST_F(ListGanttEdgeRow, RowAtYStacksFromTheFirstRowByHeightsAlone)
{
    Fill({10, 20, 30}, 100);
    list.GetRow(1)->position.y = 999.0;
    const std::pair<double, int> cases[]
        = {{99.9, -1}, {100, 0}, {110, 0}, {110.5, 1}, {130, 1}, {160, 2}, {160.1, -1}};
    for (const auto &[y, index] : cases)
        EXPECT_EQ(list.GetRowIndexAtY(y), index) << y;
    EXPECT_EQ(TListGanttEdgeRow().GetRowIndexAtY(0), -1);
    EXPECT_DOUBLE_EQ(list.GetTotalHeight(), 60.0);
}

// The rows end at 10, 20, 30 and 40 mm, so for 35 mm the answer is row 2. Heights are summed from
// the top of the list even when the search starts at row 1; summing from row 1 would give row 3
// instead. A start of 3 returns 3 although that row ends at 40, because the start is the lowest
// answer. A negative start acts like 0, and a start past the last row gives -1.
TEST_F(ListGanttEdgeRow, LastRowEndingBeforeNeverGoesBackBeforeTheStart)
{
    const double tenMm = MmToScreenPixels(10.0);
    Fill({tenMm, tenMm, tenMm, tenMm});
    struct Case
    {
        int start;
        double yMm;
        int row;
    };
    const Case cases[] = {{-3, 35, 2}, {0, 35, 2}, {1, 35, 2}, {4, 35, -1}, {3, 35, 3}, {2, 15, 2}, {0, 45, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(list.GetLastRowEndingBefore(c.start, c.yMm), c.row) << c.start << " " << c.yMm;
}

TEST_F(ListGanttEdgeRow, OutlineFollowsTheLevelsAndTheParentWorks)
{
    // Levels 0, 1, 0, 1, 2, 0: rows 1 and 3 children of rows 0 and 2, row 4 of row 3.
    const int levels[] = {0, 1, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i)
        list.AddRow(MakeRow(&works[size_t(i)], i * 10.0, 10, {}, levels[i]));
    // The owners repeat the outline that the levels describe. A change to one has to be made to
    // the other, or the two descriptions of the tree disagree.
    works[1].SetOwner(&works[0]);
    works[3].SetOwner(&works[2]);
    works[4].SetOwner(&works[3]);

    // A row is not part of its own subtree. Row 3 has a deeper level than row 0 but is outside its
    // subtree, because row 2 at level 0 lies between them and starts a new branch.
    EXPECT_FALSE(list.IsInSubtree(2, 2));
    EXPECT_TRUE(list.IsInSubtree(2, 4));
    EXPECT_FALSE(list.IsInSubtree(0, 3));
    EXPECT_FALSE(list.IsInSubtree(2, 5));

    std::vector<TGanttEdgeRow *> top;
    // Row 3 is dropped because its ancestor, row 2, is also in the selection. Row 5 stays as a
    // separate branch.
    list.GetTopLevelRows({2, 3, 5}, top);
    EXPECT_EQ(top, (std::vector<TGanttEdgeRow *> {list.GetRow(2), list.GetRow(5)}));

    EXPECT_EQ(list.GetParentRow(list.GetRow(4)), list.GetRow(3));
    EXPECT_EQ(list.GetParentRow(list.GetRow(0)), nullptr);
    std::vector<TGanttEdgeRow *> parents;
    // Parents come back without repeats, in the order first met. Row 1 given twice yields row 0
    // once, and the top-level rows 0 and 2 together yield a single null entry.
    list.GetParentRows({list.GetRow(1), list.GetRow(1), list.GetRow(0), list.GetRow(2)}, parents);
    EXPECT_EQ(parents, (std::vector<TGanttEdgeRow *> {list.GetRow(0), nullptr}));
}

// The two edge searches differ: one finds the row whose chain of segments contains the edge, the
// other compares just the row's own work. The second segment is thus found in row 1 by the first
// and gives -1 from the second.
TEST_F(ListGanttEdgeRow, SearchFindsSegmentsAndWholeNamesOnly)
{
    Fill({10, 10, 10});
    Tedge second;
    works[1].SetNextSegment(&second);
    works[2].SetWorkName(QStringLiteral("挖土方"));
    EXPECT_EQ(list.FindRowOfEdge(&second), list.GetRow(1));
    EXPECT_EQ(list.IndexOfEdge(&second), -1);
    EXPECT_EQ(list.IndexOfEdge(&works[2]), 2);
    EXPECT_EQ(list.GetRow(3), nullptr);
    EXPECT_EQ(list.GetRowAt(-1), nullptr);

    // The value -7 cannot be a row index, so it shows that a failed search leaves the output
    // argument untouched. Callers have to test the returned pointer, not the index.
    int index = -7;
    EXPECT_EQ(list.FindNextWork(QStringLiteral("挖土"), 0, index), nullptr);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(list.FindNextWork(QStringLiteral("挖土方"), 0, index), &works[2]);
    EXPECT_EQ(index, 2);
    index = -7;
    // The match is in row 2 and the search starts at row 3, so it fails: the search does not wrap
    // round to the top.
    EXPECT_EQ(list.FindNextWork(QStringLiteral("挖土方"), 3, index), nullptr);
    EXPECT_EQ(index, -7);
}

// Neighbouring cells merge when both the group number and the text agree. With rows of 25, two
// equal cells in group 1 give one cell of 50, while groups 1 and 2 keep two of 25. The third case
// merges the first two rows and leaves the different text alone, giving 50 and 25. The first
// column is not marked for merging and adds no cell to the result.
TEST_F(ListGanttEdgeRow, SameContentColumnsMergeRunsOfOneGroup)
{
    columns[1].mergeSame = true;
    struct Case
    {
        std::vector<int> groups;
        std::vector<QString> texts;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {{1, 1}, {QStringLiteral("甲"), QStringLiteral("甲")}, {50}},
        {{1, 2}, {QStringLiteral("甲"), QStringLiteral("甲")}, {25, 25}},
        {{1, 1, 1}, {QStringLiteral("甲"), QStringLiteral("甲"), QStringLiteral("乙")}, {50, 25}},
    };
    for (const Case &c : cases) {
        list.Clear();
        for (size_t i = 0; i < c.groups.size(); ++i) {
            works[i].GetWorkData()->EditExtras().groupNumber = c.groups[i];
            list.AddRow(MakeRow(&works[i], i * 25.0, 25, {QStringLiteral("名"), c.texts[i]}));
        }
        // The list keeps its merged cells when its rows are cleared, so the counts checked here
        // also show that each build replaces the previous result.
        list.BuildMergedCells(0, list.GetCount() - 1, columns, 7.0);
        ASSERT_EQ(list.mergedCells.size(), c.heights.size());
        for (size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_DOUBLE_EQ(list.mergedCells[i].height, c.heights[i]);
            // The x offset passed in is added to the widths of the columns to the left, here 7
            // pixels plus the 30 mm first column.
            EXPECT_DOUBLE_EQ(list.mergedCells[i].position.x, 7.0 + MmToScreenPixels(30.0));
        }
    }
    list.Clear();
    // The range reaches past an empty list. The call has to accept that and still drop the cells
    // left from the last case.
    list.BuildMergedCells(0, 5, columns, 0.0);
    EXPECT_TRUE(list.mergedCells.empty());
}

// Two fixed columns over two rows give four cells, stored column by column, so index 2 is the
// first cell of the second fixed column. Its x is 30 mm because the 20 and 15 mm columns between
// the two are not fixed and take no room.
TEST_F(ListGanttEdgeRow, FixedColumnsArePackedFromTheStart)
{
    columns = {Column(3, 30.0), Column(1, 20.0), Column(2, 15.0), Column(0, 10.0)};
    columns[0].fixed = true;
    columns[3].fixed = true;
    Fill({25, 25});
    list.BuildFixedCells(columns, 0, 1, 0.0);
    ASSERT_EQ(list.fixedCells.size(), 4u);
    EXPECT_DOUBLE_EQ(list.fixedCells[0].position.x, 0.0);
    EXPECT_DOUBLE_EQ(list.fixedCells[2].position.x, MmToScreenPixels(30.0));
    EXPECT_EQ(list.fixedCells[2].column.kind, 0);

    std::vector<TGanttCell> page;
    // This call takes one column and the x to place it at, so both rows' cells land at 40 whatever
    // the widths of the other columns.
    list.GetMergedCellsOfColumn(columns, columns[2], 0, 1, 40.0, page);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_DOUBLE_EQ(page[1].position.x, 40.0);
}

// Assigning makes new row objects that still point to the same works. Merged cells are copied, but
// the target keeps its own fixed cells; the sizes 3, 1 and 5 differ so that the check can tell
// whose cells survived.
TEST_F(ListGanttEdgeRow, AssignCopiesRowsAndMergedCellsAndKeepsItsFixedCells)
{
    Fill({10, 20});
    list.mergedCells.resize(3);
    list.fixedCells.resize(1);
    TListGanttEdgeRow copy;
    copy.fixedCells.resize(5);
    copy.Assign(list);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetRow(0), list.GetRow(0));
    EXPECT_EQ(copy.GetRow(1)->work, &works[1]);
    EXPECT_EQ(copy.mergedCells.size(), 3u);
    EXPECT_EQ(copy.fixedCells.size(), 5u);

    // Assigning a list to itself must not clear the rows before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(copy.GetCount(), 2);
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.mergedCells.size(), 3u);
    EXPECT_EQ(copy.fixedCells.size(), 5u);
}

TEST_F(ListGanttEdgeRow, ResizingARowMovesTheRowsBelowIt)
{
    Fill({25, 25, 25});
    // Growing row 0 from 25 to 40 moves the rows below to 40 and 65, and their cells move with
    // them, since cells store their own y.
    list.ResizeRow(0, 40.0, 1.0, columns);
    EXPECT_DOUBLE_EQ(list.GetRow(0)->GetHeight(), 40.0);
    EXPECT_DOUBLE_EQ(list.GetRow(1)->position.y, 40.0);
    EXPECT_DOUBLE_EQ(list.GetRow(2)->position.y, 65.0);
    EXPECT_DOUBLE_EQ(list.GetRow(2)->cells[0].position.y, 65.0);
    list.ResizeRow(2, 30.0, 1.0, columns);
    EXPECT_DOUBLE_EQ(list.GetRow(2)->GetHeight(), 30.0);
    EXPECT_DOUBLE_EQ(list.GetRow(1)->GetHeight(), 25.0);
    // Indexes outside the list are ignored, so the total stays at 40 + 25 + 30 = 95.
    list.ResizeRow(3, 90.0, 1.0, columns);
    list.ResizeRow(-1, 90.0, 1.0, columns);
    EXPECT_DOUBLE_EQ(list.GetTotalHeight(), 95.0);
}

TEST_F(ListGanttEdgeRow, RewrappingAColumnRestacksTheRows)
{
    Fill({5, 5});
    // A copy of the column is narrowed to 8 mm, so the ten characters in row 0 need several lines
    // while the fixture's column stays at 30 mm.
    TGanttShowData name = columns[0];
    name.width = 8.0;
    list.GetRow(0)->cells[0].SetLines({QStringLiteral("一二三四五六七八九十")});
    EXPECT_TRUE(list.RewrapColumn(0, name, 1.0));
    const double first = list.GetRow(0)->GetHeight();
    EXPECT_GT(first, 2.0 * list.GetRow(1)->GetHeight());
    EXPECT_DOUBLE_EQ(list.GetRow(1)->position.y, first);
    // With no rows there is nothing to rewrap, and the call reports false.
    EXPECT_FALSE(TListGanttEdgeRow().RewrapColumn(0, name, 1.0));
}

// Rows are built resource by resource, in the order given. Steel is used by work 0, sand by none
// and cement by works 0 and 1, so the chart gets three rows and none for sand. The separator marks
// the first row of a resource when rows already stand above it, which is why row 1 has it and row
// 0 does not.
TEST_F(ListGanttEdgeRow, ResourceRowsGoUnderEachResourceTheirWorksUse)
{
    columns = {Column(3, 30.0), Column(21, 20.0), Column(26, 15.0)};
    const TRecSource steel(QStringLiteral("钢筋"));
    const TRecSource cement(QStringLiteral("水泥"));
    const TRecSource sand(QStringLiteral("砂"));
    TWorkRes line;
    line.resource = steel;
    line.resource.SetQuantity(2.5);
    works[0].GetWorkData()->EditExtras().resList.Add(line);
    // The same line object is changed and added again. The first entry keeps steel and 2.5,
    // because the list stores a copy.
    line.resource = cement;
    line.resource.SetQuantity(3.0);
    works[0].GetWorkData()->EditExtras().resList.Add(line);
    works[1].GetWorkData()->EditExtras().resList.Add(line);
    Fill({25, 25, 25}, 100);

    TListGanttEdgeRow chart;
    list.BuildResourceRows(chart, {steel, sand, cement}, columns);
    ASSERT_EQ(chart.GetCount(), 3);
    EXPECT_EQ(chart.GetRow(0)->work, &works[0]);
    EXPECT_EQ(chart.GetRow(1)->work, &works[0]);
    EXPECT_EQ(chart.GetRow(2)->work, &works[1]);
    EXPECT_FALSE(chart.GetRow(0)->separator);
    EXPECT_TRUE(chart.GetRow(1)->separator);
    EXPECT_FALSE(chart.GetRow(2)->separator);
    EXPECT_EQ(chart.GetRow(0)->cells[1].GetText(), QStringLiteral("钢筋"));
    EXPECT_EQ(chart.GetRow(0)->cells[2].GetText(), QStringLiteral("2.5"));
    EXPECT_EQ(chart.GetRow(1)->cells[2].GetText(), QStringLiteral("3"));
    // The chart starts at the y of the source's first row, 100, and stacks heights of 25, so the
    // third row is at 150.
    EXPECT_DOUBLE_EQ(chart.GetRow(2)->position.y, 150.0);
    EXPECT_DOUBLE_EQ(chart.GetRow(2)->cells[0].position.y, 150.0);

    // Without a resource value column that text stays; the rows go below those there.
    columns.pop_back();
    list.GetRow(0)->cells[2].SetLines({QStringLiteral("原")});
    list.BuildResourceRows(chart, {steel}, columns);
    // The chart is not emptied by a second build. The new row is appended at 150 + 25 = 175, and
    // having rows above it, it starts with a separator.
    ASSERT_EQ(chart.GetCount(), 4);
    EXPECT_TRUE(chart.GetRow(3)->separator);
    EXPECT_DOUBLE_EQ(chart.GetRow(3)->position.y, 175.0);
    EXPECT_EQ(chart.GetRow(3)->cells[2].GetText(), QStringLiteral("原"));
    EXPECT_EQ(chart.GetRow(3)->cells[1].GetText(), QStringLiteral("钢筋"));
}

TEST(ListGanttEdgeRowLinks, EachRowListsTheLinksOfEverySegmentOfItsChainInOrder)
{
    Tpertgra doc;
    auto node = [&doc]() { return doc.AddVertex(std::make_unique<Tvertex>()); };
    auto work = [&doc](Tvertex *from, Tvertex *to) { return doc.LinkEdge(from, to, std::make_unique<Tedge>()); };
    // A and its next segment S; B follows A, C follows S.
    Tvertex *n1 = node();
    Tvertex *n2 = node();
    Tedge *a = work(node(), n1);
    Tedge *s = work(n1, n2);
    // Segment S also leaves n1, just as B does. Marking it as a continuation keeps it from being
    // listed as a link from A, so the result has two links and not three.
    s->SetContinuesSegment(true);
    a->SetNextSegment(s);
    Tedge *b = work(n1, node());
    Tedge *c = work(n2, node());
    TListGanttEdgeRow list;
    for (Tedge *shown : {a, b, c}) {
        auto row = std::make_unique<TGanttEdgeRow>();
        row->work = shown;
        list.AddRow(std::move(row));
    }
    list.BuildLinks(TGanttSet());
    const std::vector<TGanttlogPos> &links = list.GetRow(0)->GetLinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].from, a);
    EXPECT_EQ(links[0].to, b);
    EXPECT_EQ(links[0].targetRow, list.GetRow(1));
    EXPECT_EQ(links[1].from, s);
    // S has no row of its own, so its link to C is stored in the row of A, the head of the chain.
    EXPECT_EQ(links[1].to, c);
    EXPECT_EQ(links[1].targetRow, list.GetRow(2));
    EXPECT_TRUE(list.GetRow(1)->GetLinks().empty());
    EXPECT_TRUE(list.GetRow(2)->GetLinks().empty());

    // A damaged chain that comes back to its head ends there, for the links and the
    // search of a segment's row alike.
    s->SetNextSegment(a);
    list.BuildLinks(TGanttSet());
    // Still two: building again replaces the links instead of adding to them, and the loop is
    // walked once.
    EXPECT_EQ(list.GetRow(0)->GetLinks().size(), 2u);
    EXPECT_EQ(list.FindRowOfEdge(c), list.GetRow(2));
    // An edge that is in no chain forces the search through every row, including the one whose
    // segments form a loop, so this call would hang if the loop were not detected.
    const Tedge stray;
    EXPECT_EQ(list.FindRowOfEdge(&stray), nullptr);
}
