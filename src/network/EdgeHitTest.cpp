/*
 * Finds which part of a drawn work lies under a point given in screen pixels. HitTestArrow sends
 * dummies and milestones to tests of their own and splits other lines into thirds, answering f, m
 * or b, or n for a miss. The leg test reads the cached geometry, whereas the label tests lay the
 * name out again on each call and so do not depend on an earlier UpdateNameLabel.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/Rectdb.h"
#include "model/PertgraSet.h"
#include "network/EdgeDrawServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A point hits a line or leg closer than this, in screen pixels.
constexpr double HitTolerance = 6.0;
constexpr int MoveNameLabelTool = 43;

// Which third of the line from a to b the point is on. The ends themselves are
// those of the corners, so a line shorter than three pixels is all middle.
char LineThirds(int px, int py, const TPosition2D &p3, const TPosition2D &p4, int a, int b)
{
    if (std::fabs(p3.y - py) >= HitTolerance)
        return 'n';
    // For a line from 100 to 130 a third is 10 pixels: 100 to 109 gives f, 110 to 120 gives m and
    // 121 to 130 gives b.
    const int d = (b - a) / 3;
    char result = 'n';
    if (px >= p3.x && px < a + d)
        result = 'f';
    if (a + d <= px && px <= b - d)
        result = 'm';
    if (px <= p4.x && px > b - d)
        result = 'b';
    return result;
}

bool OnLeg(const TPosition2D &point, const TPosition2D &upper, const TPosition2D &lower)
{
    // The ends may come in either order, so they are sorted first. They are exclusive: a point
    // level with an end misses the leg.
    const double top = MmToScreenPixels(std::min(upper.y, lower.y));
    const double bottom = MmToScreenPixels(std::max(upper.y, lower.y));
    return std::fabs(point.x - MmToScreenPixels(upper.x)) < HitTolerance && top < point.y && point.y < bottom;
}

// The start and end corner on the work's row.
std::pair<TPosition2D, TPosition2D> Corners(const Tedge &work)
{
    TPosition2D p2;
    TPosition2D p3;
    TPosition2D p4;
    TPosition2D p5;
    work.GetLinePoints(p2, p3, p4, p5);
    return {p3, p4};
}

TRectdb ToRectdb(const TIntRect &rect)
{
    return TRectdb(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

char Tedge::HitTestArrow(const TPosition2D &point, const TEdgeDrawServices &document) const
{
    const int px = TruncToPixel(point.x);
    const int py = TruncToPixel(point.y);
    if (IsDummy())
        return HitTestDummy(px, py, document);
    if (IsMilestone())
        return HitTestMilestone(px, py, document);
    const auto [p3, p4] = Corners(*this);
    return LineThirds(px, py, p3, p4, TruncToPixel(p3.x), TruncToPixel(p4.x));
}

// A dummy without horizontal length is widened by the leg offset so that it can be picked.
char Tedge::HitTestDummy(int px, int py, const TEdgeDrawServices &document) const
{
    const auto [p3, p4] = Corners(*this);
    int a = TruncToPixel(p3.x);
    int b = TruncToPixel(p4.x);
    // Only a and b are widened, while the outer thirds stay bounded by the true corners. A dummy
    // at 100 with an offset of 9 spans 91 to 109 and answers m from 97 to 103, and f or b nowhere.
    if (SameDouble(a, b, 8)) {
        const int s = document.GetShowStyle().NodeGap;
        a -= s;
        b += s;
    }
    return LineThirds(px, py, p3, p4, a, b);
}

char Tedge::HitTestMilestone(int px, int py, const TEdgeDrawServices &document) const
{
    TPosition2D smaller;
    TPosition2D larger;
    GetMilestoneBoxAt(document, smaller, larger);
    const int left = TruncToPixel(MmToScreenPixels(smaller.x));
    const int top = TruncToPixel(MmToScreenPixels(smaller.y));
    const int right = TruncToPixel(MmToScreenPixels(larger.x));
    const int bottom = TruncToPixel(MmToScreenPixels(larger.y));
    // This must come before the box test, which would answer m for the points above the bottom
    // edge. It reaches five pixels to either side of that edge; for a box from 30 to 90 it covers
    // 31 to 49.
    if (std::abs(bottom - py) < HitTolerance && left < px && px < left + (right - left) / 3)
        return 'f';
    if (left <= px && px <= right && top <= py && py <= bottom)
        return 'm';
    return 'n';
}

QString Tedge::HitTestLeg(TPosition2D &point) const
{
    // On a hit the point's x is moved onto the leg, in screen pixels, and y is kept; on a miss the
    // point is unchanged. The start leg is tested first and wins where both are in reach.
    if (OnLeg(point, GetGeometry().point(8), GetGeometry().point(9))) {
        point.x = MmToScreenPixels(GetGeometry().point(8).x);
        return QStringLiteral("front");
    }
    if (OnLeg(point, GetGeometry().point(10), GetGeometry().point(11))) {
        point.x = MmToScreenPixels(GetGeometry().point(10).x);
        return QStringLiteral("back");
    }
    return QString();
}

int Tedge::HitTestNameLabel(const TPosition2D &point, const TEdgeDrawServices &document) const
{
    return ToRectdb(GetNameLabelRect(document)).ContainsStrictly(point.x, point.y) ? 1 : -1;
}

int Tedge::HitTestNameLabelCode(const TPosition2D &point, const TEdgeDrawServices &document) const
{
    return HitTestNameLabel(point, document) == 1 ? MoveNameLabelTool : -1;
}

int Tedge::HitTestNameLabelEdge(const TPosition2D &point, const TEdgeDrawServices &document, double tolerance) const
{
    const TIntRect r = GetNameLabelRect(document);
    // With a tolerance of 3 and an edge at 100, the strip lies strictly between 97 and 103. The
    // left edge wins if the strips of a narrow label overlap.
    if (TRectdb(r.left - tolerance, r.top, r.left + tolerance, r.bottom).ContainsStrictly(point.x, point.y))
        return 1;
    if (TRectdb(r.right - tolerance, r.top, r.right + tolerance, r.bottom).ContainsStrictly(point.x, point.y))
        return 2;
    return -1;
}
