#pragma once

#include "gantt/GanttCell.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttShowData.h"

#include <QString>
#include <QStringList>

#include <list>
#include <memory>
#include <vector>

class TRecSource;
class Tedge;

// The rows of the Gantt chart in display order, which it owns, with the cells laid
// over them: the tall merged cells of the "相同内容" columns and the cells of the
// fixed columns. Each row starts where the one before it ends; heights and y are
// screen pixels at zoom 100, page positions millimetres.
class TListGanttEdgeRow
{
public:
    TListGanttEdgeRow() = default;
    TListGanttEdgeRow(const TListGanttEdgeRow &) = delete;
    TListGanttEdgeRow &operator=(const TListGanttEdgeRow &) = delete;

    // Deletes the rows; the merged and fixed cells stay until the next layout.
    void Clear();
    void AddRow(std::unique_ptr<TGanttEdgeRow> row);
    // Copies of the other list's rows and its merged cells; the fixed cells stay.
    void Assign(const TListGanttEdgeRow &other);
    int GetCount() const { return int(rows.size()); }
    // Null outside the list.
    TGanttEdgeRow *GetRow(int index) const;
    TGanttEdgeRow *GetRowAt(int index) const { return GetRow(index); }
    double GetTotalHeight() const;
    void CopyRowsToList(std::list<TGanttEdgeRow *> &out) const;
    void CopyMergedCellsToList(std::list<TGanttCell> &out) const;

    // Search.
    // The row headed by the work; -1 for a later segment or a work without a row.
    int IndexOfEdge(const Tedge *work) const;
    // The row whose segment chain holds the work.
    TGanttEdgeRow *FindRowOfEdge(const Tedge *work) const;
    // Rows stacked from row 0's top by their heights; a border belongs to the upper row.
    int GetRowIndexAtY(double y) const;
    // The last row from `start` whose bottom lies above `yMm`, never before `start`
    // itself; -1 for a start beyond the rows.
    int GetLastRowEndingBefore(int start, double yMm) const;
    // The work of the first row from `start` named exactly `text`; `index` is left
    // alone when none is.
    Tedge *FindNextWork(const QString &text, int start, int &index) const;
    void GetWorkTexts(QStringList &texts) const;

    // Outline.
    // The row of the row's parent work, found before the row; null at the top level.
    TGanttEdgeRow *GetParentRow(const TGanttEdgeRow *row) const;
    // Each parent once, null once for top-level rows.
    void GetParentRows(const std::vector<TGanttEdgeRow *> &given, std::vector<TGanttEdgeRow *> &out) const;
    // Whether every row after a up to b is deeper than row a.
    bool IsInSubtree(int a, int b) const;
    // The rows of ascending indexes that no earlier given row holds in its subtree.
    void GetTopLevelRows(const std::vector<int> &indexes, std::vector<TGanttEdgeRow *> &out) const;

    // Layout.
    // New preset height for one row; the rows below follow its new height.
    void ResizeRow(int index, double presetHeight, double lineWidth, const std::vector<TGanttShowData> &columns);
    // Re-wraps the column from row `start` on and stacks the rows again.
    bool RewrapColumn(int start, const TGanttShowData &column, double lineWidth);
    void SetColumnPositions(double x0, const std::vector<TGanttShowData> &columns);
    void BuildMergedCells(int first, int last, const std::vector<TGanttShowData> &columns, double x0);
    void BuildFixedCells(const std::vector<TGanttShowData> &columns, int first, int last, double x);
    // Fixed columns packed side by side from x, whatever lies between them.
    void CollectFixedCells(
        const std::vector<TGanttShowData> &columns, int first, int last, double x, std::vector<TGanttCell> &out) const;
    // The cells of one column over the rows for the page output; appends to `out`.
    void GetMergedCellsOfColumn(const std::vector<TGanttShowData> &columns, const TGanttShowData &column, int first,
        int last, double x, std::vector<TGanttCell> &out) const;
    // A column's cells from top to bottom, equal cells of consecutive rows of one
    // group merged where the column asks for it.
    void CollectColumnCells(
        int first, int last, int position, const TGanttShowData &column, std::vector<TGanttCell> &out) const;

    // Dependency links.
    // Every row's links: those of each segment of its chain, in chain order.
    void BuildLinks(const TGanttSet &settings);

    // Resource Gantt chart.
    // Appends to `destination` a copy of every row under each resource its work uses,
    // with the resource's name and the work's quantity of it.
    void BuildResourceRows(TListGanttEdgeRow &destination, const std::vector<TRecSource> &resources,
        const std::vector<TGanttShowData> &columns) const;
    void GetRowsUsingResource(const TRecSource &resource, std::vector<TGanttEdgeRow *> &out) const;

    std::vector<std::unique_ptr<TGanttEdgeRow>> rows;
    std::vector<TGanttCell> mergedCells;
    std::vector<TGanttCell> fixedCells;
};
