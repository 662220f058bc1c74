/*
 * Tests the allocation list, which groups a library's resources into conflicting, allocated and
 * unallocated ones, and two tables built from the same data. The list tests pass a library and two
 * lists of used resources to RebuildList, let FillGrid lay out the grid and FillStates write the
 * state and mark columns, then read the cells back. FillStates relies on the rows FillGrid has
 * made, so that order matters. The remaining tests cover the library's own grid rows and the
 * last-use table, which takes its series from a fake document.
 */
#include "model/ResAllocateInf.h"

#include "model/PertReslist.h"
#include "model/ResourceUsageSource.h"
#include "platform/DateTime.h"
#include "platform/StringGrid.h"

#include <gtest/gtest.h>

namespace {

TRecSource named(const QString &name)
{
    return TRecSource(name);
}

std::vector<TRecSource> namedList(std::initializer_list<const char *> names)
{
    std::vector<TRecSource> list;
    for (const char *name : names)
        list.push_back(named(QString::fromUtf8(name)));
    return list;
}

// A library of the given names, in order; "  " stands for a blank-named entry.
TPertReslist libraryOf(std::initializer_list<const char *> names)
{
    TPertReslist library;
    // The second argument is the entry's maximum; -1 comes out as "-1" in the rows of
    // TPertReslistCtr.
    for (const char *name : names)
        library.AddEntry(named(QString::fromUtf8(name)), -1.0);
    return library;
}

QStringList namesIn(const TResAllocateInf &info)
{
    QStringList names;
    for (const TRecSource &r : info.GetResourceList())
        names << r.name;
    return names;
}

// A project document as the resource views see it: series handed out as they are.
class FakeUsageSource : public TResourceUsageSource
{
public:
    // Adds one series whose real use is the day ending at lastUse: add("early", 10.0) puts
    // quantity 2 on 9.0 to 10.0. AddSegment takes the quantity from the source it is given, so
    // SetQuantity must come between the two calls.
    void add(const QString &name, double lastUse)
    {
        TResListdt series;
        TRecSource source(name);
        series.AddSegment(source, 0.0, 1.0); // quantity 0 over the project's span
        source.SetQuantity(2.0);
        series.AddSegment(source, lastUse - 1.0, lastUse);
        m_lists.push_back(series);
    }

    void BuildResourceUsageLists(std::vector<TResListdt> &lists) const override
    {
        // Appends, so series the caller already holds in lists stay in front.
        lists.insert(lists.end(), m_lists.begin(), m_lists.end());
    }

private:
    std::vector<TResListdt> m_lists;
};

} // namespace

TEST(ResAllocateInf, FillGridMakesTheConflictHeader)
{
    TStringGrid grid;
    // Leftover text in the body must be wiped; the check of row 1 below expects four empty cells.
    grid.SetCell(1, 1, QStringLiteral("old"));
    TResAllocateInf info;
    info.FillGrid(grid);
    EXPECT_EQ(grid.ColCount(), 4);
    // With no resources there is still one blank row under the fixed header, so the count is 2 and
    // not 1.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.Row(0), QStringList({"序号", "资源", "分配情况", "seqid"}));
    EXPECT_EQ(grid.Row(1), QStringList({"", "", "", ""}));
    const int widths[] = {30, 200, 70, 0};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid.ColWidth(col), widths[col]) << col;
    // The column widths 30 + 200 + 70 + 0 give the 300; the zero-width "seqid" column still counts
    // among the four columns that add line width.
    EXPECT_EQ(grid.Width(), 300 + 4 * 2 * grid.GridLineWidth() + 16);
}

