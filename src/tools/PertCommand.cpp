#include "tools/PertCommand.h"

#include <QCursor>
#include <QGuiApplication>

std::int32_t PaintCounter = 0;

CPertCommand::CPertCommand()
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
    clickCount = 0;
    idle = 0;
    swallow = 0;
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

std::int32_t TPCStateCmd::FromShiftState(const ShiftState &shift)
{
    std::int32_t state = 0;
    SetShift(state, shift.shift);
    SetCtrl(state, shift.ctrl);
    SetLeftButton(state, shift.left);
    return state;
}

std::int32_t TPCStateCmd::FromMouseButton(Button button, const ShiftState &shift)
{
    std::int32_t state = 0;
    SetShift(state, shift.shift);
    SetCtrl(state, shift.ctrl);
    SetLeftButton(state, button == Button::Left);
    SetRightButton(state, button == Button::Right);
    return state;
}

namespace {

// The screen cursor is the application's override cursor; none counts as the arrow.
std::int16_t CurrentCursorShape()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? std::int16_t(cursor->shape()) : std::int16_t(Qt::ArrowCursor);
}

void SetCursorShape(std::int16_t shape)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QCursor cursor {Qt::CursorShape(shape)};
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else if (shape != Qt::ArrowCursor)
        QGuiApplication::setOverrideCursor(cursor);
}

} // namespace

std::int32_t TMoveScbox::BeginPan(const TPosition2D &point)
{
    moved = 0;
    if (pressCount++ == 0) {
        startPoint = point;
        currentPoint = point;
        savedCursor = CurrentCursorShape();
    }
    return 0;
}

std::int32_t TMoveScbox::PanTo(TPanScrollBar &horizontal, TPanScrollBar &vertical, const TPosition2D &point)
{
    currentPoint = point;
    // A second pan button held at the same time makes no pan until both are up.
    if (pressCount != 1)
        return 0;
    SetCursorShape(std::int16_t(Qt::PointingHandCursor));
    if (horizontal.IsVisible())
        horizontal.SetPosition(int(horizontal.GetPosition() - (currentPoint.x - startPoint.x)));
    if (vertical.IsVisible())
        vertical.SetPosition(int(vertical.GetPosition() - (currentPoint.y - startPoint.y)));
    moved = 1;
    return 0;
}

bool TMoveScbox::EndPan()
{
    SetCursorShape(savedCursor);
    pressCount = 0;
    const bool wasMoved = moved != 0;
    moved = 0;
    return wasMoved;
}

// Until the tool chooser is part of the program no spot under the mouse picks a
// hover tool: the slot keeps what it holds, and the main window's tool gets the rest.
std::unique_ptr<CPertCommand> TSetpertCommand::PickGanttExpandTool(
    Tpertgra *, const TPosition2D &, int, const TPertDrawMode &)
{
    return nullptr;
}

void TSetpertCommand::PickHoverTool(CPertCommand *, Tpertgra *, std::unique_ptr<CPertCommand> &, std::int32_t,
    const TPertDrawMode &, const TPosition2D &)
{
}
