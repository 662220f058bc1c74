/*
 * Checks the settings of a whole chart: their defaults, comparison and copying, and the loading of
 * record versions 0 to 4. Old records are put together by hand because saving writes version 4,
 * and a known number placed after a record shows whether loading stopped at its exact end. Many
 * tests load over settings with chosen values, since the rule for a value the record lacks,
 * whether kept or replaced by a fixed one, differs by member and version. The remaining tests
 * cover the lookup of row styles and legend items by level, and the line whose width and colour
 * depend on the drawing target.
 */
#include "model/GanttSet.h"

#include "annotate/GanttTuli.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The order is part of the data: comparison treats the same names in another order as different.
const std::vector<QString> DefaultKinds = {"实工作", "里程碑", "辅助工作", "挂起工作", "工作间隙", "其它工作"};

// The parts of a version 4 record, to be written with one of them changed.
struct Version4
{
    // Supplies the parts that are not plain lists: title font, row styles, kind names and the
    // actual bar style. Changes to its other members do not reach the written record.
    TGanttSet set;
    std::vector<int> ints {1, 1, 300};
    std::vector<int> colors {0xFF00FF, 0, 0xFFFF, 0};
    std::vector<double> sizes {50, 100, 5, 5, 2};
    std::vector<bool> flags {true, true, true, true, true, true, true, true};

    QByteArray Write() const
    {
        // The order is fixed, and each list has its own count in front, so a list of another
        // length moves what follows without breaking it.
        ByteWriter out;
        out.writeInt32(4);
        TLcFile::WriteIntList(ints, out);
        TLcFile::WriteIntList(colors, out);
        set.TitleFont.SaveToFile(out);
        TLcFile::WriteDoubleList(sizes, out);
        TLcFile::WriteBoolList(flags, out);
        set.SaveRowStyles(out);
        TLcFile::WriteStringList(set.WorkClassNames, out);
        set.ActualBarStyle.SaveToFile(out);
        return out.take();
    }
};

} // namespace

TEST(GanttSet, FreshRecord)
{
    TGanttSet set;
    ASSERT_EQ(set.RowStyles.size(), 9u);
    EXPECT_TRUE(set.RowStyles[0].IsEqual(TGanttRowStyle()));
    // Level 0 has the plain default row style; levels 1 to 8 differ from it only in the brush of
    // their first bar.
    for (size_t level = 1; level < 9; ++level) {
        TGanttRowStyle expected;
        expected.barStyles[0].brushStyle = brushstyle::bsDiagCross;
        EXPECT_TRUE(set.RowStyles[level].IsEqual(expected)) << level;
    }
    EXPECT_EQ(set.WorkClassNames, DefaultKinds);
    EXPECT_EQ(set.ActualBarStyle.brushStyle, brushstyle::bsDiagCross);
    EXPECT_EQ(set.ActualBarStyle.screenColor, 0xFFFF);
    EXPECT_TRUE(set.IsEqual(TGanttSet()));
}

TEST(GanttSet, EqualityLeavesOutActualYieldButNotTheKindOrder)
{
    TGanttSet a, b;
    b.ShowActualYield = true;
    EXPECT_TRUE(a.IsEqual(b));
    std::vector<QString> kinds = DefaultKinds;
    // Same names, two of them exchanged, so only the order can make the records unequal.
    std::swap(kinds[0], kinds[1]);
    b.SetWorkClassNames(kinds);
    EXPECT_FALSE(a.IsEqual(b));
    TGanttSet c;
    // The difference is tiny but well within what a double can hold near 2.0, so a comparison with
    // a tolerance would wrongly pass.
    c.VanguardLineWidth = 2.0 + 1e-12; // exact comparison
    EXPECT_FALSE(a.IsEqual(c));
}

TEST(GanttSet, AssignCopiesEverythingDeeply)
{
    TGanttSet source;
    source.ShowActualYield = true;
    source.RowStyles.resize(2);
    source.WorkClassNames = {"x"};
    source.TextFont.SetFont(QStringLiteral("黑体"), 8, 1);
    TGanttSet copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.IsEqual(source));
    // Needs its own check, because IsEqual would not notice if this flag were left behind.
    EXPECT_TRUE(copy.ShowActualYield);
    // Assigning to itself must not clear the lists before reading from them; the two row styles
    // have to remain.
    copy.Assign(copy);
    EXPECT_EQ(copy.RowStyles.size(), 2u);
}

