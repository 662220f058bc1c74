/*
 * Checks the plane geometry types: a point with angles, distances and tolerant comparison, and a
 * rectangle of four doubles. The y axis points down as on a screen while angles count
 * counter-clockwise for the viewer, so a point above the origin has a negative y and the angle
 * π/2. The tests also fix the byte layout of a stored point and which ways of filling a rectangle
 * put its edges in order.
 */
#include "foundation/PertPosition.h"
#include "foundation/Rectdb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double Pi = std::acos(-1.0);
}

TEST(PertPosition, ScreenAngleCountsCounterClockwiseOnTheScreen)
{
    struct Case
    {
        TPosition2D to;
        double angle;
    };
    const Case cases[] = {
        {{10, 0}, 0},
        {{-10, 0}, Pi},
        {{0, -10}, Pi / 2},
        {{0, 10}, 3 * Pi / 2},
        {{10, -10}, Pi / 4},
        {{-10, -10}, 3 * Pi / 4},
        {{-10, 10}, 5 * Pi / 4},
        {{10, 10}, 7 * Pi / 4},
        {{0.0000005, 0}, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ScreenAngle({0, 0}, c.to), c.angle, 1e-12) << c.to.x << ", " << c.to.y;
    // Just off an axis the angle stays within [0, 2π].
    for (const TPosition2D &to : {TPosition2D(1e6, 1e-9), TPosition2D(-1e6, 1e-9), TPosition2D(1e-9, 1e6)}) {
        // A point 1e-9 below the right-hand axis at distance 1e6 has an angle of about 2π - 1e-15.
        // Rounding must not carry such a value past either end of the range.
        const double nearAxis = ScreenAngle({0, 0}, to);
        EXPECT_GE(nearAxis, 0.0);
        EXPECT_LE(nearAxis, 2 * Pi);
    }
}

TEST(PertPosition, SamePointBelowOneTenThousandth)
{
    const TPosition2D a(0, 0);
    EXPECT_TRUE(a.IsSamePoint({0.00009, 0}));
    // The limit itself is excluded: 0.00009 is the same point, 0.0001 already another. IsNear
    // treats its own tolerance the same way.
    EXPECT_FALSE(a.IsSamePoint({0.0001, 0}));
    EXPECT_TRUE(IsSamePoint(a, {0, 0.00009}));
    EXPECT_FALSE(IsSamePoint(a, {0, -0.0001}));
    EXPECT_TRUE(a.IsNear({0.4, 0}, 0.5));
    EXPECT_FALSE(a.IsNear({0.5, 0}, 0.5));
}

TEST(PertPosition, ArithmeticAndPolarOffset)
{
    const TPosition2D p = TPosition2D(1, 2) + TPosition2D(3, 4) * 2.0 - TPosition2D(0.5, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 6.5);
    EXPECT_DOUBLE_EQ(p.y, 9.5);
    // Up on the screen is towards negative y, so π/2 gives -10.
    const TPosition2D up = TPosition2D().PolarOffset(10, Pi / 2);
    EXPECT_NEAR(up.x, 0, 1e-12);
    EXPECT_NEAR(up.y, -10, 1e-12);
    EXPECT_DOUBLE_EQ(TPosition2D(0, 0).DistanceTo({3, 4}), 5.0);
    const double huge = std::numeric_limits<double>::max();
    // The difference overflows to infinity. A distance that is not finite is returned as 1, also
    // for NaN, so 1 can mean that no distance could be computed.
    EXPECT_DOUBLE_EQ(TPosition2D(-huge, 0).DistanceTo({huge, 0}), 1.0);
    EXPECT_DOUBLE_EQ(TPosition2D(std::nan(""), 0).DistanceTo({0, 0}), 1.0);
}

TEST(PertPosition, RecordIsSixteenBytesXThenY)
{
    ByteWriter out;
    TPosition2D(1.5, -2.25).SaveToFile(out);
    ASSERT_EQ(out.size(), 16);
    ByteReader in(out.data());
    EXPECT_DOUBLE_EQ(in.readDouble(), 1.5);
    // The read above moved the position by 8 bytes; without going back, LoadFromFile would take y
    // for x.
    in.seek(0);
    TPosition2D back;
    back.LoadFromFile(in);
    EXPECT_DOUBLE_EQ(back.x, 1.5);
    EXPECT_DOUBLE_EQ(back.y, -2.25);
}

TEST(Rectdb, CornersNormaliseFourValuesDoNot)
{
    TRectdb r;
    // Each axis is sorted on its own: 10 and 0 become left 0 and right 10, 20 and 5 become top 5
    // and bottom 20.
    r.SetCorners(10, 20, 0, 5);
    double l, t, rt, b;
    r.GetBounds(l, t, rt, b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(rt, 10);
    EXPECT_EQ(b, 20);
    EXPECT_FALSE(r.ContainsStrictly(0, 10));
    EXPECT_TRUE(r.ContainsStrictly(5, 10));
    EXPECT_FALSE(r.ContainsStrictly(5, 20));

    // The constructor keeps its values as given. Width and Height are absolute, but no x lies
    // above 10 and below 0, so nothing is inside.
    const TRectdb kept(10, 0, 0, -3);
    EXPECT_EQ(kept.left, 10);
    EXPECT_DOUBLE_EQ(kept.Width(), 10);
    EXPECT_DOUBLE_EQ(kept.Height(), 3);
    EXPECT_FALSE(kept.ContainsStrictly(5, -1));
}

TEST(Rectdb, SameAsToEightDecimals)
{
    const TRectdb a(1, 2, 3, 4);
    EXPECT_TRUE(a.SameAs({1 + 1e-9, 2, 3, 4}));
    EXPECT_FALSE(a.SameAs({1, 2, 3, 4 + 1e-7}));
}
