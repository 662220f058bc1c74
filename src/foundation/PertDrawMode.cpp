/*
 * Carries the settings a paint routine needs and converts lengths between millimetres, screen
 * pixels and the pixels of the current canvas. The conversions hand the canvas pointer, null
 * included, to the shared functions of LcDrawConvert, and the point variants build on the per-axis
 * ones. Zoom is a separate percentage step that no conversion applies. The clip rectangle is
 * computed with the canvas in force at that moment, so the canvas has to be set first.
 */
#include "foundation/PertDrawMode.h"

#include "foundation/LcDrawConvert.h"
#include "platform/Dpi.h"

#include <algorithm>

void TPertDrawMode::Reset()
{
    kind = 0;
    canvas = nullptr;
    zoomX = 100.0;
    zoomY = 100.0;
}

void TPertDrawMode::Set(TLcCanvas *newCanvas, std::int32_t newKind, double newZoomX, double newZoomY)
{
    canvas = newCanvas;
    kind = newKind;
    zoomX = newZoomX;
    zoomY = newZoomY;
}

// The cast keeps the fraction of the quotient: 600 dots per inch over a screen of 96 gives 6.25.
double TPertDrawMode::DpiRatioX() const
{
    // Without a canvas the target is taken to be the screen rather than failing.
    return canvas ? double(canvas->dpiX()) / dpi::screenPixelsPerInch() : 1.0;
}

double TPertDrawMode::DpiRatioY() const
{
    return canvas ? double(canvas->dpiY()) / dpi::screenPixelsPerInch() : 1.0;
}

// One factor for lengths without a direction. Ratios of 6.25 and 3.125 give 4.6875, so a pen 2
// pixels wide becomes 9.375.
double TPertDrawMode::DpiRatio() const
{
    return (DpiRatioX() + DpiRatioY()) / 2.0;
}

double TPertDrawMode::ScaleByDpi(double length) const
{
    return length * DpiRatio();
}

double TPertDrawMode::MmToDeviceX(double mm) const
{
    return MmToCanvasPixelsX(canvas, mm);
}

double TPertDrawMode::MmToDeviceY(double mm) const
{
    return MmToCanvasPixelsY(canvas, mm);
}

double TPertDrawMode::ScreenToDeviceX(double px) const
{
    return ScreenToCanvasPixelsX(canvas, px);
}

double TPertDrawMode::ScreenToDeviceY(double px) const
{
    return ScreenToCanvasPixelsY(canvas, px);
}

void TPertDrawMode::ScreenToDevice(double &x, double &y) const
{
    ScreenToCanvasPixels(canvas, x, y);
}

void TPertDrawMode::DeviceToMm(double &x, double &y) const
{
    CanvasPixelsToMm(canvas, x, y);
}

TPosition2D TPertDrawMode::MmToDevicePoint(const TPosition2D &point) const
{
    return {MmToDeviceX(point.x), MmToDeviceY(point.y)};
}

// DeviceToMm changes its arguments in place, so the work is done on a copy and the caller's point
// stays as it was.
TPosition2D TPertDrawMode::DeviceToMmPoint(const TPosition2D &point) const
{
    TPosition2D result = point;
    DeviceToMm(result.x, result.y);
    return result;
}

TPosition2D TPertDrawMode::ScreenToDevicePoint(const TPosition2D &point) const
{
    TPosition2D result = point;
    ScreenToDevice(result.x, result.y);
    return result;
}

void TPertDrawMode::ApplyZoom(double &x, double &y) const
{
    // Zoom is in percent: at 150 a length of 40 becomes 60.
    x = x * zoomX / 100.0;
    y = y * zoomY / 100.0;
}

void TPertDrawMode::RemoveZoom(double &x, double &y) const
{
    // Undoes ApplyZoom for zooms from 0.00001 up; a smaller or negative zoom is raised to that
    // floor, and the round trip no longer returns the start value.
    x = x * 100.0 / std::max(zoomX, 0.00001);
    y = y * 100.0 / std::max(zoomY, 0.00001);
}

bool TPertDrawMode::IsOffScreenKind(std::int32_t outputKind)
{
    return outputKind >= 6 && outputKind <= 9;
}

// Kind 6 is left out although it uses print colours, because it is still drawn on the screen.
bool TPertDrawMode::IsPageOutput() const
{
    return kind >= 7 && kind <= 9;
}

void TPertDrawMode::SetClipRect(int left, int top, int right, int bottom)
{
    double l = left;
    double t = top;
    double r = right;
    double b = bottom;
    // Each corner is converted as a pair, in doubles, so that fractions of a millimetre survive.
    // Changing the canvas later does not recompute the stored rectangle.
    DeviceToMm(l, t);
    DeviceToMm(r, b);
    clipRect = TRectdb(l, t, r, b);
}

TIntRect TPertDrawMode::GetClipRectScreen() const
{
    // Uses the screen's resolution whatever the canvas is. The casts cut toward zero, so 10.9
    // becomes 10 and -0.5 becomes 0.
    return TIntRect {int(MmToScreenPixels(clipRect.left)), int(MmToScreenPixels(clipRect.top)),
        int(MmToScreenPixels(clipRect.right)), int(MmToScreenPixels(clipRect.bottom))};
}
