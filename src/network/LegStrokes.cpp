#include "network/LegStrokes.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The band of the jump size around a row's line, millimetres.
class TRowBands
{
public:
    explicit TRowBands(const TEdgeDrawServices &document)
        : m_document(document)
        , m_size(std::abs(document.GetShowStyle().FloatWaveSize))
    { }

    double Top(std::int64_t row) const { return ScreenPixelsToMm(m_document.RowToY(double(row)) - m_size); }
    double Bottom(std::int64_t row) const { return ScreenPixelsToMm(m_document.RowToY(double(row)) + m_size); }

private:
    const TEdgeDrawServices &m_document;
    double m_size;
};

// The first row from `first` up to `end` for which `below` holds, rows where it
// does not coming first.
template <class Below>
std::int64_t FirstRowWhere(std::int64_t first, std::int64_t end, Below below)
{
    while (first < end) {
        const std::int64_t mid = first + (end - first) / 2;
        if (below(mid))
            end = mid;
        else
            first = mid + 1;
    }
    return first;
}

// Rows a row height or more apart whose y stays below 2^40 pixels: two rows' bands
// then differ by far more than a double's rounding.
bool RowsLieEvenly(const TEdgeDrawServices &document, std::int64_t first, std::int64_t last)
{
    constexpr double largest = 1099511627776.0;
    const double top = document.RowToY(double(first));
    const double next = document.RowToY(double(first + 1));
    const double bottom = document.RowToY(double(last));
    return std::abs(top) < largest && std::abs(bottom) < largest && next - top >= 1.0 / 64.0;
}

} // namespace

TLegRows LegRowsCrossed(const TEdgeDrawServices &document, const TLegSpan &leg)
{
    const TRowBands bands(document);
    // Rows lie evenly down the page, so the first band below the leg's top is found by
    // halving: rows that disagree with the leg (a damaged file) cost no walk over them.
    TLegRows rows;
    rows.first = FirstRowWhere(std::int64_t(leg.firstRow) + 1, leg.lastRow,
        [&](std::int64_t row) { return !(bands.Bottom(row) <= leg.top.y); });
    rows.stop = leg.lastRow;
    if (rows.first < leg.lastRow && RowsLieEvenly(document, rows.first, leg.lastRow)) {
        rows.even = true;
        rows.stop = FirstRowWhere(rows.first, leg.lastRow, [&](std::int64_t row) { return bands.Top(row) >= leg.bottom.y; });
    }
    return rows;
}

void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, std::int32_t firstRow,
    std::int32_t lastRow, const TPosition2D &nodeSide, const TPosition2D &top, const TPosition2D &bottom,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines)
{
    CutLegAtCrossings(work, document, TLegSpan {firstRow, lastRow, nodeSide, top, bottom}, bridges, lines);
}

void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, const TLegSpan &leg,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines)
{
    const TPosition2D &top = leg.top;
    const TPosition2D &bottom = leg.bottom;
    if (!(bottom.y > top.y))
        return;
    const TRowBands bands(document);
    const double x = top.x;
    // The straight pieces between two crossings make one stroke.
    double straightFrom = top.y;
    const auto bridge = [&](std::int64_t row, double current) {
        const double a = std::max(bands.Top(row), current);
        const double b = std::min(bands.Bottom(row), bottom.y);
        lines.push_back({x, straightFrom, x, a});
        bridges.push_back({x, a, x, b});
        straightFrom = b;
    };
    const TLegRows walked = LegRowsCrossed(document, leg);
    if (walked.even) {
        // Each band starts where the one before ended, or at the leg's top.
        std::vector<std::int32_t> rows;
        document.GetRowsOnNodeOrWork(
            leg.nodeSide.x, std::int32_t(walked.first), std::int32_t(walked.stop), &work, rows);
        for (const std::int32_t row : rows)
            bridge(row, row == walked.first ? top.y : std::min(bands.Bottom(std::int64_t(row) - 1), bottom.y));
        lines.push_back({x, straightFrom, x, bottom.y});
        return;
    }
    double current = top.y;
    for (std::int64_t row = walked.first; row < leg.lastRow; ++row) {
        const double bandTop = bands.Top(row);
        const double bandBottom = bands.Bottom(row);
        // A band that does not reach below the part already cut means the rows do not
        // advance (a row height of 0): no later band can either.
        if (bandBottom <= current)
            break;
        // Bands below the leg's end come only from rows that disagree with the leg.
        if (bandTop >= bottom.y)
            break;
        if (document.IsPointOnNodeOrWork(leg.nodeSide.x, std::int32_t(row), &work))
            bridge(row, current);
        current = std::min(bandBottom, bottom.y);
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
