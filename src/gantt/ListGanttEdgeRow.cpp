/*
 * Keeps the chart's rows in display order and derives from that order what depends on neighbouring
 * rows: y positions by adding up heights, parents and subtrees from works and levels, merged cells
 * from runs of consecutive rows. Searches hand out raw pointers to rows that the list still owns.
 * The merged, fixed and page cells take one path: AppendColumnCells has CollectColumnCells gather
 * a column's cells, then moves them to the column's x. Cells are stored as copies, so after rows
 * change in height or position the cell lists have to be built again.
 */
#include "gantt/ListGanttEdgeRow.h"

#include "foundation/LcDrawConvert.h"
#include "gantt/GanttRowsOfWorks.h"
#include "model/GanttColumnList.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"

#include <algorithm>

namespace {

// A column's cells over the rows, moved to the column's x, appended to `out`.
void AppendColumnCells(const TListGanttEdgeRow &list, int first, int last, int position, const TGanttShowData &column,
    double x, std::vector<TGanttCell> &out)
{
    // A vector of its own, so that SetX moves just this column's cells and the merging in
    // CollectColumnCells starts from nothing, not from another column's cells already in `out`.
    std::vector<TGanttCell> cells;
    list.CollectColumnCells(first, last, position, column, cells);
    for (TGanttCell &cell : cells) {
        cell.SetX(x, column);
        out.push_back(cell);
    }
}

} // namespace

void TListGanttEdgeRow::Clear()
{
    // Pointers obtained from GetRow or the searches dangle from here on, so a selection or link
    // that holds rows must be dropped or rebuilt by its owner.
    rows.clear();
}

void TListGanttEdgeRow::AddRow(std::unique_ptr<TGanttEdgeRow> row)
{
    // A null row is dropped, because the loops over the rows dereference each one unchecked.
    if (row)
        rows.push_back(std::move(row));
}

void TListGanttEdgeRow::Assign(const TListGanttEdgeRow &other)
{
    // Clearing first would copy the list from nothing.
    if (&other == this)
        return;
    Clear();
    // Each row is copied into a new object, so both lists can be changed or cleared independently.
    for (const std::unique_ptr<TGanttEdgeRow> &row : other.rows)
        rows.push_back(std::make_unique<TGanttEdgeRow>(*row));
    mergedCells = other.mergedCells;
}

TGanttEdgeRow *TListGanttEdgeRow::GetRow(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return rows[size_t(index)].get();
}

double TListGanttEdgeRow::GetTotalHeight() const
{
    double total = 0.0;
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows)
        total += row->GetHeight();
    return total;
}

void TListGanttEdgeRow::BuildLinks(const TGanttSet &settings)
{
    std::list<TGanttEdgeRow *> ordered;
    CopyRowsToList(ordered);
    // Built once before the walk, so that GetGanttLinks can look up rows by hash. The index holds
    // raw row pointers, so no row may be added or removed until the loop ends.
    const TGanttRowsOfWorks rowsOfWorks(*this);
    for (TGanttEdgeRow *row : ordered) {
        std::vector<TGanttlogPos> links;
        if (row->work)
            for (Tedge *segment : row->work->GetSegmentsFromHere()) {
                const std::vector<TGanttlogPos> more = segment->GetGanttLinks(rowsOfWorks, settings);
                links.insert(links.end(), more.begin(), more.end());
            }
        // Called with an empty list too, so that a row without a work does not keep the links of
        // an earlier build.
        row->SetLinks(links);
    }
}

void TListGanttEdgeRow::CopyRowsToList(std::list<TGanttEdgeRow *> &out) const
{
    out.clear();
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows)
        out.push_back(row.get());
}

void TListGanttEdgeRow::CopyMergedCellsToList(std::list<TGanttCell> &out) const
{
    out.assign(mergedCells.begin(), mergedCells.end());
}

