/*
 * Draws the links that start at a row and computes the rectangle they cover. Both paths take one
 * start height per row from GetLinkStartY and the end points of each link from GetLinkPoints, so
 * the drawn lines and the recorded area rest on the same geometry. Horizontal origins arrive in
 * millimetres, but GetLinkPoints expects pixels.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "network/Edge.h"
#include "network/EdgeGanttRows.h"
#include "network/Pertgra.h"

#include <algorithm>
#include <cmath>

namespace {

void SetBarStylePen(const TGanttSet &ganttSettings, int level, int barStyle, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const TGanttRowStyle style = ganttSettings.GetRowStyle(level);
    // The pen is copied, changed and set back, so properties not assigned here keep their values.
    // barStyle indexes the level's styles unchecked and must be valid.
    TCanvasPen pen = mode.canvas->pen();
    pen.mode = TPenMode::Copy;
    pen.style = 0;
    pen.color = style.barStyles[std::size_t(barStyle)].GetDrawColor(mode.kind);
    mode.canvas->setPen(pen);
}

} // namespace

void Tgantt::DrawRowLinks(
    const TGanttEdgeRow &row, double x0, const Tpertgra &document, const TPertDrawMode &mode) const
{
    if (!row.work)
        return;
    // GetLinkStartY converts x0 itself and must get millimetres; passing x0Px would convert twice.
    const double ym = GetLinkStartY(document, row, x0, mode);
    const double x0Px = MmToScreenPixels(x0);
    const TGanttSet &ganttSettings = document.GetGanttSet();
    const std::vector<TGanttlogPos> links = row.GetLinks();
    for (const TGanttlogPos &link : links) {
        TPosition2D p1;
        TPosition2D p2;
        GetLinkPoints(link, document, x0Px, row, ym, p1, p2, mode);
        // The pen is set for every link, since critical and other links can alternate within one
        // row.
        if (link.critical)
            SetCriticalLinkPen(ganttSettings, row.level, mode);
        else
            SetLinkPen(ganttSettings, row.level, mode);
        DrawGanttLinkArrow(p1, p2, document.PertgraSetRef(), mode);
    }
}

TIntRect Tgantt::GetRowLinksRect(
    const TGanttEdgeRow &row, double x0, const Tpertgra &document, const TPertDrawMode &mode) const
{
    TIntRect box;
    if (!row.work)
        return box;
    const double ym = GetLinkStartY(document, row, x0, mode);
    const double x0Px = MmToScreenPixels(x0);
    const std::vector<TGanttlogPos> links = row.GetLinks();
    for (const TGanttlogPos &link : links) {
        TPosition2D p1;
        TPosition2D p2;
        box = UniteRects(box, GetLinkPoints(link, document, x0Px, row, ym, p1, p2, mode));
    }
    return box;
}

TIntRect Tgantt::GetLinkPoints(const TGanttlogPos &link, const Tpertgra &document, double x0, const TGanttEdgeRow &row,
    double startY, TPosition2D &start, TPosition2D &end, const TPertDrawMode &mode) const
{
    // An incomplete link gives an empty rectangle and leaves start and end untouched.
    if (!link.from || !link.to || !link.targetRow)
        return {};
    const TGanttBarServices &services = document;
    TPosition2D a;
    TPosition2D b;
    link.from->GetGanttBarRect(services, row, x0, 0, mode, a, b);
    start = TPosition2D(b.x, startY);
    TPosition2D c;
    TPosition2D d;
    link.to->GetGanttBarRect(services, *link.targetRow, x0, link.targetRow->GetSegmentSide(link.to), mode, c, d);
    end = c;
    // The link meets the edge of the target bar that faces it. For a bar from y 100 to 110, a
    // start at 50 ends at 100, and a start at 200 ends at 110.
    if (start.y > end.y)
        end.y = d.y;
    // Within one row the link is kept horizontal, overriding the edge chosen above.
    if (link.targetRow == &row)
        end.y = startY;

    // The whole link, corner and arrowhead included, so that every tile it crosses
    // records it and no part is cut off.
    int length = 0;
    int width = 0;
    bool hollow = false;
    document.PertgraSetRef().GetArrowStyle(length, width, hollow);
    const double margin = std::max(length, width) + 1.0;
    // The corner lies at least 4 pixels right of the start: with start x 100, an end at 90 gives
    // 104 and an end at 150 gives 150.
    const double corner = std::max(start.x + 4.0, end.x);
    return TIntRect {TruncToPixel(std::min(start.x, corner) - margin), TruncToPixel(std::min(start.y, end.y) - margin),
        TruncToPixel(std::max(start.x, corner) + margin), TruncToPixel(std::max(start.y, end.y) + margin)};
}

double Tgantt::GetLinkStartY(
    const Tpertgra &document, const TGanttEdgeRow &row, double x0, const TPertDrawMode &mode) const
{
    const double x0Px = MmToScreenPixels(x0);
    Tedge *work = row.work;
    if (!work)
        return row.position.y;
    const TGanttBarServices &services = document;
    TPosition2D a;
    TPosition2D b;
    if (!work->GetNextSegment()) {
        work->GetGanttBarRect(services, row, x0Px, 0, mode, a, b);
        return (a.y + b.y) / 2;
    }
    work->GetGanttBarRect(services, row, x0Px, -1, mode, a, b);
    std::vector<Tedge *> chain;
    work->CollectSegments(chain);
    // Each pass overwrites b, so the last segment's bottom remains, while a keeps the top from the
    // call with side -1. A top of 100 and a last bottom of 120 give 110.
    for (const Tedge *segment : chain) {
        TPosition2D c;
        segment->GetGanttBarRect(services, row, x0Px, row.GetSegmentSide(segment), mode, c, b);
    }
    return (a.y + b.y) / 2;
}

void Tgantt::SetCriticalLinkPen(const TGanttSet &ganttSettings, int level, const TPertDrawMode &mode)
{
    SetBarStylePen(ganttSettings, level, 0, mode);
}

void Tgantt::SetLinkPen(const TGanttSet &ganttSettings, int level, const TPertDrawMode &mode)
{
    // Index 1 colours ordinary links, index 0 critical ones, both from the row level's own style.
    SetBarStylePen(ganttSettings, level, 1, mode);
}
