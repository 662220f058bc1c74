/*
 * Checks the undo history of a project in the running program, through the menu, the tool strip
 * and mouse drags. The tests delete works or try to add them, then compare sorted name lists,
 * copies of the back buffer and the number of history steps. Messages and dialogs are recorded as
 * they come up, so a test can also show that none appeared. Geometry is calculated in a separate
 * pass, which has to be awaited after a command before its result is compared.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/SampleNetworkInTheProgram.h"
#include "support/WorkBands.h"
#include "tools/AddWorkCmd.h"
#include "tools/DeleteCmd.h"

#include <QMdiArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The sample in the program's time-scaled network.
class HistoryInTheProgram : public SampleNetworkInTheProgram
{
protected:
    std::vector<QString> WorkNames() const
    {
        std::vector<QString> names;
        for (const Tedge *work : workbands::Works(Document()))
            names.push_back(work->GetWorkName());
        // Sorted so that two states can be compared whatever order the document lists its works
        // in; duplicate names are kept and count.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool HasWork(const QString &name) const
    {
        const std::vector<QString> names = WorkNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The document keeps ownership of the node. The pointer is null when no node has the number,
    // and it should not be held across an undo.
    Tvertex *Node(int number) const
    {
        for (const auto &node : Document().GetVertices())
            if (node->number == number)
                return node.get();
        return nullptr;
    }
    // The result tells whether the menu entry was found, not whether the command changed anything.
    bool Trigger(const char *caption) const
    {
        const bool found = program->TriggerMenu({QStringLiteral("编辑"), QString::fromUtf8(caption)});
        Document().WaitForGeometryPass();
        return found;
    }
};

} // namespace

TEST_F(HistoryInTheProgram, UndoBringsDeletedWorksBackAndRedoRemovesThemAgain)
{
    Button("delbut")->click();
    ASSERT_NE(dynamic_cast<TDeleteCmd *>(Window().GetCurrentTool()), nullptr);
    const auto [first, second] = workbands::TwoInARow(Document());
    ASSERT_NE(first, nullptr);
    const QString firstName = first->GetWorkName();
    const QString secondName = second->GetWorkName();
    const std::vector<QString> opened = WorkNames();
    const auto [from, to] = workbands::Over(*first, *second);
    // The delete tool asks during the drag, so the answer has to be ready before it.
    messages.answerWith(notify::Answer::Yes);
    DragOnPaintBox(from, to);
    ASSERT_EQ(messages.messages().size(), 1u);
    ASSERT_EQ(WorkNames().size(), opened.size() - 2);
    ASSERT_FALSE(HasWork(firstName));
    const std::vector<QString> deleted = WorkNames();
    // Kept as a copy, since the redo further down must reproduce this very picture.
    const QImage afterDelete = project->GetBackBuffer();

    ASSERT_TRUE(Trigger("撤消"));
    EXPECT_EQ(WorkNames(), opened);
    // Going back a step must not throw the user out of the view the deletion was made in.
    EXPECT_EQ(Document().GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_NE(project->GetBackBuffer(), afterDelete);
    const QImage afterUndo = project->GetBackBuffer();

    ASSERT_TRUE(Trigger("恢复"));
    EXPECT_EQ(WorkNames(), deleted);
    EXPECT_FALSE(HasWork(secondName));
    EXPECT_EQ(project->GetBackBuffer(), afterDelete);

    // The strip's buttons do the same.
    Button("undobut")->click();
    // Clicking the strip's button goes past Trigger, so the geometry pass is awaited here by hand.
    Document().WaitForGeometryPass();
    EXPECT_EQ(WorkNames(), opened);
    EXPECT_EQ(project->GetBackBuffer(), afterUndo);
    Button("redobut")->click();
    Document().WaitForGeometryPass();
    EXPECT_EQ(WorkNames(), deleted);
    // The one message is the question from the deletion; neither undo nor redo asks again.
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(dialogs.empty());
}

TEST(HistoryRightAfterOpening, ThereIsNothingToUndo)
{
    NotifyRecorder messages;
    TSampleMainWindow program;
    Tpertfm *project = program.Window().GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    const Tpertgra *opened = project->GetDocument();
    ASSERT_TRUE(program.TriggerMenu({QStringLiteral("编辑"), QStringLiteral("撤消")}));
    // The same pointer shows that no snapshot was put in place of the opened document.
    EXPECT_EQ(project->GetDocument(), opened);
    EXPECT_FALSE(opened->IsModified());
    // The state at opening is itself an entry, so a count of 1 means that there is no earlier step
    // to return to.
    EXPECT_EQ(project->GetHistory().GetCount(), 1);
    // The project windows go while the main window and the recorder still exist. Pointers taken
    // from them must not be used after this.
    qDeleteAll(program.Window().GetMdiArea()->subWindowList());
}

TEST_F(HistoryInTheProgram, TheAddToolDrawsItsFeedbackAndAsksTheWorkPropertiesDialog)
{
    Button("addbut")->click();
    ASSERT_NE(dynamic_cast<TAddWorkCmd *>(Window().GetCurrentTool()), nullptr);
    Tvertex *from = Node(1);
    Tvertex *to = Node(3);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const TPosition2D start = from->GetPosition();
    const TPosition2D end = to->GetPosition();
    const int works = Document().GetWorkCount();
    const int steps = project->GetHistory().GetCount();

    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(start));
    QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(start));
    // Taken after the press, so the difference checked below comes from the drag alone and not
    // from the press.
    const QImage pressed = project->GetBackBuffer();
    QTest::mouseMove(paintBox, OnScreen(end));
    // The link to the node and the date box are on the screen.
    EXPECT_NE(project->GetBackBuffer(), pressed);
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(end));
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("Tworktablefm")});
    // The dialog was opened but led to no new work, so the count is as before.
    EXPECT_EQ(Document().GetWorkCount(), works);
    EXPECT_TRUE(messages.empty());

    // Backwards it would close a loop.
    DragOnPaintBox(end, start);
    // The count is still the one from the first drag: the loop is refused before the dialog would
    // open.
    EXPECT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("网络图不能有回路！"));
    // Neither the dialog without a result nor the refused link may leave a step in the history.
    EXPECT_EQ(project->GetHistory().GetCount(), steps);
}
