/*
 * Drives the progress line settings and the plan update through the main window, with the clock
 * pinned two working days after the project start. One test follows the values entered in the
 * settings dialog into the document, the header, the stored refresh time and the window's timer,
 * then accepts a plan update. The other runs only the update and checks what remains of a partly
 * finished work and its subplan. In both, the answer to a dialog is queued before the action that
 * opens it.
 */
#include "app/Pertfm.h"
#include "dialogs/resource/RenewPlanfm.h"
#include "dialogs/resource/Vanguardlinesetfm.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/LcDigitEdit.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A copy of the sample project, which has works in progress, open in the Gantt view
// of the main window; the clock fixed inside the project.
class ProgressLineInTheProgram : public ::testing::Test
{
protected:
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow. If no project window opens, document stays null, so each test asserts it first.
    ProgressLineInTheProgram()
    {
        EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        sample = std::make_unique<TSampleMainWindow>(project);
        window = sample->Window().GetActiveProjectWindow();
        EXPECT_NE(window, nullptr);
        if (!window)
            return;
        document = window->GetDocument();
        EXPECT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
        // The offset is added in working time and only then converted to clock time.
        now = document->GetCalendar().WorkTimeToClock(document->GetStartDate() + 2.0);
        previousNow = datetime::setNowSource([this] { return now; });
    }
    // The installed source captures this fixture, so the earlier one is put back before the
    // members are destroyed.
    ~ProgressLineInTheProgram() override { datetime::setNowSource(previousNow); }

    // Declared ahead of project, which takes its path from it, and of sample, which is therefore
    // destroyed first.
    ScopedProgramFiles files;
    NotifyRecorder messages;
    const QString project = files.path(QStringLiteral("project.prt"));
    std::unique_ptr<TSampleMainWindow> sample;
    // Not owned here: window comes from sample and document from window.
    Tpertfm *window = nullptr;
    Tpertgra *document = nullptr;
    double now = 0.0;
    datetime::NowSource previousNow;
};

TEST_F(ProgressLineInTheProgram, TheProgressButtonSetsTheLineAndTheRefreshTimerAndThePlanUpdateAccepts)
{
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetViewMode(), TViewMode::Gantt);
    std::vector<Tedge *> inProgress;
    document->CollectWorksInProgress(inProgress);
    ASSERT_FALSE(inProgress.empty());

    // Day 0 of the date numbers is 30 December 1899. A start of 45000.33 is floored to 45000, 15
    // March 2023, and the pick is five days later, 20 March.
    const QDate picked
        = QDate::fromJulianDay(QDate(1899, 12, 30).toJulianDay() + qint64(std::floor(document->GetStartDate())) + 5);
    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        ASSERT_NE(dynamic_cast<Tvanguardlinesetfm *>(modal), nullptr);
        shown = true;
        // The automatic box puts the clock into the picker, so it comes before the pick.
        modal->findChild<QCheckBox *>(QStringLiteral("chkAutoCurdtm"))->click();
        modal->findChild<QLineEdit *>(QStringLiteral("edtTime"))->setText(QStringLiteral("30"));
        // The date dialog opens on top of the settings dialog, so its answer is queued from inside
        // the first handler, just before the button that opens it is clicked.
        AnswerNextModal([&](QWidget *dates) {
            ASSERT_NE(dynamic_cast<TfmDtpSet *>(dates), nullptr);
            dates->findChild<QCalendarWidget *>(QStringLiteral("cal1"))->setSelectedDate(picked);
            dates->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        modal->findChild<QPushButton *>(QStringLiteral("btnFreezedt"))->click();
        // setChecked leaves the box ticked whatever its state was, where a click would toggle it.
        modal->findChild<QCheckBox *>(QStringLiteral("chkvline"))->setChecked(true);
        static_cast<Tvanguardlinesetfm *>(modal)->WidthEdit()->setText(QStringLiteral("3"));
        modal->findChild<QPushButton *>(QStringLiteral("btnok"))->click();
        // Checked while still inside the handler: had the dialog refused the input, it would still
        // be visible here.
        EXPECT_FALSE(modal->isVisible());
    });
    sample->Window().findChild<QToolButton *>(QStringLiteral("jindubut"))->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(messages.empty());

    // In working-time form the whole part is the day.
    EXPECT_EQ(
        std::floor(document->GetVanguardDate()), datetime::encodeDate(picked.year(), picked.month(), picked.day()));
    EXPECT_TRUE(window->GetPertHeader()->IsVanguardLineShown());
    EXPECT_EQ(window->GetPertHeader()->GetGanttSet().VanguardLineWidth, 3.0);
    EXPECT_EQ(TPertInifile::ReadProgressRefreshTime(), 30);
    auto *refresh = window->findChild<QTimer *>(QStringLiteral("tmrProgfresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isActive());
    // The 30 typed into the dialog is in minutes and the timer counts milliseconds, so 1,800,000
    // is expected.
    EXPECT_EQ(refresh->interval(), 30 * 60000);

    bool accepted = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TRenewPlanfm *>(modal);
        ASSERT_NE(dialog, nullptr);
        modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        // A hidden dialog could also have been cancelled, so the result is checked as well.
        accepted = !modal->isVisible() && dialog->result() == QDialog::Accepted;
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("进度管理"), QStringLiteral("更新计划")}));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(messages.empty());
}

// The sample's 基础工程, ten days 60 % done, holds 基础垫层 (days 0-2), 基础钢筋绑扎 and
// 基础防水 (2-5), 基础模板支设 (5-7), 基础混凝土浇筑 (7-9) and 基槽回填 (9-10). Six days
// done leave one day of the formwork, the pour and the backfill: four days.
TEST_F(ProgressLineInTheProgram, ThePlanUpdateKeepsWhatIsLeftOfASubplan)
{
    ASSERT_NE(document, nullptr);
    Tedge *foundation = nullptr;
    std::vector<Tedge *> works;
    document->CollectEdges(works);
    for (Tedge *work : works)
        if (work->GetWorkName() == QStringLiteral("基础工程"))
            foundation = work;
    ASSERT_NE(foundation, nullptr);
    // The expected numbers below rest on this ratio: 0.6 of ten days is six days done.
    ASSERT_DOUBLE_EQ(foundation->GetWorkData()->GetFinishRatio(), 0.6);
    AnswerNextModal([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("进度管理"), QStringLiteral("更新计划")}));

    EXPECT_DOUBLE_EQ(foundation->GetDuration(), 4.0);
    EXPECT_DOUBLE_EQ(foundation->GetWorkData()->GetFinishRatio(), -0.01);
    std::vector<Tedge *> left;
    foundation->GetSubplan()->CollectEdges(left);
    std::vector<std::pair<QString, double>> found;
    for (const Tedge *work : left)
        found.emplace_back(work->GetWorkName(), work->GetDuration());
    // Sorting makes the comparison independent of the order in which the works are collected.
    // QString compares by code unit, so 基槽 comes before 基础, and 模 before 混.
    std::sort(found.begin(), found.end());
    // In name order.
    const std::vector<std::pair<QString, double>> expected = {
        {QStringLiteral("基槽回填"), 1.0}, {QStringLiteral("基础模板支设"), 1.0}, {QStringLiteral("基础混凝土浇筑"), 2.0}};
    // Comparing the whole list also fails if a finished work, such as 基础垫层, is still in the
    // subplan.
    EXPECT_EQ(found, expected);
}

} // namespace
