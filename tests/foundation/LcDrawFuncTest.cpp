/*
 * Runs the drawing helpers against a canvas that records its calls, then compares recorded
 * arguments, pens, flags and clip regions with exact numbers. The fixture fixes the screen at 96
 * dpi, so a length built with mm() lands on a known pixel. Tests that lay out text call
 * useFixedMeasure() first, which frees the expected positions from the installed fonts. Where
 * shapes share a test, clear() must empty the record between them, because lines() returns all
 * segments gathered so far. Real pixels and QPicture playback are checked on painter and picture
 * canvases instead.
 */
#include "foundation/LcDrawFunc.h"

#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/PictureCanvas.h"
#include "platform/RecordingCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>

using LccbDrawfunc::TCrtRectRgnmm;
using LccbDrawfunc::TCrtRgnmmLpToDp;

namespace {

// The dpi guard is declared before the canvas, so it is in force when the canvas is built and is
// released only after the canvas has gone.
class DrawFunc : public ::testing::Test
{
protected:
    dpi::ScopedScreenDpi screen {96};
    TRecordingCanvas canvas;

    // Every character measures 25 pixels, every line 20.
    void useFixedMeasure()
    {
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 25; }, 20);
    }

    std::vector<std::vector<int>> lines() const
    {
        std::vector<std::vector<int>> found;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            found.push_back(r.args);
        return found;
    }
};

// 25.4 mm at 96 dpi is 96 pixels; these choose whole pixels.
double mm(double pixels)
{
    return pixels / 96.0 * 25.4;
}

} // namespace

TEST_F(DrawFunc, GuardOnAnUnclippedCanvasLeavesItUnclipped)
{
    {
        TCrtRgnmmLpToDp guard(&canvas, regionmode::And, mm(10), mm(10), mm(50), mm(40));
        ASSERT_TRUE(canvas.clipRegion().has_value());
        EXPECT_EQ(canvas.clipRegion()->boundingRect(), QRect(10, 10, 40, 30));
    }
    // The guard found no region when it was built, so it must put back none at all; an empty or
    // full-size region would fail here.
    EXPECT_FALSE(canvas.clipRegion().has_value());
}

TEST_F(DrawFunc, NestedGuardsNarrowAndRestoreInReverseOrder)
{
    const QRegion outer(0, 0, 200, 200);
    canvas.selectClipRegion(outer);
    {
        TCrtRgnmmLpToDp first(&canvas, regionmode::And, TIntRect {10, 10, 100, 100});
        EXPECT_EQ(*canvas.clipRegion(), QRegion(10, 10, 90, 90));
        {
            // And keeps the overlap: 10..100 with 50..150 across, 10..100 with 0..60 down, which
            // leaves 50..100 by 10..60.
            TCrtRectRgnmm second(&canvas, regionmode::And, mm(50), mm(0), mm(150), mm(60));
            EXPECT_EQ(*canvas.clipRegion(), QRegion(50, 10, 50, 50));
        }
        EXPECT_EQ(*canvas.clipRegion(), QRegion(10, 10, 90, 90));
    }
    EXPECT_EQ(*canvas.clipRegion(), outer);
}

TEST_F(DrawFunc, MappedGuardFollowsTheMappingAndTheUnmappedOneDoesNot)
{
    SetZoomMapMode(&canvas, 200, 200);
    {
        TCrtRgnmmLpToDp mapped(&canvas, regionmode::And, mm(10), mm(10), mm(20), mm(20));
        // Edges 10 and 20 pass through the 200 percent mapping to 20 and 40, so the side is 20.
        // The next guard gets the same millimetres under the same mapping and stays at 10..20.
        EXPECT_EQ(canvas.clipRegion()->boundingRect(), QRect(20, 20, 20, 20));
    }
    {
        TCrtRectRgnmm unmapped(&canvas, regionmode::And, mm(10), mm(10), mm(20), mm(20));
        EXPECT_EQ(canvas.clipRegion()->boundingRect(), QRect(10, 10, 10, 10));
    }
    EXPECT_FALSE(canvas.clipRegion().has_value());
}

