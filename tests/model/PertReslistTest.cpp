/*
 * Exercises a list of resources keyed by name, together with the record format of the list and of
 * its entries. Most tests build their list through library(), change or query it, and then compare
 * whole entries or lists, so unintended side effects fail too. The lookup and edit tests cover
 * both the success and the refusal of an operation, and a refusal has to leave the data as it was.
 * The record tests write older or damaged data by hand and check where reading stops and which
 * values survive.
 */
#include "model/PertReslist.h"

#include "foundation/LcFile.h"

#include <gtest/gtest.h>

namespace {

TRecSource source(const QString &name, const QString &number = "1", const QString &unit = QString())
{
    TRecSource s(number, name);
    s.unit = unit;
    return s;
}

// Every entry made here shares the number "1", because source() is called with its default; tests
// that look up by number depend on that.
TPertRes entry(const QString &name, double maxAvailable = -1.0, bool cumulative = false, bool imbalance = false)
{
    TPertRes e;
    e.resource = source(name);
    e.maxAvailable = maxAvailable;
    e.cumulativeCurve = cumulative;
    e.imbalanceCoefficient = imbalance;
    return e;
}

// A library with one entry per name, each replaced by itself so its flags stay.
TPertReslist library(std::initializer_list<TPertRes> entries)
{
    TPertReslist list;
    for (const TPertRes &e : entries) {
        // AddEntry carries only the definition and the limit, so the flags need the second call,
        // which finds the entry just added.
        list.AddEntry(e.resource, e.maxAvailable);
        list.ReplaceEntry(e);
    }
    return list;
}

std::vector<QString> names(const TPertReslist &list)
{
    std::vector<QString> result;
    for (const TPertRes &e : list.Entries())
        result.push_back(e.resource.name);
    return result;
}

} // namespace

TEST(PertRes, NewEntryHasNoLimitAndNoFlags)
{
    const TPertRes e;
    EXPECT_EQ(e.maxAvailable, -1.0);
    EXPECT_FALSE(e.cumulativeCurve);
    EXPECT_FALSE(e.imbalanceCoefficient);
    EXPECT_EQ(e.reserved, 0);
    EXPECT_EQ(e.resource, TRecSource());
}

TEST(PertRes, MaximaAreEqualWithinEightDecimals)
{
    // The two differences bracket the tolerance: 1e-9 disappears at eight decimals, while 1e-7
    // still counts.
    EXPECT_EQ(entry("A", 5.0), entry("A", 5.0 + 1e-9));
    EXPECT_FALSE(entry("A", 5.0) == entry("A", 5.0 + 1e-7));
    EXPECT_FALSE(entry("A", 5.0, true) == entry("A", 5.0));
    EXPECT_FALSE(entry("A", 5.0, false, true) == entry("A", 5.0));
    TPertRes reserved = entry("A");
    reserved.reserved = 1;
    EXPECT_FALSE(reserved == entry("A"));
}

TEST(PertReslist, LookupsOfAnUnknownNameGiveNoLimitAndNoFlags)
{
    const TPertReslist list = library({entry("A", 5.0, true, true)});
    EXPECT_EQ(list.GetMaxAvailable(source("B")), -1.0);
    // Names match exactly: neither the trailing blank in "A " nor the lower case of "a" finds the
    // entry "A", whose flags are both set.
    EXPECT_FALSE(list.IsCumulativeShown(source("A ")));
    EXPECT_FALSE(list.IsImbalanceShown(source("a")));
    EXPECT_EQ(list.GetMaxAvailable(source("A")), 5.0);
    EXPECT_TRUE(list.IsCumulativeShown(source("A")));
    EXPECT_TRUE(list.IsImbalanceShown(source("A")));
}

TEST(PertReslist, AddRecSourceIgnoresAPresentName)
{
    TPertReslist list;
    // The third source repeats "A" with another number and unit; the first definition wins, so the
    // unit stays "t" and the count is 2.
    list.AddRecSources({source("A", "1", "t"), source("B", "2"), source("A", "3", "kg")});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0).resource.unit, "t");
    EXPECT_EQ(list.At(0).maxAvailable, -1.0);
    const TPertReslist before = list;
    list.AddRecSource(source("B", "9", "m"));
    // Comparing with a full copy also catches a change to the number or unit of the existing "B",
    // which a count alone would miss.
    EXPECT_EQ(list, before);
}

TEST(PertReslist, AddEntryTakesTheLimitOnlyForANewName)
{
    TPertReslist list;
    ASSERT_TRUE(list.AddEntry(source("A"), 5.0));
    // The expected entry has both flags off, so this also checks that a new entry starts without
    // them.
    EXPECT_EQ(list.At(0), entry("A", 5.0));
    EXPECT_FALSE(list.AddEntry(source("A"), 7.0));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetMaxAvailable(source("A")), 5.0);
}

