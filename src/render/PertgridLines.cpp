// The grid lines of the page frame: their span and their drawing on one context or
// tile by tile.

#include "render/Pertgrid.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "render/CacheMeta.h"
#include "render/ScaleRowDocument.h"

// Sets the vertical extent alone, in millimetres, from below the top rows to the end of the
// resource chart. chartHeight is already in millimetres, while p0 is in screen pixels.
void Tpertgrid::BuildGridLines(
    const TPosition2D &p0, double chartHeight, const TScaleRowDocument &document, TGridLine &lines) const
{
    lines.SetSpan(ScreenPixelsToMm(GetTopScaleHeight() + p0.y),
        ScreenPixelsToMm(document.GetResourceChartHeight()) + chartHeight);
}

void Tpertgrid::DrawGridLinesOnCanvas(const TGridLine &lines, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double h = MmToCanvasPixelsX(canvas, lines.height);
    // An empty span, such as one with a negative height, ends here before any line is drawn.
    if (h <= 0.0)
        return;
    const double t = MmToCanvasPixelsX(canvas, lines.top);
    const double b = t + h;
    const std::int32_t gridColor = mode.IsOffScreenOutput() ? printColors[3] : screenColors[3];
    const double gridWidth = ScreenToCanvasPixelsXViaMm(canvas, GetGridLineWidth());
    // The dashed grid lines come first, so that solid division lines cover them where both fall on
    // one x.
    for (double x : lines.gridLines)
        DrawDashedLineV(MmToCanvasPixelsX(canvas, x), t, b, gridWidth, gridColor, mode);
    const std::int32_t lineColor = mode.IsOffScreenOutput() ? printColors[2] : screenColors[2];
    canvas->setPen(
        TCanvasPen {lineColor, TruncToPixel(MmToCanvasPixelsX(canvas, GetFrameLineWidth())), 0, TPenMode::Copy});
    for (double x : lines.divisionLines) {
        const int xd = TruncToPixel(MmToCanvasPixelsX(canvas, x));
        canvas->moveTo(xd, TruncToPixel(t));
        canvas->lineTo(xd, TruncToPixel(b));
    }
}

void Tpertgrid::DrawGridLines(const TGridLine &lines, const TCacheMetaList &layer) const
{
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        const TCacheMeta *tile = layer.GetTile(i);
        const TIntRect rect = tile->GetCellRect();
        // Clipping changes the object, so each tile works on a fresh copy; otherwise the next tile
        // would receive lines already cut to this one.
        TGridLine clipped = lines;
        clipped.ClipToRect(rect.left, rect.top, rect.right, rect.bottom);
        DrawGridLinesOnCanvas(clipped, tile->GetDrawMode());
    }
}
