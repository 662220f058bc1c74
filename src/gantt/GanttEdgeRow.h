#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "gantt/GanttCell.h"
#include "model/GanttShowData.h"
#include "platform/LcCanvas.h"

#include <QString>

#include <cstdint>
#include <vector>

class TGanttEdgeRow;
class TGanttSet;
class Tedge;

// One dependency link to draw: from a segment of the row's chain to a successor
// and the row that shows it. Points to works and rows it does not own.
struct TGanttlogPos
{
    Tedge *from = nullptr;
    Tedge *to = nullptr;
    TGanttEdgeRow *targetRow = nullptr;
    // Both works critical.
    bool critical = false;
};

// One row of the Gantt chart: the table line and the bar band of one work (the head
// of its segment chain). It owns its cells, one per column of the table's column
// list, a second line of cells in the planned-against-actual layout, and its links.
// Positions and heights are screen pixels at zoom 100; column widths millimetres.
class TGanttEdgeRow
{
public:
    TGanttEdgeRow() = default;

    // Cells.
    int GetCellCount() const { return int(cells.size()); }
    // Null outside the first line.
    TGanttCell *GetCell(int position);
    const TGanttCell *GetCell(int position) const;
    void SetCells(std::vector<TGanttCell> newCells);
    void SetSecondLineCells(std::vector<TGanttCell> newCells);
    bool HasSecondLine() const { return !secondLineCells.empty(); }
    // Re-wraps the first-line cell at `position`; nothing outside the line.
    void SetCellText(int position, double columnWidthMm, const QString &text);
    // The work-name cell's text height; 0.0 when that column is hidden or missing.
    double GetNameCellHeight(const std::vector<TGanttShowData> &columns) const;
    // Re-wraps the column's cells to its width; true when the row height changed.
    bool RewrapColumn(const TGanttShowData &column, double lineWidth);
    // First-line cells from first to last whose column is not merged by equal content.
    std::vector<const TGanttCell *> GetUnmergedCells(
        int first, int last, const std::vector<TGanttShowData> &columns) const;
    std::vector<const TGanttCell *> GetSecondLineCells(int first, int last) const;
    // What the row gives a column's merged or fixed cells: one cell, or two on a
    // two-line row (kept apart for the planned and actual columns, else merged).
    std::vector<TGanttCell> GetColumnCells(int position, const TGanttShowData &column) const;
    // The work's group order number; -1 without a work.
    int GetGroupNumber() const;
    static bool CanMergeWith(const TGanttEdgeRow *previous, const TGanttEdgeRow *row, const TGanttShowData &column);

    // Geometry.
    double GetHeight() const { return height; }
    // At least the preset height (twice it on a two-line row); the cells take the line height.
    void SetHeight(double newHeight);
    double GetLineHeight() const;
    // Millimetres.
    double GetBottomY() const;
    void SetY(double y);
    // Each cell at the left edge plus the widths of the shown columns before it.
    void SetColumnPositions(double x0, const std::vector<TGanttShowData> &columns);
    TIntRect GetPixelRect(double x1, double x2) const;
    // Touching counts as meeting.
    bool IntersectsRect(int left, int top, int right, int bottom, double x1, double x2) const;
    // `top` is where the caller stacked the row.
    bool ContainsY(double top, double y) const;
    // 0 near the top edge, 1 near the bottom edge, else -1; the top edge wins.
    int HitTestEdge(const TPosition2D &point, double tolerance) const;

    // Work, segments, links.
    Tedge *GetParentEdge() const;
    // 0 for a work that is not split or not in the chain; -1 for the head, the sign
    // turning at every following segment that is not a dummy work.
    int GetSegmentSide(const Tedge *segment) const;
    const std::vector<TGanttlogPos> &GetLinks() const { return links; }
    void SetLinks(const std::vector<TGanttlogPos> &newLinks);

    // Font and texts.
    void SetFont(const TLcFont &newFont, std::int32_t screenColor, std::int32_t printColor);
    // `out` becomes the row font in the text colour of the output kind.
    void ApplyFont(TLcFont &out, const TPertDrawMode &mode) const;
    // The row's texts of the listed columns joined by ","; a duration gets "天".
    QString JoinCellTexts(const std::vector<TGanttShowData> &list, const std::vector<TGanttShowData> &columns) const;
    // The texts of one of the five bar-text lists (slot 0 to 4) of the work's bar
    // style at the row's level; empty for any other slot.
    QString GetBarText(int slot, const std::vector<TGanttShowData> &columns, const TGanttSet &settings) const;

    // Drawing.
    void DrawCells(int first, int last, std::int32_t color, bool drawTopEdges, bool drawMarkers,
        const std::vector<TGanttShowData> &columns, const TPertDrawMode &mode) const;
    void DrawFirstLineCell(TGanttCell cell, const std::vector<TGanttShowData> &columns, std::int32_t color,
        bool drawTopEdges, bool drawMarkers, const TPertDrawMode &mode) const;
    void DrawSecondLineCell(const TGanttCell &cell, const std::vector<TGanttShowData> &columns, std::int32_t color,
        bool drawTopEdges, bool drawMarkers, const TPertDrawMode &mode) const;
    // The row's top edge across the bar area; `left` in millimetres.
    void DrawTopLine(
        const TPosition2D &left, double rightMm, double lineWidth, std::int32_t color, const TPertDrawMode &mode) const;
    // The highlight band of the selection pass; nothing visible on other passes.
    void DrawBackground(const TPosition2D &left, double rightMm, const TPertDrawMode &mode) const;
    // XOR feedback of the row-move tool: drawn twice, it is gone. `x` in device pixels.
    void DrawDropMarkAbove(double markWidth, const TPertDrawMode &mode, double x) const;
    void DrawDropMarkBelow(double markWidth, const TPertDrawMode &mode, double x) const;
    void DrawDragLine(double markWidth, const TPertDrawMode &mode, const TPosition2D &point, double x) const;
    static void SetDragPen(const TPertDrawMode &mode);

    std::vector<TGanttCell> cells;
    std::vector<TGanttCell> secondLineCells;
    std::vector<TGanttlogPos> links;
    // The work's own row height, a lower bound of the height.
    double presetHeight = 0.0;
    double height = 0.0;
    TLcFont font;
    std::int32_t screenTextColor = 0;
    std::int32_t printTextColor = 0;
    TPosition2D position;
    Tedge *work = nullptr;
    int level = -1;
    // The first row of a later resource group: its top lines are three times as wide.
    bool separator = false;

private:
    // A drop-mark box from the row's x down `offset` row heights, in device pixels.
    void DrawDropMark(const TPertDrawMode &mode, double topOffset, double x) const;
};
