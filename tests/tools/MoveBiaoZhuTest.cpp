/*
 * Drags, resizes and double-clicks annotation boxes and pictures through their move tools, then
 * reads the objects, the cursor, the dialog log and the drawn picture. A gesture begins with a
 * move without a button, as that hover is where the tool takes hold of the object under the
 * pointer; the press, moves and release then act on it. A box is held by an anchor plus offsets as
 * well as by its page position, and several tests check that the two still agree. Coordinates are
 * page points, and objects are placed at known spots so that the expected shifts can be read off
 * the numbers.
 */
#include "AnnotationFixture.h"

#include "tools/MoveBiaoZhu.h"
#include "tools/PertCurSor.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// Adds the full press-and-release gesture and cursor lookups to the annotation fixture. Both
// cursor helpers give numbers of the same kind, so they can be compared directly.
class MovingAnnotations : public AnnotationFixture
{
protected:
    // Hover at `from`, press, move to `to` and release there.
    TToolResult Drag(CPertCommand &tool, const TPosition2D &from, const TPosition2D &to)
    {
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    static std::int16_t Cursor() { return TPertCurSor::GetScreenCursor(); }
    static std::int16_t Shape(Qt::CursorShape shape) { return TPertCurSor::StandardNumber(shape); }
};

} // namespace

