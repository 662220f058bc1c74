/*
 * A bar style is taken through its binary record, its comparison and its effect on a canvas. The
 * helpers give a sample unlike the defaults and a hand-written record head, so that records of
 * other versions can be fed to LoadFromFile as well as those SaveToFile writes. Loading mostly
 * runs over the filled sample, because what a record does not carry must keep its old value. The
 * drawing tests bind a mode to a recording canvas, let SelectPenBrush act on it and read pen,
 * brush and background back.
 */
#include "model/GanttgraStyle.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray recordOf(const TGanttgraStyle &style)
{
    ByteWriter out;
    style.SaveToFile(out);
    return out.take();
}

TGanttShowData column(int kind, const QString &title)
{
    TGanttShowData c(0, kind);
    // The equality test sets this width to 1.0 and expects a difference, so 20.0 must not become
    // 1.0.
    c.SetHeader({title}, 20.0, 1, true);
    return c;
}

// A style that differs from the defaults in every member.
TGanttgraStyle sampleStyle()
{
    TGanttgraStyle style;
    style.shape = 3;
    style.brushStyle = 6;
    style.penStyle = 4;
    style.height = 9.5;
    // The three colours differ from each other, so a test can tell which one a method returned and
    // whether two were swapped in the record.
    style.screenColor = 0x010101;
    style.printColor = 0x020202;
    style.thirdColor = 0x030303;
    style.fourthValue = 4;
    style.font.SetFont(QStringLiteral("黑体"), 12, 0x050505);
    style.leftTexts = {column(5, QStringLiteral("工期"))};
    style.aboveTexts = {column(3, QStringLiteral("名称"))};
    style.rightTexts = {column(6, QStringLiteral("开始"))};
    style.belowTexts = {column(7, QStringLiteral("完成"))};
    style.insideTexts = {column(14, QStringLiteral("完成率"))};
    return style;
}

// The first three fields of a record: version, first integer list, double list, second integer list.
void writeHead(ByteWriter &out, std::int32_t version, const std::vector<int> &kinds)
{
    // The head is all that a version 0 record holds; callers append what their version adds. The
    // integer list fills shape, brush style and pen style, the 7.0 becomes the height, and the
    // last list fills three colours and then fourthValue, which therefore reads as 14.
    out.writeInt32(version);
    TLcFile::WriteIntList(kinds, out);
    TLcFile::WriteDoubleList({7.0}, out);
    TLcFile::WriteIntList(std::vector<int> {11, 12, 13, 14}, out);
}

} // namespace

