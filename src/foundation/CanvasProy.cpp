/*
 * Draws chart parts on a canvas: lines, polygons, node symbols, flags, text, dashed lines and two
 * value axes. A styled routine first puts its TCanvasProy on the canvas through ApplyTo, then
 * draws with the pen, brush and font the canvas holds. That canvas state is shared by consecutive
 * calls and mostly stays as the last one left it, so the order of selecting, measuring and drawing
 * matters. Millimetre positions go through the draw mode to device coordinates, and fractions are
 * cut off late. The axis routines take sizes, colours and fonts from the document and its current
 * page frame.
 */
#include "foundation/CanvasProy.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertInifile.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

TPenMode toPenMode(std::uint8_t code)
{
    switch (code) {
    case 14:
        return TPenMode::Xor;
    case 15:
        return TPenMode::NotXor;
    default:
        return TPenMode::Copy;
    }
}

// More divisions than this cannot be told apart on any device; a damaged setting
// must not keep the drawing busy for ever.
constexpr double MaxAxisDivisions = 1000.0;

// Replaces the whole pen, not just its colour, so that no style, mode or geometric flag from an
// earlier drawing step reaches the axis lines.
void selectAxisPen(TLcCanvas *canvas, std::int32_t color, int width)
{
    canvas->setPen(TCanvasPen {color, width, 0, TPenMode::Copy, false});
}

// A label text in `font`, coloured, on a clear brush, its top-left at (x, y).
void drawLabel(TLcCanvas *canvas, const TLcFont &font, std::int32_t color, int x, int y, const QString &text)
{
    // The colour goes on a copy, so the caller's font stays as it was and can serve for the next
    // label.
    TPlatformFont coloured = font.Font();
    coloured.setColor(color);
    canvas->setFont(coloured);
    TCanvasBrush brush = canvas->brush();
    // Only the style changes; the brush keeps its colour and stays selected on the canvas after
    // the label is drawn.
    brush.style = 1;
    SelectCanvasBrush(canvas, brush);
    canvas->textOut(x, y, text);
}

// Takes device coordinates, not millimetres. Callers calculate in doubles and lose the fraction
// only here, at each end separately.
void drawLine(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    canvas->moveTo(TruncToPixel(x1), TruncToPixel(y1));
    canvas->lineTo(TruncToPixel(x2), TruncToPixel(y2));
}

// The dot spacing of dashed lines: the settings file's in picture export and printing.
int dotSpacing(const TPertDrawMode &mode)
{
    return (mode.kind == 7 || mode.kind == 9) ? TPertInifile::ReadDotInv() : 1;
}

// Replaces only zero, so that a thin line truncated to nothing still gets one pixel and a zero
// count does not become a divisor. A negative value passes through unchanged.
int atLeastOne(int value)
{
    return value == 0 ? 1 : value;
}

unsigned bottomTextFlags(int alignment)
{
    const unsigned horizontal = alignment == 0 ? textflags::Center
        : alignment == 2                       ? textflags::Right
                                               : textflags::Left;
    return horizontal | textflags::SingleLine | textflags::Bottom;
}

void drawBottomText(
    TLcCanvas *canvas, double x, double y, double width, double height, const QString &text, int alignment)
{
    // The far edges are truncated from the sums, not from the sizes: x 10.6 with width 5.6 runs
    // from 10 to 16, where adding truncated values would end at 15.
    TIntRect rect {TruncToPixel(x), TruncToPixel(y), TruncToPixel(x + width), TruncToPixel(y + height)};
    // Carries the colour of the font now on the canvas over to the text colour, so the font must
    // be selected before this call.
    canvas->setTextColor(canvas->font().color());
    canvas->writeTextRect(rect, text, bottomTextFlags(alignment));
}

} // namespace

// Replaces pen, brush and font together and restores nothing: the style remains on the canvas for
// whatever is drawn next.
void TCanvasProy::ApplyTo(TLcCanvas *canvas) const
{
    if (!canvas)
        return;
    canvas->setPen(TCanvasPen {penColor, TruncToPixel(width), penStyle, toPenMode(penMode), false});
    SelectCanvasBrush(canvas, TCanvasBrush {brushColor, brushStyle});
    canvas->setFont(font.Font());
}