TEST_F(MovingAnnotations, ADragMovesTheBoxAndItsAnchor)
{
    Load(5);
    TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
    const TPosition2D start = box.GetPosition();
    CMoveBiaoZhu tool;
    // A hover of its own, so the cursor is read before any press.
    tool.OnMouseMove(&doc, 0, start + TPosition2D(10.0, 10.0), mode);
    EXPECT_EQ(Cursor(), Shape(Qt::SizeAllCursor));
    // The box moves by the distance between press and release, (40, 30) - (10, 10) = (30, 20); its
    // corner does not jump to the pointer.
    EXPECT_EQ(Drag(tool, start + TPosition2D(10.0, 10.0), start + TPosition2D(40.0, 30.0)), TToolResult::Changed);
    EXPECT_NEAR(box.GetPosition().x, start.x + 30.0, 1e-6);
    EXPECT_NEAR(box.GetPosition().y, start.y + 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(box.width, 40.0);
    // Resolving the anchor and offsets must give the new position. A move that changed the
    // position alone would fail here, and would be undone when the box is next placed from its
    // anchor.
    const TPosition2D anchored = doc.GetPointOfAnchor(box.anchorX, box.offsetX, box.anchorY, box.offsetY);
    EXPECT_NEAR(anchored.x, box.GetPosition().x, 1e-6);
    EXPECT_NEAR(anchored.y, box.GetPosition().y, 1e-6);
    EXPECT_TRUE(tool.IsIdle());
}

TEST_F(MovingAnnotations, AMovedBoxFollowsItsAnchorWhenTheTimeScaleChanges)
{
    Load(5);
    TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
    CMoveBiaoZhu tool;
    ASSERT_EQ(Drag(tool, TPosition2D(310.0, 410.0), TPosition2D(350.0, 420.0)), TToolResult::Changed);
    const TPosition2D onPage = box.GetPosition();
    const double from = doc.GetScaleStartDate();
    // The start date stays and the scale changes, so a point tied to a date lands elsewhere on the
    // page. The geometry pass must finish before positions are read.
    doc.ZoomIn(from, from + 2000.0, 400.0);
    doc.Refresh();
    ASSERT_TRUE(doc.WaitForGeometryPass());
    const TPosition2D anchored = doc.GetPointOfAnchor(box.anchorX, box.offsetX, box.anchorY, box.offsetY);
    EXPECT_NEAR(box.GetPosition().x, anchored.x, 1e-6);
    // Without this the check above could pass on a zoom that moved nothing.
    EXPECT_GT(std::abs(box.GetPosition().x - onPage.x), 1.0);
}

TEST_F(MovingAnnotations, TheCornerGripResizesWithATenByTenFloor)
{
    Load(5);
    struct Case
    {
        TPosition2D corner;
        double width;
        double height;
    };
    // The corner is relative to the box's top left. If either side comes out at 10 or less, both
    // sides become 10: (8, 40) does not keep its height of 40, and (50, 10) does not keep its
    // width of 50.
    const Case cases[] = {
        {TPosition2D(60.0, 30.0), 60.0, 30.0},
        {TPosition2D(8.0, 40.0), 10.0, 10.0},
        {TPosition2D(50.0, 10.0), 10.0, 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
        const TPosition2D topLeft = box.GetPosition();
        // The press is 2 inside the corner, but this gap is not carried along: releasing at (60,
        // 30) gives exactly 60 by 30.
        const TPosition2D grip = box.GetBottomRight(topLeft) - TPosition2D(2.0, 2.0);
        CMoveBiaoZhu tool;
        tool.OnMouseMove(&doc, 0, grip, mode);
        EXPECT_EQ(Cursor(), Shape(Qt::SizeFDiagCursor));
        tool.OnMouseDown(&doc, Left, grip, mode);
        // Tells a resize from a move; the top left corner has to stay put in a resize.
        EXPECT_TRUE(tool.IsOnCorner());
        tool.OnMouseMove(&doc, Left, topLeft + c.corner, mode);
        EXPECT_EQ(tool.OnMouseUp(&doc, Left, topLeft + c.corner, mode), TToolResult::Changed);
        EXPECT_DOUBLE_EQ(box.width, c.width);
        EXPECT_DOUBLE_EQ(box.height, c.height);
        EXPECT_NEAR(box.GetPosition().x, topLeft.x, 1e-9);
        // The next case places its box at the same spot, so this one has to go first.
        RemoveLastAnnotation();
    }
}

TEST_F(MovingAnnotations, AClickWithoutMovementChangesNothing)
{
    Load(5);
    TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
    const double anchorX = box.anchorX;
    CMoveBiaoZhu tool;
    // Press and release at one point give a shift of zero, which must be reported as no change and
    // leave the anchor as it was.
    EXPECT_EQ(Drag(tool, TPosition2D(310.0, 410.0), TPosition2D(310.0, 410.0)), TToolResult::Unchanged);
    EXPECT_DOUBLE_EQ(box.anchorX, anchorX);
    EXPECT_TRUE(tool.IsIdle());
}

TEST_F(MovingAnnotations, ADoubleClickEditsTheBoxAndSwallowsTheNextPress)
{
    Load(5);
    TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
    TBiaoZhu &other = AnnotationAt(TPosition2D(500.0, 400.0));
    const TPosition2D on(310.0, 410.0);
    CMoveBiaoZhu tool;
    // A full click comes first, as it does in a real double click.
    tool.OnMouseMove(&doc, 0, on, mode);
    tool.OnMouseDown(&doc, Left, on, mode);
    tool.OnMouseUp(&doc, Left, on, mode);
    // OK repositions every annotation from its anchor.
    other.position = TPosition2D(0.0, 0.0);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Changed);
    EXPECT_EQ(dialogs, std::vector<QString> {"TfmSetBiaoZhu"});
    // The box was pushed to the origin by hand, so being back at x 500 shows that it was placed
    // from its anchor.
    EXPECT_NEAR(other.GetPosition().x, 500.0, 1e-6);
    EXPECT_TRUE(tool.IsSwallowing());
    // This press clears the swallowing flag and is not counted as a click. The move by 30 and the
    // release that follow therefore have no gesture to act on, and the box stays at 300.
    tool.OnMouseDown(&doc, Left, on, mode);
    EXPECT_FALSE(tool.IsSwallowing());
    EXPECT_EQ(tool.GetClickCount(), 0);
    tool.OnMouseMove(&doc, Left, on + TPosition2D(30.0, 0.0), mode);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, on + TPosition2D(30.0, 0.0), mode), TToolResult::Unchanged);
    EXPECT_NEAR(box.GetPosition().x, 300.0, 1e-6);
    // Cancel answers no change.
    dialogAnswer = notify::Answer::Cancel;
    // The hover takes the box again, so the dialog has something to edit and Unchanged comes from
    // the answer.
    tool.OnMouseMove(&doc, 0, on, mode);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    // Nothing under the pointer: no dialog.
    dialogs.clear();
    tool.OnMouseMove(&doc, 0, TPosition2D(900.0, 800.0), mode);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MovingAnnotations, OffEveryBoxTheHoverShowsTheArrowAndLetsTheToolGo)
{
    Load(5);
    AnnotationAt(TPosition2D(300.0, 400.0));
    CMoveBiaoZhu tool;
    tool.OnMouseMove(&doc, 0, TPosition2D(310.0, 410.0), mode);
    // The tool must hold the box first, or being idle after the next move would say nothing about
    // letting go.
    EXPECT_FALSE(tool.IsIdle());
    tool.OnMouseMove(&doc, 0, TPosition2D(900.0, 800.0), mode);
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(Cursor(), Shape(Qt::ArrowCursor));
    // A drag that took no box records no change.
    EXPECT_EQ(Drag(tool, TPosition2D(900.0, 800.0), TPosition2D(940.0, 820.0)), TToolResult::Unchanged);
}

