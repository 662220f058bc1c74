#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/PictureCanvas.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

QRgb pixel(const TPainterCanvas &canvas, int x, int y)
{
    return canvas.image()->pixel(x, y);
}

int inkedPixels(const QImage &image, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != White;
    return count;
}

} // namespace

TEST(PainterCanvas, ImageCanvasHasTheGivenResolution)
{
    TPainterCanvas canvas(QSize(10, 10), 600, 300);
    EXPECT_EQ(canvas.dpiX(), 600);
    EXPECT_EQ(canvas.dpiY(), 300);
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(600 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(600 / 0.0254 + 0.5));
    TPainterCanvas onDevice(&image);
    EXPECT_EQ(onDevice.dpiX(), 600);
}

TEST(PainterCanvas, LineAndPenPosition)
{
    TPainterCanvas canvas(QSize(20, 20), 96, 96);
    canvas.moveTo(2, 5);
    canvas.lineTo(12, 5);
    EXPECT_EQ(canvas.penPosition(), QPoint(12, 5));
    canvas.finish();
    EXPECT_EQ(pixel(canvas, 6, 5), Black);
    EXPECT_EQ(pixel(canvas, 6, 6), White);
    EXPECT_EQ(pixel(canvas, 1, 5), White);
}

TEST(PainterCanvas, XorDrawingTwiceRestoresThePixels)
{
    TPainterCanvas canvas(QSize(40, 40), 96, 96);
    canvas.setBrush({0x0000FF, 0});
    canvas.rectangle({5, 5, 30, 30});
    canvas.finish();
    const QImage before = *canvas.image();

    canvas.drawFocusRect({2, 2, 35, 20});
    canvas.finish();
    EXPECT_NE(*canvas.image(), before);
    canvas.drawFocusRect({2, 2, 35, 20});
    canvas.finish();
    EXPECT_EQ(*canvas.image(), before);

    TCanvasPen xorPen;
    xorPen.color = 0xFFFFFF;
    xorPen.mode = TPenMode::Xor;
    canvas.setPen(xorPen);
    for (int pass = 0; pass < 2; ++pass) {
        canvas.moveTo(0, 10);
        canvas.lineTo(39, 25);
    }
    canvas.finish();
    EXPECT_EQ(*canvas.image(), before);
}

