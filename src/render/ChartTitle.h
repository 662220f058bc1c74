#pragma once

#include "foundation/PertDrawMode.h"

#include <QStringList>

#include <cstdint>

class TLcCanvas;

// The title block above a chart: lines stacked upwards from a baseline, an
// optional three-sided frame and an optional underline. Device pixels throughout.
namespace charttitle {

// Writes the lines last to first: each moves the baseline up by its own height and
// is written there, centred between left and right. Returns the summed heights.
double WriteLinesUpwards(TLcCanvas *canvas, const QStringList &lines, double left, double right, double baseline);
// Left side up from (left - s/2, y - s/2), across at y - blockHeight - 2 gap, down
// the right side to y - s/2; pen width s (truncated).
void DrawFrame(TLcCanvas *canvas, double left, double right, double y, double blockHeight, double gap, double s,
    std::int32_t color);
// At y - max(2s, 4 vertical ratios), inset by max(s, 4 horizontal ratios); pen width s/2.
void DrawUnderline(const TPertDrawMode &mode, double left, double right, double y, double s, std::int32_t color);

} // namespace charttitle
