/*
 * Converts lengths between millimetres, screen pixels and canvas pixels, measures text, and
 * compares or inverts colours. Conversions work from the resolution of the canvas they are given;
 * without one they show a message and return -1 or leave their arguments alone. Text is measured
 * on one small screen canvas per thread, whose font is set anew before each measurement.
 */
#include "foundation/LcDrawConvert.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcFont.h"
#include "foundation/LcNumbers.h"
#include "foundation/ScreenMeasureCanvas.h"
#include "platform/Dpi.h"
#include "platform/Notify.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace {

// The plain message box: the program title as caption, OK.
void reportMissingCanvas()
{
    notify::showMessage(QStringLiteral("canvas不能为空！"));
}

// The screen's resolution as a double, so that every ratio with it divides exactly.
double screenDpi()
{
    return dpi::screenPixelsPerInch();
}

} // namespace

double MmToCanvasPixelsX(const TLcCanvas *canvas, double mm)
{
    if (!canvas) {
        reportMissingCanvas();
        return -1.0;
    }
    // One inch of 25.4 mm on a canvas of 96 dots per inch gives 96 pixels. The result keeps its
    // fraction; rounding is left to the caller.
    return mm / MmPerInch * canvas->dpiX();
}

double MmToCanvasPixelsY(const TLcCanvas *canvas, double mm)
{
    if (!canvas) {
        reportMissingCanvas();
        return -1.0;
    }
    return mm / MmPerInch * canvas->dpiY();
}

double CanvasPixelsXToMm(const TLcCanvas *canvas, double px)
{
    if (!canvas) {
        reportMissingCanvas();
        return -1.0;
    }
    return px / canvas->dpiX() * MmPerInch;
}

void CanvasPixelsToMm(const TLcCanvas *canvas, double &x, double &y)
{
    if (!canvas) {
        reportMissingCanvas();
        // x and y keep their pixel values here, so the caller cannot tell from them that nothing
        // was converted.
        return;
    }
    x = x / canvas->dpiX() * MmPerInch;
    y = y / canvas->dpiY() * MmPerInch;
}

double ScreenToCanvasPixelsX(const TLcCanvas *canvas, double px)
{
    if (!canvas) {
        reportMissingCanvas();
        return -1.0;
    }
    // Keeps the physical size: 2 pixels on a 96 dpi screen become 12.5 on a 600 dpi canvas.
    return px * (canvas->dpiX() / screenDpi());
}

double ScreenToCanvasPixelsY(const TLcCanvas *canvas, double px)
{
    if (!canvas) {
        reportMissingCanvas();
        return -1.0;
    }
    return px * (canvas->dpiY() / screenDpi());
}

void ScreenToCanvasPixels(const TLcCanvas *canvas, double &x, double &y)
{
    if (!canvas) {
        reportMissingCanvas();
        return;
    }
    x = x * (canvas->dpiX() / screenDpi());
    y = y * (canvas->dpiY() / screenDpi());
}

double ScreenToCanvasPixelsXViaMm(const TLcCanvas *canvas, double px)
{
    return MmToCanvasPixelsX(canvas, ScreenPixelsToMm(px));
}

int MmToCanvasPixelsXInt(const TLcCanvas *canvas, double mm)
{
    // Millimetres from a file may lie anywhere: held within the reach of every surface.
    return std::clamp(TruncToInt(RoundToDecimals(MmToCanvasPixelsX(canvas, mm), 0)), -PixelReach, PixelReach);
}

QPoint MmToCanvasPoint(const TLcCanvas *canvas, double x, double y)
{
    return QPoint(MmToCanvasPixelsXInt(canvas, x), MmToCanvasPixelsXInt(canvas, y));
}

void SetViewportOriginMm(TLcCanvas *canvas, double x, double y)
{
    // Without a canvas there is nothing to move: one message, not one per axis.
    if (!canvas) {
        reportMissingCanvas();
        return;
    }
    // Truncates where MmToCanvasPixelsXInt rounds: 10 mm at 96 dpi moves the origin by 37 pixels.
    // The horizontal resolution serves for both axes.
    canvas->setViewportOrigin(QPoint(int(MmToCanvasPixelsX(canvas, x)), int(MmToCanvasPixelsX(canvas, y))));
}