TEST_F(DrawFunc, GuardsAndRoutinesWithoutACanvasDoNothing)
{
    // The guard lives to the end of the test, so its destructor meets the null canvas too. The
    // mode is used without Set ever being called.
    TCrtRgnmmLpToDp guard(nullptr, regionmode::And, 0, 0, 10, 10);
    TPertDrawMode mode;
    DrawZoomedFocusRect({0, 0}, {10, 10}, mode);
    DrawCentredLabelMm(0, 10, 0, 5, QStringLiteral("x"), TLcFont(), 0, mode);
    DrawWaveLine(nullptr, 2, 0, 0, 40, 0);
    EXPECT_FALSE(CombineClipRectMm(nullptr, regionmode::And, 0, 0, 1, 1).has_value());
}

TEST_F(DrawFunc, WrapTextLinesInEqualSlicesAndGreedily)
{
    useFixedMeasure();
    QStringList lines;
    // Ten characters take 250 pixels, 25 on average, so 100 / 25 = 4 go into a slice and the last
    // line gets the two left over. The 1 asks for equal slices, the 0 below for greedy filling.
    WrapTextLines(&canvas, QStringLiteral("abcdefghij"), 100, 1, lines);
    EXPECT_EQ(lines, QStringList({"abcd", "efgh", "ij"}));

    // "ab" is exactly 50 wide: the second character already starts a new line.
    WrapTextLines(&canvas, QStringLiteral("abcd"), 50, 0, lines);
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d"}));
    // One pixel more and a pair fits: a line has to be strictly narrower than the width.
    WrapTextLines(&canvas, QStringLiteral("abcd"), 51, 0, lines);
    EXPECT_EQ(lines, QStringList({"ab", "cd"}));
    // A character wider than the width forms a line by itself.
    WrapTextLines(&canvas, QStringLiteral("abc"), 10, 0, lines);
    EXPECT_EQ(lines, QStringList({"a", "b", "c"}));

    // A width of zero leaves the caller's list as it was, while an empty text with a real width
    // replaces it by one empty line.
    lines = QStringList({"kept"});
    WrapTextLines(&canvas, QStringLiteral("abcd"), 0, 0, lines);
    EXPECT_EQ(lines, QStringList({"kept"}));
    WrapTextLines(&canvas, QString(), 10, 0, lines);
    EXPECT_EQ(lines, QStringList({QString()}));
}

TEST_F(DrawFunc, EqualSlicesOfATinyWidthStayOneCharacterEach)
{
    useFixedMeasure();
    QStringList lines;
    // The width divided by 25 pixels a character is next to nothing. A slice length of zero would
    // never use up the text, so one character is the least.
    WrapTextLines(&canvas, QStringLiteral("abc"), 1e-300, 1, lines);
    EXPECT_EQ(lines, QStringList({"a", "b", "c"}));
}

TEST_F(DrawFunc, WrappedTextHeightCountsLinesAndGaps)
{
    useFixedMeasure();
    QStringList lines;
    // Three lines of 20 pixels are 60 / 96 * 25.4 = 15.875 mm. The two gaps between them add 1.0
    // mm each, which makes 17.875; no gap follows the last line.
    EXPECT_DOUBLE_EQ(
        WrappedTextHeightMm(&canvas, QStringLiteral("abcdefghij"), mm(100), TLcFont(), 1.0, 1, lines), 17.875);
    EXPECT_EQ(lines.size(), 3);
    lines = QStringList({"a", "b"});
    EXPECT_DOUBLE_EQ(WrappedTextHeightMm(&canvas, QStringLiteral("abcdefghij"), 0.0, TLcFont(), 1.0, 1, lines), 0.0);
    EXPECT_EQ(lines.size(), 2);
}

