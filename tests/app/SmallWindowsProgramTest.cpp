/*
 * Goes through the small windows in the order a user meets them: cover, about box and update
 * window. The update check runs against a local TLS server that offers a version file, with the
 * program's settings pointed at that server. Steps that need window activation or outside tools
 * skip the rest of the test when these are not there.
 */
#include "VersionFileServer.h"
#include "app/AboutBoxfm.h"
#include "app/Fengmianfm.h"
#include "app/FmSoftUpdate.h"
#include "app/LcprjStart.h"
#include "foundation/LcSystem.h"
#include "foundation/PertInifile.h"
#include "platform/Http.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QThread>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Searches the visible top-level widgets, as the update window is opened by the check itself and
// the test holds no pointer to it. Returns null while none is shown.
TfmSoftUpdate *ShownUpdateWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = dynamic_cast<TfmSoftUpdate *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// The program as it starts: the cover until the main window is activated, the
// about box from the Help menu, and the day's update check that finds a release
// one day newer than the program.
TEST(SmallWindowsInTheProgram, CoverAboutBoxAndNewVersionWindow)
{
    ScopedProgramFiles files;
    TSampleMainWindow program;
    TfmPertMain &window = program.Window();
    ASSERT_EQ(program.ProjectWindowCount(), 1);

    // CoverWindow() gives access to the shared pointer itself. Activating the main window should
    // close the cover and leave this pointer null.
    CoverWindow() = new Tfengmianfm(nullptr);
    EXPECT_TRUE(CoverWindow()->isVisible());
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    // A pointer still set means that the activation never arrived, so the cover is closed by hand
    // before the test is skipped.
    if (CoverWindow()) {
        CloseCoverWindow();
        GTEST_SKIP() << "the offscreen platform gave the window no activation";
    }

    QString ownVersion;
    GetFileVersionText(QCoreApplication::applicationFilePath(), ownVersion);
    QString shownVersion;
    QString versionTitle;
    AnswerNextModal([&](QWidget *modal) {
        auto *box = dynamic_cast<TAboutBoxfm *>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("关于"));
        versionTitle = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        shownVersion = box->findChild<QLabel *>(QStringLiteral("Version"))->text();
    });
    ASSERT_TRUE(program.TriggerMenu({QStringLiteral("帮助"), QStringLiteral("关于")}));
    EXPECT_EQ(versionTitle, QStringLiteral("版本号："));
    EXPECT_FALSE(ownVersion.isEmpty());
    EXPECT_EQ(shownVersion, ownVersion);

    VersionFileServer server;
    if (!server.running())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    // Lets the program accept the certificate of the local server; the last line of the test takes
    // the setting back.
    http::setCaFileForTests(server.caFile());
    // The offered version is the date number of the program's own file moved on by one day, so it
    // counts as newer whenever the program was built.
    const int programDate = FileDateNumber(QCoreApplication::applicationFilePath());
    server.serve(QStringLiteral("/SoftNetchk/Skdbanben.txt"),
        "[DownLoadFile]\ndownloadfile=https://www.lcskd.cn/down/LcSkdSetup.exe\n[filever]\nFileVer="
            + QByteArray::number(VersionFileServer::DateNumberAfter(programDate, 1)) + "\n");
    files.writeSettings("[UpSoftInf]\nUpServer=" + server.base().toUtf8() + "/\n");
    {
        // The block bounds the life of the start-up object, so that the check after it can see the
        // update window go too.
        TLcprjStart start;
        start.CheckForUpdate();
        // The answer comes over the network, so the event loop is kept running for up to ten
        // seconds until the window shows.
        EXPECT_TRUE(QTest::qWaitFor([] { return ShownUpdateWindow() != nullptr; }, 10000));
        TfmSoftUpdate *update = ShownUpdateWindow();
        ASSERT_NE(update, nullptr);
        // A widget has to live in the GUI thread, even when the check that leads to it does not
        // run there.
        EXPECT_EQ(update->thread(), QThread::currentThread());
        EXPECT_EQ(update->windowTitle(), QStringLiteral("软件更新"));
        EXPECT_TRUE(update->findChild<QGroupBox *>(QStringLiteral("grpDownfile"))->isEnabled());
        // The day of the check is recorded.
        EXPECT_EQ(TPertInifile::ReadUpdateCheckDay(), int(std::floor(TLcprjStart::Today())));
    }
    // The check goes with the start-up object that made it, and its window too.
    EXPECT_EQ(ShownUpdateWindow(), nullptr);
    http::setCaFileForTests(QString());
}
