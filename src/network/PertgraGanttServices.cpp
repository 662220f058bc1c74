// The document as the services of its works' Gantt rows and bars: the chart's cell
// styles and time axis, the ordered works of a plan, the rest periods and the
// resource the resource chart shows.

#include "network/Pertgra.h"

#include "gantt/Gantt.h"
#include "network/Edge.h"

#include <algorithm>

void Tpertgra::SetCellStyle(const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const
{
    gantt.SetCellStyle(work, column, level, cell);
}

std::vector<Tedge *> Tpertgra::CollectOrderedWorks(Tpertgra &plan, const std::vector<QString> &kindTexts) const
{
    const TPrjCalendar &calendar = plan.GetCalendar();
    std::vector<Tedge *> ordered;
    plan.GetOrderedWorks(ordered, nullptr);
    std::vector<Tedge *> works;
    for (Tedge *work : ordered) {
        if (!work->HasKindIn(kindTexts) || !work->IsInDisplayRange(calendar))
            continue;
        works.push_back(work);
        work->SetOrderNo(std::int32_t(works.size()));
    }
    return works;
}

std::vector<std::pair<TPosition2D, TPosition2D>> Tpertgra::GetRestPeriodSpans() const
{
    std::vector<std::pair<TPosition2D, TPosition2D>> spans;
    GetRestPeriodSpans(spans);
    return spans;
}

const TRecSource *Tpertgra::GetCurrentResource() const
{
    const TRecSource &resource = allocation.currentResource;
    return resource.IsEmpty() ? nullptr : &resource;
}

double Tpertgra::DateToX(double x, double dayOffset, const TPrjCalendar &calendar) const
{
    return gantt.DateToX(x, dayOffset, calendar);
}

double Tpertgra::DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const
{
    return gantt.DateToXMillimetres(xMm, date, calendar);
}
