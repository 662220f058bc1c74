#pragma once

#include "model/GanttShowData.h"

#include <vector>

class TGanttEdgeRow;
class TListGanttEdgeRow;
class TPertHeader;
class TStringGrid;
class Tedge;
class Tpertgra;

// Fills a plain text grid with the Gantt table of a document (same columns, titles,
// widths and cell texts) and maps a grid row back to its work. Row 0 holds the
// titles; grid row i + 1 shows Gantt row i. Made on the stack for each use.
class TWorkgridCmd
{
public:
    // Sets the grid to the columns (hidden ones stay with width 0) and clears its rows.
    void FillHeader(TStringGrid *grid, const std::vector<TGanttShowData> &columns) const;
    // Writes every Gantt row; rows below the last Gantt row are kept. The columns are
    // those the rows were built with; they tell which cell carries the tree marker.
    void FillRows(TStringGrid *grid, const TListGanttEdgeRow &rows, const std::vector<TGanttShowData> &columns) const;
    void FillRow(
        TStringGrid *grid, int gridRow, const TGanttEdgeRow &row, const std::vector<TGanttShowData> &columns) const;
    // None when the index is not a Gantt row.
    Tedge *GetWorkAtRow(int index, const TPertHeader &facade) const;
    // The same for a dialog's own row list, which need not match the chart's rows.
    Tedge *GetWorkAtRow(int index, const TListGanttEdgeRow &rows) const;
    // The work of the grid's current row becomes the document's only selected work
    // (none empties the selection); returns it.
    Tedge *SelectWorkAtCurrentRow(const TStringGrid &grid, const TPertHeader &facade) const;
};

// Fills the resource grid (set up by TResAllocateInf::FillGrid) with the allocation
// state of every kept resource, keeping the current row when it still exists;
// returns how many resources are in conflict.
int FillResourceConflictGrid(Tpertgra &document, TStringGrid &grid);

// Replaces the document's selection by the works: in the Gantt view their rows, else
// the network selection list.
void SetSelection(Tpertgra &document, const std::vector<Tedge *> &works);
