#pragma once

#include "tools/SelectCmd.h"

class Tedge;
class Tpertgra;

// The swap tool: between double clicks it selects as the select tool does; a double
// click on a work picks it, a double click on a second work of the same kind in the
// same document asks and exchanges the two works' records and sub-plans. Each keeps
// its nodes, row and start.
class TJiaohuanCmd : public TSelectCmd
{
public:
    TJiaohuanCmd();

    std::int32_t GetId() override { return TToolId::Swap; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // 0 before the first double click, 1 while the tool waits for the second.
    int GetPickState() const { return pickState; }
    Tedge *GetFirstWork() const { return firstWork; }

private:
    void ClearPicks();
    // The swap the second double click asks for; changed when the works were exchanged.
    TToolResult SwapPickedWorks(Tpertgra *document);
    // Between the two double clicks an undo, a popup command or closing the window
    // may have deleted the first pick: both picks count only while they are works of
    // the document the second double click came from.
    bool ArePicksIn(const Tpertgra *document) const;

    int pickState = 0;
    Tedge *firstWork = nullptr;
    Tedge *secondWork = nullptr;
    Tpertgra *firstDocument = nullptr;
    Tpertgra *secondDocument = nullptr;
};
