#include "network/Edge.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

#include <algorithm>

// A solid pen of the work's line width in the colour of its kind; the arrow
// drawing gives it its line styles.
void Tedge::SetWorkPen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    if (!mode.canvas)
        return;
    TCanvasPen pen;
    if (IsMilestone())
        pen.color = document.GetMilestoneColor(mode);
    else if (IsCritical())
        pen.color = document.GetCriticalWorkColor(mode);
    else
        pen.color = document.GetNormalWorkColor(mode);
    pen.width = std::max(1, TruncToPixel(mode.ScaleByDpi(GetLineWidth(document))));
    pen.style = 0;
    pen.mode = TPenMode::Copy;
    mode.canvas->setPen(pen);
}

// The arrowhead belongs to the arrow drawing; until it is there the legs end bare.
void Tedge::DrawArrowhead(const TPertDrawMode &, const TEdgeDrawServices &) const
{ }
