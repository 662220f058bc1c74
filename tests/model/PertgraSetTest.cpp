/*
 * Tests the chart settings object: its defaults and resets, the choice between screen and print
 * colours, equality, and the records of versions 0 to 7. Changed() supplies a source whose values
 * differ from the defaults, so a value that was not loaded can be told from one that was. Older
 * records are put together by hand in the order their version expects, usually with 0x7777 behind
 * them to show that reading ended exactly at the record's end. Current records come from
 * savedBytes and are checked or patched at fixed offsets.
 */
#include "model/PertgraSet.h"

#include "foundation/LcFile.h"
#include "model/GanttSet.h"
#include "platform/Dpi.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {



// A settings object that differs from the defaults wherever a record carries a value.
TPertgraSet Changed()
{
    TPertgraSet set;
    set.WorkNameFont.SetFont(QStringLiteral("黑体"), 14, 0x123456);
    set.PrtSetup.SetMargins(20, 21, 22, 23);
    set.PrtSetup.Orientation = 0;
    set.PrtSetup.PaperSize = 8;
    set.PrtSetup.FormName = QStringLiteral("A3");
    set.ShowStyle.RowHeight = 61;
    // These three old slots are what records up to version 4 use to fill Resgra; they differ from
    // the values set for Resgra itself, so the tests can tell which source was used.
    set.ShowStyle.OldResChartHeight = 95;
    set.ShowStyle.OldResChartGap = 19;
    set.ShowStyle.OldResScaleCount = 6;
    set.ScreenStyle.OrdinaryColor = 0x0A0A0A;
    set.PrintStyle.CriticalLineWidth = 5;
    set.Xielvgra.Height = 77;
    set.ProjectLine.ScaleCount = 3;
    set.Resgra.TimeUnit = 3;
    set.Resgra.Height = 40;
    set.DummyShowFloat = true;
    set.SetArrowStyle(12, 6, true);
    return set;
}

// The fields that every version from 1 to 5 starts alike.
void WriteBlocks(ByteWriter &out, const TPertgraSet &set)
{
    // The order matters, since the blocks are read in sequence: general, then screen, then print.
    set.ShowStyle.SaveToFile(out);
    set.ScreenStyle.SaveToFile(out);
    set.PrintStyle.SaveToFile(out);
}

void WriteArrows(ByteWriter &out, const TPertgraSet &set)
{
    // The record puts the hollow flag first, although SetArrowStyle takes it last.
    out.writeBool(set.HollowArrow);
    out.writeInt32(set.ArrowLength);
    out.writeInt32(set.ArrowWidth);
}

} // namespace

TEST(PertgraSet, Defaults)
{
    TPertgraSet set;
    double x = 0, y = 0;
    set.GetNodeRadius(x, y);
    EXPECT_EQ(x, 9.0);
    EXPECT_EQ(y, 9.0);
    set.GetPrintScale(x, y);
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 100.0);
    EXPECT_EQ(set.GetResChartHeight(), 25.0);
    int length = 0, width = 0;
    // Starting from true ensures that the false below was really written by GetArrowStyle.
    bool hollow = true;
    set.GetArrowStyle(length, width, hollow);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(width, 8);
    EXPECT_FALSE(hollow);
    EXPECT_FALSE(set.GetShowPrintColors());
    EXPECT_EQ(set.ShowStyle.NodeSpacing, 28);
    EXPECT_EQ(set.PrtSetup.FormName, QStringLiteral("A4"));

    // The setting is stored inverted, as ScreenColorsShown, so turning print colours on clears
    // that field.
    set.SetShowPrintColors(true);
    EXPECT_TRUE(set.GetShowPrintColors());
    EXPECT_FALSE(set.ShowStyle.ScreenColorsShown);
}

TEST(PertgraSet, NodeSpacingIsComputedAfterTheWaveSizeIsReset)
{
    TPertgraSet set;
    // Both values are spoiled first. The spacing depends on the wave size, so a reset that
    // computed it before restoring 6 would work from the stale 40 and miss 28.
    set.ShowStyle.FloatWaveSize = 40;
    set.ShowStyle.NodeSpacing = 1;
    set.ResetShowStyle();
    EXPECT_EQ(set.ShowStyle.FloatWaveSize, 6);
    EXPECT_EQ(set.ShowStyle.NodeSpacing, 28);
}

