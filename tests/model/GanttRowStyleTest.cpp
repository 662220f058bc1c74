/*
 * Checks a row style, which combines cell colours, a font and eight bar styles, through its
 * defaults, its binary record, its comparison and the copying of texts between bars. Record tests
 * save a style or write the parts by hand, then load over an object with changed values so that
 * leftovers show up. The record holds a version, a counted int list, the font and then the bar
 * styles, whose number depends on the version. The last test covers how a legend kind selects one
 * of the bars.
 */
#include "model/GanttRowStyle.h"
#include "foundation/LcFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray recordOf(const TGanttRowStyle &style)
{
    ByteWriter out;
    style.SaveToFile(out);
    return out.take();
}

// Takes kind before index, the reverse of the TGanttShowData constructor it calls.
TGanttShowData column(int kind, int index, const QString &title)
{
    TGanttShowData c(index, kind);
    c.SetHeader({title}, 20.0, 1, true);
    return c;
}

} // namespace

TEST(GanttRowStyle, DefaultRecordIsItsSizeAndReadsBackEqual)
{
    const TGanttRowStyle defaults;
    const QByteArray record = recordOf(defaults);
    // Version and counted ints take 24 bytes and the font 53. Eight bar styles without texts take
    // 129 each, 1032 in all, and four of them carry a name column of 61 bytes, 244 more: 24 + 53 +
    // 1032 + 244 = 1353.
    EXPECT_EQ(record.size(), 1353);

    TGanttRowStyle read;
    read.cellBackColor = 0x123456;
    read.textPrintColor = 9;
    read.font.SetFont(QStringLiteral("黑体"), 14, 1);
    // Each bar loses one text list and gains an entry in another, so the load has to both refill
    // and empty lists to match the defaults.
    for (TGanttgraStyle &bar : read.barStyles) {
        bar.height = 3.0;
        bar.aboveTexts.clear();
        bar.rightTexts.push_back(column(5, 0, QStringLiteral("工期")));
    }
    ByteReader in(record);
    read.LoadFromFile(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(read.IsEqual(defaults));
    // Compared separately because IsEqual ignores this member.
    EXPECT_EQ(read.cellBrushStyle, defaults.cellBrushStyle);
}

TEST(GanttRowStyle, DefaultBarStylesFollowTheWorkClasses)
{
    const TGanttRowStyle style;
    struct Expect
    {
        std::int32_t brushStyle, penStyle;
        double height;
        std::int32_t screenColor, printColor;
        bool workName;
    };
    // One row for each bar style, in array order. Only the first four carry a name column above
    // the bar, and the fifth alone is 1.0 high.
    const Expect table[] = {
        {0, 0, 6.0, 255, 255, true},
        {5, 0, 6.0, 0xFFFFFF, 0, true},
        {0, 0, 6.0, 0xFFFFFF, 0, true},
        {1, 2, 6.0, 0xFFFF, 0, true},
        {1, 5, 1.0, 0xFFFF, 0, false},
        {0, 0, 6.0, 255, 0, false},
        {0, 0, 6.0, 255, 0, false},
        {0, 0, 6.0, 255, 0, false},
    };
    const TGanttgraStyle plain;
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TGanttgraStyle &bar = style.barStyles[i];
        EXPECT_EQ(bar.shape, 1);
        EXPECT_EQ(bar.brushStyle, table[i].brushStyle);
        EXPECT_EQ(bar.penStyle, table[i].penStyle);
        EXPECT_EQ(bar.height, table[i].height);
        EXPECT_EQ(bar.screenColor, table[i].screenColor);
        EXPECT_EQ(bar.printColor, table[i].printColor);
        EXPECT_EQ(bar.thirdColor, 0x80FFFF);
        EXPECT_EQ(bar.fourthValue, 0);
        // The font must match that of a bar style built on its own, so the row style's defaults do
        // not alter it.
        EXPECT_TRUE(bar.font == plain.font);
        EXPECT_TRUE(bar.leftTexts.empty());
        EXPECT_TRUE(bar.rightTexts.empty());
        EXPECT_TRUE(bar.belowTexts.empty());
        EXPECT_TRUE(bar.insideTexts.empty());
        if (!table[i].workName) {
            EXPECT_TRUE(bar.aboveTexts.empty());
            continue;
        }
        // The assertion is fatal because the next line indexes the list.
        ASSERT_EQ(bar.aboveTexts.size(), 1u);
        const TGanttShowData &name = bar.aboveTexts[0];
        EXPECT_EQ(name.kind, 3);
        EXPECT_EQ(name.index, 0);
        EXPECT_EQ(name.textLines, std::vector<QString> {QStringLiteral("工作名称")});
        EXPECT_EQ(name.width, 35.0);
        EXPECT_EQ(name.alignment, 0);
        EXPECT_TRUE(name.shown);
    }
    EXPECT_EQ(style.cellBrushStyle, 1);
    EXPECT_EQ(style.cellBackColor, 0);
    EXPECT_EQ(style.textScreenColor, 0xFFFF);
    EXPECT_EQ(style.textPrintColor, 0);
}

