/*
 * Checks how integer pen and brush codes turn into Qt styles, with the unknown codes tried here
 * falling back to solid. The two diagonal hatches are painted and their black pixels followed, so
 * the result rests on the drawn direction and not on the names of Qt's enum values.
 */
#include "platform/StyleMapping.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Fills a small image with the hatch and tells which way its lines run.
enum class Slope { Falling, Rising, Other };

Slope hatchSlope(Qt::BrushStyle style)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before any pixel is read, so the drawing is complete by
        // then.
        QPainter painter(&image);
        painter.fillRect(image.rect(), QBrush(Qt::black, style));
    }
    bool falling = true; // a set pixel continues down and to the right
    bool rising = true;  // a set pixel continues down and to the left
    int set = 0;
    // The outermost pixels are left out so that the neighbours at x - 1, x + 1 and y + 1 stay
    // inside the image.
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 15; ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                continue;
            ++set;
            falling = falling && image.pixel(x + 1, y + 1) == qRgb(0, 0, 0);
            rising = rising && image.pixel(x - 1, y + 1) == qRgb(0, 0, 0);
        }
    }
    if (set == 0)
        return Slope::Other;
    // Exactly one direction must hold for every black pixel. A solid fill satisfies both and
    // therefore gives Other.
    return falling && !rising ? Slope::Falling : rising && !falling ? Slope::Rising : Slope::Other;
}

} // namespace

TEST(StyleMapping, PenCodesMapInOrderAndUnknownIsSolid)
{
    const Qt::PenStyle expected[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
        Qt::DashDotDotLine, Qt::NoPen};
    for (int code = 0; code < 6; ++code)
        EXPECT_EQ(QtPenStyle(code), expected[code]) << code;
    EXPECT_EQ(QtPenStyle(6), Qt::SolidLine);
    EXPECT_EQ(QtPenStyle(-1), Qt::SolidLine);
}

TEST(StyleMapping, BrushCodesMapInOrderAndUnknownIsSolid)
{
    EXPECT_EQ(QtBrushStyle(0), Qt::SolidPattern);
    EXPECT_EQ(QtBrushStyle(1), Qt::NoBrush);
    EXPECT_EQ(QtBrushStyle(2), Qt::HorPattern);
    EXPECT_EQ(QtBrushStyle(3), Qt::VerPattern);
    EXPECT_EQ(QtBrushStyle(6), Qt::CrossPattern);
    EXPECT_EQ(QtBrushStyle(7), Qt::DiagCrossPattern);
    EXPECT_EQ(QtBrushStyle(8), Qt::SolidPattern);
}

TEST(StyleMapping, DiagonalHatchesRunLikeThePlatformNames)
{
    EXPECT_EQ(hatchSlope(QtBrushStyle(4)), Slope::Falling);
    EXPECT_EQ(hatchSlope(QtBrushStyle(5)), Slope::Rising);
}
