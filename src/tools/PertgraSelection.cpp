// The network selection of the document: emptied with the Gantt selection, filled by
// a rubber band, read as a list of works.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>

void Tpertgra::ClearSelection()
{
    selection.clear();
    gantt.ClearSelection();
}

void Tpertgra::SelectWorksInRect(const TPosition2D &corner, const TPosition2D &opposite)
{
    if (viewMode != 1 && viewMode != 2 && viewMode != 5)
        return;
    const double left = std::min(corner.x, opposite.x);
    const double right = std::max(corner.x, opposite.x);
    const double top = std::min(corner.y, opposite.y);
    const double bottom = std::max(corner.y, opposite.y);
    selection.clear();
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            TPosition2D p2, p3, p4, p5;
            work->GetLinePoints(p2, p3, p4, p5);
            const bool meetsX = std::max(left, std::min(p3.x, p4.x)) <= std::min(right, std::max(p3.x, p4.x));
            const bool withinY = (p3.y > top && p3.y < bottom) || SameDouble(p3.y, top, 6);
            if (!meetsX || !withinY)
                continue;
            // Kept by row; within a row the critical works come first, the last found
            // ahead of the earlier ones.
            const bool critical = work->IsCritical();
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
    if (viewMode != 0)
        return selection;
    std::vector<Tedge *> works;
    for (const int index : gantt.GetSelectedRowIndexes())
        if (Tedge *work = gantt.GetRowWork(index))
            for (Tedge *piece : work->GetSegmentsFromHere())
                works.push_back(piece);
    return works;
}

void Tpertgra::GetSelectedWorksList(std::vector<Tedge *> &out) const
{
    const std::vector<Tedge *> works = GetSelectedWorks();
    out.insert(out.end(), works.begin(), works.end());
}
