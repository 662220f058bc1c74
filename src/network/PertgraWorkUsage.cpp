// The document's walks over its works for resource use and quantities; each work
// carries the walk on into its own sub-plan.

#include "network/Pertgra.h"

#include "model/ResListdt.h"
#include "model/Workdata.h"
#include "network/Edge.h"

namespace {

// The list is complete before the caller's loop starts, so the loops do not follow the document's
// links while working. It holds pointers, not copies of the works.
std::vector<Tedge *> worksOf(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    return works;
}

} // namespace

// The series is not cleared here: each work is handed the same one, and the caller decides what it
// holds beforehand.
void Tpertgra::CollectSourceUsage(const TPrjCalendar &calendar, TResListdt &series, const TRecSource_dt &key) const
{
    for (const Tedge *work : worksOf(*this))
        work->CollectSourceUsage(calendar, series, key);
}

void Tpertgra::CollectPlannedQuantities(const TPrjCalendar &calendar, int dateMode, TResListdt &series) const
{
    for (const Tedge *work : worksOf(*this))
        work->CollectPlannedUsage(calendar, dateMode, series);
}

void Tpertgra::CollectActualQuantities(const TPrjCalendar &calendar, TResListdt &series) const
{
    for (const Tedge *work : worksOf(*this))
        work->CollectActualUsage(calendar, series);
}

// Stops at the first work that uses the resource. The date is passed on by reference, so it holds
// what the works asked so far have left in it.
bool Tpertgra::IsResourceUsed(const TRecSource_dt &segment, double &date) const
{
    const TPrjCalendar &dates = GetCalendar();
    for (const Tedge *work : worksOf(*this))
        if (work->UsesResourceInPeriod(segment, date, dates))
            return true;
    return false;
}

double Tpertgra::SumResourceUsage(const TRecSource &resource, double fromDate, double toDate, const Tedge *excluded)
{
    const TPrjCalendar &own = GetCalendar();
    double sum = 0.0;
    // The excluded work is not skipped here but handed on with every call, along with this
    // document's calendar, so each work applies the exclusion itself.
    for (Tedge *work : worksOf(*this))
        sum += work->SumResourceUsage(resource, fromDate, toDate, own, excluded);
    return sum;
}

void Tpertgra::CollectWorkResources(std::vector<TRecSource> &resources) const
{
    CollectResourcesOfWorks(worksOf(*this), resources);
}

void Tpertgra::SetQuantitiesFromOrder(double orderQuantity)
{
    for (Tedge *work : worksOf(*this)) {
        Tworkdata *record = work->GetWorkData();
        if (!record)
            continue;
        // Each work's own formula turns the order quantity into its quantity. This comes before
        // the sub-plan is updated. A work without a record is passed over, its sub-plan included.
        record->SetQuantity(record->GetGclCal().ApplyFormula(orderQuantity));
        work->UpdateSubplanQuantities();
    }
}
