/*
 * Runs the commands of the project window's popup menu in a complete main window and checks the
 * plan, the dialogs and the undo. The fixture routes modal dialogs through a sink that notes their
 * names and either answers for them or lets them run with a queued answer. A test looks for a work
 * it can hit on the screen, right-clicks there, hides the menu and then triggers the item's action
 * directly. Geometry is computed in a pass of its own, so the tests wait for it after changing the
 * view, before they look for a point to click.
 */
#include "PertfmPopupFixture.h"
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "app/PertfmPopup.h"
#include "foundation/Rectdb.h"
#include "gantt/ListGanttEdgeRow.h"
#include "gantt/WorkgridCmd.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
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
        // Installed before the window is made, so that a dialog opened while the project loads is
        // caught as well.
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            // The delete dialog itself deletes on OK, so it runs and is confirmed.
            if (name == QLatin1String("TDeletefm") && modalAnswer == notify::Answer::Ok && show) {
                // The click has to be queued before show(), which does not return until the dialog
                // has closed.
                ClickOnNextModal(QStringLiteral("btnok"));
                return show();
            }
            return modalAnswer;
        });
        sample = std::make_unique<TSampleMainWindow>();
        project = sample->Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        // The tests start from a network view; those about the Gantt view switch by themselves.
        ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示网络图")}));
        ASSERT_NE(Document().GetViewMode(), TViewMode::Gantt);
    }
    void TearDown() override
    {
        // The window goes while the sink is still there to answer its dialogs. The sink holds
        // `this` and must be gone before the fixture is.
        sample.reset();
        notify::setModalSink({});
    }

    Tpertgra &Document() const { return *project->GetDocument(); }
    QAction *Item(const char *name) const { return project->GetPopup().GetItem(QLatin1String(name)); }

    // A right click on the paint box at the point; the popup opens there.
    void RightClick(const QPoint &point) const
    {
        QWidget *paintBox = project->GetPaintBox();
        // The move puts the cursor on the spot before the press, as with a real mouse.
        // ThePopupActsOnTheWorkUnderThePressWhenNoMoveCameBeforeIt does without this helper for
        // that reason.
        QTest::mouseMove(paintBox, point);
        QTest::mouseClick(paintBox, Qt::RightButton, Qt::NoModifier, point);
    }

    // The leading :: picks the free function; without it the name would mean this method.
    Tedge *WorkNamed(const QString &name) const { return ::WorkNamed(Document(), name); }

    // A plain work whose line (network views) or bar (Gantt view) has its middle in
    // the visible part of the view, and that middle in paint-box pixels.
    Tedge *VisibleWork(QPoint &point) const
    {
        // Twenty pixels are taken off along the edges, so that a point at the very border is not
        // chosen.
        const QRect visible = project->GetScrollBox()->viewport()->rect().adjusted(20, 20, -20, -20);
        const TPertHeader &header = *project->GetHeader();
        std::vector<Tedge *> works;
        Document().CollectEdges(works);
        for (Tedge *candidate : works) {
            // Passed over are dummies, works that cannot have child works and works that already
            // have a sub-plan. The case that adds a child relies on this, as it expects the
            // sub-plan to be new.
            if (candidate->IsDummy() || !candidate->CanHaveChildWorks() || candidate->GetSubplan())
                continue;
            TPosition2D world;
            if (Document().GetViewMode() == TViewMode::Gantt) {
                const int index = header.GetGanttRows().IndexOfEdge(candidate);
                TRectdb row;
                double startX = 0.0, endX = 0.0;
                // A work without a row or a bar in the present Gantt layout has no middle to click
                // on.
                if (!header.GetGanttRowRect(index, row) || !header.GetGanttBarRange(index, *candidate, startX, endX))
                    continue;
                // With a bar from x 100 to 300 in a row from y 40 to 60 this gives the point (200,
                // 50).
                world = TPosition2D((startX + endX) / 2.0, (row.top + row.bottom) / 2.0);
            } else {
                const TPosition2D from = candidate->GetStartVertex()->GetPosition();
                const TPosition2D to = candidate->GetEndVertex()->GetPosition();
                // The x lies halfway between the two vertices, while the y is asked from the work
                // itself, which knows the row its line is drawn in.
                world = TPosition2D((from.x + to.x) / 2.0, candidate->GetRowY(Document()));
            }
            const TPosition2D screen = project->WorldToScreen(world);
            point = QPoint(int(screen.x), int(screen.y));
            // Being visible is not enough: another work may lie over the middle, so the hit test
            // must give back this very candidate. `point` is also written for rejected candidates
            // and means something just when the result is not null.
            if (visible.contains(point) && Document().GetWorkAtPoint(world) == candidate)
                return candidate;
        }
        return nullptr;
    }

    // Every dialog from now on runs and is answered by `answer`.
    void AnswerDialogsWith(std::function<void(QWidget *modal)> answer)
    {
        // Takes the place of the sink from SetUp, so modalAnswer no longer counts. `answer` is
        // captured by value because the sink outlives this call.
        notify::setModalSink([this, answer](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            // A dialog that comes without a way to run it cannot be worked on and is answered with
            // Cancel.
            if (!show)
                return notify::Answer::Cancel;
            AnswerNextModal(answer);
            return show();
        });
    }

    NotifyRecorder messages;
    notify::Answer modalAnswer = notify::Answer::Cancel;
    std::vector<QString> dialogs;
    std::unique_ptr<TSampleMainWindow> sample;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(PopupInTheProgram, ARightClickOpensTheItemsOfTheViewAndTheStartCheckFindsOneStartNode)
{
    // The click returns with the menu still open, which is what lets the test read the visibility
    // of the items. The point need not lie on a work here.
    RightClick(QPoint(300, 200));
    QMenu *menu = project->GetPopupMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(Item("checkpopmenu")->isVisible());
    EXPECT_FALSE(Item("AddChildpopm")->isVisible());
    menu->hide();

    // The action can be triggered with the menu hidden; the popup only has to have been opened
    // before.
    Item("chkStartpopm")->trigger();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("检查已完成，该网络图为单起点!"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
}

TEST_F(PopupInTheProgram, DeleteTakesTheWorkAtThePointAndRefreshRelaysTheView)
{
    QPoint point;
    Tedge *work = VisibleWork(point);
    ASSERT_NE(work, nullptr);
    // The name is copied now, because `work` may point to a destroyed object once the delete
    // command has run.
    const QString name = work->GetWorkName();

    // With Ok the sink runs the real delete dialog and presses its button; a bare answer would
    // delete nothing.
    modalAnswer = notify::Answer::Ok;
    RightClick(point);
    project->GetPopupMenu()->hide();
    Item("delpopmenu")->trigger();
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TDeletefm")});
    EXPECT_EQ(WorkNamed(name), nullptr);

    Item("Shuxinpopmenu")->trigger();
    // The refresh starts a geometry pass, and the draw list is complete only when that has ended.
    EXPECT_TRUE(Document().WaitForGeometryPass());
    EXPECT_TRUE(Document().GetAllDrawList().IsComplete());
}

// A wheel scroll moves the chart under a cursor at rest: the press that follows comes
// with no move before it, and the popup still acts on the work under the press.
TEST_F(PopupInTheProgram, ThePopupActsOnTheWorkUnderThePressWhenNoMoveCameBeforeIt)
{
    for (const QString &view : {QStringLiteral("显示网络图"), QStringLiteral("显示横道图")}) {
        SCOPED_TRACE(view.toStdString());
        ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), view}));
        // VisibleWork reads rows and positions, which are up to date only after the pass for the
        // new view.
        Document().WaitForGeometryPass();
        QPoint point;
        Tedge *work = VisibleWork(point);
        ASSERT_NE(work, nullptr);
        const QString name = work->GetWorkName();
        QWidget *paintBox = project->GetPaintBox();
        // Where the cursor rested before the chart moved: over no work.
        QTest::mouseMove(paintBox, QPoint(2, 2));
        // No move comes between the one to (2, 2) and this press. A popup that relied on the last
        // hovered work would find none, and the deletion checked below would not take place.
        QTest::mousePress(paintBox, Qt::RightButton, Qt::NoModifier, point);
        QTest::mouseRelease(paintBox, Qt::RightButton, Qt::NoModifier, point);
        project->GetPopupMenu()->hide();
        modalAnswer = notify::Answer::Ok;
        Item("delpopmenu")->trigger();
        EXPECT_EQ(WorkNamed(name), nullptr);
        // The undo is checked and also gives the second view the same plan to work on.
        project->Undo();
        EXPECT_NE(WorkNamed(name), nullptr);
    }
}