TEST(PertgraSet, ResetLeavesThePrintSetupAndTheAuxiliaryCharts)
{
    TPertgraSet set = Changed();
    set.Reset();
    // Margins were set in the order left, top, right, bottom, so 20 and 23 are the untouched first
    // and last.
    EXPECT_EQ(set.PrtSetup.LeftMargin, 20.0);
    EXPECT_EQ(set.PrtSetup.BottomMargin, 23.0);
    EXPECT_EQ(set.Xielvgra.Height, 77.0);
    EXPECT_EQ(set.ProjectLine.ScaleCount, 3);
    EXPECT_EQ(set.Resgra.TimeUnit, 3);
    EXPECT_EQ(set.ShowStyle.RowHeight, 50);
    EXPECT_EQ(set.ScreenStyle.OrdinaryColor, 0xFFFFFF);
    EXPECT_EQ(set.PrintStyle.CriticalLineWidth, 3);
    EXPECT_FALSE(set.HollowArrow);
    EXPECT_EQ(set.ArrowLength, 10);
}

TEST(PertgraSet, ColourResetsTouchOnlyTheirOwnSlots)
{
    TPertgraSet set;
    // Sizes and colours share one style object; the colour reset may change only the colours, so
    // the odd height and width have to survive.
    set.PrintStyle.RowHeight = 5;
    set.PrintStyle.ResourceLineWidth = 4;
    set.PrintStyle.OrdinaryColor = 0x777777;
    set.ResetPrintColors();
    EXPECT_EQ(set.PrintStyle.RowHeight, 5);
    EXPECT_EQ(set.PrintStyle.ResourceLineWidth, 4);
    EXPECT_EQ(set.PrintStyle.OrdinaryColor, 0);
    EXPECT_EQ(set.PrintStyle.BackColor, 0xFFFFFF);
    EXPECT_EQ(set.ScreenStyle.RowHeight, 0); // no reset sets it
}

TEST(PertgraSet, ColoursFollowTheOutputKind)
{
    TPertgraSet set;
    set.SetBackColor(0x336699);
    const struct
    {
        int kind;
        std::int32_t back;
        std::int32_t ordinary;
    } cases[] = {
        {0, 0x336699, 0xFFFFFF},
        {1, 0x336699, 0xFFFFFF},
        {3, 0x336699, 0xFFFFFF},
        {6, 0xFFFFFF, 0},
        {7, 0xFFFFFF, 0},
        {9, 0xFFFFFF, 0},
    };
    // The colour from SetBackColor applies to kinds 0, 1 and 3; kinds 6, 7 and 9 take the print
    // style, with a white background and black for ordinary items.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(set.GetDrawBackColor(c.kind), c.back);
        EXPECT_EQ(set.GetColorStyle(c.kind).OrdinaryColor, c.ordinary);
    }
}

TEST(PertgraSet, EqualityIgnoresNodeDateModeReservedAndOldSlots)
{
    const TPertgraSet base;
    // Each change is applied to a fresh default object, so no check is influenced by the one
    // before it.
    auto differs = [&](auto change) {
        TPertgraSet other;
        change(other);
        return !base.IsEqual(other);
    };
    // The settings from here down to OldResScaleCount may differ without making two objects
    // unequal. Tests that need them must compare them directly.
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.NodeDateMode = 2; }));
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.ShowStyle.Reserved1 = 1; }));
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.ScreenStyle.Reserved3 = 1; }));
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.PrintStyle.Reserved4 = 1; }));
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.ShowStyle.OldResChartHeight = 1; }));
    EXPECT_FALSE(differs([](TPertgraSet &s) { s.ShowStyle.OldResScaleCount = 1; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.ShowStyle.RowHeight = 1; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.ShowStyle.ScreenColorsShown = false; }));
    // Unlike the reserved slots, this spare value does take part in equality.
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.ShowStyle.SpareValue3 = 0; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.PrintStyle.FloatWaveSize = 1; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.ArrowWidth = 9; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.PrtSetup.FormName = "a4"; }));
    EXPECT_TRUE(differs([](TPertgraSet &s) { s.Resgra.Height = 26; }));
}

