#pragma once

#include "tools/SelectCmd.h"

class Tedge;

// Hover tool on the expand marker of a work-name cell: a press shows or hides the
// work's child rows.
class CExpansionEdge : public TSelectCmd
{
public:
    explicit CExpansionEdge(Tedge *work);
    ~CExpansionEdge() override;

    std::int32_t GetId() override { return TToolId::Expand; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The work whose marker the tool was made for.
    Tedge *GetWork() const { return work; }

private:
    Tedge *work;
};
