#pragma once

#include "foundation/Rectdb.h"
#include "tools/GanttEditTools.h"

#include <cstdint>
#include <memory>

class TPertHeader;
class TTimeHintWindow;
class Tedge;
class Tpertgra;
class Tvertex;

// The Gantt bar tool: the hover tool of a bar under the Gantt select, add and edit
// tools. A drag of the bar links, moves or stretches, decided afresh at every move:
// into another row it links the bar's work before the work released on; in its own
// row it moves the bar, or stretches the chain's last segment when the press lay at
// the right end of the row's bars. A click selects the row, a double click edits.
class CAdjGanttbarCmd : public TEditGanttCmd
{
public:
    enum DragMode : std::int32_t { NoDrag = 0, LinkDrag = 1, MoveDrag = 2, StretchDrag = 3 };
    // How near the right end of a row's bars a press stretches.
    static constexpr double BarEndTolerance = 6.0;

    CAdjGanttbarCmd();
    CAdjGanttbarCmd(int rowIndex, Tedge *work);
    ~CAdjGanttbarCmd() override;

    std::int32_t GetId() override { return TToolId::GanttBar; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // Makes work A an immediate predecessor of work B, joining nodes or adding dummy
    // works; changed when A now precedes B, unchanged when refused or nothing changed.
    TToolResult LinkWorks(TPertHeader &facade, Tpertgra *documentA, Tedge *workA, Tpertgra *documentB, Tedge *workB);

    int GetRowIndex() const { return rowIndex; }
    Tedge *GetHeldWork() const { return heldWork; }
    // Made for this row and work: the chooser keeps the tool only then.
    bool IsMadeFor(int row, const Tedge *work) const { return row == rowIndex && work == heldWork; }
    std::int32_t GetDragMode() const { return dragMode; }
    const TTimeHintWindow *GetTimeHint() const { return hint.get(); }

private:
    void UpdateCursor(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const;
    std::int32_t ClassifyDrag(Tpertgra &document, const TPosition2D &point) const;
    bool IsAtBarEnd(Tpertgra &document, const TPosition2D &point) const;
    void SnapToTimeUnit(Tpertgra &document, TPosition2D &point) const;
    void DrawFeedback(Tpertgra &document, std::int32_t newMode, const TPosition2D &point, bool suppressErase,
        const TPertDrawMode &mode);
    void DrawModeFigure(std::int32_t figure, const TRectdb &row, const TPosition2D &to, const TPertDrawMode &mode) const;
    double GetShiftedStartDate(Tpertgra &document, double oldX, double newX) const;
    double GetStretchSpan(Tpertgra &document, const TPosition2D &point) const;
    void ShowMoveHint(Tpertgra &document, const TPosition2D &point);
    void ShowStretchHint(Tpertgra &document, const TPosition2D &point);
    TToolResult MoveBar(Tpertgra &document, const TPosition2D &start, const TPosition2D &end);
    TToolResult StretchBar(Tpertgra &document, const TPosition2D &end);
    TToolResult LinkAtRelease(Tpertgra &document, const TPertDrawMode &mode);
    TTimeHintWindow *Hint();

    // Linking: the node after A that A alone enters, the node before B that only B
    // leaves (each through a new dummy work when shared); none when that failed.
    static Tvertex *GetExclusiveEnd(Tpertgra &document, Tedge &work);
    static Tvertex *GetExclusiveStart(Tpertgra &document, Tedge &work);
    static bool CanJoinDirectly(const Tvertex &end, const Tvertex &start);
    // A node upstream of `node` through dummy works that leads to exactly the real
    // works of `node` and `end` together.
    static Tvertex *FindDummyJoin(Tvertex *end, Tvertex *node);
    static bool JoinNodes(Tpertgra &document, Tvertex *end, Tvertex *start);
    static void FinishLink(TPertHeader &facade, Tpertgra &document, Tedge &workA, Tedge &workB);

    Tedge *heldWork = nullptr;
    Tedge *targetWork = nullptr;
    int rowIndex = -1;
    std::int32_t dragMode = NoDrag;
    std::int32_t previousMode = NoDrag;
    // Made on first use, from the dialogs the window handed in.
    std::unique_ptr<TTimeHintWindow> hint;

    static inline TRepaintWatch repaintWatch;
};