TEST(ResAllocateInf, ListGroupsConflictsThenAllocatedThenTheRestInLibraryOrder)
{
    const TPertReslist library = libraryOf({"a", "  ", "b", "c", "d", "e"});
    // The blank-named entry does count in the library. RebuildList is what leaves it out, which is
    // why the cases below expect five rows.
    ASSERT_EQ(library.Entries().size(), 6u);
    struct Case
    {
        const char *name;
        std::vector<TRecSource> allocated, conflicts;
        QStringList order, states;
    };
    // Within a group the library order holds, not the order of the argument: allocated {e, b}
    // lists b before e. A resource in both lists, such as c, appears once and counts as a
    // conflict, and x, which the library lacks, is dropped. Names must match exactly, so "a " and
    // "B" select nothing.
    const Case cases[] = {
        {"nothing used", {}, {}, {"a", "b", "c", "d", "e"}, {"未分配", "未分配", "未分配", "未分配", "未分配"}},
        {"groups", namedList({"e", "b"}), namedList({"d"}), {"d", "b", "e", "a", "c"},
            {"冲突", "已分配", "已分配", "未分配", "未分配"}},
        {"both lists", namedList({"c", "a"}), namedList({"c", "x"}), {"c", "a", "b", "d", "e"},
            {"冲突", "已分配", "未分配", "未分配", "未分配"}},
        {"names exact", namedList({"a "}), namedList({"B"}), {"a", "b", "c", "d", "e"},
            {"未分配", "未分配", "未分配", "未分配", "未分配"}},
    };
    for (const Case &c : cases) {
        TResAllocateInf info;
        info.RebuildList(library, c.allocated, c.conflicts);
        EXPECT_EQ(namesIn(info), c.order) << c.name;
        TStringGrid grid;
        info.FillGrid(grid);
        info.FillStates(c.allocated, c.conflicts, grid);
        // One header row plus five resources. The assertion also keeps the loop below from reading
        // rows that do not exist.
        ASSERT_EQ(grid.RowCount(), 6) << c.name;
        for (int row = 1; row < 6; ++row) {
            EXPECT_EQ(grid.Cell(0, row), QString::number(row)) << c.name;
            EXPECT_EQ(grid.Cell(1, row), c.order[row - 1]) << c.name;
            EXPECT_EQ(grid.Cell(2, row), c.states[row - 1]) << c.name;
        }
    }
}

TEST(ResAllocateInf, LastColumnMarksTheCurrentResourceByIndex)
{
    const TPertReslist library = libraryOf({"a", "b", "c"});
    TResAllocateInf info;
    info.RebuildList(library, {}, {});

    TStringGrid grid;
    info.FillGrid(grid);
    info.FillStates({}, {}, grid);
    // No current resource has been set, so no row matches and each one gets "-1".
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid.Cell(3, row), "-1") << row;

    info.currentResource = named("b");
    // With six columns the mark goes to column 5 instead of 3. Resource b has list index 1, which
    // is grid row 2 because of the header.
    grid.SetColCount(6); // the last column, whatever the count
    info.FillStates({}, {}, grid);
    EXPECT_EQ(grid.Cell(5, 1), "-1");
    EXPECT_EQ(grid.Cell(5, 2), "1");
    EXPECT_EQ(grid.Cell(5, 3), "-1");
}

TEST(ResAllocateInf, RebuildReplacesTheListAndRowResourceCopiesAnEntry)
{
    TResAllocateInf info;
    info.RebuildList(libraryOf({"a", "b"}), {}, {});
    info.RebuildList(libraryOf({"c"}), {}, namedList({"c"}));
    EXPECT_EQ(namesIn(info), QStringList({"c"}));
    EXPECT_EQ(info.GetRowResource(1).name, "c");
    // Row 0 is the header, and 2 and -1 lie outside a list of one. Each gives a default resource,
    // with number "0" and no name, instead of failing.
    for (int row : {0, 2, -1}) {
        const TRecSource r = info.GetRowResource(row);
        EXPECT_EQ(r.GetNumber(), "0") << row;
        EXPECT_TRUE(r.name.isEmpty()) << row;
    }
}

TEST(PertReslistCtr, GridRowsGiveCategoryNameUnitAndMaximum)
{
    TPertReslist library;
    TPertReslistCtr empty(&library);
    EXPECT_TRUE(empty.GetGridRows().empty());

    TRecSource labour(QStringLiteral("1"), QStringLiteral("钢筋工"), QStringLiteral("人力"));
    labour.unit = QStringLiteral("工日");
    library.AddEntry(labour, -1.0);
    library.AddEntry(TRecSource(QStringLiteral("2"), QStringLiteral("吊车"), QStringLiteral("设备")), 2.5);
    const std::vector<QStringList> rows = TPertReslistCtr(&library).GetGridRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({"人力", "钢筋工", "工日", "-1"}));
    EXPECT_EQ(rows[1], QStringList({"设备", "吊车", "", "2.5"}));
}

TEST(GetResUseTable, RowsOrderedByLastUseThenLibraryOrder)
{
    FakeUsageSource document;
    document.add(QStringLiteral("late"), 40.5);
    document.add(QStringLiteral("early"), 10.0);
    // Has the same last use as "late" and is added after it, so it must also come after it in the
    // table.
    document.add(QStringLiteral("tie"), 40.5);
    std::vector<TLastUseRow> rows;
    GetResUseTable(document, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "early");
    EXPECT_EQ(rows[1][1], "late");
    EXPECT_EQ(rows[2][1], "tie");
    for (const TLastUseRow &row : rows)
        EXPECT_TRUE(row[0].isEmpty());
    EXPECT_EQ(rows[0][2], datetime::toText(10.0));
    EXPECT_EQ(rows[1][2], datetime::toText(40.5));
    EXPECT_EQ(rows[2][2], datetime::toText(40.5));
}
