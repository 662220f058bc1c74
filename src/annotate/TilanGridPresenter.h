#pragma once

#include "annotate/LcTilanGrid.h"
#include "platform/PlatformFont.h"
#include "platform/StringGrid.h"

#include <QStringList>

// What the title grid editor does apart from its window: it shows a title grid in
// a string grid (a header strip of 10 pixels as column 0 and row 0, grid column
// i + 1 for grid column i), edits the grid from the string grid's current cell and
// selection, and turns the shown sizes back into millimetres. Pixels are those of
// the screen, the horizontal resolution serving rows too.
class TTilanGridPresenter
{
public:
    static constexpr int HeaderSize = 10;
    static constexpr double NewColumnWidth = 20.0;

    // A block of string grid cells, first and last column and row included.
    struct TCellRange
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const TCellRange &) const = default;
    };

    TTilanGridPresenter(TLcTilanGrid &grid, TStringGrid &view);

    static int MmToPixels(double mm);
    static double PixelsToMm(int pixels);

    // Counts and sizes of the string grid from the grid.
    void LayoutStringGrid();
    // Widths from the string grid's columns, every row `rowHeight` mm.
    void StoreSizes(int rowHeight);
    // The first row's height as the row height box shows it.
    int RowHeightOfGrid() const;

    // Each makes the new row (column) the current one.
    void AddRow(int height);
    void AddColumn();
    // The grid row (column) under the current cell; a header passes -1, which changes nothing.
    void DeleteCurrentRow();
    void DeleteCurrentColumn();
    void SetAllRowHeights(int height);
    // A selection of string grid cells; merging splits every cell reaching into it first.
    void MergeSelection(const TCellRange &selection);
    void SplitSelection(const TCellRange &selection);

    // The grid's cell under a string grid cell; null on the headers or where none is.
    TLcTilanCell *CellAt(int col, int row) const;
    // The string grid cells a grid cell covers, its start held to the first
    // scrollable visible column and row.
    static TCellRange ScreenSpan(const TLcTilanCell &cell, int leftCol, int topRow);
    // Whether the cell goes on right of (below) a string grid column (row), where
    // the table draws no grid line.
    static bool ContinuesRight(const TLcTilanCell &cell, int col);
    static bool ContinuesDown(const TLcTilanCell &cell, int row);

    // The memo's lines a cell keeps: lines of nothing but blanks and control
    // characters are dropped, the others kept as typed.
    static QStringList StoredLines(const QStringList &memoLines);
    // 2 pixels plus each line's height in the font plus 1.
    static double LinesHeight(const QStringList &lines, const TPlatformFont &font);

private:
    TLcTilanGrid &m_grid;
    TStringGrid &m_view;
};
