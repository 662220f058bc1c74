/*
 * Works the Gantt chart's editing tools through the real main window. A test clicks a tool button
 * and checks by `dynamic_cast` which command became the current tool; the delete and edit tests
 * then send mouse events to the project's paint box. The points for these events are searched for
 * in the laid-out chart and go through `OnScreen` before use. Results are read back from the
 * document, its rows and the recorded `messages` and `dialogs`.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/SampleNetworkInTheProgram.h"
#include "tools/GanttEditTools.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The program's main window with the sample project open in its Gantt chart.
class GanttToolsInTheProgram : public SampleNetworkInTheProgram
{
protected:
    TViewMode ViewMode() const override { return TViewMode::Gantt; }

    TListGanttEdgeRow &Rows() const { return Document().GetGanttRows(); }

    // A point in the table a little below the top of the row.
    TPosition2D InRow(int index) const
    {
        // Asks the chart itself which row lies at each y, in steps of one unit. A row first met at
        // y = 50 gives y = 53, clear of its upper border. A row that does not start above y = 4000
        // gives (-1, -1), which is no usable point.
        for (double y = 0.0; y < 4000.0; y += 1.0)
            if (Document().GetGantt().GetRowIndexAtY(y) == index)
                return TPosition2D(Document().GetGantt().GetOrigin().x + 20.0, y + 3.0);
        return TPosition2D(-1.0, -1.0);
    }

    // The first of two neighbouring top-level rows of plain works.
    int TwoPlainRows() const
    {
        // A plain row has a work, no parent and no sub-plan. Deleting such a work takes exactly
        // one row with it, which the expected count of `rows - 2` relies on.
        const auto plain = [&](int i) {
            const TGanttEdgeRow *row = Rows().GetRow(i);
            return row && row->work && !row->GetParentEdge() && !row->work->GetSubplan();
        };
        for (int i = 0; i + 1 < Rows().GetCount(); ++i)
            if (plain(i) && plain(i + 1))
                return i;
        return -1;
    }
};

} // namespace

TEST_F(GanttToolsInTheProgram, ADeleteBandOverTwoRowsDeletesBothWorksAfterYes)
{
    Window().GetButton(QStringLiteral("delbut"))->click();
    ASSERT_NE(dynamic_cast<TDelGanttCmd *>(Window().GetCurrentTool()), nullptr);
    const int first = TwoPlainRows();
    ASSERT_GE(first, 0);
    // These pointers are only compared with the remaining works later on and are not followed
    // after the deletion.
    Tedge *a = Rows().GetRow(first)->work;
    Tedge *b = Rows().GetRow(first + 1)->work;
    const int rows = Rows().GetCount();
    const TPosition2D from = InRow(first);
    const TPosition2D to(from.x + 100.0, InRow(first + 1).y);
    // The answer has to be in place before the drag, since the question comes up while the mouse
    // events are handled.
    messages.answerWith(notify::Answer::Yes);

    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(from));
    QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(from));
    QTest::mouseMove(paintBox, OnScreen(TPosition2D((from.x + to.x) / 2, (from.y + to.y) / 2)));
    QTest::mouseMove(paintBox, OnScreen(to));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(to));
    // The rows are counted only after the geometry pass has ended.
    Document().WaitForGeometryPass();

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    std::vector<Tedge *> left;
    Document().CollectAllEdges(left);
    EXPECT_EQ(std::count(left.begin(), left.end(), a), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), b), 0);
    EXPECT_EQ(Rows().GetCount(), rows - 2);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GanttToolsInTheProgram, AnEditDoubleClickOpensTheWorkDialog)
{
    Window().GetButton(QStringLiteral("editbut"))->click();
    ASSERT_NE(dynamic_cast<TEditGanttCmd *>(Window().GetCurrentTool()), nullptr);
    const TPosition2D at = InRow(TwoPlainRows());
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(at));
    // A full double click is a press and release, then the double-click event and its release. The
    // one-element list below also proves that the dialog opens once, not once per press.
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    EXPECT_EQ(dialogs, (std::vector<QString> {QStringLiteral("Tworktablefm")}));
}

TEST_F(GanttToolsInTheProgram, TheChildWorkAndResourceButtonsMakeTheirTools)
{
    Window().GetButton(QStringLiteral("ChildWorkbut"))->click();
    EXPECT_NE(dynamic_cast<TAddChildWorkCmd *>(Window().GetCurrentTool()), nullptr);
    Window().GetButton(QStringLiteral("resbut"))->click();
    EXPECT_NE(dynamic_cast<TAddResCmd *>(Window().GetCurrentTool()), nullptr);
}
