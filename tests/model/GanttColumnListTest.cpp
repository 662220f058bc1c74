/*
 * Checks the functions that find, filter, change, number and compare the columns held in a plain
 * vector. A column is identified by its kind and index together; title and width play no part in
 * lookups, and when two columns share an identity the first one is used. Kind -1 marks the custom
 * columns, which get their numbers from those already in the list. Many tests reduce a list to its
 * identities, which checks content and order at once.
 */
#include "model/GanttColumnList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using ColumnList = std::vector<TGanttShowData>;

// The index comes before the kind, as in the column's constructor. An empty title leaves the text
// that the constructor set.
TGanttShowData makeColumn(int index, int kind, const QString &title = {}, double width = 0.0)
{
    TGanttShowData column(index, kind);
    if (!title.isEmpty())
        column.SetText(title);
    column.width = width;
    return column;
}

// The pairs hold kind first and index second, the reverse of the argument order of makeColumn.
std::vector<std::pair<int, int>> identities(const ColumnList &list)
{
    std::vector<std::pair<int, int>> result;
    for (const TGanttShowData &column : list)
        result.emplace_back(column.kind, column.index);
    return result;
}

using Ids = std::vector<std::pair<int, int>>;

// Two columns of one identity (kind 6), the first narrow, the second wide.
class TwinColumns : public ::testing::Test
{
protected:
    // The column in front puts the expected match at position 1, so a result of 0 cannot pass by
    // accident. Titles and widths tell the twins apart.
    ColumnList list {makeColumn(0, 2, "编号"), makeColumn(0, 6, "first", 10.0), makeColumn(0, 6, "second", 20.0)};
};

} // namespace

TEST(GanttColumnList, Subsets)
{
    ColumnList list {makeColumn(0, 2), makeColumn(0, 3), makeColumn(4, -1), makeColumn(-1, -1), makeColumn(0, -2),
        makeColumn(0, 31), makeColumn(0, 27)};
    // Hiding a standard column and one of kind -2 shows that just the visible subset looks at this
    // flag: kind 3 still appears among the importable and standard columns.
    list[1].shown = false;
    list[4].shown = false;

    // Of the two custom columns, index 4 is importable and index -1 is not.
    EXPECT_EQ(identities(GetImportableColumns(list)), (Ids {{3, 0}, {-1, 4}, {31, 0}}));
    EXPECT_EQ(identities(GetStandardColumns(list)), (Ids {{2, 0}, {3, 0}, {31, 0}, {27, 0}}));
    EXPECT_EQ(identities(GetCustomInfoColumns(list)), (Ids {{-1, 4}, {-1, -1}}));
    EXPECT_EQ(identities(GetVisibleColumns(list)), (Ids {{2, 0}, {-1, 4}, {-1, -1}, {31, 0}, {27, 0}}));
}

TEST(GanttColumnList, ImportableKinds)
{
    // The range goes past the listed kinds on both sides. Index 1 is used because kind -1 is
    // refused with a negative index.
    for (int kind = -6; kind <= 32; ++kind) {
        const bool importable = kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 14
            || kind == 24 || kind == 29 || kind == 31 || kind == -1;
        EXPECT_EQ(GetImportableColumns({makeColumn(1, kind)}).size(), importable ? 1u : 0u) << kind;
    }
}

TEST_F(TwinColumns, LookupsFindTheFirst)
{
    TGanttShowData found;
    ASSERT_TRUE(FindColumn(0, 6, found, list));
    EXPECT_EQ(found.GetText(), "first");
    // Cleared so that the second lookup cannot pass on the result of the first.
    found = TGanttShowData();
    ASSERT_TRUE(FindColumnByIdentity(list, TGanttColIden(TColumnKind(6), 0), found));
    EXPECT_EQ(found.GetText(), "first");
    EXPECT_EQ(IndexOfColumn(list, TGanttColIden(TColumnKind(6), 0)), 1);
    EXPECT_EQ(IndexOfSameColumn(makeColumn(0, 6), list), 1);
    EXPECT_EQ(GetColumnWidth(list, TGanttColIden(TColumnKind(6), 0)), 10.0);
}