TEST(GanttSet, RowStylesOutsideTheListAreDefaults)
{
    TGanttSet set;
    // The values just outside the valid levels 0 to 8. A row style lookup answers with defaults
    // there, while the legend comes back empty and is not built from those defaults.
    for (int level : {-1, 9}) {
        EXPECT_TRUE(set.GetRowStyle(level).IsEqual(TGanttRowStyle())) << level;
        EXPECT_TRUE(GanttTuliItems(set, level).empty()) << level;
    }
    EXPECT_TRUE(set.GetRowStyle(3).IsEqual(set.RowStyles[3]));
}

TEST(GanttSet, LegendItemsOfALevel)
{
    TGanttSet set;
    TGanttRowStyle &style = set.RowStyles[2];
    // Gives each bar its own colour, so that a legend item built from the wrong bar is noticed.
    for (int i = 0; i < 8; ++i)
        style.barStyles[i].screenColor = 0x100 + i;
    const std::vector<TGanttTuli> items = GanttTuliItems(set, 2);
    const struct
    {
        const char *name;
        int kind;
        int barStyle;
    } expected[] = {{"关键工作", 0, 0}, {"一般工作", 1, 1}, {"概要工作", 2, 0}, {"里程碑", 3, 2}, {"挂起工作", 4, 3}};
    // Fatal on a mismatch, because the loop uses the item index on the expected table.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(items[i].Kind, expected[i].kind);
        EXPECT_TRUE(items[i].Style.IsEqual(style.barStyles[expected[i].barStyle]));
    }
}

TEST(GanttSet, Version4Layout)
{
    const QByteArray bytes = savedBytes(TGanttSet());
    // The lists and title font end at 149 and the row style count at 153. Nine row styles of 1353
    // bytes lead to 12330, the kind names take 84 (a count, then 6 bytes and two per character for
    // six names with 22 characters), and the actual bar style takes 129: 12543.
    EXPECT_EQ(bytes.size(), 12543);
    EXPECT_EQ(int32At(bytes, 0), 4);
    EXPECT_EQ(int32At(bytes, 4), 3);
    EXPECT_EQ(int32At(bytes, 8), 1);
    EXPECT_EQ(int32At(bytes, 12), 1);
    EXPECT_EQ(int32At(bytes, 16), 300);
    EXPECT_EQ(int32At(bytes, 20), 4);
    EXPECT_EQ(int32At(bytes, 24), 0xFF00FF);
    EXPECT_EQ(int32At(bytes, 32), 0xFFFF);
    EXPECT_EQ(int32At(bytes, 40), 5); // the title font record
    // The title font fills the 53 bytes from 40 to 93. Five sizes with their count then take 44
    // bytes, up to 137, and eight flags with their count take 12, up to 149.
    EXPECT_EQ(int32At(bytes, 93), 5);
    EXPECT_EQ(int32At(bytes, 137), 8);
    EXPECT_EQ(int32At(bytes, 149), 9);
}

