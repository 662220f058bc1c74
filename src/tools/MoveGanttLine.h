#pragma once

#include "tools/SelectGanttCmd.h"

// Hover tool on the right edge of a shown Gantt table column: a drag moves the
// edge, and the release sets the column's width there.
class CMoveGanttLine : public TSelectGanttCmd
{
public:
    CMoveGanttLine();
    ~CMoveGanttLine() override;

    std::int32_t GetId() override { return TToolId::ColumnEdge; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The thick XOR line at the point's x over the whole chart height.
    static void DrawEdgeLine(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode);
    static void SetDragPen(const TPertDrawMode &mode);

    std::int32_t GetColumnIndex() const { return columnIndex; }

private:
    std::int32_t columnIndex = -1;
    static inline TRepaintWatch repaintWatch;
};
