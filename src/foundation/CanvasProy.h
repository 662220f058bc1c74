#pragma once

#include "foundation/DrawingServices.h"
#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <QString>

#include <cstdint>
#include <vector>

// A drawing style handed to the styled drawing routines: pen, brush and font.
// Callers set what they need before each call; the routines only read it.
class TCanvasProy
{
public:
    // Pen width in device pixels, truncated when applied.
    double width = 1.0;
    std::int32_t penColor = 0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear.
    std::uint8_t penStyle = 0;
    // 4 copy, 14 exclusive or, 15 inverted exclusive or; other codes draw as copy.
    std::uint8_t penMode = 4;
    // 0 solid, 1 clear, and the hatch codes of the brush styles.
    std::uint8_t brushStyle = 0;
    std::int32_t brushColor = 0;
    TLcFont font;

    // Pen width, colour, style and mode, brush colour and style, then the font.
    void ApplyTo(TLcCanvas *canvas) const;
};

// Millimetre routines convert with the horizontal resolution for both axes; pixel
// routines truncate. None draws without a canvas.

void DrawLineInStyle(
    const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &start, const TPosition2D &end);
// Through the points in order with the canvas's pen; a pen wider than a pixel
// becomes geometric for the drawing so that wide dashes keep their pattern.
void DrawPolylineMm(const std::vector<TPosition2D> &points, const TPertDrawMode &mode);
// Closed, with the canvas's pen and brush; points in device pixels.
void DrawPolygon(const std::vector<TPosition2D> &points, const TPertDrawMode &mode);
// An ellipse with the text centred in it, or, with `rectangle`, a flat rectangle without text.
void DrawNodeSymbol(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &centre, double halfWidth,
    double halfHeight, bool rectangle, const QString &text);
// A stub, a slanted pole and a filled flag, at the screen size on any device.
void DrawFlagMarker(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &anchor);
// A single line at the bottom of the rectangle (device pixels). Alignment code 0
// centres, 1 aligns left, 2 right (any other left): not the column alignment.
void DrawStyledText(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &topLeft, double width,
    double height, const QString &text, int alignment);
// The same with the canvas's own pen, brush and font.
void DrawTextInRect(
    TLcCanvas *canvas, double x, double y, double width, double height, const QString &text, int alignment);
// Dashed lines in device pixels: square dots spaced by the settings file's dot
// spacing in picture export and printing, else a geometric dotted pen.
void DrawDashedLineH(double x1, double x2, double y, double width, std::int32_t color, const TPertDrawMode &mode);
void DrawDashedLineV(double x, double y1, double y2, double width, std::int32_t color, const TPertDrawMode &mode);
// The quantity axis of a resource histogram row from `origin` (mm) to the right end x (mm).
void DrawResourceValueAxis(const TDrawingDocument &document, const TPertDrawMode &mode, const TPosition2D &origin,
    double right, double maximum, const QString &caption);
// The percentage axis: `divisions` ticks from 100% at the origin down, without 0%.
void DrawPercentAxis(const TDrawingDocument &document, const TPosition2D &origin, double height, double divisions,
    const TPertDrawMode &mode);