// The focus outline inverts every other pixel of the rectangle's outline, each once,
// where the device and the clip let it: the same pixels as a painter inverting them
// one by one, for outlines partly off the image, moved, clipped and of every small
// size.
TEST(PainterCanvas, FocusRectangleInvertsThePixelsAPainterInvertsDotByDot)
{
    struct Case
    {
        TIntRect rect;
        QPoint origin;
        std::optional<QRegion> clip;
    };
    const QRegion twoParts = QRegion(5, 5, 30, 20) + QRegion(40, 30, 20, 25);
    const Case cases[] = {{{3, 4, 50, 40}, {}, std::nullopt}, {{-20, -15, 30, 25}, {}, std::nullopt},
        {{40, 30, 120, 300}, {}, std::nullopt}, {{3, 4, 50, 40}, {-7, 5}, std::nullopt},
        {{3, 4, 50, 40}, {}, twoParts}, {{-10, 2, 70, 58}, {3, -4}, twoParts}, {{10, 10, 11, 11}, {}, std::nullopt},
        {{10, 10, 12, 11}, {}, std::nullopt}, {{10, 10, 11, 14}, {}, std::nullopt},
        {{10, 10, 13, 13}, {}, std::nullopt}, {{10, 10, 14, 15}, {}, std::nullopt},
        {{63, 47, 90, 80}, {}, std::nullopt}};
    for (const Case &c : cases) {
        QImage drawn(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                drawn.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        QImage expected = drawn;
        {
            TPainterCanvas canvas(&drawn);
            canvas.setViewportOrigin(c.origin);
            canvas.selectClipRegion(c.clip);
            canvas.drawFocusRect(c.rect);
        }
        {
            QPainter painter(&expected);
            if (c.clip)
                painter.setClipRegion(*c.clip);
            painter.translate(c.origin);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            const auto dot = [&](int x, int y) { painter.fillRect(QRect(x, y, 1, 1), Qt::white); };
            const int right = c.rect.right - 1;
            const int bottom = c.rect.bottom - 1;
            for (int x = c.rect.left; x <= right; x += 2) {
                dot(x, c.rect.top);
                if (bottom != c.rect.top)
                    dot(x, bottom);
            }
            for (int y = c.rect.top + 2; y < bottom; y += 2) {
                dot(c.rect.left, y);
                if (right != c.rect.left)
                    dot(right, y);
            }
        }
        EXPECT_EQ(drawn, expected) << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom
                                   << " moved " << c.origin.x() << "," << c.origin.y() << " clipped "
                                   << c.clip.has_value();
    }
}

TEST(PainterCanvas, ForwardDiagonalHatchFallsLeftToRight)
{
    TPainterCanvas canvas(QSize(32, 32), 96, 96);
    canvas.setBackgroundTransparent(true);
    canvas.setBrush({0x000000, 4});
    canvas.fillRect({0, 0, 32, 32});
    canvas.finish();
    // Along a falling diagonal the colour never changes; along a rising one it does.
    int fallingChanges = 0;
    int risingChanges = 0;
    for (int i = 9; i < 24; ++i) {
        fallingChanges += pixel(canvas, i, i) != pixel(canvas, i + 1, i + 1);
        risingChanges += pixel(canvas, i, 32 - i) != pixel(canvas, i + 1, 31 - i);
    }
    EXPECT_EQ(fallingChanges, 0);
    EXPECT_GT(risingChanges, 0);
}

TEST(PainterCanvas, ClipStackNarrowsAndRestoresExactly)
{
    TPainterCanvas canvas(QSize(40, 40), 96, 96);
    EXPECT_FALSE(canvas.clipRegion().has_value());
    canvas.saveClip();
    canvas.intersectClipRect({0, 0, 20, 40});
    canvas.saveClip();
    canvas.intersectClipRect({10, 0, 40, 10});
    EXPECT_EQ(*canvas.clipRegion(), QRegion(10, 0, 10, 10));
    canvas.setBrush({0x000000, 0});
    canvas.fillRect({0, 0, 40, 40});
    ASSERT_TRUE(canvas.restoreClip());
    EXPECT_EQ(*canvas.clipRegion(), QRegion(0, 0, 20, 40));
    ASSERT_TRUE(canvas.restoreClip());
    EXPECT_FALSE(canvas.clipRegion().has_value());
    EXPECT_FALSE(canvas.restoreClip());
    canvas.finish();
    EXPECT_EQ(inkedPixels(*canvas.image(), QRect(0, 0, 40, 40)), 100);
    EXPECT_EQ(pixel(canvas, 15, 5), Black);
    EXPECT_EQ(pixel(canvas, 25, 5), White);
}

TEST(PainterCanvas, MappingScalesAndMovesDrawing)
{
    TPainterCanvas canvas(QSize(60, 60), 96, 96);
    canvas.setMapMode(TMapMode::Anisotropic);
    canvas.setWindowExtent(QSize(100, 100));
    canvas.setViewportExtent(QSize(200, 200));
    canvas.setViewportOrigin(QPoint(5, 0));
    EXPECT_EQ(canvas.toDevice(QPointF(10, 10)), QPointF(25, 20));
    canvas.setBrush({0x000000, 0});
    canvas.fillRect({10, 10, 20, 20});
    canvas.finish();
    EXPECT_EQ(pixel(canvas, 24, 20), White);
    EXPECT_EQ(pixel(canvas, 25, 20), Black);
    EXPECT_EQ(pixel(canvas, 44, 39), Black);
    EXPECT_EQ(pixel(canvas, 45, 40), White);
}

TEST(PainterCanvas, OpaqueTextFillsItsCellWithTheBackground)
{
    TPainterCanvas canvas(QSize(100, 40), 96, 96);
    canvas.setBackgroundColor(0x00FF00);
    canvas.setTextColor(0x000000);
    canvas.textOut(10, 5, QStringLiteral("工"));
    canvas.finish();
    const int width = canvas.textWidth(QStringLiteral("工"));
    EXPECT_EQ(pixel(canvas, 10, 5), qRgb(0, 255, 0));
    EXPECT_EQ(pixel(canvas, 10 + width, 5), White);
    EXPECT_EQ(pixel(canvas, 9, 5), White);
}

TEST(PainterCanvas, TextRectAlignsAndMeasures)
{
    TPainterCanvas canvas(QSize(200, 100), 96, 96);
    canvas.setBackgroundTransparent(true);
    TIntRect measure {0, 0, 50, 0};
    const int lineHeight = canvas.textHeight(QStringLiteral("工"));
    const int height
        = canvas.textRect(measure, QStringLiteral("工程进度计划表工程"), textflags::WordBreak | textflags::CalcRect);
    EXPECT_GE(height, 2 * lineHeight);
    EXPECT_EQ(measure.bottom, height);
    EXPECT_LE(measure.right, 50);
    canvas.finish();
    EXPECT_EQ(inkedPixels(*canvas.image(), QRect(0, 0, 200, 100)), 0);

    TIntRect right {0, 0, 200, 40};
    canvas.textRect(right, QStringLiteral("工"), textflags::Right | textflags::SingleLine | textflags::Bottom);
    canvas.finish();
    EXPECT_EQ(inkedPixels(*canvas.image(), QRect(0, 0, 150, 40)), 0);
    EXPECT_GT(inkedPixels(*canvas.image(), QRect(180, 20, 20, 20)), 0);
}

TEST(Canvas, FontsScaleWithTheDeviceResolution)
{
    dpi::ScopedScreenDpi screen(96);
    TRecordingCanvas screenCanvas(96, 96);
    TRecordingCanvas printer(600, 600);
    TPlatformFont font;
    font.setSize(9);
    screenCanvas.setFont(font);
    printer.setFont(font);
    EXPECT_EQ(screenCanvas.qtFont().pixelSize(), 12);
    EXPECT_EQ(printer.qtFont().pixelSize(), 75);
    const double ratio
        = double(printer.textWidth(QStringLiteral("工程"))) / screenCanvas.textWidth(QStringLiteral("工程"));
    EXPECT_NEAR(ratio, 6.25, 0.5);
}

TEST(Canvas, CosmeticPensWiderThanOnePixelDrawSolid)
{
    TRecordingCanvas canvas;
    canvas.setPen({0, 3, 1, TPenMode::Copy, false});
    EXPECT_EQ(canvas.qtPen().style(), Qt::SolidLine);
    canvas.setPen({0, 3, 1, TPenMode::Copy, true});
    EXPECT_EQ(canvas.qtPen().style(), Qt::DashLine);
    canvas.setPen({0, 1, 2, TPenMode::Copy, false});
    EXPECT_EQ(canvas.qtPen().style(), Qt::DotLine);
    canvas.setPen({0, 1, 5, TPenMode::Copy, false});
    EXPECT_EQ(canvas.qtPen().style(), Qt::NoPen);
}

TEST(RecordingCanvas, RecordsCallsWithTheirState)
{
    TRecordingCanvas canvas;
    canvas.setPen({0x0000FF, 2, 0, TPenMode::Copy, true});
    canvas.moveTo(1, 2);
    canvas.lineTo(3, 4);
    canvas.lineTo(5, 6);
    TPlatformFont font;
    font.setColor(0x00FF00);
    canvas.setFont(font);
    canvas.textOut(7, 8, QStringLiteral("字"));
    TIntRect calc {0, 0, 100, 0};
    canvas.textRect(calc, QStringLiteral("x"), textflags::CalcRect);

    const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(lines[1].args, (std::vector<int> {3, 4, 5, 6}));
    EXPECT_EQ(lines[0].pen.color, 0x0000FF);
    const std::vector<TCanvasRecord> texts = canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("字"));
    EXPECT_EQ(texts[0].textColor, 0x00FF00);
    // Measuring draws nothing.
    EXPECT_EQ(canvas.records().size(), 3u);
}

