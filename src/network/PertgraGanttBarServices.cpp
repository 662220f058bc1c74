/*
 * Answers the questions a work's Gantt bar asks while it is laid out and drawn, by forwarding them
 * to the document or to its Gantt chart. Nothing is cached, so each call sees the present state.
 * Settings, calendar and columns are returned as copies.
 */
#include "network/PertgraGanttBarServices.h"

#include "network/Pertgra.h"

TGanttSet TPertgraGanttBarServices::GetGanttSet() const
{
    return m_document.GetGanttSet();
}

TPrjCalendar TPertgraGanttBarServices::GetCalendar() const
{
    return m_document.GetCalendar();
}

std::int32_t TPertgraGanttBarServices::GetBackgroundColor(int outputKind) const
{
    return m_document.GetBackgroundColor(outputKind);
}

std::vector<std::pair<TPosition2D, TPosition2D>> TPertgraGanttBarServices::GetRestPeriodSpans() const
{
    std::vector<std::pair<TPosition2D, TPosition2D>> spans;
    // The document fills a list given by reference; this interface returns it by value instead.
    m_document.GetRestPeriodSpans(spans);
    return spans;
}

double TPertgraGanttBarServices::DateToScaleXMm(double date) const
{
    return m_document.DateToScaleXMm(date);
}

const TRecSource *TPertgraGanttBarServices::GetCurrentResource() const
{
    const TRecSource &resource = m_document.allocation.currentResource;
    // The pointer leads into the document's own allocation, so it follows later changes of the
    // choice and must not be deleted.
    return resource.IsEmpty() ? nullptr : &resource;
}

double TPertgraGanttBarServices::DateToX(double x, double dayOffset, const TPrjCalendar &calendar) const
{
    return m_document.GetGantt().DateToX(x, dayOffset, calendar);
}

double TPertgraGanttBarServices::DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const
{
    return m_document.GetGantt().DateToXMillimetres(xMm, date, calendar);
}

double TPertgraGanttBarServices::GetLeftOrigin() const
{
    return m_document.GetLeftOrigin();
}

std::vector<TGanttShowData> TPertgraGanttBarServices::GetGanttColumns() const
{
    return m_document.GetGantt().columns;
}
