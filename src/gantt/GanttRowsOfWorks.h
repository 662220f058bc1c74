#pragma once

#include <unordered_map>

class TGanttEdgeRow;
class TListGanttEdgeRow;
class Tedge;

// The rows of a Gantt row list by the works they show, built once for a walk over
// the rows that asks for many works' rows: each row's work and the later segments of
// its chain lead to the first row that shows them, the row
// TListGanttEdgeRow::FindRowOfEdge finds by a walk over all rows. It links rows it
// does not own; the list and its works' chains must not change while it is asked.
class TGanttRowsOfWorks
{
public:
    explicit TGanttRowsOfWorks(const TListGanttEdgeRow &rows);

    // Null for no work and for a work no row shows.
    TGanttEdgeRow *Find(const Tedge *work) const;

private:
    std::unordered_map<const Tedge *, TGanttEdgeRow *> m_rows;
};
