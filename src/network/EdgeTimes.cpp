// The times of a work, their dates and the setters that keep the network consistent.

#include "network/Edge.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "model/PrjCalendar.h"
#include "model/WorkKinds.h"
#include "model/Workdata.h"
#include "network/LatestInEdges.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

const QString CaptionWarning = QStringLiteral("警告");

// The refusals that edited and new work data share: an auxiliary work needs another
// path between its two nodes (the record falls back to a real work), and not every
// work can be a milestone. True when the kind was refused and the message shown.
bool RefusesKind(Tedge &work, const QString &kind, Tpertgra &document)
{
    if (kind == workkind::Auxiliary() && !work.HasParallelPath(document)) {
        notify::show(QStringLiteral("辅助工作的前后节点间必须还有其它工作，该工作不能设为辅助工作！"), CaptionWarning,
            notify::Icon::Warning);
        work.GetWorkData()->SetKindText(workkind::Real());
        return true;
    }
    if (kind == workkind::Milestone() && !work.CanBeMilestone()) {
        notify::show(QStringLiteral("此工作不能作为里程碑！"), CaptionWarning, notify::Icon::Warning);
        return true;
    }
    return false;
}

bool SameDay(double a, double b)
{
    return SameDouble(a, b, 8);
}

double RaiseToRange(const TPrjCalendar &calendar, double date)
{
    if (calendar.IsDateRangeUnset())
        return date;
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    calendar.GetDateRange(rangeStart, rangeEnd);
    return std::max(date, rangeStart);
}

double RangeEnd(const TPrjCalendar &calendar)
{
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    calendar.GetDateRange(rangeStart, rangeEnd);
    return rangeEnd;
}

} // namespace

// Derived days.

double Tedge::GetStartDay() const
{
    return m_workData ? m_workData->GetStart() : 0.0;
}

double Tedge::GetDuration() const
{
    return m_workData ? m_workData->GetDuration() : 0.0;
}

double Tedge::GetFinishDay() const
{
    return GetStartDay() + GetDuration();
}

double Tedge::GetEarliestStart() const
{
    return m_workData ? m_workData->earliestStart : 0.0;
}

double Tedge::GetLatestStart() const
{
    return m_workData ? m_workData->latestStart : 0.0;
}

double Tedge::GetEarliestFinish() const
{
    return GetEarliestStart() + GetDuration();
}

double Tedge::GetLatestFinish() const
{
    return GetLatestStart() + GetDuration();
}

double Tedge::GetTotalFloat() const
{
    return GetLatestStart() - GetEarliestStart();
}

double Tedge::GetFreeFloat() const
{
    if (!m_endVertex)
        return 0.0;
    const Tedge *next = m_endVertex->GetFirstOutEdge();
    const double following = next ? next->GetEarliestStart() : m_endVertex->GetTime();
    return following - GetEarliestStart() - GetDuration();
}

double Tedge::GetChainFinishDay(bool followChain) const
{
    if (!followChain)
        return GetFinishDay();
    return GetSegmentsFromHere().back()->GetFinishDay();
}

double Tedge::GetChainDuration(bool followChain, bool countGaps) const
{
    const auto ownValue = [](const Tedge &edge) {
        if (edge.IsAuxiliary() && edge.m_startVertex && edge.m_endVertex)
            return edge.m_endVertex->GetTime() - edge.m_startVertex->GetTime();
        return edge.GetDuration();
    };
    if (!IsSegmented() || !followChain)
        return ownValue(*this);
    double total = 0.0;
    for (const Tedge *segment : GetSegmentsFromHere()) {
        if (!segment->IsGap() || countGaps)
            total += ownValue(*segment);
    }
    return total;
}

double Tedge::GetChainActualDuration(bool followChain, bool countGaps) const
{
    const auto ownValue
        = [](const Tedge &edge) { return edge.m_workData ? edge.m_workData->GetActualDuration() : 0.0; };
    if (!IsSegmented() || !followChain)
        return ownValue(*this);
    double total = 0.0;
    for (const Tedge *segment : GetSegmentsFromHere()) {
        if (!segment->IsGap() || countGaps)
            total += ownValue(*segment);
    }
    return total;
}

// Dates.