std::unique_ptr<TLcCanvas> CreateScreenCanvas()
{
    const int resolution = dpi::screenPixelsPerInch();
    // A single pixel is enough, because the canvas is used for measuring and not for showing
    // anything. Both axes get the same resolution.
    return std::make_unique<TPainterCanvas>(QSize(1, 1), resolution, resolution);
}

TLcCanvas &ScreenMeasureCanvas()
{
    // One canvas per thread, so measuring needs no lock. It is rebuilt when the screen resolution
    // changes, which ends the old one: fetch the reference for each use and do not store it.
    thread_local std::unique_ptr<TLcCanvas> canvas;
    thread_local int resolution = 0;
    if (!canvas || resolution != dpi::screenPixelsPerInch()) {
        resolution = dpi::screenPixelsPerInch();
        canvas = CreateScreenCanvas();
    }
    return *canvas;
}

int TextWidthPixels(const QString &text, const TPlatformFont &font)
{
    TLcCanvas &canvas = ScreenMeasureCanvas();
    // The shared canvas still holds the font of the previous measurement, so it must be set each
    // time.
    canvas.setFont(font);
    return canvas.textWidth(text);
}

int TextWidthPixels(const QString &text, const TLcFont &font)
{
    return TextWidthPixels(text, font.Font());
}

int TextHeightPixels(const QString &text, const TPlatformFont &font)
{
    TLcCanvas &canvas = ScreenMeasureCanvas();
    canvas.setFont(font);
    return canvas.textHeight(text);
}

int TextHeightPixels(const QString &text, const TLcFont &font)
{
    return TextHeightPixels(text, font.Font());
}

double TextWidthMm(const QString &text, const TPlatformFont &font)
{
    TLcCanvas &canvas = ScreenMeasureCanvas();
    canvas.setFont(font);
    return CanvasPixelsXToMm(&canvas, canvas.textWidth(text));
}

double TextWidthMm(const QString &text, const TLcFont &font)
{
    return TextWidthMm(text, font.Font());
}

double TextHeightMm(const QString &text, const TPlatformFont &font)
{
    TLcCanvas &canvas = ScreenMeasureCanvas();
    canvas.setFont(font);
    // The horizontal conversion is right for a height too, because the measuring canvas has equal
    // resolutions on both axes.
    return CanvasPixelsXToMm(&canvas, canvas.textHeight(text));
}

double TextHeightMm(const QString &text, const TLcFont &font)
{
    return TextHeightMm(text, font.Font());
}

TPlatformFont CreateRotatedFont(const TPlatformFont &font, double height, double escapement)
{
    TPlatformFont rotated = font;
    // Works on a copy, so the font passed in is unchanged. Height and escapement lose their
    // fractions: 12.9 becomes 12.
    rotated.makeLogical(int(height), int(escapement), 0);
    return rotated;
}

TPlatformFont CreateRotatedFont(const TLcFont &font, double height, double escapement)
{
    return CreateRotatedFont(font.Font(), height, escapement);
}

// Takes the distance between the colours as points in space, each channel difference divided by
// 256. A difference of 64 in one channel alone gives 0.25; black and white give about 1.73. The
// comparison is strict, so with threshold 0 even equal colours are not close.
bool ColorsAreClose(std::int32_t color1, std::int32_t color2, double threshold)
{
    const std::int32_t a = colors::toRgb(color1);
    const std::int32_t b = colors::toRgb(color2);
    double sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double d = (((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) / 256.0;
        sum += d * d;
    }
    return std::sqrt(sum) < threshold;
}

std::int32_t InvertColor(std::int32_t color)
{
    // Flips all 24 colour bits: 0x102030 becomes 0xEFDFCF.
    return colors::toRgb(color) ^ 0xFFFFFF;
}

std::int32_t DistinctColor(std::int32_t color1, std::int32_t color2, double threshold)
{
    // When the two are too close, the replacement is the inverse of the first colour, not of the
    // second. Otherwise color2 comes back exactly as given, without conversion by toRgb.
    return ColorsAreClose(color1, color2, threshold) ? InvertColor(color1) : color2;
}
