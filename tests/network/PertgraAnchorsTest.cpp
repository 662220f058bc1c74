/*
 * Turns drawing points into anchors, a key and an offset on each axis, and checks that turning
 * them back gives the same coordinates in several view modes. The fixture builds a network with
 * one work between nodes at day 0 and day 10; view() switches the mode and lays the chart out, and
 * must come before any question about geometry. at() goes from point to anchor and back() the
 * other way. Keys from 0 up are days or rows, while negative keys are codes for places outside the
 * chart or in the explanation block.
 */
#include "LinkedNetwork.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "network/PertgraFrameDocument.h"

#include <gtest/gtest.h>

namespace {

struct Anchor
{
    double xKey = 0.0;
    double xOffset = 0.0;
    double yKey = 0.0;
    double yOffset = 0.0;
};

class Anchors : public testing::Test
{
protected:
    Anchors()
    {
        linkWork(net, net.node(0), net.node(10), RealKind, QString(), 0, 10);
        net.recalculate();
    }
    // A failed ASSERT leaves just this helper, so the calling test runs on with the failure
    // recorded.
    void view(int mode)
    {
        net.doc.SetViewMode(ViewModeFromFile(mode));
        net.doc.Relayout();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }
    // The fields of `given` are overwritten in place, so a field the call leaves alone comes back
    // as it went in.
    Anchor at(const TPosition2D &point, Anchor given = {}) const
    {
        net.doc.GetAnchorAtPoint(point, given.xKey, given.xOffset, given.yKey, given.yOffset);
        return given;
    }
    TPosition2D back(const Anchor &a) const { return net.doc.GetPointOfAnchor(a.xKey, a.xOffset, a.yKey, a.yOffset); }
    // Bottom of the current view's page frame.
    double frameBottom() const
    {
        return net.doc.GetCurrentGrid()->GetTotalHeight(TPertgraFrameDocument(net.doc), net.doc.GetDrawingBottom());
    }

    TestNetwork net;
};

TEST_F(Anchors, LeftOfTheScaleIsCodeMinusOneAndReadsBackTheSameX)
{
    for (int mode : {0, 1, 2, 5}) {
        SCOPED_TRACE(mode);
        view(mode);
        const TPosition2D point(net.doc.GetScaleOriginX() - 7.0, net.doc.GetTopOrigin() + 1.0);
        const Anchor a = at(point);
        EXPECT_EQ(a.xKey, -1.0);
        // The offset is a positive distance to the left, so the way back is origin minus 7.
        EXPECT_DOUBLE_EQ(a.xOffset, 7.0);
        EXPECT_DOUBLE_EQ(back(a).x, point.x);
    }
}

TEST_F(Anchors, DateUnderTheScaleReadsBackItsX)
{
    view(1);
    const TPosition2D point(net.doc.DayOffsetToScaleX(4.0), net.doc.GetTopOrigin() + 3.0);
    const Anchor a = at(point);
    EXPECT_NEAR(a.xKey, 4.0, 1e-6);
    EXPECT_NEAR(back(a).x, point.x, 1e-3);
    // Right of the project end: code -2, the offset from the end.
    const Anchor right = at(TPosition2D(1e5, point.y));
    EXPECT_EQ(right.xKey, -2.0);
    EXPECT_DOUBLE_EQ(back(right).x, 1e5);
}

TEST_F(Anchors, NetworkRowKeyFollowsTheRowHeight)
{
    view(2);
    const double top = net.doc.GetTopOrigin();
    const double h = net.doc.GetRowHeight();
    const Anchor a = at(TPosition2D(net.doc.GetScaleOriginX() + 1.0, top + 2.5 * h));
    EXPECT_DOUBLE_EQ(a.yKey, 2.5);
    EXPECT_EQ(a.yOffset, 0.0);
    TPertShowStyle style = net.doc.GetShowStyle();
    style.RowHeight *= 2;
    net.doc.SetShowStyle(style);
    // The key counts rows, not drawing units: 2.5 rows of the doubled height 2h make 5h.
    EXPECT_DOUBLE_EQ(back(a).y, net.doc.GetTopOrigin() + 5.0 * h);
    // Above the chart: code -1 with the distance up.
    const Anchor above = at(TPosition2D(net.doc.GetScaleOriginX() + 1.0, net.doc.GetTopOrigin() - 4.0));
    EXPECT_EQ(above.yKey, -1.0);
    EXPECT_DOUBLE_EQ(back(above).y, net.doc.GetTopOrigin() - 4.0);
}

TEST_F(Anchors, OnlyViewsOneAndZeroKnowTheExplanationBlockCode)
{
    net.doc.GetNetworkGrid()->explain.Placement = 2;
    view(1);
    const std::unique_ptr<TLcCanvas> canvas = CreateScreenCanvas();
    TPertDrawMode mode;
    mode.Set(canvas.get(), 0, 100.0, 100.0);
    double left = 0, top = 0, right = 0, bottom = 0;
    TPertgraFrameDocument(net.doc).GetExplainPlacement(
        net.doc.GetNetworkGrid()->explain, left, top, right, bottom, mode);
    const TPosition2D inside((left + right) / 2.0, (top + bottom) / 2.0);
    ASSERT_TRUE(net.doc.IsPointInExplainBlock(inside));
    EXPECT_EQ(at(inside).xKey, -3.0);

    view(5);
    EXPECT_FALSE(net.doc.IsPointInExplainBlock(inside));
    const Anchor a = at(inside);
    // Without the block the same point is an ordinary one, either past the project end or on a day
    // of the scale.
    EXPECT_TRUE(a.xKey == -2.0 || a.xKey >= 0.0) << a.xKey;
}

TEST_F(Anchors, BelowThePageFrameIsCodeMinusTwoInEveryView)
{
    for (int mode : {0, 1, 2, 4}) {
        SCOPED_TRACE(mode);
        view(mode);
        const double h = frameBottom();
        const Anchor a = at(TPosition2D(net.doc.GetScaleOriginX() + 1.0, h + 6.0));
        EXPECT_EQ(a.yKey, -2.0);
        EXPECT_DOUBLE_EQ(a.yOffset, 6.0);
        // An offset that at() did not produce shows that the way back adds it to the frame's
        // bottom.
        EXPECT_DOUBLE_EQ(back(Anchor {0.0, 0.0, -2.0, 9.0}).y, h + 9.0);
    }
}

TEST_F(Anchors, SingleCodeViewKeepsTheGivenYAndReadsOtherKeysAsZero)
{
    view(4);
    const Anchor given {0.0, 0.0, 1.5, 3.0};
    const Anchor a = at(TPosition2D(net.doc.GetScaleOriginX() + 1.0, 1.0), given);
    EXPECT_EQ(a.yKey, 1.5);
    EXPECT_EQ(a.yOffset, 3.0);
    // In view 4 neither a row key of 1.5 nor the code -1 has a place, so both give 0; the code -2
    // still works there, as the test above checks.
    EXPECT_EQ(back(a).y, 0.0);
    EXPECT_EQ(back(Anchor {0.0, 0.0, -1.0, 3.0}).y, 0.0);
}

} // namespace