int TListGanttEdgeRow::IndexOfEdge(const Tedge *work) const
{
    // Compares the rows' own works only and does not turn null away: a null work matches the first
    // row that has no work.
    for (int i = 0; i < GetCount(); ++i)
        if (rows[size_t(i)]->work == work)
            return i;
    return -1;
}

TGanttEdgeRow *TListGanttEdgeRow::FindRowOfEdge(const Tedge *work) const
{
    if (!work)
        return nullptr;
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows) {
        if (row->work == work)
            return row.get();
        // The row's own work was compared above, so a chain vector is worth building only when a
        // further segment follows.
        if (!row->work || !row->work->GetNextSegment())
            continue;
        const std::vector<Tedge *> chain = row->work->GetSegmentsFromHere();
        if (std::find(chain.begin(), chain.end(), work) != chain.end())
            return row.get();
    }
    return nullptr;
}

int TListGanttEdgeRow::GetRowIndexAtY(double y) const
{
    if (rows.empty())
        return -1;
    // Only row 0's stored y is used; the tops of the others come from adding up heights. With row
    // 0 at 100 and heights of 20 and 30, y = 125 lies past the first row's bottom at 120 and falls
    // into the second, giving 1.
    double top = rows.front()->position.y;
    for (int i = 0; i < GetCount(); ++i) {
        const TGanttEdgeRow &row = *rows[size_t(i)];
        if (row.ContainsY(top, y))
            return i;
        top += row.GetHeight();
    }
    return -1;
}

int TListGanttEdgeRow::GetLastRowEndingBefore(int start, double yMm) const
{
    const int count = GetCount();
    if (start >= count)
        return -1;
    const int first = std::max(start, 0);
    int result = 0;
    // Stops at the first row that reaches yMm, which relies on bottoms growing down the list. With
    // start 3, bottoms of 100, 150 and 210 and a limit of 200 the result is 4. If row 3 itself
    // ends at 250, the loop never runs and result stays 0, which the maximum below lifts to 3.
    for (int i = first; i < count && rows[size_t(i)]->GetBottomY() < yMm; ++i)
        result = i;
    // A row taller than the page still fills a page of its own, so paging moves on.
    return std::max(result, first);
}

Tedge *TListGanttEdgeRow::FindNextWork(const QString &text, int start, int &index) const
{
    // Row `start` itself is tested, so a caller that continues a search passes the last found
    // index plus 1. A negative start searches from the top.
    for (int i = std::max(start, 0); i < GetCount(); ++i) {
        Tedge *work = rows[size_t(i)]->work;
        if (work && work->HasName(text)) {
            index = i;
            return work;
        }
    }
    return nullptr;
}

void TListGanttEdgeRow::GetWorkTexts(QStringList &texts) const
{
    // A row without a work adds an empty text, so the appended texts stay in step with the row
    // indexes.
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows)
        texts.append(row->work ? row->work->GetWorkName() : QString());
}

TGanttEdgeRow *TListGanttEdgeRow::GetParentRow(const TGanttEdgeRow *row) const
{
    const Tedge *parent = row ? row->GetParentEdge() : nullptr;
    if (!parent)
        return nullptr;
    for (const std::unique_ptr<TGanttEdgeRow> &candidate : rows) {
        // A parent stands above its children, so reaching the row itself ends the search; a parent
        // work listed further down counts as not found.
        if (candidate.get() == row)
            return nullptr;
        if (candidate->work == parent)
            return candidate.get();
    }
    return nullptr;
}

void TListGanttEdgeRow::GetParentRows(
    const std::vector<TGanttEdgeRow *> &given, std::vector<TGanttEdgeRow *> &out) const
{
    for (const TGanttEdgeRow *row : given) {
        TGanttEdgeRow *parent = GetParentRow(row);
        // What `out` held before the call counts as well, so several calls can gather into one
        // vector without doubling a parent.
        if (std::find(out.begin(), out.end(), parent) == out.end())
            out.push_back(parent);
    }
}