TEST(PertgraSet, DefaultRecordLayout)
{
    const QByteArray bytes = savedBytes(TPertgraSet());
    // The parts add up as 4 for the version, 53 font, 66 print set-up, 213 slope chart, 456 for
    // the three style blocks, 10 flags and arrow sizes, 213 resource chart and 256 management
    // curve.
    ASSERT_EQ(bytes.size(), 1271);
    EXPECT_EQ(int32At(bytes, 0), 6);
    // Print set-up at 57: version 1, four margins, orientation and paper, the form name.
    const qsizetype setup = 4 + 53;
    EXPECT_EQ(int32At(bytes, setup), 1);
    // The slice ends where the print set-up ends, so atEnd below confirms its length of 66 as well
    // as its content.
    ByteReader in(bytes.mid(setup + 4, 66 - 4));
    std::vector<double> margins;
    TLcFile::AppendDoubleList(margins, in);
    EXPECT_EQ(margins, (std::vector<double> {10.0, 10.0, 10.0, 10.0}));
    std::vector<int> paper;
    TLcFile::AppendIntList(paper, in);
    EXPECT_EQ(paper, (std::vector<int> {1, 9}));
    EXPECT_EQ(TLcFile::LoadStringList(in), std::vector<QString> {"A4"});
    EXPECT_TRUE(in.atEnd());

    const qsizetype general = setup + 66 + 213;
    EXPECT_EQ(int32At(bytes, general), 50);
    EXPECT_EQ(bytes.mid(general + 12, 4), QByteArray::fromHex("00008041"));
    EXPECT_EQ(int32At(bytes, general + 24), 28);
    // A flag fills a four-byte slot: one byte for the value and three zero bytes.
    EXPECT_EQ(bytes.mid(general + 96, 4), QByteArray::fromHex("01000000"));
    const qsizetype flags = general + 456;
    // Two single bytes, the dummy float flag and the hollow flag, come before the arrow length and
    // width, giving 2 + 4 + 4 = 10.
    EXPECT_EQ(bytes.mid(flags, 2), QByteArray::fromHex("0000"));
    EXPECT_EQ(int32At(bytes, flags + 2), 10);
    EXPECT_EQ(int32At(bytes, flags + 6), 8);
    EXPECT_EQ(bytes.size() - (flags + 10), 213 + 256);
}

TEST(PertgraSet, RecordKeepsEverythingButTheNodeDateMode)
{
    TPertgraSet source = Changed();
    source.NodeDateMode = 2;
    TPertgraSet read;
    // Source and target get different modes, so 1 surviving the load proves that the mode is not
    // taken from the record.
    read.NodeDateMode = 1;
    ByteReader in(savedBytes(source));
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(source));
    EXPECT_EQ(read.NodeDateMode, 1);
    EXPECT_EQ(read.ShowStyle.OldResChartHeight, 95); // stored, though not compared
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

