/*
 * Checks the progress window in two parts. The parameterised test closes the window in three ways
 * and expects the same result from each: the cancel flag set and the window hidden but not
 * destroyed. The plain test reads the initial texts and range, then steps the bar.
 */
#include "dialogs/settings/FmProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// `how` becomes part of the test's name through the lambda at the end of the instantiation, so it
// may hold letters, digits and underscores only.
struct CloseCase
{
    const char *how;
    std::function<void(TfmProgress &)> close;
};

class FmProgressClosing : public ::testing::TestWithParam<CloseCase>
{ };

// Every way of closing the window sets the flag and hides the window, which stays.
TEST_P(FmProgressClosing, SetsCancelledAndHidesTheWindow)
{
    TfmProgress progress(nullptr);
    progress.show();
    // Waits until the window is really on screen, so that the later check for a hidden window
    // proves something.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    ASSERT_FALSE(progress.Cancelled);
    GetParam().close(progress);
    EXPECT_TRUE(progress.Cancelled);
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(progress.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, FmProgressClosing,
    ::testing::Values(CloseCase {"CancelButton",
                          [](TfmProgress &p) {
                              QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
                          }},
        CloseCase {"CloseBox", [](TfmProgress &p) { p.close(); }},
        CloseCase {"Escape", [](TfmProgress &p) { QTest::keyClick(&p, Qt::Key_Escape); }}),
    [](const auto &info) { return std::string(info.param.how); });

// Steps add to the current value: 5 and 3 give 8, then 2 more give 10. Raising the maximum to 40
// in between must not reset the bar, and none of this may set the cancel flag.
TEST(FmProgress, StartsAsDesignedAndStepsTheBar)
{
    TfmProgress progress(nullptr);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("运行中......"));
    EXPECT_TRUE(progress.windowFlags() & Qt::WindowStaysOnTopHint);
    auto *hint = progress.findChild<QLabel *>(QStringLiteral("lbHint"));
    auto *bar = progress.findChild<QProgressBar *>(QStringLiteral("ProBar"));
    ASSERT_TRUE(hint && bar);
    EXPECT_EQ(hint->text(), QStringLiteral("请稍后..."));
    EXPECT_TRUE(hint->font().bold());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(progress.findChild<QPushButton *>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));

    bar->setValue(5);
    progress.StepBy(3);
    EXPECT_EQ(bar->value(), 8);
    progress.setMaximum(40);
    progress.stepBy(2);
    progress.setHint(QStringLiteral("总页数4，当前页：1"));
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(hint->text(), QStringLiteral("总页数4，当前页：1"));
    EXPECT_FALSE(progress.Cancelled);
}

} // namespace
