/*
 * Serves small version files from a loopback TLS server and checks which of them make the update
 * check open its window and what that window offers. An announced date is compared as a yyyymmdd
 * number with the modification date of a program file. Tests either run the check directly through
 * the fixture's helper or let the object start its own worker. In both cases the window pointer is
 * read only after posted events have been delivered. The server is shared by the whole suite,
 * while the program file and the CA setting are renewed for each test.
 */
#include "app/AutoUpdate.h"

#include "VersionFileServer.h"
#include "app/FmSoftUpdate.h"
#include "platform/Http.h"
#include "support/LoopbackHttpsServer.h"
#include "support/WordbookFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder and settings of their own, a program file written on
// 15 March 2026 and the version files served from a loopback server.
class AutoUpdateCheck : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<VersionFileServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // it must cope with a half-finished set-up.
        if (!s_server->running())
            GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
        // Must come before the first request, since the server's certificate is checked against
        // this CA file.
        http::setCaFileForTests(s_server->caFile());
        programFile = files.path(QStringLiteral("LcSkd"));
        QFile file(programFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("program");
        // Bytes still in the buffer would be written on close and move the modification time to
        // the present, undoing the next line.
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 15), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    void TearDown() override { http::setCaFileForTests(QString()); }

    // The check as the worker runs it, here on the window thread, which then
    // serves the call that opens the window.
    std::unique_ptr<TAutoUpdate> check(const QString &address) const
    {
        auto update = std::make_unique<TAutoUpdate>(true, address, programFile);
        update->CheckNewVersion();
        QCoreApplication::sendPostedEvents();
        return update;
    }

    // The path is static, so all update objects share one local copy, and a file left by one case
    // would be seen by the next.
    static bool localCopyLeft() { return QFileInfo::exists(TAutoUpdate::LocalCopyPath()); }

    static inline std::unique_ptr<VersionFileServer> s_server;
    ScopedProgramFiles files;
    QString programFile;
};

} // namespace

TEST_F(AutoUpdateCheck, WhatTheVersionFileAnnouncesDecidesTheWindow)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        bool window;
        // This and the next field are compared only when a window is expected.
        bool groupEnabled;
        bool updateShown;
    };
    // All three addresses use https, so in the cases that include them the dates alone decide.
    const QByteArray addresses = "[HTTP]\nhttp=https://www.lcskd.cn/news/2026.htm\n"
                                 "[DownLoadFile]\ndownloadfile=https://www.lcskd.cn/down/LcSkdSetup.exe\n"
                                 "[DownExefile]\nDownExefile=https://update.lcskd.cn/LcSkdUpdate.zip\n";
    // The program's date is 20260315. An equal date opens nothing, while 20260316 is greater and
    // does. Each offer also needs its own newer date: an update of 20260314 leaves its button
    // hidden, and without a release date the package group stays disabled despite its address. A
    // blank or non-https address takes away the offer but not the window. In 2026O316 the fifth
    // character is a letter, so the text does not count as a newer date.
    const Case cases[] = {
        {"release of the program's day, no update", "[filever]\nFileVer=20260315\n", false, false, false},
        {"release and update of the program's day",
            addresses + "[filever]\nFileVer=20260315\n[ExeVer]\nExeVer=20260315\n", false, false, false},
        {"release a day newer, update older", addresses + "[filever]\nFileVer=20260316\n[ExeVer]\nExeVer=20260314\n",
            true, true, false},
        {"no release date, newer update", addresses + "[ExeVer]\nExeVer=20260401\n", true, false, true},
        {"both newer", addresses + "[filever]\nFileVer=20270101\n[ExeVer]\nExeVer=20260316\n", true, true, true},
        {"package of blanks", "[DownLoadFile]\ndownloadfile=   \n[filever]\nFileVer=20260316\n", true, false, false},
        {"release date with letters", addresses + "[filever]\nFileVer=2026O316\n", false, false, false},
        {"addresses that are not https",
            "[DownLoadFile]\ndownloadfile=http://www.lcskd.cn/down/LcSkdSetup.exe\n"
            "[DownExefile]\nDownExefile=file:///tmp/LcSkdUpdate.zip\n[filever]\nFileVer=20260316\n"
            "[ExeVer]\nExeVer=20260316\n",
            true, false, false},
    };
    for (const Case &c : cases) {
        // Each case is served under the same path, so its text has to replace the previous one.
        // The update object stays in a local variable while its window is examined.
        const std::unique_ptr<TAutoUpdate> update = check(s_server->serve(QStringLiteral("/v.txt"), c.text));
        TfmSoftUpdate *window = update->GetWindow();
        ASSERT_EQ(window != nullptr, c.window) << c.name;
        EXPECT_FALSE(localCopyLeft()) << c.name;
        if (!window)
            continue;
        EXPECT_TRUE(window->isVisible()) << c.name;
        EXPECT_EQ(window->findChild<QGroupBox *>(QStringLiteral("grpDownfile"))->isEnabled(), c.groupEnabled) << c.name;
        // Asks whether the button itself is hidden within the window, independent of whether the
        // window is on screen.
        EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("btnAutpSoft"))->isVisibleTo(window), c.updateShown)
            << c.name;
    }
}

