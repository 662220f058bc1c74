// The time moves of a node and how they run through the network.

#include "network/Vertex.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"

#include <QString>

#include <algorithm>
#include <unordered_set>

void Tvertex::ShiftTime(double days)
{
    time += days;
    for (Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        edge->AssignStartDay(days + edge->GetStartDay());
}

void ShiftVertexTimes(const std::vector<Tvertex *> &vertices, double days)
{
    for (Tvertex *vertex : vertices)
        vertex->ShiftTime(days);
}

bool Tvertex::MoveTime(double newTime, Tpertgra &document)
{
    if (SameDouble(newTime, time, 8))
        return false;
    const double oldTime = time;
    time = newTime;
    const TLcTime date(document.GetCalendar().ProjectDayToDate(newTime, 1));
    bool moved = false;
    for (Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge()) {
        const double start = edge->GetStartDay();
        if (newTime > start || SameDouble(oldTime, start, 8)) {
            edge->SetStartDate(date, document);
            moved = true;
        }
    }
    return moved;
}

void Tvertex::StartOutEdgesAtNodeDate(Tpertgra &document)
{
    const double date = document.GetVertexDate(*this);
    for (Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge()) {
        QString message;
        edge->SetStartDateChecked(date, document, message);
    }
}

void Tvertex::PropagateTimes(Tpertgra &document)
{
    const TPrjCalendar calendar = document.GetCalendar();
    // Depth first in the order of the recursion it stands for: a node is entered once
    // per path that reaches it. A node already on the current path is not entered
    // again, so a cycle (which only the next sort reports) cannot loop for ever.
    struct Frame
    {
        Tvertex *vertex;
        Tedge *next;
    };
    std::vector<Frame> path {{this, firstOutEdge}};
    std::unordered_set<const Tvertex *> onPath {this};
    while (!path.empty()) {
        Frame &frame = path.back();
        Tedge *edge = frame.next;
        if (!edge) {
            onPath.erase(frame.vertex);
            path.pop_back();
            continue;
        }
        frame.next = edge->GetNextOutEdge();
        edge->AssignStartDay(frame.vertex->time);
        edge->SyncSubplanCalendar(calendar);
        if (document.IsWorkSetClosed(edge->GetMembers()))
            edge->MoveMembersTo(document, edge->GetStartDay());
        edge->UpdateContainerSpans(document);
        Tvertex *end = edge->GetEndVertex();
        if (!end || onPath.count(end))
            continue;
        end->UpdateTimeFromInEdges();
        onPath.insert(end);
        path.push_back({end, end->firstOutEdge});
    }
}

Tedge *Tvertex::GetLatestInEdge() const
{
    Tedge *latest = nullptr;
    for (Tedge *edge : GetInEdges()) {
        if (!latest || edge->GetFinishDay() > latest->GetFinishDay())
            latest = edge;
    }
    return latest;
}

void Tvertex::UpdateTimeFromInEdges()
{
    if (const Tedge *latest = GetLatestInEdge())
        time = latest->GetFinishDay();
}

double Tvertex::GetEarliestTimeExcept(
    const Tpertgra &document, const Tedge *work, const TNetworkEditServices &edits) const
{
    return edits.GetLatestNonAuxFinish(document, *this, work);
}

void Tvertex::ComputeEarliestTime()
{
    if (inEdges.empty())
        return;
    // Each frame stands for one call of the recursion: its node, the incoming works it
    // walks and the running maximum. Nodes on the current path are not entered again.
    // The maximum takes only finishes read after their clamp: a first work pulled
    // earlier by its float must not hold the node at its old finish.
    struct Frame
    {
        Tvertex *vertex;
        std::vector<Tedge *> inEdges;
        std::size_t index;
        double latest;
        bool any;
    };
    std::vector<Frame> path;
    std::unordered_set<const Tvertex *> onPath;
    const auto enter = [&](Tvertex *vertex) {
        path.push_back({vertex, vertex->GetInEdges(), 0, 0.0, false});
        onPath.insert(vertex);
    };
    enter(this);
    while (!path.empty()) {
        Frame &frame = path.back();
        if (frame.index == frame.inEdges.size()) {
            frame.vertex->time = frame.latest;
            onPath.erase(frame.vertex);
            path.pop_back();
            continue;
        }
        Tedge *edge = frame.inEdges[frame.index++];
        edge->ClampStartToFloat();
        frame.latest = frame.any ? std::max(frame.latest, edge->GetFinishDay()) : edge->GetFinishDay();
        frame.any = true;
        Tvertex *start = edge->GetStartVertex();
        if (start && start->time > edge->GetStartDay() && !start->inEdges.empty() && !onPath.count(start))
            enter(start);
    }
}

bool Tvertex::AreInEdgesWithinFloat() const
{
    return std::all_of(inEdges.begin(), inEdges.end(), [](const Tedge *edge) { return edge->IsStartWithinFloat(); });
}

bool Tvertex::AreOutEdgesWithinFloat() const
{
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge()) {
        if (!edge->IsStartWithinFloat())
            return false;
    }
    return true;
}
