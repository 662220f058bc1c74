#pragma once

#include <vector>

class TGanttEdgeRow;
class TListGanttEdgeRow;
class Tedge;
class Tpertgra;

// What the Gantt row moves ask of the editing commands, which carry them out as
// undoable steps. The editing tools provide it; tests use a fake.
class TGanttOrderEdits
{
public:
    virtual ~TGanttOrderEdits() = default;

    // The first row goes before (placement 1) or after (0) the target row, each
    // further row after the one moved before it; 1 when moved, 0 when refused.
    virtual int MoveRows(Tpertgra &document, TListGanttEdgeRow &rows, int placement,
        const std::vector<TGanttEdgeRow *> &moved, TGanttEdgeRow *target, std::vector<Tedge *> &movedWorks)
        = 0;
    // Puts the work back into the list directly after (placement 0) or before (1)
    // the target and numbers the list 1 to n; 0 when the work is the target or unlisted.
    virtual int MoveWorkInOrder(std::vector<Tedge *> &works, Tedge *work, Tedge *target, int placement) = 0;

protected:
    TGanttOrderEdits() = default;
    TGanttOrderEdits(const TGanttOrderEdits &) = default;
    TGanttOrderEdits &operator=(const TGanttOrderEdits &) = default;
};
