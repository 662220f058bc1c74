// The selections of the document: the network selection of views 1, 2 and 5 and the
// Gantt chart's of view 0, set, filled by a rubber band, read and drawn; and the rows
// that go with them.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "gantt/GanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>

void Tpertgra::ClearSelection()
{
    // Both selections are emptied whatever the view, so neither keeps pointers to works that a
    // caller is about to replace.
    selection.clear();
    gantt.ClearSelection();
}

void Tpertgra::SelectWorksInRect(const TPosition2D &corner, const TPosition2D &opposite)
{
    // Outside the network views the selection stays as it was; it is emptied only past this point.
    if (!IsNetworkView(viewMode))
        return;
    // The band may be drawn towards any side, so the corners are put in order first.
    const double left = std::min(corner.x, opposite.x);
    const double right = std::max(corner.x, opposite.x);
    const double top = std::min(corner.y, opposite.y);
    const double bottom = std::max(corner.y, opposite.y);
    selection.clear();
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            TPosition2D p2, p3, p4, p5;
            work->GetLinePoints(p2, p3, p4, p5);
            // Two ranges meet when the larger left is not beyond the smaller right. For a band
            // from 10 to 20, a line from 18 to 30 passes (18 <= 20) and one from 25 to 30 fails
            // (25 > 20).
            const bool meetsX = std::max(left, std::min(p3.x, p4.x)) <= std::min(right, std::max(p3.x, p4.x));
            // A line on the top edge counts and one on the bottom edge does not. A band without
            // height, as from a click, can take only lines at its own y.
            const bool withinY = (p3.y > top && p3.y < bottom) || SameDouble(p3.y, top, 6);
            if (!meetsX || !withinY)
                continue;
            // Kept by row; within a row the critical works come first, the last found
            // ahead of the earlier ones.
            const bool critical = work->IsCritical();
            // Walks back from the end to keep the list sorted. With rows 1, 2, 2 present, a
            // critical work of row 2 lands right after row 1, and an ordinary one goes to the end.
            auto place = selection.end();
            while (place != selection.begin()) {
                const Tedge *before = *(place - 1);
                if (before->GetRow() > work->GetRow() || (critical && before->GetRow() == work->GetRow()))
                    --place;
                else
                    break;
            }
            selection.insert(place, work);
        }
}

std::vector<Tedge *> Tpertgra::GetSelectedWorks() const
{
    if (viewMode != TViewMode::Gantt)
        return selection;
    std::vector<Tedge *> works;
    // A row names one work, and the pieces of its chain from there on are added with it; rows
    // without a work add nothing.
    for (const int index : gantt.GetSelectedRowIndexes())
        if (Tedge *work = gantt.GetRowWork(index))
            for (Tedge *piece : work->GetSegmentsFromHere())
                works.push_back(piece);
    return works;
}

void Tpertgra::GetSelectedWorksList(std::vector<Tedge *> &out) const
{
    const std::vector<Tedge *> works = GetSelectedWorks();
    // Appends, so whatever the caller already has in the list stays.
    out.insert(out.end(), works.begin(), works.end());
}

void Tpertgra::SetSelection(const std::vector<Tedge *> &works)
{
    if (viewMode == TViewMode::Gantt)
        gantt.selection = works;
    else
        selection = works;
}

void Tpertgra::AddToSelection(Tedge *work)
{
    // Goes to the network selection in every view and without a duplicate test.
    selection.push_back(work);
}

void Tpertgra::RemoveFromSelection(const std::vector<Tedge *> &works)
{
    for (const Tedge *work : works) {
        const auto found = std::find(selection.begin(), selection.end(), work);
        // Removes one entry per work listed, so a work that was added twice stays in once.
        if (found != selection.end())
            selection.erase(found);
    }
    gantt.RemoveFromSelection(works);
}

bool Tpertgra::IsSelected(const Tedge *work) const
{
    // Reads the network selection only, even while the Gantt chart is shown.
    return std::find(selection.begin(), selection.end(), work) != selection.end();
}

Tedge *Tpertgra::GetCurrentSummaryWork() const
{
    const std::vector<Tedge *> selected = GetSelectedWorks();
    EnsureGanttRows();
    // With nothing selected the first row stands in. A work that has a sub-plan or members is its
    // own answer; for others the parent of its row is given, or null when it has no row.
    Tedge *work = selected.empty() ? gantt.GetRowWork(0) : selected.front();
    if (work == nullptr || work->HasSubplanWorks() || work->HasMembers())
        return work;
    const TGanttEdgeRow *row = gantt.rows.FindRowOfEdge(work);
    return row ? row->GetParentEdge() : nullptr;
}

void Tpertgra::DrawSelection(const TPertDrawMode &mode) const
{
    switch (viewMode) {
    case TViewMode::ResourceChart:
    case TViewMode::SingleCodeNetwork:
    case TViewMode::SlopeChart:
    case TViewMode::ManagementCurve:
        return;
    case TViewMode::Gantt:
        gantt.DrawSelection(*this, mode);
        return;
    // The remaining views draw the network selection; null entries are passed over.
    default:
        for (const Tedge *work : selection)
            if (work)
                work->DrawNetworkSelection(*this, 0.0, mode);
    }
}

double Tpertgra::GetTopRowYOfWorks(const std::vector<Tedge *> &works) const
{
    // On an empty list min_element returns the end, which must not be dereferenced below.
    if (works.empty())
        return 0.0;
    // Row y grows with the row: the top one is the smallest row's.
    const auto top = std::min_element(
        works.begin(), works.end(), [](const Tedge *a, const Tedge *b) { return a->GetRow() < b->GetRow(); });
    return GetRowYOfWork(**top);
}

double Tpertgra::GetSelectionTopRowY() const
{
    return GetTopRowYOfWorks(selection);
}

int Tpertgra::RowAtY(double y) const
{
    // A y between two row lines goes to the lower row: with origin 0 and row height 10, y 25 gives
    // 2.5 and so row 3, while y 20 gives row 2. Anything above the first row is raised to
    // StartRow.
    return std::max(int(std::ceil(RowsBelowTop(y))), GetShowStyle().StartRow);
}

double Tpertgra::RowsBelowTop(double y) const
{
    const double rows = (y - GetTopOrigin()) / GetRowHeight();
    // Row lines lie at the top origin plus whole rows; the division may miss them by a hair.
    const double nearest = std::round(rows);
    // Matters for the rounding up in RowAtY: 3.0000000001 would otherwise become row 4.
    return SameDouble(rows, nearest, 9) ? nearest : rows;
}

void Tpertgra::RemoveFromNetworkSelection(const std::vector<Tedge *> &works)
{
    // Unlike RemoveFromSelection, this leaves the Gantt chart's selection as it is.
    for (const Tedge *work : works) {
        const auto found = std::find(selection.begin(), selection.end(), work);
        if (found != selection.end())
            selection.erase(found);
    }
}
