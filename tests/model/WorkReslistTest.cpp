/*
 * Checks the resource lines of a work item and the list that holds them. A line pairs a resource
 * with a statistic mode, which says whether its quantity is a total or a rate per day or per hour;
 * the amount functions convert between these using the duration and the calendar's hours. The list
 * tests cover lookup, replacement, merging and display in a grid, where names, ids and numbers
 * each serve as a key for different calls. The record tests write bytes by hand or through the
 * save methods and check both the values read and where the reader stops.
 */
#include "model/WorkReslist.h"

#include "foundation/LcFile.h"
#include "platform/StringGrid.h"
#include "support/FakeCalendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a line in one call. The mode defaults to a total, so tests name it just where it matters.
TWorkRes makeLine(const QString &number, const QString &name, double quantity, int mode = TWorkRes::Total)
{
    TWorkRes line;
    line.resource = TRecSource(number, name);
    line.resource.SetQuantity(quantity);
    line.statisticMode = mode;
    return line;
}

// Adds the lines in the given order and keeps duplicates, which the tests for first matches and
// merging rely on.
TWorkReslist makeList(std::initializer_list<TWorkRes> lines)
{
    TWorkReslist list;
    for (const TWorkRes &line : lines)
        list.Add(line);
    return list;
}

} // namespace

TEST(WorkRes, NewLinesAreTotalsAndEqual)
{
    TWorkRes a, b;
    EXPECT_EQ(a.statisticMode, TWorkRes::Total);
    EXPECT_EQ(a.resource, TRecSource());
    EXPECT_EQ(a, b);
    b.statisticMode = TWorkRes::PerDay;
    EXPECT_FALSE(a == b);
}

// The last argument marks a time-based resource. Its quantity is then returned unchanged, with no
// conversion by days or hours, even for mode 5 and kind 3, which would give 0 for other resources.
TEST(WorkRes, TimeBasedLineIsItsQuantityWhateverTheMode)
{
    FakeCalendar calendar(8);
    for (int mode : {0, 1, 2, 5}) {
        const TWorkRes line = makeLine("1", "Crane", 3.0, mode);
        EXPECT_EQ(line.GetTotal(4.0, 8.0, true), 3.0) << mode;
        for (int kind : {0, 1, 2, 3})
            EXPECT_EQ(line.GetAmount(kind, 4.0, calendar, true), 3.0) << mode << kind;
    }
}

// Kind 0 asks for the total, 1 for the amount per day and 2 for the amount per hour; -1 and 3 give
// 0. Over 3 days of 8 hours, 2 per hour is 2 * 8 * 3 = 48 in total and 16 per day. A total of 12
// is 12 / 3 = 4 per day and 4 / 8 = 0.5 per hour. The unknown mode 5 gives 0 throughout.
TEST(WorkRes, AmountsByModeAndKind)
{
    FakeCalendar calendar(8);
    const struct
    {
        int mode;
        double quantity;
        double days;
        double total, perDay, perHour;
    } cases[] = {
        {TWorkRes::PerHour, 2.0, 3.0, 48.0, 16.0, 2.0},
        {TWorkRes::PerDay, 2.0, 3.0, 6.0, 2.0, 0.25},
        {TWorkRes::Total, 12.0, 3.0, 12.0, 4.0, 0.5},
        {5, 12.0, 3.0, 0.0, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        const TWorkRes line = makeLine("1", "Cement", c.quantity, c.mode);
        EXPECT_DOUBLE_EQ(line.GetTotal(c.days, 8.0, false), c.total) << c.mode;
        EXPECT_DOUBLE_EQ(line.GetAmount(0, c.days, calendar, false), c.total) << c.mode;
        EXPECT_DOUBLE_EQ(line.GetAmount(1, c.days, calendar, false), c.perDay) << c.mode;
        EXPECT_DOUBLE_EQ(line.GetAmount(2, c.days, calendar, false), c.perHour) << c.mode;
        EXPECT_EQ(line.GetAmount(3, c.days, calendar, false), 0.0) << c.mode;
        EXPECT_EQ(line.GetAmount(-1, c.days, calendar, false), 0.0) << c.mode;
    }
}

// A division by zero days or zero hours must end as 0, because an infinite value would spread into
// later sums. Zero hours affect just the hourly rate: the daily one is still 10 / 3, and a total
// needs no division at all.
TEST(WorkRes, RatesOverNoTimeAreZeroNotInfinite)
{
    const TWorkRes line = makeLine("1", "Cement", 10.0, TWorkRes::Total);
    FakeCalendar eightHours(8);
    FakeCalendar noHours(0);
    EXPECT_EQ(line.GetAmount(1, 0.0, eightHours, false), 0.0);
    EXPECT_EQ(line.GetAmount(2, 0.0, eightHours, false), 0.0);
    EXPECT_EQ(line.GetAmount(2, 3.0, noHours, false), 0.0);
    EXPECT_DOUBLE_EQ(line.GetAmount(1, 3.0, noHours, false), 10.0 / 3.0);
    EXPECT_EQ(line.GetAmount(0, 0.0, eightHours, false), 10.0);
}

TEST(WorkRes, WordbookEntryIsAppendedEvenForABlankName)
{
    // One entry is there beforehand, so the test also sees that new entries go to the end.
    std::vector<TWordbookField> entries(1);
    TWorkRes line = makeLine("1", "Sand", 1.0);
    line.resource.category = "材料";
    line.resource.unit = "t";
    line.AppendWordbookEntry(entries);
    // A name of spaces still takes a place in the wordbook, but as a default entry: the unit set
    // on this line is not carried over.
    TWorkRes blank = makeLine("2", "  ", 1.0);
    blank.resource.unit = "t";
    blank.AppendWordbookEntry(entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1], (TWordbookField {"Sand", "材料", "t", ""}));
    EXPECT_EQ(entries[2], TWordbookField {});
}

