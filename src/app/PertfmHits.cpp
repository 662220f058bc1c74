/*
 * Resolves a point to a work or a document by the current view mode: Gantt rows, network arrows or
 * single-code boxes each have their own lookup, and other views yield no work.
 */
#include "app/PertfmHits.h"

#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <cmath>
#include <vector>

namespace pertfmhits {

namespace {

// A work arrow only counts where the point is close to a row line.
constexpr double RowLineTolerance = 6.0;

bool IsNearRowLine(const Tpertgra &document, double y)
{
    const double rowHeight = document.GetRowHeight();
    // Keeps the division below from a zero height; the negated test also turns away NaN.
    if (!(rowHeight > 0.0))
        return false;
    const double offset = y - document.GetTopOrigin();
    // With rows 40 high, an offset of 85 rounds to the line at 80 and counts, being 5 away; 90
    // also rounds to 80 but is 10 away and misses.
    const double nearest = std::round(offset / rowHeight) * rowHeight;
    return std::fabs(offset - nearest) <= RowLineTolerance;
}

} // namespace

Tedge *GetWorkAtPoint(Tpertgra &document, const TPosition2D &point)
{
    switch (document.GetViewMode()) {
    case 0:
        return document.GetGantt().GetRowWorkAtPoint(document, point);
    case 1:
    case 2:
    case 5: {
        if (!IsNearRowLine(document, point.y))
            return nullptr;
        std::vector<Tedge *> works;
        document.CollectAllEdges(works);
        // 'n' means no hit; where arrows overlap, the first in the list wins.
        for (Tedge *work : works)
            if (work && work->HitTestArrow(point, document) != 'n')
                return work;
        return nullptr;
    }
    case 4: {
        const TAovVertex *box = document.aovPert.FindVertexAtPoint(point);
        return box ? document.FindEdgeByWorkData(box->GetWork()) : nullptr;
    }
    default:
        return nullptr;
    }
}

Tpertgra *GetDocumentAtPoint(Tpertgra &document, const TPosition2D &point)
{
    switch (document.GetViewMode()) {
    case 4:
        return nullptr;
    case 0:
        return &document.GetGantt().GetOwnerDocumentAtPoint(document, point);
    default:
        return &document;
    }
}

} // namespace pertfmhits
