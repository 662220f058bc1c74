/*
 * Lays out, hit-tests and draws the marker in front of a tree cell's text, measuring from the
 * right edge of the prefix. GetWidth gives the width in millimetres and GetDeviceWidth turns it
 * into canvas pixels; HitTest and Draw both put the box into the last margin of that width,
 * centred in the cell's height. HitTest takes its origin as an argument while Draw uses the stored
 * position, so a caller must keep the two in step.
 */
#include "model/CellPrefix.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"

#include <algorithm>
#include <climits>
#include <cmath>

double TCellPrefix::GetWidth() const
{
    if (!shown)
        return 0.0;
    return TextWidthMm(text, font) + margin;
}

double TCellPrefix::GetDeviceWidth(const TPertDrawMode &mode) const
{
    return MmToCanvasPixelsX(mode.canvas, GetWidth());
}

bool TCellPrefix::HitTest(
    const TPosition2D &origin, double height, const TPosition2D &point, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (marker == -1 || !canvas)
        return false;
    canvas->setFont(font.Font());
    const double ox = ScreenToCanvasPixelsXViaMm(canvas, origin.x);
    const double oy = ScreenToCanvasPixelsXViaMm(canvas, origin.y);
    const double w = GetDeviceWidth(mode);
    const double h = ScreenToCanvasPixelsXViaMm(canvas, height);
    const double m = MmToCanvasPixelsX(canvas, margin);
    // With an origin of 10, a width of 30 and a margin of 8 the box spans 32 to 40; points on its
    // edge do not count.
    const double left = ox + w - m;
    const double top = (h - m) * 0.5 + oy;
    return left < point.x && point.x < left + m && top < point.y && point.y < top + m;
}

void TCellPrefix::Draw(const TPertDrawMode &mode, double height, std::int32_t color) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!shown || !canvas)
        return;
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    const double r = mode.DpiRatio();
    canvas->setFont(font.Font());
    TCanvasPen pen = canvas->pen();
    pen.color = color;
    pen.width = TruncToPixel(r * 1.0);
    canvas->setPen(pen);

    const double x0 = mode.ScreenToDeviceX(position.x);
    const double y0 = mode.ScreenToDeviceX(position.y);
    const double w = GetDeviceWidth(mode);
    const double h = ScreenToCanvasPixelsXViaMm(canvas, height);
    const double m = MmToCanvasPixelsX(canvas, margin);
    const int left = TruncToPixel(x0 + w - m);
    const int top = TruncToPixel((h - m) * 0.5 + y0);
    // Right and bottom start from the already whole left and top, so the fraction dropped there
    // does not alter the side of the box.
    const int right = TruncToPixel(left + m);
    const int bottom = TruncToPixel(top + m);

    if (marker != -1) {
        TCanvasBrush brush = canvas->brush();
        brush.style = 1;
        canvas->setBrush(brush);
        pen = canvas->pen();
        pen.mode = TPenMode::Copy;
        pen.style = 0;
        canvas->setPen(pen);
        canvas->rectangle(TIntRect {left, top, right, bottom});
        const int il = TruncToPixel(left + 2.0 * rx);
        const int it = TruncToPixel(top + 2.0 * ry);
        const int ir = TruncToPixel(right - 2.0 * rx);
        const int ib = TruncToPixel(bottom - 2.0 * ry);
        const int my = TruncToPixel((double(it) + ib) * 0.5);
        const int mx = TruncToPixel((double(il) + ir) * 0.5);
        // Both signs share the horizontal stroke and the plus adds the vertical one.
        if (marker == 0 || marker == 1) {
            canvas->moveTo(il, my);
            canvas->lineTo(ir, my);
        }
        if (marker == 0) {
            canvas->moveTo(mx, it);
            canvas->lineTo(mx, ib);
        }
    }

    if (!text.isEmpty()) {
        const double cy = (double(top) + bottom) * 0.5;
        // The connectors start one margin left of the box. Without a box the horizontal one runs
        // on through the box's place. The vertical one covers the upper half of the cell: with a
        // top of 106, a bottom of 114 and a height of 20 it runs from 100 to 110, up to the row
        // above.
        const double xa = left - m;
        DrawDashedLineH(xa, marker != -1 ? left : left + m, cy, r * 1.0, color, mode);
        DrawDashedLineV(xa, cy - h * 0.5, cy, r * 1.0, color, mode);
    }
}
