/*
 * Drives the printer wrapper against a fake device, whose settings and failing operations a test
 * sets before the call. A recorder catches the messages meant for the user, so a test can check
 * the result and also whether a failure was reported, how often and with which text. The last test
 * covers the shared instance: it puts a fake in place as the current printer, creates and destroys
 * the shared object, and restores the previous printer.
 */
#include "foundation/LcPrinter.h"

#include "support/NotifyRecorder.h"

#include <QPainter>

#include <gtest/gtest.h>

using printer::FakePrinter;

namespace {

class LcPrinterTest : public ::testing::Test
{
protected:
    FakePrinter device;
    // Built from the device, so device has to be declared before it.
    TLcPrinter lcPrinter {device};
    NotifyRecorder recorder;
};

} // namespace

TEST_F(LcPrinterTest, NoPrinterListedWarnsOnceAndFails)
{
    // An empty list is the case that warns the user; the failing calls in the next test give false
    // without a message.
    device.names.clear();
    EXPECT_FALSE(lcPrinter.CheckInstalled());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("未安装打印机！"));
    EXPECT_EQ(recorder.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(recorder.last().icon, notify::Icon::Warning);
}

TEST_F(LcPrinterTest, InstalledCheckFollowsTheDeviceMetricsSilently)
{
    EXPECT_TRUE(lcPrinter.CheckInstalled());
    // Each assignment replaces the whole set of failing operations, so one step at a time is
    // broken.
    device.failing = {FakePrinter::Op::Caps};
    EXPECT_FALSE(lcPrinter.CheckInstalled());
    device.failing = {FakePrinter::Op::List};
    EXPECT_FALSE(lcPrinter.CheckInstalled());
    EXPECT_TRUE(recorder.empty());
}

TEST_F(LcPrinterTest, DeviceMetricsReportResolutionAndOffsets)
{
    double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
    // Set apart from the horizontal value of 600, so swapped axes are noticed.
    device.dpiY = 300;
    ASSERT_TRUE(lcPrinter.GetDeviceMetrics(dpiX, dpiY, offsetX, offsetY));
    EXPECT_EQ(dpiX, 600.0);
    EXPECT_EQ(dpiY, 300.0);
    EXPECT_EQ(offsetX, 100.0);
    EXPECT_EQ(offsetY, 120.0);
}

TEST_F(LcPrinterTest, WriteWithoutPaperSetsOrientationOnlyAndFails)
{
    // Paper -1 means that no paper is chosen. The orientation is still set, so false here does not
    // mean that nothing changed.
    EXPECT_FALSE(lcPrinter.WriteDevMode({-1, 1, QStringLiteral("A3")}));
    EXPECT_EQ(device.currentOrientation, printer::Landscape);
    EXPECT_EQ(device.mode.paperSize, 9);
    EXPECT_EQ(device.mode.fields, 0u);
    EXPECT_TRUE(recorder.empty());
}

TEST_F(LcPrinterTest, WriteSetsPaperInTheDeviceModeAndUnlocksIt)
{
    // Orientation 1 sets landscape, 0 sets portrait and 2 leaves the device alone. Starting from
    // landscape shows that 2 is not taken for portrait.
    device.currentOrientation = printer::Landscape;
    EXPECT_TRUE(lcPrinter.WriteDevMode({8, 2, QString()}));
    EXPECT_EQ(device.currentOrientation, printer::Landscape); // 2 changes nothing
    EXPECT_EQ(device.mode.paperSize, 8);
    EXPECT_EQ(device.mode.fields & printer::PaperSizeField, printer::PaperSizeField);
    // Each lock of the device mode must be matched by an unlock, on reading as well as on writing.
    EXPECT_EQ(device.locks, 0);
    EXPECT_TRUE(lcPrinter.WriteDevMode({9, 0, QString()}));
    EXPECT_EQ(device.currentOrientation, printer::Portrait);
}

TEST_F(LcPrinterTest, WriteFailuresNameTheirStep)
{
    const struct
    {
        FakePrinter::Op op;
        const char *suffix;
    } cases[] = {
        {FakePrinter::Op::SetOrientation, ",WriteToPrintDevMode1"},
        {FakePrinter::Op::DeviceMode, ",WriteToPrintDevMode2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.suffix);
        // A recorder for each round starts empty, so the one message counted belongs to this case.
        NotifyRecorder messages;
        device.failing = {c.op};
        EXPECT_FALSE(lcPrinter.WriteDevMode({9, 1, QString()}));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, device.errorText + QString::fromUtf8(c.suffix));
    }
}

