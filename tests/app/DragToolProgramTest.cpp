/*
 * Drags the mouse over the sample network in a shown main window and checks what the select tool
 * makes of it: a band selects works, a work pulled by its middle changes row, and a work pulled
 * near its end is linked to another node. The fixture picks works that suit each drag from the
 * sample itself. Each drag waits for the geometry pass, so that the positions and rows read
 * afterwards are settled.
 */
#include "app/Pertfm.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/SampleNetworkInTheProgram.h"
#include "support/WorkBands.h"
#include "tools/SelectCmd.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The sample in the time-scaled network of a shown main window, the select tool chosen.
class DragsInTheProgram : public SampleNetworkInTheProgram
{
protected:
    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the window is used.
        if (HasFatalFailure())
            return;
        Button("selectbut")->click();
        ASSERT_NE(dynamic_cast<TSelectCmd *>(Window().GetCurrentTool()), nullptr);
        ASSERT_TRUE(Document().WaitForGeometryPass());
    }

    // Hover, press, move halfway and on, release: as a hand drags.
    void Drag(const TPosition2D &from, const TPosition2D &to)
    {
        DragOnPaintBox(from, to);
        ASSERT_TRUE(Document().WaitForGeometryPass());
    }

    // Gives the point at a fraction of the way from p3 to p4, at the height of p3. With p3.x = 100
    // and p4.x = 220, 0.5 gives x = 160 and 5/6 gives x = 200.
    static TPosition2D OnLine(const Tedge &work, double at)
    {
        TPosition2D p2, p3, p4, p5;
        work.GetLinePoints(p2, p3, p4, p5);
        return TPosition2D(p3.x + (p4.x - p3.x) * at, p3.y);
    }

    // A real work that shares its row with another one, hit by its middle, with the
    // row below it free over its span.
    Tedge *MovableWork() const
    {
        const std::vector<Tedge *> works = workbands::Works(Document());
        for (Tedge *work : works) {
            // The hit test at the middle must return this very work; otherwise the drag would take
            // hold of something else drawn there.
            if (work->IsDummy() || work->IsMilestone() || work->IsSegmented()
                || Document().GetWorkAtPoint(OnLine(*work, 0.5)) != work)
                continue;
            const bool shared = std::any_of(works.begin(), works.end(),
                [work](const Tedge *other) { return other != work && other->GetRow() == work->GetRow(); });
            double from = 0.0;
            double to = 0.0;
            work->GetXExtent(from, to, Document().Settings());
            if (shared && !Document().IsRowSpanOccupiedByOthers(from, to, work->GetRow() + 1, 3, {work}))
                return work;
        }
        // Null when the sample has no such work; the callers assert on it before they drag.
        return nullptr;
    }
};

} // namespace

TEST_F(DragsInTheProgram, ABandSelectsTwoWorksThatCopyPutsOnTheClipboard)
{
    const auto [first, second] = workbands::TwoInARow(Document());
    ASSERT_NE(first, nullptr);
    const auto [from, to] = workbands::Over(*first, *second);

    Drag(from, to);

    std::vector<Tedge *> selected;
    Document().GetSelectedWorksList(selected);
    // The order of the selection does not matter here, so both lists of pointers are sorted before
    // they are compared.
    std::sort(selected.begin(), selected.end());
    std::vector<Tedge *> wanted {first, second};
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(selected, wanted);

    ASSERT_TRUE(program->TriggerMenu({QStringLiteral("编辑"), QStringLiteral("复制")}));
    const Tpertgra *clipboard = Window().GetClipboardDocument();
    ASSERT_NE(clipboard, nullptr);
    // The clipboard is a document with works of its own, so they are matched by name and not by
    // pointer.
    std::vector<QString> names;
    for (const Tedge *work : workbands::Works(*clipboard))
        names.push_back(work->GetWorkName());
    std::sort(names.begin(), names.end());
    std::vector<QString> wantedNames {first->GetWorkName(), second->GetWorkName()};
    std::sort(wantedNames.begin(), wantedNames.end());
    EXPECT_EQ(names, wantedNames);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DragsInTheProgram, AWorkDraggedByItsMiddleMovesToTheRowBelow)
{
    Tedge *work = MovableWork();
    ASSERT_NE(work, nullptr);
    const int row = work->GetRow();
    const TPosition2D middle = OnLine(*work, 0.5);
    const QImage before = project->GetBackBuffer();

    // One row height and a little more carries the work into the next row, but not as far as the
    // one after it.
    Drag(middle, middle + TPosition2D(0, Document().GetRowHeight() + 2));

    EXPECT_EQ(work->GetRow(), row + 1);
    EXPECT_TRUE(Document().GetNetworkSelection().empty());
    EXPECT_NE(project->GetBackBuffer(), before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DragsInTheProgram, AWorksEndDroppedOnANodeRelinksItAndALoopIsRefused)
{
    Tedge *work = MovableWork();
    ASSERT_NE(work, nullptr);
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    // Close to the end of the line, so that the drag takes the work's end and not the whole work,
    // as the middle does.
    const TPosition2D endPart = OnLine(*work, 5.0 / 6.0);

    // Dropping the end on the work's own start node would make a loop of one work; it must give
    // one warning and leave the end node as it was.
    Drag(endPart, start->GetPosition());

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("网络图不能有回路!"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(work->GetEndVertex(), end);

    // A drawn node that the work's start does not follow.
    Tvertex *target = nullptr;
    for (const auto &node : Document().GetVertices()) {
        // Starts empty for each node, so that one search does not see the nodes another has
        // visited.
        std::vector<Tvertex *> visited;
        if (node.get() != start && node.get() != end && node->IsDrawn()
            && Document().FindVertexAtPoint(node->GetPosition()) == node.get()
            && !Document().IsReachable(node.get(), start, nullptr, visited)) {
            target = node.get();
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    // Set before the drag, because a question about the new link would come up while the drag is
    // still running.
    messages.answerWith(notify::Answer::Yes);

    Drag(endPart, target->GetPosition());

    EXPECT_EQ(work->GetEndVertex(), target);
}
