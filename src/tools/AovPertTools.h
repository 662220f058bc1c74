#pragma once

#include "tools/AddWorkGanttCmd.h"
#include "tools/DeleteCmd.h"
#include "tools/SelectGanttCmd.h"

#include <cstdint>

class Tedge;
class Tpertgra;

// The tools of the single-code view, where every work is a box and the relations
// are drawn between the boxes. They never select; every change goes through the
// work dialog, the delete dialog or the bar tool's linking of two works.

// The add tool: a drag from box A to box B makes A an immediate predecessor of B;
// a drag to or from empty space adds a work through the work dialog, and one that
// started on a box links that box's work before the new one.
class TAddAovWorkCmd : public TAddWorkGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::AddAov; }
    // The hit letter and the flags survive a reset.
    void Reset() override { }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // Changed when the works were linked (or their link refused), or the dialog was confirmed.
    TToolResult LinkOrAddWork(
        Tpertgra &document, const TPosition2D &start, const TPosition2D &middle, const TPosition2D &end);

private:
    static inline TRepaintWatch repaintWatch;
};

// The press and release of the single-code delete and edit tools: a click changes
// nothing, and a Ctrl click waits for a second click.
template <class Base>
class TAovBoxClicks : public Base
{
public:
    TToolResult OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode) override
    {
        if (!TPCStateCmd::IsLeftButtonDown(state)) {
            this->EndGesture();
            return TToolResult::Unchanged;
        }
        if (++this->clickCount == CPertCommand::FirstPress) {
            this->pressState = state;
            this->idle = false;
            this->startPoint = point;
            this->endPoint = point;
        }
        this->SwallowPress();
        return TToolResult::Unchanged;
    }

    TToolResult OnMouseUp(Tpertgra *, std::int32_t state, TPosition2D, TPertDrawMode) override
    {
        if (this->swallow) {
            this->SwallowPress();
            return TToolResult::Unchanged;
        }
        const bool twoClicks = TPCStateCmd::IsCtrlDown(this->pressState);
        if (this->clickCount >= CPertCommand::TooManyPresses
            || (this->clickCount == CPertCommand::FirstPress && (TPCStateCmd::IsShiftDown(state) || !twoClicks))
            || (this->clickCount == CPertCommand::SecondPress && twoClicks && TPCStateCmd::IsLeftButtonDown(state)))
            this->EndGesture();
        return TToolResult::Unchanged;
    }

protected:
    // The double click's action on the document; the release after it is swallowed.
    template <class Action>
    TToolResult OnDoubleClick(Tpertgra *document, Action action)
    {
        const TToolResult result = document ? action(*document) : TToolResult::Unchanged;
        this->swallow = true;
        return result;
    }
};

// The delete tool: a double click on a box opens the delete dialog for its work.
class TDelAovPertCmd : public TAovBoxClicks<TDeleteCmd>
{
public:
    std::int32_t GetId() override { return TToolId::DeleteAov; }
    void Reset() override { }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};

// The select and edit tool: a double click on a box opens its work for editing.
class TEditAovPertCmd : public TAovBoxClicks<TSelectGanttCmd>
{
public:
    std::int32_t GetId() override { return TToolId::EditAov; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The work dialog in edit mode for the work of the box under the point; changed when
    // it was closed with OK, unchanged off the boxes.
    TToolResult EditWorkAtPoint(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode);
};
