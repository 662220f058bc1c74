/*
 * Checks the conversions between millimetres, screen pixels and canvas pixels, together with the
 * colour, text measuring and rotated font helpers. The fixture fixes the screen at 96 dpi, while
 * each canvas brings its own resolution, so expected values follow from 25.4 mm to the inch. Most
 * checks are plain arithmetic on a recording canvas; the rotated text is painted into an image and
 * searched for its pixels.
 */
#include "foundation/LcDrawConvert.h"
#include "foundation/LcFont.h"
#include "foundation/LcTexts.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/ProgramTitle.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemColors.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class DrawConvert : public ::testing::Test
{
protected:
    dpi::ScopedScreenDpi screen {96};
};

const QString MissingCanvas = QStringLiteral("canvas不能为空！");

} // namespace

TEST_F(DrawConvert, MillimetresToCanvasPixelsFollowTheCanvasResolution)
{
    TRecordingCanvas printer(600, 600);
    EXPECT_DOUBLE_EQ(MmToCanvasPixelsX(&printer, 25.4), 600.0);

    TRecordingCanvas screenCanvas(96, 96);
    // The whole-number version rounds to the nearest pixel: 0.05 mm is 0.19 pixels and gives 0,
    // while 0.2 mm is 0.76 and gives 1, where cutting off would give 0.
    EXPECT_EQ(MmToCanvasPixelsXInt(&screenCanvas, 0.05), 0);
    EXPECT_EQ(MmToCanvasPixelsXInt(&screenCanvas, 0.2), 1);

    // Different resolutions across and down reveal a routine that uses the wrong axis: 2 screen
    // pixels become 2 × 300 / 96 = 6.25 across but 12.5 down.
    TRecordingCanvas uneven(300, 600);
    EXPECT_DOUBLE_EQ(MmToCanvasPixelsY(&uneven, 25.4), 600.0);
    EXPECT_DOUBLE_EQ(CanvasPixelsXToMm(&uneven, 300), 25.4);
    double x = 300;
    double y = 300;
    CanvasPixelsToMm(&uneven, x, y);
    EXPECT_DOUBLE_EQ(x, 25.4);
    EXPECT_DOUBLE_EQ(y, 12.7);
    EXPECT_DOUBLE_EQ(ScreenToCanvasPixelsX(&uneven, 2), 6.25);
    EXPECT_DOUBLE_EQ(ScreenToCanvasPixelsY(&uneven, 2), 12.5);
    x = 2;
    y = 2;
    ScreenToCanvasPixels(&uneven, x, y);
    EXPECT_DOUBLE_EQ(x, 6.25);
    EXPECT_DOUBLE_EQ(y, 12.5);
    EXPECT_DOUBLE_EQ(ScreenToCanvasPixelsXViaMm(&uneven, 96), 300.0);
    // The point routines use the horizontal resolution for both values.
    EXPECT_EQ(MmToCanvasPoint(&uneven, 25.4, 25.4), QPoint(300, 300));
    SetViewportOriginMm(&uneven, 25.4, 12.7);
    // The 12.7 mm down also go by the horizontal 300 dpi and give 150; the vertical 600 would give
    // 300.
    EXPECT_EQ(uneven.viewportOrigin(), QPoint(300, 150));
}

TEST_F(DrawConvert, ScreenMillimetresRoundTrip)
{
    EXPECT_DOUBLE_EQ(MmToScreenPixels(25.4), 96.0);
    for (double mm : {0.0, 0.3, 7.77, 210.0, -4.5})
        EXPECT_NEAR(ScreenPixelsToMm(MmToScreenPixels(mm)), mm, 1e-12);
    // Replaces the fixture's 96 dpi from here on, showing that the resolution is looked up at each
    // conversion.
    dpi::ScopedScreenDpi large(144);
    EXPECT_DOUBLE_EQ(MmToScreenPixels(25.4), 144.0);
}

TEST_F(DrawConvert, MissingCanvasShowsTheMessageOncePerCall)
{
    const std::vector<std::pair<const char *, std::function<double()>>> routines = {
        {"MmToCanvasPixelsX", [] { return MmToCanvasPixelsX(nullptr, 10); }},
        {"MmToCanvasPixelsY", [] { return MmToCanvasPixelsY(nullptr, 10); }},
        {"CanvasPixelsXToMm", [] { return CanvasPixelsXToMm(nullptr, 10); }},
        {"ScreenToCanvasPixelsX", [] { return ScreenToCanvasPixelsX(nullptr, 10); }},
        {"ScreenToCanvasPixelsY", [] { return ScreenToCanvasPixelsY(nullptr, 10); }},
    };
    for (const auto &[name, routine] : routines) {
        // A new recorder for each routine, so the count of one message belongs to a single call.
        NotifyRecorder recorder;
        EXPECT_DOUBLE_EQ(routine(), -1.0) << name;
        ASSERT_EQ(recorder.messages().size(), 1u) << name;
        EXPECT_EQ(recorder.last().text, MissingCanvas);
        EXPECT_EQ(recorder.last().caption, programTitle()) << name;
        EXPECT_EQ(recorder.last().buttons, notify::Buttons::Ok) << name;
    }

    const std::vector<std::pair<const char *, std::function<void(double &, double &)>>> inPlace = {
        {"CanvasPixelsToMm", [](double &x, double &y) { CanvasPixelsToMm(nullptr, x, y); }},
        {"ScreenToCanvasPixels", [](double &x, double &y) { ScreenToCanvasPixels(nullptr, x, y); }},
    };
    for (const auto &[name, routine] : inPlace) {
        NotifyRecorder recorder;
        double x = 3;
        double y = 4;
        routine(x, y);
        // One message although two values are to be converted, and both keep what they held, as
        // there is no return value to signal the failure.
        EXPECT_EQ(recorder.messages().size(), 1u) << name;
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, 4);
    }
}

