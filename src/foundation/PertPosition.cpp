/*
 * Point arithmetic and angles for drawings whose y axis points down. Angles run counter-clockwise
 * as seen by the user, so PolarOffset and ScreenAngle both flip y. The tests for equal and near
 * points rest on DistanceTo and its substitute for non-finite results.
 */
#include "foundation/PertPosition.h"

#include "foundation/LcNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

const double Pi = std::acos(-1.0);

// Angle of a vector off the axes, y upwards, from 0 to 2π.
double VectorAngle(double dx, double dy)
{
    // The length must not be zero, or the division below yields no number; ScreenAngle returns
    // early for coinciding points.
    const double d = std::hypot(dx, dy);
    // A vector within a hair of an axis can round its cosine past ±1.
    const double cosine = std::clamp(dx / d, -1.0, 1.0);
    const double angle = std::acos(cosine);
    // The arc cosine covers only 0 to π, so vectors pointing down are mirrored: (1, -1) gives π/4,
    // hence 7π/4.
    return dy > 0 ? angle : 2 * Pi - angle;
}

} // namespace

double TPosition2D::DistanceTo(const TPosition2D &other) const
{
    const double d = std::hypot(other.x - x, other.y - y);
    // The substitute 1.0 is above the 0.0001 limit, so points with broken coordinates never count
    // as the same.
    return std::isfinite(d) ? d : 1.0;
}

bool TPosition2D::IsSamePoint(const TPosition2D &other) const
{
    return DistanceTo(other) < 0.0001;
}

bool TPosition2D::IsNear(const TPosition2D &other, double tolerance) const
{
    return DistanceTo(other) < tolerance;
}

TPosition2D TPosition2D::PolarOffset(double r, double a) const
{
    // Subtracting the sine moves up the screen for angles between 0 and π: r 10 at π/2 from (0, 0)
    // gives about (0, -10).
    return {x + r * std::cos(a), y - r * std::sin(a)};
}

void TPosition2D::SaveToFile(ByteWriter &out) const
{
    out.writeDouble(x);
    out.writeDouble(y);
}

void TPosition2D::LoadFromFile(ByteReader &in)
{
    // The order x, y must match SaveToFile, as the data carries no labels.
    x = in.readFiniteDouble(x);
    y = in.readFiniteDouble(y);
}

bool IsSamePoint(TPosition2D a, TPosition2D b)
{
    return a.IsSamePoint(b);
}

double ScreenAngle(const TPosition2D &from, const TPosition2D &to)
{
    // Negating y gives axes with y upwards. From (0, 0) to (0, -5), a point above, dy becomes 5
    // and the result is π/2.
    const TPosition2D p1(from.x, -from.y);
    const TPosition2D p2(to.x, -to.y);
    if (p1.DistanceTo(p2) < 0.000001)
        return 0.0;
    // Level and upright directions are settled first, which gives exact values and keeps a level
    // vector to the right at 0 instead of 2π.
    if (SameDouble(p1.y, p2.y, 10))
        return p2.x >= p1.x ? 0.0 : Pi;
    if (SameDouble(p1.x, p2.x, 10))
        return p2.y > p1.y ? Pi / 2 : 3 * Pi / 2;
    return VectorAngle(p2.x - p1.x, p2.y - p1.y);
}