void DrawLineInStyle(
    const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &start, const TPosition2D &end)
{
    if (!mode.canvas)
        return;
    style.ApplyTo(mode.canvas);
    drawLine(mode.canvas, mode.MmToDeviceX(start.x), mode.MmToDeviceX(start.y), mode.MmToDeviceX(end.x),
        mode.MmToDeviceX(end.y));
}

void DrawPolylineMm(const std::vector<TPosition2D> &points, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || points.empty())
        return;
    std::vector<QPoint> pixels;
    // One place more than there are points, so that the insertion at the front needs no new
    // allocation.
    pixels.reserve(points.size() + 1);
    for (const TPosition2D &p : points)
        pixels.emplace_back(TruncToPixel(mode.MmToDeviceX(p.x)), TruncToPixel(mode.MmToDeviceX(p.y)));
    // The first point is passed twice: A, B, C becomes A, A, B, C. front() needs an element, which
    // the empty check above guarantees.
    pixels.insert(pixels.begin(), pixels.front());
    const TCanvasPen own = canvas->pen();
    // Pens up to one pixel wide draw as they are. For a wider one only the geometric flag is
    // changed, on a copy of the pen.
    if (own.width <= 1) {
        canvas->polyline(pixels);
        return;
    }
    TCanvasPen geometric = own;
    geometric.geometric = true;
    canvas->setPen(geometric);
    canvas->polyline(pixels);
    // Puts the caller's pen back, so the geometric flag does not leak into later drawing.
    canvas->setPen(own);
}

void DrawPolygon(const std::vector<TPosition2D> &points, const TPertDrawMode &mode)
{
    if (!mode.canvas || points.empty())
        return;
    std::vector<QPoint> pixels;
    pixels.reserve(points.size());
    for (const TPosition2D &p : points)
        pixels.emplace_back(TruncToPixel(p.x), TruncToPixel(p.y));
    mode.canvas->polygon(pixels);
}

void DrawNodeSymbol(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &centre, double halfWidth,
    double halfHeight, bool rectangle, const QString &text)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    style.ApplyTo(canvas);
    // The centre is cut to a whole pixel first, and the outline and the text are both placed from
    // that pixel, so they share one centre.
    const int cx = TruncToPixel(mode.MmToDeviceX(centre.x));
    const int cy = TruncToPixel(mode.MmToDeviceX(centre.y));
    const double rx = mode.MmToDeviceX(halfWidth);
    const double ry = mode.MmToDeviceX(halfHeight);
    if (rectangle) {
        // The rectangle is smaller than the ellipse would be: half sizes of 30 and 15 pixels reach
        // 20 to each side and 5 up and down, giving 40 by 10.
        canvas->rectangle(TIntRect {TruncToPixel(cx - rx / 1.5), TruncToPixel(cy - ry / 3), TruncToPixel(cx + rx / 1.5),
            TruncToPixel(cy + ry / 3)});
        return;
    }
    canvas->ellipse(
        TIntRect {TruncToPixel(cx - rx), TruncToPixel(cy - ry), TruncToPixel(cx + rx), TruncToPixel(cy + ry)});
    // The brush turns clear only after the ellipse has been filled with the style's own brush. It
    // stays clear on the canvas afterwards.
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    SelectCanvasBrush(canvas, brush);
    // The text is measured with the style's font, which ApplyTo has already selected; selecting it
    // later would centre by the wrong size.
    canvas->textOut(cx - canvas->textWidth(text) / 2, cy - canvas->textHeight(text) / 2, text);
}

void DrawFlagMarker(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &anchor)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    style.ApplyTo(canvas);
    const double x0 = mode.MmToDeviceX(anchor.x);
    const double y0 = mode.MmToDeviceX(anchor.y);
    // Every offset below is a count of screen pixels multiplied by this ratio, which is why the
    // anchor is the only position converted from millimetres.
    const double r = mode.DpiRatio();
    const double x1 = x0 + 4 * r;
    drawLine(canvas, x0, y0, x1, y0);
    drawLine(canvas, x1, y0, x1 + 8 * r, y0 - 8 * r);
    const QPoint top(TruncToPixel(x1 + 8 * r), TruncToPixel(y0 - 8 * r));
    // With ratio 1 and the anchor at (100, 100), the stub ends at (104, 100), the pole at (112,
    // 92), and the flag is a parallelogram through (112, 92), (120, 84), (134, 84) and (126, 92).
    // Its first corner is passed twice.
    canvas->polygon({top, top, QPoint(TruncToPixel(x1 + 16 * r), TruncToPixel(y0 - 16 * r)),
        QPoint(TruncToPixel(x1 + 30 * r), TruncToPixel(y0 - 16 * r)),
        QPoint(TruncToPixel(x1 + 22 * r), TruncToPixel(y0 - 8 * r))});
}

