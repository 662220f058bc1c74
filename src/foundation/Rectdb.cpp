/*
 * Rectangle helpers that accept sides in either order, except ContainsStrictly, which needs left
 * below right and top below bottom.
 */
#include "foundation/Rectdb.h"

#include "foundation/LcNumbers.h"

#include <algorithm>
#include <cmath>

void TRectdb::SetCorners(double x1, double y1, double x2, double y2)
{
    // Corners (5, 8) and (2, 1) give left 2, top 1, right 5, bottom 8. The arguments are copies,
    // so a rectangle can pass its own sides to normalise itself.
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::min(y1, y2);
    bottom = std::max(y1, y2);
}

bool TRectdb::ContainsStrictly(double x, double y) const
{
    return left < x && x < right && top < y && y < bottom;
}

bool TRectdb::SameAs(const TRectdb &other) const
{
    // Compares side with side, so the same area with left and right swapped is different.
    return SameDouble(left, other.left, 8) && SameDouble(top, other.top, 8) && SameDouble(right, other.right, 8)
        && SameDouble(bottom, other.bottom, 8);
}

void TRectdb::GetBounds(double &outLeft, double &outTop, double &outRight, double &outBottom) const
{
    outLeft = left;
    outTop = top;
    outRight = right;
    outBottom = bottom;
}

double TRectdb::Width() const
{
    return std::fabs(right - left);
}

double TRectdb::Height() const
{
    return std::fabs(bottom - top);
}
