#pragma once

#include "foundation/LcFont.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcPenStyle.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "platform/LcCanvas.h"

#include <QPicture>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The basic drawing routines on a canvas: outlines, focus rectangles, dotted,
// styled and wavy lines, wrapped texts, the zoom mapping, picture canvases and the
// scoped clip regions. Coordinates are device pixels unless a routine says
// millimetres; a double becomes a pixel by truncation unless a routine floors.
// Every routine that draws does nothing without a canvas.

// Every surface lies within this many pixels of its origin, in every direction.
constexpr int PixelReach = 1 << 29;

// Truncation toward zero, held within the pixel reach: a position or span from a file
// may lie anywhere, and a coordinate beyond every surface draws as one at its edge,
// while the margins, pen widths and differences added to it stay inside int. A value
// within 1e-7 of a whole number is that number. Every layout and drawing step
// truncates, so it stays inline.
inline int TruncToPixel(double value)
{
    if (std::isnan(value))
        return 0;
    // A length through millimetres and back can land a hair below the whole pixel it
    // is. The whole part is taken by conversion, not through the library's rounding.
    if (std::abs(value) < 1e15) {
        const double whole = double(static_cast<std::int64_t>(value));
        const double next = value < 0.0 ? whole - 1.0 : whole + 1.0;
        if (std::abs(value - whole) < 1e-7)
            value = whole;
        else if (std::abs(value - next) < 1e-7)
            value = next;
    }
    return std::clamp(TruncToInt(value), -PixelReach, PixelReach);
}

// How a new region combines with the canvas's clip region (the platform's codes).
// Without a clip region the canvas is unclipped, which counts as the whole surface.
// Every caller narrows with And.
namespace regionmode {
constexpr int And = 1;
constexpr int Or = 2;
constexpr int Xor = 3;
constexpr int Diff = 4;
constexpr int Copy = 5;
} // namespace regionmode

// A region of device pixels from the logical corners (truncated) under the canvas's mapping.
QRegion CreateDeviceRectRegion(const TLcCanvas *canvas, double x1, double y1, double x2, double y2);
// The same from millimetres, all four converted with the horizontal resolution.
QRegion CreateDeviceRectRegionMm(const TLcCanvas *canvas, double left, double top, double right, double bottom);
// Combines the millimetre rectangle into the clip region with `mode` and returns
// the region that was current before (none when the canvas was unclipped).
std::optional<QRegion> CombineClipRectMm(
    TLcCanvas *canvas, int mode, double left, double top, double right, double bottom);
// The same with the converted corners taken as device pixels, not mapped.
std::optional<QRegion> CombineClipRectMmUnmapped(
    TLcCanvas *canvas, int mode, double left, double top, double right, double bottom);

namespace LccbDrawfunc {

// Narrows the clipping for its lifetime and restores exactly the region that was
// current when it was made. Guards nest and must end in reverse order.
class TCrtRgnmmLpToDp
{
public:
    TCrtRgnmmLpToDp(TLcCanvas *canvas, int mode, double left, double top, double right, double bottom);
    // The pixel rectangle, taken to millimetres with the horizontal resolution.
    TCrtRgnmmLpToDp(TLcCanvas *canvas, int mode, const TIntRect &rect);
    ~TCrtRgnmmLpToDp();
    TCrtRgnmmLpToDp(const TCrtRgnmmLpToDp &) = delete;
    TCrtRgnmmLpToDp &operator=(const TCrtRgnmmLpToDp &) = delete;

private:
    std::optional<QRegion> m_saved;
    TLcCanvas *m_canvas;
};

// The guard of printing, the print preview and picture export: the rectangle's
// pixels are device pixels, not mapped.
class TCrtRectRgnmm
{
public:
    TCrtRectRgnmm(TLcCanvas *canvas, int mode, double left, double top, double right, double bottom);
    ~TCrtRectRgnmm();
    TCrtRectRgnmm(const TCrtRectRgnmm &) = delete;
    TCrtRectRgnmm &operator=(const TCrtRectRgnmm &) = delete;

private:
    std::optional<QRegion> m_saved;
    TLcCanvas *m_canvas;
};

} // namespace LccbDrawfunc

// Selects the brush as the platform canvas does: a solid brush also fills the
// background of texts with its colour, any other leaves what is below.
void SelectCanvasBrush(TLcCanvas *canvas, const TCanvasBrush &brush);

