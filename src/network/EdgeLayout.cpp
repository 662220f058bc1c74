/*
 * Turns the row and nodes of a work into a polyline stored in millimetres, then serves it in
 * pixels for drawing, hit tests and bounds. A geometry pass goes through UpdateLines: points 2 to
 * 7 come from the nodes and the row, and the leg points 8 to 11 are derived from those afterwards.
 * The getters, touch tests and bounds only read the stored points, so a pass must have run since
 * the nodes or the row last moved. Conversion to pixels happens on reading, either at the fixed
 * screen scale or through the draw mode.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "network/EdgeDrawServices.h"
#include "network/Vertex.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <array>

namespace {

TPosition2D ToPixels(const TPosition2D &mm)
{
    return {MmToScreenPixels(mm.x), MmToScreenPixels(mm.y)};
}

// The rectangle spanned by two points in whole screen pixels, widened where it is empty.
TIntRect SpanPixels(const TPosition2D &a, const TPosition2D &b)
{
    // Coordinates are truncated before they are sorted, so two points within one pixel give an
    // empty span, which is then widened and can still be hit.
    const int x1 = TruncToPixel(MmToScreenPixels(a.x));
    const int y1 = TruncToPixel(MmToScreenPixels(a.y));
    const int x2 = TruncToPixel(MmToScreenPixels(b.x));
    const int y2 = TruncToPixel(MmToScreenPixels(b.y));
    return InflateEmptyRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

bool Touches(const TIntRect &r, int left, int top, int right, int bottom)
{
    // Shared edges count as touching: a piece from 0 to 10 meets a query that starts at 10, but
    // not one that starts at 11.
    return !(right < r.left || bottom < r.top || r.right < left || r.bottom < top);
}

} // namespace

void Tedge::UpdateGeometry(const TEdgeDrawServices &document, double topOrigin)
{
    UpdateLines(document, topOrigin);
    UpdateNameLabel(document, topOrigin);
}

void Tedge::UpdateLines(const TEdgeDrawServices &document, double topOrigin)
{
    // The legs are built from points 2 to 5, so the point method of the current view has to run
    // first. If a node is missing it returns early, and the legs are then derived from the points
    // already stored.
    if (document.GetViewMode() == TViewMode::LogicNetwork)
        ComputeLogicPoints(document, topOrigin);
    else
        ComputeTimePoints(document, topOrigin);
    // The cut pieces belong to the old position of the leg, so they are dropped before the leg is
    // placed anew.
    GetGeometry().legParts[TEdgeGeometry::StartLines].clear();
    ComputeStartLeg(document);
    GetGeometry().legParts[TEdgeGeometry::EndLines].clear();
    ComputeEndLeg(document, topOrigin);
}

void Tedge::ClearLabelAndLegCuts()
{
    // The points stay as they are. The loop empties the bridges along with the lines, whereas
    // UpdateLines empties only the lines.
    TEdgeGeometry &geometry = GetGeometry();
    geometry.nameLabel = {};
    for (std::vector<TPertBox2d> &part : geometry.legParts)
        part.clear();
}

// The corners: on the node when the work lies in the node's row, else on the row.
static void PlaceCorners(TEdgeGeometry &g, const Tvertex *start, const Tvertex *end, std::int32_t row, double y)
{
    // Points 2 and 5 must be set before this call. For a work on row 3 that starts at a node on
    // row 1, point 3 keeps the node's x and takes the y of row 3; with the node on row 3 as well,
    // point 3 is point 2 itself.
    g.point(3) = start->GetRow() == row ? g.point(2) : TPosition2D(g.point(2).x, y);
    g.point(4) = end->GetRow() == row ? g.point(5) : TPosition2D(g.point(5).x, y);
}

void Tedge::ComputeLogicPoints(const TEdgeDrawServices &document, double topOrigin)
{
    if (!m_startVertex || !m_endVertex)
        return;
    // Row height and origin are both in pixels, so they are summed there and converted once: row 3
    // at a height of 40 with an origin of 20 lies at pixel 140.
    const double y = ScreenPixelsToMm(m_row * double(document.GetShowStyle().RowHeight) + topOrigin);
    const TPosition2D start = m_startVertex->GetPosition();
    const TPosition2D end = m_endVertex->GetPosition();
    GetGeometry().point(2) = {ScreenPixelsToMm(start.x), ScreenPixelsToMm(start.y)};
    GetGeometry().point(5) = {ScreenPixelsToMm(end.x), ScreenPixelsToMm(end.y)};
    PlaceCorners(GetGeometry(), m_startVertex, m_endVertex, m_row, y);
    // Dates play no part in this view, so the line runs from corner to corner. Points 6 and 7 take
    // the y of the row even where a corner was placed on a node.
    GetGeometry().point(6) = {GetGeometry().point(3).x, y};
    GetGeometry().point(7) = {GetGeometry().point(4).x, y};
}

void Tedge::ComputeTimePoints(const TEdgeDrawServices &document, double topOrigin)
{
    if (!m_startVertex || !m_endVertex)
        return;
    const double y = ScreenPixelsToMm(topOrigin) + m_row * ScreenPixelsToMm(document.GetShowStyle().RowHeight);
    GetGeometry().point(2) = m_startVertex->GetPositionMm();
    GetGeometry().point(5) = m_endVertex->GetPositionMm();
    PlaceCorners(GetGeometry(), m_startVertex, m_endVertex, m_row, y);

    // A work of zero duration has no length on the time axis, so both ends stay at the x of the
    // start corner.
    double x6 = GetGeometry().point(3).x;
    double x7 = x6;
    if (!SameDouble(GetDuration(), 0.0, 8)) {
        const TPrjCalendar &calendar = document.GetCalendar();
        // t and u are the start and finish of the work, v and w the times of its nodes. All are
        // brought to calendar offsets first, so that they can be compared with each other.
        const double t = GetStartDayOffset(calendar);
        const double u = calendar.AddRestDaysForFinish(GetFinishDay());
        const double v = calendar.AddRestDaysForFinish(m_startVertex->GetTime());
        const double w = calendar.AddRestDaysForFinish(m_endVertex->GetTime());
        x6 = ScreenPixelsToMm(document.DayOffsetToScaleXInclusive(t));
        x7 = ScreenPixelsToMm(document.DayOffsetToScaleXInclusive(u));
        // A work that starts or finishes at the time of its node takes the node's own x instead of
        // the scale's, so that line and node meet exactly.
        if (SameDouble(t, v, 8))
            x6 = ScreenPixelsToMm(m_startVertex->GetPosition().x);
        if (SameDouble(u, w, 8))
            x7 = ScreenPixelsToMm(m_endVertex->GetPosition().x);
    }
    // The line may not begin left of its start node. With the node at 50 mm and a scale result of
    // 48 mm, x6 becomes 50; x7 has no such limit.
    x6 = std::max(x6, GetGeometry().point(2).x);
    GetGeometry().point(6) = {x6, y};
    GetGeometry().point(7) = {x7, y};
}

void Tedge::ComputeSlopeLine(const TEdgeDrawServices &document, double leftOriginMm, double lowerY, double upperY)
{
    // The time axis takes calendar-day offsets; the work's days are project days.
    const TPrjCalendar &calendar = document.GetCalendar();
    // The axis works in pixels, so the origin goes in as pixels and each result is brought back to
    // millimetres.
    const double origin = MmToScreenPixels(leftOriginMm);
    const auto x = [&](double offset) { return ScreenPixelsToMm(document.DayOffsetToX(origin, offset)); };
    GetGeometry().slopeLine.start = {x(GetStartDayOffset(calendar)), lowerY};
    GetGeometry().slopeLine.end = {x(calendar.AddRestDaysForFinish(GetChainFinishDay(true))), upperY};
}

void Tedge::GetLinePoints(TPosition2D &p2, TPosition2D &p3, TPosition2D &p4, TPosition2D &p5) const
{
    p2 = ToPixels(GetGeometry().point(2));
    p3 = ToPixels(GetGeometry().point(3));
    p4 = ToPixels(GetGeometry().point(4));
    p5 = ToPixels(GetGeometry().point(5));
}

void Tedge::GetLinePointsDevice(
    const TPertDrawMode &mode, TPosition2D &p2, TPosition2D &p3, TPosition2D &p4, TPosition2D &p5) const
{
    p2 = mode.MmToDevicePoint(GetGeometry().point(2));
    p3 = mode.MmToDevicePoint(GetGeometry().point(3));
    p4 = mode.MmToDevicePoint(GetGeometry().point(4));
    p5 = mode.MmToDevicePoint(GetGeometry().point(5));
}

TPosition2D Tedge::GetLineStartPixels() const
{
    return ToPixels(GetGeometry().point(6));
}

TPosition2D Tedge::GetLineEndPixels() const
{
    return ToPixels(GetGeometry().point(7));
}

TPosition2D Tedge::GetLineStartDevice(const TPertDrawMode &mode) const
{
    return mode.MmToDevicePoint(GetGeometry().point(6));
}

TPosition2D Tedge::GetLineEndDevice(const TPertDrawMode &mode) const
{
    return mode.MmToDevicePoint(GetGeometry().point(7));
}

namespace {

// The rectangles a work is hit and picked by: its three legs, then a milestone's box
// (in TouchesRect's own form, unordered corners kept).
struct TTouchPieces
{
    std::array<TIntRect, 4> rects;
    // Counts the filled entries of rects, and end() stops there, so loops never see an unused
    // fourth entry.
    std::size_t count = 3;

    const TIntRect *begin() const { return rects.data(); }
    const TIntRect *end() const { return rects.data() + count; }
};

TTouchPieces TouchPieces(const Tedge &work, const TEdgeDrawServices &document)
{
    const TEdgeGeometry &geometry = work.GetGeometry();
    // These are the start leg, the line and the end leg, in that order. For a milestone,
    // ComputeEndLeg puts points 10 and 11 on the same corner, so the third piece is just a widened
    // point.
    TTouchPieces pieces {{SpanPixels(geometry.point(8), geometry.point(9)),
        SpanPixels(geometry.point(9), geometry.point(10)), SpanPixels(geometry.point(10), geometry.point(11))}};
    if (work.IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        QStringList lines;
        work.GetMilestoneBox(
            smaller, larger, lines, document.GetTopOrigin(), document.GetPertgraSet(), document.GetTextMetrics());
        // The box goes to index 3 and the count becomes 4, which is the full size of the array.
        pieces.rects[pieces.count++] = {TruncToPixel(MmToScreenPixels(smaller.x)),
            TruncToPixel(MmToScreenPixels(smaller.y)), TruncToPixel(MmToScreenPixels(larger.x)),
            TruncToPixel(MmToScreenPixels(larger.y))};
    }
    return pieces;
}

} // namespace

std::size_t Tedge::GetTouchRects(const TEdgeDrawServices &document, std::array<TIntRect, 4> &rects) const
{
    const TTouchPieces pieces = TouchPieces(*this, document);
    // The whole array is copied, but only the returned number of entries holds pieces.
    rects = pieces.rects;
    return pieces.count;
}

bool Tedge::TouchesRect(int left, int top, int right, int bottom, const TEdgeDrawServices &document) const
{
    const TTouchPieces pieces = TouchPieces(*this, document);
    return std::any_of(
        pieces.begin(), pieces.end(), [&](const TIntRect &piece) { return Touches(piece, left, top, right, bottom); });
}

TIntRect Tedge::GetTouchBounds(const TEdgeDrawServices &document) const
{
    const TTouchPieces pieces = TouchPieces(*this, document);
    // Starting from a corner of the first piece keeps the origin (0, 0) from being pulled into the
    // bounds.
    TIntRect bounds {pieces.rects[0].left, pieces.rects[0].top, pieces.rects[0].left, pieces.rects[0].top};
    // Both sides of a piece are tried for the minimum and for the maximum, because a milestone's
    // corners may be unordered: left 30 and right 10 still give 10 to 30.
    for (const TIntRect &piece : pieces)
        bounds = {std::min({bounds.left, piece.left, piece.right}), std::min({bounds.top, piece.top, piece.bottom}),
            std::max({bounds.right, piece.left, piece.right}), std::max({bounds.bottom, piece.top, piece.bottom})};
    return bounds;
}

TIntRect Tedge::GetLegsBoundsDevice(const TPertDrawMode &mode) const
{
    std::array<TPosition2D, 4> points;
    for (int i = 0; i < 4; ++i)
        points[std::size_t(i)] = mode.MmToDevicePoint(GetGeometry().point(8 + i));
    // Points 8 and 9 share one x, and so do points 10 and 11, so points[0] and points[2] are
    // enough for the sides. The y values differ within a leg, so all four are searched.
    double top = points[0].y;
    double bottom = points[0].y;
    for (const TPosition2D &p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return InflateEmptyRect(
        {TruncToPixel(points[0].x), TruncToPixel(top), TruncToPixel(points[2].x), TruncToPixel(bottom)});
}

bool Tedge::IsCrossRowDummy() const
{
    // Both nodes are checked for null before their rows and offsets are read. A dummy with a
    // missing node gives false.
    return IsDummy() && m_startVertex && m_endVertex && m_startVertex->GetRow() != m_endVertex->GetRow()
        && SameDouble(m_startVertex->xOffset, m_endVertex->xOffset, 8);
}
