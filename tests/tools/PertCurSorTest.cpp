/*
 * Checks the cursors that the tools put on screen, both the application's own bitmaps and Qt's
 * standard shapes. The screen cursor is application-wide state, so the fixture clears it after
 * each test. A QGuiApplication must exist before these tests run, because bitmaps and override
 * cursors depend on it.
 */
#include "tools/PertCommand.h"
#include "tools/PertCurSor.h"

#include <QBitmap>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Leaves the screen cursor as the test found it.
class ScreenCursor : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Qt keeps override cursors on a stack and each restore takes off one, so the loop runs
        // until none is left. A remaining cursor would carry over into the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(ScreenCursor, TheOwnCursorsAreMonochromeSquaresWithTheHotSpotInTheMiddle)
{
    const TPertCurSor cursors;
    for (std::int16_t number = 1; number <= TPertCurSor::CustomCount; ++number) {
        SCOPED_TRACE(number);
        const QCursor cursor = cursors.GetCursor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.bitmap().depth(), 1);
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
        EXPECT_NE(cursor.bitmap().toImage(), QBitmap(32, 32).toImage());
    }
    EXPECT_STREQ(TPertCurSor::ResourceName(1), "GanttbarCur");
    EXPECT_STREQ(TPertCurSor::ResourceName(4), "DElETELINECUR");
    // A number without a bitmap of its own gets the arrow. CustomCount must therefore stay below
    // 5, as the loop above demands a bitmap for each number up to it.
    EXPECT_EQ(cursors.GetCursor(5).shape(), Qt::ArrowCursor);
}

TEST_F(ScreenCursor, EachOperationShowsItsShape)
{
    struct Case
    {
        void (*set)();
        Qt::CursorShape shape;
    };
    // No two neighbouring rows expect the same shape, so a setter that does nothing is noticed.
    // Keep this when adding rows.
    const Case cases[] = {
        {TPertCurSor::SetHandCursor, Qt::PointingHandCursor},
        {TPertCurSor::SetDragCursor, Qt::DragMoveCursor},
        {TPertCurSor::SetCrossCursor, Qt::CrossCursor},
        {TPertCurSor::SetStartEndCursor, Qt::SizeFDiagCursor},
        {TPertCurSor::SetEndEndCursor, Qt::SizeBDiagCursor},
        {TPertCurSor::SetMoveWorkCursor, Qt::SplitVCursor},
        {TPertCurSor::SetMoveRowsCursor, Qt::SizeAllCursor},
        {TPertCurSor::SetBandCursor, Qt::IBeamCursor},
        {TPertCurSor::SetBandLineCursor, Qt::SplitVCursor},
        {TPertCurSor::SetMoveObjectCursor, Qt::SizeAllCursor},
        {TPertCurSor::SetResizeObjectCursor, Qt::SizeFDiagCursor},
        {TPertCurSor::SetLabelMoveCursor, Qt::DragMoveCursor},
        {TPertCurSor::SetLabelSizeCursor, Qt::SizeHorCursor},
        {TPertCurSor::SetSplitCursor, Qt::SplitHCursor},
        {TPertCurSor::SetBarEdgeCursor, Qt::SizeHorCursor},
        {TPertCurSor::SetColumnEdgeCursor, Qt::SplitHCursor},
        {TPertCurSor::SetDefaultCursor, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.shape));
        c.set();
        EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(c.shape));
    }
}

TEST_F(ScreenCursor, PanningPutsBackTheCursorItFound)
{
    struct Bar : TPanScrollBar
    {
        bool IsVisible() const override { return true; }
        int GetPosition() const override { return position; }
        void SetPosition(int value) override { position = value; }
        int position = 100;
    } h, v;
    // The I-beam is neither the arrow nor the panning hand, so getting it back shows that the
    // earlier cursor was remembered and not just reset.
    TPertCurSor::SetBandCursor();
    TMoveScbox pan;
    pan.BeginPan(TPosition2D(10, 10));
    pan.PanTo(h, v, TPosition2D(20, 30));
    // Looked at only after a move, so the test does not settle whether the press or the move
    // brings up the hand.
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::PointingHandCursor));
    EXPECT_TRUE(pan.EndPan());
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::IBeamCursor));
}
