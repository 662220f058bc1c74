/*
 * Checks the state behind the frame: its defaults, row flags and stacking, colours by output kind,
 * settings, copying and comparison, and its binary records. The layout test writes a frame with
 * unusual values, reads the bytes back field by field in stream order, then loads the same bytes
 * into a new frame. Older layouts come from patching the version number of a current record or
 * from writing the old stream by hand. The readers advance as they go, so one field read at the
 * wrong size shifts all that follow.
 */
#include "render/Pertgrid.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "platform/Bytes.h"
#include "support/OldExplainRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Names serve to identify the rows, since each row has a different one after a reset.
QStringList RowNames(const std::vector<const Tprojectscale *> &rows)
{
    QStringList names;
    for (const Tprojectscale *row : rows)
        names << row->Name;
    return names;
}

// Gives the layout test both the bytes it expects and the number of bytes to take from the frame's
// stream.
QByteArray RecordOf(const Tprojectscale &row)
{
    ByteWriter out;
    row.SaveToFile(out);
    return out.take();
}

QByteArray Take(ByteReader &in, qsizetype count)
{
    QByteArray bytes(count, '\0');
    in.read(bytes.data(), count);
    return bytes;
}

// Widens the bytes to int, so flags can be compared with plain number lists and print as numbers
// when a check fails.
std::vector<int> Bytes(ByteReader &in, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(in.readByte());
    return values;
}

std::vector<int> Ints(ByteReader &in, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(in.readInt32());
    return values;
}

// A frame unlike the defaults in every part a record carries.
Tpertgrid EditedFrame()
{
    Tpertgrid grid;
    // Top index 9 and bottom index 10 are the hour flags, which a record stores apart from the
    // others. Both are true here, so losing them on the way would show.
    grid.topRowFlags = {true, false, true, false, false, true, true, false, true, true, false};
    grid.bottomRowFlags = {false, true, true, false, true, true, false, true, false, false, true};
    grid.minLabelStep = 3.0f;
    grid.reservedValue = 0.0;
    grid.leftMargin = 11;
    grid.rightMargin = 12;
    grid.bottomMargin = 13;
    grid.topMargin = 14;
    grid.borderWidth = 7;
    grid.printColors = {0x11, 0x12, 0x13, 0x14};
    grid.screenColors = {0x21, 0x22, 0x23, 0x24};
    // Each row gets its own height, so rows read in the wrong order are noticed: the day row at
    // index 7 gets 28 and the hour row at index 8 gets 29.
    for (std::size_t i = 0; i < grid.rows.size(); ++i)
        grid.rows[i].Height = 21 + int(i);
    grid.restHatchScreen = {2, 0x31};
    grid.restHatchPrint = {3, 0x32};
    grid.scaleGridSet.dayMode = 0;
    grid.scaleGridSet.gridLineWidth = 4;
    Tpertexplain &block = grid.GetExplain();
    block.Placement = 2;
    block.Notes.append(QStringLiteral("本图按日历天绘制"));
    block.TitleTexts[17] = QStringLiteral("2026-03-01");
    block.LeftTitleBar.Shown = true;
    block.TilanGrid.AddColumn(15.0);
    block.Tuli.ShowTimeData = true;
    return grid;
}

TEST(PertgridData, ResetGivesTheRowsTheirNamesAndTheDayRowItsGridLines)
{
    Tpertgrid grid;
    QStringList names;
    for (const Tprojectscale &row : grid.rows)
        names << row.Name;
    EXPECT_EQ(names, (QStringList {"工程标尺", "年", "月", "工程月", "工程周", "周", "星期", "日", "小时"}));
    for (std::size_t i = 0; i < grid.rows.size(); ++i)
        EXPECT_EQ(grid.rows[i].AddsGridLines, i == Tpertgrid::DayRow) << i;
    EXPECT_EQ(grid.minLabelStep, 1.0f);
    EXPECT_EQ(grid.restHatchScreen.style, 5);
    EXPECT_EQ(grid.restHatchPrint.color, 0x000000);
    EXPECT_EQ(grid.printColors, (std::array<std::int32_t, 4> {0, 0, 0, 0}));

    // Reset leaves the grid-line settings alone.
    grid.scaleGridSet.gridLineWidth = 9;
    // Changed together with the line width to show that Reset did run: this height returns to 20
    // while the width stays 9.
    grid.rows[Tpertgrid::MonthRow].Height = 50;
    grid.Reset();
    EXPECT_EQ(grid.scaleGridSet.gridLineWidth, 9);
    EXPECT_EQ(grid.rows[Tpertgrid::MonthRow].Height, 20);
}