TEST_F(TwinColumns, MissingIdentity)
{
    // A failed lookup must leave the output column as it was.
    TGanttShowData found = makeColumn(1, 1, "kept");
    EXPECT_FALSE(FindColumn(6, 0, found, list)); // index and kind swapped
    EXPECT_EQ(found.GetText(), "kept");
    EXPECT_EQ(GetColumnWidth(list, TGanttColIden(TColumnKind(7), 0)), 0.0);
    EXPECT_EQ(IndexOfColumn(list, TGanttColIden(TColumnKind(7), 0)), -1);
    EXPECT_EQ(IndexOfSameColumn(makeColumn(1, 6), list), -1);
}

TEST_F(TwinColumns, ChangesActOnTheFirst)
{
    SetColumnVisible(0, 6, false, list);
    EXPECT_FALSE(list[1].shown);
    EXPECT_TRUE(list[2].shown);

    // Values set beforehand show that new text lines leave width, alignment and the hidden flag
    // alone. The lines are joined without a separator.
    list[1].width = 15.0;
    list[1].alignment = 2;
    SetColumnTextLines(list, 0, 6, {"new", "title"});
    EXPECT_EQ(list[1].GetText(), "newtitle");
    EXPECT_EQ(list[1].width, 15.0);
    EXPECT_EQ(list[1].alignment, 2);
    EXPECT_FALSE(list[1].shown);
    EXPECT_EQ(list[2].GetText(), "second");

    TGanttShowData replacement = makeColumn(0, 6, "replaced", 33.0);
    replacement.fixed = true;
    ReplaceColumn(replacement, list);
    EXPECT_TRUE(list[1].IsEqual(replacement));
    EXPECT_EQ(list[2].GetText(), "second");

    // Removing the first twin moves the second up to position 1.
    RemoveColumn(0, 6, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].GetText(), "second");

    // With an identity that is not in the list, all four changes must do nothing; in particular, a
    // replacement is not appended.
    const ColumnList before = list;
    RemoveColumn(0, 9, list);
    SetColumnVisible(0, 9, false, list);
    ReplaceColumn(makeColumn(0, 9), list);
    SetColumnTextLines(list, 0, 9, {"x"});
    EXPECT_TRUE(ColumnListsEqual(list, before));
}

