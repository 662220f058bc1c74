// Time moves of the document and the links of a sub-plan to the work that owns it.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <unordered_set>

void Tpertgra::RebaseStart()
{
    const double earliest = GetEarliestStartTimeOfAll();
    if (SameDouble(earliest, 0.0, 8))
        return;
    const double date = GetCalendar().ProjectDayToDate(earliest, 0);
    std::vector<Tvertex *> all;
    for (const auto &node : vertices)
        all.push_back(node.get());
    ShiftVertexTimes(all, -earliest);
    ComputeEventTimes();
    calendar.SetStartDate(date);
}

void Tpertgra::MoveVertexTime(Tvertex *vertex, double day)
{
    if (vertex == nullptr)
        return;
    const double days = day - vertex->GetTime();
    std::vector<Tvertex *> downstream {vertex};
    std::unordered_set<const Tvertex *> seen {vertex};
    for (std::size_t i = 0; i < downstream.size(); ++i) {
        for (Tedge *work = downstream[i]->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            Tvertex *end = work->GetEndVertex();
            if (end != nullptr && seen.insert(end).second)
                downstream.push_back(end);
        }
    }
    ShiftVertexTimes(downstream, days);
    RebaseStart();
    NumberVertices();
}

void Tpertgra::MoveVertexToDate(Tvertex *vertex, double date)
{
    if (vertex == nullptr)
        return;
    MoveVertexTime(vertex, GetCalendar().DateToDay(date, false));
}

bool Tpertgra::IsWorkSetClosed(const std::vector<Tedge *> &edges) const
{
    const std::unordered_set<const Tedge *> inSet(edges.begin(), edges.end());
    std::vector<Tvertex *> nodes;
    CollectWorkVertices(edges, nodes);
    for (const Tvertex *node : nodes) {
        for (const Tedge *work : node->GetInEdges())
            if (!inSet.count(work))
                return false;
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            if (!inSet.count(work))
                return false;
    }
    return true;
}

void Tpertgra::MoveWorkSetToDate(const std::vector<Tedge *> &edges, double day)
{
    std::vector<Tvertex *> nodes;
    CollectWorkVertices(edges, nodes);
    ShiftVertexTimes(nodes, day - GetEarliestStartTime(nodes));
    RebaseStart();
}

bool Tpertgra::IsReachable(Tvertex *from, Tvertex *to, const Tedge *excluded, std::vector<Tvertex *> &visited) const
{
    // Depth first with a stack of its own, so a long chain cannot exhaust the call stack.
    std::unordered_set<const Tvertex *> entered(visited.begin(), visited.end());
    std::vector<Tvertex *> pending {from};
    while (!pending.empty()) {
        Tvertex *node = pending.back();
        pending.pop_back();
        if (node == nullptr || !entered.insert(node).second)
            continue;
        visited.push_back(node);
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            if (work == excluded)
                continue;
            if (work->GetEndVertex() == to)
                return true;
            pending.push_back(work->GetEndVertex());
        }
    }
    return false;
}

void Tpertgra::SetParent(Tpertgra *document, Tedge *work)
{
    parentDocument = document;
    parentWork = work;
}

bool Tpertgra::UpdateParentWork()
{
    if (parentDocument == nullptr || parentWork == nullptr)
        return true;
    if (!parentWork->SetDuration(GetTotalDuration(false), *parentDocument, false))
        return false;
    QString message;
    return parentWork->SetStartDateChecked(calendar.GetStartDate(), *parentDocument, message) == 1;
}

bool Tpertgra::SetParentWorkDuration(double duration)
{
    if (parentWork == nullptr || parentDocument == nullptr || SameDouble(parentWork->GetDuration(), duration, 8))
        return false;
    parentWork->SetDuration(duration, *parentDocument, false);
    return true;
}

bool Tpertgra::IsEqual(const Tpertgra *other) const
{
    // The graph, the calendar and the settings; the remaining members join with the
    // document comparison of the snapshot history.
    if (other == nullptr)
        return false;
    if (!calendar.IsEqual(other->calendar) || !settings.IsEqual(other->settings) || !restDays.IsEqual(other->restDays))
        return false;
    if (vertices.size() != other->vertices.size())
        return false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Tvertex &mine = *vertices[i];
        const Tvertex &theirs = *other->vertices[i];
        if (mine.number != theirs.number || mine.countNumber != theirs.countNumber || mine.GetRow() != theirs.GetRow()
            || !datetime::same(mine.GetTime(), theirs.GetTime()) || mine.xOffset != theirs.xOffset
            || mine.GetInDegree() != theirs.GetInDegree() || mine.GetOutDegree() != theirs.GetOutDegree()
            || mine.critical != theirs.critical || mine.HasNoDateLabel() != theirs.HasNoDateLabel())
            return false;
        const Tedge *first = mine.GetFirstOutEdge();
        const Tedge *otherFirst = theirs.GetFirstOutEdge();
        if (first ? !first->IsEqual(otherFirst) : otherFirst != nullptr)
            return false;
    }
    return true;
}