// Neither a trailing space nor a difference in case matches. On a miss the caller's line keeps its
// old content; on a hit it is overwritten with the first match, including the mode.
TEST(WorkReslist, FindByNameIsExactAndCopiesTheWholeLine)
{
    const TWorkReslist list = makeList({makeLine("1", "A", 1.0, TWorkRes::PerDay), makeLine("2", "A", 2.0)});
    TWorkRes found = makeLine("9", "untouched", 9.0);
    EXPECT_FALSE(list.FindByName(found, TRecSource("A ")));
    EXPECT_FALSE(list.FindByName(found, TRecSource("a")));
    EXPECT_EQ(found.resource.name, "untouched");
    ASSERT_TRUE(list.FindByName(found, TRecSource("A")));
    EXPECT_EQ(found, list.At(0));
}

// Ids need not be unique in a list, and the earlier line wins.
TEST(WorkReslist, FindByIdFindsTheFirst)
{
    TWorkRes a = makeLine("1", "A", 1.0), b = makeLine("2", "B", 2.0);
    a.resource.id = 7;
    b.resource.id = 7;
    const TWorkReslist list = makeList({a, b});
    TWorkRes found;
    ASSERT_TRUE(list.FindById(found, 7));
    EXPECT_EQ(found.resource.name, "A");
    EXPECT_FALSE(list.FindById(found, 8));
}

// Names act as keys here, so a replacement must not give a line the name of another one. Both this
// case and an unknown old name return false and leave the list as it was.
TEST(WorkReslist, ReplaceByNameRefusesARenameOntoAnotherLine)
{
    TWorkReslist list = makeList({makeLine("1", "A", 1.0), makeLine("2", "B", 2.0)});
    const TWorkReslist before = list;
    EXPECT_FALSE(list.ReplaceByName(TRecSource("A"), makeLine("1", "B", 5.0)));
    EXPECT_EQ(list, before);
    EXPECT_FALSE(list.ReplaceByName(TRecSource("C"), makeLine("3", "C", 5.0)));
    EXPECT_EQ(list, before);
}

// Keeping the same name is no clash with the line itself, and a rename to the unused name C is
// accepted. The replaced line stays at its position and its neighbour is untouched.
TEST(WorkReslist, ReplaceByNameTakesTheNewResourceAndMode)
{
    TWorkReslist list = makeList({makeLine("1", "A", 1.0), makeLine("2", "B", 2.0)});
    ASSERT_TRUE(list.ReplaceByName(TRecSource("A"), makeLine("1", "A", 4.0, TWorkRes::PerHour)));
    EXPECT_EQ(list.At(0), makeLine("1", "A", 4.0, TWorkRes::PerHour));
    ASSERT_TRUE(list.ReplaceByName(TRecSource("A"), makeLine("5", "C", 6.0)));
    EXPECT_EQ(list.At(0), makeLine("5", "C", 6.0));
    EXPECT_EQ(list.At(1), makeLine("2", "B", 2.0));
}

// A second line with the same name survives and the remaining order is kept. A name that is not
// found returns false.
TEST(WorkReslist, RemoveByNameRemovesOnlyTheFirst)
{
    TWorkReslist list = makeList({makeLine("1", "A", 1.0), makeLine("2", "B", 2.0), makeLine("3", "A", 3.0)});
    ASSERT_TRUE(list.RemoveByName(TRecSource("A")));
    EXPECT_EQ(list, makeList({makeLine("2", "B", 2.0), makeLine("3", "A", 3.0)}));
    EXPECT_FALSE(list.RemoveByName(TRecSource("X")));
}

