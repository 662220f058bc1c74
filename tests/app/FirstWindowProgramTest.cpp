#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "tools/AddWorkCmd.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What the window's viewport shows on the screen, against what it paints afresh.
int PixelsOnScreenUnlikeAFreshPaint(const QWidget &main, QWidget &viewport)
{
    const QImage screen = main.screen()->grabWindow(main.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect shown = QRect(viewport.mapTo(&main, QPoint(0, 0)), viewport.size()).intersected(screen.rect());
    const QImage onScreen = screen.copy(shown);
    const QImage fresh = viewport.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(0, 0), shown.size()));
    int unlike = 0;
    for (int y = 0; y < onScreen.height(); ++y)
        for (int x = 0; x < onScreen.width(); ++x)
            if (onScreen.pixel(x, y) != fresh.pixel(x, y))
                ++unlike;
    return unlike;
}

// Pixels of the image that are not white.
int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++inked;
    return inked;
}

// The program with the settings in a folder of its own; message boxes are recorded.
class FirstWindowInTheProgram : public ::testing::Test
{
protected:
    // "新建" confirmed with the first view chosen by its caption.
    static void NewProject(TfmPertMain &main, const QString &view)
    {
        AnswerNextModal([view](QWidget *modal) {
            for (QRadioButton *mode : modal->findChildren<QRadioButton *>())
                if (mode->text() == view)
                    mode->click();
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("确定"))
                    button->click();
        });
        main.GetButton(QStringLiteral("newbut"))->click();
        QTest::qWait(50);
    }

    static QString StatusOf(const TfmPertMain &main) { return main.GetStatusPanel(2)->text(); }

    ScopedSettingsFolder settings;
    NotifyRecorder messages;
};

TEST_F(FirstWindowInTheProgram, TheOpenedSamplePaintsItsStoredViewAtOnceWithItsOwnStatus)
{
    TSampleMainWindow sample;
    QTest::qWait(300);
    Tpertfm *window = sample.Window().GetActiveProjectWindow();
    ASSERT_NE(window, nullptr);
    QWidget *viewport = window->GetScrollBox()->viewport();
    const QImage shown = viewport->grab().toImage();
    if (const QByteArray out = qgetenv("LC_SHOT_DIR"); !out.isEmpty())
        sample.Window().grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/first-window.png"));
    EXPECT_GT(InkedPixels(shown), shown.width() * shown.height() / 100);
    const Tpertgra &document = *window->GetDocument();
    EXPECT_EQ(document.GetViewMode(), TViewMode::Gantt);
    EXPECT_TRUE(StatusOf(sample.Window()).contains(document.GetFinishDateText())) << StatusOf(sample.Window()).toStdString();

    // The next window shows its own project's dates at once.
    const QString opened = StatusOf(sample.Window());
    NewProject(sample.Window(), QStringLiteral("网络图"));
    ASSERT_EQ(sample.ProjectWindowCount(), 2);
    EXPECT_FALSE(StatusOf(sample.Window()).isEmpty());
    EXPECT_NE(StatusOf(sample.Window()), opened);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FirstWindowInTheProgram, ANewProjectsPaintBoxCoversTheScrollBoxSoTheAddHintFits)
{
    CreateProgramObjects();
    {
        TfmPertMain main;
        main.GetWebTimer()->stop();
        main.resize(1024, 768);
        main.show();
        NewProject(main, QStringLiteral("网络图"));
        Tpertfm *window = main.GetActiveProjectWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetDocument()->GetViewMode(), TViewMode::TimeScaledLogicNetwork);
        const QWidget *viewport = window->GetScrollBox()->viewport();
        EXPECT_GE(window->GetPaintBox()->width(), viewport->width());
        EXPECT_GE(window->GetPaintBox()->height(), viewport->height());
        // The hint is written at x 50 in the paint box.
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(18);
        EXPECT_GT(window->GetPaintBox()->width(), 50 + QFontMetrics(font).horizontalAdvance(TAddWorkCmd::EmptyPlanHint));
    }
    DestroyProgramObjects();
}