// An index outside the list appends: -1 makes the third column, 3 then equals the size and makes
// the fourth, and 99 makes the fifth without filling a gap. Index 0 exists and is overwritten.
TEST(GanttColumnList, SetColumnAt)
{
    ColumnList list {makeColumn(0, 2), makeColumn(0, 3)};
    SetColumnAt(list, -1, makeColumn(0, 4));
    SetColumnAt(list, 3, makeColumn(0, 5));
    SetColumnAt(list, 99, makeColumn(0, 6));
    SetColumnAt(list, 0, makeColumn(1, -1));
    EXPECT_EQ(identities(list), (Ids {{-1, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(GanttColumnList, AddColumnIfMissing)
{
    ColumnList list {makeColumn(0, 3, "工作名称")};
    // The title differs but the identity is present, so the existing column and its title stay.
    AddColumnIfMissing(makeColumn(0, 3, "another title"), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GetText(), "工作名称");
    AddColumnIfMissing(makeColumn(1, 3, "another index"), list);
    EXPECT_EQ(identities(list), (Ids {{3, 0}, {3, 1}}));
}

// The new number is one above the highest custom index and at least 1: indexes 1, 2 and 9 give 10
// without filling the gap, and -4 gives 1.
TEST(GanttColumnList, CustomInfoNumbering)
{
    struct Case
    {
        ColumnList list;
        int expected;
    };
    const Case cases[] = {
        {{}, 1},
        {{makeColumn(1, -1), makeColumn(2, -1), makeColumn(9, -1)}, 10},
        {{makeColumn(-4, -1)}, 1},
        {{makeColumn(50, -2), makeColumn(7, 3)}, 1}, // other kinds do not count
        // The highest number there is: the lowest free one instead of an overflow.
        {{makeColumn(1, -1), makeColumn(INT_MAX, -1)}, 2},
    };
    for (const Case &c : cases) {
        ColumnList list = c.list;
        EXPECT_EQ(AddCustomInfoColumn(list), c.expected);
        ASSERT_EQ(list.size(), c.list.size() + 1);
        TGanttShowData expected(c.expected, -1);
        expected.SetText("新自定义信息");
        expected.width = 10.0;
        expected.alignment = 1;
        // A new custom column starts hidden.
        expected.shown = false;
        EXPECT_TRUE(list.back().IsEqual(expected)) << c.expected;
    }
}

// Numbers come from the list and not from a running counter, so 2 is given out again once its
// column is gone.
TEST(GanttColumnList, RemovingTheHighestCustomNumberFreesIt)
{
    ColumnList list;
    AddCustomInfoColumn(list);
    EXPECT_EQ(AddCustomInfoColumn(list), 2);
    EXPECT_TRUE(RemoveCustomInfoColumn(list, 2));
    EXPECT_EQ(AddCustomInfoColumn(list), 2);
}

TEST(GanttColumnList, RemoveCustomInfoColumnOnlyKindMinusOne)
{
    ColumnList list {makeColumn(4, -2), makeColumn(4, 3)};
    EXPECT_FALSE(RemoveCustomInfoColumn(list, 4));
    EXPECT_EQ(list.size(), 2u);
    // Two columns with the same number show that one call removes one column.
    list.push_back(makeColumn(4, -1));
    list.push_back(makeColumn(4, -1));
    EXPECT_TRUE(RemoveCustomInfoColumn(list, 4));
    EXPECT_EQ(identities(list), (Ids {{-2, 4}, {3, 4}, {-1, 4}}));
}

// Texts are compared with their lines joined, so a title split over two lines matches the same
// title on one line. Case matters, and a column with the same identity is not its own duplicate.
TEST(GanttColumnList, DuplicateText)
{
    const ColumnList list {makeColumn(0, 6, "开始时间"), makeColumn(2, -1, "Remark")};
    TGanttShowData split(1, -1);
    split.SetTextLines({"开始", "时间"});
    EXPECT_TRUE(HasDuplicateColumnText(list, split));
    EXPECT_FALSE(HasDuplicateColumnText(list, makeColumn(0, 6, "开始时间"))); // the column itself
    EXPECT_FALSE(HasDuplicateColumnText(list, makeColumn(1, -1, "remark")));
    EXPECT_TRUE(HasDuplicateColumnText(list, makeColumn(1, -1, "Remark")));
    EXPECT_FALSE(HasDuplicateColumnText({}, split));
}

TEST(GanttColumnList, ListEqualityDependsOnOrder)
{
    const ColumnList a {makeColumn(0, 2), makeColumn(0, 3)};
    const ColumnList b {makeColumn(0, 3), makeColumn(0, 2)};
    EXPECT_TRUE(ColumnListsEqual(a, a));
    EXPECT_FALSE(ColumnListsEqual(a, b));
    EXPECT_FALSE(ColumnListsEqual(a, {makeColumn(0, 2)}));
    EXPECT_TRUE(ColumnListsEqual({}, {}));
}

TEST(GanttColumnList, AssignAndTexts)
{
    const ColumnList source {makeColumn(0, 2, "编号"), makeColumn(0, 3, "工作名称")};
    // The destination starts longer than the source, so the assignment also has to shrink it.
    ColumnList destination {makeColumn(0, 9), makeColumn(0, 10), makeColumn(0, 11)};
    AssignColumnList(destination, source);
    EXPECT_TRUE(ColumnListsEqual(destination, source));
    // Assigning a list to itself must not empty it.
    AssignColumnList(destination, destination);
    EXPECT_TRUE(ColumnListsEqual(destination, source));

    // Hidden columns still supply their text. The texts are appended after the existing entry, and
    // the result counts just the two added.
    destination[1].shown = false;
    destination[1].SetTextLines({"工作", "名称"});
    QStringList texts {"kept"};
    EXPECT_EQ(AddColumnTexts(texts, destination), 2);
    EXPECT_EQ(texts, (QStringList {"kept", "编号", "工作名称"}));
}