TEST_F(PopupInTheProgram, InTheGanttViewFoldingAllHidesTheSubPlanRowsAndUnfoldingShowsThem)
{
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    // The rows that folding has to hide: the works of the two sub-plans added up. With 4 and 3
    // works, for example, the view must lose 7 rows.
    const int subPlanRows = int(WorkNamed(QStringLiteral("基础工程"))->GetSubplan()->GetWorkCount()
        + WorkNamed(QStringLiteral("屋面工程"))->GetSubplan()->GetWorkCount());
    ASSERT_GT(subPlanRows, 0);
    const int rows = Document().GetGanttRows().GetCount();

    RightClick(QPoint(300, 200));
    EXPECT_TRUE(Item("popExpand")->isVisible());
    EXPECT_FALSE(Item("checkpopmenu")->isVisible());
    project->GetPopupMenu()->hide();

    // Folding must take away exactly the counted rows, and mniN4 must bring back the number there
    // was before.
    Item("mniN2")->trigger();
    EXPECT_EQ(Document().GetGanttRows().GetCount(), rows - subPlanRows);
    Item("mniN4")->trigger();
    EXPECT_EQ(Document().GetGanttRows().GetCount(), rows);

    // The state is read first, so the check holds whether the lines were shown at the start or
    // not.
    const bool links = Document().IsRelationLinesShown();
    Item("ShowLogpopm")->trigger();
    EXPECT_EQ(Document().IsRelationLinesShown(), !links);
}

