/*
 * Checks the binary records of pen, fill and brush styles: the bytes a save writes, and how a load
 * deals with versions and with lists that are too short or too long. Records are built in memory
 * with ByteWriter and read with ByteReader. The reader's end position is checked along with the
 * values, because records follow one another and a load that took too few or too many bytes would
 * shift whatever comes next.
 */
#include "foundation/LcPenStyle.h"
#include "foundation/LcFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename T> QByteArray recordOf(const T &value)
{
    ByteWriter out;
    value.SaveToFile(out);
    return out.take();
}

// The fields hold values that differ from one another, so two fields swapped in the record are
// noticed.
TLcPenStyle samplePen()
{
    TLcPenStyle pen;
    pen.style = penstyle::psDashDot;
    pen.width = 2.5;
    pen.printColor = 0x123456;
    pen.screenColor = 0x654321;
    return pen;
}

} // namespace

TEST(LcStyleRecords, DefaultRecordsHaveTheirSizesAndReadBackEqual)
{
    const QByteArray pen = recordOf(TLcPenStyle());
    const QByteArray fill = recordOf(TLcBrushStyle());
    const QByteArray brush = recordOf(TLcBrush());
    // Version 4, then three lists with a 4-byte count each: one width of 8, two colours of 4, one
    // style of 4. Together 4 + 12 + 8 + 8 + 4 = 36.
    EXPECT_EQ(pen.size(), 36);
    EXPECT_EQ(fill.size(), 24);
    EXPECT_EQ(brush.size(), 12);

    // Read into objects that differ from the defaults, so every field must come from the file.
    ByteReader penIn(pen);
    TLcPenStyle readPen = samplePen();
    readPen.LoadFromFile(penIn);
    EXPECT_EQ(readPen, TLcPenStyle());
    EXPECT_TRUE(penIn.atEnd());

    ByteReader fillIn(fill);
    TLcBrushStyle readFill;
    readFill.style = brushstyle::bsCross;
    readFill.printColor = 7;
    readFill.screenColor = 8;
    readFill.LoadFromFile(fillIn);
    EXPECT_EQ(readFill, TLcBrushStyle());
    EXPECT_TRUE(fillIn.atEnd());

    ByteReader brushIn(brush);
    TLcBrush readBrush {brushstyle::bsVertical, 0x777777};
    readBrush.LoadFromFile(brushIn);
    EXPECT_EQ(readBrush, TLcBrush());
    EXPECT_TRUE(brushIn.atEnd());
}

TEST(LcStyleRecords, PenRecordLayoutKeepsPrintColourFirst)
{
    ByteReader in(recordOf(samplePen()));
    // The first number is the version; the 1, 2 and 1 further down are the counts in front of the
    // width, colour and style lists.
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readDouble(), 2.5);
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readInt32(), 0x123456);
    EXPECT_EQ(in.readInt32(), 0x654321);
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readInt32(), penstyle::psDashDot);
    EXPECT_TRUE(in.atEnd());
}

TEST(LcPenStyle, WidthsCompareAtEightDecimals)
{
    TLcPenStyle a;
    TLcPenStyle b;
    // A difference of 0.000000001 is below the eighth decimal and counts as equal; the 0.00000002
    // further down is above it.
    b.width = 1.000000001;
    EXPECT_EQ(a, b);
    b.width = 1.00000002;
    EXPECT_FALSE(a == b);
}

TEST(LcPenStyle, ShortListsSetMissingFieldsToZero)
{
    ByteWriter out;
    // The lists hold 2, 1 and 0 values where the pen has 1, 2 and 1 fields. The surplus 9.0 must
    // still be read past, or the 42 at the end would not be found.
    out.writeInt32(0);
    TLcFile::WriteDoubleList({3.0, 9.0}, out); // surplus width dropped
    TLcFile::WriteIntList(std::vector<int> {0x00FF00}, out);
    TLcFile::WriteIntList(std::vector<int> {}, out);
    out.writeInt32(42); // next record

    ByteReader in(out.data());
    TLcPenStyle pen = samplePen();
    pen.LoadFromFile(in);
    EXPECT_EQ(pen.width, 3.0);
    EXPECT_EQ(pen.printColor, 0x00FF00);
    EXPECT_EQ(pen.screenColor, 0); // preset 0, not the default white
    EXPECT_EQ(pen.style, 0);
    EXPECT_EQ(in.readInt32(), 42);
}

TEST(LcPenStyle, NegativeVersionReadsOnlyTheVersion)
{
    ByteWriter out;
    out.writeInt32(-1);
    // A complete record follows the version, so a load that went on reading would succeed and
    // change the pen instead of failing unnoticed.
    out.writeBytes(recordOf(TLcPenStyle()));
    ByteReader in(out.data());
    TLcPenStyle pen = samplePen();
    pen.LoadFromFile(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_EQ(pen, samplePen());
}

TEST(LcBrush, VersionDecidesWhetherTheBrushFollows)
{
    struct Case
    {
        std::int32_t version;
        qsizetype bytesRead;
    };
    // Versions 0 and 1 end after the version number and leave the brush at its defaults. The
    // others, -1 included, read style and colour as well; a negative version does not stop the
    // brush as it stops the pen.
    const Case cases[] = {{0, 4}, {1, 4}, {2, 12}, {3, 12}, {-1, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        ByteWriter out;
        out.writeInt32(c.version);
        out.writeInt32(brushstyle::bsDiagCross);
        out.writeInt32(0x0000FF);
        ByteReader in(out.data());
        TLcBrush brush;
        brush.LoadFromFile(in);
        EXPECT_EQ(in.position(), c.bytesRead);
        if (c.bytesRead == 4)
            EXPECT_EQ(brush, TLcBrush());
        else
            EXPECT_EQ(brush, (TLcBrush {brushstyle::bsDiagCross, 0x0000FF}));
    }
}

TEST(LcBrush, UnversionedRecordIsStyleThenColour)
{
    ByteWriter out;
    out.writeInt32(brushstyle::bsHorizontal);
    out.writeInt32(0x00AA00);
    ByteReader in(out.data());
    TLcBrush brush;
    // The caller must know which form it has: LoadFromFile would take the style in front for a
    // version.
    brush.LoadUnversioned(in);
    EXPECT_EQ(in.position(), 8);
    EXPECT_EQ(brush, (TLcBrush {brushstyle::bsHorizontal, 0x00AA00}));
}

TEST(LcLineStyleNames, NamesAndCodesTranslateBothWays)
{
    const std::pair<const char *, std::int32_t> table[] = {
        {"实线", 0},
        {"破折线", 1},
        {"虚线", 2},
        {"破折线+点", 3},
        {"破折线+点+点", 4},
        {"不绘制", 5},
    };
    for (const auto &[name, code] : table) {
        EXPECT_EQ(LineStyleFromName(QString::fromUtf8(name)), code) << name;
        EXPECT_EQ(LineStyleName(code), QString::fromUtf8(name));
    }
    // An unknown name gives 0, the same code as 实线, so the result does not tell the two apart. An
    // unknown code gives an empty name instead.
    for (const char *other : {"", "实线 ", "dash", "点"})
        EXPECT_EQ(LineStyleFromName(QString::fromUtf8(other)), 0) << other;
    EXPECT_EQ(LineStyleName(6), QString());
    EXPECT_EQ(LineStyleName(-1), QString());
}
