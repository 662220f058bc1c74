/*
 * Checks a list of stacked bands, the column they form, and the band area a document offers. The
 * fixture's two bands fill y 80 to 180 and 180 to 230, and most expected numbers follow from those
 * edges. Hit testing, list edits, saved records and drawing are tested on the list and the band
 * alone; the last test goes through a document and its view mode. The record tests also check the
 * reader's position, which shows how much was consumed.
 */
#include "network/PertgraTestAccess.h"
#include "support/RecordBytes.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// The other fields keep their defaults. SetHeight refuses too small a value such as 5.9, and the
// band would then stay at the default 100.
Tfenzu Band(double height, bool separator = true)
{
    Tfenzu band;
    band.SetHeight(height);
    band.separatorShown = separator;
    return band;
}

// Bands of 100 and 50 under an origin y of 80, the column 40 wide from x 10.
class Bands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.SetOrigin(TPosition2D(10, 80));
        list.SetColumnWidth(40);
        list.AddBand(Band(100));
        list.AddBand(Band(50));
    }

    // Declared before the list so that the resolution is already fixed when the list is
    // constructed, as its default origin is a millimetre distance in screen pixels.
    const dpi::ScopedScreenDpi at96 {96};
    Tfenzuarray list;
};

TEST_F(Bands, DefaultsOfABandAndTheList)
{
    const Tfenzu band;
    EXPECT_DOUBLE_EQ(band.height, 100.0);
    EXPECT_EQ(band.text, QStringLiteral("说明"));
    EXPECT_EQ(band.font.Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(band.font.Font().size(), 10);
    EXPECT_TRUE(band.separatorShown);
    const Tfenzuarray fresh;
    EXPECT_DOUBLE_EQ(fresh.GetOrigin().x, MmToScreenPixels(5.0));
    EXPECT_DOUBLE_EQ(fresh.GetOrigin().y, MmToScreenPixels(20.0));
    EXPECT_DOUBLE_EQ(fresh.GetColumnWidth(), 0.0);
}

TEST_F(Bands, BandsAndSeparatorsUnderAY)
{
    // The shared edge at 180 belongs to the upper band, and the origin y of 80 counts as band 0.
    // 79 lies above the column and 231 below its end at 230, so both give -1.
    for (auto [y, band] : {std::pair {180.0, 0}, {181.0, 1}, {230.0, 1}, {231.0, -1}, {79.0, -1}, {80.0, 0}}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(list.BandAtY(80, y), band);
    }
    EXPECT_EQ(list.BandAtPoint(TPosition2D(30, 181), list.GetOrigin()), 1);
    // The column spans x 10 to 50, and its right edge is already outside.
    EXPECT_EQ(list.BandAtPoint(TPosition2D(50, 181), list.GetOrigin()), -1);
    EXPECT_DOUBLE_EQ(list.GetBandTop(1, list.GetOrigin()), 180);
    // Index 2 is one past the last band; -1 means no such band here, not a position.
    EXPECT_DOUBLE_EQ(list.GetBandTop(2, list.GetOrigin()), -1);

    // A separator lies on the lower edge of its band and is hit less than 5 pixels away on either
    // side: 175.1 and 184.9 reach the one at 180, 175 and 185 do not, and 226 reaches the one at
    // 230.
    for (auto [y, band] : {std::pair {175.1, 0}, {184.9, 0}, {185.0, -1}, {226.0, 1}, {175.0, -1}}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(list.SeparatorAtY(list.GetOrigin(), y), band);
    }
    Tfenzu hidden = list.GetBand(0);
    hidden.separatorShown = false;
    // The flag was changed on a copy, so the list sees it only once the band is set back. A hidden
    // separator cannot be hit, even exactly on its line.
    list.SetBand(0, hidden);
    EXPECT_EQ(list.SeparatorAtY(list.GetOrigin(), 180), -1);
}

TEST_F(Bands, ListOperationsIgnoreIndexesOutsideTheList)
{
    Tfenzu band;
    band.SetHeight(5.9);
    // A refused height leaves the previous one in place.
    EXPECT_DOUBLE_EQ(band.height, 100.0);
    band.SetHeight(6.0);
    EXPECT_DOUBLE_EQ(band.height, 6.0);

    list.RemoveBand(-1);
    list.RemoveBand(2);
    list.SetBand(2, band);
    list.SetBandHeight(-1, 70);
    EXPECT_EQ(list.GetCount(), 2);
    // An index equal to the count appends, so with two bands 2 is valid and 3 is ignored.
    list.InsertBand(3, band);
    EXPECT_EQ(list.GetCount(), 2);
    list.InsertBand(2, band);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_DOUBLE_EQ(list.GetBand(2).height, 6.0);
    list.InsertBand(0, Band(33));
    EXPECT_DOUBLE_EQ(list.GetBand(0).height, 33.0);
    list.RemoveBand(0);
    EXPECT_DOUBLE_EQ(list.GetBand(0).height, 100.0);
}

TEST_F(Bands, ListRecordRoundTripsAndOldVersionsRead)
{
    Tfenzu named = Band(64, false);
    named.text = QStringLiteral("基础工程");
    named.printColor = 0x123456;
    named.reserved = 9;
    list.AddBand(named);
    ByteReader in(savedBytes(list));
    Tfenzuarray read;
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(list));
    // Together the two checks show that loading consumed exactly the bytes that saving wrote.
    EXPECT_FALSE(in.pastEnd());
    EXPECT_TRUE(in.atEnd());

    // A list record below version 2 leaves the list as it was.
    ByteWriter old;
    old.writeInt32(1);
    old.writeDouble(99);
    ByteReader oldIn(old.take());
    read.LoadFromFile(oldIn);
    EXPECT_TRUE(read.IsEqual(list));
    // Four bytes are the version number alone; the double after it stays unread.
    EXPECT_EQ(oldIn.position(), 4);
}