double Tedge::GetStartDate(const TPrjCalendar &calendar) const
{
    if (IsAuxiliary() && m_startVertex)
        return m_startVertex->GetTimeDate(calendar, 1);
    double start = 0.0;
    double finish = 0.0;
    GetSpan(start, finish, true);
    double date = calendar.ProjectDayToDate(start, 1);
    if (m_workData && m_workData->noRestDays)
        date += m_workData->Extras().startOffset;
    return date;
}

double Tedge::GetFinishDate(const TPrjCalendar &calendar, bool followChain) const
{
    if (IsAuxiliary() && m_endVertex)
        return m_endVertex->GetTimeDate(calendar, 2);
    double start = 0.0;
    double finish = 0.0;
    GetSpan(start, finish, followChain);
    return calendar.ProjectDayToDate(finish, 2);
}

double Tedge::GetActualFinishDate(const TPrjCalendar &calendar, bool followChain) const
{
    const Tedge *segment = followChain ? GetSegmentsFromHere().back() : this;
    if (!segment->m_workData)
        return calendar.ProjectDayToDate(0.0, 2);
    return segment->m_workData->GetActualFinishDate(calendar, 2);
}

double Tedge::GetEarliestStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(GetEarliestStart(), 1);
}

double Tedge::GetEarliestFinishDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(GetEarliestFinish(), 2);
}

double Tedge::GetLatestStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(GetLatestStart(), 1);
}

double Tedge::GetLatestFinishDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(GetLatestFinish(), 2);
}

double Tedge::GetStartDayOffset(const TPrjCalendar &calendar) const
{
    return calendar.DateToDayOffset(GetStartDate(calendar));
}

double Tedge::GetShownStartDate(const TPrjCalendar &calendar) const
{
    return RaiseToRange(calendar, GetStartDate(calendar));
}

double Tedge::GetShownActualStartDate(const TPrjCalendar &calendar) const
{
    const double actualStart
        = m_workData ? m_workData->GetActualStartDate(calendar) : calendar.ProjectDayToDate(0.0, 1);
    return RaiseToRange(calendar, actualStart);
}

double Tedge::GetShownFinishDate(const TPrjCalendar &calendar) const
{
    const double finish = GetFinishDate(calendar, true);
    if (calendar.IsDateRangeUnset())
        return std::max(GetStartDate(calendar), finish);
    return std::max(GetShownStartDate(calendar), std::min(finish, RangeEnd(calendar)));
}

double Tedge::GetShownActualFinishDate(const TPrjCalendar &calendar) const
{
    const double finish = GetActualFinishDate(calendar, true);
    if (calendar.IsDateRangeUnset()) {
        const double actualStart
            = m_workData ? m_workData->GetActualStartDate(calendar) : calendar.ProjectDayToDate(0.0, 1);
        return std::max(actualStart, finish);
    }
    return std::max(GetShownStartDate(calendar), std::min(finish, RangeEnd(calendar)));
}

double Tedge::GetShownDuration(const TPrjCalendar &calendar, bool thisSegmentOnly) const
{
    const bool noRestDays = m_workData && m_workData->noRestDays;
    if (calendar.IsDateRangeUnset()) {
        if (!noRestDays)
            return GetChainDuration(!thisSegmentOnly, false);
        return GetShownFinishDate(calendar) - GetShownStartDate(calendar);
    }
    return calendar.WorkDaysBetween(GetShownStartDate(calendar), GetShownFinishDate(calendar), noRestDays);
}

double Tedge::GetShownActualDuration(const TPrjCalendar &calendar) const
{
    const bool noRestDays = m_workData && m_workData->noRestDays;
    if (calendar.IsDateRangeUnset()) {
        if (!noRestDays)
            return GetChainActualDuration(true, false);
        return GetShownActualFinishDate(calendar) - GetShownActualStartDate(calendar);
    }
    return calendar.WorkDaysBetween(GetShownActualStartDate(calendar), GetShownActualFinishDate(calendar), false);
}

// Raw setters.

void Tedge::AssignStartDay(double day)
{
    if (m_workData)
        m_workData->SetStart(day);
}

void Tedge::AssignDuration(double days)
{
    if (m_workData)
        m_workData->SetDuration(days);
}

void Tedge::AssignStartClamped(double day)
{
    if (!m_workData)
        return;
    if (m_workData->latestStart < day)
        day = m_workData->latestStart;
    if (m_workData->earliestStart > day)
        day = m_workData->earliestStart;
    m_workData->SetStart(day);
}

