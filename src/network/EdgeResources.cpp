// Resource use and quantities of a work, passed on into its sub-plan.

#include "network/Edge.h"

#include "model/PrjCalendar.h"
#include "model/ResListdt.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"

#include <algorithm>

namespace {

// The works of a sub-plan count their days from the start of the work that owns it.
TPrjCalendar SubplanCalendar(const Tedge &work, const TPrjCalendar &calendar)
{
    // Only the copy's start date moves; the caller's calendar stays as it was for the works beside
    // this one.
    TPrjCalendar copy = calendar;
    copy.SetStartDate(work.GetStartDate(calendar));
    return copy;
}

} // namespace

// The work's own series and that of its sub-plan both go into the same `series`, so a work with
// data and a sub-plan contributes twice, once from each source.
void Tedge::CollectPlannedUsage(const TPrjCalendar &calendar, int dateMode, TResListdt &series) const
{
    if (m_workData) {
        TRecSource_dt segment;
        m_workData->BuildQuantitySeries(segment, dateMode, calendar);
        series.AddUsage(segment, calendar);
    }
    if (m_subplan)
        m_subplan->CollectPlannedQuantities(SubplanCalendar(*this, calendar), dateMode, series);
}

void Tedge::CollectActualUsage(const TPrjCalendar &calendar, TResListdt &series) const
{
    if (m_workData) {
        std::vector<TRecSource_dt> yields;
        m_workData->GetGclCal().BuildActualYieldList(yields);
        for (const TRecSource_dt &segment : yields)
            series.AddUsage(segment, calendar);
    }
    if (m_subplan)
        m_subplan->CollectActualQuantities(SubplanCalendar(*this, calendar), series);
}

// The segment starts as a copy of `key` and is added only when BuildResourceSeries reports
// success. `key` itself stays unchanged, so the sub-plan searches with the same values.
void Tedge::CollectSourceUsage(const TPrjCalendar &calendar, TResListdt &series, const TRecSource_dt &key) const
{
    if (m_workData) {
        TRecSource_dt segment = key;
        if (m_workData->BuildResourceSeries(segment, calendar, key.GetRecSource()))
            series.AddUsage(segment, calendar);
    }
    if (m_subplan)
        m_subplan->CollectSourceUsage(SubplanCalendar(*this, calendar), series, key);
}

// `excluded` leaves out only that work's own amount; its sub-plan is still summed, and the
// exclusion is passed on to it. The method is not const because it gives the sub-plan a fresh
// calendar before asking for its sum.
double Tedge::SumResourceUsage(
    const TRecSource &resource, double fromDate, double toDate, const TPrjCalendar &calendar, const Tedge *excluded)
{
    double sum = 0.0;
    if (m_workData && this != excluded) {
        const double day = calendar.DateToDay(fromDate, false);
        const double span = calendar.WorkDaysBetweenTrimmed(fromDate, toDate, false);
        sum += m_workData->GetResourceAmountInPeriod(resource, day, span, calendar);
    }
    if (m_subplan) {
        m_subplan->SetCalendar(SubplanCalendar(*this, calendar));
        sum += m_subplan->SumResourceUsage(resource, fromDate, toDate, excluded);
    }
    return sum;
}

void Tedge::CollectResources(std::vector<TRecSource> &resources) const
{
    if (m_workData)
        m_workData->GetResList().CollectRecSources(resources);
    if (m_subplan)
        m_subplan->CollectWorkResources(resources);
}

void CollectResourcesOfWorks(const std::vector<Tedge *> &works, std::vector<TRecSource> &resources)
{
    for (const Tedge *work : works)
        work->CollectResources(resources);
}

double Tedge::GetResourceQuantity(const TRecSource &key) const
{
    TWorkRes line;
    // The test for work data comes first because the lookup goes through it. A result of 0 can
    // mean no data, no matching line or a real quantity of zero.
    if (!m_workData || !m_workData->Extras().resList.FindByName(line, key))
        return 0.0;
    return line.resource.GetQuantity();
}

void Tedge::SetDurationFromQuantity(Tpertgra &document)
{
    // The wait comes before any reading or changing of the work, as in SplitAt.
    document.WaitForGeometryPass();
    if (!m_workData || IsDummy() || IsAuxiliary())
        return;
    // A negative quantity counts as 0, so it cannot reach the duration calculation.
    const double quantity = std::max(0.0, m_workData->GetQuantity());
    SetDuration(DurationFromLabour(quantity, m_workData->GetLaodongLiang()), document, true);
}

void Tedge::UpdateSubplanQuantities()
{
    // Both parts are needed: the quantity comes from this work's data and is handed to the
    // sub-plan.
    if (m_subplan && m_workData)
        m_subplan->SetQuantitiesFromOrder(m_workData->GetQuantity());
}