TEST(BandRecord, VersionsOutsideTwoToFourReadNothingMore)
{
    // 5 and 1 lie just outside the accepted range on either side. The double that follows must
    // stay unread and the band must keep its defaults.
    for (int version : {5, 1}) {
        SCOPED_TRACE(version);
        ByteWriter out;
        out.writeInt32(version);
        out.writeDouble(42);
        ByteReader in(out.take());
        Tfenzu band;
        band.LoadFromFile(in);
        EXPECT_TRUE(band.IsEqual(Tfenzu()));
        EXPECT_EQ(in.position(), 4);
    }
}

TEST(BandRecord, VersionThreeTextIsACodePageString)
{
    // The writes follow the record's field order: the version, four doubles of which the third is
    // the height, the text, the font, the reserved number, the print colour and one byte for the
    // separator.
    ByteWriter out;
    out.writeInt32(3);
    out.writeDouble(1);
    out.writeDouble(2);
    out.writeDouble(77);
    out.writeDouble(0);
    WriteByteString(out, codepage::fromUnicode(QStringLiteral("主体结构")));
    TLcFont font;
    font.SetFont(QStringLiteral("黑体"), 12, 0xFF);
    font.SaveToFile(out);
    out.writeInt32(3);
    out.writeInt32(0x0000FF);
    out.writeByte(0);
    ByteReader in(out.take());
    Tfenzu band;
    band.LoadFromFile(in);
    EXPECT_DOUBLE_EQ(band.height, 77);
    EXPECT_EQ(band.text, QStringLiteral("主体结构"));
    EXPECT_TRUE(band.font == font);
    EXPECT_EQ(band.reserved, 3);
    EXPECT_EQ(band.printColor, 0xFF);
    EXPECT_FALSE(band.separatorShown);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

TEST_F(Bands, DrawsTheColumnBorderTextsAndSeparators)
{
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 7, 100, 100);
    Tfenzu named = list.GetBand(1);
    named.text = QStringLiteral("安装");
    named.printColor = 0x00AA00;
    list.SetBand(1, named);
    list.Draw(list.GetOrigin(), 100.0, 500, 0.5, 0x0000FF, mode);

    const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 3u);
    // The column border runs down the frame height; each separator to the right end.
    EXPECT_EQ(lines[0].args, (std::vector<int> {50, 80, 50, int(MmToScreenPixels(100) + 80)}));
    // The separators start at the column's left edge and lie at 80 + 100 = 180 and 180 + 50 = 230.
    EXPECT_EQ(lines[1].args, (std::vector<int> {10, 180, 500, 180}));
    EXPECT_EQ(lines[2].args, (std::vector<int> {10, 230, 500, 230}));
    EXPECT_EQ(lines[0].pen.color, 0x0000FF);
    EXPECT_EQ(lines[0].pen.width, 1);
    // Stays false when the text is never drawn, so a missing record fails the test as well as a
    // wrong colour.
    bool printed = false;
    for (const TCanvasRecord &text : canvas.records())
        if (text.text == QStringLiteral("安装"))
            printed = text.font.color() == 0x00AA00 && text.backgroundTransparent;
    EXPECT_TRUE(printed);

    canvas.clear();
    // A width this close to zero counts as no column, and then the separators and texts are left
    // out too.
    list.SetColumnWidth(5e-9);
    list.Draw(list.GetOrigin(), 100.0, 500, 0.5, 0x0000FF, mode);
    EXPECT_TRUE(canvas.records().empty());
}

TEST(DocumentBands, AColumnOfWidthZeroHasNoBandArea)
{
    const dpi::ScopedScreenDpi at96 {96};
    Tpertgra doc;
    doc.SetViewMode(TViewMode::TimeScaledNetwork);
    doc.SetNetworkOrigin(TPosition2D(10, 80));
    doc.AddBand(Band(100));
    // No width has been set yet, so even x 11, one pixel right of the origin, is outside the
    // column.
    EXPECT_FALSE(doc.IsInBandArea(TPosition2D(11, 100)));
    EXPECT_EQ(doc.GetBandAtPoint(TPosition2D(11, 100)), -1);
    doc.SetBandColumnWidth(40);
    EXPECT_TRUE(doc.IsInBandArea(TPosition2D(11, 100)));
    EXPECT_EQ(doc.GetBandAtPoint(TPosition2D(11, 100)), 0);
    // The bands and the width stay set; the view mode alone takes the area away.
    for (int mode : {0, 4}) {
        doc.SetViewMode(ViewModeFromFile(mode));
        EXPECT_FALSE(doc.IsInBandArea(TPosition2D(11, 100)));
    }
    // Back in a mode that has the area, so the hidden grid is the only cause of the last result.
    doc.SetViewMode(TViewMode::TimeScaledNetwork);
    ChangeLook(doc, [&](::pertgra &look) { look.gridShown = false; });
    EXPECT_FALSE(doc.IsInBandArea(TPosition2D(11, 100)));
}

} // namespace
