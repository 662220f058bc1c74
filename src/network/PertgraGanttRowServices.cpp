/*
 * Answers the Gantt row build by passing each request on to the document or to the chart it holds.
 * The document is held by reference, so it must outlive this object.
 */
#include "network/PertgraGanttRowServices.h"

#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"

const Tgantt &TPertgraGanttRowServices::GetGantt() const
{
    return m_document.GetGantt();
}

void TPertgraGanttRowServices::SetCellStyle(
    const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const
{
    m_document.GetGantt().SetCellStyle(work, column, level, cell);
}

std::vector<Tedge *> TPertgraGanttRowServices::CollectOrderedWorks(
    Tpertgra &plan, const std::vector<QString> &kindTexts) const
{
    return m_document.CollectOrderedWorks(plan, kindTexts);
}
