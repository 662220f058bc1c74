/*
 * Puts a chart's title text and its lines on a canvas in three independent steps that share no
 * state. Text is measured and written with whatever the canvas has selected, while the frame and
 * the underline each select their own pen and leave it selected. Without a canvas, each does
 * nothing.
 */
#include "render/ChartTitle.h"

#include "foundation/LcDrawFunc.h"
#include "platform/LcCanvas.h"

#include <algorithm>

namespace charttitle {

namespace {

void SetSolidPen(TLcCanvas *canvas, double width, std::int32_t color)
{
    canvas->setPen(TCanvasPen {color, TruncToPixel(width), 0, TPenMode::Copy});
}

} // namespace

double WriteLinesUpwards(TLcCanvas *canvas, const QStringList &lines, double left, double right, double baseline)
{
    if (!canvas)
        return 0.0;
    double total = 0.0;
    // The signed index lets an empty list start at -1, skip the loop and return 0.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString &line = lines[i];
        const int h = canvas->textHeight(line);
        // Heights 20 and 15 from baseline 100 put the last line at 85, the first at 65, and return
        // 35.
        baseline -= h;
        total += h;
        // A line wider than the span sticks out equally on both sides.
        const double x = left + (right - left - canvas->textWidth(line)) / 2.0;
        canvas->textOut(TruncToPixel(x), TruncToPixel(baseline), line);
    }
    return total;
}

void DrawFrame(TLcCanvas *canvas, double left, double right, double y, double blockHeight, double gap, double s,
    std::int32_t color)
{
    if (!canvas)
        return;
    SetSolidPen(canvas, s, color);
    const double top = y - blockHeight - 2.0 * gap;
    canvas->moveTo(TruncToPixel(left - s / 2.0), TruncToPixel(y - s / 2.0));
    canvas->lineTo(TruncToPixel(left - s / 2.0), TruncToPixel(top));
    canvas->lineTo(TruncToPixel(right), TruncToPixel(top));
    canvas->lineTo(TruncToPixel(right), TruncToPixel(y - s / 2.0));
}

void DrawUnderline(const TPertDrawMode &mode, double left, double right, double y, double s, std::int32_t color)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    SetSolidPen(canvas, s / 2.0, color);
    // With ratios of 1, s = 3 gives an inset of 4 but a rise of 6.
    const double inset = std::max(s, 4.0 * mode.DpiRatioX());
    const int yu = TruncToPixel(y - std::max(2.0 * s, 4.0 * mode.DpiRatioY()));
    canvas->moveTo(TruncToPixel(left + inset), yu);
    canvas->lineTo(TruncToPixel(right - inset), yu);
}

} // namespace charttitle
