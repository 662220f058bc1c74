#include "network/LegStrokes.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cstdlib>

void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, std::int32_t firstRow,
    std::int32_t lastRow, const TPosition2D &nodeSide, const TPosition2D &top, const TPosition2D &bottom,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines)
{
    if (!(bottom.y > top.y))
        return;
    const double s = std::abs(document.GetShowStyle().FloatWaveSize);
    const double x = top.x;
    double current = top.y;
    // The straight pieces between two crossings make one stroke.
    double straightFrom = top.y;
    const auto bandBottomOf = [&](std::int64_t row) { return ScreenPixelsToMm(document.RowToY(double(row)) + s); };
    // Rows lie evenly down the page, so the first band below the leg's top is found by
    // halving: rows that disagree with the leg (a damaged file) cost no walk over them.
    std::int64_t first = std::int64_t(firstRow) + 1;
    for (std::int64_t end = lastRow; first < end;) {
        const std::int64_t mid = first + (end - first) / 2;
        if (bandBottomOf(mid) <= current)
            first = mid + 1;
        else
            end = mid;
    }
    for (std::int64_t row = first; row < lastRow; ++row) {
        const double y = document.RowToY(double(row));
        const double bandTop = ScreenPixelsToMm(y - s);
        const double bandBottom = ScreenPixelsToMm(y + s);
        // A band that does not reach below the part already cut means the rows do not
        // advance (a row height of 0): no later band can either.
        if (bandBottom <= current)
            break;
        // Bands below the leg's end come only from rows that disagree with the leg.
        if (bandTop >= bottom.y)
            break;
        const double a = std::max(bandTop, current);
        const double b = std::min(bandBottom, bottom.y);
        if (document.IsPointOnNodeOrWork(nodeSide.x, std::int32_t(row), &work)) {
            lines.push_back({x, straightFrom, x, a});
            bridges.push_back({x, a, x, b});
            straightFrom = b;
        }
        current = b;
    }
    lines.push_back({x, straightFrom, x, bottom.y});
}

void DrawLegLines(const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TCanvasPen pen = canvas->pen();
    for (const TPertBox2d &stroke : strokes) {
        const int x1 = TruncToPixel(MmToCanvasPixelsX(canvas, stroke.x1));
        const int y1 = TruncToPixel(MmToCanvasPixelsX(canvas, stroke.y1));
        const int x2 = TruncToPixel(MmToCanvasPixelsX(canvas, stroke.x2));
        const int y2 = TruncToPixel(MmToCanvasPixelsX(canvas, stroke.y2));
        if (pen.style != 0) {
            DrawStyledLine(canvas, x1, y1, x2, y2, pen.style, pen.width, pen.color);
        } else {
            canvas->moveTo(x1, y1);
            canvas->lineTo(x2, y2);
        }
    }
}

void DrawLegBridges(int jumpSize, const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    canvas->setPen(pen);
    const double j = std::abs(jumpSize);
    for (const TPertBox2d &stroke : strokes) {
        const double x1 = MmToCanvasPixelsX(canvas, stroke.x1);
        const double y1 = MmToCanvasPixelsX(canvas, stroke.y1);
        const double x2 = MmToCanvasPixelsX(canvas, stroke.x2);
        const double y2 = MmToCanvasPixelsX(canvas, stroke.y2);
        canvas->polyBezier({{TruncToPixel(x1), TruncToPixel(y1)}, {TruncToPixel(x1 + j), TruncToPixel(y1 + j / 2)},
            {TruncToPixel(x2 + j), TruncToPixel(y2 - j / 2)}, {TruncToPixel(x2), TruncToPixel(y2)}});
    }
}
