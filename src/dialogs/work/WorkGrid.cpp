/*
 * Fills a grid with the texts of works: WriteWorkGrid turns the columns into a header, then hands
 * over to WriteWorkGridRows, which asks each row's work for its text in each column.
 */
#include "dialogs/work/WorkGrid.h"

#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "platform/Dpi.h"
#include "platform/StringGrid.h"

#include <algorithm>
#include <cmath>

TGanttShowData WorkGridColumn(int kind, const QString &title, double widthMm, int alignment)
{
    TGanttShowData column(0, kind);
    column.SetHeader({title}, widthMm, alignment, true);
    return column;
}

void WriteWorkGrid(TStringGrid &grid, const std::vector<TGanttShowData> &columns, const TListGanttEdgeRow &rows,
    const TPrjCalendar &calendar)
{
    std::vector<std::pair<QString, int>> header;
    // Widths are in millimetres and the header takes pixels, at 25.4 mm to the inch: 40 mm at 96
    // pixels per inch is 151.18, rounded to 151.
    for (const TGanttShowData &column : columns)
        header.emplace_back(column.GetText(), int(std::lround(column.width * dpi::screenPixelsPerInch() / 25.4)));
    SetGridHeader(grid, header);
    grid.SetFixedRows(1);
    WriteWorkGridRows(grid, columns, rows, calendar);
}

void WriteWorkGridRows(TStringGrid &grid, const std::vector<TGanttShowData> &columns, const TListGanttEdgeRow &rows,
    const TPrjCalendar &calendar)
{
    grid.SetRowCount(std::max(1, rows.GetCount() + 1));
    for (int i = 0; i < rows.GetCount(); ++i) {
        const Tedge *work = rows.GetRow(i)->work;
        // A row without a work is written blank, so that no text of an earlier fill stays in it.
        for (int col = 0; col < int(columns.size()); ++col)
            grid.SetCell(col, i + 1, work ? work->GetColumnText(columns[col], false, calendar) : QString());
    }
}
