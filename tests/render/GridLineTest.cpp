/*
 * Checks how a scale grid set is stored and read back, and how vertical grid lines are collected,
 * clipped and drawn. Line positions are held in millimetres while drawing and clipping work in
 * pixels, so several tests fix the screen at 96 dpi, where 25.4 mm is 96 pixels. Drawing goes
 * through Tpertgrid, once onto a single canvas and once onto tiles, and the last test lets the
 * grid compute the span itself.
 */
#include "render/GridLine.h"

#include "ScaleRowFixture.h"
#include "foundation/LcFile.h"
#include "render/CacheMeta.h"

#include <gtest/gtest.h>

namespace {

struct GridSetCase
{
    const char *what;
    std::int32_t version;
    std::vector<int> ints;
    std::vector<bool> flags;
    TScaleGridSet expected;
};

// The first four arguments follow the order of the stored integers; the last one is stored apart,
// in the flag list.
TScaleGridSet values(int alignment, int dayMode, int byMonth, int width, int startEnd)
{
    TScaleGridSet set;
    set.dayAlignment = alignment;
    set.dayMode = dayMode;
    set.projectDaysByMonth = byMonth;
    set.gridLineWidth = width;
    set.startEndLines = startEnd;
    return set;
}

TEST(ScaleGridSetTest, DefaultsAndRoundTrip)
{
    EXPECT_TRUE(TScaleGridSet().IsEqual(values(0, 2, 0, 1, 1)));
    // Each field differs from its default, so one skipped in writing or reading would fail the
    // comparison.
    const TScaleGridSet stored = values(1, 0, 1, 3, 0);
    ByteWriter out;
    stored.SaveToFile(out);
    ByteReader in(out.take());
    TScaleGridSet read;
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(stored));
    EXPECT_TRUE(in.atEnd());
}

TEST(ScaleGridSetTest, ReadsOlderAndShortRecords)
{
    // The set read into starts with width 7 and the start/end flag off.
    const GridSetCase cases[] = {
        {"version 0 keeps the flag", 0, {1, 0, 1, 4}, {true}, values(1, 0, 1, 4, 0)},
        {"three values keep the width", 1, {1, 2, 1}, {true}, values(1, 2, 1, 7, 1)},
        {"an empty flag list sets the flag", 1, {0, 2, 0, 1}, {}, values(0, 2, 0, 1, 1)},
        {"surplus values are dropped", 1, {0, 0, 0, 2, 9}, {false, true}, values(0, 0, 0, 2, 0)},
        {"a negative version reads nothing", -1, {1, 1, 1, 1}, {true}, values(0, 2, 0, 7, 0)},
    };
    for (const GridSetCase &c : cases) {
        ByteWriter out;
        // The record is laid out by hand in the order LoadFromFile reads it: version, integers,
        // flags.
        out.writeInt32(c.version);
        TLcFile::WriteIntList(c.ints, out);
        TLcFile::WriteBoolList(c.flags, out);
        ByteReader in(out.take());
        TScaleGridSet set;
        // Neither value is the default, so a kept value can be told from a reset one: three
        // integers leave the width at 7, and version 0 leaves the flag off although true was
        // stored.
        set.gridLineWidth = 7;
        set.startEndLines = 0;
        set.LoadFromFile(in);
        EXPECT_TRUE(set.IsEqual(c.expected)) << c.what;
    }
}

TEST(GridLineTest, ClipKeepsEdgesDuplicatesAndOrder)
{
    dpi::ScopedScreenDpi screenDpi(96);
    TGridLine lines;
    lines.SetSpan(ScreenPixelsToMm(50), ScreenPixelsToMm(200));
    for (int px : {96, 10, 192, 96, 300})
        lines.AddDashedLine(ScreenPixelsToMm(px));
    lines.AddDivisionLine(ScreenPixelsToMm(192));

    // ClipToRect changes the object it is called on, so each clip starts from a fresh copy.
    TGridLine left = lines;
    left.ClipToRect(0, 0, 96, 100);
    // Both edges of the clip count as inside: 96 stays, twice and in its old place, while 192 and
    // 300 go.
    EXPECT_EQ(left.gridLines, (std::vector<double> {ScreenPixelsToMm(96), ScreenPixelsToMm(10), ScreenPixelsToMm(96)}));
    EXPECT_TRUE(left.divisionLines.empty());
    EXPECT_DOUBLE_EQ(left.top, ScreenPixelsToMm(50));
    // The span runs from 50 to 250 pixels and the clip ends at 100, which leaves 50.
    EXPECT_NEAR(left.height, ScreenPixelsToMm(50), 1e-9);

    TGridLine right = lines;
    right.ClipToRect(96, 0, 192, 1000);
    EXPECT_EQ(
        right.gridLines, (std::vector<double> {ScreenPixelsToMm(96), ScreenPixelsToMm(192), ScreenPixelsToMm(96)}));
    EXPECT_EQ(right.divisionLines, (std::vector<double> {ScreenPixelsToMm(192)}));

    TGridLine below = lines;
    below.ClipToRect(0, 400, 1000, 500);
    // The clip starts at 400, below the span's end at 250, so no positive height may remain.
    EXPECT_LE(below.height, 0.0);
}