TEST(PertReslist, FindsCopyTheWholeEntry)
{
    const TPertReslist list = library({entry("A", 1.0), entry("B", 2.0, true)});
    // The odd name makes it visible if a failed search writes to its output argument.
    TPertRes found = entry("untouched");
    EXPECT_FALSE(list.FindByName(source("C"), found));
    EXPECT_FALSE(list.FindByNumber("2", found)); // both entries have number "1"
    EXPECT_EQ(found, entry("untouched"));
    ASSERT_TRUE(list.FindByName(source("B"), found));
    EXPECT_EQ(found, entry("B", 2.0, true));
    // With two entries numbered "1", the search returns the first in list order, "A".
    ASSERT_TRUE(list.FindByNumber("1", found));
    EXPECT_EQ(found.resource.name, "A");
}

TEST(PertReslist, ReplaceEntryCopiesEveryMember)
{
    TPertReslist list = library({entry("A", 1.0)});
    TPertRes changed = entry("A", 3.0, true, true);
    // The reserved value has no meaning for the list but must still be copied, since entry
    // equality includes it.
    changed.reserved = 4;
    ASSERT_TRUE(list.ReplaceEntry(changed));
    EXPECT_EQ(list.At(0), changed);
    EXPECT_FALSE(list.ReplaceEntry(entry("B")));
}

TEST(PertReslist, ReplaceByNameRefusesARenameOntoAnotherEntry)
{
    TPertReslist list = library({entry("A", 1.0), entry("B", 2.0)});
    const TPertReslist before = list;
    // The two refusals differ: here the new name already belongs to another entry, while below
    // there is no "C" to replace. Accepting the first would leave two entries with the same name.
    EXPECT_FALSE(list.ReplaceByName(source("A"), source("B"), 9.0));
    EXPECT_FALSE(list.ReplaceByName(source("C"), source("D"), 9.0));
    EXPECT_EQ(list, before);
}

TEST(PertReslist, ReplaceByNameKeepsTheFlags)
{
    TPertReslist list = library({entry("A", 1.0, true, true)});
    // Keeping the same name is not a clash, so the unit and the limit of an entry can be changed
    // in place.
    ASSERT_TRUE(list.ReplaceByName(source("A"), source("A", "1", "kg"), 8.0));
    EXPECT_EQ(list.At(0).resource.unit, "kg");
    EXPECT_EQ(list.At(0).maxAvailable, 8.0);
    EXPECT_TRUE(list.At(0).cumulativeCurve);
    EXPECT_TRUE(list.At(0).imbalanceCoefficient);
    ASSERT_TRUE(list.ReplaceByName(source("A"), source("Z"), 2.0));
    EXPECT_EQ(names(list), std::vector<QString>({"Z"}));
}

TEST(PertReslist, RemoveByNameRemovesTheFirst)
{
    TPertReslist list = library({entry("A"), entry("B")});
    ASSERT_TRUE(list.RemoveByName(source("A")));
    EXPECT_EQ(names(list), std::vector<QString>({"B"}));
    EXPECT_FALSE(list.RemoveByName(source("A")));
}

TEST(PertReslist, MovesStayInsideTheList)
{
    TPertReslist list = library({entry("A"), entry("B"), entry("C")});
    // The refused indexes are the first entry going up, one past the end, the last entry going
    // down, and a negative index.
    EXPECT_FALSE(list.MoveUp(0));
    EXPECT_FALSE(list.MoveUp(3));
    EXPECT_FALSE(list.MoveDown(2));
    EXPECT_FALSE(list.MoveDown(-1));
    EXPECT_EQ(names(list), std::vector<QString>({"A", "B", "C"}));
    // Each move swaps two neighbours: A B C becomes A C B when index 2 goes up, then C A B when
    // index 0 goes down.
    ASSERT_TRUE(list.MoveUp(2));
    EXPECT_EQ(names(list), std::vector<QString>({"A", "C", "B"}));
    ASSERT_TRUE(list.MoveDown(0));
    EXPECT_EQ(names(list), std::vector<QString>({"C", "A", "B"}));

    TPertReslist one = library({entry("A")});
    // A single entry is both first and last, so even the valid index 0 can move neither way.
    for (int index : {-1, 0, 1}) {
        EXPECT_FALSE(one.MoveUp(index)) << index;
        EXPECT_FALSE(one.MoveDown(index)) << index;
    }
}

