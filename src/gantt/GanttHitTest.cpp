/*
 * Turns points on the chart into rows, bars and cells, keeps the list of selected works, and
 * passes row moves on to the order edits. Most lookups start at GetRowIndexAtPoint, which checks x
 * against the chart's span and leaves y to GetRowIndexAtY; the index then leads to the row, its
 * chain of segments and their bar rectangles. A miss travels as -1 or null, so callers test the
 * result before using it. Selection works on whole chains: choosing a row adds its work together
 * with the following segments. Moves are validated here against the current rows, while the change
 * itself is made by TGanttOrderEdits.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "gantt/GanttOrderEdits.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <algorithm>
#include <cmath>

namespace {

// Bars narrower or lower than this are hit within half of it of their centre.
constexpr double MinHitSize = 4.0;

bool WithinHalf(double value, double centre, double size)
{
    // A bar from 10 to 11 has centre 10.5 and size 1, raised to 4, so it is hit from 8.5 to 12.5,
    // both ends included. A negative size is raised in the same way.
    size = std::max(size, MinHitSize);
    return centre - size / 2.0 <= value && value <= centre + size / 2.0;
}

// The x of day 0 of the time axis for the bars, screen pixels.
double BarOffset(const Tpertgra &document)
{
    // The origin is aligned while still in millimetres; only the aligned value becomes pixels.
    return MmToScreenPixels(document.AlignToScaleStart(document.GetLeftOriginMm()));
}

// The row's work and its following segments; the chain walk stops at a work met twice.
std::vector<Tedge *> ChainOf(Tedge *work)
{
    std::vector<Tedge *> chain;
    if (!work)
        return chain;
    work->CollectSegments(chain);
    // When the walk collects nothing, the work stands alone, so callers can loop over the chain
    // without a special case for it.
    if (chain.empty())
        chain.push_back(work);
    return chain;
}

// The row of a non-negative index; null otherwise.
const TGanttEdgeRow *RowOf(const Tgantt &chart, int index)
{
    return index >= 0 ? chart.GetRow(index) : nullptr;
}

} // namespace

Tedge *Tgantt::GetRowWork(int index) const
{
    const TGanttEdgeRow *row = GetRow(index);
    return row ? row->work : nullptr;
}

double Tgantt::GetRowsBottom() const
{
    // Takes the last row's top plus its height, so a top of 100 and a height of 20 give 120.
    // Without rows the result is -1, and the last row is not looked up.
    const int count = rows.GetCount();
    if (count == 0)
        return -1.0;
    const TGanttEdgeRow *last = GetRow(count - 1);
    return last->position.y + last->GetHeight();
}

int Tgantt::GetRowIndexAtY(double y) const
{
    // A y above the first row is refused here; the row list is asked only about y at or below that
    // row's top.
    if (rows.GetCount() == 0 || y < GetRow(0)->position.y)
        return -1;
    return rows.GetRowIndexAtY(y);
}

int Tgantt::GetRowIndexAtPoint(const Tpertgra &document, const TPosition2D &point) const
{
    // Both limits are inclusive: a point exactly on originX or on the finish x still counts as
    // inside.
    if (rows.GetCount() == 0 || point.x < originX || point.x > document.GetFinishXDevice(document.GetLeftOriginMm()))
        return -1;
    return GetRowIndexAtY(point.y);
}

int Tgantt::HitRowAtY(double y, double &offset) const
{
    // Returns -1 above the rows or without rows, and -2 below them. The offset is written only on
    // a hit, so callers must not read it after a negative result.
    if (rows.GetCount() == 0)
        return -1;
    double top = GetRow(0)->position.y;
    if (y < top)
        return -1;
    if (y > GetRowsBottom())
        return -2;
    // The top is summed from the row heights, starting at the first row's position. With a first
    // top of 100 and heights 20 and 30, y = 125 misses row 0, the top becomes 120, and row 1 is
    // hit with offset 5.
    for (int i = 0; i < rows.GetCount(); ++i) {
        const TGanttEdgeRow *row = GetRow(i);
        if (row->ContainsY(top, y)) {
            offset = y - top;
            return i;
        }
        top += row->GetHeight();
    }
    return -2;
}

int Tgantt::GetRowEdgeAtPoint(int index, const TPosition2D &point, double tolerance) const
{
    const TGanttEdgeRow *row = GetRow(index);
    return row ? row->HitTestEdge(point, tolerance) : -1;
}

int Tgantt::GetRowIndexOfEdge(const Tedge *work) const
{
    // Compares whole chains, so a later segment of a split work also finds its row. Each chain is
    // rebuilt on every call, which makes this a full scan when the work is absent.
    for (int i = 0; i < rows.GetCount(); ++i)
        for (const Tedge *segment : ChainOf(GetRow(i)->work))
            if (segment == work)
                return i;
    return -1;
}

int Tgantt::GetRowIndexAtColumnKind(const Tpertgra &document, int kind, const TPosition2D &point) const
{
    int left = 0, width = 0;
    // The column test comes first and also guards the index into columns; left and width are
    // filled only because the call requires them.
    const int column = GetColumnAtPoint(left, width, document, point);
    if (column < 0 || columns[std::size_t(column)].GetKind() != kind)
        return -1;
    return GetRowIndexAtPoint(document, point);
}

Tpertgra &Tgantt::GetOwnerDocumentOfRow(Tpertgra &document, int index) const
{
    const TGanttEdgeRow *row = GetRow(index);
    // A row lies in a sub-plan when its parent edge has one; rows without such a parent belong to
    // the document passed in. The result is a reference to an existing document, not a copy.
    const Tedge *parent = row ? row->GetParentEdge() : nullptr;
    if (parent && parent->GetSubplan())
        return *parent->GetSubplan();
    return document;
}

Tpertgra &Tgantt::GetOwnerDocumentAtPoint(Tpertgra &document, const TPosition2D &point) const
{
    return GetOwnerDocumentOfRow(document, GetRowIndexAtPoint(document, point));
}

Tedge *Tgantt::GetWorkInRowAtX(const Tpertgra &document, double x, int index) const
{
    const TGanttEdgeRow *row = RowOf(*this, index);
    if (!row)
        return nullptr;
    const TGanttBarServices &bars = document;
    const double offset = BarOffset(document);
    // Only x is compared, so any height within the row counts. Where the widened ranges of two
    // short bars overlap, the segment earlier in the chain wins.
    for (Tedge *segment : ChainOf(row->work)) {
        double x1 = 0.0, x2 = 0.0;
        segment->GetGanttBarXRange(bars, *row, offset, x1, x2);
        if (WithinHalf(x, (x1 + x2) * 0.5, x2 - x1))
            return segment;
    }
    return nullptr;
}

Tedge *Tgantt::GetWorkInRowAtPoint(
    const TPertDrawMode &mode, const Tpertgra &document, const TPosition2D &point, int index) const
{
    const TGanttEdgeRow *row = RowOf(*this, index);
    if (!row)
        return nullptr;
    const TGanttBarServices &bars = document;
    const double offset = BarOffset(document);
    for (Tedge *segment : ChainOf(row->work)) {
        TPosition2D a, b;
        // Each segment is measured on its own side of the row, and the point must then fit in both
        // x and y. The minimum size applies to each axis separately, so a long but very low bar is
        // still easy to hit.
        segment->GetGanttBarRect(bars, *row, offset, row->GetSegmentSide(segment), mode, a, b);
        if (WithinHalf(point.x, (a.x + b.x) * 0.5, b.x - a.x) && WithinHalf(point.y, (a.y + b.y) * 0.5, b.y - a.y))
            return segment;
    }
    return nullptr;
}

Tedge *Tgantt::GetWorkAtPoint(
    const Tpertgra &document, const TPosition2D &point, int &index, const TPertDrawMode &mode) const
{
    // The row index is handed back even when no bar is hit, so a null result with a non-negative
    // index means empty space inside a row.
    index = GetRowIndexAtPoint(document, point);
    return GetWorkInRowAtPoint(mode, document, point, index);
}

Tedge *Tgantt::GetRowWorkAtPoint(const Tpertgra &document, const TPosition2D &point) const
{
    return GetRowWork(GetRowIndexAtPoint(document, point));
}

Tedge *Tgantt::GetWorkAtCell(
    int kind, const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const
{
    const int index = GetRowIndexAtPoint(document, point);
    if (index < 0)
        return nullptr;
    int left = 0, width = 0;
    const int column = GetColumnAtPoint(left, width, document, point);
    if (column < 0 || columns[std::size_t(column)].GetKind() != kind)
        return nullptr;
    const TGanttEdgeRow *row = GetRow(index);
    const TGanttCell *cell = row->GetCell(column);
    // The left edge found by the column lookup is needed here to place the cell's prefix. A hit
    // gives the row's own work, never a later segment.
    if (cell && cell->HitTestPrefix(left, document.GetGanttSet().GetActualGantt(), point, mode))
        return row->work;
    return nullptr;
}

Tedge *Tgantt::GetWorkAtPinnedCell(
    int kind, const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const
{
    // Only y selects the row, without the chart's x limits; the horizontal test is left to each
    // pinned cell.
    const int index = GetRowIndexAtY(point.y);
    if (index < 0)
        return nullptr;
    const bool twoLines = document.GetGanttSet().GetActualGantt();
    // Each pinned cell's marker sits at the cell's own left edge.
    for (const TGanttCell &cell : rows.fixedCells)
        if (cell.column.kind == kind && cell.HitTestPrefix(int(cell.position.x), twoLines, point, mode))
            return GetRowWork(index);
    return nullptr;
}

std::vector<int> Tgantt::GetRowsInRect(
    const Tpertgra &document, const TPosition2D &corner, const TPosition2D &opposite) const
{
    // The corners may come in any order, so a drag upwards or to the left gives the same rows as
    // its reverse.
    double left = std::min(corner.x, opposite.x);
    double right = std::max(corner.x, opposite.x);
    double top = std::min(corner.y, opposite.y);
    double bottom = std::max(corner.y, opposite.y);
    if (rows.GetCount() == 0 || right < originX)
        return {};
    // Clipping pulls corners outside the chart onto its edges: with the first row at 100, a drag
    // from y = 50 starts at 100.
    left = std::max(left, double(originX));
    top = std::max(top, GetRow(0)->position.y);
    right = std::min(right, document.GetProjectEndX());
    bottom = std::min(bottom, GetRowsBottom());
    const int first = GetRowIndexAtPoint(document, TPosition2D(left, top));
    const int last = GetRowIndexAtPoint(document, TPosition2D(right, bottom));
    std::vector<int> found;
    // A rectangle wholly above the rows keeps its bottom there, so last is -1 and the list stays
    // empty.
    if (first < 0 || last < 0)
        return found;
    for (int i = first; i <= last; ++i)
        found.push_back(i);
    return found;
}

void Tgantt::AddToSelection(Tedge *work)
{
    // Keeps each work in the selection at most once, which lets RemoveFromSelection stop at the
    // first match.
    if (std::find(selection.begin(), selection.end(), work) == selection.end())
        selection.push_back(work);
}

void Tgantt::RemoveFromSelection(const std::vector<Tedge *> &works)
{
    for (Tedge *work : works) {
        const auto found = std::find(selection.begin(), selection.end(), work);
        if (found != selection.end())
            selection.erase(found);
        // The current work is cleared even if it was not in the selection, so it cannot stay on a
        // removed work. The works themselves are not deleted.
        if (work == currentWork)
            currentWork = nullptr;
    }
}

void Tgantt::AddRowsToSelection(const std::vector<TGanttEdgeRow *> &chosen, Tedge *current)
{
    // Extends the existing selection, skipping null rows; the current work is replaced even when
    // the new one is null.
    for (const TGanttEdgeRow *row : chosen)
        if (row)
            for (Tedge *segment : ChainOf(row->work))
                AddToSelection(segment);
    currentWork = current;
}

namespace {

std::vector<TGanttEdgeRow *> RowsAt(const Tgantt &chart, const std::vector<int> &indexes)
{
    // Indexes without a row are dropped, so the result can be shorter than the input.
    std::vector<TGanttEdgeRow *> found;
    for (int index : indexes)
        if (TGanttEdgeRow *row = chart.GetRow(index))
            found.push_back(row);
    return found;
}

} // namespace

void Tgantt::AddRowsByIndexToSelection(const std::vector<int> &indexes, Tedge *current)
{
    AddRowsToSelection(RowsAt(*this, indexes), current);
}

void Tgantt::SetSelectedRows(const std::vector<TGanttEdgeRow *> &chosen, Tedge *current)
{
    // Unlike AddRowsToSelection, this starts from an empty selection.
    ClearSelection();
    for (const TGanttEdgeRow *row : chosen)
        if (row)
            for (Tedge *segment : ChainOf(row->work))
                if (std::find(selection.begin(), selection.end(), segment) == selection.end())
                    selection.push_back(segment);
    currentWork = current;
}

void Tgantt::SelectRowsByIndex(const std::vector<int> &indexes, Tedge *current)
{
    SetSelectedRows(RowsAt(*this, indexes), current);
}

std::vector<int> Tgantt::GetSelectedRowIndexes() const
{
    std::vector<int> indexes;
    // The indexes follow the order of selection, not the order of rows; works without a row are
    // left out.
    for (const Tedge *work : selection) {
        const int index = rows.IndexOfEdge(work);
        if (index >= 0)
            indexes.push_back(index);
    }
    return indexes;
}

TGanttEdgeRow *Tgantt::GetMoveTarget(int index, int &placement) const
{
    // Placement 1 means before the returned row, 0 after it. Target -1 therefore becomes "before
    // row 0", and an expanded sub-plan at index 4 becomes "before row 5", directly below its
    // heading row.
    if (index == -1) {
        placement = 1;
        return GetRow(0);
    }
    const Tedge *work = GetRowWork(index);
    if (work && work->GetSubplan() && work->GetExpanded() == 1) {
        placement = 1;
        return GetRow(index + 1);
    }
    placement = 0;
    return GetRow(index);
}

int Tgantt::MoveRowsTo(Tpertgra &document, const std::vector<int> &indexes, int target,
    std::vector<Tedge *> &movedWorks, TGanttOrderEdits &edits)
{
    const int count = rows.GetCount();
    if (target < -1 || target >= count || indexes.empty())
        return 0;
    // One bad index refuses the whole move before anything changes. A row cannot be moved onto
    // itself or into its own subtree.
    for (int index : indexes)
        if (index < 0 || index >= count || index == target || rows.IsInSubtree(index, target))
            return 0;
    std::vector<TGanttEdgeRow *> moved;
    rows.GetTopLevelRows(indexes, moved);
    int placement = 0;
    // An expanded sub-plan in the last row has no row after it to move before.
    TGanttEdgeRow *targetRow = GetMoveTarget(target, placement);
    if (!targetRow)
        return 0;
    return edits.MoveRows(document, rows, placement, moved, targetRow, movedWorks);
}

void Tgantt::MoveWorkToFront(Tpertgra &document, Tedge *work, TGanttOrderEdits &edits) const
{
    const TGanttRowServices &services = document;
    std::vector<Tedge *> works = services.CollectOrderedWorks(document, document.GetGanttSet().GetWorkClassNames());
    // The guard is needed because front() on an empty vector is undefined.
    if (!works.empty())
        edits.MoveWorkInOrder(works, work, works.front(), 1);
}

int Tgantt::MoveWorkAfter(Tpertgra &document, Tedge *work, Tedge *target, TGanttOrderEdits &edits) const
{
    const TGanttRowServices &services = document;
    std::vector<Tedge *> works = services.CollectOrderedWorks(document, document.GetGanttSet().GetWorkClassNames());
    // Placement 0 puts the work after the target, within the same ordered list that
    // MoveWorkToFront uses.
    return edits.MoveWorkInOrder(works, work, target, 0);
}