TEST_F(DrawFunc, Shapes)
{
    // At width 2 the wave steps 6 pixels and swings 4 to either side of y 50. The list opens with
    // a segment of no length at the start point, and the last step is cut from 6 pixels to 4 so
    // that the wave ends at 40.
    DrawWaveLine(&canvas, 2, 0, 50, 40, 50);
    EXPECT_EQ(lines(),
        (std::vector<std::vector<int>> {{0, 50, 0, 50}, {0, 50, 6, 46}, {6, 46, 12, 50}, {12, 50, 18, 54},
            {18, 54, 24, 50}, {24, 50, 30, 46}, {30, 46, 36, 50}, {36, 50, 40, 50}}));
    EXPECT_EQ(canvas.pen().width, 2);

    canvas.clear();
    // A gap of 0 still leaves one pixel between dashes of 2, so they start at 0, 3, 6 and 9. The
    // last one is drawn whole and ends at 11, past the given 10.
    DrawDottedLineH(&canvas, 0, 10, 5, 2, 0);
    EXPECT_EQ(lines(), (std::vector<std::vector<int>> {{0, 5, 2, 5}, {3, 5, 5, 5}, {6, 5, 8, 5}, {9, 5, 11, 5}}));
    EXPECT_EQ(canvas.pen().width, 2);
    EXPECT_EQ(canvas.pen().style, 0);

    canvas.clear();
    DrawDottedLineV(&canvas, 4, 0, 5, 1, 2);
    EXPECT_EQ(lines(), (std::vector<std::vector<int>> {{4, 0, 4, 1}, {4, 3, 4, 4}}));
}

TEST_F(DrawFunc, WaveLineOfWidthZeroStillEnds)
{
    // A step that shrank to nothing along with the width would never get to x 20.
    DrawWaveLine(&canvas, 0, 0, 10, 20, 10);
    EXPECT_EQ(lines().back(), (std::vector<int> {18, 10, 20, 10}));
}