TEST(PertReslist, NamesAndSourcesSkipBlankNames)
{
    TPertReslist list;
    // The blank name is stored as an entry and is left out only when names or sources are
    // collected.
    list.AddRecSources({source("A"), source("  "), source(" B "), source("\tC\r\n")});
    // The earlier content shows that GetNames appends to the list it is given; the names it adds
    // are trimmed of blanks, tabs and line ends.
    QStringList names {"kept"};
    list.GetNames(names);
    EXPECT_EQ(names, QStringList({"kept", "A", "B", "C"}));
    // One default source is already present, so three appended ones make 4 and " B " lands at
    // index 2.
    std::vector<TRecSource> sources(1);
    list.GetRecSources(sources);
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[2].name, " B "); // the definition itself, untrimmed
}

TEST(PertReslist, EqualityComparesOrderAndDrawMode)
{
    const TPertReslist ab = library({entry("A"), entry("B")});
    EXPECT_FALSE(ab == library({entry("B"), entry("A")}));
    TPertReslist other = ab;
    other.SetDrawMode(2);
    EXPECT_FALSE(ab == other);
}

TEST(PertReslist, AssignCopiesTheDrawModeSoTheCopyEqualsItsSource)
{
    TPertReslist original = library({entry("A", 3.0, true)});
    original.SetDrawMode(2);
    // The target starts with two entries of its own, so a copy that appended to them would not
    // equal the source.
    TPertReslist copy = library({entry("X"), entry("Y")});
    copy.Assign(original);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.DrawMode(), 2);
    // Assigning a list to itself must not clear the entries before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(copy, original);
}

TEST(PertResRecord, DefaultEntryIs86BytesAndRoundTrips)
{
    ByteWriter out;
    TPertRes().SaveToFile(out);
    // Fixing the size catches a layout change that a round trip would miss when saving and loading
    // change together.
    EXPECT_EQ(out.size(), 86);

    // The Chinese texts check that characters outside ASCII survive the record.
    TPertRes e = entry("水泥", 12.5, true, false);
    e.reserved = 3;
    e.resource.category = "材料";
    ByteWriter full;
    e.SaveToFile(full);
    ByteReader in(full.data());
    TPertRes read;
    read.LoadFromFile(in);
    EXPECT_EQ(read, e);
    EXPECT_TRUE(in.atEnd());
}

TEST(PertResRecord, OlderVersionsEndEarlyAndKeepTheDefaults)
{
    const TRecSource resource = source("A", "7");
    // Version 0 holds the reserved value and the resource; version 1 adds the two flags. Neither
    // has a limit, so maxAvailable keeps -1.0.
    for (int version : {0, 1}) {
        ByteWriter out;
        out.writeInt32(version);
        TLcFile::WriteIntList(std::vector<int> {5}, out);
        resource.SaveToFile(out);
        if (version == 1)
            TLcFile::WriteBoolList({true, true}, out);
        out.writeInt32(0x5A5A5A5A); // the next record
        ByteReader in(out.data());
        TPertRes read;
        read.LoadFromFile(in);
        EXPECT_EQ(read.reserved, 5) << version;
        EXPECT_EQ(read.resource, resource) << version;
        EXPECT_EQ(read.cumulativeCurve, version == 1) << version;
        EXPECT_EQ(read.imbalanceCoefficient, version == 1) << version;
        EXPECT_EQ(read.maxAvailable, -1.0) << version;
        EXPECT_EQ(in.readInt32(), 0x5A5A5A5A) << version;
    }
}

TEST(PertReslistRecord, RoundTrips)
{
    TPertReslist list = library({entry("A", 1.0, true), entry("B", -1.0, false, true)});
    list.SetDrawMode(1);
    ByteWriter out;
    list.SaveToFile(out);
    ByteReader in(out.data());
    // The "old" entry has to disappear, because loading replaces the list instead of adding to it.
    TPertReslist read = library({entry("old")});
    read.LoadFromFile(in);
    EXPECT_EQ(read, list);
    EXPECT_TRUE(in.atEnd());
}

TEST(PertReslistRecord, DrawModeWithoutEntriesRoundTrips)
{
    TPertReslist list;
    list.SetDrawMode(2);
    ByteWriter out;
    list.SaveToFile(out);
    // Twelve bytes are three four-byte integers with the count last, so the draw mode is stored
    // even when no entry follows.
    EXPECT_EQ(out.size(), 12);
    ByteReader in(out.data());
    TPertReslist read = library({entry("old")});
    read.LoadFromFile(in);
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(read.DrawMode(), 2);
}

TEST(PertReslistRecord, HugeCountStopsAtTheEndOfTheData)
{
    ByteWriter out;
    out.writeInt32(0);
    out.writeInt32(0);
    // The count claims 2147483647 entries but the data holds one. Loading must stop there, without
    // looping on or adding an empty entry after it.
    out.writeInt32(0x7FFFFFFF);
    entry("A", 2.0).SaveToFile(out);
    ByteReader in(out.data());
    TPertReslist read;
    read.LoadFromFile(in);
    EXPECT_EQ(read, library({entry("A", 2.0)}));
}