TEST(WorkReslist, EqualityNeedsTheSameOrder)
{
    const TWorkRes a = makeLine("1", "A", 1.0), b = makeLine("2", "B", 2.0);
    EXPECT_EQ(makeList({a, b}), makeList({a, b}));
    EXPECT_FALSE(makeList({a, b}) == makeList({b, a}));
    EXPECT_FALSE(makeList({a}) == makeList({a, a}));
}

TEST(WorkReslist, AssignCopiesAndSurvivesSelfAssignment)
{
    TWorkReslist list = makeList({makeLine("1", "A", 1.0)});
    TWorkReslist copy = makeList({makeLine("9", "Z", 9.0), makeLine("8", "Y", 8.0)});
    copy.Assign(list);
    EXPECT_EQ(copy, list);
    // A copy that cleared its target before reading the source would lose all lines here.
    copy.Assign(copy);
    EXPECT_EQ(copy, list);
}

// The vector may already hold sources, and a name found there is not added again. Of the two lines
// named A the first supplies the resource, so the result is the old B followed by A with number 1.
TEST(WorkReslist, CollectRecSourcesAddsEachNameOnce)
{
    const TWorkReslist list = makeList({makeLine("1", "A", 1.0), makeLine("2", "B", 2.0), makeLine("3", "A", 3.0)});
    std::vector<TRecSource> sources {TRecSource("B")};
    list.CollectRecSources(sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].GetNumber(), "0"); // the entry that was there stays
    EXPECT_EQ(sources[1], list.At(0).resource);
}

// Lines are matched by number, not by name. For x the sum is 10 + 5 = 15 under the name from the
// first list, and the two y lines inside the second list are joined as well, 2 + 3 = 5.
TEST(WorkReslist, MergeAddsQuantitiesByNumberAndLeavesTheInputs)
{
    const TWorkReslist a = makeList({makeLine("x", "X", 10.0)});
    const TWorkReslist b = makeList({makeLine("x", "X other", 5.0), makeLine("y", "Y", 2.0), makeLine("y", "Y", 3.0)});
    const TWorkReslist aBefore = a, bBefore = b;
    const TWorkReslist merged = MergeWorkResLists(a, b);
    EXPECT_EQ(merged, makeList({makeLine("x", "X", 15.0), makeLine("y", "Y", 5.0)}));
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(b, bBefore);
    // The probe lines have no matching name or quantity, because the number alone decides.
    EXPECT_EQ(merged.IndexOfNumber(makeLine("y", "", 0)), 1);
    EXPECT_EQ(merged.IndexOfNumber(makeLine("z", "", 0)), -1);
}

TEST(WorkReslist, FillGridOfAnEmptyListShowsTheHeaderAndOneEmptyRow)
{
    TStringGrid grid;
    // A fixed column set beforehand shows that filling the grid resets it to none.
    grid.SetFixedCols(1);
    TWorkReslist().FillGrid(grid);
    ASSERT_EQ(grid.RowCount(), 2);
    ASSERT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.Row(0), QStringList({"", "类别", "资源名称及规格", "单位", "数量", "统计方式", "SeqId"}));
    EXPECT_EQ(grid.Row(1), QStringList(7, QString()));
    // The last column has width 0: it carries the SeqId values without showing them.
    const int widths[] = {40, 100, 260, 60, 60, 100, 0};
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(grid.ColWidth(col), widths[col]) << col;
}

// Cell takes the column first and then the row. The unknown mode 7 in row 4 is labelled 总量, the
// same as a real total, although amounts calculated for an unknown mode are 0.
TEST(WorkReslist, FillGridShowsOneRowPerLine)
{
    TWorkRes cement = makeLine("1", "Cement", 2.5, TWorkRes::PerHour);
    cement.resource.category = "材料";
    cement.resource.unit = "t";
    const TWorkReslist list = makeList(
        {cement, makeLine("2", "B", -1.0, TWorkRes::PerDay), makeLine("3", "C", 0.1), makeLine("4", "D", 1.0, 7)});
    TStringGrid grid;
    list.FillGrid(grid);
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Row(1), QStringList({"1", "材料", "Cement", "t", "2.5", "每小时用量", "1"}));
    EXPECT_EQ(grid.Row(2), QStringList({"2", "", "B", "", "-1", "每天用量", "2"}));
    EXPECT_EQ(grid.Cell(5, 3), "总量");
    EXPECT_EQ(grid.Cell(4, 3), "0.1");
    EXPECT_EQ(grid.Cell(5, 4), "总量");
    EXPECT_EQ(grid.Cell(6, 4), "4");
}

