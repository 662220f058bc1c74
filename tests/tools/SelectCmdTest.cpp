/*
 * Drives a TSelectCmd through hover, press, move and release on a loaded sample network and checks
 * the hit mode, click count, result and drawn band. The fixture gives the tool a recorder in place
 * of the real selection edits, so a test reads which rectangle or drag was handed on instead of
 * its effect on the plan. Press, Move and Release share one document, draw mode and tool, so a
 * gesture's state carries from call to call. Many presses follow a hover move with state 0, which
 * settles the hit mode from what lies under the pointer.
 */
#include "SampleDocument.h"

#include "foundation/LcDrawFunc.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/PertCurSor.h"
#include "tools/SelectCmd.h"
#include "tools/SelectionEdits.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;
constexpr std::int32_t Shift = TPCStateCmd::Shift;
constexpr std::int32_t Ctrl = TPCStateCmd::Ctrl;

// Records what the select tool hands to the selection and the drag edits.
class RecordingEdits : public TSelectionEdits
{
public:
    // Only notes the corners; the document's selection stays as it was, so GetSelectedWorks still
    // reports what the document itself holds.
    void SelectWorksInRect(Tpertgra &, const TPosition2D &corner, const TPosition2D &opposite) override
    {
        selections.push_back({corner, opposite});
    }
    // Moves nothing in the plan. dragAnswer stays true in these tests, so a drag handed on counts
    // as applied and the release gives Changed.
    bool ApplyDrag(Tpertgra &, Tedge *work, const TPosition2D &start, const TPosition2D &end) override
    {
        drags.push_back({work, start, end});
        return dragAnswer;
    }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.GetNetworkSelection(); }

    struct Drag
    {
        Tedge *work;
        TPosition2D start;
        TPosition2D end;
    };
    std::vector<std::pair<TPosition2D, TPosition2D>> selections;
    std::vector<Drag> drags;
    bool dragAnswer = true;
};

// The sample in the time-scaled network: row lines every 50 from the top origin,
// node 3 at the start of the arrow of 塔吊安装, which runs on row 4.
class SelectTool : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(5);
        tool.SetSelectionEdits(edits);
        // Read after Load, since both values come from the loaded document and RowY is built on
        // them.
        top = doc.GetTopOrigin();
        rowHeight = doc.GetRowHeight();
    }

    Tvertex *NodeNumbered(int number) const
    {
        // Gives the first match, still owned by the document, or null when no node has the number.
        for (const auto &node : doc.GetVertices())
            if (node->number == number)
                return node.get();
        return nullptr;
    }

    Tedge *WorkNamed(const QString &name) const
    {
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *work : works)
            if (work->GetWorkName() == name)
                return work;
        return nullptr;
    }

    // Row 0 lies on the top origin itself; with rows 50 apart, row 4 lies 200 below it.
    double RowY(int row) const { return top + row * rowHeight; }

    // Unlinks the work from both its nodes and takes it out of the document.
    std::unique_ptr<Tedge> DeleteWork(Tedge *work)
    {
        // The start node's outgoing works form a singly linked list, so unlinking means either
        // replacing the head or redirecting the predecessor's link. In a list A, B, C, removing B
        // walks to A and points it at C.
        Tvertex *start = work->GetStartVertex();
        if (start->GetFirstOutEdge() == work) {
            start->SetFirstOutEdge(work->GetNextOutEdge());
        } else {
            Tedge *before = start->GetFirstOutEdge();
            // The walk has no end test: the work must be in its start node's list.
            while (before->GetNextOutEdge() != work)
                before = before->GetNextOutEdge();
            before->SetNextOutEdge(work->GetNextOutEdge());
        }
        start->StepOutDegree(-1);
        work->GetEndVertex()->RemoveInEdge(work);
        // Cuts the link to the next sibling, so the detached work no longer leads back into the
        // node's list.
        work->SetNextOutEdge(nullptr);
        // Ownership passes to the caller, who decides how long the detached work lives.
        return doc.TakeEdge(work);
    }

    // The state carries the button and keys held: Left by default, Left | Ctrl to begin a
    // two-click gesture.
    TToolResult Press(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseDown(&doc, state, point, mode);
    }
    TToolResult Move(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseMove(&doc, state, point, mode);
    }
    TToolResult Release(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseUp(&doc, state, point, mode);
    }

    // Declared ahead of the tool that is given it, so it is destroyed after the tool.
    RecordingEdits edits;
    TSelectCmd tool;
    double top = 0.0;
    double rowHeight = 0.0;
};

} // namespace

