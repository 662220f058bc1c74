/*
 * Records what two views of a four-work network draw and checks the calls rather than pixels:
 * names and arrowheads in one view, ellipses in the other. The fixture's layout has to run before
 * DrawViewDirect, and each mode is bound to its canvas first.
 */
#include "ViewFixture.h"

#include "foundation/PertDrawMode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using DerivedNetworkView = FourWorkNetwork;

int CountText(const TRecordingCanvas &canvas, const QString &text)
{
    const std::vector<QString> texts = TextsOf(canvas);
    // Whole strings are compared, so a longer text that merely contains a name is not counted.
    return int(std::count(texts.begin(), texts.end(), text));
}

TEST_F(DerivedNetworkView, SingleCodeViewDrawsEveryBoxOnceWithItsLinks)
{
    layout(4);
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    net.doc.DrawViewDirect(mode);
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        EXPECT_EQ(CountText(canvas, name), 1) << name.toStdString();
    // A leads to B and D, B to C: three arrowheads.
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("polygon")).size(), 3u);
}

TEST_F(DerivedNetworkView, LogicViewDrawsThroughItsLayout)
{
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    // Before any logic layout the view has no document to draw.
    net.doc.GetLogicLayout().Draw(mode);
    EXPECT_TRUE(canvas.records().empty());
    layout(2);
    net.doc.DrawViewDirect(mode);
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("ellipse")).size(), 4u);
}

} // namespace