bool TListGanttEdgeRow::IsInSubtree(int a, int b) const
{
    if (b <= a || a < 0 || b >= GetCount())
        return false;
    const int level = rows[size_t(a)]->level;
    // The first row at row a's level or above it closes the subtree. With levels 0, 1, 2, 1, 0,
    // row 3 is in row 0's subtree but not in row 1's, since its level 1 is not deeper than 1; row
    // 4 is in neither. A row is not in its own subtree.
    for (int j = a + 1; j < GetCount(); ++j) {
        if (rows[size_t(j)]->level <= level)
            return false;
        if (j == b)
            return true;
    }
    return false;
}

void TListGanttEdgeRow::GetTopLevelRows(const std::vector<int> &indexes, std::vector<TGanttEdgeRow *> &out) const
{
    size_t i = 0;
    while (i < indexes.size()) {
        out.push_back(GetRow(indexes[i]));
        // Skips the given indexes that the row just pushed covers. With levels 0, 1, 2, 1, 0 and
        // indexes 0, 2, 3, 4, row 0 swallows 2 and 3, and row 4 is pushed next. The skipping looks
        // only at the indexes directly following, hence the need for ascending order. An index
        // outside the list pushes null.
        size_t j = i + 1;
        while (j < indexes.size() && IsInSubtree(indexes[i], indexes[j]))
            ++j;
        i = j;
    }
}

void TListGanttEdgeRow::ResizeRow(
    int index, double presetHeight, double lineWidth, const std::vector<TGanttShowData> &columns)
{
    TGanttEdgeRow *row = GetRow(index);
    if (!row)
        return;
    row->presetHeight = presetHeight;
    // One line width above and one below the name cell: a cell height of 18 and a line width of 1
    // ask for 20.
    row->SetHeight(2.0 * lineWidth + row->GetNameCellHeight(columns));
    // The height is read back from the row, so the rows below follow what SetHeight really left.
    double y = row->position.y + row->GetHeight();
    for (size_t i = size_t(index) + 1; i < rows.size(); ++i) {
        rows[i]->SetY(y);
        y = rows[i]->position.y + rows[i]->GetHeight();
    }
}

bool TListGanttEdgeRow::RewrapColumn(int start, const TGanttShowData &column, double lineWidth)
{
    const TGanttEdgeRow *first = GetRow(start);
    if (!first)
        return false;
    double y = first->position.y;
    for (size_t i = size_t(start); i < rows.size(); ++i) {
        rows[i]->SetY(y);
        rows[i]->RewrapColumn(column, lineWidth);
        // Taken after the re-wrap, which can change this row's height; computed earlier, the next
        // row would overlap it or leave a gap.
        y = rows[i]->position.y + rows[i]->GetHeight();
    }
    return true;
}

void TListGanttEdgeRow::SetColumnPositions(double x0, const std::vector<TGanttShowData> &columns)
{
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows)
        row->SetColumnPositions(x0, columns);
}

void TListGanttEdgeRow::CollectColumnCells(
    int first, int last, int position, const TGanttShowData &column, std::vector<TGanttCell> &out) const
{
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    const TGanttEdgeRow *top = GetRow(first);
    // The first row of the range speaks for all: if it has no cell at this position, nothing is
    // collected.
    if (!top || !top->GetCell(position))
        return;
    for (int r = first; r <= last; ++r) {
        const std::vector<TGanttCell> cells = rows[size_t(r)]->GetColumnCells(position, column);
        // A run of equal cells that began above `first` starts anew here, so a page shows its own
        // merged cell from its top row. Testing r == first before the merge check also keeps the
        // index r - 1 from going below 0 when the range starts at row 0.
        if (r == first || TGanttEdgeRow::CanMergeWith(rows[size_t(r) - 1].get(), rows[size_t(r)].get(), column))
            AppendMergedCells(out, cells);
        else
            out.insert(out.end(), cells.begin(), cells.end());
    }
}