// Two tiles side by side, 96 pixels wide, each bound to a canvas of its own.
struct TwoTiles
{
    TwoTiles()
    {
        // A drawing 192 pixels wide cut into 96-pixel tiles gives two, meeting at x = 96.
        layer.BuildTiles(0, 100.0, 100.0, 96, 400, 192, 400);
        for (int i = 0; i < 2; ++i) {
            modes[i].Set(&canvases[i], 0, 100.0, 100.0);
            layer.GetTile(i)->AttachDrawMode(&modes[i]);
        }
    }

    TRecordingCanvas canvases[2];
    TPertDrawMode modes[2];
    TCacheMetaList layer;
};

TEST(GridLineTest, DrawsDashedAndDivisionLinesInFrameColours)
{
    ScaleRowCanvas c;
    Tpertgrid frame;
    TGridLine lines;
    lines.SetSpan(10.0, 0.0);
    lines.AddDashedLine(20.0);
    frame.DrawGridLinesOnCanvas(lines, c.mode);
    // A span without height draws nothing, even though a line has been added.
    EXPECT_TRUE(c.canvas.records().empty());

    lines.SetSpan(10.0, 25.4);
    lines.AddDivisionLine(25.4);
    frame.DrawGridLinesOnCanvas(lines, c.mode);
    const auto strokes = c.canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_FALSE(strokes.empty());
    const TCanvasRecord &division = strokes.back();
    // Pixels are truncated: the top at 10 mm is 37.8 and becomes 37, the bottom at 35.4 mm is
    // 133.8 and becomes 133. Division lines come after the dashed ones, so this is the last
    // stroke.
    EXPECT_EQ(division.args, (std::vector<int> {96, 37, 96, 133}));
    EXPECT_EQ(division.pen.color, 0xB4B400);
    for (std::size_t i = 0; i + 1 < strokes.size(); ++i)
        EXPECT_EQ(strokes[i].pen.color, 0x008080);

    // In print colours both kinds turn black.
    c.canvas.clear();
    c.mode.kind = 9;
    frame.DrawGridLinesOnCanvas(lines, c.mode);
    for (const TCanvasRecord &r : c.canvas.records())
        EXPECT_EQ(r.pen.color, 0);
}

TEST(GridLineTest, TilesDrawAClippedCopyAndALineOnTheirEdgeTwice)
{
    dpi::ScopedScreenDpi screenDpi(96);
    Tpertgrid frame;
    TGridLine lines;
    lines.SetSpan(0.0, 20.0);
    lines.AddDivisionLine(25.4); // 96 px: the shared edge
    lines.AddDivisionLine(12.7); // 48 px: the first tile only
    TwoTiles tiles;
    frame.DrawGridLines(lines, tiles.layer);
    EXPECT_EQ(tiles.canvases[0].recordsOf(QStringLiteral("lineTo")).size(), 2u);
    EXPECT_EQ(tiles.canvases[1].recordsOf(QStringLiteral("lineTo")).size(), 1u);
    // Both lines are still in the source: clipping it in place for one tile could remove lines the
    // next tile needs.
    EXPECT_EQ(lines.divisionLines.size(), 2u);
}

TEST(GridLineTest, SpanStartsBelowTheTopRowsAndReachesThroughTheResourceChart)
{
    dpi::ScopedScreenDpi screenDpi(96);
    FakeScaleDocument document;
    document.resourceChartHeight = 96.0;
    TGridLine lines;
    document.grid.BuildGridLines(TPosition2D(0.0, 36.0), 50.0, document, lines);
    EXPECT_DOUBLE_EQ(lines.top, ScreenPixelsToMm(document.grid.GetTopScaleHeight() + 36.0));
    // The chart height is in pixels, 96 of them being 25.4 mm, while the 50 passed in is already
    // in millimetres.
    EXPECT_DOUBLE_EQ(lines.height, 25.4 + 50.0);
}

} // namespace
