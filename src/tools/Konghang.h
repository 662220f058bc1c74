#pragma once

#include "tools/SelectCmd.h"

// The blank-row tool: it selects as the select tool does; a double click inserts a
// row at the press, with Shift it deletes the empty row there (or the empty one above).
class Ckonghang : public TSelectCmd
{
public:
    std::int32_t GetId() override { return TToolId::BlankRow; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};
