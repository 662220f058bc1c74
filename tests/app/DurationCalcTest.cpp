/*
 * Runs two planning commands from the menu on a copy of the sample project and checks what they
 * write into the document. Each test first registers a callback that fills in and closes the next
 * modal dialog, then triggers the menu, which opens that dialog. A flag set in the callback shows
 * that the expected dialog really came up. The recorded messages must stay empty, so a command
 * that ends in a warning fails the test.
 */
#include "app/Pertfm.h"
#include "dialogs/work/FmDurCal.h"
#include "dialogs/work/FmNewOrder.h"
#include "gantt/Gantt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Clicks the first button whose caption matches exactly. A missing button is reported without
// ending the test, so the steps after it still run.
void Press(QWidget *dialog, const QString &caption)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Returns the first work with the name, or null when there is none.
Tedge *WorkNamed(const Tpertgra &document, const QString &name)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    for (Tedge *each : works)
        if (each->GetWorkName() == name)
            return each;
    return nullptr;
}

// A copy of the sample project open in the main window.
class PlanningInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = files.path(QStringLiteral("project.prt"));
        // The tests change the project, so they open a copy and leave the shared sample file as it
        // is.
        ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        sample = std::make_unique<TSampleMainWindow>(project);
        window = sample->Window().GetActiveProjectWindow();
        ASSERT_NE(window, nullptr);
        document = window->GetDocument();
    }

    // Members are destroyed in reverse order, so the main window goes before the message recorder
    // and the folder that holds its project file.
    ScopedProgramFiles files;
    NotifyRecorder messages;
    QString project;
    std::unique_ptr<TSampleMainWindow> sample;
    // Borrowed from the main window; both pointers are valid only while the sample window lives.
    Tpertfm *window = nullptr;
    Tpertgra *document = nullptr;
};

// The current work of the duration command is the sample's work with a sub-plan.
TEST_F(PlanningInTheProgram, TheOutputGivesTheSubworksTheirQuantitiesAndDurations)
{
    Tedge *planned = WorkNamed(*document, QStringLiteral("基础工程"));
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(planned->GetSubplan(), nullptr);
    document->SetSelection({planned});
    ASSERT_EQ(document->GetCurrentSummaryWork(), planned);
    // The project must start unmarked, or the later check that the command marked it would prove
    // nothing.
    ASSERT_FALSE(document->IsModified());

    bool shown = false;
    // Registered before the menu is triggered, since the command does not return until its dialog
    // is closed. A failed assertion in here leaves only the callback; the flag then stays false
    // and the test fails on it.
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmDurCal *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->findChild<QLineEdit *>(QStringLiteral("edtZcanliang"))->setText(QStringLiteral("100"));
        Press(dialog, QStringLiteral("计算工期"));
        Press(dialog, QStringLiteral("退出"));
        EXPECT_FALSE(dialog->isVisible());
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("计划与排程"), QStringLiteral("计划产量与工期")}));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(document->IsModified());
    EXPECT_DOUBLE_EQ(planned->GetWorkData()->GetQuantity(), 100.0);
    std::vector<Tedge *> subworks;
    planned->GetSubplan()->CollectAllEdges(subworks);
    // With no subworks the loop below would pass without checking anything.
    ASSERT_FALSE(subworks.empty());
    for (const Tedge *sub : subworks) {
        const Tworkdata &record = *sub->GetWorkData();
        // Each subwork's quantity comes from its own formula applied to the 100 typed in, and its
        // duration from that quantity and its labour.
        EXPECT_DOUBLE_EQ(record.GetQuantity(), record.GetGclCal().ApplyFormula(100.0));
        EXPECT_DOUBLE_EQ(sub->GetDuration(), DurationFromLabour(record.GetQuantity(), record.GetLaodongLiang()));
    }
    EXPECT_TRUE(messages.empty());
}

// "Today" is fixed while the dialog starts; the document is shown as a Gantt chart.
TEST_F(PlanningInTheProgram, CreatePlanAddsTheOrderAsTheLastGanttRow)
{
    // The whole part is the day and the fraction the time: 0.4375 of 24 hours is 10:30. The start
    // date is later compared by whole days only.
    const double fixedNow = datetime::encodeDate(2026, 3, 15) + 0.4375;
    const datetime::NowSource previousNow = datetime::setNowSource([fixedNow] { return fixedNow; });
    document->SetViewMode(TViewMode::Gantt);
    window->RecalculateAndRefresh();
    const int worksBefore = document->GetWorkCount();

    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmNewOrder *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->NameBox()->setText(QStringLiteral("新订单"));
        dialog->findChild<QLineEdit *>(QStringLiteral("gcledit"))->setText(QStringLiteral("100"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("计划与排程"), QStringLiteral("创建计划")}));
    // The clock is shared by the whole process, so the earlier source is put back once the dialog
    // has done its work.
    datetime::setNowSource(previousNow);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.empty());

    ASSERT_EQ(document->GetWorkCount(), worksBefore + 1);
    const TListGanttEdgeRow &rows = document->GetGanttRows();
    ASSERT_GT(rows.GetCount(), 0);
    // The new order is expected at the end of the Gantt rows, so the last row is read without a
    // search by name.
    const Tedge *order = rows.GetRow(rows.GetCount() - 1)->work;
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetWorkName(), QStringLiteral("新订单"));
    EXPECT_DOUBLE_EQ(order->GetWorkData()->duration, 10.0);
    EXPECT_DOUBLE_EQ(order->GetWorkData()->GetQuantity(), 100.0);
    // The sample's holidays in April and May 2025 lie between its start and the order's.
    EXPECT_EQ(std::floor(order->GetStartDate(document->GetCalendar())), std::floor(fixedNow));
    EXPECT_TRUE(document->IsModified());
}

} // namespace