TEST(GanttgraStyle, DefaultRecordIsItsSizeAndReadsBackEqual)
{
    const TGanttgraStyle defaults;
    const QByteArray record = recordOf(defaults);
    // The exact length pins the layout: a field added to both saving and loading would still read
    // back equal, but would fail here.
    EXPECT_EQ(record.size(), 129);
    ByteReader in(record);
    // Reading over the sample means that a member the loader skipped would keep its sample value
    // and break the comparison with the defaults. The second half goes the other way, from
    // defaults to sample.
    TGanttgraStyle read = sampleStyle();
    read.LoadFromFile(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(read.IsEqual(defaults));

    ByteReader sampleIn(recordOf(sampleStyle()));
    read = TGanttgraStyle();
    read.LoadFromFile(sampleIn);
    EXPECT_TRUE(read.IsEqual(sampleStyle()));
}

TEST(GanttgraStyle, EqualityLooksAtEveryMember)
{
    const TGanttgraStyle base = sampleStyle();
    TGanttgraStyle other = base;
    // Heights are compared with a tolerance that lies between these two steps: 1e-11 counts as
    // equal, 1e-9 does not.
    other.height += 1e-11;
    EXPECT_TRUE(base.IsEqual(other));
    other.height = base.height + 1e-9;
    EXPECT_FALSE(base.IsEqual(other));

    using Change = void (*)(TGanttgraStyle &);
    // Each entry alters a single member of a fresh copy, so a member left out of IsEqual fails
    // under its own position in the table. The font entry keeps size and colour and changes the
    // name alone. The last entry keeps the list's length and changes a width inside it, so
    // comparing sizes would not be enough.
    const Change changes[] = {
        [](TGanttgraStyle &s) { s.shape = 0; },
        [](TGanttgraStyle &s) { s.brushStyle = 0; },
        [](TGanttgraStyle &s) { s.penStyle = 0; },
        [](TGanttgraStyle &s) { s.screenColor = 0; },
        [](TGanttgraStyle &s) { s.printColor = 0; },
        [](TGanttgraStyle &s) { s.thirdColor = 0; },
        [](TGanttgraStyle &s) { s.fourthValue = 0; },
        [](TGanttgraStyle &s) { s.font.SetFont(QStringLiteral("宋体"), 12, 0x050505); },
        [](TGanttgraStyle &s) { s.leftTexts.clear(); },
        [](TGanttgraStyle &s) { s.aboveTexts.clear(); },
        [](TGanttgraStyle &s) { s.rightTexts.clear(); },
        [](TGanttgraStyle &s) { s.belowTexts.clear(); },
        [](TGanttgraStyle &s) { s.insideTexts[0].width = 1.0; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        TGanttgraStyle changed = base;
        changes[i](changed);
        EXPECT_FALSE(base.IsEqual(changed)) << i;
    }
}

TEST(GanttgraStyle, AssignBarTextsTakesOnlyTheLists)
{
    TGanttgraStyle style;
    const TGanttgraStyle source = sampleStyle();
    style.AssignBarTexts(source);
    EXPECT_TRUE(ColumnListsEqual(style.leftTexts, source.leftTexts));
    EXPECT_TRUE(ColumnListsEqual(style.insideTexts, source.insideTexts));
    // The sample has shape 3, so the default 1 shows that the other members did not come along
    // with the lists.
    EXPECT_EQ(style.shape, 1);
    EXPECT_TRUE(style.font == TGanttgraStyle().font);

    TGanttgraStyle copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.IsEqual(source));
    // Self-assignment must leave the lists intact; clearing the target before copying would empty
    // the source too.
    copy.Assign(copy);
    EXPECT_TRUE(copy.IsEqual(source));
}

TEST(GanttgraStyle, OlderVersionsKeepWhatTheyDoNotCarry)
{
    const TGanttgraStyle before = sampleStyle();

    ByteWriter v0;
    writeHead(v0, 0, {1, 2, 3});
    v0.writeInt32(0x77); // the next record
    ByteReader in0(v0.data());
    TGanttgraStyle read = before;
    read.LoadFromFile(in0);
    // Getting the marker back proves that loading stopped right behind the head; one field too
    // many or too few would shift each later record in a file.
    EXPECT_EQ(in0.readInt32(), 0x77);
    EXPECT_EQ(read.height, 7.0);
    EXPECT_EQ(read.fourthValue, 14);
    EXPECT_TRUE(ColumnListsEqual(read.leftTexts, before.leftTexts));
    EXPECT_TRUE(ColumnListsEqual(read.insideTexts, before.insideTexts));
    EXPECT_TRUE(read.font == before.font);

    ByteWriter v1;
    writeHead(v1, 1, {1, 2, 3});
    // Version 1 adds the five text lists, here all empty. Since the record carries them, they
    // replace the sample's lists instead of leaving them, while the font is in neither old version
    // and stays.
    for (int i = 0; i < 5; ++i)
        SaveColumnList({}, v1);
    v1.writeInt32(0x77);
    ByteReader in1(v1.data());
    read = before;
    read.LoadFromFile(in1);
    EXPECT_EQ(in1.readInt32(), 0x77);
    EXPECT_TRUE(read.leftTexts.empty());
    EXPECT_TRUE(read.insideTexts.empty());
    EXPECT_TRUE(read.font == before.font);
}

TEST(GanttgraStyle, NewerVersionReadsLikeTheCurrentOne)
{
    QByteArray record = recordOf(sampleStyle());
    for (std::int32_t version : {3, -1}) {
        // The version is the first four bytes, so patching them leaves a current body under
        // another number. Here -1 is treated like a newer version and read in full.
        record.replace(0, 4, QByteArray(reinterpret_cast<const char *>(&version), 4));
        ByteReader in(record);
        TGanttgraStyle read;
        read.LoadFromFile(in);
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_TRUE(read.IsEqual(sampleStyle())) << version;
    }
}

TEST(GanttgraStyle, FirstListFillsThreeSlotsWithPresets)
{
    struct Case
    {
        std::vector<int> kinds;
        int shape, brushStyle, penStyle;
    };
    const Case cases[] = {
        {{8, 2}, 8, 2, 4}, // pen style kept
        {{8, 2, 3, 99, 98}, 8, 2, 3}, // surplus dropped
        {{}, 0, 0, 4}, // shape and brush preset to 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kinds.size());
        ByteWriter out;
        // Version 0 keeps the record down to the three lists, so the outcome depends on them and
        // on the values the loader starts from.
        out.writeInt32(0);
        TLcFile::WriteIntList(c.kinds, out);
        // An empty list leaves its slots at their presets. The height's preset is the fixed 6.0,
        // not the sample's 9.5, whereas the colours and fourthValue start from what the style
        // already holds.
        TLcFile::WriteDoubleList({}, out);
        TLcFile::WriteIntList(std::vector<int> {}, out);
        ByteReader in(out.data());
        TGanttgraStyle read = sampleStyle();
        read.LoadFromFile(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(read.shape, c.shape);
        EXPECT_EQ(read.brushStyle, c.brushStyle);
        EXPECT_EQ(read.penStyle, c.penStyle);
        EXPECT_EQ(read.height, 6.0); // preset of the height
        EXPECT_EQ(read.screenColor, 0x010101); // colours preset to the current ones
        EXPECT_EQ(read.fourthValue, 4);
    }
}

TEST(GanttgraStyle, DrawColourByOutputKind)
{
    const TGanttgraStyle style = sampleStyle();
    // Kind 0 takes the screen colour and 6 to 9 take the print colour; the other kinds tried give
    // 0. Neither sample colour is 0, so that result cannot be mistaken for one of them.
    const std::pair<int, std::int32_t> table[] = {
        {0, 0x010101},
        {1, 0},
        {3, 0},
        {6, 0x020202},
        {7, 0x020202},
        {8, 0x020202},
        {9, 0x020202},
        {2, 0},
    };
    for (const auto &[kind, color] : table)
        EXPECT_EQ(style.GetDrawColor(kind), color) << kind;
}

TEST(GanttgraStyle, SelectPenBrushColoursByOutputKind)
{
    struct Case
    {
        int kind;
        std::int32_t screenColor;
        std::int32_t expected; // -1: the canvas's colours stay
    };
    // Kind 0 uses the screen colour and 6 to 9 the print colour, whatever the screen colour is.
    // Kind 1 starts from the screen colour: 255, 0 and 0x00FF00 pass unchanged, while the four
    // others tried all become 0x3F233F. Kinds 2 and 3 leave the canvas's colours, unlike
    // GetDrawColor, which answers 0 for them.
    const Case cases[] = {
        {0, 255, 255},
        {6, 255, 0x0000AA},
        {7, 0xFFFFFF, 0x0000AA},
        {8, 0, 0x0000AA},
        {9, 0x123456, 0x0000AA},
        {1, 255, 255},
        {1, 0, 0},
        {1, 0x00FF00, 0x00FF00},
        {1, 0xFFFFFF, 0x3F233F},
        {1, 0xC0DCC0, 0x3F233F},
        {1, 0x00FFFF, 0x3F233F},
        {1, 0x808080, 0x3F233F},
        {3, 255, -1},
        {2, 255, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.screenColor);
        TRecordingCanvas canvas;
        // The colours set here occur nowhere in the table, so a colour that was kept can be told
        // from one that was selected.
        canvas.setPen(TCanvasPen {0x444444, 3, 1});
        canvas.setBrush(TCanvasBrush {0x555555, 7});
        TPertDrawMode mode;
        mode.Set(&canvas, c.kind, 100.0, 100.0);
        TGanttgraStyle style;
        style.screenColor = c.screenColor;
        style.printColor = 0x0000AA;
        style.brushStyle = 5;
        style.SelectPenBrush(0x00EEEE, mode);
        const std::int32_t pen = c.expected < 0 ? 0x444444 : c.expected;
        const std::int32_t brush = c.expected < 0 ? 0x555555 : c.expected;
        EXPECT_EQ(canvas.pen().color, pen);
        EXPECT_EQ(canvas.brush().color, brush);
        // Pen width, both styles and the background are expected for each kind, so for 2 and 3 it
        // is just the two colours that stay.
        EXPECT_EQ(canvas.pen().width, 1);
        EXPECT_EQ(canvas.pen().style, 0);
        EXPECT_EQ(canvas.brush().style, 5);
        EXPECT_EQ(canvas.backgroundColor(), 0x00EEEE);
    }
}

TEST(GanttgraStyle, OnlyASolidPenScalesWithTheDevice)
{
    // One screen pixel is 1/96 inch, so at 600 dots per inch it becomes 600 / 96 = 6.25 device
    // pixels. Style 0 gets that width cut to 6; the other styles tried stay at 1 even on the
    // printer.
    const std::pair<std::int32_t, int> table[] = {{0, 6}, {1, 1}, {2, 1}, {5, 1}};
    for (const auto &[penStyle, width] : table) {
        TRecordingCanvas printer(600, 600);
        TPertDrawMode mode;
        mode.Set(&printer, 9, 100.0, 100.0);
        TGanttgraStyle style;
        style.penStyle = penStyle;
        style.SelectPenBrush(0xFFFFFF, mode);
        EXPECT_EQ(printer.pen().width, width) << penStyle; // 6.25 truncated for the solid pen
        EXPECT_EQ(printer.pen().style, penStyle);
    }
}

TEST(GanttgraStyle, HeightInMillimetresAtScreenResolution)
{
    TGanttgraStyle style;
    // 96 units at 96 per inch make one inch, which is 25.4 mm.
    style.height = 96.0;
    EXPECT_NEAR(style.GetHeightMm(), 25.4, 1e-9);
}