TEST(PertgraSet, FlagSlotsReadAnyNonZeroByteAndWriteOneOrZero)
{
    QByteArray bytes = savedBytes(TPertgraSet());
    const qsizetype general = 4 + 53 + 66 + 213;
    // Only the first byte of a slot decides: 2 reads as true whatever follows, while in the slot
    // at 148 a 0 reads as false despite the 1 behind it. Saving brings both back to a plain 1 or
    // 0.
    bytes[general + 96] = 2;
    bytes[general + 97] = char(0xFF); // the bytes after the flag mean nothing
    bytes[general + 148] = 0;
    bytes[general + 149] = 1;
    TPertgraSet set;
    ByteReader in(bytes);
    set.LoadFromFile(in);
    EXPECT_TRUE(set.ShowStyle.ShowWorkTimes);
    EXPECT_FALSE(set.ShowStyle.ScreenColorsShown);
    const QByteArray written = savedBytes(set);
    EXPECT_EQ(written.mid(general + 96, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(written.mid(general + 148, 4), QByteArray::fromHex("00000000"));
}

TEST(PertgraSet, VersionsFiveAndSevenReadTheirLayouts)
{
    const TPertgraSet source = Changed();
    QByteArray six = savedBytes(source);
    // Version 5 stops before the management curve.
    QByteArray five = six.left(six.size() - 256);
    // The version is the first four bytes, low byte first, so replacing them relabels the record
    // without moving anything else.
    five.replace(0, 4, QByteArray::fromHex("05000000"));
    TPertgraSet read;
    // An unusual value, to show that a version 5 record leaves the management curve as it was
    // instead of resetting it.
    read.ProjectLine.ScaleCount = 42;
    ByteReader in5(five);
    read.LoadFromFile(in5);
    EXPECT_EQ(read.ProjectLine.ScaleCount, 42);
    EXPECT_TRUE(read.Resgra.IsEqual(source.Resgra));
    EXPECT_TRUE(in5.atEnd());
    EXPECT_FALSE(in5.pastEnd());

    // A version above the current 6 is read with the version 6 layout.
    six.replace(0, 4, QByteArray::fromHex("07000000"));
    TPertgraSet seven;
    ByteReader in7(six);
    seven.LoadFromFile(in7);
    EXPECT_TRUE(seven.IsEqual(source));
}

TEST(PertgraSet, VersionFourTakesTheResourceChartFromTheGeneralBlock)
{
    // The old chart sizes are pixels and are converted with the screen resolution, so it is fixed
    // at 96 to make the results the same on any machine.
    dpi::ScopedScreenDpi screen(96);
    const TPertgraSet source = Changed();
    ByteWriter out;
    out.writeInt32(4);
    source.WorkNameFont.SaveToFile(out);
    source.PrtSetup.SaveToFile(out);
    source.Xielvgra.SaveToFile(out);
    WriteBlocks(out, source);
    out.writeBool(source.DummyShowFloat);
    WriteArrows(out, source);
    out.writeInt32(0x7777); // beyond the record

    TPertgraSet read;
    // The general block has no time unit for the chart, so this value must remain while height,
    // gap and scale count are replaced.
    read.Resgra.TimeUnit = 1;
    read.ProjectLine.ScaleCount = 42;
    ByteReader in(out.take());
    read.LoadFromFile(in);
    // 95 pixels at 96 per inch are 95 / 96 * 25.4 = 25.135 mm; the gap of 19 pixels becomes about
    // 5.03 mm.
    EXPECT_NEAR(read.Resgra.Height, 95.0 / 96.0 * 25.4, 1e-9);
    EXPECT_NEAR(read.Resgra.Height, 25.135, 1e-3);
    EXPECT_NEAR(read.Resgra.Gap, 19.0 / 96.0 * 25.4, 1e-9);
    EXPECT_EQ(read.Resgra.ScaleCount, 6);
    EXPECT_EQ(read.Resgra.TimeUnit, 1);
    EXPECT_EQ(read.ProjectLine.ScaleCount, 42);
    EXPECT_TRUE(read.HollowArrow);
    EXPECT_EQ(in.readInt32(), 0x7777);
}

TEST(PertgraSet, VersionsOneToThreeCarryAnOldGanttRecord)
{
    const TPertgraSet source = Changed();
    const struct
    {
        int version;
        bool slopeAndDummy;
        bool arrows;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    // Each version extends the one before: 2 adds the slope chart and the dummy float flag, 3 adds
    // the arrow fields.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        ByteWriter out;
        out.writeInt32(c.version);
        source.WorkNameFont.SaveToFile(out);
        // The Gantt record lies between the font and the print set-up, so it has to be read
        // through for the rest to line up.
        TGanttSet().SaveToFile(out);
        source.PrtSetup.SaveToFile(out);
        WriteBlocks(out, source);
        if (c.slopeAndDummy) {
            source.Xielvgra.SaveToFile(out);
            out.writeBool(source.DummyShowFloat);
        }
        if (c.arrows)
            WriteArrows(out, source);
        out.writeInt32(0x7777);

        TPertgraSet read;
        ByteReader in(out.take());
        read.LoadFromFile(in);
        EXPECT_EQ(in.readInt32(), 0x7777);
        EXPECT_TRUE(read.PrtSetup.IsEqual(source.PrtSetup));
        EXPECT_TRUE(read.ShowStyle == source.ShowStyle);
        EXPECT_EQ(read.Xielvgra.IsEqual(source.Xielvgra), c.slopeAndDummy);
        EXPECT_EQ(read.DummyShowFloat, c.slopeAndDummy);
        EXPECT_EQ(read.HollowArrow, c.arrows);
        // Before version 3 the record has no arrow length, and the default of 10 stays.
        EXPECT_EQ(read.ArrowLength, c.arrows ? 12 : 10);
        EXPECT_EQ(read.Resgra.ScaleCount, 6);
    }
}

TEST(PertgraSet, VersionZeroChangesOnlyTheFontThePrintSetupAndTheGeneralBlock)
{
    const TPertgraSet source = Changed();
    ByteWriter out;
    out.writeInt32(0);
    // Only version 0 has these two lists ahead of the font; they must be consumed although nothing
    // in the settings changes because of them.
    TLcFile::WriteDoubleList({1.0, 2.0, 3.0, 4.0}, out);
    TLcFile::WriteBoolList({true}, out);
    source.WorkNameFont.SaveToFile(out);
    TGanttSet().SaveToFile(out);
    source.PrtSetup.SaveToFile(out);
    source.ShowStyle.SaveToFile(out);
    out.writeInt32(0x7777);

    TPertgraSet read;
    // Starting from a copy of the defaults and replacing just three members makes the comparison
    // below fail if anything else is touched.
    TPertgraSet expected = read;
    expected.WorkNameFont = source.WorkNameFont;
    expected.PrtSetup = source.PrtSetup;
    expected.ShowStyle = source.ShowStyle;
    ByteReader in(out.take());
    read.LoadFromFile(in);
    EXPECT_EQ(in.readInt32(), 0x7777);
    EXPECT_TRUE(read.IsEqual(expected));
    EXPECT_EQ(read.Resgra.Height, 25.0); // no conversion for version 0
    // Checked separately because IsEqual ignores this slot: the old height is loaded, yet it is
    // not passed on to Resgra.
    EXPECT_EQ(read.ShowStyle.OldResChartHeight, 95);
}

TEST(PertPrtSetup, VersionZeroChangesOnlyTheMargins)
{
    ByteWriter out;
    out.writeInt32(0);
    // Only the left and top margins are given; the two missing ones become 0.0 instead of keeping
    // their default of 10.0.
    TLcFile::WriteDoubleList({5.0, 6.0}, out);
    TPertPrtSetup setup;
    // All three values differ from the defaults 1, 9 and "A4", so a reset during loading would be
    // noticed.
    setup.Orientation = 0;
    setup.PaperSize = 8;
    setup.FormName = QStringLiteral("A3");
    ByteReader in(out.take());
    setup.LoadFromFile(in);
    EXPECT_EQ(setup.LeftMargin, 5.0);
    EXPECT_EQ(setup.TopMargin, 6.0);
    EXPECT_EQ(setup.RightMargin, 0.0);
    EXPECT_EQ(setup.BottomMargin, 0.0);
    EXPECT_EQ(setup.Orientation, 0);
    EXPECT_EQ(setup.PaperSize, 8);
    EXPECT_EQ(setup.FormName, QStringLiteral("A3"));
    EXPECT_TRUE(in.atEnd());
}

TEST(PertPrtSetup, NegativeVersionKeepsEverything)
{
    ByteWriter out;
    out.writeInt32(-2);
    // The margin list after the version must stay unread, which the final position of 4 confirms.
    TLcFile::WriteDoubleList({5.0}, out);
    TPertPrtSetup setup;
    ByteReader in(out.take());
    setup.LoadFromFile(in);
    EXPECT_TRUE(setup.IsEqual(TPertPrtSetup()));
    EXPECT_EQ(in.position(), 4);
}
