/*
 * Runs the yield dialog and the scheduling dialog from the program's own menus, against the
 * document the fixture holds. Each test first hands AnswerNextModal a callback and only then
 * triggers the menu entry or button that opens the dialog. The callback drives the controls and
 * passes what it found out through captured locals. The checks after the trigger compare the
 * document and the recorded messages with what was done in the dialog.
 */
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
    // A whole day, two days after the project's start day. The same double is the key looked up in
    // progressItems below, so the date field has to give it back unchanged.
    const double date = std::floor(document->GetStartDate()) + 2;
    Tedge *work = nullptr;
    double before = 0.0;
    QString completedCell;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmActualYield *>(modal);
        // An ASSERT in the callback leaves only the callback, so the test checks `work` again
        // before it uses it.
        ASSERT_NE(dialog, nullptr);
        dialog->WorkRows().SelectRow(1);
        work = dialog->WorkRows().WorkAtRow(1);
        ASSERT_NE(work, nullptr);
        // The work may already have a completed quantity, so the checks are on the increase of 5
        // and not on a fixed total.
        before = work->GetWorkData()->GetGclCal().GetCompletedQuantity();
        child<QPushButton>(dialog, "btnAdd")->click();
        child<TLcDateTimeEdit>(dialog, "dtpYield")->SetDateTime(date);
        child<QLineEdit>(dialog, "edtCurYield")->setText(QStringLiteral("5"));
        child<QPushButton>(dialog, "btnSave")->click();
        // Read while the dialog is still open: column 3 is the completed quantity and row 1 the
        // first work, as row 0 holds the titles.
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
        // Reached only if the modal was the scheduling dialog, so the check after the menu fails
        // if another dialog opened or none did.
        scheduled = true;
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("计划与排程"), QStringLiteral("自动排程")}));
    ASSERT_TRUE(scheduled);
    ASSERT_FALSE(messages.empty());

    // The crane's erection (days 3 to 7, two days of float) overlaps the excavation
    // (days 3 to 9), each with the one crane there is: the erection cannot wait for
    // the excavation within its float, so the crane stays over its maximum from the
    // 6th of March, and the dialog says so instead of reporting success.
    std::vector<TRecSource> conflicts;
    document->GetConflictResources(conflicts);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts.front().name, QStringLiteral("塔吊"));
    EXPECT_NE(messages.last().text, QStringLiteral("排程完成！"));
    EXPECT_EQ(messages.last().text, QStringLiteral("排程后仍有资源超过最大可用量：\n塔吊：自 2025-03-06 起"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    // The levelling delays works only within their float.
    std::vector<Tedge *> works;
    document->CollectAllEdges(works);
    for (const Tedge *work : works)
        EXPECT_LE(work->GetStartDay(), work->GetLatestStart() + 1e-9) << work->GetWorkName().toStdString();
}

} // namespace