void DrawStyledText(const TPertDrawMode &mode, const TCanvasProy &style, const TPosition2D &topLeft, double width,
    double height, const QString &text, int alignment)
{
    if (!mode.canvas)
        return;
    // Must come first, because the text colour is then read from the font this puts on the canvas.
    style.ApplyTo(mode.canvas);
    drawBottomText(mode.canvas, topLeft.x, topLeft.y, width, height, text, alignment);
}

void DrawTextInRect(
    TLcCanvas *canvas, double x, double y, double width, double height, const QString &text, int alignment)
{
    if (!canvas)
        return;
    drawBottomText(canvas, x, y, width, height, text, alignment);
}

namespace {

// A horizontal or vertical dashed line from (x1, y1) to (x2, y2): one geometric dotted
// line, or, in exports and print-outs with a dot interval above 1, single dots spaced
// by that interval.
void drawDashedLine(bool horizontal, double x1, double y1, double x2, double y2, double width, std::int32_t color,
    const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const int spacing = dotSpacing(mode);
    if (spacing > 1) {
        // Only the colour of the current pen changes here and it is not put back, so callers that
        // go on drawing select their own pen again.
        TCanvasPen pen = canvas->pen();
        pen.color = color;
        canvas->setPen(pen);
        // Dot size and spacing are truncated separately: width 2.4 with interval 3 gives a dot of
        // 2 and a gap value of 7. A width of 0.3 would truncate to 0 and is raised to 1.
        const int dot = atLeastOne(TruncToPixel(width));
        const int gap = atLeastOne(TruncToPixel(width * spacing));
        if (horizontal)
            DrawDottedLineH(canvas, x1, x2, y1, dot, gap);
        else
            DrawDottedLineV(canvas, x1, y1, y2, dot, gap);
        return;
    }
    DrawStyledLine(canvas, TruncToPixel(x1), TruncToPixel(y1), TruncToPixel(x2), TruncToPixel(y2), 2,
        atLeastOne(TruncToPixel(width)), color);
}

} // namespace

void DrawDashedLineH(double x1, double x2, double y, double width, std::int32_t color, const TPertDrawMode &mode)
{
    drawDashedLine(true, x1, y, x2, y, width, color, mode);
}

void DrawDashedLineV(double x, double y1, double y2, double width, std::int32_t color, const TPertDrawMode &mode)
{
    drawDashedLine(false, x, y1, x, y2, width, color, mode);
}

