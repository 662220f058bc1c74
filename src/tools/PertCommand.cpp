/*
 * Holds what the mouse tools share: the repaint watch, the default answers to mouse events, the
 * packing of buttons and modifiers into one state word, and panning by a drag. PaintCounter links
 * painting to the tools; each TRepaintWatch remembers the value it saw and compares it on the next
 * call. A pan runs from BeginPan through PanTo to EndPan, which puts the cursor back.
 */
#include "tools/PertCommand.h"

#include "tools/PertCurSor.h"
#include "tools/ToolDialogs.h"

std::int32_t PaintCounter = 0;

bool TRepaintWatch::Repainted()
{
    // Without this the first call would compare against 0 and report paints that ran before the
    // tool was used.
    if (!m_started) {
        m_started = true;
        m_seen = PaintCounter;
        return false;
    }
    const bool repainted = m_seen != PaintCounter;
    m_seen = PaintCounter;
    return repainted;
}

CPertCommand::CPertCommand()
    : m_dialogs(&TToolDialogs::Windowless())
{
    CPertCommand::Reset();
}

CPertCommand::~CPertCommand() = default;

std::int32_t CPertCommand::GetId()
{
    return 0;
}

void CPertCommand::Reset()
{
    clickCount = NoPress;
    idle = false;
    swallow = false;
}

void CPertCommand::SetStartPoint(double x, double y)
{
    startPoint = TPosition2D(x, y);
}

void CPertCommand::SetEndPoint(double x, double y)
{
    endPoint = TPosition2D(x, y);
}

void CPertCommand::GetStartPoint(double &x, double &y)
{
    x = startPoint.x;
    y = startPoint.y;
}

void CPertCommand::GetEndPoint(double &x, double &y)
{
    x = endPoint.x;
    y = endPoint.y;
}

TToolResult CPertCommand::OnMouseUp(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

TToolResult CPertCommand::OnMouseDown(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

TToolResult CPertCommand::OnMouseMove(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

TToolResult CPertCommand::OnDblClick(Tpertgra *, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

std::int32_t TPCStateCmd::FromShiftState(const ShiftState &shift)
{
    std::int32_t state = 0;
    SetShift(state, shift.shift);
    SetCtrl(state, shift.ctrl);
    SetLeftButton(state, shift.left);
    return state;
}

// The button bits come from the button of the event, while the held buttons in shift are ignored;
// a middle button sets neither bit.
std::int32_t TPCStateCmd::FromMouseButton(Button button, const ShiftState &shift)
{
    std::int32_t state = 0;
    SetShift(state, shift.shift);
    SetCtrl(state, shift.ctrl);
    SetLeftButton(state, button == Button::Left);
    SetRightButton(state, button == Button::Right);
    return state;
}

std::int32_t TMoveScbox::BeginPan(const TPosition2D &point)
{
    moved = 0;
    // A second press leaves the start point and the saved cursor alone; by then the screen may
    // show the hand, which EndPan would otherwise put back.
    if (pressCount++ == 0) {
        startPoint = point;
        currentPoint = point;
        savedCursor = TPertCurSor::GetScreenCursor();
    }
    return 0;
}

std::int32_t TMoveScbox::PanTo(TPanScrollBar &horizontal, TPanScrollBar &vertical, const TPosition2D &point)
{
    currentPoint = point;
    // A second pan button held at the same time makes no pan until both are up.
    if (pressCount != 1)
        return 0;
    TPertCurSor::SetHandCursor();
    // The content goes with the pointer, so the bar goes against it: at position 100, a pointer 10
    // to the right of the start gives 90.
    if (horizontal.IsVisible())
        horizontal.SetPosition(int(horizontal.GetPosition() - (currentPoint.x - startPoint.x)));
    if (vertical.IsVisible())
        vertical.SetPosition(int(vertical.GetPosition() - (currentPoint.y - startPoint.y)));
    moved = 1;
    return 0;
}

bool TMoveScbox::EndPan()
{
    TPertCurSor::SetScreenCursor(savedCursor);
    pressCount = 0;
    const bool wasMoved = moved != 0;
    moved = 0;
    return wasMoved;
}
