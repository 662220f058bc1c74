#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "tools/ToolId.h"

#include <cstdint>
#include <memory>

class TToolDialogs;
class Tpertgra;

// Bumped by the project window after every paint of any window, so a tool can tell
// that its XOR feedback was wiped since its previous mouse move.
extern std::int32_t PaintCounter;

// What one tool class saw of PaintCounter at its previous mouse move; each class
// that draws XOR feedback keeps one as a static of its own.
class TRepaintWatch
{
public:
    // True when a paint ran since the previous call. The first call ever takes the
    // counter as it is and reports none.
    bool Repainted();

private:
    bool m_started = false;
    std::int32_t m_seen = 0;
};

// What a tool's handler of a mouse event answers: whether it changed the document,
// which the window then refreshes and records as one step.
enum class TToolResult { Unchanged, Changed };

// The base of every mouse tool. A tool gets the document, the input state, the
// world point and the drawing context on each call, and answers whether it changed
// the document. Between calls it keeps only its gesture state; the node and work
// pointers of a gesture are dropped by Reset.
class CPertCommand
{
public:
    CPertCommand();
    virtual ~CPertCommand();
    CPertCommand(const CPertCommand &) = delete;
    CPertCommand &operator=(const CPertCommand &) = delete;

    virtual std::int32_t GetId();
    virtual void Reset();
    virtual void SetStartPoint(double x, double y);
    virtual void SetEndPoint(double x, double y);
    virtual void GetStartPoint(double &x, double &y);
    virtual void GetEndPoint(double &x, double &y);
    // The mouse events; a tool overrides those it answers, the others change nothing.
    virtual TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode);
    virtual TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode);
    virtual TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode);
    virtual TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode);

    // The presses counted in a gesture (`clickCount`): none while no gesture is under
    // way, the press that starts one, the click on the target of a two-click (Ctrl)
    // gesture; from the third on a release only ends the gesture.
    static constexpr std::int32_t NoPress = 0;
    static constexpr std::int32_t FirstPress = 1;
    static constexpr std::int32_t SecondPress = 2;
    static constexpr std::int32_t TooManyPresses = 3;

    std::int32_t GetClickCount() const { return clickCount; }
    // The gesture is over and the tool may be dropped.
    bool IsIdle() const { return idle; }
    // The next press only ends the gesture (it follows a double click).
    bool IsSwallowing() const { return swallow; }

    // The dialogs the tool opens; the windowless ones until the window hands in its own.
    void SetDialogs(TToolDialogs &dialogs) { m_dialogs = &dialogs; }
    TToolDialogs &Dialogs() const { return *m_dialogs; }

protected:
    TPosition2D startPoint;
    TPosition2D endPoint;
    std::int32_t clickCount = NoPress;
    std::uint8_t idle = false;
    std::uint8_t swallow = false;
    TPosition2D auxPoint;

private:
    TToolDialogs *m_dialogs;
};

// The input-state word handed to the tools: 1 Shift, 2 Ctrl, 4 left button,
// 8 right button. Alt and the middle button are not represented.
class TPCStateCmd
{
public:
    enum : std::int32_t { Shift = 1, Ctrl = 2, LeftButton = 4, RightButton = 8 };
    enum class Button { Left, Right, Middle };

    // Modifiers and buttons as the platform reports them for one event.
    struct ShiftState
    {
        bool shift = false;
        bool ctrl = false;
        bool left = false;
        bool right = false;
        bool middle = false;
    };

    static std::int32_t FromShiftState(const ShiftState &shift);
    static std::int32_t FromMouseButton(Button button, const ShiftState &shift);
    static bool IsShiftDown(std::int32_t state) { return (state & Shift) != 0; }
    static bool IsCtrlDown(std::int32_t state) { return (state & Ctrl) != 0; }
    static bool IsLeftButtonDown(std::int32_t state) { return (state & LeftButton) != 0; }
    static void SetShift(std::int32_t &state, bool on) { Set(state, Shift, on); }
    static void SetCtrl(std::int32_t &state, bool on) { Set(state, Ctrl, on); }
    static void SetLeftButton(std::int32_t &state, bool on) { Set(state, LeftButton, on); }
    static void SetRightButton(std::int32_t &state, bool on) { Set(state, RightButton, on); }

private:
    static void Set(std::int32_t &state, std::int32_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); }
};

// What panning needs of a scroll bar; the window hands in its own two.
class TPanScrollBar
{
public:
    virtual ~TPanScrollBar() = default;
    virtual bool IsVisible() const = 0;
    virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
};

// Panning a project window by dragging with the right or middle button. Points are
// paint-box pixels, which move with the scrolled content, so the start point stays
// put and the grabbed content stays under the pointer.
class TMoveScbox
{
public:
    std::int32_t BeginPan(const TPosition2D &point);
    std::int32_t PanTo(TPanScrollBar &horizontal, TPanScrollBar &vertical, const TPosition2D &point);
    // True when the view was scrolled during the gesture.
    bool EndPan();

    std::int32_t GetPressCount() const { return pressCount; }

private:
    std::int32_t pressCount = 0;
    TPosition2D startPoint;
    TPosition2D currentPoint;
    std::int16_t savedCursor = 0;
    std::uint8_t moved = 0;
};
