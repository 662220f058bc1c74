#pragma once

#include "tools/SelectGanttCmd.h"

// Hover tool on the number cell of a selected Gantt row: a drag from the row moves
// the selected rows to the row where it ends, a drag from the row's bottom edge
// sets the row's height.
class CMoveGanttEdge : public TSelectGanttCmd
{
public:
    CMoveGanttEdge();
    ~CMoveGanttEdge() override;

    std::int32_t GetId() override { return TToolId::SelectedRows; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The XOR mark where dropped rows would go: above the first row for -1, below
    // the row otherwise; nothing for -2 or the source row.
    void DrawDropMark(Tpertgra &document, int index, const TPertDrawMode &mode) const;
    // The XOR line of the dragged bottom edge at the point's y.
    void DrawHeightLine(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const;
    // The row's bottom edge goes to the point's y; changed when the row was resized.
    TToolResult ResizeRow(Tpertgra &document, int index, const TPosition2D &point) const;

    int GetSourceRow() const { return sourceRow; }
    int GetTargetRow() const { return targetRow; }
    int GetPressEdge() const { return pressEdge; }

private:
    // The row under the point, -1 above the first row, -2 anywhere else.
    static int DropRowAt(const Tpertgra &document, const TPosition2D &point);
    TToolResult MoveSelectedRows(Tpertgra &document);

    int sourceRow = -1;
    int targetRow = -1;
    int pressEdge = -1;
    static inline TRepaintWatch repaintWatch;
};