TEST(GanttRowStyle, RecordKeepsBrushStyleLastAndABareFont)
{
    TGanttRowStyle style;
    style.cellBrushStyle = 6;
    style.cellBackColor = 0x111111;
    style.textScreenColor = 0x222222;
    style.textPrintColor = 0x333333;
    // Read back value by value, since a round trip alone would not notice two fields swapped in
    // both saving and loading.
    ByteReader in(recordOf(style));
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readInt32(), 4);
    EXPECT_EQ(in.readInt32(), 0x111111);
    EXPECT_EQ(in.readInt32(), 0x222222);
    EXPECT_EQ(in.readInt32(), 0x333333);
    EXPECT_EQ(in.readInt32(), 6);
    EXPECT_EQ(in.readInt32(), 5); // the font record's own version, no list count before it
}

TEST(GanttRowStyle, VersionZeroRecordCarriesThreeBarStyles)
{
    TGanttRowStyle source;
    for (TGanttgraStyle &bar : source.barStyles)
        bar.shape = 7;
    // Written by hand because saving produces version 1. The int list and font have the same form
    // as there; the difference is three bar styles in place of eight.
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4}, out);
    source.font.SaveToFile(out);
    for (int i = 0; i < 3; ++i)
        source.barStyles[size_t(i)].SaveToFile(out);
    out.writeInt32(0x5A5A5A); // whatever follows the record

    TGanttRowStyle read;
    for (TGanttgraStyle &bar : read.barStyles)
        bar.shape = 9;
    ByteReader in(out.data());
    read.LoadFromFile(in);
    // Reading the marker intact proves that loading stopped right after the third bar style.
    // Asking for eight would have swallowed it.
    EXPECT_EQ(in.readInt32(), 0x5A5A5A);
    EXPECT_EQ(read.cellBackColor, 1);
    EXPECT_EQ(read.cellBrushStyle, 4);
    // The first three bars come from the record with shape 7, and the remaining five keep the 9
    // they had before loading.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(read.barStyles[i].shape, i < 3 ? 7 : 9) << i;
}

TEST(GanttRowStyle, CellBrushStyleTakesNoPartInEquality)
{
    TGanttRowStyle a;
    TGanttRowStyle b;
    b.cellBrushStyle = 0;
    EXPECT_TRUE(a.IsEqual(b));
    // The last bar and one of its plain numbers are changed, so the comparison has to reach the
    // end of the array.
    b.barStyles[7].fourthValue = 1;
    EXPECT_FALSE(a.IsEqual(b));
    // Makes the two equal again, so that the text colour is the single difference in the last
    // check.
    b = a;
    b.textPrintColor = 1;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(GanttRowStyle, SetAllBarTextsGivesEveryStyleTheSameTexts)
{
    TGanttRowStyle style;
    // A text in a list that the source leaves empty. It must disappear, since the texts are
    // replaced and not merged.
    style.barStyles[6].insideTexts.push_back(column(4, 0, QStringLiteral("工程量")));
    TGanttgraStyle texts;
    texts.screenColor = 0x010203;
    texts.leftTexts = {column(5, 0, QStringLiteral("工期")), column(6, 0, QStringLiteral("开始"))};

    style.SetAllBarTexts(texts);
    const TGanttRowStyle defaults;
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const TGanttgraStyle &bar = style.barStyles[i];
        EXPECT_TRUE(ColumnListsEqual(bar.leftTexts, texts.leftTexts));
        EXPECT_TRUE(bar.aboveTexts.empty());
        EXPECT_TRUE(bar.rightTexts.empty());
        EXPECT_TRUE(bar.belowTexts.empty());
        EXPECT_TRUE(bar.insideTexts.empty());
        // Only texts are taken over; the source's colour 0x010203 must not reach the bars.
        EXPECT_EQ(bar.screenColor, defaults.barStyles[i].screenColor);
    }

    // From one of its own bar styles: every style ends with that style's texts.
    style.barStyles[2].belowTexts = {column(7, 0, QStringLiteral("完成"))};
    // The source is itself an element of the array being changed. Two left texts from the first
    // call and one new text below must arrive in each bar, those after element 2 included, so
    // overwriting the array may not lose the source's texts midway.
    style.SetAllBarTexts(style.barStyles[2]);
    for (const TGanttgraStyle &bar : style.barStyles) {
        EXPECT_EQ(bar.leftTexts.size(), 2u);
        EXPECT_EQ(bar.belowTexts.size(), 1u);
    }
}

TEST(GanttRowStyle, LegendKindsShowTheirBarStyles)
{
    TGanttRowStyle style;
    // Numbers start at 10 so that bar 0 cannot be mistaken for a default bar style, whose value is
    // 0.
    for (size_t i = 0; i < 8; ++i)
        style.barStyles[i].fourthValue = int(i) + 10;
    // Kinds 0 and 2 share bar 0, kind 1 uses bar 1, and kinds 3 and 4 use bars 2 and 3. Kinds
    // outside 0 to 4 give a default bar style. Kind 3, for example, yields 12, and 12 - 10 is bar
    // 2.
    const std::pair<int, int> table[] = {{0, 10}, {1, 11}, {2, 10}, {3, 12}, {4, 13}, {5, 0}, {-1, 0}};
    for (const auto &[kind, fourthValue] : table) {
        SCOPED_TRACE(kind);
        const TGanttgraStyle legend(style, kind);
        EXPECT_EQ(legend.fourthValue, fourthValue);
        if (fourthValue != 0)
            EXPECT_TRUE(legend.IsEqual(style.barStyles[size_t(fourthValue - 10)]));
        else
            EXPECT_TRUE(legend.IsEqual(TGanttgraStyle()));
    }
}