namespace {

TEST(PainterCanvas, StretchDrawFillsTheRectangleAndANullImageDrawsNothing)
{
    TPainterCanvas canvas(QSize(20, 20), 96, 96);
    QImage black(2, 2, QImage::Format_RGB32);
    black.fill(Black);
    canvas.stretchDraw({4, 4, 12, 10}, QImage());
    canvas.stretchDraw({4, 4, 12, 10}, black);
    canvas.finish();
    EXPECT_EQ(inkedPixels(*canvas.image(), QRect(0, 0, 20, 20)), 8 * 6);
    EXPECT_EQ(pixel(canvas, 4, 4), Black);
    EXPECT_EQ(pixel(canvas, 11, 9), Black);
    EXPECT_EQ(pixel(canvas, 12, 10), White);
}

} // namespace

TEST(PainterCanvas, RoundedRectangleLeavesItsCornersAndFillsItsMiddle)
{
    TPainterCanvas canvas(QSize(40, 40), 96, 96);
    canvas.setBrush({0x000000, 0});
    canvas.roundRect({5, 5, 35, 25}, 12, 12);
    canvas.finish();
    EXPECT_EQ(pixel(canvas, 5, 5), White);
    EXPECT_EQ(pixel(canvas, 34, 24), White);
    EXPECT_EQ(pixel(canvas, 20, 15), Black);
    EXPECT_EQ(pixel(canvas, 20, 5), Black);

    TRecordingCanvas recording;
    recording.roundRect({5, 5, 35, 25}, 12, 12);
    ASSERT_EQ(recording.records().size(), 1u);
    EXPECT_EQ(recording.records()[0].args, (std::vector<int> {5, 5, 35, 25, 12, 12}));
}