TEST_F(SelectTool, APressOnTheFirstThirdOfAnArrowSnapsTheStartToTheRowLine)
{
    Tedge *crane = WorkNamed(QStringLiteral("塔吊安装"));
    ASSERT_NE(crane, nullptr);
    ASSERT_EQ(crane->GetRow(), 4);
    // Three below the row line, so at top + 203 for rows of 50; the start point must come back at
    // top + 200 with x still 130.
    const TPosition2D press(130.0, RowY(4) + 3.0);
    Move(press, 0);
    EXPECT_EQ(tool.GetHitMode(), THitMode::LinkEnd);
    Press(press);
    EXPECT_EQ(tool.GetHitWork(), crane);
    double x = 0.0, y = 0.0;
    tool.GetStartPoint(x, y);
    EXPECT_DOUBLE_EQ(x, 130.0);
    EXPECT_DOUBLE_EQ(y, RowY(4));
}

TEST_F(SelectTool, ANodeReleasedOneRowLowerNearItsXMovesToThatRow)
{
    Tvertex *node = NodeNumbered(6);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetRow(), 1);
    const TPosition2D at = node->GetPosition();
    Move(at, 0);
    Press(at);
    EXPECT_EQ(tool.GetStartNode(), node);
    // 5 off in x and 2 past the row line: the release need not be exact for the node to land on
    // row 2.
    Move(TPosition2D(at.x + 5.0, RowY(2) + 2.0));
    EXPECT_EQ(Release(TPosition2D(at.x + 5.0, RowY(2) + 2.0)), TToolResult::Changed);
    EXPECT_EQ(node->GetRow(), 2);
    // A node's change of row goes past ApplyDrag, so the recorder stays empty although the result
    // is Changed.
    EXPECT_TRUE(edits.drags.empty());
    EXPECT_TRUE(tool.IsIdle());
}

