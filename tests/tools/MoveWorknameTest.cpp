/*
 * Drags the name label of a selected work by its body or by one of its edges and checks the
 * rectangle the work then keeps. The fixture loads the sample, selects the first work with a large
 * enough label and remembers where that label was; the expected values are shifts from this
 * remembered rectangle. A finished gesture puts the name into position 7, the free one, so that
 * number shows whether a gesture took effect. Other tests cover the hover, which is where the tool
 * finds the work, with its cursor and highlight, and the cases in which no work is found.
 */
#include "SampleDocument.h"

#include "model/Workdata.h"
#include "model/WorkdataExtras.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/MoveWorkname.h"
#include "tools/PertCurSor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The sample's time-scaled network with one work selected whose name label is
// wide enough to take a press on its body and on either edge.
class NameLabelTool : public SampleDocument
{
protected:
    void LoadWithSelectedWork(int view = 5)
    {
        Load(view);
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *candidate : works) {
            const TIntRect rect = candidate->GetNameLabelRect(doc);
            // The work must have data, as the name position is read from it. More than 30 wide
            // leaves room for a press on either edge and 15 inside the body.
            if (candidate->GetWorkData() && rect.right - rect.left > 30 && rect.bottom - rect.top > 6) {
                work = candidate;
                break;
            }
        }
        ASSERT_NE(work, nullptr);
        doc.SetNetworkSelection({work});
        label = Label();
    }

    TIntRect Label() const { return work->GetNameLabelRect(doc); }
    // Uses the rectangle remembered at loading, not the current one, so the point stays the same
    // after the label has moved.
    TPosition2D Middle() const
    {
        return TPosition2D((label.left + label.right) / 2.0, (label.top + label.bottom) / 2.0);
    }
    std::int32_t NamePosition() const { return work->GetWorkData()->GetNamePosition(); }

    TToolResult Drag(const TPosition2D &from, const TPosition2D &to)
    {
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    // The rectangle the work keeps for its label, placed at its row; the label's text
    // is laid out inside it.
    TIntRect Stored() const
    {
        TPosition2D topLeft, bottomRight;
        // The rectangle is asked for at the work's current row, then rounded to whole pixels to
        // compare with the label.
        work->GetStoredLabelRect(work->GetRowY(doc), topLeft, bottomRight);
        return {int(std::lround(topLeft.x)), int(std::lround(topLeft.y)), int(std::lround(bottomRight.x)),
            int(std::lround(bottomRight.y))};
    }

    static void ExpectRect(const TIntRect &actual, double left, double top, double right, double bottom)
    {
        // The label goes through millimetres and back, which may cost a pixel.
        EXPECT_NEAR(actual.left, left, 1.0);
        EXPECT_NEAR(actual.top, top, 1.0);
        EXPECT_NEAR(actual.right, right, 1.0);
        EXPECT_NEAR(actual.bottom, bottom, 1.0);
    }

    Tedge *work = nullptr;
    TIntRect label {};
    CMoveWorkname tool;
};

} // namespace

TEST_F(NameLabelTool, AClickKeepsTheLabelWhereItIsInTheFreePosition)
{
    LoadWithSelectedWork();
    // The label must not be free beforehand, or finding 7 after the click would prove nothing.
    ASSERT_NE(NamePosition(), 7);
    // A click without movement counts as a change here, because it turns the automatic placement
    // into the free one at the same spot.
    EXPECT_EQ(Drag(Middle(), Middle()), TToolResult::Changed);
    EXPECT_EQ(NamePosition(), 7);
    ExpectRect(Stored(), label.left, label.top, label.right, label.bottom);
    ExpectRect(Label(), label.left, label.top, label.right, label.bottom);
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.GetClickCount(), 0);
}

