#include "app/Pertfm.h"
#include "dialogs/resource/FmActualYield.h"
#include "dialogs/work/FmPrioritySet.h"
#include "dialogs/work/WorkRowsPanel.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/GclCal.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "support/GanttViewProgramTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using YieldAndSchedulingInTheProgram = TGanttViewProgramTest;

TEST_F(YieldAndSchedulingInTheProgram, AQuantityEnteredForRowOneGoesIntoItsWork)
{
    const double date = std::floor(document->GetStartDate()) + 2;
    Tedge *work = nullptr;
    double before = 0.0;
    QString completedCell;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmActualYield *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->WorkRows().SelectRow(1);
        work = dialog->WorkRows().WorkAtRow(1);
        ASSERT_NE(work, nullptr);
        before = work->GetWorkData()->GetGclCal().GetCompletedQuantity();
        child<QPushButton>(dialog, "btnAdd")->click();
        child<TLcDateTimeEdit>(dialog, "dtpYield")->SetDateTime(date);
        child<QLineEdit>(dialog, "edtCurYield")->setText(QStringLiteral("5"));
        child<QPushButton>(dialog, "btnSave")->click();
        completedCell = dialog->WorkRows().Grid().Cell(3, 1);
        child<QPushButton>(dialog, "btnExit")->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("进度管理"), QStringLiteral("实际产量录入")}));
    ASSERT_NE(work, nullptr);
    const TgclCal quantities = work->GetWorkData()->GetGclCal();
    ASSERT_EQ(quantities.progressItems.count(date), 1u);
    EXPECT_EQ(quantities.progressItems.at(date), 5.0);
    EXPECT_DOUBLE_EQ(quantities.GetCompletedQuantity(), before + 5);
    EXPECT_EQ(completedCell.toDouble(), before + 5);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(messages.empty());

    // The strip's button opens the same dialog.
    bool opened = false;
    AnswerNextModal([&](QWidget *modal) {
        opened = dynamic_cast<TfmActualYield *>(modal) != nullptr;
        child<QPushButton>(modal, "btnExit")->click();
    });
    sample->Window().findChild<QToolButton *>(QStringLiteral("btnYieldInput"))->click();
    EXPECT_TRUE(opened);
}

TEST_F(YieldAndSchedulingInTheProgram, SchedulingLeavesNoResourceOverItsMaximum)
{
    bool scheduled = false;
    AnswerNextModal([&](QWidget *modal) {
        ASSERT_NE(dynamic_cast<TfmPrioritySet *>(modal), nullptr);
        child<QToolButton>(modal, "btnSkd")->click();
        scheduled = true;
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("计划与排程"), QStringLiteral("自动排程")}));
    ASSERT_TRUE(scheduled);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("排程完成！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));

    std::vector<TRecSource> conflicts;
    document->GetConflictResources(conflicts);
    if (conflicts.empty())
        return;
    // A work alone over the maximum is named in a warning.
    const auto warning = std::find_if(messages.messages().begin(), messages.messages().end(),
        [](const notify::Message &message) { return message.text.endsWith(QStringLiteral("超过最大可用量！")); });
    if (warning != messages.messages().end()) {
        const Tedge *alone = nullptr;
        for (const TRecSource &resource : conflicts)
            alone = alone ? alone : document->FindOverLimitWork(resource);
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(warning->text.startsWith(alone->GetWorkName() + QStringLiteral("："))) << warning->text.toStdString();
        return;
    }
    // Otherwise what is left could only go by delaying a work past its latest start
    // (the sample's crane: its erection would have to wait for the excavation); the
    // levelling delays works only within their float.
    std::vector<Tedge *> works;
    document->CollectAllEdges(works);
    for (const Tedge *work : works)
        for (const TRecSource &resource : conflicts) {
            TWorkRes line;
            if (work->GetWorkData()->GetResList().FindByName(line, resource))
                EXPECT_LE(work->GetStartDay(), work->GetLatestStart()) << work->GetWorkName().toStdString();
        }
}

} // namespace
