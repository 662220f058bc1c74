#pragma once

#include "foundation/PertPosition.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "model/PrjCalendar.h"

#include <QString>

#include <vector>

class TGanttEdgeRow;
class TListGanttEdgeRow;
class TPertDrawMode;
class TPertgraSet;
class Tedge;
class Tgantt;
class Tpertgra;

// What one filling of the Gantt rows hands from work to work.
struct TGanttRowsPass
{
    TGanttSet settings;
    std::vector<TGanttShowData> columns;
    TPrjCalendar calendar;
    Tgantt *gantt = nullptr;
    bool actualBars = false;
    bool expand = false;
    TListGanttEdgeRow *rows = nullptr;
    // The number of the last row met, -1 before the first.
    int counter = -1;
    int firstRow = -1;
    // -1: no limit.
    int lastRow = -1;
};

// The operations of the Gantt chart view, its page frame and the works' Gantt rows
// that the document and its facade call while the chart builds its rows and answers
// hit tests. The Gantt chart package provides them; without them a document keeps
// its rows empty and finds no bars.
class TGanttChartOps
{
public:
    virtual ~TGanttChartOps() = default;

    // The table header cells from the network settings.
    virtual void BuildHeaderCells(Tgantt &gantt, const TPertgraSet &settings) = 0;
    // The first and last row of the current page; -1 and -1 when paging is off.
    virtual void GetPageRowRange(const Tgantt &gantt, int &first, int &last) const = 0;
    // Lays the rows out again with the settings.
    virtual void Relayout(Tgantt &gantt, const TGanttSet &settings, TListGanttEdgeRow &rows) = 0;
    // y where the chart's rows start below the top scale rows of the Gantt frame.
    virtual double GetChartTop(const Tpertgra &document) const = 0;
    // The rows of one work (and, by the pass's expand flag, of its sub-plan and
    // members) one outline level below `level`, from the point; the height added.
    virtual double AddWorkRows(
        Tedge &work, int level, const QString &prefix, const TPosition2D &point, TGanttRowsPass &pass)
        = 0;
    // The work whose bar lies under the point, with its row index.
    virtual Tedge *GetWorkAtPoint(
        const Tpertgra &document, const TPosition2D &point, int &row, const TPertDrawMode &mode) const = 0;
    // The work of the row whose bar spans x.
    virtual Tedge *GetWorkInRowAtX(const Tpertgra &document, double x, int row) const = 0;
    // Start and end x of the work's bar on the row from x0.
    virtual void GetBarXRange(const Tpertgra &document, const Tedge &work, const TGanttEdgeRow &row, double x0,
        double &x1, double &x2) const = 0;
};