void Tedge::ClampStartToFloat()
{
    if (m_workData)
        AssignStartClamped(m_workData->GetStart());
}

bool Tedge::IsStartWithinFloat() const
{
    if (!m_workData)
        return false;
    const double start = m_workData->GetStart();
    return m_workData->earliestStart <= start && start <= m_workData->latestStart;
}

// Setters that keep the network consistent.

bool Tedge::SetDuration(double duration, Tpertgra &document, bool takeSubplanSpan)
{
    document.WaitForGeometryPass();
    if (m_subplan && takeSubplanSpan)
        duration = m_subplan->GetTotalDuration(0);
    // Durations compare as date-times to the millisecond.
    if (std::abs(duration - GetDuration()) < datetime::OneMillisecond)
        return true;
    if (duration < -datetime::OneMillisecond)
        return false;
    const double oldFinish = GetFinishDay();
    AssignDuration(duration);
    document.ComputeEventTimes();
    ClampStartToFloat();
    const double newFinish = GetFinishDay();
    if (m_endVertex) {
        const double endTime = m_endVertex->GetTime();
        if (!SameDay(newFinish, endTime)) {
            if (!(oldFinish < endTime && newFinish < endTime))
                UpdateEndVertexTime(document);
            document.ComputeNodeTimes();
        }
    }
    // A critical work of a sub-plan hands the sub-plan's span to the work that owns it.
    if (IsCritical())
        document.SetParentWorkDuration(document.GetTotalDuration(0));
    UpdateContainerSpans(document);
    return true;
}

bool Tedge::StoreStartAndFollow(double day, bool clamped, Tpertgra &document)
{
    document.WaitForGeometryPass();
    const double oldFinish = GetFinishDay();
    if (clamped)
        AssignStartClamped(day);
    else
        AssignStartDay(day);
    const double newFinish = GetFinishDay();
    if (!m_endVertex)
        return true;
    const double endTime = m_endVertex->GetTime();
    if (SameDay(newFinish, endTime))
        return false;
    if (!(oldFinish < endTime && newFinish < endTime))
        UpdateEndVertexTime(document);
    return true;
}

void Tedge::FinishStartChange(Tpertgra &document)
{
    if (CanMoveMembers(document))
        MoveMembersTo(document, GetStartDay());
    UpdateContainerSpans(document);
}

bool Tedge::SetStartDay(double day, Tpertgra &document)
{
    document.WaitForGeometryPass();
    if (SameDay(day, GetStartDay()))
        return true;
    if (m_startVertex && m_startVertex->GetInDegree() == 0 && m_startVertex->GetOutDegree() == 1) {
        // This work alone leaves a source node: the node moves, and the works after it.
        // The move rebases the project days, so the way back is remembered as a date.
        const double oldDate = document.GetCalendar().ProjectDayToDate(GetStartDay(), 1);
        document.MoveVertexTime(m_startVertex, day);
        if (!document.UpdateParentWork()) {
            document.MoveVertexToDate(m_startVertex, oldDate);
            document.UpdateParentWork();
        }
    } else {
        if (m_startVertex && day < m_startVertex->GetTime())
            day = m_startVertex->GetTime();
        if (!SameDay(day, GetStartDay()) && !StoreStartAndFollow(day, true, document))
            return true;
    }
    FinishStartChange(document);
    return true;
}

bool Tedge::SetStartDate(const TLcTime &date, Tpertgra &document)
{
    return SetStartDay(document.GetCalendar().DateToProjectDay(date.Value()), document);
}

int Tedge::SetStartDateChecked(double date, Tpertgra &document, QString &message)
{
    document.WaitForGeometryPass();
    int result = 1;
    switch (StoreCheckedStart(date, document, message, result)) {
    case TStartStep::Done:
        return result;
    case TStartStep::EndNode:
        UpdateEndVertexTime(document);
        break;
    case TStartStep::Finish:
    case TStartStep::FinishAfterMove:
        break;
    }
    FinishStartChange(document);
    return 1;
}

