/*
 * Pins down the byte layout of the legend record and what each of its versions changes on load.
 * Bytes come either from saving a legend or from a writer filled by hand, and are then loaded over
 * a legend the test chooses. Loading over one that differs from the defaults shows which members a
 * version leaves alone. Reader positions and marker words after the data check that a load takes
 * exactly its own bytes, because whatever follows in the file depends on it.
 */
#include "annotate/PertTuli.h"

#include "foundation/LcFile.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// A legend that differs from a new one in every member.
TPertTuli sampleLegend()
{
    TPertTuli legend;
    legend.Width = 210.5;
    legend.Height = 98.25;
    legend.ColumnGap = 3.0;
    legend.SampleLength = 12.5;
    legend.ShowCritical = false;
    legend.ShowSuspended = true;
    legend.ShowDummy = true;
    legend.ShowTimeData = true;
    TGanttTuli own;
    TGanttgraStyle style;
    style.height = 9.0;
    style.screenColor = 0x00FF00;
    own.Set(QStringLiteral("新增图例"), -1, style);
    // The extra item goes in second place, not at the end, so a load that changes the order of the
    // list shows up.
    legend.GanttItems.insert(legend.GanttItems.begin() + 1, own);
    // Each item has its own name and width, which makes a lost or swapped item visible.
    for (int i = 0; i < 7; ++i) {
        TCusPertTuli item;
        item.Name = QStringLiteral("样式%1").arg(i);
        item.LineStyle.width = i + 1;
        legend.CusItems.push_back(item);
    }
    return legend;
}

// The legend is taken by value: the load starts from the state passed in, and the caller's object
// stays as it was for comparing.
TPertTuli readBack(const QByteArray &bytes, TPertTuli legend = TPertTuli(), ByteReader *reader = nullptr)
{
    ByteReader in(bytes);
    legend.LoadFromFile(in);
    if (reader)
        *reader = in;
    return legend;
}

// Lets a test write a record by hand inside an expression and gives back the finished bytes.
QByteArray record(const std::function<void(ByteWriter &)> &write)
{
    ByteWriter out;
    write(out);
    return out.take();
}

// The version 2 fields after the version: 8 dropped bytes, width, height, three flags.
void writeVersion2Body(ByteWriter &out)
{
    // A value no legend would have, so it stands out if the dropped bytes are taken for the width.
    out.writeDouble(-1.0);
    out.writeDouble(77.0);
    out.writeDouble(66.0);
    // The three flags are ShowSuspended, ShowAuxiliary and ShowDummy, in this order.
    out.writeBool(true);
    out.writeBool(true);
    out.writeBool(false);
}

} // namespace

TEST(PertTuliRecord, NewLegendWritesTheVersion4Layout)
{
    const TPertTuli legend;
    const QByteArray bytes = savedBytes(legend);
    EXPECT_EQ(int32At(bytes, 0), 4);
    // Count of the list of doubles. Its four values fill bytes 8 to 39: width, height, column gap
    // and sample length.
    EXPECT_EQ(int32At(bytes, 4), 4);
    EXPECT_EQ(doubleAt(bytes, 8), 150.0);
    EXPECT_EQ(doubleAt(bytes, 16), 150.0);
    EXPECT_EQ(doubleAt(bytes, 24), 4.0);
    EXPECT_EQ(doubleAt(bytes, 32), 10.0);
    // A count of 7 followed by one byte for each flag, 11 bytes in all. In a new legend the first
    // three are on: critical, general and float line.
    EXPECT_EQ(bytes.mid(40, 11), QByteArray::fromHex("0700000001010100000000"));
    // The Gantt list starts with its own version word, 0, and its count at 55, so the first item
    // begins at 59.
    EXPECT_EQ(int32At(bytes, 51), 0);
    EXPECT_EQ(int32At(bytes, 55), 5);
    qsizetype offset = 59;
    for (const TGanttTuli &item : legend.GanttItems) {
        const QByteArray itemBytes = savedBytes(item);
        EXPECT_EQ(int32At(itemBytes, 0), 1);
        // The name is preceded by its length in characters, not in bytes.
        EXPECT_EQ(int32At(itemBytes, 4), item.Name.size());
        EXPECT_EQ(bytes.mid(offset, itemBytes.size()), itemBytes) << item.Name.toStdString();
        offset += itemBytes.size();
    }
    // What remains is the empty custom list: a version word and a count, both 0.
    EXPECT_EQ(bytes.mid(offset), QByteArray(8, '\0'));
}