// The line's own part is the version, the list length and two integers, 4 * 4 = 16 bytes, which
// leaves 56 bytes for the nested resource record. A change of either size breaks files already
// saved in this layout.
TEST(WorkResRecord, DefaultLineIs72Bytes)
{
    ByteWriter out;
    TWorkRes().SaveToFile(out);
    ASSERT_EQ(out.size(), 72);
    ByteReader in(out.data());
    EXPECT_EQ(in.readInt32(), 0); // version
    EXPECT_EQ(in.readInt32(), 2); // integer list
    EXPECT_EQ(in.readInt32(), 0); // mode
    EXPECT_EQ(in.readInt32(), 0); // reserved
    EXPECT_EQ(in.readInt32(), 1); // resource record version
}

TEST(WorkResRecord, ListRoundTrips)
{
    TWorkRes a = makeLine("1", "A", 2.5, TWorkRes::PerHour);
    a.resource.category = "人力";
    a.resource.unit = "工日";
    a.resource.unitPrice = 120.0;
    const TWorkReslist list = makeList({a, makeLine("2", "B", 3.0, TWorkRes::PerDay)});
    ByteWriter out;
    list.SaveToFile(out);
    out.writeInt32(0x5A5A5A5A); // what follows in the work record
    ByteReader in(out.data());
    // The old line must be gone after loading, since a load replaces the content and does not
    // append to it.
    TWorkReslist read = makeList({makeLine("9", "old", 1.0)});
    read.LoadFromFile(in);
    EXPECT_EQ(read, list);
    // Reading the marker intact proves that the list consumed exactly its own bytes.
    EXPECT_EQ(in.readInt32(), 0x5A5A5A5A);
    EXPECT_FALSE(in.pastEnd());
}

// A list of an unknown version keeps its content and consumes 4 bytes, so the 77 is left unread. A
// line of an unknown version inside a known list still takes its place, as a default line, and the
// next line is read directly after its version number.
TEST(WorkResRecord, UnknownVersionsReadOnlyTheVersion)
{
    ByteWriter out;
    out.writeInt32(1); // list version 1
    out.writeInt32(77);
    ByteReader in(out.data());
    TWorkReslist list = makeList({makeLine("9", "kept", 1.0)});
    const TWorkReslist before = list;
    list.LoadFromFile(in);
    EXPECT_EQ(list, before);
    EXPECT_EQ(in.position(), 4);

    // A line of version 1 inside a version 0 list: the line is its version alone.
    ByteWriter inner;
    inner.writeInt32(0);
    inner.writeInt32(2);
    inner.writeInt32(1);
    makeLine("2", "B", 3.0).SaveToFile(inner);
    ByteReader innerIn(inner.data());
    list.LoadFromFile(innerIn);
    EXPECT_EQ(list, makeList({TWorkRes(), makeLine("2", "B", 3.0)}));
    EXPECT_TRUE(innerIn.atEnd());
}

// The integer list carries its own length, so extra integers are consumed before the resource is
// read: {1, 5, 6} gives mode 1 and the name A still follows correctly.
TEST(WorkResRecord, ModeComesFromTheFirstOfAnyNumberOfIntegers)
{
    for (const std::vector<int> &integers : {std::vector<int> {2}, std::vector<int> {1, 5, 6}, std::vector<int> {}}) {
        ByteWriter out;
        out.writeInt32(0);
        TLcFile::WriteIntList(integers, out);
        makeLine("1", "A", 1.0).resource.SaveToFile(out);
        ByteReader in(out.data());
        TWorkRes line;
        // The preset 9 shows that loading resets the mode to 0 even when the integer list is
        // empty.
        line.statisticMode = 9;
        line.LoadFromFile(in);
        EXPECT_EQ(line.statisticMode, integers.empty() ? 0 : integers[0]) << integers.size();
        EXPECT_EQ(line.resource.name, "A");
        EXPECT_TRUE(in.atEnd());
    }
}

// The stored count promises over two billion lines but one follows. Loading must end with the data
// and keep that one line, without adding default lines for the rest.
TEST(WorkResRecord, HugeCountStopsAtTheEndOfTheData)
{
    ByteWriter out;
    out.writeInt32(0);
    out.writeInt32(0x7FFFFFFF);
    makeLine("1", "A", 1.0).SaveToFile(out);
    ByteReader in(out.data());
    TWorkReslist list;
    list.LoadFromFile(in);
    EXPECT_EQ(list, makeList({makeLine("1", "A", 1.0)}));
}