// Widths a canvas remembers belong to the font they were measured with: after a
// switch of size, style or name every text measures as on a fresh canvas, and a
// switch of colour alone keeps them.
TEST(PainterCanvas, RememberedWidthsFollowTheFont)
{
    const QString text = QStringLiteral("工程进度计划 Wide");
    const auto fontOf = [](int size, std::uint8_t style, const QString &name) {
        TPlatformFont font;
        font.setSize(size);
        font.setStyle(style);
        if (!name.isEmpty())
            font.setName(name);
        return font;
    };
    const std::vector<TPlatformFont> fonts {fontOf(9, 0, QString()), fontOf(20, 0, QString()),
        fontOf(20, TPlatformFont::Bold, QString()), fontOf(9, 0, QStringLiteral("Monospace")), fontOf(40, 0, QString())};
    TPainterCanvas reused(QSize(10, 10), 96, 96);
    for (int round = 0; round < 2; ++round)
        for (const TPlatformFont &font : fonts) {
            TPainterCanvas fresh(QSize(10, 10), 96, 96);
            fresh.setFont(font);
            reused.setFont(font);
            EXPECT_EQ(reused.textWidth(text), fresh.textWidth(text));
            EXPECT_EQ(reused.textHeight(text), fresh.textHeight(text));
        }
    const int before = reused.textWidth(text);
    TPlatformFont recoloured = reused.font();
    recoloured.setColor(0x0000FF);
    reused.setFont(recoloured);
    EXPECT_EQ(reused.textWidth(text), before);
}

// Widths carried from one canvas to a later one answer there only for the font and
// resolution they were measured with; anything else is measured afresh.
TEST(PainterCanvas, CarriedWidthsAnswerOnlyForTheFontAndResolutionTheyWereMeasuredWith)
{
    const QString name = QStringLiteral("工作1");
    const auto fontOfSize = [](int size) {
        TPlatformFont font;
        font.setSize(size);
        return font;
    };
    TPainterCanvas first(QSize(10, 10), 96, 96);
    first.setFont(fontOfSize(20));
    first.textWidth(QStringLiteral("other font"));
    first.setFont(fontOfSize(9));
    const int measured = first.textWidth(name);
    std::vector<TMeasuredWidths> carried = first.takeMeasuredWidths();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried.back().widths.value(name), measured);
    // A planted width tells which canvas answers from what it was given.
    carried.back().widths.insert(name, measured + 7);
    struct Case
    {
        int dpi;
        int size;
        bool answersFromCarried;
    };
    for (const Case c : {Case {96, 9, true}, Case {120, 9, false}, Case {96, 12, false}}) {
        TPainterCanvas later(QSize(10, 10), c.dpi, c.dpi);
        later.adoptMeasuredWidths(carried);
        // Another font first: the carried widths wait for theirs.
        later.setFont(fontOfSize(20));
        later.textWidth(name);
        later.setFont(fontOfSize(c.size));
        TPainterCanvas fresh(QSize(10, 10), c.dpi, c.dpi);
        fresh.setFont(fontOfSize(c.size));
        EXPECT_EQ(later.textWidth(name), c.answersFromCarried ? measured + 7 : fresh.textWidth(name))
            << c.dpi << " dpi, size " << c.size;
    }
}

namespace {

// The bytes a picture takes for `lines` lines drawn with one unchanged state under a clip.
int pictureBytesOfLines(int lines)
{
    auto picture = std::make_shared<QPicture>();
    {
        TPictureCanvas canvas(picture, QSize(200, 200), true);
        canvas.selectClipRegion(QRegion(0, 0, 150, 150));
        for (int i = 0; i < lines; ++i) {
            canvas.moveTo(0, i);
            canvas.lineTo(100, i);
        }
    }
    return int(picture->size());
}

} // namespace

TEST(PainterCanvas, APictureRecordsAnUnchangedStateOnceNotBeforeEveryFigure)
{
    const int perLine = (pictureBytesOfLines(101) - pictureBytesOfLines(1)) / 100;
    // A line itself takes its two points and a command; clip, mapping, pen, font and
    // background recorded again before each would take several times that.
    EXPECT_LE(perLine, 48);
}

