#pragma once

#include "tools/SelectCmd.h"
#include "tools/SelectGanttCmd.h"

// The float tools: they select as the select tools do; a double click on a work
// opens the float dialog, in which the user delays the work's start within its float.

// In the double-code network views; the dialog refreshes the document on OK.
class TtimedicCmd : public TSelectCmd
{
public:
    std::int32_t GetId() override { return TToolId::Float; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};

// In the Gantt view, for the work of the row under the point; on OK the network is
// recalculated from its first node and refreshed.
class TtimedicGanttCmd : public TSelectGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::FloatGantt; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};
