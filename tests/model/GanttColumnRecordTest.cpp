/*
 * Checks how a chart column is written to and read from its binary record, alone and inside a
 * counted list. The bytes come either from the column's own saving or from RawRecord, which can
 * write lists of unusual length and other version numbers; they are then loaded and the members
 * compared. What a column held before loading matters, because some missing values become zero
 * while others keep what was there, so loaded() accepts a starting column. The list tests put a
 * count before the records and often load over a list that already has entries.
 */
#include "model/GanttColumnList.h"

#include "foundation/LcFile.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ColumnList = std::vector<TGanttShowData>;

// Hand-made column records, laid out field by field as older programs wrote them.
struct RawRecord
{
    // Version 3 is the number that saving writes, so a test that changes just one list still
    // produces a record in the current layout.
    int version = 3;
    std::vector<int> ints {0, 0, 0, 0};
    std::vector<bool> flags {true, false, false};
    std::vector<double> widths {0.0};
    std::vector<QString> wideLines;
    std::vector<QByteArray> narrowLines;
    // Independent of version: a test has to set both to agree, because the loader picks the string
    // format from the version number alone.
    bool narrow = false;

    void writeTo(ByteWriter &out) const
    {
        out.writeInt32(version);
        TLcFile::WriteIntList(ints, out);
        TLcFile::WriteBoolList(flags, out);
        TLcFile::WriteDoubleList(widths, out);
        if (narrow) {
            // The narrow form needs its line count written by hand, while WriteStringList in the
            // other branch puts out its own count.
            out.writeInt32(std::int32_t(narrowLines.size()));
            for (const QByteArray &line : narrowLines)
                WriteByteString(out, line);
        } else {
            TLcFile::WriteStringList(wideLines, out);
        }
    }

    QByteArray bytes() const
    {
        ByteWriter out;
        writeTo(out);
        return out.take();
    }
};


// Loads one record over the given starting column and returns the result. The two reader checks
// require the record to be consumed exactly, so a loader that leaves surplus list values behind or
// reads too far fails here even when the members look right.
TGanttShowData loaded(const QByteArray &bytes, TGanttShowData column = {})
{
    ByteReader in(bytes);
    column.LoadFromFile(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
    return column;
}



} // namespace

TEST(GanttColumnRecord, DefaultColumnIs47Bytes)
{
    const QByteArray bytes = savedBytes(TGanttShowData());
    // Version 4, four ints with their count 20, three flags with their count 7, one width with its
    // count 12 and an empty line count 4 make 47.
    EXPECT_EQ(bytes.size(), 47);
    // The starting column differs in index and kind, so equality shows that loading overwrote
    // them.
    EXPECT_TRUE(loaded(bytes, TGanttShowData(5, 9)).IsEqual(TGanttShowData()));
}

TEST(GanttColumnRecord, Layout)
{
    // The constructor takes the index first and the kind second, while the record stores kind,
    // alignment, index, reserved. That is why -1 is expected at offset 8 and -7 at offset 16.
    TGanttShowData column(-7, -1);
    column.alignment = 2;
    column.reserved = 11;
    column.shown = false;
    column.mergeSame = true;
    column.width = 12.75;
    column.SetText("ab");
    const QByteArray bytes = savedBytes(column);

    // The 47 bytes of a column without text plus 10 for the line "ab".
    ASSERT_EQ(bytes.size(), 57);
    EXPECT_EQ(int32At(bytes, 0), 3);
    EXPECT_EQ(int32At(bytes, 4), 4);
    EXPECT_EQ(int32At(bytes, 8), -1);
    EXPECT_EQ(int32At(bytes, 12), 2);
    EXPECT_EQ(int32At(bytes, 16), -7);
    EXPECT_EQ(int32At(bytes, 20), 11);
    EXPECT_EQ(int32At(bytes, 24), 3);
    EXPECT_EQ(bytes.mid(28, 3), QByteArray("\x00\x01\x00", 3));
    EXPECT_EQ(int32At(bytes, 31), 1);
    EXPECT_EQ(doubleAt(bytes, 35), 12.75);
    EXPECT_EQ(int32At(bytes, 43), 1);
    // A line is its length in characters, here 2, then two bytes for each character with the low
    // byte first, then a two-byte zero that the length leaves out: 4 + 4 + 2 = 10.
    EXPECT_EQ(bytes.mid(47), QByteArray("\x02\x00\x00\x00\x61\x00\x62\x00\x00\x00", 10));

    EXPECT_TRUE(loaded(bytes).IsEqual(column));
}

