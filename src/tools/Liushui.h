#pragma once

#include "tools/SelectCmd.h"

// The flow tool: it selects as the select tool does; a rubber band around a simple
// chain of works opens the flow-construction dialog for the document.
class Cliushui : public TSelectCmd
{
public:
    std::int32_t GetId() override { return TToolId::FlowLine; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
};