TEST_F(NameLabelTool, ABodyDragMovesTheLabelAndAnEdgeDragMovesThatEdge)
{
    struct Case
    {
        const char *what;
        double pressX; // from the label's left, or from its right when negative
        double dx, dy;
        double left, top, right, bottom; // expected shifts of the four sides
    };
    // A body drag shifts all four sides by (40, 15). An edge drag ignores y and puts the edge at
    // the release point: pressed 1 inside the right side and moved by 30, the edge goes 29 to the
    // right; pressed 2 inside the left side and moved by -25, it goes 23 to the left.
    const Case cases[] = {
        {"body", 15.0, 40.0, 15.0, 40.0, 15.0, 40.0, 15.0},
        // An edge goes to the release point's x.
        {"right edge", -1.0, 30.0, 9.0, 0.0, 0.0, 29.0, 0.0},
        {"left edge", 2.0, -25.0, 9.0, -23.0, 0.0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the sample again for each case, as the previous drag has moved the label and freed
        // its position.
        LoadWithSelectedWork();
        const double x = c.pressX >= 0.0 ? label.left + c.pressX : label.right + c.pressX;
        const TPosition2D from(x, Middle().y);
        EXPECT_EQ(Drag(from, from + TPosition2D(c.dx, c.dy)), TToolResult::Changed);
        ExpectRect(Stored(), label.left + c.left, label.top + c.top, label.right + c.right, label.bottom + c.bottom);
        EXPECT_EQ(NamePosition(), 7);
    }
}

TEST_F(NameLabelTool, ALeftEdgeDraggedPastTheRightEdgeIsStoredInOrder)
{
    LoadWithSelectedWork();
    const TPosition2D from(label.left + 1.0, Middle().y);
    // The left edge lands 20 beyond the right one. The two then swap roles: the old right side
    // becomes the left, and the release point becomes the right.
    const TPosition2D to(label.right + 20.0, Middle().y);
    EXPECT_EQ(Drag(from, to), TToolResult::Changed);
    // Reads the rectangle as the work's data holds it, so the order of its sides is checked before
    // any conversion to the screen.
    const TRectdb stored = work->GetWorkData()->Extras().freeLabelRect;
    EXPECT_LE(stored.left, stored.right);
    EXPECT_LE(stored.top, stored.bottom);
    ExpectRect(Stored(), label.right, label.top, label.right + 20.0, label.bottom);
}

TEST_F(NameLabelTool, TheLabelIsKeptRelativeToTheStartNode)
{
    LoadWithSelectedWork();
    ASSERT_EQ(Drag(Middle(), Middle() + TPosition2D(20.0, 10.0)), TToolResult::Changed);
    const TIntRect moved = Label();
    Tvertex *start = work->GetStartVertex();
    const TPosition2D node = start->GetPosition();
    // Only the node is moved, by 50, with no layout in between. The label has to follow by the
    // same 50, which a label kept in page coordinates would not do.
    start->SetPosition(node.x + 50.0, node.y);
    ExpectRect(Label(), moved.left + 50.0, moved.top, moved.right + 50.0, moved.bottom);
}

TEST_F(NameLabelTool, ASecondPressBeforeTheReleaseEndsTheGestureWithoutAChange)
{
    LoadWithSelectedWork();
    tool.OnMouseMove(&doc, 0, Middle(), mode);
    tool.OnMouseDown(&doc, Left, Middle(), mode);
    // The second press drops the work and leaves the tool idle, so the release 20 further on has
    // nothing to store and the name keeps its placement.
    tool.OnMouseDown(&doc, Left, Middle(), mode);
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.GetWork(), nullptr);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, Middle() + TPosition2D(20.0, 0.0), mode), TToolResult::Unchanged);
    EXPECT_NE(NamePosition(), 7);
}

TEST_F(NameLabelTool, OnlySelectedWorksInTheDoubleCodeViewsAreHit)
{
    LoadWithSelectedWork();
    tool.OnMouseMove(&doc, 0, Middle(), mode);
    EXPECT_EQ(tool.GetWork(), work);
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::DragMoveCursor));
    // One pixel inside the right side is edge, not body, so the cursor turns from moving to
    // horizontal sizing.
    tool.OnMouseMove(&doc, 0, TPosition2D(label.right - 1.0, Middle().y), mode);
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::SizeHorCursor));
    // The pointer goes back to the same spot with nothing selected, so the selection alone decides
    // that no work is hit.
    doc.SetNetworkSelection({});
    tool.OnMouseMove(&doc, 0, Middle(), mode);
    EXPECT_EQ(tool.GetWork(), nullptr);
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::ArrowCursor));
    EXPECT_EQ(Drag(Middle(), Middle() + TPosition2D(20.0, 0.0)), TToolResult::Unchanged);
    EXPECT_NE(NamePosition(), 7);
    for (const int view : {0, 4}) {
        SCOPED_TRACE(view);
        // The work is selected again before the view changes, which leaves the view as the reason
        // for the miss.
        doc.SetNetworkSelection({work});
        doc.SetViewMode(ViewModeFromFile(view));
        tool.OnMouseMove(&doc, 0, Middle(), mode);
        EXPECT_EQ(tool.GetWork(), nullptr);
    }
}

TEST_F(NameLabelTool, TheHoverHighlightIsARedFrameWithTwoGrips)
{
    LoadWithSelectedWork();
    const QImage before = Picture();
    tool.OnMouseMove(&doc, 0, Middle(), mode);
    const QImage hovered = Picture();
    const int middle = (label.top + label.bottom) / 2;
    // Sampled at half height, 4 left of each side: the left grip reaches outside the label, and
    // the right one covers a point inside it.
    for (const int x : {label.left - 4, label.right - 4}) {
        const QColor grip = hovered.pixelColor(x, middle);
        EXPECT_EQ(grip, QColor(255, 0, 0)) << x;
    }
    EXPECT_NE(hovered, before);
}