TEST(GanttColumnRecord, ListLengthsOtherThanWritten)
{
    RawRecord shortInts;
    // Index and reserved are missing from the list. They are expected to be 0, not the 8 the
    // column started with as its index.
    shortInts.ints = {4, 1};
    TGanttShowData column = loaded(shortInts.bytes(), TGanttShowData(8, 2));
    EXPECT_EQ(column.kind, 4);
    EXPECT_EQ(column.alignment, 1);
    EXPECT_EQ(column.index, 0);
    EXPECT_EQ(column.reserved, 0);

    RawRecord longLists;
    // Extra values sit at the end of each list. They must be read and dropped, or the next list
    // would start at the wrong byte and the text "x" would not come out.
    longLists.ints = {5, 2, 6, 7, 100, 200};
    longLists.flags = {false, true, true, true, true};
    longLists.widths = {30.0, 99.0};
    longLists.wideLines = {"x"};
    column = loaded(longLists.bytes()); // consumes every surplus value
    EXPECT_EQ(column.kind, 5);
    EXPECT_EQ(column.alignment, 2);
    EXPECT_EQ(column.index, 6);
    EXPECT_EQ(column.reserved, 7);
    EXPECT_FALSE(column.shown);
    EXPECT_TRUE(column.mergeSame);
    EXPECT_TRUE(column.fixed);
    EXPECT_EQ(column.width, 30.0);
    EXPECT_EQ(column.GetText(), "x");

    RawRecord shortFlags;
    shortFlags.flags = {true};
    column = loaded(shortFlags.bytes(), [] {
        TGanttShowData c;
        // Both flags start as true, so finding them false shows that absent flags are cleared and
        // not kept.
        c.mergeSame = c.fixed = true;
        return c;
    }());
    EXPECT_TRUE(column.shown);
    EXPECT_FALSE(column.mergeSame);
    EXPECT_FALSE(column.fixed);
}

TEST(GanttColumnRecord, EmptyWidthListKeepsTheWidth)
{
    RawRecord damaged;
    // An empty width list differs from short int and flag lists: the old width of 42.0 survives,
    // and the text after it is still read from the right place.
    damaged.widths.clear();
    damaged.wideLines = {"t"};
    TGanttShowData before;
    before.width = 42.0;
    const TGanttShowData column = loaded(damaged.bytes(), before);
    EXPECT_EQ(column.width, 42.0);
    EXPECT_EQ(column.GetText(), "t");
}

TEST(GanttColumnRecord, OlderVersions)
{
    struct Case
    {
        int version;
        int screenDpi;
        double width;
    };
    // Apart from version 3, widths are pixels turned into millimetres at the screen resolution: 96
    // / 96 * 25.4 = 25.4, and at 120 dpi 96 / 120 * 25.4 = 20.32. Version 3 widths are taken as
    // they stand, and the unknown versions 4 and -1 convert like version 2.
    const Case cases[] = {
        {0, 96, 25.4},
        {1, 96, 25.4},
        {2, 96, 25.4},
        {2, 120, 96.0 / 120.0 * 25.4},
        {3, 96, 96.0},
        {3, 120, 96.0},
        {4, 96, 25.4},
        {-1, 96, 25.4},
    };
    for (const Case &c : cases) {
        const dpi::ScopedScreenDpi screen(c.screenDpi);
        RawRecord record;
        record.version = c.version;
        record.ints = {6, 1, 3, 9};
        record.widths = {96.0};
        // Versions 0 and 1 hold code page text; the others, unknown ones included, hold wide
        // strings.
        record.narrow = c.version == 0 || c.version == 1;
        record.narrowLines = {codepage::fromUnicode("开始"), codepage::fromUnicode("时间")};
        record.wideLines = {"开始", "时间"};

        const TGanttShowData column = loaded(record.bytes(), TGanttShowData(7, 0));
        EXPECT_NEAR(column.width, c.width, 1e-9) << c.version;
        EXPECT_EQ(column.kind, 6) << c.version;
        EXPECT_EQ(column.alignment, 1) << c.version;
        // Version 0 ignores the stored index 3 and keeps the starting 7, yet reserved becomes 0 in
        // spite of the stored 9.
        EXPECT_EQ(column.index, c.version == 0 ? 7 : 3) << c.version;
        EXPECT_EQ(column.reserved, c.version == 0 ? 0 : 9) << c.version;
        EXPECT_EQ(column.textLines, (std::vector<QString> {"开始", "时间"})) << c.version;
    }
}