TEST(PertTuliRecord, Version4ReadsBackEveryMemberInOrder)
{
    const TPertTuli legend = sampleLegend();
    ByteReader in;
    const TPertTuli read = readBack(savedBytes(legend), TPertTuli(), &in);
    EXPECT_TRUE(read.IsEqual(legend));
    EXPECT_EQ(read.CusItems.size(), 7u);
    EXPECT_EQ(read.GanttItems[1].GetName(), QStringLiteral("新增图例"));
    // The load used up the bytes exactly: nothing is left over, and nothing was asked for beyond
    // the end.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

// Versions 0 to 3 have their own ways of loading; any other number tried here, even a negative
// one, is taken as the current layout.
TEST(PertTuliRecord, VersionsOutsideTheOldOnesReadAsVersion4)
{
    for (const std::int32_t version : {5, 99, -1}) {
        QByteArray bytes = savedBytes(sampleLegend());
        std::memcpy(bytes.data(), &version, 4);
        EXPECT_TRUE(readBack(bytes).IsEqual(sampleLegend())) << version;
    }
}

TEST(PertTuliRecord, VersionsZeroAndOneAreTheVersionAlone)
{
    for (const std::int32_t version : {0, 1}) {
        ByteReader in;
        const TPertTuli read = readBack(record([&](ByteWriter &o) {
            o.writeInt32(version);
            writeVersion2Body(o);
        }),
            sampleLegend(), &in);
        EXPECT_TRUE(read.IsEqual(sampleLegend())) << version;
        // A whole version 2 body follows, yet only the 4 version bytes are consumed and no member
        // changes.
        EXPECT_EQ(in.position(), 4) << version;
    }
    // The file ending right before the record leaves the legend too.
    ByteReader in;
    EXPECT_TRUE(readBack(QByteArray(), sampleLegend(), &in).IsEqual(sampleLegend()));
}

TEST(PertTuliRecord, ShortAndLongTypedListsFillTheirPresets)
{
    const TPertTuli read = readBack(record([](ByteWriter &o) {
        o.writeInt32(4);
        // Two values for four places: they go to width and height, and the column gap and sample
        // length become 0.0 instead of keeping their defaults of 4.0 and 10.0.
        TLcFile::WriteDoubleList({11.0, 22.0}, o);
        // Nine values for seven flags: the last two are read and dropped. If they stayed in the
        // stream, the list counts after them would be read from the wrong bytes.
        TLcFile::WriteBoolList({false, true, false, true, false, true, false, true, true}, o);
        // Two lists follow, each with a version word and a count of 0. They empty the Gantt items
        // that a new legend starts with.
        o.writeInt32(0);
        o.writeInt32(0);
        o.writeInt32(0);
        o.writeInt32(0);
    }));
    EXPECT_EQ(read.Width, 11.0);
    EXPECT_EQ(read.Height, 22.0);
    EXPECT_EQ(read.ColumnGap, 0.0);
    EXPECT_EQ(read.SampleLength, 0.0);
    EXPECT_FALSE(read.ShowCritical);
    EXPECT_TRUE(read.ShowGeneral);
    EXPECT_FALSE(read.ShowFloatLine);
    EXPECT_TRUE(read.ShowSuspended);
    EXPECT_FALSE(read.ShowAuxiliary);
    EXPECT_TRUE(read.ShowDummy);
    EXPECT_FALSE(read.ShowTimeData);
    EXPECT_TRUE(read.GanttItems.empty());
    EXPECT_TRUE(read.CusItems.empty());
}

TEST(PertTuliRecord, Version2SetsSizesAndThreeFlagsOnly)
{
    const TPertTuli before = sampleLegend();
    const TPertTuli read = readBack(record([](ByteWriter &o) {
        o.writeInt32(2);
        writeVersion2Body(o);
    }),
        before);
    EXPECT_EQ(read.Width, 77.0);
    EXPECT_EQ(read.Height, 66.0);
    EXPECT_TRUE(read.ShowSuspended);
    EXPECT_TRUE(read.ShowAuxiliary);
    EXPECT_FALSE(read.ShowDummy);
    // The expected result is the old legend with just the changed members replaced. ShowSuspended
    // was on already, so it needs no line here, and both item lists stay.
    TPertTuli expected = before;
    expected.Width = 77.0;
    expected.Height = 66.0;
    expected.ShowAuxiliary = true;
    expected.ShowDummy = false;
    EXPECT_TRUE(read.IsEqual(expected));

    TPertTuli old = before;
    ByteReader in(record(writeVersion2Body));
    // LoadFromOldFile starts right at the body, without a version word, and must give the same
    // result as the version 2 record.
    old.LoadFromOldFile(in);
    EXPECT_TRUE(old.IsEqual(expected));
    EXPECT_TRUE(in.atEnd());
}

TEST(PertTuliRecord, Version3AddsTheGanttItemsAndTheirSizes)
{
    const TPertTuli before = sampleLegend();
    const auto version3 = [&](int count) {
        return record([&](ByteWriter &o) {
            o.writeInt32(3);
            writeVersion2Body(o);
            // Here the count follows the body directly, without the list version word that version
            // 4 puts before it. The column gap and sample length come after the items.
            o.writeInt32(count);
            for (int i = 0; i < count; ++i)
                before.GanttItems[size_t(i)].SaveToFile(o);
            o.writeDouble(5.5);
            o.writeDouble(7.5);
        });
    };
    const TPertTuli none = readBack(version3(0), before);
    EXPECT_TRUE(none.GanttItems.empty());
    EXPECT_EQ(none.ColumnGap, 5.5);
    EXPECT_EQ(none.SampleLength, 7.5);
    // The Gantt list is replaced even by an empty one, but this version has no custom styles, so
    // the seven from before remain.
    EXPECT_EQ(none.CusItems.size(), 7u);
    EXPECT_FALSE(none.ShowCritical);

    const TPertTuli two = readBack(version3(2), TPertTuli());
    // The five items of the new legend are replaced, not added to.
    ASSERT_EQ(two.GanttItems.size(), 2u);
    EXPECT_TRUE(two.GanttItems[1].IsEqual(before.GanttItems[1]));
    EXPECT_EQ(two.SampleLength, 7.5);
}

TEST(PertTuliRecord, ItemListsIgnoreTheirVersionAndEmptyOnCountsBelowOne)
{
    const struct
    {
        std::int32_t listVersion;
        std::int32_t count;
        size_t items;
    } cases[] = {{0, 2, 2}, {9, 2, 2}, {-3, 1, 1}, {0, 0, 0}, {0, -4, 0}};
    const TPertTuli source = sampleLegend();
    for (const auto &c : cases) {
        ByteWriter out;
        out.writeInt32(c.listVersion);
        out.writeInt32(c.count);
        for (size_t i = 0; i < c.items; ++i)
            source.CusItems[i].SaveToFile(out);
        // A marker behind the list. Reading it back intact proves that the load stopped exactly
        // after the last item, or after the count when that is 0 or below.
        out.writeInt32(0x5A5A5A5A);
        ByteReader in(out.data());
        // Starts with seven custom items, so the expected sizes also show that the old list is
        // dropped, even for a count of -4.
        TPertTuli legend = sampleLegend();
        legend.LoadCusItems(in);
        ASSERT_EQ(legend.CusItems.size(), c.items) << c.listVersion << "/" << c.count;
        for (size_t i = 0; i < c.items; ++i)
            EXPECT_TRUE(legend.CusItems[i].IsEqual(source.CusItems[i]));
        EXPECT_EQ(in.readInt32(), 0x5A5A5A5A) << "the record goes on";
    }
}

TEST(PertTuliRecord, OldGanttItemNameInTheCodePageReadsLikeTheWideName)
{
    TGanttTuli item;
    item.Set(QStringLiteral("关键工作"), 0, TGanttgraStyle());
    const QByteArray wide = savedBytes(item);
    const QByteArray narrow = record([&](ByteWriter &o) {
        // Version 0 of an item differs only in the name, which is stored in the code page; kind
        // and style follow as in the wide form.
        o.writeInt32(0);
        WriteCodePageString(o, item.Name);
        o.writeInt32(item.Kind);
        item.Style.SaveToFile(o);
    });
    for (const QByteArray &bytes : {wide, narrow}) {
        ByteReader in(bytes);
        TGanttTuli read;
        read.LoadFromFile(in);
        EXPECT_TRUE(read.IsEqual(item));
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(PertTuliRecord, CountsTheFileCannotHoldEndTheRecordWithoutAllocating)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        size_t ganttItems;
    } cases[] = {
        {"gantt count", record([](ByteWriter &o) {
             o.writeInt32(0);
             // A huge count with only four more bytes behind it. The load must stop at the end of
             // the data rather than reserve room for that many items.
             o.writeInt32(0x7FFFFFFF);
             o.writeInt32(0);
         }),
            0},
        {"cut inside the second item",
            [] {
                ByteWriter o;
                TPertTuli().SaveGanttItems(o);
                // Keeps the two list words (8 bytes), the whole first item and 10 bytes of the
                // second. The first item survives and the broken one is not added, hence the
                // expected size of 1.
                return o.data().left(8 + savedBytes(TPertTuli().GanttItems[0]).size() + 10);
            }(),
            1},
    };
    for (const auto &c : cases) {
        ByteReader in(c.bytes);
        TPertTuli legend;
        legend.LoadGanttItems(in);
        EXPECT_TRUE(in.pastEnd()) << c.name;
        EXPECT_EQ(legend.GanttItems.size(), c.ganttItems) << c.name;
    }
    // The same holds inside a full record: a version 3 body announces a million items and then
    // ends, which leaves the list empty and the reader past its end.
    ByteReader in(record([](ByteWriter &o) {
        o.writeInt32(3);
        writeVersion2Body(o);
        o.writeInt32(1000000);
    }));
    TPertTuli legend;
    legend.LoadFromFile(in);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_TRUE(legend.GanttItems.empty());
}
