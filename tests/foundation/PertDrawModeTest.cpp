/*
 * Checks a drawing context that joins a canvas, an output kind and zoom percentages, and converts
 * lengths between millimetres, screen pixels and device pixels. The conversions weigh the canvas
 * resolution against the screen's, so the fixture fixes the screen at 96 dpi to make the expected
 * numbers independent of the machine. Tests fill the context through Set or by writing its public
 * fields directly.
 */
#include "foundation/PertDrawMode.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

namespace {

class DrawMode : public ::testing::Test
{
protected:
    dpi::ScopedScreenDpi screen {96};
};

} // namespace

TEST_F(DrawMode, NewContextIsTheScreenAtFullSize)
{
    TPertDrawMode mode;
    EXPECT_EQ(mode.kind, 0);
    EXPECT_EQ(mode.canvas, nullptr);
    EXPECT_EQ(mode.zoomX, 100.0);
    EXPECT_EQ(mode.zoomY, 100.0);
    EXPECT_FALSE(mode.IsOffScreenOutput());
    EXPECT_FALSE(mode.IsPageOutput());

    TRecordingCanvas canvas;
    mode.Set(&canvas, 9, 50, 70);
    mode.clipRect = TRectdb(1, 2, 3, 4);
    mode.Reset();
    EXPECT_EQ(mode.kind, 0);
    EXPECT_EQ(mode.canvas, nullptr);
    EXPECT_EQ(mode.zoomX, 100.0);
    // Reset leaves the clip rectangle alone, so whoever reuses a context has to set a new one.
    EXPECT_TRUE(mode.clipRect.SameAs({1, 2, 3, 4}));
}

TEST_F(DrawMode, OutputKinds)
{
    struct Case
    {
        int kind;
        bool offScreen;
        bool page;
    };
    // Kind 6 separates the two questions: it is off-screen without being a page, while 7, 8 and 9
    // are both.
    for (const Case &c : {Case {0, false, false}, Case {1, false, false}, Case {3, false, false}, Case {6, true, false},
             Case {7, true, true}, Case {8, true, true}, Case {9, true, true}}) {
        TPertDrawMode mode;
        mode.kind = c.kind;
        EXPECT_EQ(mode.IsOffScreenOutput(), c.offScreen) << c.kind;
        EXPECT_EQ(TPertDrawMode::IsOffScreenKind(c.kind), c.offScreen) << c.kind;
        EXPECT_EQ(mode.IsPageOutput(), c.page) << c.kind;
    }
}

TEST_F(DrawMode, ZoomRoundTripsAndNeverDividesByZero)
{
    TPertDrawMode mode;
    mode.zoomX = 150;
    mode.zoomY = 150;
    double x = 12.3;
    double y = -4.5;
    mode.ApplyZoom(x, y);
    EXPECT_DOUBLE_EQ(x, 18.45);
    mode.RemoveZoom(x, y);
    EXPECT_NEAR(x, 12.3, 1e-12);
    EXPECT_NEAR(y, -4.5, 1e-12);

    mode.zoomX = 0;
    x = 1;
    y = 1;
    mode.RemoveZoom(x, y);
    // A zero zoom acts like 0.00001 percent: 1 × 100 / 0.00001 = 10000000. The y axis still uses
    // its own 150.
    EXPECT_NEAR(x, 10000000.0, 1e-6);
    EXPECT_DOUBLE_EQ(y, 1 * 100 / 150.0);
}

TEST_F(DrawMode, ResolutionRatioAndConversions)
{
    TRecordingCanvas printer(600, 600);
    TPertDrawMode mode;
    mode.Set(&printer, 9, 100, 100);
    // 600 dpi over the screen's 96 dpi is 6.25, so a length of 2 becomes 12.5.
    EXPECT_DOUBLE_EQ(mode.DpiRatio(), 6.25);
    EXPECT_DOUBLE_EQ(mode.ScaleByDpi(2), 12.5);

    TRecordingCanvas uneven(96, 192);
    mode.Set(&uneven, 0, 200, 200);
    // Zoom plays no part in the conversions.
    EXPECT_DOUBLE_EQ(mode.MmToDeviceX(25.4), 96.0);
    EXPECT_DOUBLE_EQ(mode.MmToDeviceY(25.4), 192.0);
    EXPECT_DOUBLE_EQ(mode.DpiRatioY(), 2.0);
    // The axis ratios are 96 / 96 = 1 and 192 / 96 = 2; the single ratio is their mean.
    EXPECT_DOUBLE_EQ(mode.DpiRatio(), 1.5);
    EXPECT_DOUBLE_EQ(mode.ScreenToDeviceY(3), 6.0);
    // 12.7 mm is half an inch, which is 96 of the 192 vertical dots.
    const TPosition2D device = mode.MmToDevicePoint({25.4, 12.7});
    EXPECT_DOUBLE_EQ(device.x, 96);
    EXPECT_DOUBLE_EQ(device.y, 96);
    const TPosition2D mm = mode.DeviceToMmPoint({96, 96});
    EXPECT_DOUBLE_EQ(mm.x, 25.4);
    EXPECT_DOUBLE_EQ(mm.y, 12.7);
    const TPosition2D screen = mode.ScreenToDevicePoint({10, 10});
    EXPECT_DOUBLE_EQ(screen.x, 10);
    EXPECT_DOUBLE_EQ(screen.y, 20);
}

TEST_F(DrawMode, ClipRectIsStoredInMillimetresUnnormalised)
{
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    mode.SetClipRect(96, 0, 0, 96);
    EXPECT_TRUE(mode.clipRect.SameAs({25.4, 0, 0, 25.4}));
    // Left stays greater than right through both conversions, so callers cannot count on ordered
    // edges.
    EXPECT_EQ(mode.GetClipRectScreen(), (TIntRect {96, 0, 0, 96}));

    TRecordingCanvas printer(600, 600);
    // Storing uses the resolution of the current canvas and reading back uses the screen's, so a
    // new canvas changes the result.
    mode.canvas = &printer;
    mode.SetClipRect(0, 0, 1000, 500);
    // 1000 px at 600 dpi is 42.33 mm, 160.0 screen pixels; truncated.
    EXPECT_EQ(mode.GetClipRectScreen(), (TIntRect {0, 0, 160, 80}));
}

TEST_F(DrawMode, WithoutACanvasTheRatioIsOneAndConversionsReport)
{
    NotifyRecorder recorder;
    TPertDrawMode mode;
    EXPECT_DOUBLE_EQ(mode.DpiRatio(), 1.0);
    // Without a canvas there is no resolution to convert with, so the call returns -1 and sends
    // one message. DpiRatio above sends none, which is why the count is exactly 1.
    EXPECT_DOUBLE_EQ(mode.MmToDeviceX(10), -1.0);
    EXPECT_EQ(recorder.messages().size(), 1u);
}
