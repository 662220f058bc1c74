/*
 * Tests the printer interface without printing a page. The fake printer gives fixed answers and
 * can be told to fail, while the system printer must answer even on a machine without Windows.
 * Page setup goes through a replaceable runner, so no dialog opens here.
 */
#include "platform/Printer.h"

#include <gtest/gtest.h>

TEST(Printer, WindowsPaperCodesMapToPageSizes)
{
    EXPECT_EQ(printer::pageSizeFromPaperCode(9), QPageSize::A4);
    EXPECT_EQ(printer::pageSizeFromPaperCode(8), QPageSize::A3);
    EXPECT_EQ(printer::paperCodeFromPageSize(QPageSize::A4), 9);
    EXPECT_EQ(printer::paperCodeFromPageSize(QPageSize::A5), 11);
}

TEST(Printer, FakeSizesFollowItsOrientation)
{
    printer::FakePrinter fake;
    fake.setOrientation(printer::Landscape);
    EXPECT_EQ(fake.deviceCaps(printer::Cap::HorzSizeMm), 297);
    EXPECT_EQ(fake.deviceCaps(printer::Cap::VertSizeMm), 210);
    // Operations listed in failing throw, so callers' error paths can be tested.
    fake.failing = {printer::FakePrinter::Op::Caps};
    EXPECT_THROW(fake.deviceCaps(printer::Cap::LogPixelsX), printer::Error);
}

TEST(Printer, SystemPrinterAnswersWithoutWindows)
{
    printer::Printer &system = printer::current();
    EXPECT_NO_THROW(system.printerNames());
    EXPECT_GT(system.deviceCaps(printer::Cap::LogPixelsX), 0);
    system.setOrientation(printer::Landscape);
    EXPECT_EQ(system.orientation(), printer::Landscape);
    // Changes are made in the structure between lock and unlock, with the matching bit set in
    // fields. The next lock shows the paper code 8 together with its form name, and the
    // orientation set earlier still holds.
    printer::DeviceMode *mode = system.lockDeviceMode();
    ASSERT_NE(mode, nullptr);
    mode->fields |= printer::PaperSizeField;
    mode->paperSize = 8;
    system.unlockDeviceMode();
    mode = system.lockDeviceMode();
    EXPECT_EQ(mode->paperSize, 8);
    EXPECT_EQ(mode->formName, QStringLiteral("A3"));
    system.unlockDeviceMode();
    EXPECT_GT(system.deviceCaps(printer::Cap::HorzSizeMm), system.deviceCaps(printer::Cap::VertSizeMm));
    printer::setCurrent(nullptr);
}

TEST(Printer, PageSetupIsCancelledWithoutARunnerAndRunsOnThePrinterWithOne)
{
    printer::FakePrinter fake;
    // The runner is global and the one installed below refers to a local variable, so the previous
    // one is kept and put back at the end.
    const printer::PageSetupRunner previous = printer::setPageSetupDialog({});
    EXPECT_FALSE(printer::runPageSetup(fake));

    printer::Printer *seen = nullptr;
    printer::setPageSetupDialog([&seen](printer::Printer &device) {
        seen = &device;
        return true;
    });
    EXPECT_TRUE(printer::runPageSetup(fake));
    EXPECT_EQ(seen, &fake);
    printer::setPageSetupDialog(previous);
}
