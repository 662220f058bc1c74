#pragma once

#include "tools/PertCommand.h"

class TSelectionEdits;
class Tedge;
class Tvertex;

// What a press of the select tool and the tools built on it starts, by what lies
// under the pointer: a selection rectangle, a link drag from a node or a work's
// start or end third, a move of the work grabbed by its middle third, or (the add
// tools) a new work.
enum class THitMode : char { Select = 's', LinkEnd = 'e', MoveWork = 'm', Add = 'a' };

// The select tool of the double-code networks and the base of the network tools:
// hover shows what lies under the pointer; a press remembers the node and the work
// under it; the release selects, moves the node to another row or hands the drag to
// the network's drag edit. Ctrl at the press makes a two-click gesture: press and
// release on the start, move, click on the target.
class TSelectCmd : public CPertCommand
{
public:
    TSelectCmd();

    std::int32_t GetId() override { return TToolId::Select; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // Where the release's selection and drag edits go; the program's by default.
    void SetSelectionEdits(TSelectionEdits &edits) { m_edits = &edits; }

    THitMode GetHitMode() const { return hitMode; }
    std::int32_t GetPressState() const { return pressState; }
    Tvertex *GetStartNode() const { return startNode; }
    Tedge *GetHitWork() const { return hitWork; }

protected:
    void UpdateHitMode(Tpertgra &document, const TPosition2D &point);
    void UpdateDragCursor(Tpertgra &document, std::int32_t state, const TPosition2D &point, const Tvertex *under);
    void DrawMoveFeedback(Tpertgra &document, const TPosition2D &point, bool withOrigin, const TPertDrawMode &mode);
    void DrawNodeFeedback(
        const Tpertgra &document, const TPosition2D &point, bool withOrigin, const TPertDrawMode &mode) const;
    bool MoveNodeToRow(Tpertgra &document);
    TToolResult FinishDrag(Tpertgra &document);
    // The press's node and work are still part of the document.
    bool IsGestureAlive(const Tpertgra &document) const;
    TSelectionEdits &Edits() const { return *m_edits; }
    // The gesture is over: no press counted, the tool may be dropped.
    void EndGesture()
    {
        clickCount = NoPress;
        idle = true;
    }
    // The release after a double click, or one after too many presses, only ends
    // the gesture; true when it did.
    bool ReleaseOnlyEndsGesture()
    {
        if (swallow) {
            SwallowPress();
            return true;
        }
        if (clickCount >= TooManyPresses) {
            EndGesture();
            return true;
        }
        return false;
    }
    // After a double click the next press ends the gesture instead of going on.
    void SwallowPress()
    {
        if (!swallow)
            return;
        swallow = false;
        EndGesture();
    }

    std::int32_t pressState = 1;
    THitMode hitMode = THitMode::Select;
    TPosition2D routeReference;
    TPosition2D previousRouteReference;
    Tvertex *startNode = nullptr;
    Tedge *hitWork = nullptr;
    Tvertex *hoverNode = nullptr;

private:
    static inline TRepaintWatch repaintWatch;
    TSelectionEdits *m_edits;
};
