#pragma once

#include "annotate/LcTilanCell.h"
#include "platform/Bytes.h"
#include "platform/LcCanvas.h"
#include "platform/PlatformFont.h"

#include <cstdint>
#include <vector>

// The user's own title table of the explanation block: columns and rows in
// millimetres, tiled by cells that may span several of them. The operations keep
// every position covered by exactly one cell, as long as a range is split before
// it is merged.
class TLcTilanGrid
{
public:
    TLcTilanGrid();

    // Shown, centred, from the bottom; cells and sizes stay.
    void SetDefaults();
    void Assign(const TLcTilanGrid &other);
    // Cells pairwise in order, sizes within 1e-8, flags and place modes equal.
    bool operator==(const TLcTilanGrid &other) const;

    int GetColumnCount() const { return int(ColWidths.size()); }
    int GetRowCount() const { return int(RowHeights.size()); }
    // 0 outside the list.
    double GetColumnWidth(int index) const;
    double GetRowHeight(int index) const;
    double GetFirstRowHeight() const { return GetRowHeight(0); }
    // The cells are left as they are.
    void SetColumnWidths(const std::vector<double> &widths) { ColWidths = widths; }
    void SetRowHeights(const std::vector<double> &heights) { RowHeights = heights; }

    // A new last column (row) with an empty cell in each row (column).
    void AddColumn(double width);
    void AddRow(double height);
    // An index outside the columns (rows) changes nothing.
    void DeleteColumn(int index);
    void DeleteRow(int index);
    // Replaces the cells starting in the range by one empty cell covering it.
    void MergeCells(int col1, int row1, int col2, int row2);
    // Every cell reaching into the range becomes empty 1 x 1 cells.
    void SplitCells(int col1, int row1, int col2, int row2);
    // The first cell in list order covering the position; null where none does.
    TLcTilanCell *FindCell(int col, int row);
    const TLcTilanCell *FindCell(int col, int row) const;

    void SetFont(const TPlatformFont &font);
    // The first cell's font; null without cells.
    TPlatformFont *GetFont();

    // The box for a gap of `gap` mm round and between the cells, in mm.
    double GetWidth(double gap) const;
    double GetHeight(double gap) const;
    // The row height that fills `height` mm with the rows; 0 without rows.
    double GetFitRowHeight(double height, double gap) const;

    // Draws the texts (in the canvas's font) and the inner lines (in its pen) from
    // x, y (mm); the last column reaches the right limit (mm), cells starting at or
    // beyond it are left out.
    void Draw(double x, double y, double rightLimit, double gap, TLcCanvas *canvas) const;
    // The same with the rows stretched to fill `height` mm and no limit.
    void DrawFitHeight(double x, double y, double height, double gap, TLcCanvas *canvas) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::vector<TLcTilanCell> Cells;
    std::vector<double> ColWidths;
    std::vector<double> RowHeights;
    bool Shown = true;
    std::int32_t HPlaceMode = 1; // 0 left, 1 centred, 2 right
    std::int32_t VPlaceMode = 2; // 0 from the top, 1 centred, 2 from the bottom

private:
    void DrawCell(const TLcTilanCell &cell, const TIntRect &rect, double lineGap, TLcCanvas *canvas) const;
    // Holds the cells of a damaged record inside the grid.
    void ClampCells();
};