// Four lines with the current pen, from (x1, y1) round to itself.
void DrawRectOutline(TLcCanvas *canvas, double x1, double y1, double x2, double y2);
// The dotted focus rectangle, drawn by inverting pixels: a second call erases it.
void DrawFocusRectangle(TLcCanvas *canvas, double x1, double y1, double x2, double y2);
// The focus rectangle between two points with the context's zoom applied.
void DrawZoomedFocusRect(const TPosition2D &point1, const TPosition2D &point2, const TPertDrawMode &mode);
// A filled triangle with the current pen and brush.
void DrawTriangle(TLcCanvas *canvas, double x1, double y1, double x2, double y2, double x3, double y3);
// A row of square dots of `dotSize` (0 taken as 1) with `gap` pixels between them
// (0 taken as 1), from the first end while the position does not pass the second.
void DrawDottedLineH(TLcCanvas *canvas, double x1, double x2, double y, double dotSize, double gap);
void DrawDottedLineV(TLcCanvas *canvas, double x, double y1, double y2, int dotSize, int gap);
// A line in copy mode of the width (0 taken as 1) and colour. Pen style 0 leaves
// the canvas pen so; any other style draws with a geometric pen of its own and
// leaves the canvas pen as it was.
void DrawStyledLine(TLcCanvas *canvas, int x1, int y1, int x2, int y2, int penStyle, int width, std::int32_t color);
// Teeth of 6 × width alternating above and below y (up first), then a straight line to (x2, y2).
void DrawWaveLine(TLcCanvas *canvas, int width, int x1, int y, int x2, int y2);

// The smallest rectangle holding both; an all-zero rectangle counts as none.
TIntRect UniteRects(const TIntRect &rect1, const TIntRect &rect2);
// Widened by a pixel on each side where the width is zero, likewise for the height.
TIntRect InflateEmptyRect(const TIntRect &rect);
// Identity mapping at exactly 100 by 100, else window 100 by 100 onto a viewport of the zooms (truncated).
void SetZoomMapMode(TLcCanvas *canvas, double zoomX, double zoomY);

// Splits `text` into lines that fit `width` pixels in the canvas's font. Mode 1
// makes equal slices by character count; any other mode fills each line while it
// stays narrower than the width. Without a canvas or a width nothing changes.
void WrapTextLines(const TLcCanvas *canvas, const QString &text, double width, int mode, QStringList &lines);
// The height in millimetres of the text wrapped to `width` mm in `font` on the
// screen, with `lineGap` mm between lines; 0 without lines or width.
double WrappedTextHeightMm(
    const QString &text, double width, const TLcFont &font, double lineGap, int mode, QStringList &lines);
// The same measured on `screen` (which gets the font); the routine above passes a screen canvas.
double WrappedTextHeightMm(TLcCanvas *screen, const QString &text, double width, const TLcFont &font, double lineGap,
    int mode, QStringList &lines);
// Lines in a rectangle. Alignment 0 left, 1 centred, 2 right; layout 2 from the
// bottom up, 1 centred vertically, any other from the top down.
void DrawTextLines(TLcCanvas *canvas, const QStringList &lines, const TIntRect &rect, double lineGap, int alignment,
    int layout, bool singleLine, bool clip);
// One text word-wrapped and centred vertically by its expected number of lines.
void DrawTextCentredInRect(
    TLcCanvas *canvas, const TIntRect &rect, const QString &text, int alignment, bool singleLine);
// A text centred in a band given in millimetres, clipped to the band.
void DrawCentredLabelMm(double x1, double x2, double y, double height, const QString &text, const TLcFont &font,
    std::int32_t color, const TPertDrawMode &mode);
// `count` characters from the 1-based `index`, cut to what the text holds.
QString MidText(const QString &text, int index, int count);

// A picture of the truncated size and a canvas recording into it, put in `holder`.
// Both share the picture; the recording is complete when the canvas is gone.
std::shared_ptr<QPicture> CreateMetafileCanvas(
    std::unique_ptr<TLcCanvas> &holder, double width, double height, bool enhanced);

// The brush-style picker of the settings dialogs: shown modally on a brush style
// code, it leaves the picked style in it, or the code as it was when closed
// without a pick. The window library registers it at start.
using TBrushStylePicker = std::function<void(std::int32_t &style)>;
// Returns the previous picker; an empty one means no picker (nothing is picked).
TBrushStylePicker SetBrushStylePicker(TBrushStylePicker picker);
// Lets the user pick the shape's brush style; the brush then gets the colour and
// the style the picker left.
void EditBrushStyle(TLcBrush &shapeBrush, std::int32_t color);
