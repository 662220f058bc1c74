/*
 * Exercises the conversion of mouse and modifier input to a bit mask, the reset of a tool's
 * gesture state, and panning two scroll bars by dragging. The objects are driven by direct calls,
 * without a document or a window. A pan is a press, some moves and an end, and the fake bars let
 * the test read the position after each move.
 */
#include "tools/PertCommand.h"

#include <gtest/gtest.h>

namespace {

class FakeBar : public TPanScrollBar
{
public:
    explicit FakeBar(int position, bool visible = true)
        : position(position)
        , visible(visible)
    { }
    bool IsVisible() const override { return visible; }
    int GetPosition() const override { return position; }
    void SetPosition(int value) override { position = value; }

    int position;
    bool visible;
};

// A press sets the click count and both flags here, so that Reset has something to clear.
class IdleTool : public CPertCommand
{
public:
    TToolResult OnMouseDown(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode) override
    {
        ++clickCount;
        idle = 1;
        swallow = 1;
        return TToolResult::Unchanged;
    }
};

} // namespace

TEST(TPCStateCmdTest, StateBitsFromModifiersAndButtons)
{
    using B = TPCStateCmd::Button;
    struct Case
    {
        TPCStateCmd::ShiftState shift;
        B button;
        std::int32_t fromButton;
        std::int32_t fromShift;
    };
    TPCStateCmd::ShiftState shiftCtrl;
    shiftCtrl.shift = true;
    shiftCtrl.ctrl = true;
    TPCStateCmd::ShiftState held;
    held.left = true;
    held.right = true;
    held.middle = true;
    // Shift and Ctrl give 3 and the left button adds 4, hence 7. The middle button has no bit, and
    // buttons held in the shift state do not count towards a press.
    const Case cases[] = {
        {{}, B::Left, 4, 0},
        {{}, B::Right, 8, 0},
        {{}, B::Middle, 0, 0},
        {shiftCtrl, B::Left, 7, 3},
        // A move never reports the right button.
        {held, B::Middle, 0, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TPCStateCmd::FromMouseButton(c.button, c.shift), c.fromButton);
        EXPECT_EQ(TPCStateCmd::FromShiftState(c.shift), c.fromShift);
    }
    std::int32_t state = 0;
    TPCStateCmd::SetCtrl(state, true);
    TPCStateCmd::SetRightButton(state, true);
    // Ctrl is 2 and the right button is 8; clearing Ctrl must leave the 8 alone.
    EXPECT_EQ(state, 10);
    EXPECT_TRUE(TPCStateCmd::IsCtrlDown(state));
    EXPECT_FALSE(TPCStateCmd::IsShiftDown(state));
    TPCStateCmd::SetCtrl(state, false);
    EXPECT_EQ(state, 8);
}

TEST(CPertCommandTest, ResetEndsTheGestureAndKeepsThePoints)
{
    IdleTool tool;
    EXPECT_EQ(tool.GetId(), 0);
    tool.SetStartPoint(3, 4);
    tool.SetEndPoint(5, 6);
    tool.OnMouseDown(nullptr, 4, {}, {});
    EXPECT_EQ(tool.GetClickCount(), 1);
    tool.Reset();
    EXPECT_EQ(tool.GetClickCount(), 0);
    EXPECT_FALSE(tool.IsIdle());
    EXPECT_FALSE(tool.IsSwallowing());
    double x = 0;
    double y = 0;
    tool.GetStartPoint(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    tool.GetEndPoint(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST(TMoveScboxTest, PanMovesVisibleBarsAgainstTheDrag)
{
    TMoveScbox pan;
    FakeBar h(100);
    FakeBar v(50);
    FakeBar hidden(7, false);
    pan.BeginPan({200, 200});
    pan.PanTo(h, v, {180.5, 230});
    // The drag goes 19.5 to the left, so 100 becomes 119.5 and the fraction is dropped. Going 30
    // down takes the other bar from 50 to 20.
    EXPECT_EQ(h.position, 119);
    EXPECT_EQ(v.position, 20);
    pan.PanTo(hidden, v, {190, 210});
    EXPECT_EQ(hidden.position, 7);
    EXPECT_TRUE(pan.EndPan());
    EXPECT_EQ(pan.GetPressCount(), 0);

    pan.BeginPan({10, 10});
    // With no move between press and end, EndPan answers false, so a plain click can be told from
    // a pan.
    EXPECT_FALSE(pan.EndPan());
}

TEST(TMoveScboxTest, ASecondPanButtonStopsPanningUntilANewGesture)
{
    TMoveScbox pan;
    FakeBar h(100);
    FakeBar v(100);
    pan.BeginPan({50, 50});
    pan.BeginPan({60, 60});
    EXPECT_EQ(pan.GetPressCount(), 2);
    pan.PanTo(h, v, {0, 0});
    EXPECT_EQ(h.position, 100);
    EXPECT_FALSE(pan.EndPan());

    // Ending the stopped gesture clears the press count, so this press pans again: 10 to the left
    // takes 100 to 110.
    pan.BeginPan({60, 60});
    pan.PanTo(h, v, {50, 60});
    EXPECT_EQ(h.position, 110);
}
