/*
 * Drives the software update window through its buttons and checks what reaches the outside:
 * addresses opened, messages shown and the arguments an updater process receives. The fixture
 * builds windows from three addresses and tracks them with guarded pointers, because a window may
 * delete itself on closing. The updater is a small shell script written into the program folder,
 * and its output file is the evidence that it ran. Tests that need it must write it before
 * clicking the update button.
 */
#include "app/FmSoftUpdate.h"

#include "support/NotifyRecorder.h"
#include "support/UrlRecorder.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString Page = QStringLiteral("https://www.lcskd.cn/news/2026.htm");
const QString Package = QStringLiteral("https://www.lcskd.cn/down/LcSkdSetup.exe");
const QString UpdatePackage = QStringLiteral("https://update.lcskd.cn/LcSkdUpdate.zip");

// A window that counts the close questions it is asked.
class CountingWindow : public QWidget
{
public:
    int closeQuestions = 0;

protected:
    // Ignoring the event refuses the close, so this window would stay open if asked; the counter
    // shows whether it was asked at all.
    void closeEvent(QCloseEvent *event) override
    {
        ++closeQuestions;
        event->ignore();
    }
};

class SoftUpdateWindow : public ::testing::Test
{
protected:
    // Made with new: the window frees itself when closed.
    QPointer<TfmSoftUpdate> open(const QString &page, const QString &package, const QString &updatePackage)
    {
        // The guarded pointer turns null when the window deletes itself, which is what freed() and
        // the destructor rely on.
        QPointer<TfmSoftUpdate> window = new TfmSoftUpdate(nullptr, page, package, updatePackage);
        window->show();
        m_windows.push_back(window);
        return window;
    }
    ~SoftUpdateWindow() override
    {
        // Windows that already freed themselves are null here, and deleting null does nothing. The
        // body runs before the members are destroyed, so the recorders still exist while the
        // remaining windows go.
        for (const QPointer<TfmSoftUpdate> &window : m_windows)
            delete window.data();
    }

    // True once the window has closed and freed itself.
    static bool freed(const QPointer<TfmSoftUpdate> &window)
    {
        // Deferred deletes wait for an event loop, and most tests here run none, so they are
        // delivered by hand. The null receiver delivers them for all objects, not just this
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    static QPushButton *button(TfmSoftUpdate *window, const char *name)
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }

    // A stand-in updater beside the program that writes its arguments, one a line.
    void writeUpdater() const
    {
        QFile script(TfmSoftUpdate::UpdaterPath());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The first line is the argument count, then one argument per line, so a single argument
        // "x" gives "1", then "x". Writing to args.tmp and renaming it means that a test waiting
        // for args.txt cannot read a half-written file.
        script.write("#!/bin/sh\nd=$(dirname \"$0\")\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } "
                     "> \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n");
        script.close();
        // Without the owner's execute bit the script could not be started as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void expectOneMessage(const QString &text, const QString &caption, notify::Icon icon, notify::Buttons buttons) const
    {
        // Fatal, so that last() is not read when nothing was recorded; it also fails on a second,
        // unexpected message.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, text);
        EXPECT_EQ(messages.last().caption, caption);
        EXPECT_EQ(messages.last().icon, icon);
        EXPECT_EQ(messages.last().buttons, buttons);
    }
    QString updaterArguments() const { return QString::fromUtf8(FileBytes(files.path(QStringLiteral("args.txt")))); }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    UrlRecorder desktop;

private:
    std::vector<QPointer<TfmSoftUpdate>> m_windows;
};

} // namespace

TEST_F(SoftUpdateWindow, TheOfferFollowsTheAddressesGiven)
{
    struct Case
    {
        QString package;
        QString updatePackage;
        bool groupEnabled;
        bool updateShown;
    };
    // The package address decides whether the download group is enabled, the update address
    // whether the update button is shown, each independently. The last row shows that blanks and
    // tabs count as no address.
    const Case cases[] = {
        {Package, QString(), true, false},
        {QString(), UpdatePackage, false, true},
        {Package, UpdatePackage, true, true},
        {QStringLiteral("   "), QStringLiteral(" \t "), false, false},
    };
    for (const Case &c : cases) {
        const QPointer<TfmSoftUpdate> window = open(Page, c.package, c.updatePackage);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("软件更新"));
        EXPECT_EQ(window->size(), QSize(417, 193));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window->findChild<QGroupBox *>(QStringLiteral("grpDownfile"))->isEnabled(), c.groupEnabled);
        EXPECT_EQ(button(window, "btnAutpSoft")->isVisibleTo(window), c.updateShown);
    }
}