TEST(PertgridData, RowsStackInTheirFixedOrderOnBothSides)
{
    Tpertgrid grid;
    TScaleSideFlags all {true, true, true, true, true, true, true, true, true};
    // Set in an order unlike the stacking order.
    grid.SetBottomScaleFlags(all);
    grid.SetTopScaleFlags(all);
    // All flags are on, yet the week row 周 appears on neither side. The bottom order is the top
    // order reversed.
    EXPECT_EQ(RowNames(grid.GetTopScaleRows()),
        (QStringList {"工程月", "工程周", "工程标尺", "年", "月", "日", "星期", "小时"}));
    EXPECT_EQ(RowNames(grid.GetBottomScaleRows()),
        (QStringList {"小时", "星期", "日", "月", "年", "工程标尺", "工程周", "工程月"}));
    // The reserved flags are no part of the interface.
    EXPECT_FALSE(grid.topRowFlags[2] || grid.topRowFlags[3] || grid.bottomRowFlags[3] || grid.bottomRowFlags[4]);

    TScaleSideFlags some;
    some.weekday = true;
    some.hour = true;
    grid.SetTopScaleFlags(some);
    EXPECT_EQ(grid.GetTopScaleFlags(), some);
    // The weekday flag lands at index 8 and the hour flag at index 9. Their rows, 17 and 23 high,
    // then add up to 40.
    EXPECT_EQ(grid.topRowFlags, (Tpertgrid::TRowFlags {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));
    grid.rows[Tpertgrid::WeekdayRow].Height = 17;
    grid.rows[Tpertgrid::HourRow].Height = 23;
    EXPECT_EQ(grid.GetTopScaleHeight(), 40.0);

    grid.SetTopScaleFlags({});
    EXPECT_EQ(grid.GetTopScaleHeight(), 0.0);
}

TEST(PertgridData, ColoursByOutputKind)
{
    Tpertgrid grid;
    grid.printColors = {1, 2, 3, 4};
    grid.screenColors = {5, 6, 7, 8};
    struct Case
    {
        int kind;
        std::array<std::int32_t, 4> expected; // border, texts, frame lines, grid lines
    };
    // Kind 0 takes the screen colours and kinds 6 and 9 the print colours. Kinds 1, 5 and 10 give
    // black except for grid lines, which keep the screen colour. 5 and 10 are tested because they
    // lie just outside 6 to 9.
    for (const Case &c : {Case {0, {5, 6, 7, 8}}, Case {1, {0, 0, 0, 8}}, Case {5, {0, 0, 0, 8}},
             Case {6, {1, 2, 3, 4}}, Case {9, {1, 2, 3, 4}}, Case {10, {0, 0, 0, 8}}}) {
        TPertDrawMode mode;
        mode.kind = c.kind;
        EXPECT_EQ((std::array<std::int32_t, 4> {grid.GetBorderColor(mode), grid.GetTextColor(mode),
                      grid.GetFrameLineColor(mode), grid.GetGridLineColor(mode)}),
            c.expected)
            << c.kind;
    }
}

TEST(PertgridData, SettingsCarryEveryRowButNotTheFirstRowHeight)
{
    Tpertgrid grid;
    TPertgridSet values = grid.GetSettings();
    values.rows[Tpertgrid::HourRow].height = 33;
    values.rows[Tpertgrid::ProjectDaysRow].nameColumnWidth = 90;
    values.minLabelStep = 2.0f;
    // This value is ignored on the way in: the first row stays 20 high, and reading the settings
    // back gives 20 again, not 99.
    values.firstRowHeight = 99;
    grid.SetSettings(values);
    EXPECT_EQ(grid.rows[Tpertgrid::HourRow].Height, 33);
    // The label column takes its width from the project days row, which was given 90 above.
    EXPECT_EQ(grid.GetLabelColumnWidth(), 90.0);
    EXPECT_EQ(grid.rows[Tpertgrid::ProjectDaysRow].Height, 20);
    EXPECT_EQ(grid.GetSettings().firstRowHeight, 20);
    EXPECT_EQ(grid.GetSettings().minLabelStep, 2.0f);
}

TEST(PertgridData, CopyAndCompareLeaveOutTheReservedFields)
{
    const Tpertgrid edited = EditedFrame();
    Tpertgrid copy;
    // The copy keeps its own 5 and still compares equal afterwards, so neither Assign nor IsEqual
    // looks at this field.
    copy.reservedCount = 5;
    copy.Assign(edited);
    EXPECT_TRUE(copy.IsEqual(&edited));
    EXPECT_EQ(copy.reservedCount, 5);
    EXPECT_FALSE(copy.IsEqual(nullptr));

    // Each entry changes one field to a value EditedFrame does not use. Top flag 2 is reserved and
    // hidden from the side flags, yet it counts in the comparison.
    const std::function<void(Tpertgrid &)> changes[] = {
        [](Tpertgrid &g) { g.topRowFlags[2] = !g.topRowFlags[2]; },
        [](Tpertgrid &g) { g.bottomRowFlags[0] = !g.bottomRowFlags[0]; },
        [](Tpertgrid &g) { g.rows[Tpertgrid::WeekRow].Height = 1; },
        [](Tpertgrid &g) { g.restHatchPrint.style = 4; },
        [](Tpertgrid &g) { g.scaleGridSet.startEndLines = 0; },
        [](Tpertgrid &g) { g.screenColors[3] = 1; },
        [](Tpertgrid &g) { g.minLabelStep = 3.5f; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Tpertgrid changed = edited;
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(&edited)) << i;
    }
}

TEST(PertgridRecord, VersionFourLayout)
{
    const Tpertgrid grid = EditedFrame();
    ByteWriter out;
    grid.SaveToFile(out);
    const QByteArray bytes = out.take();
    ByteReader in(bytes);

    EXPECT_EQ(in.readInt32(), 4);
    // Ten of the eleven top flags: indexes 0 to 8, then 10. The hour flag at index 9 is skipped
    // here and follows after the hatch brushes.
    EXPECT_EQ(Bytes(in, 10), (std::vector<int> {1, 0, 1, 0, 0, 1, 1, 0, 1, 0}));
    float step = 0.0f;
    in.read(&step, 4);
    EXPECT_EQ(step, 3.0f);
    EXPECT_EQ(in.readDouble(), 0.0);
    EXPECT_EQ(in.readInt32(), 0);
    // The margins come in the order left, right, bottom, top, followed by a zero and the border
    // width.
    EXPECT_EQ(Ints(in, 6), (std::vector<int> {11, 12, 13, 14, 0, 7}));
    EXPECT_EQ(Bytes(in, 10), (std::vector<int> {0, 1, 1, 0, 1, 1, 0, 1, 0, 0}));
    // Each colour block holds five numbers for four colours, with a zero between the text and the
    // frame-line colour.
    EXPECT_EQ(Ints(in, 10), (std::vector<int> {0x11, 0x12, 0, 0x13, 0x14, 0x21, 0x22, 0, 0x23, 0x24}));
    // Only the first eight rows stand here. The hour row comes later, behind its two flags, so the
    // loop must not run over all the rows.
    for (int i = 0; i < 8; ++i) {
        const QByteArray row = RecordOf(grid.rows[std::size_t(i)]);
        EXPECT_EQ(Take(in, row.size()), row) << i;
    }
    ByteWriter explain;
    grid.GetExplain().SaveToFile(explain);
    const QByteArray explainRecord = explain.take();
    EXPECT_EQ(Take(in, explainRecord.size()), explainRecord);
    // Each hatch brush takes three numbers: a leading 2, then its style and its colour.
    EXPECT_EQ(Ints(in, 6), (std::vector<int> {2, 2, 0x31, 2, 3, 0x32}));
    EXPECT_EQ(Bytes(in, 2), (std::vector<int> {1, 1}));
    const QByteArray hours = RecordOf(grid.rows[Tpertgrid::HourRow]);
    EXPECT_EQ(Take(in, hours.size()), hours);
    ByteWriter gridLines;
    grid.scaleGridSet.SaveToFile(gridLines);
    const QByteArray gridRecord = gridLines.take();
    EXPECT_EQ(Take(in, gridRecord.size()), gridRecord);
    // Together these show that the fields above account for the whole record: no byte is left over
    // and no read ran beyond the end.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());

    Tpertgrid read;
    ByteReader again(bytes);
    read.LoadFromFile(again);
    EXPECT_TRUE(read.IsEqual(&grid));
    EXPECT_TRUE(again.atEnd());
}

TEST(PertgridRecord, OlderVersionsKeepWhatTheyLack)
{
    ByteWriter out;
    EditedFrame().SaveToFile(out);
    QByteArray bytes = out.take();
    for (std::int32_t version : {1, 2, 3}) {
        // The version is the first four bytes. The rest stays in the version 4 layout, so an older
        // version leaves a tail unread and the end of the stream is not checked.
        std::memcpy(bytes.data(), &version, 4);
        Tpertgrid read;
        // These values differ from the record's 29, true and 4, so a kept field can be told from a
        // loaded one.
        read.rows[Tpertgrid::HourRow].Height = 55;
        read.topRowFlags[9] = false;
        read.bottomRowFlags[10] = false;
        read.scaleGridSet.gridLineWidth = 8;
        const Tpertgrid before = read;
        ByteReader in(bytes);
        read.LoadFromFile(in);
        // Version 1 loads nothing at all, so the frame must equal its state from before the call.
        if (version < 2) {
            EXPECT_TRUE(read.IsEqual(&before));
            continue;
        }
        EXPECT_EQ(read.borderWidth, 7) << version;
        EXPECT_EQ(read.rows[Tpertgrid::DayRow].Height, 28) << version;
        EXPECT_EQ(read.restHatchPrint.color, 0x32) << version;
        // Version 2 lacks the hour flags and row, both versions the grid-line settings.
        EXPECT_EQ(read.rows[Tpertgrid::HourRow].Height, version == 2 ? 55 : 29) << version;
        EXPECT_EQ(read.topRowFlags[9], version == 3) << version;
        EXPECT_EQ(read.bottomRowFlags[10], version == 3) << version;
        EXPECT_EQ(read.scaleGridSet.gridLineWidth, 8) << version;
    }
}

// The old project format's frame: items 2 to 9, both colour blocks, eight rows of
// the old row layout, then what the version adds.
QByteArray OldFrameRecord(double version)
{
    ByteWriter out;
    for (int flag : {1, 1, 0, 0, 0, 0, 0, 0, 0, 1})
        out.writeByte(std::uint8_t(flag));
    const float step = 2.0f;
    out.write(&step, 4);
    out.writeDouble(0.0);
    out.writeInt32(0);
    for (int value : {31, 32, 33, 34, 0, 6})
        out.writeInt32(value);
    // Up to 1.529 each colour block carries an explanation block of its own.
    Tpertexplain block;
    const int explainParts = version > 1.529 ? 2 : 1;
    for (const auto &colours :
        {std::vector<int> {0x41, 0x42, 0, 0x43, 0x44}, std::vector<int> {0x51, 0x52, 0, 0x53, 0x54}}) {
        for (int value : colours)
            out.writeInt32(value);
        if (version <= 1.529) {
            // The width grows with each block, so the blocks inside the colour parts differ from
            // the final one of 403, which is the one the loader must keep.
            block.Width += 1;
            WriteOldExplainRecord(out, block, explainParts);
        }
    }
    for (int row = 0; row < 8; ++row) {
        WriteCodePageString(out, QStringLiteral("行"));
        WriteCodePageString(out, QStringLiteral("宋体"));
        out.writeInt32(9);
        out.writeByte(0);
        out.writeInt32(0);
        out.writeInt32(60);
        out.writeInt32(0);
        WriteCodePageString(out, QStringLiteral("宋体"));
        out.writeInt32(8);
        out.writeInt32(0);
        out.writeInt32(0);
        out.writeInt32(1);
        for (int i = 0; i < 3; ++i)
            out.writeInt32(0);
        out.writeInt32(1);
        out.writeByte(0);
        // Heights run from 30 to 37, the last being the day row. This layout has no hour row.
        out.writeInt32(30 + row);
    }
    block.Width = 403;
    block.TitleStyle = 1;
    WriteOldExplainRecord(out, block, explainParts);
    if (version > 1.519)
        for (int value : {4, 0x61, 3, 0x62})
            out.writeInt32(value);
    if (version > 1.529)
        for (int flag : {1, 0, 1, 0, 0, 0, 0, 0, 0, 1})
            out.writeByte(std::uint8_t(flag));
    return out.take();
}

TEST(PertgridRecord, OldFormatByVersion)
{
    // One version from each range: above 1.529 with bottom flags, between the two limits with
    // hatch brushes only, and below 1.519 with neither.
    for (double version : {1.53, 1.525, 1.51}) {
        Tpertgrid read;
        read.rows[Tpertgrid::HourRow].Height = 44;
        ByteReader in(OldFrameRecord(version));
        read.LoadFromOldFile(in, version);
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_FALSE(in.pastEnd()) << version;
        // The tenth stored flag goes to index 10, not 9, because the old format has no hour flag
        // and index 9 stays off.
        EXPECT_EQ(read.topRowFlags, (Tpertgrid::TRowFlags {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1})) << version;
        EXPECT_EQ(read.minLabelStep, 2.0f);
        EXPECT_EQ(read.borderWidth, 6);
        EXPECT_EQ(read.topMargin, 34);
        EXPECT_EQ(read.printColors, (std::array<std::int32_t, 4> {0x41, 0x42, 0x43, 0x44}));
        EXPECT_EQ(read.screenColors, (std::array<std::int32_t, 4> {0x51, 0x52, 0x53, 0x54}));
        EXPECT_EQ(read.rows[Tpertgrid::DayRow].Height, 37);
        EXPECT_EQ(read.rows[Tpertgrid::HourRow].Height, 44);
        EXPECT_EQ(read.restHatchScreen, version > 1.519 ? (TLcBrush {4, 0x61}) : Tpertgrid().restHatchScreen);
        EXPECT_EQ(read.bottomRowFlags[2], version > 1.529) << version;
        EXPECT_EQ(read.GetExplain().Width, 403) << version;
        // The title style 1 was written every time but returns only above 1.529, where the block
        // is stored in two parts.
        EXPECT_EQ(read.GetExplain().TitleStyle, version > 1.529 ? 1 : 0) << version;
    }
}

TEST(PertgridExplainLists, SettersTakeWhatTheListHolds)
{
    Tpertgrid grid;
    const Tpertgrid before = grid;
    grid.SetExplainFlags(grid.GetExplainFlags());
    grid.SetExplainTitleTexts(grid.GetExplainTitleTexts());
    grid.SetExplainLayout(grid.GetExplainLayout());
    grid.SetExplainColours(grid.GetExplainColours());
    EXPECT_TRUE(grid.IsEqual(&before));
    EXPECT_EQ(grid.GetExplainTitleTexts().size(), 19);

    // Short lists change only what they hold.
    grid.SetExplainFlags({false});
    EXPECT_EQ(grid.GetExplainFlags(), (std::vector<bool> {false, true, true}));
    grid.SetExplainTitleTexts({QStringLiteral("甲")});
    EXPECT_EQ(grid.GetExplainTitleTexts()[0], QStringLiteral("甲"));
    EXPECT_EQ(grid.GetExplainTitleTexts().mid(1), before.GetExplainTitleTexts().mid(1));
    grid.SetExplainLayout({2, 400});
    EXPECT_EQ(grid.GetExplainLayout(), (std::vector<std::int32_t> {2, 400, 150, 20, 20}));
    // The first layout entry, 2, places the block below the chart. Its height of 150 then counts
    // at the bottom, and it takes no width at the right.
    EXPECT_EQ(grid.GetExplainBottomHeight(), 150.0);
    EXPECT_EQ(grid.GetExplainRightWidth(), 0.0);
    grid.SetExplainColours({});
    EXPECT_EQ(grid.GetExplainColours(), before.GetExplainColours());
    grid.SetExplainColours({1, 2});
    EXPECT_EQ(grid.GetExplainColours(), (std::vector<std::int32_t> {1, 2, 0x00FFFF, 0}));
}

} // namespace
