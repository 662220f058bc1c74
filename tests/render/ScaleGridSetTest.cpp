/*
 * These tests pin the saved form of the scale grid settings and the way a set of grid lines is cut
 * down to a tile. The settings are first saved and read back, then loaded from streams written by
 * hand that hold older or shorter records. Those hand-written loads all go into one object in
 * sequence, so each expectation depends on what the load before it left behind.
 */
#include "support/RecordBytes.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "platform/Dpi.h"
#include "render/ScaleGridSet.h"

#include <gtest/gtest.h>

namespace {

// Each of the five values differs from its default, for example a width of 3 against 1, so a field
// lost in saving or loading shows up in the comparison.
TScaleGridSet Changed()
{
    TScaleGridSet set;
    set.dayAlignment = 1;
    set.dayMode = 0;
    set.projectDaysByMonth = 1;
    set.gridLineWidth = 3;
    set.startEndLines = 0;
    return set;
}

TEST(ScaleGridSet, DefaultsAndRoundTrip)
{
    const TScaleGridSet fresh;
    EXPECT_EQ(fresh.dayAlignment, 0);
    EXPECT_EQ(fresh.dayMode, 2);
    EXPECT_EQ(fresh.projectDaysByMonth, 0);
    EXPECT_EQ(fresh.gridLineWidth, 1);
    EXPECT_EQ(fresh.startEndLines, 1);
    ByteReader in(savedBytes(Changed()));
    TScaleGridSet read;
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(Changed()));
    EXPECT_TRUE(in.atEnd());
}

TEST(ScaleGridSet, ShortListsAndOldVersions)
{
    // Version 0 reads no flag list and keeps the flag.
    ByteWriter zero;
    zero.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {1, 1, 1, 5}, zero);
    TScaleGridSet set = Changed();
    ByteReader zeroIn(zero.take());
    // The fourth integer of the list is the line width, so 5 replaces the 3 that Changed() set.
    set.LoadFromFile(zeroIn);
    EXPECT_EQ(set.startEndLines, 0);
    EXPECT_EQ(set.gridLineWidth, 5);
    EXPECT_TRUE(zeroIn.atEnd());

    // Three integers keep the width; an empty flag list sets the flag.
    ByteWriter three;
    three.writeInt32(1);
    TLcFile::WriteIntList(std::vector<int> {7, 8, 9}, three);
    TLcFile::WriteBoolList(std::vector<bool> {}, three);
    ByteReader threeIn(three.take());
    // The width of 5 left by the version 0 load survives here because the list ends after three
    // integers, while the flag goes from 0 to 1.
    set.LoadFromFile(threeIn);
    EXPECT_EQ(set.dayAlignment, 7);
    EXPECT_EQ(set.dayMode, 8);
    EXPECT_EQ(set.projectDaysByMonth, 9);
    EXPECT_EQ(set.gridLineWidth, 5);
    EXPECT_EQ(set.startEndLines, 1);

    ByteWriter negative;
    negative.writeInt32(-1);
    ByteReader negativeIn(negative.take());
    // Nothing follows the version number -1, and the alignment of 7 from the previous load has to
    // stay.
    set.LoadFromFile(negativeIn);
    EXPECT_EQ(set.dayAlignment, 7);
}

TEST(GridLine, ClipKeepsEdgesAndDuplicates)
{
    const dpi::ScopedScreenDpi at96 {96};
    TGridLine lines;
    lines.SetSpan(10, 50);
    const double left = ScreenPixelsToMm(100);
    const double right = ScreenPixelsToMm(200);
    // The positions are one outside each side, one on each edge and a pair of equal ones between,
    // so four of the six remain. The edges count as inside.
    for (double x : {left - 1, left, left + 5, left + 5, right, right + 1}) {
        lines.AddDashedLine(x);
        lines.AddDivisionLine(x);
    }
    TGridLine tile = lines;
    tile.ClipToRect(100, 0, 200, int(MmToScreenPixels(30)));
    EXPECT_EQ(tile.gridLines, (std::vector<double> {left, left + 5, left + 5, right}));
    EXPECT_EQ(tile.divisionLines, tile.gridLines);
    EXPECT_DOUBLE_EQ(tile.top, 10);
    // At 96 dpi 30 mm is 113.39 pixels, cut to 113, which is 29.90 mm. The expected height is
    // therefore about 19.90 mm, not 20.
    EXPECT_NEAR(tile.height, ScreenPixelsToMm(int(MmToScreenPixels(30))) - 10, 1e-12);
    EXPECT_EQ(lines.gridLines.size(), 6u);

    // A tile below the span clips to no height.
    TGridLine below = lines;
    below.ClipToRect(100, int(MmToScreenPixels(70)), 200, int(MmToScreenPixels(90)));
    EXPECT_LE(below.height, 0.0);
}

} // namespace
