#pragma once

#include "tools/SelectCmd.h"

// The select tool of the Gantt view and the base of the Gantt tools: a rubber band
// selects the rows it meets, Ctrl at the release adds them to the selection.
class TSelectGanttCmd : public TSelectCmd
{
public:
    TSelectGanttCmd();

    std::int32_t GetId() override { return TToolId::SelectGantt; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

private:
    static inline TRepaintWatch repaintWatch;
};
