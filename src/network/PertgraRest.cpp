// Rest periods of the project and the time axis of the current view: compressing
// rest periods to nothing, expanding them again, replacing the axis and the spans
// that the page frame hatches.

#include "network/Pertgra.h"

#include "model/ResListdt.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "platform/Notify.h"

// Keeps the project's rest periods, squeezes them out of the time axis and turns periods into x
// spans for hatching. Axis edits work on a copy: GetIntervalList hands out the axis of the current
// view, the caller alters it, and ApplyIntervalList writes it back, so the view mode must stay the
// same in between. The Gantt view has its own axis and the other views share one. Interval id 1
// ties compressed rest periods to their later expansion.
void Tpertgra::SetRestPeriods(const TPertTime_out &periods)
{
    const auto change = ChangePassInputs();
    restDays.Assign(periods);
}

void Tpertgra::CopyRestPeriodsFrom(const Tpertgra &other)
{
    const auto change = ChangePassInputs();
    restDays.Assign(other.restDays);
}

Tlistdurinterval_x Tpertgra::GetIntervalList() const
{
    return viewMode == TViewMode::Gantt ? gantt.timeAxis : timeAxis;
}

void Tpertgra::ApplyIntervalList(const Tlistdurinterval_x &axis)
{
    const auto change = ChangePassInputs();
    Tlistdurinterval_x &target = GetViewMode() == TViewMode::Gantt ? gantt.timeAxis : timeAxis;
    // Only the intervals and the default scale are taken over.
    target.Intervals = axis.Intervals;
    target.DefaultScale = axis.DefaultScale;
}

bool Tpertgra::CompressTimeInterval(double from, double to, std::int32_t id)
{
    Tlistdurinterval_x axis = GetIntervalList();
    // Scale 0.0 gives the interval no width. If it is refused, the altered copy is dropped and the
    // axis stays as it was.
    if (axis.AddInterval(from, to, 0.0, id, GetCalendar())) {
        ApplyIntervalList(axis);
        return true;
    }
    notify::show(datetimetext::platformText(from) + QStringLiteral("到") + datetimetext::platformText(to)
            + QStringLiteral("该休息时间段已被压缩过！"),
        QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
    return false;
}

void Tpertgra::SetRestPeriodsExpanded(bool expand)
{
    if (expand) {
        ExpandRestPeriods();
        return;
    }
    // Stops at the first refusal, so the user sees one warning. If the second of three periods is
    // refused, the first stays compressed and the third is not tried.
    for (const Ttimeintval &period : restDays.Intervals())
        if (!CompressTimeInterval(period.Start(), period.End(), 1))
            return;
}

void Tpertgra::ExpandRestPeriods()
{
    Tlistdurinterval_x axis = GetIntervalList();
    // Intervals added under another id stay compressed.
    axis.RemoveById(1);
    ApplyIntervalList(axis);
}

void Tpertgra::BuildPeriodSpans(const std::vector<std::pair<double, double>> &ranges, double originX,
    std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const
{
    const double start = GetStartDate();
    const double finish = GetFinishDate();
    for (const auto &[from, to] : ranges) {
        // Ranges are dropped, not clipped, when they reach outside the project: for days 10 to 50,
        // 5 to 12 is skipped and 10 to 12 kept.
        if (datetime::compare(from, start) < 0 || datetime::compare(to, finish) > 0)
            continue;
        spans.emplace_back(TPosition2D(DateToXAtDate(originX, from), 0.0), TPosition2D(DateToX(originX, to), 0.0));
    }
}

void Tpertgra::GetRestPeriodSpans(std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const
{
    std::vector<std::pair<double, double>> ranges;
    for (const Ttimeintval &period : restDays.Intervals())
        ranges.emplace_back(period.Start(), period.End());
    BuildPeriodSpans(ranges, GetScaleOriginX(), spans);
}

// Spans the stretches where the current resource is above its limit, and adds none when the usage
// series is empty.
void Tpertgra::GetResourcePeriodSpans(std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const
{
    std::vector<std::pair<double, double>> ranges;
    for (const std::unique_ptr<TRecSource_dt> &segment : allocation.usageSeries.GetSegments()) {
        double from = 0.0;
        double to = 0.0;
        segment->GetInterval(from, to);
        ranges.emplace_back(from, to);
    }
    BuildPeriodSpans(ranges, GetScaleOriginX(), spans);
}