TEST(GanttSet, MembersTheRecordLeavesOutKeepTheirValues)
{
    TGanttSet source;
    source.Size3 = 7.5;
    source.ActualGantt = true;
    source.MaxRowsPerPage = 40;
    source.WorkClassNames = {"实工作"};
    // Three row styles and one kind name are fewer than a fresh object has, so loading must
    // replace the lists and not add to them.
    source.RowStyles.resize(3);
    TGanttSet read;
    // These five members are not stored in a version 4 record, so the values set here must still
    // be there after loading.
    read.ShowActualYield = true;
    read.ProgressBoxColor = 0x11;
    read.TextScreenColor = 0x22;
    read.TextPrintColor = 0x33;
    read.TextFont.SetFont(QStringLiteral("黑体"), 20, 0x44);
    const TLcFont textFont = read.TextFont;
    ByteReader in(savedBytes(source));
    read.LoadFromFile(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
    EXPECT_TRUE(read.ShowActualYield);
    EXPECT_EQ(read.ProgressBoxColor, 0x11);
    EXPECT_EQ(read.TextScreenColor, 0x22);
    EXPECT_EQ(read.TextPrintColor, 0x33);
    EXPECT_TRUE(read.TextFont == textFont);
    // Evens out the unstored members that comparison looks at, so that IsEqual can judge all that
    // was loaded. ShowActualYield needs no such step because comparison skips it.
    read.ProgressBoxColor = source.ProgressBoxColor;
    read.TextScreenColor = source.TextScreenColor;
    read.TextPrintColor = source.TextPrintColor;
    read.TextFont = source.TextFont;
    EXPECT_TRUE(read.IsEqual(source));
}

TEST(GanttSet, ShortListsOfVersion4TakeTheirPrefills)
{
    // These values differ from the fixed ones used for missing entries, so each check can tell a
    // kept member from a replaced one.
    TGanttSet before;
    before.PrintNamePrefix = true;
    before.ShowBarFrame = true;
    before.VanguardScreenColor = 0x55;
    before.VanguardPrintColor = 0x66;
    before.VanguardLineWidth = 4.0;
    before.VanguardLinePosition = 2;
    before.MaxRowsPerPage = 77;

    // Starts each case from a new copy of the same settings and checks that the odd list length
    // did not shift the rest of the record.
    auto readInto = [&](const Version4 &record) {
        TGanttSet set = before;
        ByteReader in(record.Write());
        set.LoadFromFile(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.pastEnd());
        return set;
    };

    Version4 fiveFlags;
    // Cuts the list to its first five flags. The three absent ones must read as false.
    fiveFlags.flags.resize(5);
    TGanttSet set = readInto(fiveFlags);
    EXPECT_TRUE(
        set.ShowVanguardLine && set.ActualGantt && set.PrintNamePrefix && set.WholeBarSetting && set.ShowBarFrame);
    EXPECT_FALSE(set.ScaleOnEveryPage || set.ExplainPerScale || set.PagedDisplay);

    Version4 noFlags;
    // With no flags at all, the name prefix and the bar frame keep their earlier true, while the
    // other six become false.
    noFlags.flags.clear();
    set = readInto(noFlags);
    EXPECT_TRUE(set.PrintNamePrefix && set.ShowBarFrame);
    EXPECT_FALSE(set.ShowVanguardLine || set.ActualGantt || set.WholeBarSetting || set.ScaleOnEveryPage
        || set.ExplainPerScale || set.PagedDisplay);

    Version4 noColors;
    // Missing title colours turn into 0xFFFFFF, but missing line colours keep the values from
    // before.
    noColors.colors.clear();
    set = readInto(noColors);
    EXPECT_EQ(set.TitleScreenColor, 0xFFFFFF);
    EXPECT_EQ(set.TitlePrintColor, 0xFFFFFF);
    EXPECT_EQ(set.VanguardScreenColor, 0x55);
    EXPECT_EQ(set.VanguardPrintColor, 0x66);

    Version4 noSizes;
    // The sizes checked here fall back to 1.0, whereas the line width stored in the same list
    // keeps 4.0.
    noSizes.sizes.clear();
    set = readInto(noSizes);
    EXPECT_EQ(set.Size1, 1.0);
    EXPECT_EQ(set.Size4, 1.0);
    EXPECT_EQ(set.VanguardLineWidth, 4.0);

    Version4 noInts;
    // Only the relation line setting drops to 0; the position and the rows per page stay as they
    // were.
    noInts.ints.clear();
    set = readInto(noInts);
    EXPECT_EQ(set.ShowRelationLines, 0);
    EXPECT_EQ(set.VanguardLinePosition, 2);
    EXPECT_EQ(set.MaxRowsPerPage, 77);

    Version4 fiveInts;
    // The surplus 8 and 9 must be consumed, or 8 would be taken for the count of the colour list.
    fiveInts.ints = {1, 0, 55, 8, 9};
    set = readInto(fiveInts);
    EXPECT_EQ(set.ShowRelationLines, 1);
    EXPECT_EQ(set.VanguardLinePosition, 0);
    EXPECT_EQ(set.MaxRowsPerPage, 55);
    EXPECT_EQ(set.TitleScreenColor, 0xFF00FF); // the colour list was read in place

    Version4 noKinds;
    // An empty list of names is a valid value and does not bring back the default names.
    noKinds.set.WorkClassNames.clear();
    set = readInto(noKinds);
    EXPECT_TRUE(set.WorkClassNames.empty());
}

TEST(GanttSet, UnknownVersionsReadAsVersion4)
{
    TGanttSet source;
    source.MaxRowsPerPage = 12;
    for (std::int32_t version : {7, -1}) {
        QByteArray bytes = savedBytes(source);
        // The version is the first four bytes of the record. The rest stays in version 4 form,
        // which is how a number above 4 or below 0 has to be read.
        std::memcpy(bytes.data(), &version, 4);
        TGanttSet read;
        ByteReader in(bytes);
        read.LoadFromFile(in);
        EXPECT_TRUE(read.IsEqual(source)) << version;
    }
}

TEST(GanttSet, EmptyRowStyleListGivesDefaultsForEveryLevel)
{
    TGanttSet source;
    // An empty list is stored and loaded as empty. The defaults come from the lookup, which finds
    // no entry even for level 0.
    source.RowStyles.clear();
    TGanttSet read;
    ByteReader in(savedBytes(source));
    read.LoadFromFile(in);
    EXPECT_TRUE(read.RowStyles.empty());
    EXPECT_TRUE(read.GetRowStyle(0).IsEqual(TGanttRowStyle()));
}

TEST(GanttSet, DamagedRowStyleCountEndsWithTheData)
{
    ByteWriter out;
    // One complete row style follows a count of over two billion. Loading must keep that one and
    // stop, without adding defaults for the rest.
    out.writeInt32(0x7FFFFFFF);
    TGanttRowStyle().SaveToFile(out);
    TGanttSet set;
    ByteReader in(out.take());
    set.LoadRowStyles(in);
    EXPECT_EQ(set.RowStyles.size(), 1u);
    EXPECT_TRUE(in.atEnd());
}

TEST(GanttSet, Version1HasNoFlagsBeforeItsRowStyles)
{
    TGanttSet before;
    before.ShowVanguardLine = true;
    before.ScaleOnEveryPage = false;
    before.MaxRowsPerPage = 9;

    ByteWriter out;
    out.writeInt32(1);
    TLcFile::WriteIntList(std::vector<int> {1, 3}, out);
    TLcFile::WriteIntList(std::vector<int> {11, 12, 13, 14}, out);
    TLcFont title;
    title.SetFont(QStringLiteral("黑体"), 15, 0x123);
    title.SaveToFile(out);
    TLcFile::WriteDoubleList({6, 7, 8, 9, 2.5}, out);
    // The row style count comes straight after the sizes. A loader expecting flags here would take
    // this 2 for the flag count and lose its place.
    out.writeInt32(2);
    TGanttRowStyle().SaveToFile(out);
    TGanttRowStyle().SaveToFile(out);
    out.writeInt32(0x7777);

    TGanttSet set = before;
    ByteReader in(out.take());
    set.LoadFromFile(in);
    // The marker is read first: if it is wrong, the loader consumed the wrong number of bytes and
    // the later checks mean little.
    EXPECT_EQ(in.readInt32(), 0x7777);
    EXPECT_FALSE(in.pastEnd());
    EXPECT_EQ(set.ShowRelationLines, 1);
    EXPECT_EQ(set.VanguardLinePosition, 3);
    EXPECT_EQ(set.TitleScreenColor, 11);
    EXPECT_EQ(set.TitlePrintColor, 12);
    EXPECT_EQ(set.VanguardScreenColor, 13);
    EXPECT_EQ(set.VanguardPrintColor, 14);
    EXPECT_EQ(set.TitleFont.Font().name(), QStringLiteral("黑体"));
    EXPECT_EQ(set.TitleFont.Font().size(), 15);
    EXPECT_EQ(set.Size1, 6.0);
    EXPECT_EQ(set.Size4, 9.0);
    // The fifth entry of the size list is the line width, not another size.
    EXPECT_EQ(set.VanguardLineWidth, 2.5);
    EXPECT_EQ(set.RowStyles.size(), 2u);
    // Version 1 stores neither flags nor the rows per page.
    EXPECT_TRUE(set.ShowVanguardLine);
    EXPECT_FALSE(set.ScaleOnEveryPage);
    EXPECT_EQ(set.MaxRowsPerPage, 9);
}

TEST(GanttSet, Version2CarriesTwoFlagsAndRowStyles)
{
    TGanttSet before;
    // The members that version 2 does not store get a mix of true and false, so a loader that
    // reset them all to one value would fail.
    before.ActualGantt = true;
    before.PrintNamePrefix = true;
    before.WholeBarSetting = false;
    before.ShowBarFrame = false;
    before.ExplainPerScale = true;
    before.PagedDisplay = false;
    before.MaxRowsPerPage = 9;
    before.WorkClassNames = {"k"};

    ByteWriter out;
    out.writeInt32(2);
    TLcFile::WriteIntList(std::vector<int> {0, 2}, out);
    TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4}, out);
    TLcFont().SaveToFile(out);
    TLcFile::WriteDoubleList({6, 7, 8, 9, 3}, out);
    // The two flags are the line's visibility and the scale on each page, in that order. In
    // version 4 the scale flag is no longer second but among the last three of eight.
    TLcFile::WriteBoolList({true, false}, out);
    out.writeInt32(1);
    TGanttRowStyle().SaveToFile(out);
    out.writeInt32(0x7777);

    TGanttSet set = before;
    ByteReader in(out.take());
    set.LoadFromFile(in);
    EXPECT_EQ(in.readInt32(), 0x7777);
    EXPECT_TRUE(set.ShowVanguardLine);
    EXPECT_FALSE(set.ScaleOnEveryPage);
    EXPECT_EQ(set.ShowRelationLines, 0);
    EXPECT_EQ(set.VanguardLinePosition, 2);
    EXPECT_EQ(set.VanguardPrintColor, 4);
    EXPECT_EQ(set.Size1, 6.0);
    EXPECT_EQ(set.VanguardLineWidth, 3.0);
    EXPECT_EQ(set.RowStyles.size(), 1u);
    EXPECT_TRUE(set.ActualGantt && set.PrintNamePrefix && set.ExplainPerScale);
    EXPECT_FALSE(set.WholeBarSetting || set.ShowBarFrame || set.PagedDisplay);
    EXPECT_EQ(set.MaxRowsPerPage, 9);
    EXPECT_EQ(set.WorkClassNames, std::vector<QString> {"k"});
}

