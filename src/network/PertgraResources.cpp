// The document's usage series of resources, quantities and yields, its conflict
// view, its custom chart entries and the usage columns of the Gantt table.

#include "network/Pertgra.h"

#include "model/GanttShowData.h"
#include "model/ResListdt.h"
#include "network/Edge.h"

#include <algorithm>

namespace {

// Usage series begin with the resource at quantity 0 over [from, to].
void AppendBaseline(TResListdt &series, TRecSource resource, double from, double to)
{
    // The resource was passed by value, so clearing the quantity leaves the caller's copy alone.
    resource.SetQuantity(0.0);
    series.AddSegment(resource, from, to);
}

} // namespace

TResourceChartUnit Tpertgra::GetResourceChartUnit() const
{
    return ResourceChartUnitOf(settings.Resgra.TimeUnit);
}

// Lays the zero baseline over the whole project first, then lets either the one work or, for a
// null work, the plan itself add its usage to the series.
void Tpertgra::BuildUsageSeries(TResListdt &series, const TRecSource &resource, const Tedge *work) const
{
    const double start = GetStartDate();
    const double finish = GetFinishDate();
    AppendBaseline(series, resource, start, finish);
    // AppendBaseline cleared only its own copy, so the search key needs its quantity cleared here
    // as well.
    TRecSource key = resource;
    key.SetQuantity(0.0);
    const TRecSource_dt keySegment(key, start, finish);
    const TPrjCalendar &cal = GetCalendar();
    if (work)
        work->CollectSourceUsage(cal, series, keySegment);
    else
        CollectSourceUsage(cal, series, keySegment);
}

// Splits the usage into months, days or hours as the settings ask. The unit is written only when a
// split takes place, so callers must set it to None beforehand.
void Tpertgra::BuildChartSeries(
    TResListdt &series, TResourceChartUnit &unit, const Tedge *work, const TRecSource &resource) const
{
    TResListdt usage;
    BuildUsageSeries(usage, resource, work);
    const TPrjCalendar &cal = GetCalendar();
    switch (GetResourceChartUnit()) {
    case TResourceChartUnit::Month:
        unit = TResourceChartUnit::Month;
        usage.SplitByMonth(series, cal);
        break;
    case TResourceChartUnit::Day:
        unit = TResourceChartUnit::Day;
        usage.SplitByDay(series, cal);
        break;
    case TResourceChartUnit::Hour:
        unit = TResourceChartUnit::Hour;
        usage.SplitByHour(series, cal);
        break;
    // Without a unit nothing is split, and the series gets content only if the resource is time
    // based.
    case TResourceChartUnit::None:
        break;
    }
    // A level held over time is drawn as it is, whatever the unit.
    if (resource.IsTimeBased())
        series.Assign(usage);
}

// Appends one series per library resource, in library order. A resource nobody uses still gets its
// zero baseline, so the lists line up with the library.
void Tpertgra::BuildResourceUsageLists(std::vector<TResListdt> &lists) const
{
    std::vector<TRecSource> resources;
    resourceLibrary.GetRecSources(resources);
    for (const TRecSource &resource : resources) {
        TResListdt series;
        BuildUsageSeries(series, resource, nullptr);
        lists.push_back(std::move(series));
    }
}

void Tpertgra::BuildQuantitySeries(TResListdt &series, int dateMode) const
{
    AppendBaseline(series, TRecSource(QStringLiteral("gcl")), GetStartDate(), GetFinishDate());
    CollectPlannedQuantities(GetCalendar(), dateMode, series);
}

void Tpertgra::BuildActualYieldSeries(TResListdt &series) const
{
    const double start = GetStartDate();
    // The baseline starts and ends at the project start, so it does not stretch the actual yield
    // with zeros up to the finish, as the planned series does.
    AppendBaseline(series, TRecSource(QStringLiteral("trueyield")), start, start);
    CollectActualQuantities(GetCalendar(), series);
}

// Appends the chart segments whose rate is above the available maximum and returns whether there
// were any. The rate is measured in the unit the chart was split by: with days and a maximum of 8,
// a day at 10 is reported.
bool Tpertgra::BuildOverLimitSeries(TResListdt &series, const TRecSource &resource, const Tedge *work) const
{
    TResListdt chart;
    TResourceChartUnit unit = TResourceChartUnit::None;
    BuildChartSeries(chart, unit, work, resource);
    const double maximum = resourceLibrary.GetMaxAvailable(resource);
    // A negative maximum means that no limit applies. Zero is a real limit and goes on to the
    // comparison.
    if (maximum < 0.0)
        return false;
    const std::vector<TRecSource_dt> above = chart.GetSegmentsAboveRate(maximum, UsageUnitOf(unit), GetCalendar());
    for (const TRecSource_dt &segment : above)
        series.AppendCopy(segment);
    return !above.empty();
}

