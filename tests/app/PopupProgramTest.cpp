#include "PertfmPopupFixture.h"
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "app/PertfmPopup.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The program with the sample project open; modal dialogs answer `modalAnswer`
// (the delete dialog runs and is confirmed when that is Ok).
class PopupInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            // The delete dialog itself deletes on OK, so it runs and is confirmed.
            if (name == QLatin1String("TDeletefm") && modalAnswer == notify::Answer::Ok && show) {
                ClickOnNextModal(QStringLiteral("btnok"));
                return show();
            }
            return modalAnswer;
        });
        sample = std::make_unique<TSampleMainWindow>();
        project = sample->Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示网络图")}));
        ASSERT_NE(Document().GetViewMode(), 0);
    }
    void TearDown() override
    {
        sample.reset();
        notify::setModalSink({});
    }

    Tpertgra &Document() const { return *project->GetDocument(); }
    QAction *Item(const char *name) const { return project->GetPopup().GetItem(QLatin1String(name)); }

    // A right click on the paint box at the point; the popup opens there.
    void RightClick(const QPoint &point) const
    {
        QWidget *paintBox = project->GetPaintBox();
        QTest::mouseMove(paintBox, point);
        QTest::mouseClick(paintBox, Qt::RightButton, Qt::NoModifier, point);
    }

    Tedge *WorkNamed(const QString &name) const { return ::WorkNamed(Document(), name); }

    NotifyRecorder messages;
    notify::Answer modalAnswer = notify::Answer::Cancel;
    std::vector<QString> dialogs;
    std::unique_ptr<TSampleMainWindow> sample;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(PopupInTheProgram, ARightClickOpensTheItemsOfTheViewAndTheStartCheckFindsOneStartNode)
{
    RightClick(QPoint(300, 200));
    QMenu *menu = project->GetPopupMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(Item("checkpopmenu")->isVisible());
    EXPECT_FALSE(Item("AddChildpopm")->isVisible());
    menu->hide();

    Item("chkStartpopm")->trigger();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("检查已完成，该网络图为单起点!"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
}

TEST_F(PopupInTheProgram, DeleteTakesTheWorkAtThePointAndRefreshRelaysTheView)
{
    // A work whose line middle lies in the visible part of the view.
    const QRect visible = project->GetScrollBox()->viewport()->rect().adjusted(20, 20, -20, -20);
    std::vector<Tedge *> works;
    Document().CollectEdges(works);
    Tedge *work = nullptr;
    QPoint point;
    for (Tedge *candidate : works) {
        const TPosition2D from = candidate->GetStartVertex()->GetPosition();
        const TPosition2D to = candidate->GetEndVertex()->GetPosition();
        const TPosition2D world((from.x + to.x) / 2.0, candidate->GetRowY(Document()));
        const TPosition2D screen = project->WorldToScreen(world);
        point = QPoint(int(screen.x), int(screen.y));
        if (!candidate->IsDummy() && visible.contains(point) && Document().GetWorkAtPoint(world) == candidate) {
            work = candidate;
            break;
        }
    }
    ASSERT_NE(work, nullptr);
    const QString name = work->GetWorkName();

    modalAnswer = notify::Answer::Ok;
    RightClick(point);
    project->GetPopupMenu()->hide();
    Item("delpopmenu")->trigger();
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TDeletefm")});
    EXPECT_EQ(WorkNamed(name), nullptr);

    Item("Shuxinpopmenu")->trigger();
    EXPECT_TRUE(Document().WaitForGeometryPass());
    EXPECT_TRUE(Document().allDrawList.IsComplete());
}

TEST_F(PopupInTheProgram, InTheGanttViewFoldingAllHidesTheSubPlanRowsAndUnfoldingShowsThem)
{
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
    ASSERT_EQ(Document().GetViewMode(), 0);
    const int subPlanRows = int(WorkNamed(QStringLiteral("基础工程"))->GetSubplan()->GetWorkCount()
        + WorkNamed(QStringLiteral("屋面工程"))->GetSubplan()->GetWorkCount());
    ASSERT_GT(subPlanRows, 0);
    const int rows = Document().GetGanttRows().GetCount();

    RightClick(QPoint(300, 200));
    EXPECT_TRUE(Item("popExpand")->isVisible());
    EXPECT_FALSE(Item("checkpopmenu")->isVisible());
    project->GetPopupMenu()->hide();

    Item("mniN2")->trigger();
    EXPECT_EQ(Document().GetGanttRows().GetCount(), rows - subPlanRows);
    Item("mniN4")->trigger();
    EXPECT_EQ(Document().GetGanttRows().GetCount(), rows);

    const bool links = Document().IsRelationLinesShown();
    Item("ShowLogpopm")->trigger();
    EXPECT_EQ(Document().IsRelationLinesShown(), !links);
}

TEST_F(PopupInTheProgram, ClosingTheWindowDuringASlowGeometryPassWaitsForThePass)
{
    std::atomic<bool> passGoesOn {false};
    Document().SetGeometryPassHook([&passGoesOn] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        passGoesOn = true;
    });
    Document().Refresh();
    ASSERT_TRUE(Document().IsGeometryPassRunning());
    QPointer<Tpertfm> window = project;
    QMdiSubWindow *child = sample->Window().GetMdiArea()->subWindowList().front();
    // The view switch of the set-up marked the project; the sample is not saved.
    messages.answerWith(notify::Answer::No);
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(passGoesOn);
}
