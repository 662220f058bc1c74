/*
 * Checks the updater's window without a server: its controls, its progress display and its refusal
 * of an unusable address. The tests reach the controls by object name, so renaming one in the
 * window breaks them. The progress handlers are called directly, in the order begin, work, end,
 * while the refusal test lets the window's own timer start the attempt.
 */
#include "updater/MainUpSoft.h"

#include "UpdaterTestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(MainUpSoftWindow, HasItsControlsAndCaption)
{
    ProgramFolder folder;
    TfmMainUpSoft window(QString(), folder.path());
    EXPECT_EQ(window.windowTitle(), "自动升级");
    EXPECT_EQ(window.size(), QSize(501, 272));
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.findChild<QLabel *>("lbl1")->text(), "升级成功后,请重新运行软件！");
    EXPECT_EQ(window.findChild<QToolButton *>("btnUpSoft")->text(), "开始升级");
    EXPECT_EQ(window.findChild<QLabel *>("lblProg")->text(), "下载进度");
    EXPECT_EQ(window.findChild<QToolButton *>("btnExit")->text(), "退出");
    ASSERT_NE(window.findChild<QProgressBar *>("progDownfile"), nullptr);
    const auto *timer = window.findChild<QTimer *>("tmrStartdown");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    // The timer is already running when the constructor returns, before the window is shown, but
    // it can fire only once events are processed.
    EXPECT_TRUE(timer->isActive());
}

TEST(MainUpSoftWindow, ProgressShowsThePercentageOfTheExpectedSize)
{
    struct Case
    {
        const char *what;
        qint64 expected;
        qint64 received;
        int position;
        const char *label;
    };
    // The percentage is the integer part of received × 100 / expected: 2 of 3 gives 200 / 3 = 66.
    // An expected size of 0 gives 0% and leaves the bar at 0, whatever arrives.
    const Case cases[] = {
        // 25 000 000 × 100 does not fit in 32 bits.
        {"large package, half", 50'000'000, 25'000'000, 25'000'000, "下载进度50%"},
        {"rounded down", 3, 2, 2, "下载进度66%"},
        {"all of it", 1000, 1000, 1000, "下载进度100%"},
        {"no size announced", 0, 12345, 0, "下载进度0%"},
    };
    ProgramFolder folder;
    TfmMainUpSoft window(QString(), folder.path());
    auto *bar = window.findChild<QProgressBar *>("progDownfile");
    auto *label = window.findChild<QLabel *>("lblProg");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all the cases, so begin has to set the new range and end has to put
        // back the bar and the plain caption.
        window.idhtpDownWorkBegin(c.expected);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), c.expected);
        EXPECT_EQ(bar->value(), 0);
        window.idhtpDownWork(c.received);
        EXPECT_EQ(bar->value(), c.position);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
        window.idhtpDownWorkEnd();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(label->text(), "下载进度");
    }
}

// Without an address, or with one that is not https, nothing is fetched: the
// window warns once its timer fired and waits with the button enabled.
TEST(MainUpSoftWindow, AMissingOrPlainAddressIsRefusedAfterTheWindowShows)
{
    for (const QString &address : {QString(), QStringLiteral("http://127.0.0.1:1/upsoft.zip")}) {
        SCOPED_TRACE(address.toStdString());
        ProgramFolder folder;
        const auto before = folder.files();
        // Has to exist before the window is shown, so that it catches the warning the timer
        // brings.
        BoxRecorder boxes;
        TfmMainUpSoft window(address, folder.path());
        window.show();
        // Showing the window must not warn by itself; the wait below runs the event loop in which
        // the timer fires.
        EXPECT_TRUE(boxes.boxes().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes().empty(), 5000);
        ASSERT_EQ(boxes.texts(), QStringList {"下载链接错误！"});
        EXPECT_EQ(boxes.boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Warning);
        EXPECT_TRUE(boxes.boxes()[0].topmost);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.findChild<QToolButton *>("btnUpSoft")->isEnabled());
        // A stopped timer means a single warning, with the next attempt left to the button.
        EXPECT_FALSE(window.findChild<QTimer *>("tmrStartdown")->isActive());
        EXPECT_EQ(folder.files(), before);
    }
}

} // namespace