TEST_F(AutoUpdateCheck, ReadingGivesTheAnnouncedTextsAndDates)
{
    // Section and key are written [http] and HTTP here but [HTTP] and http in the table above, so
    // their case must not matter. The split literal is joined into one address ending in u.zip.
    const QString address = s_server->serve(QStringLiteral("/full.txt"),
        "[http]\nHTTP=https://www.lcskd.cn/news/2026.htm\n[DownLoadFile]\ndownloadfile=https://www.lcskd.cn/s.exe\n"
        "[DownExefile]\nDownExefile=https://update.lcskd.cn/"
        "u.zip\n[filever]\nFileVer=20260316\n[ExeVer]\nExeVer=0x10\n");
    TAutoUpdate update(true, address, programFile);
    QString page, package, updatePackage;
    int updateDate = 0;
    EXPECT_EQ(update.ReadVersionFile(page, package, updatePackage, updateDate), 20260316);
    EXPECT_EQ(page, QStringLiteral("https://www.lcskd.cn/news/2026.htm"));
    EXPECT_EQ(package, QStringLiteral("https://www.lcskd.cn/s.exe"));
    EXPECT_EQ(updatePackage, QStringLiteral("https://update.lcskd.cn/u.zip"));
    // The hexadecimal text 0x10 is accepted as a number: 1 * 16 + 0 = 16.
    EXPECT_EQ(updateDate, 16);
    EXPECT_FALSE(localCopyLeft());
}

TEST_F(AutoUpdateCheck, AFailedDownloadOffersNothingAndLeavesNoLocalCopy)
{
    const QByteArray newer = "[DownLoadFile]\ndownloadfile=https://www.lcskd.cn/s.exe\n[filever]\nFileVer=20990101\n";
    // The padding alone is as long as the limit, so the whole file exceeds it. The date stands
    // before the padding, so a reader that merely cut the file short would still find 20990101.
    const QString tooLarge = s_server->serve(
        QStringLiteral("/large.txt"), newer + "[pad]\npad=" + QByteArray(TAutoUpdate::MaxVersionFileBytes, 'x') + "\n");
    const QString plain = s_server->serve(QStringLiteral("/plain.txt"), newer)
                              .replace(QStringLiteral("https:"), QStringLiteral("http:"));
    // In order: a port nobody listens on, a path that was not served, a file over the size limit,
    // and the TLS server addressed with plain http.
    const QString addresses[] = {
        QStringLiteral("https://127.0.0.1:%1/v.txt").arg(closedLoopbackPort()),
        s_server->address(QStringLiteral("/missing.txt")),
        tooLarge,
        plain,
    };
    for (const QString &address : addresses) {
        // A copy an earlier run left behind goes as well.
        QFile stale(TAutoUpdate::LocalCopyPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The stale copy announces 20990101, so falling back on it would show up as that date
        // instead of -1.
        stale.write(newer);
        stale.close();
        TAutoUpdate reader(true, address, programFile);
        // Filled beforehand, so that empty texts afterwards prove the call cleared them.
        QString page = QStringLiteral("x"), package = QStringLiteral("x"), updatePackage = QStringLiteral("x");
        int updateDate = 0;
        EXPECT_EQ(reader.ReadVersionFile(page, package, updatePackage, updateDate), -1) << qPrintable(address);
        EXPECT_EQ(updateDate, -1);
        EXPECT_TRUE(page.isEmpty() && package.isEmpty() && updatePackage.isEmpty()) << qPrintable(address);
        EXPECT_FALSE(localCopyLeft()) << qPrintable(address);
        EXPECT_EQ(check(address)->GetWindow(), nullptr) << qPrintable(address);
    }
}

TEST_F(AutoUpdateCheck, AProgramDateThatCannotBeReadCountsAsMinusOne)
{
    // The folder does not exist, so there is no modification date to read.
    programFile = files.path(QStringLiteral("missing/LcSkd"));
    // Even the old date 20000101 is greater than -1 and opens the window. In the second check the
    // missing release date is -1 as well, and -1 is not greater than -1.
    EXPECT_NE(check(s_server->serve(QStringLiteral("/v.txt"), "[filever]\nFileVer=20000101\n"))->GetWindow(), nullptr);
    EXPECT_EQ(
        check(s_server->serve(QStringLiteral("/v.txt"), "[HTTP]\nhttp=https://www.lcskd.cn/\n"))->GetWindow(), nullptr);
}

TEST_F(AutoUpdateCheck, TheWorkerOpensTheWindowOnTheWindowThread)
{
    TAutoUpdate update(false, s_server->serve(QStringLiteral("/v.txt"), "[filever]\nFileVer=20260316\n"), programFile);
    // The worker has finished here, yet the window is still null because opening it is only queued
    // for this thread.
    update.Wait();
    EXPECT_EQ(update.GetWindow(), nullptr);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(update.GetWindow(), nullptr);
    EXPECT_EQ(update.GetWindow()->thread(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(update.GetWindow()->isVisible());
}

TEST_F(AutoUpdateCheck, LettingTheCheckGoAbandonsADownloadWithoutWaitingForTheServer)
{
    QElapsedTimer elapsed;
    {
        TAutoUpdate update(false, s_server->address(QStringLiteral("/stall")), programFile);
        // Gives the worker time to send its request, so that the destructor meets a download in
        // progress.
        QThread::msleep(300);
        // Started just before the closing brace, so only the destructor is timed.
        elapsed.start();
    }
    // The server stays quiet for half a minute and the read time-out is 5 s.
    EXPECT_LT(elapsed.elapsed(), http::ReadTimeoutMs - 1000);
    // Delivers whatever the worker may have queued before its object was destroyed.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(localCopyLeft());
}