Tedge::TStartStep Tedge::StoreCheckedStart(double date, Tpertgra &document, QString &message, int &result)
{
    // The calendar as it is before the moves below, which may move its start.
    const TPrjCalendar &calendar = document.GetCalendar();
    const double day = calendar.DateToProjectDay(date);
    // The offset is kept even when the start is refused below.
    if (m_workData && m_workData->noRestDays)
        m_workData->EditExtras().startOffset = date - calendar.ProjectDayToDate(day, 1);
    result = 1;
    if (SameDay(day, GetStartDay()))
        return TStartStep::Done;
    if (m_startVertex && m_startVertex->GetInDegree() == 0 && m_startVertex->GetOutDegree() == 1) {
        const double oldDate = calendar.ProjectDayToDate(GetStartDay(), 1);
        document.MoveVertexToDate(m_startVertex, date);
        if (!document.UpdateParentWork()) {
            document.MoveVertexToDate(m_startVertex, oldDate);
            document.UpdateParentWork();
        }
        return TStartStep::FinishAfterMove;
    }
    if (CheckStartDay(day, message) == 0) {
        result = 0;
        return TStartStep::Done;
    }
    const double oldFinish = GetFinishDay();
    AssignStartDay(day);
    if (!m_endVertex)
        return TStartStep::Finish;
    const double newFinish = GetFinishDay();
    const double endTime = m_endVertex->GetTime();
    if (SameDay(newFinish, endTime))
        return TStartStep::Done;
    return oldFinish < endTime && newFinish < endTime ? TStartStep::Finish : TStartStep::EndNode;
}

bool Tedge::SetStartAndDuration(double startDay, double duration, Tpertgra &document)
{
    SetDuration(duration, document, true);
    return SetStartDay(startDay, document);
}

bool Tedge::CutToRemaining(Tpertgra &document)
{
    document.WaitForGeometryPass();
    if (!m_workData)
        return false;
    const double ratio = m_workData->GetFinishRatio();
    m_workData->SetFinishRatio(-0.01);
    const double duration = GetDuration();
    // A work with a sub-plan lasts as long as the sub-plan: what is left of it is what
    // is left of the sub-plan.
    if (HasSubplanWorks()) {
        CutSubplanAfter(duration * ratio, document.GetCalendar());
        if (HasSubplanWorks())
            return SetDuration(duration, document, true);
    }
    return SetDuration(duration - duration * ratio, document, false);
}

namespace {

// Whether cutting works leaves all else as it is: no sub-plan to cut or to hand its
// span to, no container whose span or group whose members follow a start, no start
// that keeps an offset from its date.
bool CutsMoveOnlyWorksAndNodes(const Tpertgra &document)
{
    if (document.GetParentWork() != nullptr)
        return false;
    for (const auto &node : document.GetVertices())
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            if (work->GetSubplan() || work->GetContainer() || work->HasMembers())
                return false;
            if (const Tworkdata *data = work->GetWorkData(); data != nullptr && data->noRestDays)
                return false;
        }
    return true;
}

// Whether a day count is a whole number of 1/1024 days well below 2^20 days: sums
// of such counts, and of such counts and a date, are exact, and two of them that
// differ, differ by far more than any tolerance of the calculation.
bool IsExactDay(double days)
{
    const double steps = days * 1024.0;
    return std::abs(days) < 1048576.0 && steps == std::floor(steps);
}

// Whether the project starts at day 0 on exact days, every work at its earliest
// start and every node at its earliest time. From there each cut, one after the
// other, leaves the project again at its earliest times: the cuts together leave the
// earliest times of all the new durations.
bool LiesAtItsEarliestTimes(const Tpertgra &document)
{
    if (document.GetEarliestStartTimeOfAll() != 0.0)
        return false;
    for (const auto &node : document.GetVertices()) {
        if (node->GetTime() != node->earliestTime || !IsExactDay(node->GetTime()))
            return false;
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            if (work->GetWorkData() != nullptr
                && (work->GetStartDay() != work->GetEarliestStart() || !IsExactDay(work->GetDuration())))
                return false;
    }
    return true;
}

} // namespace