// Status texts of 800 pixels each once made the window wider than a 1,600-pixel screen.
TEST_F(FirstWindowInTheProgram, TheMainWindowNeedsNoMoreWidthThanAScreenAfterOpeningNewAndTheGanttView)
{
    constexpr int Screen = 1600;
    TSampleMainWindow sample;
    TfmPertMain &main = sample.Window();
    const auto moveOverChart = [&main] {
        Tpertfm *window = main.GetActiveProjectWindow();
        QTest::mouseMove(window->GetPaintBox(), QPoint(300, 200));
        window->ShowStatusTexts(nullptr, window->GetDocument());
    };
    moveOverChart();
    EXPECT_LE(main.minimumSizeHint().width(), Screen) << "opened";
    NewProject(main, QStringLiteral("网络图"));
    moveOverChart();
    EXPECT_LE(main.minimumSizeHint().width(), Screen) << "new";
    ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
    moveOverChart();
    EXPECT_LE(main.minimumSizeHint().width(), Screen) << "Gantt";
    // The panels take their full width where the window has the room.
    main.resize(2400, 900);
    QTest::qWait(50);
    EXPECT_EQ(main.GetStatusPanel(2)->width(), 800);
}

// A taller chart scrolled to its foot and then undone once left a strip of it below
// the shorter chart on the screen.
TEST_F(FirstWindowInTheProgram, UndoingStepsThatGrewTheChartLeavesNothingOfTheTallerChartOnTheScreen)
{
    for (const bool network : {false, true}) {
        TSampleMainWindow sample;
        TfmPertMain &main = sample.Window();
        QTest::qWait(100);
        if (network)
            ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示网络图")}));
        Tpertfm *window = main.GetActiveProjectWindow();
        auto *grow = main.findChild<QToolButton *>(QStringLiteral("addy"));
        ASSERT_NE(grow, nullptr);
        const int before = window->GetPaintBox()->height();
        // As many steps as the history can take back.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(grow, Qt::LeftButton, Qt::ShiftModifier);
        QTest::qWait(50);
        ASSERT_GT(window->GetPaintBox()->height(), before) << network;
        QScrollBar *down = window->GetScrollBox()->verticalScrollBar();
        down->setValue(down->maximum());
        QTest::qWait(50);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("编辑"), QStringLiteral("撤消")}));
        QTest::qWait(100);
        EXPECT_EQ(window->GetPaintBox()->height(), before) << network;
        EXPECT_EQ(PixelsOnScreenUnlikeAFreshPaint(main, *window->GetScrollBox()->viewport()), 0) << network;
    }
}

// The resource chart's rows are the resources the project shows; choosing one in
// "资源使用状况" only adds the band of that resource at the foot of the window.
TEST_F(FirstWindowInTheProgram, TheSamplesResourceChartShowsItsResourcesRowsWithoutAResourceChosen)
{
    TSampleMainWindow sample;
    ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("显示"), QStringLiteral("只显示资源图")}));
    QTest::qWait(100);
    Tpertfm *window = sample.Window().GetActiveProjectWindow();
    ASSERT_EQ(window->GetDocument()->GetViewMode(), TViewMode::ResourceChart);
    ASSERT_EQ(window->GetDocument()->GetResourceChartRowCount(), 2);
    QWidget *viewport = window->GetScrollBox()->viewport();
    const QImage withRows = viewport->grab().toImage();
    if (const QByteArray out = qgetenv("LC_SHOT_DIR"); !out.isEmpty())
        withRows.save(QString::fromLocal8Bit(out) + QStringLiteral("/resource-chart.png"));

    window->RunEdit([window] { window->GetDocument()->SetResourceSources({}); });
    window->RecalculateAndRefresh();
    QTest::qWait(50);
    EXPECT_NE(viewport->grab().toImage(), withRows);
    EXPECT_TRUE(messages.empty());
}

} // namespace