TEST(PainterCanvas, DrawingAfterAStateChangeUsesTheNewState)
{
    struct Case
    {
        const char *name;
        std::function<void(TPainterCanvas &)> between;
        QPoint inked;
        QPoint clear;
    };
    // Each case draws a line along y = 10, changes something, and draws along y = 30.
    const Case cases[] = {
        {"a narrower clip", [](TPainterCanvas &c) { c.selectClipRegion(QRegion(0, 0, 20, 60)); }, {10, 30}, {30, 30}},
        {"a moved origin", [](TPainterCanvas &c) { c.setViewportOrigin(QPoint(0, 5)); }, {10, 35}, {10, 30}},
        {"a wider pen", [](TPainterCanvas &c) { c.setPen({0, 5, 0, TPenMode::Copy, true}); }, {10, 32}, {10, 36}},
        {"text drawn in between", [](TPainterCanvas &c) { c.textOut(40, 40, QStringLiteral("x")); }, {10, 30},
            {10, 31}},
        {"an image drawn in between",
            [](TPainterCanvas &c) {
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::white);
                c.stretchDraw({44, 0, 60, 16}, image);
            },
            {10, 30}, {10, 31}},
    };
    for (const Case &c : cases) {
        TPainterCanvas canvas(QSize(60, 60), 96, 96);
        canvas.setBackgroundTransparent(true);
        canvas.moveTo(0, 10);
        canvas.lineTo(40, 10);
        c.between(canvas);
        canvas.moveTo(0, 30);
        canvas.lineTo(40, 30);
        canvas.finish();
        EXPECT_EQ(pixel(canvas, 10, 10), Black) << c.name;
        EXPECT_EQ(pixel(canvas, c.inked.x(), c.inked.y()), Black) << c.name;
        EXPECT_EQ(pixel(canvas, c.clear.x(), c.clear.y()), White) << c.name;
    }
}

TEST(PainterCanvas, TheReachableRectangleIsTheDeviceWithinTheClipInLogicalUnits)
{
    TPainterCanvas image(QSize(60, 40), 96, 96);
    EXPECT_EQ(image.reachableLogicalRect(), QRectF(0, 0, 60, 40));
    image.selectClipRegion(QRegion(10, 5, 100, 10));
    EXPECT_EQ(image.reachableLogicalRect(), QRectF(10, 5, 50, 10));
    // Twice the size and moved 5 device pixels right: logical units are half as big.
    image.setMapMode(TMapMode::Anisotropic);
    image.setWindowExtent(QSize(100, 100));
    image.setViewportExtent(QSize(200, 200));
    image.setViewportOrigin(QPoint(5, 0));
    EXPECT_EQ(image.reachableLogicalRect(), QRectF(2.5, 2.5, 25, 5));

    // A picture is played back elsewhere, and a recording has no device.
    TPictureCanvas picture(std::make_shared<QPicture>(), QSize(60, 40), true);
    EXPECT_FALSE(picture.reachableLogicalRect());
    TRecordingCanvas recording;
    EXPECT_FALSE(recording.reachableLogicalRect());
}