TEST_F(DrawConvert, DistinctColorInvertsTheReferenceOnlyWhenClose)
{
    struct Case
    {
        std::int32_t reference;
        std::int32_t wanted;
        double threshold;
        std::int32_t expected;
    };
    // Distance is measured over the three channels scaled to 0..1, so black to white is √3 = 1.73.
    // Against black, 0x0A0A0A lies 10 / 255 × 1.73 = 0.07 away, below 0.1, and is replaced by the
    // inverted reference; 0x404040 at 0.43 is kept. The wanted colour itself is not what gets
    // inverted: 0xC0DCC0 gives 0x3F233F.
    const Case cases[] = {
        {0x000000, 0x010101, 1.0, 0xFFFFFF},
        {0x000000, 0xFFFFFF, 1.0, 0xFFFFFF}, // distance 1.73 is not below 1.0
        {0xC0DCC0, 0xC0DCC1, 1.0, 0x3F233F},
        {0x000000, 0x404040, 0.1, 0x404040},
        {0x000000, 0x0A0A0A, 0.1, 0xFFFFFF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DistinctColor(c.reference, c.wanted, c.threshold), c.expected) << std::hex << c.wanted;
    EXPECT_EQ(DistinctColor(0x000000, 0x010101), 0xFFFFFF);
}

TEST_F(DrawConvert, InvertColorResolvesSystemColoursFirst)
{
    const std::int32_t window = colors::toRgb(colors::Window);
    EXPECT_EQ(InvertColor(colors::Window), window ^ 0xFFFFFF);
    EXPECT_EQ(InvertColor(0x123456), 0xEDCBA9);
    // A system colour and its resolved value must count as the same colour, at distance 0.
    EXPECT_TRUE(ColorsAreClose(colors::Window, window, 0.001));
}

TEST_F(DrawConvert, TextMeasuresOnTheScreen)
{
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 9, 0);
    const int one = TextWidthPixels(QStringLiteral("工"), font);
    const int four = TextWidthPixels(QStringLiteral("工程进度"), font);
    EXPECT_GT(one, 0);
    // Glyph sizes depend on the installed fonts, so widths are compared with each other and may
    // differ by a pixel of rounding.
    EXPECT_NEAR(four, 4 * one, 1);
    EXPECT_DOUBLE_EQ(TextWidthMm(QStringLiteral("工程进度"), font), four / 96.0 * 25.4);
    const int height = TextHeightPixels(QStringLiteral("工"), font);
    EXPECT_GE(height, 12);
    EXPECT_DOUBLE_EQ(TextHeightMm(QStringLiteral("工"), font), height / 96.0 * 25.4);

    TLcFont large;
    large.SetFont(QStringLiteral("宋体"), 18, 0);
    EXPECT_GT(TextWidthPixels(QStringLiteral("工程进度"), large), four * 3 / 2);
}

TEST_F(DrawConvert, RotatedFontDrawsUpwardText)
{
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 12, 0);
    // Height and angle lose their fractions: 30.9 becomes 30 and 900.7 becomes 900, in tenths of a
    // degree.
    const TPlatformFont rotated = CreateRotatedFont(font, 30.9, 900.7);
    EXPECT_EQ(rotated.height(), 30);
    EXPECT_EQ(rotated.escapement(), 900);
    EXPECT_EQ(rotated.orientation(), 0);
    EXPECT_EQ(rotated.width(), 0);
    EXPECT_EQ(rotated.name(), font.Font().name());

    // Turned a quarter counter-clockwise, the text runs upwards from its origin.
    TPainterCanvas canvas(QSize(200, 200), 96, 96);
    canvas.setBackgroundTransparent(true);
    canvas.setFont(rotated);
    canvas.textOut(100, 150, QStringLiteral("工程进度"));
    canvas.finish();
    // The bounds start inside out, so an image without text leaves maxX at -1 and fails the check
    // after the loop instead of passing as a tiny box.
    int minX = 200, maxX = -1, minY = 200, maxY = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (canvas.image()->pixel(x, y) != qRgb(255, 255, 255)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    ASSERT_GE(maxX, 0);
    // Four characters in a row are far longer than high, so upright text would fail this.
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));
    EXPECT_LE(maxY, 151);
    EXPECT_GE(minX, 99);
}

TEST_F(DrawConvert, SplitTextHeightCountsEveryTextOfTheList)
{
    TRecordingCanvas canvas;
    canvas.setTextMeasure([](const QString &text) { return int(text.size()); }, 20);
    // The entry already in the list stays in front and counts as well: 4 texts of height 20 make
    // 80, not 60. The last part, "c", comes directly after it, so the parts do not follow the
    // order of the text.
    std::vector<QString> list {QStringLiteral("earlier")};
    const double height = SplitTextHeightPixels(QStringLiteral("a\r\nb\r\nc"), list, QStringLiteral("\r\n"), canvas);
    EXPECT_DOUBLE_EQ(height, 80.0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], QStringLiteral("c"));
}
