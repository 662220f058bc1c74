// Time moves of the document and the links of a sub-plan to the work that owns it.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The pointers are borrowed from the document and hold only as long as its nodes do.
std::vector<Tvertex *> AllNodes(const Tpertgra &document)
{
    std::vector<Tvertex *> nodes;
    for (const auto &node : document.GetVertices())
        nodes.push_back(node.get());
    return nodes;
}

} // namespace

// Brings the earliest start back to day 0 and moves the calendar's start by the same span, so the
// work keeps its place in time. With an earliest start of 3, every node goes back 3 days and the
// project starts on the date that was day 3.
void Tpertgra::RebaseStart()
{
    const auto change = ChangePassInputs();
    const double earliest = GetEarliestStartTimeOfAll();
    if (SameDouble(earliest, 0.0, 8))
        return;
    // Must be read before the start date changes, because project days are counted from it.
    const double date = GetCalendar().ProjectDayToDate(earliest, 0);
    ShiftVertexTimes(AllNodes(*this), -earliest);
    ComputeEventTimes();
    calendar.SetStartDate(date);
}

// The calendar's start date stays, so the earliest time may differ from 0 afterwards; RebaseStart
// is what evens that out.
void Tpertgra::ShiftAllTimes(double days)
{
    const auto change = ChangePassInputs();
    ShiftVertexTimes(AllNodes(*this), days);
    ComputeEventTimes();
}

// Moves the node and everything downstream by the same number of days, so their distances stay as
// they were. A node on day 4 sent to day 10 takes its successors 6 days along; nodes before it
// stay.
void Tpertgra::MoveVertexTime(Tvertex *vertex, double day)
{
    const auto change = ChangePassInputs();
    if (vertex == nullptr)
        return;
    const double days = day - vertex->GetTime();
    std::vector<Tvertex *> downstream {vertex};
    vertex->CollectDownstreamVertices(downstream);
    ShiftVertexTimes(downstream, days);
    // Comes after the shift, because a move to before day 0 gives the network a new earliest
    // start. The numbers are renewed last, from the final times.
    RebaseStart();
    NumberVertices();
}

void Tpertgra::MoveVertexToDate(Tvertex *vertex, double date)
{
    if (vertex == nullptr)
        return;
    MoveVertexTime(vertex, GetCalendar().DateToDay(date, false));
}

// A set is closed when no work outside it touches one of its nodes. In a chain of two works, the
// first alone is not closed, since the second leaves the node they share.
bool Tpertgra::IsWorkSetClosed(const std::vector<Tedge *> &edges) const
{
    // Asked of every work a start moves, most without members: no nodes, nothing open.
    if (edges.empty())
        return true;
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
    const auto change = ChangePassInputs();
    std::vector<Tvertex *> nodes;
    CollectWorkVertices(edges, nodes);
    // The whole set moves by one difference: with its earliest start on day 2 and a target of day
    // 5, each node moves 3 days.
    ShiftVertexTimes(nodes, day - GetEarliestStartTime(nodes));
    RebaseStart();
}

// The visited list works both ways: nodes already in it are not entered, and nodes entered here
// are appended. Equal ends are no answer by themselves; a work ending at the target has to be
// found.
bool Tpertgra::IsReachable(Tvertex *from, Tvertex *to, const Tedge *excluded, std::vector<Tvertex *> &visited) const
{
    // Depth first with a stack of its own, so a long chain cannot exhaust the call stack.
    std::unordered_set<const Tvertex *> entered(visited.begin(), visited.end());
    std::vector<Tvertex *> pending {from};
    while (!pending.empty()) {
        Tvertex *node = pending.back();
        pending.pop_back();
        // Drops works without an end node and nodes reached a second time, which also ends the
        // search in a network with a loop.
        if (node == nullptr || !entered.insert(node).second)
            continue;
        visited.push_back(node);
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            // The excluded work is no direct answer from the first node; what lies
            // behind it is searched like everything else.
            if (work->GetEndVertex() == to && !(node == from && work == excluded))
                return true;
            pending.push_back(work->GetEndVertex());
        }
    }
    return false;
}

// Both links are stored as given; the methods below treat either one missing as having no parent.
void Tpertgra::SetParent(Tpertgra *document, Tedge *work)
{
    parentDocument = document;
    parentWork = work;
}

bool Tpertgra::UpdateParentWork()
{
    // A document that is no sub-plan has nothing to update, which counts as success.
    if (parentDocument == nullptr || parentWork == nullptr)
        return true;
    // The duration goes first; if the parent refuses it, the start date is left alone.
    if (!parentWork->SetDuration(GetTotalDuration(false), *parentDocument, false))
        return false;
    QString message;
    // Only the answer 1 counts as success. The message is not passed on to the caller.
    return parentWork->SetStartDateChecked(calendar.GetStartDate(), *parentDocument, message) == 1;
}

// False means that nothing was done, either for want of a parent or because the duration is
// already the same within the tolerance.
bool Tpertgra::SetParentWorkDuration(double duration)
{
    if (parentWork == nullptr || parentDocument == nullptr || SameDouble(parentWork->GetDuration(), duration, 8))
        return false;
    parentWork->SetDuration(duration, *parentDocument, false);
    return true;
}

Tedge *Tpertgra::FindPrecedingSegment(const Tedge &work) const
{
    if (!work.ContinuesSegment())
        return nullptr;
    // Segments link forward only, so finding the one before means looking through the works for
    // the one whose next segment this is.
    for (const auto &node : vertices)
        for (Tedge *candidate = node->GetFirstOutEdge(); candidate != nullptr; candidate = candidate->GetNextOutEdge())
            if (candidate->GetNextSegment() == &work)
                return candidate;
    return nullptr;
}

Tedge *TPertgraEditServices::FindPrecedingSegment(const Tpertgra &document, const Tedge &work) const
{
    return document.FindPrecedingSegment(work);
}