TEST_F(SoftUpdateWindow, TheLinksOpenOnlyHttpsAddressesAndCloseTheWindow)
{
    struct Case
    {
        const char *button;
        QString page;
        QString package;
        QString opened;
    };
    // An empty last field means nothing may be opened. The http, file and bare path rows are
    // refused, yet the window still closes, as it does after a successful link.
    const Case cases[] = {
        {"btnHttp", Page, Package, Page},
        {"btnDownloadfile", Page, Package, Package},
        {"btnHttp", QStringLiteral("http://www.lcskd.cn/news.htm"), Package, QString()},
        {"btnDownloadfile", Page, QStringLiteral("file:///usr/bin/xterm"), QString()},
        {"btnDownloadfile", Page, QStringLiteral("/usr/bin/xterm"), QString()},
    };
    for (const Case &c : cases) {
        // The recorder is shared by the whole loop, so addresses from the previous case must go
        // first.
        desktop.opened.clear();
        const QPointer<TfmSoftUpdate> window = open(c.page, c.package, QString());
        button(window, c.button)->click();
        EXPECT_EQ(desktop.opened, c.opened.isEmpty() ? QStringList() : QStringList {c.opened}) << c.button;
        EXPECT_TRUE(freed(window)) << c.button;
    }
    const QPointer<TfmSoftUpdate> window = open(Page, Package, QString());
    button(window, "btnOk")->click();
    EXPECT_TRUE(freed(window));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(SoftUpdateWindow, WithoutTheUpdaterTheUserIsTold)
{
    const QPointer<TfmSoftUpdate> window = open(Page, QString(), UpdatePackage);
    button(window, "btnAutpSoft")->click();
    expectOneMessage(
        QStringLiteral("没找到升级程序！"), QStringLiteral("提示"), notify::Icon::Information, notify::Buttons::Ok);
    // After the message the window stays open.
    EXPECT_FALSE(freed(window));
}

TEST_F(SoftUpdateWindow, NoToTheQuestionLeavesEverythingAsItWas)
{
    writeUpdater();
    const QPointer<TfmSoftUpdate> window = open(Page, QString(), UpdatePackage);
    // The answer must be queued before the click, since the question is asked and answered within
    // it.
    messages.answerWith(notify::Answer::No);
    button(window, "btnAutpSoft")->click();
    expectOneMessage(QStringLiteral("请确认文件是否保存，继续吗?"), QStringLiteral("自动关闭当前程序"),
        notify::Icon::Question, notify::Buttons::YesNo);
    EXPECT_FALSE(freed(window));
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("args.txt"))));
}

TEST_F(SoftUpdateWindow, AnUpdatePackageThatIsNotHttpsStartsNothing)
{
    writeUpdater();
    const QPointer<TfmSoftUpdate> window = open(Page, QString(), QStringLiteral("http://update.lcskd.cn/u.zip"));
    // Yes is ready, so only the address can stop the update; the empty message list shows that it
    // is turned down before the question is asked.
    messages.answerWith(notify::Answer::Yes);
    button(window, "btnAutpSoft")->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(freed(window));
}

TEST_F(SoftUpdateWindow, YesStartsTheUpdaterWithThePackageAndEndsTheLoopWithoutCloseQuestions)
{
    writeUpdater();
    CountingWindow mainWindow;
    mainWindow.show();
    // An address with characters a shell would act on stays one argument.
    const QString address = QStringLiteral("https://update.lcskd.cn/up.zip?a=1&b=$(id);c");
    const QPointer<TfmSoftUpdate> window = open(Page, QString(), address);
    messages.answerWith(notify::Answer::Yes);
    // A zero timer fires once exec() is running. Clicking before that would be too early, because
    // an exit request has no effect on a loop that has not started.
    QTimer::singleShot(0, window, [&window] { button(window, "btnAutpSoft")->click(); });
    // Should the click not end the loop, the test still does; the guard goes with the test.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 makes the check for 0 below fail instead of letting a timeout pass as success.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    // Zero here means the program ended without asking its other windows to close, so none of them
    // could hold up the update by refusing.
    EXPECT_EQ(mainWindow.closeQuestions, 0);
    EXPECT_TRUE(freed(window));
    // The updater is a separate process that may finish after the loop has ended, so its file is
    // polled for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(files.path(QStringLiteral("args.txt"))); }, 10000));
    // The count of 1 and the unchanged text show that "&", "$(id)" and ";" were neither split nor
    // run by a shell.
    EXPECT_EQ(updaterArguments(), QStringLiteral("1\n") + address + QLatin1Char('\n'));
}
