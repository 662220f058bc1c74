/*
 * Writes the Gantt table into a plain text grid and carries a chosen grid row back to the document
 * as a selection. FillHeader goes before FillRows, as it sets the columns and cuts away old rows.
 * Gantt row i lands in grid row i + 1, and SelectWorkAtCurrentRow takes the 1 off again before it
 * hands the work to SetSelection. The resource conflict grid is filled separately, from the
 * document's allocation.
 */
#include "gantt/WorkgridCmd.h"

#include "foundation/LcDrawConvert.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/CellPrefix.h"
#include "model/RecSource.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/StringGrid.h"

#include <algorithm>

#include <QString>

void TWorkgridCmd::FillHeader(TStringGrid *grid, const std::vector<TGanttShowData> &columns) const
{
    if (!grid)
        return;
    grid->SetRowCount(2);
    grid->SetColCount(std::max(2, grid->ColCount()));
    // Done while the grid still has its old columns, so that texts in columns the next line cuts
    // off are emptied as well.
    grid->ClearRow(1);
    grid->SetColCount(int(columns.size()));
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    for (int i = 0; i < int(columns.size()); ++i) {
        std::vector<QString> lines;
        double widthMm = 0.0;
        int align = 0;
        columns[i].GetHeader(lines, widthMm, align);
        // A hidden column stays in the grid with width 0, so grid column i matches columns[i] and
        // the cell index used in FillRow.
        grid->SetColWidth(i, columns[i].shown ? int(MmToScreenPixels(widthMm)) : 0);
        QString title;
        for (const QString &line : lines)
            title += line;
        grid->SetCell(i, 0, title);
    }
}

void TWorkgridCmd::FillRows(
    TStringGrid *grid, const TListGanttEdgeRow &rows, const std::vector<TGanttShowData> &columns) const
{
    if (!grid)
        return;
    for (int i = 0; i < rows.GetCount(); ++i)
        if (const TGanttEdgeRow *row = rows.GetRow(i))
            FillRow(grid, i + 1, *row, columns);
}

void TWorkgridCmd::FillRow(
    TStringGrid *grid, int gridRow, const TGanttEdgeRow &row, const std::vector<TGanttShowData> &columns) const
{
    if (!grid)
        return;
    // The grid only grows here, which is why rows below the last one written survive.
    if (gridRow >= grid->RowCount())
        grid->SetRowCount(gridRow + 1);
    for (int c = 0; c < row.GetCellCount(); ++c) {
        const TGanttCell *cell = row.GetCell(c);
        if (!cell)
            continue;
        // The marker text the row's cell was set up with (the name column's indentation).
        TCellPrefix marker;
        // A row can hold more cells than there are columns given; the extra ones are written
        // without a marker.
        if (row.work && c < int(columns.size()))
            row.work->FillNameCellPrefix(columns[c].kind, marker, row.level);
        grid->SetCell(c, gridRow, marker.text + cell->GetText());
    }
}

Tedge *TWorkgridCmd::GetWorkAtRow(int index, const TPertHeader &facade) const
{
    if (!facade.GetDocument())
        return nullptr;
    return GetWorkAtRow(index, facade.GetGanttRows());
}

Tedge *TWorkgridCmd::GetWorkAtRow(int index, const TListGanttEdgeRow &rows) const
{
    if (index < 0 || index >= rows.GetCount())
        return nullptr;
    const TGanttEdgeRow *row = rows.GetRow(index);
    return row ? row->work : nullptr;
}

Tedge *TWorkgridCmd::SelectWorkAtCurrentRow(const TStringGrid &grid, const TPertHeader &facade) const
{
    // On the title row the index becomes -1, which yields no work and so empties the selection.
    Tedge *work = GetWorkAtRow(grid.CurrentRow() - 1, facade);
    if (Tpertgra *document = facade.GetDocument())
        SetSelection(*document, work ? std::vector<Tedge *> {work} : std::vector<Tedge *> {});
    return work;
}

void SetSelection(Tpertgra &document, const std::vector<Tedge *> &works)
{
    document.ClearSelection();
    if (document.GetViewMode() != TViewMode::Gantt) {
        document.SetNetworkSelection(works);
        return;
    }
    std::vector<TGanttEdgeRow *> rows;
    // Works that no row shows are left out. Two segments of one chain lead to the same row, which
    // is then listed twice.
    for (Tedge *work : works)
        if (TGanttEdgeRow *row = document.GetGanttRows().FindRowOfEdge(work))
            rows.push_back(row);
    // The first work is passed on even when no row was found for it.
    document.GetGantt().SetSelectedRows(rows, works.empty() ? nullptr : works.front());
}

int FillResourceConflictGrid(Tpertgra &document, TStringGrid &grid)
{
    std::vector<TRecSource> conflicts;
    document.GetConflictResources(conflicts);
    std::vector<TRecSource> allocated;
    document.CollectWorkResources(allocated);
    // Read before FillStates rewrites the grid, and restored below only if that row still exists
    // and is not the title row.
    const int currentRow = grid.CurrentRow();
    document.GetAllocation().FillStates(allocated, conflicts, grid);
    if (currentRow > 0 && currentRow < grid.RowCount())
        grid.SetCurrentCell(grid.CurrentCol(), currentRow);
    return int(conflicts.size());
}