// Draws ticks, grid lines and labels from the lowest division upwards, then the caption, then the
// axis lines. Without a canvas or a current page frame it draws nothing. The row height sets the
// length of the vertical lines, the smaller bar height the span of the scale, which leaves room
// for the caption above it.
void DrawResourceValueAxis(const TDrawingDocument &document, const TPertDrawMode &mode, const TPosition2D &origin,
    double right, double maximum, const QString &caption)
{
    TLcCanvas *canvas = mode.canvas;
    const TDrawingPageFrame *grid = document.GetCurrentGrid();
    if (!canvas || !grid)
        return;
    const double rowHeight = document.GetResourceChartRowHeight();
    const double barHeight = document.GetResourceBarHeight();
    const std::int32_t axisColor = document.GetResourceCurveColor(mode);
    const std::int32_t gridColor = document.GetGridLineColor(mode);
    const TLcFont scaleFont = document.GetScaleFont();
    const std::int32_t textColor = grid->GetTextColor(mode);
    const TLcFont rulerFont = grid->GetRulerFont();

    const double x = mode.MmToDeviceX(origin.x);
    const double y = mode.MmToDeviceX(origin.y);
    const double bottom = mode.MmToDeviceX(origin.y + rowHeight);
    const double r = mode.MmToDeviceX(right);
    const double h = mode.MmToDeviceX(barHeight);
    // Zero counts as one division, so nothing is divided by zero. A negative count skips the loop
    // and leaves only the caption and the axis lines.
    const double n = std::min(double(atLeastOne(document.GetResourceScaleCount())), MaxAxisDivisions);
    const int w = TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, document.GetResourceLineWidth()));
    const double g = ScreenToCanvasPixelsXViaMm(canvas, grid->GetGridLineWidth());
    const int xi = TruncToPixel(x);

    for (int i = 1; i <= n; ++i) {
        // Selected again on each pass, because the dashed grid line of the previous pass may have
        // left its own colour on the pen.
        selectAxisPen(canvas, axisColor, w);
        // Counts up from the bottom: with bottom 500, h 200 and n 4 the ticks lie at 450, 400, 350
        // and 300. For a maximum of 10 their labels stand for 2.5, 5, 7.5 and 10; zero gets no
        // tick. Truncating once keeps tick, grid line and label on the same pixel row.
        const int yi = TruncToPixel(bottom - i * h / n);
        // In doubles: a line width from the file may be as wide as a page can hold.
        canvas->moveTo(TruncToPixel(double(xi) - 5.0 * w), yi);
        canvas->lineTo(xi, yi);
        DrawDashedLineH(x, r, yi, g, gridColor, mode);
        const QString label = FormatNumber(i * maximum / n, 4, 2, false);
        // Needed before drawLabel, since its position depends on the text size in this font. The
        // label ends where the tick begins and is centred on it vertically.
        canvas->setFont(scaleFont.Font());
        drawLabel(canvas, scaleFont, textColor, TruncToPixel(x - 5.0 * w - canvas->textWidth(label)),
            yi - TruncToPixel(0.5 * canvas->textHeight(label)), label);
    }
    canvas->setFont(rulerFont.Font());
    const int captionHeight = canvas->textHeight(caption);
    // Sits above the highest tick: bottom 500, h 200, w 2 and a caption height of 20 put its top
    // at 500 - 200 - 10 - 32 = 258.
    drawLabel(canvas, rulerFont, textColor, TruncToPixel(x + 5.0 * w),
        TruncToPixel(bottom - h - 5.0 * w - 1.6 * captionHeight), caption);
    // The axis lines come last, over the ends of the grid lines: left side, base line and right
    // side, with no line along the top.
    selectAxisPen(canvas, axisColor, w);
    drawLine(canvas, x, y, x, bottom);
    drawLine(canvas, x, bottom, r, bottom);
    drawLine(canvas, r, y, r, bottom);
}

void DrawPercentAxis(const TDrawingDocument &document, const TPosition2D &origin, double height, double divisions,
    const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    const TDrawingPageFrame *grid = document.GetCurrentGrid();
    if (!canvas || !grid)
        return;
    // A fractional count is allowed: 2.5 gives ticks for 100%, 60% and 20%. With zero or less the
    // loop below never runs, so the quotients by d go unused.
    const double d = std::min(divisions, MaxAxisDivisions);
    const int w = TruncToPixel(mode.MmToDeviceX(document.GetFrameLineWidth()));
    const double x = mode.MmToDeviceX(origin.x);
    const double y = mode.MmToDeviceX(origin.y);
    const double step = mode.MmToDeviceX(height) / d;
    const double percent = 100.0 / d;
    const double r = mode.MmToDeviceX(document.GetRightEdge(origin.x));
    const double g = ScreenToCanvasPixelsXViaMm(canvas, grid->GetGridLineWidth());
    const std::int32_t frameColor = document.GetFrameLineColor(mode);
    const std::int32_t gridColor = document.GetGridLineColor(mode);
    const TLcFont scaleFont = document.GetScaleFont();
    const std::int32_t textColor = grid->GetTextColor(mode);

    for (int i = 0; i < d; ++i) {
        selectAxisPen(canvas, frameColor, w);
        // Kept as a double, so that no rounding adds up down the axis. A height of 200 pixels in 4
        // divisions gives offsets 0, 50, 100 and 150, labelled 100%, 75%, 50% and 25%.
        const double yi = y + i * step;
        drawLine(canvas, x - 5.0 * w, yi, x, yi);
        DrawDashedLineH(x, r, yi, g, gridColor, mode);
        const QString label = FormatNumber((d - i) * percent, 4, 2, false) + QLatin1Char('%');
        canvas->setFont(scaleFont.Font());
        drawLabel(canvas, scaleFont, textColor, TruncToPixel(x - 5.0 * w - canvas->textWidth(label)),
            TruncToPixel(yi - 0.5 * canvas->textHeight(label)), label);
    }
}
