/*
 * Indexes a row list by work in one pass, so that each later question costs a hash lookup instead
 * of a walk over the rows.
 */
#include "gantt/GanttRowsOfWorks.h"

#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"

TGanttRowsOfWorks::TGanttRowsOfWorks(const TListGanttEdgeRow &rows)
{
    m_rows.reserve(rows.rows.size());
    // The first row that shows a work keeps it.
    for (const std::unique_ptr<TGanttEdgeRow> &row : rows.rows) {
        Tedge *work = row->work;
        if (!work)
            continue;
        m_rows.try_emplace(work, row.get());
        // A work without a next segment is entered above already, so no chain vector is built for
        // it.
        if (work->GetNextSegment())
            for (const Tedge *segment : work->GetSegmentsFromHere())
                m_rows.try_emplace(segment, row.get());
    }
}

TGanttEdgeRow *TGanttRowsOfWorks::Find(const Tedge *work) const
{
    const auto found = m_rows.find(work);
    return work && found != m_rows.end() ? found->second : nullptr;
}
