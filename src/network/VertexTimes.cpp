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
#include <unordered_map>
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
    Tedge::StartWorksAfter(*this, document);
}

namespace {

// The walk as the recursion it stands for: depth first, a node entered once per path
// that reaches it. A node already on the current path is not entered again, so a
// cycle (which only the next sort reports) cannot loop for ever.
void PropagateAlongPaths(Tvertex *root, Tpertgra &document, const TPrjCalendar &calendar)
{
    struct Frame
    {
        Tvertex *vertex;
        Tedge *next;
    };
    std::vector<Frame> path {{root, root->GetFirstOutEdge()}};
    std::unordered_set<const Tvertex *> onPath {root};
    while (!path.empty()) {
        Frame &frame = path.back();
        Tedge *edge = frame.next;
        if (!edge) {
            onPath.erase(frame.vertex);
            path.pop_back();
            continue;
        }
        frame.next = edge->GetNextOutEdge();
        edge->AssignStartDay(frame.vertex->GetTime());
        edge->SyncSubplanCalendar(calendar);
        if (document.IsWorkSetClosed(edge->GetMembers()))
            edge->MoveMembersTo(document, edge->GetStartDay());
        edge->UpdateContainerSpans(document);
        Tvertex *end = edge->GetEndVertex();
        if (!end || onPath.count(end))
            continue;
        end->UpdateTimeFromInEdges();
        onPath.insert(end);
        path.push_back({end, end->GetFirstOutEdge()});
    }
}

// The nodes reached from `root`, in a topological order of the works among them,
// when the walk along every path comes to the same as one visit per node in that
// order: the reached nodes hold no cycle, every node after the root has incoming
// works by its degree (so its new time cannot move the project start), each lists
// only works that end at it, and no work has members or a container (whose spans
// would move other works during the walk). False otherwise.
bool OrderForOnePass(Tvertex *root, std::vector<Tvertex *> &order)
{
    std::vector<Tvertex *> reached {root};
    std::unordered_map<const Tvertex *, int> place {{root, 0}};
    std::vector<int> count {0};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        Tvertex *node = reached[i];
        if (i > 0 && node->GetInDegree() == 0)
            return false;
        for (const Tedge *edge : node->GetInEdges())
            if (edge->GetEndVertex() != node)
                return false;
        for (const Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge()) {
            if (edge->HasMembers() || edge->GetContainer())
                return false;
            Tvertex *end = edge->GetEndVertex();
            if (!end)
                continue;
            const auto [at, added] = place.try_emplace(end, int(reached.size()));
            if (added) {
                reached.push_back(end);
                count.push_back(0);
            }
            ++count[std::size_t(at->second)];
        }
    }
    if (count[0] != 0)
        return false;
    order.clear();
    std::vector<Tvertex *> ready {root};
    while (!ready.empty()) {
        Tvertex *node = ready.back();
        ready.pop_back();
        order.push_back(node);
        for (const Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
            if (Tvertex *end = edge->GetEndVertex(); end && --count[std::size_t(place[end])] == 0)
                ready.push_back(end);
    }
    return order.size() == reached.size();
}

} // namespace

void Tvertex::PropagateTimes(Tpertgra &document)
{
    // The calendar from before the rebase below, which moves its start.
    const TPrjCalendar calendar = document.GetCalendar();
    std::vector<Tvertex *> order;
    if (!OrderForOnePass(this, order)) {
        PropagateAlongPaths(this, document, calendar);
        return;
    }
    // A node's last entry on the paths comes after the last entry of every node
    // before it, with its incoming works at their final starts: one visit per node
    // in topological order leaves what the last entries leave. Only the first work
    // can move the project start (every later check finds it at day 0 already), so
    // the rebase runs there alone, where the walk along the paths runs it first.
    bool rebased = false;
    for (Tvertex *node : order) {
        if (node != this)
            node->UpdateTimeFromInEdges();
        for (Tedge *edge = node->firstOutEdge; edge; edge = edge->GetNextOutEdge()) {
            edge->AssignStartDay(node->time);
            edge->SyncSubplanCalendar(calendar);
            if (!rebased) {
                document.RebaseStart();
                rebased = true;
            }
        }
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