namespace {

// Runs of lines from the pen position at (2, 20): a wave of short teeth, a zigzag with
// pieces back over the one before and sharp turns, and one with a zero-length piece.
std::vector<QPoint> wave()
{
    std::vector<QPoint> points {{2, 20}};
    bool up = true;
    for (int x = 2; x < 180; x += 6, up = !up) {
        points.emplace_back(x + 3, up ? 18 : 22);
        points.emplace_back(x + 6, 20);
    }
    points.emplace_back(186, 24);
    return points;
}

const std::vector<QPoint> Zigzag {
    {8, 14}, {14, 26}, {20, 14}, {26, 26}, {8, 20}, {52, 20}, {40, 8}, {40, 34}};
const std::vector<QPoint> StandingStill {{8, 14}, {14, 26}, {14, 26}, {20, 14}, {20, 14}, {26, 26}};

// The run drawn on a grey image with the pen, line by line or in one call, on the
// image itself or recorded into a picture and replayed.
QImage drawnRun(const std::vector<QPoint> &run, const TCanvasPen &pen, bool batched, bool recorded)
{
    QImage image(190, 40, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    auto picture = std::make_shared<QPicture>();
    {
        std::unique_ptr<TLcCanvas> canvas;
        if (recorded)
            canvas = std::make_unique<TPictureCanvas>(picture, image.size(), true);
        else
            canvas = std::make_unique<TPainterCanvas>(&image);
        canvas->setPen(pen);
        canvas->moveTo(2, 20);
        if (batched) {
            canvas->lineToEach(run);
        } else {
            for (const QPoint &p : run)
                canvas->lineTo(p);
        }
        EXPECT_EQ(canvas->penPosition(), run.back());
    }
    if (recorded) {
        QPainter painter(&image);
        picture->play(&painter);
    }
    return image;
}

} // namespace

TEST(PainterCanvas, LinesDrawnInOneCallInkTheSamePixelsAsOneByOne)
{
    struct Case
    {
        const char *name;
        TCanvasPen pen;
    };
    const Case cases[] = {
        {"thin solid", {0x0000FF, 1, 0, TPenMode::Copy, false}},
        {"thin dotted", {0x0000FF, 1, 2, TPenMode::Copy, false}},
        {"wide solid", {0x0000FF, 3, 0, TPenMode::Copy, false}},
        {"wide geometric dashed", {0x0000FF, 3, 1, TPenMode::Copy, true}},
        {"thin inverting", {0xFFFFFF, 1, 0, TPenMode::Xor, false}},
        {"wide inverting", {0xFFFFFF, 3, 0, TPenMode::Xor, false}},
    };
    const std::pair<const char *, std::vector<QPoint>> runs[] = {{"wave", wave()}, {"zigzag", Zigzag}, {"standing still", StandingStill}};
    for (const auto &[runName, run] : runs)
        for (const Case &c : cases)
            for (const bool recorded : {false, true})
                EXPECT_EQ(drawnRun(run, c.pen, true, recorded), drawnRun(run, c.pen, false, recorded))
                    << runName << ", " << c.name << (recorded ? ", recorded" : "");
}

namespace {

// Draws 100 random drawings of 300 steps each, once with every step on a canvas of
// its own and once all on one canvas, which may leave out what it knows is drawn:
// both must come out the same pixel for pixel.
void ExpectStepsDrawTheSameTogetherAsApart(QSize size, void (*drawStep)(TLcCanvas &, std::uint32_t))
{
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        constexpr std::uint32_t Steps = 300;
        QImage apart(size, QImage::Format_RGB32);
        apart.fill(qRgb(128, 128, 128));
        QImage together = apart;
        for (std::uint32_t step = 0; step < Steps; ++step) {
            TPainterCanvas canvas(&apart);
            drawStep(canvas, seed * Steps + step);
        }
        {
            TPainterCanvas canvas(&together);
            for (std::uint32_t step = 0; step < Steps; ++step)
                drawStep(canvas, seed * Steps + step);
        }
        EXPECT_EQ(together, apart) << "seed " << seed;
    }
}

// One step of a random drawing, all of its state set afresh: mostly lines along the
// axes on a few shared columns and rows, with the same ends often and either way
// round, between arrowheads, texts, figures and clips that cross them.
void drawRandomStep(TLcCanvas &canvas, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto pick = [&random](const auto &choices) { return choices[random() % std::size(choices)]; };
    const TCanvasPen thin {0x0000FF, 1, 0, TPenMode::Copy, false};
    const TCanvasPen pens[] = {thin, thin, thin, thin, {0x0000FF, 3, 0, TPenMode::Copy, true},
        {0xFF0000, 1, 0, TPenMode::Copy, false}, {0x0000FF, 1, 2, TPenMode::Copy, false},
        {0xFFFFFF, 1, 0, TPenMode::Xor, false}};
    const int columns[] = {20, 21, 60};
    const int rows[] = {30, 31, 60};
    const int ends[] = {10, 30, 50, 70, 110};
    canvas.setPen(pick(pens));
    canvas.setBrush({random() % 2 ? canvas.pen().color : 0x00FF00, int(random() % 2)});
    canvas.setTextColor(random() % 2 ? 0x0000FF : 0x000000);
    canvas.setBackgroundColor(0x00FFFF);
    canvas.setBackgroundTransparent(random() % 3 != 0);
    TPlatformFont font;
    font.setSize(random() % 2 ? 9 : 14);
    canvas.setFont(font);
    switch (random() % 4) {
    case 0:
        canvas.selectClipRegion(QRegion(0, 0, 200, 45));
        break;
    case 1:
        canvas.selectClipRegion(QRegion(15, 0, 120, 120));
        break;
    default:
        canvas.selectClipRegion(std::nullopt);
        break;
    }
    const int a = pick(ends);
    const int b = pick(ends);
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("工作3"), QStringLiteral("A longer label")};
    switch (random() % 12) {
    case 0: {
        const int x = pick(columns);
        const TIntRect rect {x - 20, a - 10, x + 20, a + 10};
        const unsigned aligns[] = {textflags::Left, textflags::Center, textflags::Right};
        const unsigned ways[] = {textflags::SingleLine | textflags::NoClip, textflags::SingleLine | textflags::Bottom,
            textflags::WordBreak | textflags::NoClip, textflags::SingleLine | textflags::VCenter | textflags::NoClip};
        canvas.writeTextRect(rect, pick(texts), pick(aligns) | pick(ways));
        break;
    }
    case 1:
        canvas.textOut(pick(columns) - 10, a - 8, pick(texts));
        break;
    case 2: {
        const int x = pick(columns);
        canvas.polygon({{x, a}, {x - 4, a + 8}, {x + 4, a + 8}});
        break;
    }
    case 3:
        canvas.ellipse({pick(columns) - 6, a - 6, pick(columns) + 6, a + 6});
        break;
    case 4:
        canvas.rectangle({a, pick(rows) - 3, b + 1, pick(rows) + 3});
        break;
    case 5:
        canvas.moveTo(a, pick(rows));
        canvas.lineToEach({{a + 3, pick(rows)}, {b, pick(rows)}});
        break;
    default: {
        // Most lines start at a node, as legs do, with the pen of most works.
        const int nodes[] = {10, 110};
        const int from = random() % 4 ? pick(nodes) : a;
        if (random() % 4)
            canvas.setPen(thin);
        if (random() % 2) {
            const int x = pick(columns);
            canvas.moveTo(x, from);
            canvas.lineTo(x, b);
        } else {
            const int y = pick(rows);
            canvas.moveTo(from, y);
            canvas.lineTo(b, y);
        }
        break;
    }
    }
}

} // namespace

