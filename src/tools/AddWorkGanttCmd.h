#pragma once

#include "tools/AddWorkCmd.h"

// The add tool of the Gantt view. A click selects the rows at the point; a drag
// decides as the networks' add tool does, so a drag longer than 8 world units over
// empty rows opens the work-properties dialog in add mode 1; a double click opens
// it in mode 0 at the point. The dialog adds the work.
class TAddWorkGanttCmd : public TAddWorkCmd
{
public:
    std::int32_t GetId() override { return TToolId::AddGantt; }
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};