TEST(GanttSet, Version3ReadsTheKindsAsNarrowStrings)
{
    ByteWriter out;
    out.writeInt32(3);
    TLcFile::WriteIntList(std::vector<int> {1, 1}, out);
    TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4}, out);
    TLcFont().SaveToFile(out);
    TLcFile::WriteDoubleList({6, 7, 8, 9, 3}, out);
    TLcFile::WriteBoolList({true, true}, out);
    // No row styles, so the count of kind names follows directly.
    out.writeInt32(0);
    out.writeInt32(2);
    // Version 3 holds these names as code page text where version 4 uses wide strings; reading
    // them as wide would garble the names and miss the end of the record.
    WriteCodePageString(out, QStringLiteral("实工作"));
    WriteCodePageString(out, QStringLiteral("虚工作"));
    TGanttSet set;
    ByteReader in(out.take());
    set.LoadFromFile(in);
    EXPECT_EQ(set.WorkClassNames, (std::vector<QString> {"实工作", "虚工作"}));
    // The names close the record: version 3 has no actual bar style after them, and trying to read
    // one would run past the end.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

TEST(GanttSet, Version0ReadsColoursSizesAndFontsOnly)
{
    TGanttSet before;
    // Values that version 0 does not supply, set apart from the defaults so that a reset would be
    // seen.
    before.RowStyles.resize(2);
    before.WorkClassNames = {"k"};
    before.ActualBarStyle.height = 9.0;
    before.VanguardLineWidth = 5.0;
    before.VanguardScreenColor = 0x99;
    before.VanguardLinePosition = 2;

    TLcFont title, text;
    title.SetFont(QStringLiteral("黑体"), 30, 0x1);
    text.SetFont(QStringLiteral("黑体"), 11, 0x2);
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {0}, out);
    // The first colour belongs to the progress box, which moves the title colours to second and
    // third place; later versions start with the title. The text colours come fourth and fifth.
    TLcFile::WriteIntList(std::vector<int> {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, out);
    TLcFile::WriteDoubleList({1, 2, 3, 4, 5}, out);
    // Three bar styles stand between the sizes and the fonts. They must be read to reach the
    // fonts, but they change neither the number of row styles nor the height of the actual bar
    // style.
    for (int i = 0; i < 3; ++i)
        TGanttgraStyle().SaveToFile(out);
    // Title font first, then text font. They differ in size and colour, so an exchange would be
    // caught.
    title.SaveToFile(out);
    text.SaveToFile(out);
    out.writeInt32(0x7777);

    TGanttSet set = before;
    ByteReader in(out.take());
    set.LoadFromFile(in);
    EXPECT_EQ(in.readInt32(), 0x7777);
    EXPECT_EQ(set.ShowRelationLines, 0);
    EXPECT_EQ(set.ProgressBoxColor, 0x10);
    EXPECT_EQ(set.TitleScreenColor, 0x20);
    EXPECT_EQ(set.TitlePrintColor, 0x30);
    EXPECT_EQ(set.TextScreenColor, 0x40);
    EXPECT_EQ(set.TextPrintColor, 0x50);
    EXPECT_EQ(set.Size4, 4.0);
    EXPECT_TRUE(set.TitleFont == title);
    EXPECT_TRUE(set.TextFont == text);
    EXPECT_EQ(set.RowStyles.size(), 2u);
    EXPECT_EQ(set.WorkClassNames, std::vector<QString> {"k"});
    EXPECT_EQ(set.ActualBarStyle.height, 9.0);
    EXPECT_EQ(set.VanguardLineWidth, 5.0);
    EXPECT_EQ(set.VanguardScreenColor, 0x99);
    EXPECT_EQ(set.VanguardLinePosition, 2);
}