TEST_F(SelectTool, ShiftAtTheReleaseNeitherSelectsNorEdits)
{
    struct Case
    {
        const char *what;
        TPosition2D press;
        TPosition2D release;
    };
    Tvertex *node = NodeNumbered(6);
    ASSERT_NE(node, nullptr);
    const TPosition2D at = node->GetPosition();
    const Case cases[] = {
        {"rubber band", {300.0, RowY(2) + 20.0}, {600.0, RowY(4) + 20.0}},
        {"node to the next row", at, {at.x, RowY(2)}},
        {"arrow middle", {160.0, RowY(0)}, {160.0, RowY(2)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hover, press and move are made without Shift; it is held at the release alone, and that
        // is enough to drop the gesture. One tool runs through the three cases, so each must leave
        // it idle for the next.
        Move(c.press, 0);
        Press(c.press);
        Move(c.release);
        EXPECT_EQ(Release(c.release, Left | Shift), TToolResult::Unchanged);
        EXPECT_EQ(tool.GetClickCount(), 0);
        EXPECT_TRUE(tool.IsIdle());
    }
    EXPECT_TRUE(edits.selections.empty());
    EXPECT_TRUE(edits.drags.empty());
    // Without Shift the second case would have put this node on row 2.
    EXPECT_EQ(node->GetRow(), 1);
}

TEST_F(SelectTool, ReleasesSelectOrHandTheDragOnByHitMode)
{
    // A rubber band selects between its corners.
    const TPosition2D from(300.0, RowY(2) + 20.0);
    const TPosition2D to(600.0, RowY(4) + 20.0);
    Move(from, 0);
    ASSERT_EQ(tool.GetHitMode(), THitMode::Select);
    Press(from);
    Move(to);
    EXPECT_EQ(Release(to), TToolResult::Unchanged);
    ASSERT_EQ(edits.selections.size(), 1u);
    EXPECT_TRUE(edits.selections[0].first.IsSamePoint(from));
    EXPECT_TRUE(edits.selections[0].second.IsSamePoint(to));
    EXPECT_TRUE(edits.drags.empty());

    // A click on an arrow's middle selects at the point and drags nothing.
    edits.selections.clear();
    const TPosition2D middle(160.0, RowY(0));
    Move(middle, 0);
    ASSERT_EQ(tool.GetHitMode(), THitMode::MoveWork);
    Press(middle);
    // Released where it was pressed, so this is a click: the hit mode MoveWork alone does not make
    // a drag.
    EXPECT_EQ(Release(middle), TToolResult::Unchanged);
    ASSERT_EQ(edits.selections.size(), 1u);
    EXPECT_TRUE(edits.selections[0].first.IsSamePoint(middle));
    EXPECT_TRUE(edits.drags.empty());

    // Dragged by its middle the work goes to the drag edit.
    Press(middle);
    // Two rows down at the same x. The press needed no new hover, as the pointer still rested on
    // the arrow's middle.
    Move(TPosition2D(160.0, RowY(2)));
    EXPECT_EQ(Release(TPosition2D(160.0, RowY(2))), TToolResult::Changed);
    ASSERT_EQ(edits.drags.size(), 1u);
    EXPECT_EQ(edits.drags[0].work, WorkNamed(QStringLiteral("土方开挖")));
}

TEST_F(SelectTool, AfterADoubleClickTheNextPressEndsTheGesture)
{
    // Derives from the tool to reach its swallow flag, which sets up the state after a double
    // click without playing one.
    struct Swallowing : TSelectCmd
    {
        void Swallow() { swallow = 1; }
    } swallowing;
    swallowing.SetSelectionEdits(edits);
    const TPosition2D point(300.0, RowY(2) + 20.0);
    swallowing.Swallow();
    // This press uses up the flag and is not counted as a click, so the release after it finds no
    // gesture to finish.
    swallowing.OnMouseDown(&doc, Left, point, mode);
    EXPECT_EQ(swallowing.GetClickCount(), 0);
    EXPECT_TRUE(swallowing.IsIdle());
    EXPECT_FALSE(swallowing.IsSwallowing());
    EXPECT_EQ(swallowing.OnMouseUp(&doc, Left, point, mode), TToolResult::Unchanged);
    EXPECT_EQ(swallowing.GetClickCount(), 0);
    EXPECT_TRUE(edits.selections.empty());
    EXPECT_TRUE(edits.drags.empty());
}

TEST_F(SelectTool, ACtrlGestureDragsFromTheFirstClickToTheSecond)
{
    Tvertex *from = NodeNumbered(6);
    Tvertex *target = NodeNumbered(10);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(target, nullptr);
    // Ctrl is held at the press and already let go at the release; the gesture still stays open,
    // with one click counted.
    Press(from->GetPosition(), Left | Ctrl);
    EXPECT_EQ(Release(from->GetPosition(), Left), TToolResult::Unchanged);
    EXPECT_EQ(tool.GetClickCount(), 1);
    // Between the clicks the pointer travels with no button down; the second release then hands on
    // the drag from node 6 to node 10.
    Move(target->GetPosition(), 0);
    Press(target->GetPosition());
    EXPECT_EQ(Release(target->GetPosition()), TToolResult::Changed);
    ASSERT_EQ(edits.drags.size(), 1u);
    EXPECT_TRUE(edits.drags[0].start.IsSamePoint(from->GetPosition()));
    EXPECT_TRUE(edits.drags[0].end.IsSamePoint(target->GetPosition()));
    EXPECT_TRUE(tool.IsIdle());
}

TEST_F(SelectTool, ACtrlGestureWhoseWorkWasDeletedBetweenTheClicksEndsWithoutAnEdit)
{
    Tvertex *from = NodeNumbered(6);
    Tvertex *target = NodeNumbered(10);
    Press(from->GetPosition(), Left | Ctrl);
    Release(from->GetPosition(), Left);
    // The work the tool took at the first click; exactly this one is then removed from the
    // document.
    Tedge *grabbed = tool.GetHitWork();
    ASSERT_NE(grabbed, nullptr);
    // Between the clicks the grabbed work goes, as an undo or a popup deletion would.
    const std::unique_ptr<Tedge> removed = DeleteWork(grabbed);
    // removed keeps the work alive to the end of the test, so the tool's pointer still refers to
    // an object, but one that the document no longer holds.
    Move(target->GetPosition(), 0);
    Press(target->GetPosition());
    // The same second click gives Changed while the work is still there; here the gesture just
    // ends, with the count back at 0.
    EXPECT_EQ(Release(target->GetPosition()), TToolResult::Unchanged);
    EXPECT_TRUE(edits.drags.empty());
    EXPECT_EQ(tool.GetClickCount(), 0);
    EXPECT_TRUE(tool.IsIdle());
}

TEST_F(SelectTool, TheCursorFollowsTheHitTokenOnHover)
{
    struct Case
    {
        TPosition2D point;
        Qt::CursorShape shape;
        THitMode mode;
    };
    // Along the arrow on row 0 the hit changes with x: at 130 and 190 it is an end, at 160 the
    // middle. 4 above the line still hits the arrow, 25 below it does not. The ends share a mode
    // but differ in cursor, so both values are checked.
    const Case cases[] = {
        {{78.9, RowY(0)}, Qt::PointingHandCursor, THitMode::LinkEnd},
        {{130.0, RowY(0)}, Qt::SizeFDiagCursor, THitMode::LinkEnd},
        {{160.0, RowY(0) - 4.0}, Qt::SplitVCursor, THitMode::MoveWork},
        {{190.0, RowY(0)}, Qt::SizeBDiagCursor, THitMode::LinkEnd},
        {{160.0, RowY(0) + 25.0}, Qt::ArrowCursor, THitMode::Select},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<char>(c.mode));
        Move(c.point, 0);
        // StandardNumber turns the Qt shape into the kind of number the screen cursor is kept as,
        // so the two can be compared.
        EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(c.shape));
        EXPECT_EQ(tool.GetHitMode(), c.mode);
    }
}

TEST_F(SelectTool, ARepaintBetweenMovesLeavesNoGhostOfTheOldBand)
{
    const TPosition2D from(300.0, RowY(2) + 20.0);
    Press(from);
    Move(TPosition2D(400.0, RowY(3) + 10.0));
    Move(TPosition2D(450.0, RowY(3) + 20.0));
    // The window repaints: the canvas is white again and the counter moves on.
    canvas.setBrush(TCanvasBrush());
    canvas.fillRect({0, 0, 1600, 900});
    // Taken after the fill and before the next move, so it holds no band.
    const QImage white = Picture();
    // The changed counter tells the tool that the band from the last move is already gone from the
    // canvas; treating it as still there would leave marks of it in the picture.
    ++PaintCounter;
    Move(TPosition2D(500.0, RowY(4) + 10.0));
    QImage expected = white;
    {
        TPainterCanvas fresh(&expected);
        TPertDrawMode freshMode;
        // For the images to match, this mode has to draw the band just as the fixture's mode does.
        freshMode.Set(&fresh, 0, 100.0, 100.0);
        DrawZoomedFocusRect(from, TPosition2D(500.0, RowY(4) + 10.0), freshMode);
        fresh.finish();
    }
    EXPECT_EQ(Picture(), expected);
}
