/*
 * These tests check a title bar's sizes, its comparison, its saved record and what it draws. Most
 * start from one filled bar whose two columns differ in length, so the row count and the blank
 * cells are exercised along with the texts. Sizes are in millimetres but rest on pixel counts,
 * which is why the fixture holds the screen at 96 dpi. Drawing is judged by the calls a recording
 * canvas collects.
 */
#include "render/TitleBar.h"

#include "foundation/LcDrawConvert.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

class TitleBarTest : public ::testing::Test
{
protected:
    TTitleBar filled() const
    {
        TTitleBar bar;
        // Three cells on the left and five on the right make five rows, the longer column
        // deciding, and leave two left cells blank.
        bar.SetColumns({codepage::fromUnicode(QStringLiteral("施工单位")), "a", "b"},
            {"1", "2", "3", codepage::fromUnicode(QStringLiteral("开工时间")), "5"});
        return bar;
    }

    dpi::ScopedScreenDpi screenDpi {96};
};

TEST_F(TitleBarTest, SizesAtTheScreenResolution)
{
    TTitleBar bar = filled();
    EXPECT_EQ(bar.GetRowCount(), 5);
    EXPECT_TRUE(bar.IsVisible());
    // This is 300 pixels at 96 dpi. The 1.5875 mm added to the text height below is 6 pixels.
    EXPECT_DOUBLE_EQ(bar.GetWidth(), 79.375);
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 12, 0);
    EXPECT_DOUBLE_EQ(bar.GetRowHeight(font), TextHeightMm(QStringLiteral("工"), font) + 1.5875);
    EXPECT_DOUBLE_EQ(bar.GetHeight(font), 5 * bar.GetRowHeight(font));
    bar.Shown = false;
    EXPECT_EQ(bar.GetWidth(), 0.0);
    EXPECT_FALSE(bar.IsVisible());
    // A bar without cells is not visible either.
    EXPECT_FALSE(TTitleBar().IsVisible());
}

TEST_F(TitleBarTest, EqualityTakesWidthsExactlyAndTheReservedLengthLoosely)
{
    TTitleBar a = filled();
    TTitleBar b = filled();
    EXPECT_TRUE(a.IsEqual(b));
    b.LeftWidth += 1e-12;
    EXPECT_FALSE(a.IsEqual(b));
    // Copying a again removes the width difference, so the next check sees the reserved length
    // alone.
    b = a;
    b.ReservedLength += 1e-9;
    EXPECT_TRUE(a.IsEqual(b));
    b.RightCells[4] = "6";
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(TitleBarTest, RecordKeepsCellBytesAndReadsVersion2LengthsInPixels)
{
    TTitleBar bar = filled();
    // Such bytes would not survive a trip through Unicode, so the record has to carry the cells as
    // they are.
    bar.LeftCells.push_back(QByteArray("\xb9\xa4\xff", 3)); // not a whole GBK text
    bar.ReservedLength = 3.0;
    ByteWriter out;
    bar.SaveToFile(out);
    QByteArray bytes = out.take();
    ByteWriter again;
    TTitleBar().SaveToFile(again);
    ByteWriter fresh;
    TTitleBar().SaveToFile(fresh);
    // Two separate empty bars must give the same bytes, which a field left without a value could
    // upset.
    EXPECT_EQ(again.take(), fresh.take());

    ByteReader in(bytes);
    TTitleBar read;
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(bar));
    EXPECT_TRUE(in.atEnd());

    // The same record as version 2 holding 96 screen pixels.
    QByteArray v2 = bytes;
    // The record starts with its version as a little-endian integer, so changing the first byte is
    // enough. The last eight bytes are the reserved length, replaced below by a count of pixels:
    // 96 pixels at 96 dpi are 25.4 mm.
    v2[0] = 2;
    const double pixels = 96.0;
    v2.replace(v2.size() - 8, 8, QByteArray(reinterpret_cast<const char *>(&pixels), 8));
    ByteReader in2(v2);
    read.LoadFromFile(in2);
    EXPECT_DOUBLE_EQ(read.ReservedLength, 25.4);

    ByteWriter old;
    old.writeInt32(1);
    old.writeInt32(9);
    ByteReader in1(old.take());
    TTitleBar kept = filled();
    // A version 1 record leaves the bar as it was, cells included.
    kept.LoadFromFile(in1);
    EXPECT_TRUE(kept.IsEqual(filled()));
}

TEST_F(TitleBarTest, DrawsRowsWithBlankCellsLinesAndClippedTexts)
{
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    TTitleBar bar = filled();
    bar.LeftCells[0] = codepage::fromUnicode(QStringLiteral("施工单位施工单位施工单位施工单位施工单位"));
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 9, 0xFF);
    // 10 mm high (37.8 px), 100 mm wide at (0, 0): the left column is 100 px wide.
    bar.Draw(TPosition2D(0.0, 0.0), 10.0, 100.0, font, mode);
    const auto texts = canvas.recordsOf(QStringLiteral("textRect"));
    // Five rows in two columns give ten texts, the left column first: 0 to 4 are left cells and 5
    // to 9 right ones. The missing left cells 3 and 4 are written as a single space.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[3].text, QStringLiteral(" "));
    EXPECT_EQ(texts[4].text, QStringLiteral(" "));
    EXPECT_EQ(texts[5].text, QStringLiteral("1"));
    EXPECT_EQ(texts[8].text, QStringLiteral("开工时间"));
    EXPECT_EQ(texts[0].args[0], 1);
    EXPECT_EQ(texts[0].args[2], 101);
    // Without NoClip the twenty characters of the first cell are cut at the column's edge.
    EXPECT_EQ(texts[0].flags & textflags::NoClip, 0u);
    EXPECT_EQ(texts[0].font.color(), 0xFF);
    // Four row lines and the right edge per column.
    const auto strokes = canvas.recordsOf(QStringLiteral("lineTo"));
    // Each column adds five strokes, so 4 and 9 are the right edges. The coordinates are cut to
    // whole pixels: 37.8 becomes 37 and 377.95 becomes 377.
    ASSERT_EQ(strokes.size(), 10u);
    EXPECT_EQ(strokes[4].args, (std::vector<int> {100, 0, 100, 37}));
    EXPECT_EQ(strokes[9].args, (std::vector<int> {377, 0, 377, 37}));

    // The earlier records are dropped so that the hidden bar's draw is judged alone.
    canvas.clear();
    bar.Shown = false;
    bar.Draw(TPosition2D(0.0, 0.0), 10.0, 100.0, font, mode);
    EXPECT_TRUE(canvas.records().empty());
}

} // namespace
