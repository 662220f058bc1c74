#pragma once

#include "tools/SelectGanttCmd.h"

class TPertHeader;
class Tedge;
class Tpertgra;
class Tvertex;

// The segment tool: a double click on a work opens the split dialog at the clicked
// date; a rubber band over the first segments of a segmented work opens the dialog
// on its segments; in the time-scaled networks a band round two works that follow
// each other on one row offers to join them into one segmented work.
class TFenduanCmd : public TSelectGanttCmd
{
public:
    TFenduanCmd();

    std::int32_t GetId() override { return TToolId::Segment; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The split dialog in add mode at the date under the press for the work, which
    // `workDocument` holds; none when a node was under the press. 1 on OK.
    TToolResult SplitWork(Tedge *work, Tvertex *node, Tpertgra *workDocument, Tpertgra *document);
    // The split dialog on the segments the band from the press to `end` starts on;
    // 1 on OK.
    TToolResult EditSegments(Tpertgra *document, const TPosition2D &end);
    // Two selected works of one row, the second starting where the first ends, become
    // one segmented work when the user agrees; changed when they did.
    TToolResult CombineSegments(TPertHeader &facade);

protected:
    // The document the press edits: the sub-plan holding the row's work in the Gantt
    // chart, none in the single-code network.
    Tpertgra *pressDocument = nullptr;

private:
    static inline TRepaintWatch repaintWatch;
};