TEST(GanttSet, Version0WithShortListsKeepsTheMissingMembers)
{
    TGanttSet before;
    before.TextPrintColor = 0x77;
    before.Size3 = 8.0;
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {1}, out);
    // Only two of the colours and two of the sizes are given. In version 0 the missing ones keep
    // their earlier values, unlike version 4, where a missing title colour becomes 0xFFFFFF and a
    // missing size 1.0.
    TLcFile::WriteIntList(std::vector<int> {0x10, 0x20}, out);
    TLcFile::WriteDoubleList({1, 2}, out);
    for (int i = 0; i < 3; ++i)
        TGanttgraStyle().SaveToFile(out);
    TLcFont().SaveToFile(out);
    TLcFont().SaveToFile(out);
    TGanttSet set = before;
    ByteReader in(out.take());
    set.LoadFromFile(in);
    EXPECT_EQ(set.ProgressBoxColor, 0x10);
    EXPECT_EQ(set.TitleScreenColor, 0x20);
    EXPECT_EQ(set.TitlePrintColor, before.TitlePrintColor);
    EXPECT_EQ(set.TextPrintColor, 0x77);
    EXPECT_EQ(set.Size2, 2.0);
    EXPECT_EQ(set.Size3, 8.0);
}

TEST(GanttSet, VanguardLineFollowsTheDrawingTarget)
{
    // Fixes the screen resolution for this test, so the expected widths do not depend on the
    // machine.
    dpi::ScopedScreenDpi screen(96);
    TGanttSet set;
    set.VanguardScreenColor = 0x11;
    set.VanguardPrintColor = 0x22;
    TRecordingCanvas screenCanvas(96, 96), printerCanvas(600, 600);
    TPertDrawMode mode;
    mode.Set(&screenCanvas, 0, 100, 100);
    EXPECT_DOUBLE_EQ(set.GetVanguardLineWidth(mode), 2.0);
    mode.Set(&printerCanvas, 9, 100, 100);
    // The width counts screen pixels and grows with the resolution of the target: 2 * 600 / 96 =
    // 12.5.
    EXPECT_DOUBLE_EQ(set.GetVanguardLineWidth(mode), 12.5);
    // The printer canvas stays set while only the kind changes, so the colour follows the kind and
    // not the canvas. Kinds 6 to 9 take the print colour; 0, 1 and 3 take the screen colour.
    for (int kind : {0, 1, 3, 6, 7, 8, 9}) {
        mode.kind = kind;
        EXPECT_EQ(set.GetVanguardLineColor(mode), kind >= 6 ? 0x22 : 0x11) << kind;
    }
}