void TListGanttEdgeRow::BuildMergedCells(int first, int last, const std::vector<TGanttShowData> &columns, double x0)
{
    // Cleared before the empty check, so that a list without rows does not keep the cells of an
    // earlier layout.
    mergedCells.clear();
    if (rows.empty())
        return;
    double x = x0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TGanttShowData &column = columns[i];
        if (!column.shown)
            continue;
        if (column.mergeSame)
            AppendColumnCells(*this, first, last, int(i), column, x, mergedCells);
        // Every shown column moves x on, merged or not, so that merged cells lie over their own
        // column. With widths of 30 and 20 mm and only the second merged, its cells start 30 mm,
        // in pixels, right of x0. Hidden columns take no room but still count in i, which is the
        // cell position within a row.
        x += MmToScreenPixels(column.width);
    }
}

void TListGanttEdgeRow::BuildFixedCells(const std::vector<TGanttShowData> &columns, int first, int last, double x)
{
    // CollectFixedCells appends, so the old cells have to go first.
    fixedCells.clear();
    CollectFixedCells(columns, first, last, x, fixedCells);
}

void TListGanttEdgeRow::CollectFixedCells(
    const std::vector<TGanttShowData> &columns, int first, int last, double x, std::vector<TGanttCell> &out) const
{
    if (rows.empty())
        return;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TGanttShowData &column = columns[i];
        if (!column.shown || !column.fixed)
            continue;
        AppendColumnCells(*this, first, last, int(i), column, x, out);
        x += MmToScreenPixels(column.width);
    }
}

void TListGanttEdgeRow::GetMergedCellsOfColumn(const std::vector<TGanttShowData> &columns, const TGanttShowData &column,
    int first, int last, double x, std::vector<TGanttCell> &out) const
{
    if (rows.empty())
        return;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].IsSameColumn(column))
            continue;
        AppendColumnCells(*this, first, last, int(i), column, x, out);
        // Should the list hold the column twice, the second set of cells goes one column width
        // further right.
        x += MmToScreenPixels(column.width);
    }
}

void TListGanttEdgeRow::BuildResourceRows(TListGanttEdgeRow &destination, const std::vector<TRecSource> &resources,
    const std::vector<TGanttShowData> &columns) const
{
    if (rows.empty())
        return;
    // New rows go below those already there: with the destination's first row at 100 and a total
    // height of 60, the next starts at 160. An empty destination takes over the top of this list's
    // first row.
    double y = destination.GetCount() > 0 ? destination.rows.front()->position.y : rows.front()->position.y;
    y += destination.GetTotalHeight();
    const TGanttColIden groupColumn(TColumnKind(21), 0);
    const TGanttColIden valueColumn(TColumnKind(26), 0);
    const int groupPosition = IndexOfColumn(columns, groupColumn);
    const double groupWidth = GetColumnWidth(columns, groupColumn);
    const int valuePosition = IndexOfColumn(columns, valueColumn);
    const double valueWidth = GetColumnWidth(columns, valueColumn);
    for (const TRecSource &resource : resources) {
        std::vector<TGanttEdgeRow *> users;
        GetRowsUsingResource(resource, users);
        for (size_t j = 0; j < users.size(); ++j) {
            // A copy, because the cell texts, y and separator set below belong to this resource
            // alone; a work that uses two resources gets two rows.
            auto row = std::make_unique<TGanttEdgeRow>(*users[j]);
            const double quantity = row->work ? row->work->GetResourceQuantity(resource) : 0.0;
            row->SetCellText(groupPosition, groupWidth, resource.name);
            // The shortest general form, whatever the locale.
            row->SetCellText(valuePosition, valueWidth, QString::number(quantity, 'g', 15));
            row->SetY(y);
            // Marks where a new resource begins. The very first row of the destination has nothing
            // above it and gets no separator.
            if (j == 0 && destination.GetCount() > 0)
                row->separator = true;
            y += row->GetHeight();
            destination.AddRow(std::move(row));
        }
    }
}

void TListGanttEdgeRow::GetRowsUsingResource(const TRecSource &resource, std::vector<TGanttEdgeRow *> &out) const
{
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows)
        if (row->work && row->work->UsesResource(resource))
            out.push_back(row.get());
}
