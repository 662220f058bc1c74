#pragma once

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"

#include <vector>

// Outline helpers over a laid-out Gantt chart.
namespace ganttoutline {

// A y a little below the top of the row; -1 when no row is there.
inline double RowY(const Tpertgra &document, int index)
{
    for (double y = 0.0; y < 4000.0; y += 1.0)
        if (document.GetGantt().GetRowIndexAtY(y) == index)
            return y + 3.0;
    return -1.0;
}

// The first plain top-level work gets copies of the two top-level works after it as
// its children; the chart is laid out again.
inline Tedge *MakeParentOfTwo(Tpertgra &document, std::vector<Tedge *> &children)
{
    std::vector<Tedge *> top;
    for (const auto &row : document.GetGanttRows().rows)
        if (row->work && !row->GetParentEdge())
            top.push_back(row->work);
    std::size_t at = 0;
    while (at + 2 < top.size() && (top[at]->GetSubplan() || !top[at]->CanHaveChildWorks()))
        ++at;
    Tedge *parent = top.at(at);
    TPertgraEditServices services;
    for (std::size_t source : {at + 1, at + 2})
        children.push_back(parent->AddCopyToSubplan(document, top.at(source), services));
    parent->GetSubplan()->RecalculateFromFirstVertex();
    document.Refresh();
    return parent;
}

} // namespace ganttoutline
