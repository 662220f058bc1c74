#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <cstdint>

class TDrawEdgeList;
class TPrjTitle;
class TResListdt;
class Tpertgra;

// The two chart views over the project's time scale (the management curve, view
// mode 8, and the schedule slope chart, view mode 6) and the title block of the
// auxiliary charts. Everything draws on the context's canvas in call order.

void DrawProjectManagementCurve(const Tpertgra &document, const TPertDrawMode &mode);
void DrawScheduleSlopeChart(const Tpertgra &document, const TPertDrawMode &mode);
// `origin` and `width` in screen pixels; the border width in screen pixels too.
void DrawAuxChartTitle(const TPrjTitle &title, const TPosition2D &origin, double width, double borderWidth,
    std::int32_t borderColor, const TPertDrawMode &mode);
// The slope lines inside the chart band from `topMm` to `bottomMm`.
void DrawSlopeWorks(const Tpertgra &document, double topMm, double bottomMm, const TPertDrawMode &mode);
// Waits until the list is complete (or its pass has ended), then draws it in order.
void DrawSlopeWorkList(const Tpertgra &document, const TDrawEdgeList &list, const TPertDrawMode &mode);
// One cumulative curve from the chart's top-left corner `originMm` over `heightMm`.
void DrawCurveSeries(const Tpertgra &document, const TPosition2D &originMm, double heightMm, double total,
    const TResListdt &series, const TPertDrawMode &mode);
