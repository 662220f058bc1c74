#include "platform/PainterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The rightmost column with ink in a row band of the image.
int rightmostInk(const QImage &image, int top, int bottom)
{
    int right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                right = std::max(right, x);
    return right;
}

TEST(CanvasBezier, APainterCanvasDrawsTheBowBetweenItsEnds)
{
    TPainterCanvas canvas(QSize(40, 40), 96, 96);
    canvas.setPen({0, 1, 0, TPenMode::Copy, false});
    // A vertical bow from (10, 5) to (10, 35) bulging to the right by the controls.
    canvas.polyBezier({{10, 5}, {30, 15}, {30, 25}, {10, 35}});
    canvas.finish();
    const int bulge = rightmostInk(*canvas.image(), 18, 22);
    EXPECT_GT(bulge, 20);
    EXPECT_LT(bulge, 30);
    EXPECT_LT(rightmostInk(*canvas.image(), 0, 3), 0);
}

TEST(CanvasBezier, TooFewPointsDrawNothing)
{
    TPainterCanvas painter(QSize(10, 10), 96, 96);
    painter.polyBezier({{0, 0}, {9, 9}, {0, 9}});
    painter.finish();
    EXPECT_LT(rightmostInk(*painter.image(), 0, 9), 0);
}

} // namespace
