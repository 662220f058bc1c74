/*
 * Checks how a line style record is saved, loaded and turned into a draw colour. The record tests
 * build bytes with ByteWriter and load them into a sample() that differs from the presets in every
 * field, so a field wrongly kept or wrongly overwritten shows up. The last test asks for the
 * colour under several output kinds.
 */
#include "model/PertLineStyle.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TPertLineStyle sample()
{
    TPertLineStyle style;
    style.lineStyle = 3;
    style.width = 4;
    style.screenColor = 0x00FF00;
    style.printColor = 0x0000FF;
    return style;
}

} // namespace

TEST(PertLineStyle, DefaultRecordIsItsSizeAndReadsBackEqual)
{
    // The 28 bytes are a four-byte version and two lists, each with a four-byte count and two
    // four-byte values: 4 + 12 + 12.
    ByteWriter out;
    TPertLineStyle().SaveToFile(out);
    EXPECT_EQ(out.size(), 28);
    ByteReader in(out.data());
    TPertLineStyle read = sample();
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(TPertLineStyle()));
    EXPECT_TRUE(in.atEnd());
}

TEST(PertLineStyle, NegativeVersionReadsOnlyTheVersion)
{
    ByteWriter out;
    out.writeInt32(-5);
    // A complete record follows the -5, so stopping at position 4 proves the reader gave up by
    // choice and not for lack of data.
    TPertLineStyle().SaveToFile(out);
    ByteReader in(out.data());
    TPertLineStyle read = sample();
    read.LoadFromFile(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_TRUE(read.IsEqual(sample()));
}

TEST(PertLineStyle, MissingSlotsTakeTheirPresets)
{
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {}, out);
    TLcFile::WriteIntList(std::vector<int> {0x00AAAA, 0x000001, 77}, out); // surplus dropped
    // Reading 42 back afterwards shows that the surplus 77 was consumed and not left in the
    // stream.
    out.writeInt32(42);
    ByteReader in(out.data());
    TPertLineStyle read = sample();
    read.LoadFromFile(in);
    EXPECT_EQ(read.lineStyle, 1);
    EXPECT_EQ(read.width, 1);
    EXPECT_EQ(read.screenColor, 0x00AAAA);
    EXPECT_EQ(read.printColor, 0x000001);
    EXPECT_EQ(in.readInt32(), 42);

    ByteWriter shortColours;
    shortColours.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {2, 3}, shortColours);
    TLcFile::WriteIntList(std::vector<int> {}, shortColours);
    ByteReader in2(shortColours.data());
    read = sample();
    read.LoadFromFile(in2);
    EXPECT_EQ(read.lineStyle, 2);
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.screenColor, 0);
    EXPECT_EQ(read.printColor, 0);
}

TEST(PertLineStyle, DrawColourIsPrintColourOnlyOffScreen)
{
    const TPertLineStyle style = sample();
    for (int kind : {0, 1, 3, 6, 7, 8, 9}) {
        TPertDrawMode mode;
        mode.Set(nullptr, kind, 100.0, 100.0);
        EXPECT_EQ(style.GetDrawColor(mode), kind >= 6 ? style.printColor : style.screenColor) << kind;
    }
}
