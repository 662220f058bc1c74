// Resource levelling in row order: works that take part in an over-limit period of a
// resource move, the last of the given list first, until no limit is exceeded.

#include "network/Pertgra.h"

#include "model/ResListdt.h"
#include "network/Edge.h"
#include "platform/Notify.h"

namespace {

// The earliest over-limit segment over all series; of equal starts the later series'.
TRecSource_dt EarliestOverLimitSegment(const std::vector<TResListdt> &list)
{
    TRecSource_dt earliest;
    for (const TResListdt &series : list)
        earliest = EarlierSegment(earliest, series.GetEarliestSegment());
    return earliest;
}

} // namespace

bool Tpertgra::LevelResources(std::vector<Tedge *> works)
{
    bool moved = false;
    std::vector<TResListdt> overLimit;
    CollectOverLimitSeries(overLimit);
    const int n = int(works.size());
    int i = n - 1;
    while (i >= 0 && !overLimit.empty()) {
        const TRecSource_dt segment = EarliestOverLimitSegment(overLimit);
        if (segment.IsEmpty())
            break;
        const TRecSource resource = segment.GetRecSource();
        if (const Tedge *alone = FindOverLimitWork(resource)) {
            notify::show(alone->GetWorkName() + QStringLiteral("：使用的资源《 ") + resource.name
                    + QStringLiteral(" 》超过最大可用量！"),
                QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
            return moved;
        }
        if (works[size_t(i)] && ShiftWorkPastSegment(works[size_t(i)], segment)) {
            moved = true;
            overLimit.clear();
            CollectOverLimitSeries(overLimit);
            i = n - 1;
        } else {
            --i;
        }
    }
    return moved;
}

bool Tpertgra::ShiftWorkPastSegment(Tedge *work, const TRecSource_dt &segment)
{
    if (!work)
        return false;
    const TPrjCalendar &dates = GetCalendar();
    double x = 0.0;
    if (!work->UsesResourceInPeriod(segment, x, dates))
        return false;
    const double start = work->GetStartDate(dates);
    const double newStart = start + (segment.GetEnd() - x);
    QString message;
    // A refused start is no move: going on from the last work again would never end.
    if (work->SetStartDateChecked(newStart, *this, message) != 1)
        return false;
    return work->GetStartDate(GetCalendar()) != start;
}