TEST_F(LcPrinterTest, PaperSizeComesFromTheDeviceAndFollowsItsOrientation)
{
    double width = 0, height = 0;
    device.currentOrientation = printer::Landscape;
    // The device's answer wins over the record: the size is that of landscape A4, although the
    // record names A3 and orientation 0.
    lcPrinter.GetPaperSizeMm({9, 0, QStringLiteral("A3")}, width, height);
    EXPECT_EQ(width, 297.0);
    EXPECT_EQ(height, 210.0);
    EXPECT_TRUE(recorder.empty());
}

TEST_F(LcPrinterTest, PaperSizeFallsBackToTheFormName)
{
    // Names match without regard to case, and an empty or unknown one counts as A4, 210 x 297.
    // With the device silent, the record's orientation decides: 1 swaps the sides, so A3 gives 420
    // x 297.
    const struct
    {
        const char *form;
        int orientation;
        double width, height;
    } cases[] = {
        {"a4", 0, 210, 297},
        {"A3", 1, 420, 297},
        {"B5", 0, 182, 257},
        {"A0", 0, 841, 1189},
        {"B4", 1, 354, 250},
        {"", 0, 210, 297},
        {"Letter", 1, 297, 210},
    };
    device.failing = {FakePrinter::Op::Caps};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        NotifyRecorder messages;
        double width = 0, height = 0;
        lcPrinter.GetPaperSizeMm({9, c.orientation, QString::fromUtf8(c.form)}, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The fallback finds a size, yet the user still gets one message about the failed device
        // call.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, device.errorText + QStringLiteral(",GetDeviceCaps_mm"));
    }
}

TEST_F(LcPrinterTest, ReadTakesOrientationPaperAndForm)
{
    device.currentOrientation = printer::Landscape;
    device.mode.paperSize = -3; // a 16-bit field widened with its sign
    device.mode.formName = QStringLiteral("B5");
    LcPrintDevMode mode;
    lcPrinter.ReadDevMode(mode);
    EXPECT_EQ(mode.Orientation, 1);
    EXPECT_EQ(mode.PaperSize, -3);
    EXPECT_EQ(mode.FormName, QStringLiteral("B5"));
    EXPECT_EQ(device.locks, 0);
}

TEST_F(LcPrinterTest, ReadWithoutDeviceModeKeepsPaperAndForm)
{
    device.hasDeviceMode = false;
    // Paper 8 differs from the fake's own 9, so an overwritten record would show.
    LcPrintDevMode mode {8, 0, QStringLiteral("A3")};
    lcPrinter.ReadDevMode(mode);
    EXPECT_EQ(mode.PaperSize, 8);
    EXPECT_EQ(mode.FormName, QStringLiteral("A3"));
    EXPECT_TRUE(recorder.empty());
}

TEST_F(LcPrinterTest, ReadFailuresKeepTheRecordAndShowTheError)
{
    // Two steps fail but one message is expected, and its text has no step suffix, unlike the
    // messages on writing.
    device.failing = {FakePrinter::Op::GetOrientation, FakePrinter::Op::DeviceMode};
    LcPrintDevMode mode {8, 1, QStringLiteral("A3")};
    lcPrinter.ReadDevMode(mode);
    EXPECT_EQ(mode.Orientation, 1);
    EXPECT_EQ(mode.PaperSize, 8);
    EXPECT_EQ(mode.FormName, QStringLiteral("A3"));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, device.errorText);
}

TEST_F(LcPrinterTest, CanvasDrawsOnThePrinterPage)
{
    QPainter *canvas = lcPrinter.Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->device(), lcPrinter.Handle());
    device.endDocument();
}

TEST(LcPrinterShared, ExistsBetweenStartAndExit)
{
    // The current printer is shared by the whole process, so the previous one is kept here and put
    // back at the end.
    auto previous = printer::setCurrent(std::make_unique<FakePrinter>());
    EXPECT_EQ(SharedPrinter(), nullptr);
    CreateSharedPrinter();
    ASSERT_NE(SharedPrinter(), nullptr);
    EXPECT_TRUE(SharedPrinter()->CheckInstalled());
    // Goes before the printer is switched back, so the shared object does not outlive the fake it
    // was created with.
    DestroySharedPrinter();
    EXPECT_EQ(SharedPrinter(), nullptr);
    printer::setCurrent(std::move(previous));
}