TEST_F(PopupInTheProgram, ClosingTheWindowDuringASlowGeometryPassWaitsForThePass)
{
    // Atomic because it is set in the hook and read by the test while the pass may be running on
    // another thread.
    std::atomic<bool> passGoesOn {false};
    // The hook has to be in place before Refresh starts the pass. Its sleep of 150 ms keeps the
    // pass going long enough for the window to be closed meanwhile.
    Document().SetGeometryPassHook([&passGoesOn] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        passGoesOn = true;
    });
    Document().Refresh();
    ASSERT_TRUE(Document().IsGeometryPassRunning());
    // QPointer turns null when the object is destroyed, which a plain pointer could not show.
    QPointer<Tpertfm> window = project;
    QMdiSubWindow *child = sample->Window().GetMdiArea()->subWindowList().front();
    // The view switch of the set-up marked the project; the sample is not saved.
    messages.answerWith(notify::Answer::No);
    child->close();
    // Closing leaves the deletion to a posted event. No event loop runs here, so the event is sent
    // by hand; `project` dangles from then on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The flag is set at the end of the sleep, so true here means that the deletion did not
    // overtake the pass.
    EXPECT_TRUE(passGoesOn);
}

namespace {

// The control of that name on the dialog; a failure when it has none.
template <class Control>
Control *On(QWidget *modal, const char *name)
{
    auto *control = modal->findChild<Control *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// An empty duration leaves the box with what the dialog itself put there, so that a mere renaming
// keeps the duration.
void FillWorkDialog(QWidget *modal, const QString &name, const QString &duration = {})
{
    On<QLineEdit>(modal, "edtWorkname")->setText(name);
    if (!duration.isEmpty())
        On<QLineEdit>(modal, "edtWorkdur")->setText(duration);
    On<QPushButton>(modal, "okbtn")->click();
}

} // namespace

TEST_F(PopupInTheProgram, TheWorkCommandsAtAWorkRunTheirDialogsChangeThePlanAndUndoTakesTheChangeBack)
{
    const QString network = QStringLiteral("显示网络图");
    const QString gantt = QStringLiteral("显示横道图");
    // What the plan shows of the work named `name` after the command (`changed`) or
    // after its undo.
    using Find = std::function<Tedge *(const QString &name)>;
    using Check = std::function<void(const Find &find, const QString &name, bool changed)>;
    // One row per command: the view, the menu item, the dialog expected to open, what to do in it,
    // and the check. The same check runs twice, with `changed` true after the command and false
    // after its undo.
    const struct
    {
        QString view;
        const char *item;
        QString dialog;
        std::function<void(QWidget *modal)> answer;
        Check check;
    } cases[] = {
        {network, "editpopmenu", QStringLiteral("Tworktablefm"),
            [](QWidget *modal) { FillWorkDialog(modal, QStringLiteral("改过名的工作")); },
            [](const Find &find, const QString &name, bool changed) {
                // Comparing the finding with `changed` covers both directions: after the command
                // the new name is there and the old one gone, after the undo it is the other way
                // round.
                EXPECT_EQ(find(QStringLiteral("改过名的工作")) != nullptr, changed);
                EXPECT_EQ(find(name) == nullptr, changed);
            }},
        {gantt, "editpopmenu", QStringLiteral("Tworktablefm"),
            [](QWidget *modal) { FillWorkDialog(modal, QStringLiteral("改过名的工作")); },
            [](const Find &find, const QString &, bool changed) {
                EXPECT_EQ(find(QStringLiteral("改过名的工作")) != nullptr, changed);
            }},
        {gantt, "AddChildpopm", QStringLiteral("Tworktablefm"),
            [](QWidget *modal) { FillWorkDialog(modal, QStringLiteral("新子工作"), QStringLiteral("3")); },
            [](const Find &find, const QString &name, bool changed) {
                Tedge *child = find(QStringLiteral("新子工作"));
                ASSERT_EQ(child != nullptr, changed);
                // The parent had no sub-plan, so the first child brings one along and the undo has
                // to remove it together with the child. The parent is looked up afresh rather than
                // kept as a pointer across the changes.
                EXPECT_EQ(find(name)->GetSubplan() != nullptr, changed);
            }},
        {gantt, "delpopmenu", QStringLiteral("TDeletefm"),
            [](QWidget *modal) { On<QPushButton>(modal, "btnok")->click(); },
            [](const Find &find, const QString &name, bool changed) {
                EXPECT_EQ(find(name) == nullptr, changed);
            }},
    };
    // The cases share one window and one plan, so a case starts from what the undo of the one
    // before has restored.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.view.toStdString());
        ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), c.view}));
        Document().WaitForGeometryPass();
        QPoint point;
        Tedge *work = VisibleWork(point);
        ASSERT_NE(work, nullptr);
        const QString name = work->GetWorkName();
        RightClick(point);
        project->GetPopupMenu()->hide();
        // Emptied so that the comparison below sees the dialog of this case alone.
        dialogs.clear();
        AnswerDialogsWith(c.answer);
        Item(c.item)->trigger();
        EXPECT_EQ(dialogs, std::vector<QString> {c.dialog});
        const Find find = [this](const QString &named) { return WorkNamed(named); };
        // The lookup goes to the document at the time of the call, so `find` serves before and
        // after the undo.
        c.check(find, name, true);
        project->Undo();
        c.check(find, name, false);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PopupInTheProgram, TheTimeParameterAndRowHeightItemsOpenTheirDialogsWhoseOkChangesThePlan)
{
    // Read as on or off, since the test turns the check box over whatever its state was.
    const bool shown = Document().GetTimeParameterSwitch() != 0;
    AnswerDialogsWith([](QWidget *modal) {
        On<QCheckBox>(modal, "blshowchk")->click();
        On<QPushButton>(modal, "btnok")->click();
    });
    Item("pertcanshupopm")->trigger();
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TfmTimedataDrawSet")});
    EXPECT_EQ(Document().GetTimeParameterSwitch() != 0, !shown);
    project->Undo();
    EXPECT_EQ(Document().GetTimeParameterSwitch() != 0, shown);

    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
    Document().WaitForGeometryPass();
    QPoint point;
    Tedge *work = VisibleWork(point);
    ASSERT_NE(work, nullptr);
    // If the row were 41 high already, the last check would prove nothing.
    ASSERT_NE(work->GetGanttRowHeight(), 41.0);
    // This item is used without a right click, so the work is handed over by way of the selection.
    SetSelection(Document(), {work});
    dialogs.clear();
    AnswerDialogsWith([](QWidget *modal) {
        On<QLineEdit>(modal, "edtRowheight")->setText(QStringLiteral("41"));
        On<QPushButton>(modal, "btnOK")->click();
    });
    Item("pmGanttRow")->trigger();
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TfmGanttRow")});
    EXPECT_DOUBLE_EQ(work->GetGanttRowHeight(), 41.0);
}
