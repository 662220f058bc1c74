#pragma once

#include "platform/Dpi.h"
#include "platform/LcCanvas.h"
#include "platform/PlatformFont.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>

class TLcFont;

// Millimetres, screen pixels and the device pixels of a target canvas. One inch is
// 25.4 mm; the screen has one resolution for both axes, a canvas one per axis.
// The single-value canvas routines show "canvas不能为空！" and give -1.0 without a
// canvas; the in-place point routines show it and leave the point as it was.

inline constexpr double MmPerInch = 25.4;

// Inline: every layout and drawing step converts.
inline double MmToScreenPixels(double mm)
{
    return mm / MmPerInch * double(dpi::screenPixelsPerInch());
}

inline double ScreenPixelsToMm(double px)
{
    return px / double(dpi::screenPixelsPerInch()) * MmPerInch;
}

double MmToCanvasPixelsX(const TLcCanvas *canvas, double mm);
double MmToCanvasPixelsY(const TLcCanvas *canvas, double mm);
double CanvasPixelsXToMm(const TLcCanvas *canvas, double px);
void CanvasPixelsToMm(const TLcCanvas *canvas, double &x, double &y);
double ScreenToCanvasPixelsX(const TLcCanvas *canvas, double px);
double ScreenToCanvasPixelsY(const TLcCanvas *canvas, double px);
void ScreenToCanvasPixels(const TLcCanvas *canvas, double &x, double &y);
double ScreenToCanvasPixelsXViaMm(const TLcCanvas *canvas, double px);
// Rounded half up (RoundToDecimals at 0 decimals).
int MmToCanvasPixelsXInt(const TLcCanvas *canvas, double mm);
// Both values with the horizontal resolution.
QPoint MmToCanvasPoint(const TLcCanvas *canvas, double x, double y);
// Both values with the horizontal resolution, truncated.
void SetViewportOriginMm(TLcCanvas *canvas, double x, double y);

// A canvas measuring like the screen (its resolution, its fonts).
std::unique_ptr<TLcCanvas> CreateScreenCanvas();
int TextWidthPixels(const QString &text, const TPlatformFont &font);
int TextWidthPixels(const QString &text, const TLcFont &font);
int TextHeightPixels(const QString &text, const TPlatformFont &font);
int TextHeightPixels(const QString &text, const TLcFont &font);
double TextWidthMm(const QString &text, const TPlatformFont &font);
double TextWidthMm(const QString &text, const TLcFont &font);
// Converted with the horizontal resolution, as the width.
double TextHeightMm(const QString &text, const TPlatformFont &font);
double TextHeightMm(const QString &text, const TLcFont &font);

// A copy of `font` made from its logical description with the height (device
// pixels) and escapement (tenths of a degree) truncated, width 0, orientation 0.
TPlatformFont CreateRotatedFont(const TPlatformFont &font, double height, double escapement);
TPlatformFont CreateRotatedFont(const TLcFont &font, double height, double escapement);

// RGB distance below the threshold; each channel difference counts /256, so the
// distance lies between 0 and about 1.73. System colours are resolved first.
bool ColorsAreClose(std::int32_t color1, std::int32_t color2, double threshold);
// The RGB value with its 24 colour bits inverted.
std::int32_t InvertColor(std::int32_t color);
// color2, unless it lies within the threshold of the reference color1: then the inverse of color1.
std::int32_t DistinctColor(std::int32_t color1, std::int32_t color2, double threshold = 1.0);