TEST_F(DrawFunc, DottedLineWithANegativeGapStillMovesOn)
{
    // Dash plus gap would be 1 - 5 = -4 and walk away from the end. Four dashes from 0 to 3 mean a
    // step of one pixel, end included.
    DrawDottedLineH(&canvas, 0, 3, 0, 1, -5);
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(DrawFunc, StyledLineKeepsTheCanvasPenUnlessSolid)
{
    const TCanvasPen own {0x123456, 3, 1, TPenMode::Xor, false};
    canvas.setPen(own);
    DrawStyledLine(&canvas, 0, 0, 10, 0, 2, 0, 0xFF);
    // The record holds the pen in use while drawing, here the temporary dotted one with its width
    // of 0 raised to 1. The canvas itself has its own pen back.
    const TCanvasRecord dotted = canvas.records().back();
    EXPECT_EQ(dotted.pen, (TCanvasPen {0xFF, 1, 2, TPenMode::Copy, true}));
    EXPECT_EQ(canvas.pen(), own);

    // Style 0 is solid, and its pen stays on the canvas. Code that needs its earlier pen
    // afterwards has to set it again.
    DrawStyledLine(&canvas, 0, 0, 10, 0, 0, 4, 0xFF);
    EXPECT_EQ(canvas.pen(), (TCanvasPen {0xFF, 4, 0, TPenMode::Copy, false}));
}

TEST_F(DrawFunc, RectangleHelpers)
{
    struct Case
    {
        TIntRect a;
        TIntRect b;
        TIntRect united;
    };
    // An empty rectangle counts as nothing, so {0, 0, 0, 0} does not pull the union to the origin.
    // A single pixel there does count and stretches it to {0, 0, 10, 10}.
    const Case cases[] = {
        {{0, 0, 0, 0}, {5, 5, 10, 10}, {5, 5, 10, 10}},
        {{5, 5, 10, 10}, {0, 0, 0, 0}, {5, 5, 10, 10}},
        {{0, 0, 1, 1}, {5, 5, 10, 10}, {0, 0, 10, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UniteRects(c.a, c.b), c.united);
    // Only the axis without extent grows, one to each side: x 3..3 becomes 2..4, y 4..9 stays.
    EXPECT_EQ(InflateEmptyRect({3, 4, 3, 9}), (TIntRect {2, 4, 4, 9}));
    EXPECT_EQ(InflateEmptyRect({3, 4, 3, 4}), (TIntRect {2, 3, 4, 5}));
    EXPECT_EQ(InflateEmptyRect({1, 2, 3, 4}), (TIntRect {1, 2, 3, 4}));
    // At the ends of the int range the rectangle grows only inwards.
    EXPECT_EQ(InflateEmptyRect({INT_MIN, INT_MAX, INT_MIN, INT_MAX}), (TIntRect {INT_MIN, INT_MAX - 1, INT_MIN + 1, INT_MAX}));
    EXPECT_EQ(InflateEmptyRect({INT_MAX, INT_MIN, INT_MAX, INT_MIN}), (TIntRect {INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1}));
}

TEST_F(DrawFunc, ZoomMapMode)
{
    // The extents round to 100 by 100, yet the mode is Anisotropic, since 100.0001 is not taken
    // for 100. Only the plain 100 by 100 below brings back Text mode.
    SetZoomMapMode(&canvas, 100, 100.0001);
    EXPECT_EQ(canvas.mapMode(), TMapMode::Anisotropic);
    EXPECT_EQ(canvas.windowExtent(), QSize(100, 100));
    EXPECT_EQ(canvas.viewportExtent(), QSize(100, 100));

    SetZoomMapMode(&canvas, 150, 50);
    EXPECT_EQ(canvas.toDevice(QPointF(10, 10)), QPointF(15, 5));

    SetZoomMapMode(&canvas, 100, 100);
    EXPECT_EQ(canvas.mapMode(), TMapMode::Text);
    EXPECT_TRUE(canvas.transform().isIdentity());
}

TEST_F(DrawFunc, FocusRectangleIsNormalisedAndZoomed)
{
    DrawFocusRectangle(&canvas, 20.7, 30.2, 5.9, 8.5);
    EXPECT_EQ(canvas.records().back().args, (std::vector<int> {5, 8, 20, 30}));
    EXPECT_EQ(canvas.brush().color, 0xFFFFFF);
    EXPECT_EQ(canvas.textColor(), 0);

    TPertDrawMode mode;
    // Zoom is 200 across and 50 down: x 4 and 10 become 8 and 20, y 20 and 40 become 10 and 20.
    // The 3 does not shift the result.
    mode.Set(&canvas, 3, 200, 50);
    DrawZoomedFocusRect({10, 40}, {4, 20}, mode);
    EXPECT_EQ(canvas.records().back().args, (std::vector<int> {8, 10, 20, 20}));
}

TEST(DrawFuncPixels, FocusRectangleTwiceRestoresThePixels)
{
    TPainterCanvas canvas(QSize(40, 40), 96, 96);
    canvas.setBrush({0x00FF00, 0});
    canvas.rectangle({4, 4, 30, 30});
    canvas.finish();
    const QImage before = *canvas.image();
    DrawFocusRectangle(&canvas, 35, 35, 2, 2);
    canvas.finish();
    // Without this check a routine that draws nothing would pass the test.
    EXPECT_NE(*canvas.image(), before);
    DrawFocusRectangle(&canvas, 2, 2, 35, 35);
    canvas.finish();
    EXPECT_EQ(*canvas.image(), before);
}

TEST_F(DrawFunc, OutlineAndTriangle)
{
    DrawRectOutline(&canvas, 1.9, 2, 10, 20.5);
    EXPECT_EQ(
        lines(), (std::vector<std::vector<int>> {{1, 2, 10, 2}, {10, 2, 10, 20}, {10, 20, 1, 20}, {1, 20, 1, 2}}));
    DrawTriangle(&canvas, 0.5, 0, 10, 0.9, 5, 8.7);
    EXPECT_EQ(canvas.records().back().op, QStringLiteral("polygon"));
    EXPECT_EQ(canvas.records().back().args, (std::vector<int> {0, 0, 10, 0, 5, 8}));
}

TEST_F(DrawFunc, TextLinesLayouts)
{
    useFixedMeasure();
    const QStringList three({"one", "two", "six"});
    // Aligned to the bottom, the lines are drawn from last to first: the last ends at 100, and
    // each one above ends 20 + 5 pixels higher, at 75 and 50.
    DrawTextLines(&canvas, three, {0, 0, 200, 100}, 5, 1, 2, false, true);
    std::vector<TCanvasRecord> drawn = canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, QStringLiteral("six"));
    EXPECT_EQ(drawn[0].args[3], 100);
    EXPECT_EQ(drawn[1].args[3], 75);
    EXPECT_EQ(drawn[2].text, QStringLiteral("one"));
    EXPECT_EQ(drawn[2].args[3], 50);
    EXPECT_EQ(drawn[0].flags, textflags::Center | textflags::WordBreak | textflags::Bottom);
    EXPECT_EQ(drawn[0].brush.style, 1);
    EXPECT_TRUE(drawn[0].backgroundTransparent);

    canvas.clear();
    DrawTextLines(&canvas, three, {0, 0, 200, 100}, 0, 2, 1, true, false);
    drawn = canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_EQ(drawn.size(), 3u);
    // Centred by the first line's height only: (0 + 100 - 3 * 20) / 2.
    EXPECT_EQ(drawn[0].args[1], 20);
    EXPECT_LT(drawn[0].args[1], drawn[1].args[1]);
    EXPECT_EQ(drawn[0].flags, textflags::Right | textflags::SingleLine | textflags::NoClip | textflags::WordBreak);

    canvas.clear();
    DrawTextLines(&canvas, QStringList(), {0, 0, 200, 100}, 0, 0, 0, false, false);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(DrawFunc, TextCentredByItsExpectedLines)
{
    useFixedMeasure();
    // 6 characters are 150 pixels: two lines of 20 in a rectangle 100 wide.
    DrawTextCentredInRect(&canvas, {0, 0, 100, 100}, QStringLiteral("abcdef"), 1, false);
    TCanvasRecord r = canvas.records().back();
    // The new top is (100 - 2 * 20) / 2 = 30; the other edges stay.
    EXPECT_EQ(r.args, (std::vector<int> {0, 30, 100, 100}));
    EXPECT_TRUE(r.flags & textflags::WordBreak);
    EXPECT_TRUE(r.flags & textflags::NoClip);
    EXPECT_TRUE(r.flags & textflags::Center);

    DrawTextCentredInRect(&canvas, {0, 0, 100, 100}, QStringLiteral("abcdef"), 0, true);
    r = canvas.records().back();
    EXPECT_EQ(r.flags, textflags::Left | textflags::NoClip | textflags::SingleLine | textflags::VCenter);
}

TEST_F(DrawFunc, CentredLabelIsClippedToItsBand)
{
    useFixedMeasure();
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    // The band runs from x 10 to 110 and from y 40 down for a height of 30. The text measures 50
    // by 20, so it starts at 10 + (100 - 50) / 2 = 35 and 40 + (30 - 20) / 2 = 45.
    DrawCentredLabelMm(mm(10), mm(110), mm(40), mm(30), QStringLiteral("ab"), TLcFont(), 0x0000FF, mode);
    const TCanvasRecord r = canvas.records().back();
    EXPECT_EQ(r.op, QStringLiteral("textOut"));
    EXPECT_EQ(r.args, (std::vector<int> {35, 45}));
    EXPECT_EQ(r.textColor, 0x0000FF);
    ASSERT_TRUE(r.clip.has_value());
    EXPECT_EQ(r.clip->boundingRect(), QRect(10, 40, 100, 30));
    EXPECT_FALSE(canvas.clipRegion().has_value());

    canvas.clear();
    DrawCentredLabelMm(mm(10), mm(10), mm(40), mm(30), QStringLiteral("ab"), TLcFont(), 0, mode);
    EXPECT_TRUE(canvas.records().empty());
}

TEST(DrawFuncText, MidTextIsOneBased)
{
    const QString text = QStringLiteral("abcdef");
    EXPECT_EQ(MidText(text, 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(MidText(text, 0, 2), QStringLiteral("ab"));
    EXPECT_EQ(MidText(text, 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(MidText(text, 7, 1), QString());
    // A negative count gives nothing, whereas QString::mid takes -1 to mean all the rest.
    EXPECT_EQ(MidText(text, 1, -1), QString());
}

TEST(DrawFuncPicture, MetafileCanvasRecordsIntoThePicture)
{
    dpi::ScopedScreenDpi screen(96);
    std::unique_ptr<TLcCanvas> holder;
    const std::shared_ptr<QPicture> picture = CreateMetafileCanvas(holder, 40.9, 30.2, true);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->dpiX(), 96);
    auto *pictureCanvas = dynamic_cast<TPictureCanvas *>(holder.get());
    ASSERT_NE(pictureCanvas, nullptr);
    EXPECT_TRUE(pictureCanvas->enhanced());
    holder->setPen({0x000000, 1, 0, TPenMode::Copy, false});
    holder->moveTo(0, 10);
    holder->lineTo(40, 10);
    // The canvas has to go before the picture is played, since a QPicture is complete only once
    // painting on it has ended.
    holder.reset();

    EXPECT_EQ(picture->boundingRect(), QRect(0, 0, 40, 30));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture->play(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
}

TEST(DrawFuncPicture, PictureMayGoBeforeItsCanvas)
{
    std::unique_ptr<TLcCanvas> holder;
    {
        // The caller's share ends with this block, before the canvas does, so the canvas cannot
        // rely on the caller to keep the picture alive for it.
        std::shared_ptr<QPicture> picture = CreateMetafileCanvas(holder, 10, 10, false);
        holder->moveTo(0, 0);
        holder->lineTo(5, 5);
    }
    holder.reset();
}

TEST(DrawFuncBrush, EditBrushStyleWritesBackThePickedStyleAndTheColour)
{
    const TBrushStylePicker previous = SetBrushStylePicker([](std::int32_t &style) { style = 4; });
    TLcBrush shape;
    shape.style = 2;
    EditBrushStyle(shape, 0x00FF00);
    EXPECT_EQ(shape.style, 4);
    EXPECT_EQ(shape.color, 0x00FF00);

    std::int32_t offered = -1;
    // This picker changes nothing, so the style stays 4 while the colour is still written. It
    // refers to a local variable and must be replaced before the test returns.
    SetBrushStylePicker([&](std::int32_t &style) { offered = style; });
    EditBrushStyle(shape, 0x0000FF);
    EXPECT_EQ(offered, 4);
    EXPECT_EQ(shape.style, 4);
    EXPECT_EQ(shape.color, 0x0000FF);
    SetBrushStylePicker(previous);
}

// Pixels truncate toward zero, but a value a hair from a whole pixel, as lengths come
// back from millimetres, is that pixel.
TEST(LcDrawFunc, TruncToPixelTakesAHairFromAWholePixelAsThatPixel)
{
    // 0.9999999 counts as 1 while 0.999999 drops to 0, so the tolerance lies between a
    // ten-millionth and a millionth. Huge values stop at PixelReach and NaN gives 0, where a plain
    // cast to int would be undefined.
    const std::pair<double, int> cases[]
        = {{3.7, 3}, {-3.7, -3}, {0.5, 0}, {-0.5, 0}, {2.99999999, 3}, {3.00000001, 3}, {-2.99999999, -3},
            {0.9999999, 1}, {0.999999, 0}, {1e300, PixelReach}, {-1e300, -PixelReach}, {std::nan(""), 0}};
    for (const auto &[value, pixel] : cases)
        EXPECT_EQ(TruncToPixel(value), pixel) << value;
}