// A line that lies within one drawn before with the same pen, with nothing drawn
// over it since, is left out: the drawing stays the same pixel for pixel as when
// each step goes on a canvas of its own.
TEST(PainterCanvas, LinesLeftOutUnderLongerOnesChangeNoPixel)
{
    ExpectStepsDrawTheSameTogetherAsApart(QSize(200, 120), drawRandomStep);
}

namespace {

// One step of a drawing along a few rows and columns: mostly lines from one end of
// their row or column, either way round and of several widths, each running on past
// the others or stopping short, between labels, heads and boxes drawn over them.
void drawAlongStep(TLcCanvas &canvas, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto pick = [&random](const auto &choices) { return choices[random() % std::size(choices)]; };
    const TCanvasPen pens[] = {{0x0000FF, 1, 0, TPenMode::Copy, false}, {0x0000FF, 1, 0, TPenMode::Copy, false},
        {0x0000FF, 2, 0, TPenMode::Copy, false}, {0x0000FF, 3, 0, TPenMode::Copy, false},
        {0x0000FF, 3, 0, TPenMode::Copy, true}, {0xFF0000, 1, 0, TPenMode::Copy, false}};
    const int lines[] = {20, 22, 50};
    const int starts[] = {5, 5, 5, 190};
    canvas.setPen(pick(pens));
    canvas.setBrush({random() % 2 ? canvas.pen().color : 0x00FF00, 0});
    canvas.setTextColor(0x000000);
    canvas.setBackgroundTransparent(random() % 2 != 0);
    canvas.setBackgroundColor(0x00FFFF);
    const int across = pick(lines);
    const int along = int(random() % 200);
    const bool vertical = random() % 4 == 0;
    const auto point = [vertical](int alongAxis, int acrossAxis) {
        return vertical ? QPoint(acrossAxis, alongAxis) : QPoint(alongAxis, acrossAxis);
    };
    switch (random() % 8) {
    case 0:
        canvas.textOut(along - 10, across - int(random() % 14), QStringLiteral("12"));
        break;
    case 1: {
        const QPoint tip = point(along, across);
        canvas.polygon({tip, tip + QPoint(-6, -3), tip + QPoint(-6, 3)});
        break;
    }
    case 2:
        canvas.rectangle({along, across - int(random() % 5), along + 1 + int(random() % 9), across + 2});
        break;
    default: {
        const int start = pick(starts);
        const QPoint from = point(start, across);
        const QPoint to = point(along, across);
        const bool backwards = random() % 5 == 0;
        canvas.moveTo(backwards ? to : from);
        canvas.lineTo(backwards ? from : to);
        break;
    }
    }
}

} // namespace

// A line that runs on past a kept one, or across what was drawn over it, is drawn
// only where it sets pixels anew: the drawing stays the same pixel for pixel as when
// each step goes on a canvas of its own.
TEST(PainterCanvas, LinesDrawnOnlyPastWhatIsKeptChangeNoPixel)
{
    ExpectStepsDrawTheSameTogetherAsApart(QSize(200, 80), drawAlongStep);
}

