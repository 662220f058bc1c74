/*
 * Drives the delete tool with mouse events on the paint box of the program's sample network. A
 * band around two works asks first and then deletes them, while a double click on one work only
 * opens the delete dialog. The base fixture records messages and the names of opened dialogs,
 * which the tests read after the mouse events.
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
#include "tools/DeleteCmd.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The sample in the program's time-scaled network with the delete tool chosen.
class DeleteToolInTheProgram : public SampleNetworkInTheProgram
{
protected:
    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        // A failed ASSERT in the base class only leaves the base SetUp, so without this line the
        // set-up would go on with a project that may not be open.
        ASSERT_FALSE(HasFatalFailure());
        Button("delbut")->click();
        ASSERT_NE(dynamic_cast<TDeleteCmd *>(Window().GetCurrentTool()), nullptr);
        // The tests take mouse positions from the works' geometry, so the pass has to be finished
        // first.
        Document().WaitForGeometryPass();
    }

    std::vector<Tedge *> Works() const { return workbands::Works(Document()); }
};

} // namespace

TEST_F(DeleteToolInTheProgram, ABandAroundTwoWorksDeletesThemAndTheirUnusedNodesAfterYes)
{
    const auto [first, second] = workbands::TwoInARow(Document());
    ASSERT_NE(first, nullptr);
    const int works = Document().GetWorkCount();
    const QImage before = project->GetBackBuffer();
    const auto [from, to] = workbands::Over(*first, *second);
    // The question comes up during the drag, so the answer must be ready before it.
    messages.answerWith(notify::Answer::Yes);

    DragOnPaintBox(from, to);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(Document().GetWorkCount(), works - 2);
    const std::vector<Tedge *> left = Works();
    // The two works are gone by now, so their pointers are only compared and must not be followed.
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), second), 0);
    for (const auto &node : Document().GetVertices())
        EXPECT_FALSE(node->IsIsolated()) << node->number;
    EXPECT_TRUE(Document().GetNetworkSelection().empty());
    EXPECT_TRUE(dialogs.empty());
    // The chart was drawn again without them.
    EXPECT_NE(project->GetBackBuffer(), before);
}

TEST_F(DeleteToolInTheProgram, ADoubleClickOnAWorkOpensTheDeleteDialog)
{
    Tedge *work = nullptr;
    for (Tedge *each : Works())
        if (!each->IsDummy()) {
            work = each;
            break;
        }
    ASSERT_NE(work, nullptr);
    TPosition2D p2, p3, p4, p5;
    work->GetLinePoints(p2, p3, p4, p5);
    // The middle of the stretch from p3 to p4, away from its ends: with x at 100 and 180 this is
    // 140. The next check makes sure that the point hits this work and not a neighbour.
    const TPosition2D middle((p3.x + p4.x) / 2.0, p3.y);
    ASSERT_EQ(Document().GetWorkAtPoint(middle), work);
    const int works = Document().GetWorkCount();

    // As the platform sends it: the first click, then the double click and its release.
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(middle));
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));

    // The single click and the later release must not open a second dialog.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(std::all_of(dialogs.begin(), dialogs.end(), [](const QString &name) { return name == "TDeletefm"; }));
    // Opening the dialog deletes nothing by itself.
    EXPECT_EQ(Document().GetWorkCount(), works);
    EXPECT_TRUE(messages.empty());
}