TEST_F(MovingAnnotations, APictureMovesAndResizesButHasNoDialog)
{
    Load(0);
    TPertPicture &picture = PictureAt(TPosition2D(300.0, 400.0));
    const TPosition2D start = picture.GetPosition();
    CMovePicture tool;
    EXPECT_EQ(tool.GetId(), 49);
    // The shift is (30, 25) - (10, 10) = (20, 15), the same rule as for a box.
    EXPECT_EQ(Drag(tool, start + TPosition2D(10.0, 10.0), start + TPosition2D(30.0, 25.0)), TToolResult::Changed);
    EXPECT_NEAR(picture.GetPosition().x, start.x + 20.0, 1e-6);
    EXPECT_NEAR(picture.GetPosition().y, start.y + 15.0, 1e-6);
    const TPosition2D grip = picture.GetBottomRight(picture.GetPosition()) - TPosition2D(1.0, 1.0);
    // The release point becomes the corner.
    EXPECT_EQ(Drag(tool, grip, picture.GetPosition() + TPosition2D(60.0, 40.0)), TToolResult::Changed);
    EXPECT_DOUBLE_EQ(picture.width, 60.0);
    EXPECT_DOUBLE_EQ(picture.height, 40.0);
    // The pointer is put on the picture first, so that the missing dialog cannot be blamed on an
    // empty spot.
    tool.OnMouseMove(&doc, 0, picture.GetPosition() + TPosition2D(5.0, 5.0), mode);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MovingAnnotations, TheDragFeedbackIsTheShiftedBoxAndErasesItself)
{
    Load(5);
    TBiaoZhu &box = AnnotationAt(TPosition2D(300.0, 400.0));
    const QImage before = Picture();
    CMoveBiaoZhu tool;
    tool.OnMouseMove(&doc, 0, TPosition2D(310.0, 410.0), mode);
    // The grip is drawn at the corner on hover.
    const TPosition2D corner = box.GetBottomRight(box.GetPosition());
    EXPECT_NE(Picture().pixel(int(corner.x) - 4, int(corner.y)), before.pixel(int(corner.x) - 4, int(corner.y)));
    // The hover has already changed the picture, so the drag is compared with this image and not
    // with the one taken before it.
    const QImage hovered = Picture();
    tool.OnMouseDown(&doc, Left, TPosition2D(310.0, 410.0), mode);
    // Pressed at x 310, the moves to 410 and 510 shift the box by 100 and 200. Its left side, at
    // 300 to begin with, is thus drawn at 400 and then at 500, which are the columns sampled
    // below, 10 under the box's top.
    tool.OnMouseMove(&doc, Left, TPosition2D(410.0, 410.0), mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(510.0, 410.0), mode);
    const QImage during = Picture();
    // The frame of the box shifted by 100 is gone again, the one shifted by 200 is drawn.
    EXPECT_EQ(during.pixel(400, 410), hovered.pixel(400, 410));
    EXPECT_NE(during.pixel(500, 410), hovered.pixel(500, 410));
}