// A text wholly out of the device or the clip is not laid out: around a small image,
// every text lands on it as on the same place of a large image that reaches past it.
TEST(PainterCanvas, TextsOutOfReachAreLeftOutWithoutChangingAPixel)
{
    const QSize size(60, 40);
    constexpr int Margin = 200;
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("工作3"), QStringLiteral("A longer label"),
        QStringLiteral("Words wrapped in a box"), QStringLiteral("two\nlines"), QStringLiteral("tab\tbed")};
    const unsigned ways[] = {textflags::SingleLine | textflags::NoClip, textflags::SingleLine | textflags::Bottom,
        textflags::SingleLine | textflags::VCenter | textflags::NoClip, textflags::WordBreak | textflags::NoClip,
        textflags::WordBreak, textflags::NoClip};
    const unsigned aligns[] = {textflags::Left, textflags::Center, textflags::Right};
    const std::optional<QRegion> clips[] = {std::nullopt, QRegion(10, 5, 30, 20)};
    const auto drawAll = [&](TPainterCanvas &canvas, const QString &text, unsigned way, int points, bool italic,
                             const std::optional<QRegion> &clip) {
        TPlatformFont font;
        font.setSize(points);
        font.setStyle(italic ? TPlatformFont::Italic : 0);
        canvas.setFont(font);
        canvas.setTextColor(0x0000FF);
        canvas.setBackgroundColor(0x00FFFF);
        if (clip)
            canvas.selectClipRegion(clip->translated(canvas.viewportOrigin()));
        for (int y = -70; y <= 100; y += 9)
            for (int x = -150; x <= 190; x += 23) {
                canvas.setBackgroundTransparent((x + y) % 2 != 0);
                canvas.writeTextRect({x, y, x + 16 + (y & 31), y + 12}, text, aligns[(x / 23 + 7) % 3] | way);
            }
    };
    for (const QString &text : texts)
        for (const unsigned way : ways)
            for (const int points : {9, 28})
                for (const bool italic : {false, true})
                    for (const std::optional<QRegion> &clip : clips) {
                        QImage small(size, QImage::Format_RGB32);
                        small.fill(qRgb(128, 128, 128));
                        QImage large(size + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
                        large.fill(qRgb(128, 128, 128));
                        {
                            TPainterCanvas canvas(&small);
                            drawAll(canvas, text, way, points, italic, clip);
                        }
                        {
                            TPainterCanvas canvas(&large);
                            canvas.setViewportOrigin(QPoint(Margin, Margin));
                            drawAll(canvas, text, way, points, italic, clip);
                        }
                        EXPECT_EQ(large.copy(QRect(QPoint(Margin, Margin), size)), small)
                            << text.toStdString() << " flags " << way << " size " << points << " italic " << italic
                            << " clipped " << clip.has_value();
                    }
}

// A filled polygon wholly out of the device or the clip is not drawn: around a small
// image, every arrowhead lands on it as on the same place of a large image.
TEST(PainterCanvas, PolygonsOutOfReachAreLeftOutWithoutChangingAPixel)
{
    const QSize size(60, 40);
    constexpr int Margin = 100;
    const TCanvasPen pens[] = {{0x0000FF, 1, 0, TPenMode::Copy, false}, {0x0000FF, 5, 0, TPenMode::Copy, true}};
    const std::optional<QRegion> clips[] = {std::nullopt, QRegion(10, 5, 30, 20)};
    for (const TCanvasPen &pen : pens)
        for (const std::optional<QRegion> &clip : clips) {
            const auto drawAll = [&](TPainterCanvas &canvas) {
                canvas.setPen(pen);
                canvas.setBrush({0x00FF00, 0});
                if (clip)
                    canvas.selectClipRegion(clip->translated(canvas.viewportOrigin()));
                for (int y = -30; y <= 70; y += 7)
                    for (int x = -30; x <= 90; x += 11)
                        canvas.polygon({{x, y}, {x - 12, y - 5}, {x - 12, y + 5}});
            };
            QImage small(size, QImage::Format_RGB32);
            small.fill(qRgb(128, 128, 128));
            QImage large(size + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
            large.fill(qRgb(128, 128, 128));
            {
                TPainterCanvas canvas(&small);
                drawAll(canvas);
            }
            {
                TPainterCanvas canvas(&large);
                canvas.setViewportOrigin(QPoint(Margin, Margin));
                drawAll(canvas);
            }
            EXPECT_EQ(large.copy(QRect(QPoint(Margin, Margin), size)), small)
                << "pen width " << pen.width << " clipped " << clip.has_value();
        }
}
