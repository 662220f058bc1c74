#pragma once

#include "tools/SelectGanttCmd.h"

// The grouping tool: works are selected with a click or a rubber band, and the work
// grouping dialog opens on the selection after a drag or on a double click, at most
// once per press.
class TFenLeiCmd : public TSelectGanttCmd
{
public:
    TFenLeiCmd();

    std::int32_t GetId() override { return TToolId::Band; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The grouping dialog over the document's selected works; changed on OK.
    TToolResult OpenGrouping(Tpertgra *document);

    bool IsPending() const { return pending != 0; }

private:
    // Set by a press, cleared once the dialog has been opened for it.
    std::uint8_t pending = 0;
};