TEST(GanttColumnRecord, VersionZeroInAListGetsIndexZero)
{
    RawRecord record;
    record.version = 0;
    record.ints = {6, 1, 3, 9};
    record.narrow = true;
    ByteWriter out;
    out.writeInt32(1);
    record.writeTo(out);

    // The old entry has index 7, but the result is 0: a list load starts from a fresh column, so a
    // version 0 record has no earlier index to keep.
    ColumnList list {TGanttShowData(7, 7)};
    ByteReader in(out.take());
    LoadColumnList(list, in);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, 6);
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].reserved, 0);
}

TEST(GanttColumnRecord, ListRoundTrip)
{
    ColumnList list {TGanttShowData(0, 3), TGanttShowData(2, -1), TGanttShowData(5, -4)};
    list[0].SetText("工作名称");
    list[0].width = 40.0;
    // Three empty lines are not the same as no lines; the count has to survive the round trip.
    list[1].SetTextLines({"", "", ""});
    list[2].fixed = true;

    ByteWriter out;
    SaveColumnList(list, out);
    ColumnList back {TGanttShowData(1, 1)};
    ByteReader in(out.take());
    LoadColumnList(back, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(ColumnListsEqual(back, list));
    EXPECT_EQ(back[1].textLines.size(), 3u);
}

TEST(GanttColumnRecord, EmptyList)
{
    ByteWriter out;
    SaveColumnList({}, out);
    EXPECT_EQ(out.data(), QByteArray(4, '\0'));

    ColumnList list {TGanttShowData(), TGanttShowData(1, 2)};
    ByteReader in(out.take());
    LoadColumnList(list, in);
    EXPECT_TRUE(list.empty());
}

TEST(GanttColumnRecord, DamagedCountStopsAtTheEndOfTheData)
{
    ByteWriter out;
    // The count promises far more records than the two that follow. Loading must end with the data
    // instead of trusting the count or adding blank columns.
    out.writeInt32(0x7FFFFFFF);
    TGanttShowData(0, 3).SaveToFile(out);
    TGanttShowData(0, 4).SaveToFile(out);

    ColumnList list;
    ByteReader in(out.take());
    LoadColumnList(list, in);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].kind, 4);

    ByteWriter negative;
    // A negative count acts as zero: the two columns from the first load are dropped and the
    // record after the count is not loaded.
    negative.writeInt32(-3);
    TGanttShowData().SaveToFile(negative);
    ByteReader negativeIn(negative.take());
    LoadColumnList(list, negativeIn);
    EXPECT_TRUE(list.empty());
}

TEST(GanttColumnRecord, CutRecordReadsWhatIsThere)
{
    TGanttShowData column(4, -1);
    column.SetText("cut away");
    column.width = 20.0;
    ByteWriter out;
    out.writeInt32(1);
    column.SaveToFile(out);
    const QByteArray whole = out.take();

    ColumnList list;
    // Four bytes of list count, then 4 + 20 + 7 + 12 = 43 bytes up to the end of the width. The
    // column is still added, with no text lines.
    ByteReader in(whole.left(4 + 43)); // ends before the line count
    LoadColumnList(list, in);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].index, 4);
    EXPECT_EQ(list[0].width, 20.0);
    EXPECT_TRUE(list[0].textLines.empty());
}