// Resources within their limit, or without one, add no entry, so a series in the list means a
// conflict.
void Tpertgra::CollectOverLimitSeries(std::vector<TResListdt> &list) const
{
    std::vector<TRecSource> resources;
    resourceLibrary.GetRecSources(resources);
    for (const TRecSource &resource : resources) {
        TResListdt series;
        if (BuildOverLimitSeries(series, resource, nullptr))
            list.push_back(std::move(series));
    }
}

void Tpertgra::GetConflictResources(std::vector<TRecSource> &resources) const
{
    std::vector<TResListdt> list;
    CollectOverLimitSeries(list);
    for (const TResListdt &series : list)
        resources.push_back(series.GetRecSource());
}

// Returns the first work that breaks the limit by its own usage. Works are tested one at a time:
// two parallel works at 5 against a limit of 8 overload the plan, yet neither is found here and
// the result is null.
Tedge *Tpertgra::FindOverLimitWork(const TRecSource &resource) const
{
    std::vector<Tedge *> works;
    CollectEdges(works);
    for (Tedge *work : works) {
        TResListdt series;
        if (BuildOverLimitSeries(series, resource, work))
            return work;
    }
    return nullptr;
}

void Tpertgra::SetCurrentResource(const TRecSource &resource)
{
    const TRecSource chosen = resource; // may live in the series emptied below
    allocation.currentResource = chosen;
    allocation.usageSeries.Clear();
    // The result is not needed: a resource without overload stays the current one with an empty
    // usage series.
    BuildOverLimitSeries(allocation.usageSeries, chosen, nullptr);
}

void Tpertgra::ClearCurrentResource()
{
    allocation.usageSeries.Clear();
    allocation.currentResource.Clear();
}

// Recomputes the overload after a change, taking the resource from the series itself. While the
// series is empty this does nothing, even if a current resource is set.
void Tpertgra::RefreshCurrentResource()
{
    if (allocation.usageSeries.Count() > 0)
        SetCurrentResource(allocation.usageSeries.GetRecSource());
}

void Tpertgra::SetResourceSources(const std::vector<TRecSource> &sources)
{
    // The returned object is named so that it lives until the end of the function and spans the
    // assignment. Without the name it would be destroyed before the change is made.
    const auto change = ChangePassInputs();
    // A caller may hand in the document's own list, which then needs no copying.
    if (&sources != &resourceSources)
        resourceSources = sources;
}

// Lists hidden entries too, since the draw flag is not checked.
void Tpertgra::CollectResourceSourceList(std::vector<TRecSource> &sources) const
{
    for (int i = 0; i < customDrawResources.Count(); ++i)
        sources.push_back(customDrawResources[i].GetSeries().GetRecSource());
}

void Tpertgra::UpdateDrawResourceSource(const TRecSource &resource)
{
    customDrawResources.UpdateRecSource(resource);
}

void Tpertgra::AddDrawResourceSegment(const TRecSource_dt &segment)
{
    customDrawResources.InsertSegment(segment, GetCalendar());
}

void Tpertgra::AddResourceUsageColumns(std::vector<TGanttShowData> &columns) const
{
    columns.insert(columns.end(), gantt.columns.begin(), gantt.columns.end());
    // Kind -2 is the usage and -3 the usage per day. All -2 columns come before the -3 ones.
    for (const int kind : {-2, -3}) {
        std::vector<TRecSource> resources;
        CollectWorkResources(resources);
        for (const TRecSource &resource : resources) {
            // Also sees the columns added by this loop, so a repeated resource id gives one
            // column. With resources 7 and 9 and an existing -2 column for 7, the additions are -2
            // for 9, then -3 for 7 and 9.
            const bool present = std::any_of(columns.begin(), columns.end(),
                [&](const TGanttShowData &column) { return column.IsColumn(kind, resource.id); });
            if (present)
                continue;
            TGanttShowData column(resource.id, kind);
            column.SetText(resource.name + (kind == -2 ? QStringLiteral("用量") : QStringLiteral("每天用量")));
            columns.push_back(std::move(column));
        }
    }
}

void Tpertgra::SetCustomDrawSeries(const std::vector<TResListdt> &seriesList)
{
    const auto change = ChangePassInputs();
    customDrawResources.Assign(seriesList);
}

void Tpertgra::RemoveCustomDrawResource(const QString &number)
{
    const auto change = ChangePassInputs();
    customDrawResources.RemoveByNumber(number);
}

void Tpertgra::SetCustomDrawResourceFlags(
    const QString &number, bool draw, bool cumulativeCurve, bool imbalanceCoefficient)
{
    const auto change = ChangePassInputs();
    TCusDrawRes *entry = customDrawResources.FindByNumber(number);
    // An unknown number leaves every entry as it was.
    if (!entry)
        return;
    entry->draw = draw;
    entry->cumulativeCurve = cumulativeCurve;
    entry->imbalanceCoefficient = imbalanceCoefficient;
}

void Tpertgra::RebuildAllocationList(const std::vector<TRecSource> &allocated, const std::vector<TRecSource> &conflicts)
{
    const auto change = ChangePassInputs();
    allocation.RebuildList(resourceLibrary, allocated, conflicts);
}