void Tedge::CutToRemaining(const std::vector<Tedge *> &works, Tpertgra &document)
{
    document.WaitForGeometryPass();
    const auto remainingOf = [](const Tedge &work) {
        const double duration = work.GetDuration();
        return duration - duration * work.m_workData->GetFinishRatio();
    };
    const auto changes = [&](const Tedge *work) {
        return work->m_workData && remainingOf(*work) != work->GetDuration();
    };
    const auto exact = [&](const Tedge *work) {
        return !work->m_workData || (IsExactDay(remainingOf(*work)) && remainingOf(*work) >= 0.0);
    };
    // The first cut that changes a duration computes the event times afresh: computed
    // before it, they tell whether the project lies at its earliest times.
    bool onePass = std::any_of(works.begin(), works.end(), changes) && std::all_of(works.begin(), works.end(), exact)
        && CutsMoveOnlyWorksAndNodes(document);
    if (onePass) {
        document.ComputeEventTimes();
        onePass = LiesAtItsEarliestTimes(document);
    }
    if (!onePass) {
        for (Tedge *work : works)
            work->CutToRemaining(document);
        return;
    }
    for (Tedge *work : works) {
        if (!work->m_workData)
            continue;
        work->AssignDuration(remainingOf(*work));
        work->m_workData->SetFinishRatio(-0.01);
    }
    document.ComputeEventTimes();
    for (const auto &node : document.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->AssignStartDay(work->GetEarliestStart());
    document.ComputeNodeTimes();
}

void Tedge::UpdateEndVertexTime(Tpertgra &document)
{
    document.WaitForGeometryPass();
    if (!m_endVertex)
        return;
    m_endVertex->UpdateTimeFromInEdges();
    StartWorksAfter(*m_endVertex, document);
}

namespace {

// The rebase at the tail of each start the walk below stores. It depends only on
// the times of the nodes without incoming works; once one has run, the earliest of
// them is at day 0 and every later one finds nothing to do, until such a node's time
// changes or something the walk does not follow (a container's span, a source node's
// move) has run.
class TWalkRebase
{
public:
    explicit TWalkRebase(Tpertgra &document)
        : m_document(document)
    { }

    // Whether the rebase ran (and may have moved every work).
    bool Run()
    {
        if (m_atStart)
            return false;
        m_document.RebaseStart();
        m_atStart = true;
        return true;
    }

    void Forget() { m_atStart = false; }

private:
    Tpertgra &m_document;
    bool m_atStart = false;
};

} // namespace

void Tedge::StartWorksAfter(Tvertex &node, Tpertgra &document)
{
    document.WaitForGeometryPass();
    // One frame per node entered, as one call of the setter's recursion: the node's
    // date when it was entered and the work whose turn it is. A work whose end node
    // was entered runs its tail when that node's frame is done.
    struct Frame
    {
        Tvertex *node;
        double date;
        Tedge *work;
        bool tailPending;
    };
    TWalkRebase rebase(document);
    // A node where many works meet is entered once per path reaching it.
    TLatestInEdges latestIn;
    const auto finish = [&](Tedge &work) {
        // As FinishStartChange, with the rebase known to change nothing skipped.
        if (work.CanMoveMembers(document)) {
            if (work.GetMembers().empty()) {
                if (rebase.Run())
                    latestIn.Forget();
            } else {
                work.MoveMembersTo(document, work.GetStartDay());
                rebase.Forget();
                latestIn.Forget();
            }
        }
        work.UpdateContainerSpans(document);
        if (work.GetContainer()) {
            rebase.Forget();
            latestIn.Forget();
        }
    };
    std::vector<Frame> frames {{&node, document.GetVertexDate(node), node.GetFirstOutEdge(), false}};
    while (!frames.empty()) {
        Frame &frame = frames.back();
        Tedge *work = frame.work;
        if (!work) {
            frames.pop_back();
            continue;
        }
        if (frame.tailPending) {
            frame.tailPending = false;
            finish(*work);
            frame.work = work->GetNextOutEdge();
            continue;
        }
        QString message;
        int result = 1;
        const TStartStep step = work->StoreCheckedStart(frame.date, document, message, result);
        // Apart from moving its start node, the step moves at most the work itself.
        if (step == TStartStep::FinishAfterMove)
            latestIn.Forget();
        else
            latestIn.Moved(*work);
        switch (step) {
        case TStartStep::Done:
            frame.work = work->GetNextOutEdge();
            break;
        case TStartStep::FinishAfterMove:
            rebase.Forget();
            [[fallthrough]];
        case TStartStep::Finish:
            finish(*work);
            frame.work = work->GetNextOutEdge();
            break;
        case TStartStep::EndNode: {
            frame.tailPending = true;
            Tvertex &end = *work->m_endVertex;
            // As Tvertex::UpdateTimeFromInEdges.
            if (const Tedge *latest = latestIn.Latest(end))
                end.SetTime(latest->GetFinishDay());
            // A node without incoming works moved: the next rebase may find it earliest.
            if (end.GetInDegree() == 0)
                rebase.Forget();
            frames.push_back({&end, document.GetVertexDate(end), end.GetFirstOutEdge(), false});
            break;
        }
        }
    }
}

// Checks and kind changes.

int Tedge::CheckStartDay(double day, QString &message) const
{
    QString reason;
    if (m_startVertex && day < m_startVertex->GetTime())
        reason = QStringLiteral("开始时间不能小于前节点时间！");
    else if (day > GetLatestStart())
        reason = QStringLiteral("开始时间不能大于最迟开始时间！");
    else if (day < GetEarliestStart())
        reason = QStringLiteral("开始时间不能小于最早开始时间！");
    if (reason.isEmpty())
        return 1;
    // A work without a name is named by its kind.
    const QString name = GetWorkName().isEmpty() ? GetKindText() : GetWorkName();
    message = QLatin1Char('\'') + name + QLatin1Char('\'') + reason;
    return 0;
}

bool Tedge::HasParallelPath(Tpertgra &document) const
{
    if (!m_startVertex || !m_endVertex)
        return false;
    std::vector<Tvertex *> visited;
    return document.IsReachable(m_startVertex, m_endVertex, this, visited);
}

bool Tedge::CanBeMilestone() const
{
    if (m_subplan || !m_startVertex || !m_endVertex)
        return false;
    const Tvertex &start = *m_startVertex;
    const Tvertex &end = *m_endVertex;
    const int startLinks = start.GetInDegree() + start.GetOutDegree();
    const int endLinks = end.GetInDegree() + end.GetOutDegree();
    if (start.GetInDegree() == 0 && start.GetOutDegree() == 1 && endLinks >= 2)
        return true;
    if (end.GetOutDegree() == 0 && end.GetInDegree() == 1 && startLinks >= 2)
        return true;
    return start.GetInDegree() == 0 && start.GetOutDegree() == 1 && end.GetInDegree() == 1 && end.GetOutDegree() == 0;
}

int Tedge::RecheckAuxiliary(Tpertgra &document)
{
    if (!m_workData || !m_startVertex || !m_endVertex)
        return 0;
    if (HasParallelPath(document)) {
        m_workData->SetKindText(workkind::Auxiliary());
        AssignStartDay(m_startVertex->GetTime());
        AssignDuration(0.0);
        return 1;
    }
    if (IsAuxiliary()) {
        m_workData->SetKindText(workkind::Real());
        AssignStartDay(m_startVertex->GetTime());
        AssignDuration(m_endVertex->GetTime() - m_startVertex->GetTime());
        notify::show(QStringLiteral("辅助工作的前后节点间必须还有其它工作，自动转为实工作！"), CaptionWarning,
            notify::Icon::Warning);
    }
    return 0;
}

void Tedge::ShowStartRefusal(const QString &message) const
{
    notify::showTopmost(message, QStringLiteral("提示"), notify::Icon::Information);
}

int Tedge::ApplyEditedData(const Tworkdata &workData, double startDate, double duration, Tpertgra &document)
{
    document.WaitForGeometryPass();
    EnsureWorkData();
    const QString kind = workData.GetKindText();
    if (RefusesKind(*this, kind, document))
        return 0;
    if (kind == workkind::Auxiliary()) {
        SetWorkData(workData);
        m_workData->SetKindText(workkind::Real());
        SetStartAndDuration(m_startVertex->GetTime(), 0.0, document);
        document.SortTopologically();
        document.ComputeEventTimes();
        document.NumberVertices();
        m_workData->SetKindText(workkind::Auxiliary());
        return 1;
    }
    if (kind == workkind::Milestone()) {
        SetWorkData(workData);
        SetStartAndDuration(m_startVertex->GetTime(), 0.0, document);
        document.SortTopologically();
        document.ComputeEventTimes();
        document.NumberVertices();
        return 1;
    }
    m_workData->Assign(workData);
    SetDuration(duration, document, true);
    QString message;
    SetStartDateChecked(startDate, document, message);
    if (!message.isEmpty())
        ShowStartRefusal(message);
    return 1;
}

int Tedge::ApplyNewWorkData(const Tworkdata &workData, Tpertgra &document)
{
    document.WaitForGeometryPass();
    EnsureWorkData();
    const double startDate = document.ProjectDayToDate(workData.GetStart(), 2);
    double duration = workData.GetDuration();
    const QString kind = workData.GetKindText();
    if (RefusesKind(*this, kind, document))
        return 0;
    if (kind == workkind::Auxiliary()) {
        SetWorkData(workData);
        m_workData->SetKindText(workkind::Real());
        SetStartAndDuration(std::max(workData.GetStart(), 0.0), 0.0, document);
        document.SortTopologically();
        document.ComputeEventTimes();
        m_workData->SetKindText(workkind::Auxiliary());
        AssignStartDay(m_startVertex->GetTime());
        AssignDuration(0.0);
        document.ComputeEventTimes();
        return 1;
    }
    if (kind == workkind::Milestone())
        duration = 0.0;
    m_workData->Assign(workData);
    SetDuration(duration, document, true);
    QString message;
    SetStartDateChecked(startDate, document, message);
    // A dummy the program puts in to link works starts at its node: a refusal
    // would only name a work the planner never made.
    if (!message.isEmpty() && !IsDummy())
        ShowStartRefusal(message);
    return 1;
}

int Tedge::SwapWorkData(Tedge &other, Tpertgra &document)
{
    document.WaitForGeometryPass();
    std::swap(m_subplan, other.m_subplan);
    // Each sub-plan answers to the work that holds it now.
    for (Tedge *holder : {this, &other})
        if (holder->m_subplan)
            holder->m_subplan->SetParent(&document, holder);
    std::unique_ptr<Tworkdata> mine = m_workData ? m_workData->Clone() : std::make_unique<Tworkdata>();
    std::unique_ptr<Tworkdata> theirs = other.m_workData ? other.m_workData->Clone() : std::make_unique<Tworkdata>();
    // Both keep the start they had: the first new duration may move the other's start node.
    const double otherStart = other.GetStartDay();
    theirs->SetStart(GetStartDay());
    ApplyNewWorkData(*theirs, document);
    mine->SetStart(otherStart);
    other.ApplyNewWorkData(*mine, document);
    return 1;
}

// Spans over member works.

bool Tedge::GetSpan(double &start, double &finish, bool followChain) const
{
    if (GetMembers().empty()) {
        start = GetStartDay();
        finish = GetChainFinishDay(followChain);
        return false;
    }
    start = GetMembers().front()->GetStartDay();
    finish = GetMembers().front()->GetFinishDay();
    for (const Tedge *member : GetMembers()) {
        double memberStart = 0.0;
        double memberFinish = 0.0;
        member->GetSpan(memberStart, memberFinish, followChain);
        start = std::min(start, memberStart);
        finish = std::max(finish, memberFinish);
    }
    return true;
}

void Tedge::UpdateSpan(Tpertgra &document)
{
    document.WaitForGeometryPass();
    if (GetMembers().empty())
        return;
    double start = 0.0;
    double finish = 0.0;
    GetSpan(start, finish, true);
    SetDuration(finish - start, document, false);
    const std::vector<Tedge *> self {this};
    if (document.IsWorkSetClosed(self))
        document.MoveWorkSetToDate(self, start);
}

void Tedge::UpdateContainerSpans(Tpertgra &document)
{
    // Asked after every move of a start: most works have no container to update.
    if (!GetContainer())
        return;
    // A damaged container chain that returns to a work ends there.
    std::unordered_set<const Tedge *> seen {this};
    for (Tedge *container = GetContainer(); container && seen.insert(container).second;
         container = container->GetContainer())
        container->UpdateSpan(document);
}

bool Tedge::CanMoveMembers(Tpertgra &document) const
{
    if (!GetMembers().empty())
        return false;
    return document.IsWorkSetClosed(GetMembers());
}

void Tedge::MoveMembersTo(Tpertgra &document, double day)
{
    document.WaitForGeometryPass();
    for (Tedge *member : GetMembers())
        member->MoveMembersTo(document, day);
    if (!GetMembers().empty())
        document.MoveWorkSetToDate(GetMembers(), day);
    else
        document.RebaseStart();
}
