// The page frame's explanation block: where it is drawn and its hit test.

#include "render/Pertgrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "platform/LcCanvas.h"
#include "render/PageFrameDocument.h"

bool Tpertgrid::IsExplainDrawnAtRight(const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    if (GetExplainPlacement() != 1)
        return false;
    // Printing the Gantt chart page by page draws the block on every page itself.
    const TGanttSet &gantt = document.GetGanttSettings();
    return !(document.GetViewMode() == 0 && mode.IsPageOutput() && gantt.ScaleOnEveryPage && gantt.ExplainPerScale);
}

void Tpertgrid::DrawExplain(double right, const TPosition2D &corner, double yE, double blockHeight,
    const TPageFrameDocument &document, const TPertDrawMode &mode) const
{
    if (IsExplainDrawnAtRight(document, mode))
        document.DrawExplainAtRight(
            TPosition2D(ScreenPixelsToMm(rightMargin + right), ScreenPixelsToMm(yE - borderWidth * 0.5)), corner, mode);
    if (GetExplainPlacement() == 2)
        document.DrawExplainAtBottom(TPosition2D(ScreenPixelsToMm(document.GetOrigin().x), ScreenPixelsToMm(yE)),
            corner.x, ScreenPixelsToMm(blockHeight), false, mode);
}

bool Tpertgrid::IsPointInExplain(const TPageFrameDocument &document, const TPosition2D &point) const
{
    if (GetExplainPlacement() != 2)
        return false;
    const std::unique_ptr<TLcCanvas> canvas = CreateScreenCanvas();
    TPertDrawMode mode;
    mode.Set(canvas.get(), 0, 100.0, 100.0);
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    document.GetExplainPlacement(left, top, right, bottom, mode);
    return left < point.x && point.x < right && top < point.y && point.y < bottom;
}

double Tpertgrid::GetExplainBlockHeight(double chartHeight) const
{
    switch (GetExplainPlacement()) {
    case 1:
        return chartHeight;
    case 2:
        return explainHeight;
    default:
        return 0.0;
    }
}
