#pragma once

#include "model/GanttShowData.h"

#include <QString>

#include <vector>

class TListGanttEdgeRow;
class TPrjCalendar;
class TStringGrid;

// The work grids of the planning dialogs: a header row of the columns' titles and
// widths, then grid row i + 1 for Gantt row i.

TGanttShowData WorkGridColumn(int kind, const QString &title, double widthMm, int alignment);
// The header row and, below it, one row per Gantt row (at least one row).
void WriteWorkGrid(TStringGrid &grid, const std::vector<TGanttShowData> &columns, const TListGanttEdgeRow &rows,
    const TPrjCalendar &calendar);
// Only the rows below the header.
void WriteWorkGridRows(TStringGrid &grid, const std::vector<TGanttShowData> &columns, const TListGanttEdgeRow &rows,
    const TPrjCalendar &calendar);
