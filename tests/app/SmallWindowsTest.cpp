/*
 * Checks the cover, the about box, the time hint and the worker that refreshes the web panes,
 * without going through the menus. SmallWindows gives each test its own program files, and the
 * branding file or start picture has to be written before the window that reads it is made.
 * WebPaneWorker adds a main window and the program objects to this. Its tests follow a refresh
 * from the worker thread through the event queue to the panes and the timer.
 */
#include "app/AboutBoxfm.h"
#include "app/Drawtimedatafm.h"
#include "app/Fengmianfm.h"
#include "app/LcPrjThd.h"
#include "app/PertMain.h"
#include "foundation/LcSystem.h"
#include "support/UrlRecorder.h"
#include "support/WordbookFiles.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder of its own, with or without the branding file.
class SmallWindows : public ::testing::Test
{
protected:
    // Replaces the whole branding file, so content has to hold every section the test needs.
    void brand(const QByteArray &content) const
    {
        QFile file(files.path(QStringLiteral("lcsoftname.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The bytes are written as they are, which lets a test store something that is no picture.
    void writeStartPicture(const QByteArray &bytes) const
    {
        QFile file(Tfengmianfm::StartPicturePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives null when the window has no child of that type and name.
    template <typename T> static T *child(QWidget &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    ScopedProgramFiles files;
};

// Encodes a plain picture in memory, so the tests need no image file; only its size matters to
// them.
QByteArray JpegBytes(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

} // namespace

TEST_F(SmallWindows, TheCoverShowsTheStartPictureInPlaceOfTheBuiltInOneWhenItCanBeRead)
{
    // An empty startPicture means that no file is written at all, which differs from a file that
    // cannot be read.
    struct Case
    {
        const char *name;
        std::optional<QByteArray> startPicture;
        QSize size;
        bool titleShown;
    };
    const Case cases[] = {
        {"no start picture", std::nullopt, QSize(800, 535), true},
        {"a start picture", JpegBytes({320, 200}), QSize(320, 200), false},
        {"a start picture that is no picture", QByteArray("\xFF\xD8 not really a JPEG"), QSize(800, 535), true},
    };
    for (const Case &c : cases) {
        // Removes the picture of the previous case, which would otherwise still be found by a case
        // without one.
        QFile::remove(Tfengmianfm::StartPicturePath());
        if (c.startPicture)
            writeStartPicture(*c.startPicture);
        Tfengmianfm cover(nullptr);
        EXPECT_TRUE(cover.isVisible()) << c.name;
        EXPECT_TRUE(cover.windowFlags().testFlag(Qt::FramelessWindowHint)) << c.name;
        EXPECT_EQ(cover.size(), c.size) << c.name;
        EXPECT_EQ(child<QLabel>(cover, "imgFengmian")->pixmap().size(), c.size) << c.name;
        QWidget *panel = child<QWidget>(cover, "pnlSoftname");
        // isVisibleTo asks for the panel's own state within the cover. The title is shown over the
        // built-in picture and hidden over a start picture that could be read.
        EXPECT_EQ(panel->isVisibleTo(&cover), c.titleShown) << c.name;
        // The place does not follow the picture: 535 / 2 is 267 in whole numbers, and it stays 267
        // when the cover is only 200 high.
        EXPECT_EQ(panel->geometry(), QRect(16, 535 / 2, 493, 41)) << c.name;
        EXPECT_EQ(child<QLabel>(cover, "Lbsoftname")->text(), QStringLiteral("岚川星桥")) << c.name;
    }
}

TEST_F(SmallWindows, TheCoverTitleComesFromTheBrandingFile)
{
    brand("[softname]\nname=某某计划\n");
    Tfengmianfm cover(nullptr);
    EXPECT_EQ(child<QLabel>(cover, "Lbsoftname")->text(), QStringLiteral("某某计划"));
}

// Tells apart three sources of the telephone: without a branding file the built-in text is shown,
// with a file that lacks the key the line is empty, and otherwise the value of the key appears.
TEST_F(SmallWindows, TheAboutBoxShowsTitleVersionAndTelephone)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> branding;
        QString title;
        QString telephone;
    };
    const Case cases[] = {
        {"no branding file", std::nullopt, QStringLiteral("岚川星桥"), TAboutBoxfm::BuiltInTelephoneText()},
        {"branding without tel", QByteArray("[softname]\nname=某某计划\n[TEL]\nfax=1\n"), QStringLiteral("某某计划"),
            QString()},
        {"branding with tel", QByteArray("[softname]\nname=某某计划\n[TEL]\ntel=010-1234\n"),
            QStringLiteral("某某计划"), QStringLiteral("010-1234")},
    };
    QString ownVersion;
    GetFileVersionText(QCoreApplication::applicationFilePath(), ownVersion);
    ASSERT_FALSE(ownVersion.isEmpty());
    for (const Case &c : cases) {
        // Starts each case without a branding file, so the first one really sees none.
        QFile::remove(files.path(QStringLiteral("lcsoftname.ini")));
        if (c.branding)
            brand(*c.branding);
        TAboutBoxfm box(nullptr);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("关于")) << c.name;
        EXPECT_EQ(child<QLabel>(box, "softname")->text(), c.title) << c.name;
        EXPECT_EQ(child<QLabel>(box, "lbTEL")->text(), c.telephone) << c.name;
        EXPECT_EQ(child<QLabel>(box, "Label1")->text(), QStringLiteral("版本号：")) << c.name;
        EXPECT_EQ(child<QLabel>(box, "Version")->text(), ownVersion) << c.name;
    }
}

TEST_F(SmallWindows, TheAboutBoxOpensTheMakersSiteAndStaysOpenUntilClosed)
{
    // Has to exist before the button is clicked, as the opened address is read from it.
    UrlRecorder desktop;
    TAboutBoxfm box(nullptr);
    box.show();
    child<QPushButton>(box, "Webbut")->click();
    EXPECT_EQ(desktop.opened, QStringList {QStringLiteral("https://www.lcskd.cn")});
    EXPECT_TRUE(box.isVisible());
    child<QPushButton>(box, "Closebut")->click();
    EXPECT_FALSE(box.isVisible());
}

TEST_F(SmallWindows, TheHintWindowShowsTheBarsDatesAboveThePointerUnclamped)
{
    TDrawtimedatafm hint(nullptr);
    EXPECT_EQ(hint.size(), QSize(216, 51));
    EXPECT_TRUE(hint.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(child<QLabel>(hint, "lbl1")->text(), QStringLiteral("开始时间"));
    EXPECT_EQ(child<QLabel>(hint, "lbl2")->text(), QStringLiteral("结束时间"));
    EXPECT_EQ(child<QLabel>(hint, "lbl3")->text(), QStringLiteral("持续时间"));
    EXPECT_EQ(child<QFrame>(hint, "shp1")->geometry(), QRect(70, 0, 2, 51));
    EXPECT_EQ(child<QFrame>(hint, "shp2")->geometry(), QRect(142, 0, 2, 51));

    hint.PlaceAtPointer({300, 20});
    // The hint sits 50 pixels above the pointer, measured from its lower edge: 20 - 51 - 50 gives
    // -81. The negative value is kept and not moved back onto the screen.
    EXPECT_EQ(hint.pos(), QPoint(300, 20 - 51 - 50));
    // 15 March 2026 to 26 March 2026.
    ShowBarTimeHint(hint, 46096.0, 46107.0, 12);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(child<QLabel>(hint, "lblStartdtp")->text(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(child<QLabel>(hint, "lblEnddtp")->text(), QStringLiteral("2026-03-26"));
    // The duration is the number passed in, not the difference of the dates: 46107 - 46096 is 11,
    // while 12 counts both the first and the last day.
    EXPECT_EQ(child<QLabel>(hint, "lblDur")->text(), QStringLiteral("12天"));
    // Filling in the dates leaves the hint where PlaceAtPointer put it.
    EXPECT_EQ(hint.pos(), QPoint(300, -81));
}

namespace {

// A main window under a branding file, so that its web panes load nothing but
// collapse when they are loaded.
class WebPaneWorker : public SmallWindows
{
protected:
    // The branding file comes first, because the window and its panes have to find it. The timer
    // is stopped and set to 1000 so that no tick disturbs a test and a new interval can be told
    // from the old one.
    WebPaneWorker()
    {
        brand("[softname]\nname=某某计划\n");
        CreateProgramObjects();
        window = std::make_unique<TfmPertMain>();
        timer()->stop();
        timer()->setInterval(1000);
    }
    ~WebPaneWorker() override
    {
        // The window goes before the program objects it was created after; the program files of
        // the base class outlast both.
        window.reset();
        DestroyProgramObjects();
    }

    QTimer *timer() const { return window->GetWebTimer(); }
    // A pane under branding collapses when loaded, so a maximum height of 0 at the top and a
    // maximum width of 0 at the right show that both were refreshed.
    bool panesLoaded() const
    {
        return window->GetTopWebPane()->maximumHeight() == 0 && window->GetRightWebPane()->maximumWidth() == 0;
    }

    std::unique_ptr<TfmPertMain> window;
};

} // namespace

// Runs the worker once with another name and once with the one it acts on, and compares the panes
// and the timer.
TEST_F(WebPaneWorker, OnlyInitWebggRefreshesThePanesAndSetsTheTimerToTwentyMinutes)
{
    {
        TLcPrjThd worker(false, window.get(), QStringLiteral("Other"));
        worker.Wait();
        // Delivers whatever the worker may have posted; without this the unchanged state below
        // would prove nothing.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(worker.HasEnded());
        EXPECT_FALSE(timer()->isActive());
        EXPECT_EQ(timer()->interval(), 1000);
        EXPECT_FALSE(panesLoaded());
    }
    TLcPrjThd worker(false, window.get(), QStringLiteral("InitWebgg"));
    worker.Wait();
    // The worker has ended, yet the panes are untouched: it only posts the refresh, and this
    // thread carries it out when its events are delivered.
    EXPECT_FALSE(panesLoaded());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(panesLoaded());
    EXPECT_TRUE(timer()->isActive());
    // 20 minutes times 60 seconds times 1000 gives 1200000 milliseconds.
    EXPECT_EQ(timer()->interval(), 1200000);
}

TEST_F(WebPaneWorker, EachTickOfTheTimerRefreshesThroughAWorker)
{
    // With an interval of 0 the timer fires as soon as the event loop runs, so the test need not
    // wait for a real period.
    timer()->setInterval(0);
    timer()->start();
    // The interval changes only once the refresh has arrived, which makes it the sign to wait for;
    // the panes and the running timer are checked after it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return timer()->interval() == 1200000; }, 10000));
    EXPECT_TRUE(panesLoaded());
    EXPECT_TRUE(timer()->isActive());
}
