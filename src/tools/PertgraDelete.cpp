// Deleting works with their member works and segment pieces, cleaning up the nodes
// they leave behind, cutting a work loose from the works before or after it, moving
// one end of a work, and the plan update that drops the finished works.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

// Looks the work up by the slot it records for itself instead of searching the store. It reads
// that slot from the work, so the pointer must still refer to a live object.
bool Tpertgra::HoldsWork(const Tedge *work) const
{
    if (work == nullptr)
        return false;
    const std::int32_t place = work->GetStorePlace();
    // The negative test comes before the cast, since a negative place would turn into a huge
    // index. The last comparison rejects a work whose recorded slot holds another one.
    return place >= 0 && std::size_t(place) < m_edgeStore.size() && m_edgeStore[std::size_t(place)].get() == work;
}

// Removes the members first, then the work itself, and recalculates the container only once the
// work is out of the graph, so its new span no longer counts it.
void Tpertgra::DeleteWork(Tedge *work)
{
    if (!HoldsWork(work))
        return;
    // A nested DeleteWork takes the member off its container's list, so the loop runs over its own
    // copy.
    const std::vector<Tedge *> members = work->GetMembers();
    for (Tedge *member : members) {
        if (HoldsWork(member))
            DeleteWork(member);
        work->RemoveMember(member);
    }
    // Read before the removal below destroys the work.
    Tedge *container = work->GetContainer();
    if (container != nullptr)
        container->RemoveMember(work);
    if (work->IsSegmented())
        DeleteSegmentPiece(work);
    else
        RemoveWorkFromGraph(work);
    if (container != nullptr && HoldsWork(container))
        container->UpdateSpanAndRecalc(*this);
}

void Tpertgra::DeleteSegmentPiece(Tedge *work)
{
    // Both neighbours are looked up before any link is cut, because the links are the only way
    // from this piece to them.
    Tedge *previous = FindPrecedingSegment(*work);
    Tedge *next = work->GetNextSegment();
    if (previous != nullptr)
        previous->UnlinkNextSegment();
    work->SetContinuesSegment(false);
    if (Tvertex *start = work->GetStartVertex())
        start->SetNoDateLabel(false);
    work->UnlinkNextSegment();
    RemoveWorkFromGraph(work);
    // The node cleanup normally joins the piece's two nodes, so the pieces on both
    // sides meet again and become one chain.
    if (previous != nullptr && next != nullptr)
        previous->RelinkSegment(next);
}

// Unlinks the work from its node's chain of outgoing works and passes it on for cleanup. A work
// that is in no chain is left as it is.
void Tpertgra::RemoveWorkFromGraph(Tedge *work)
{
    // The start node's chain is the one that holds the work, unless the links are damaged.
    Tvertex *holder = work->GetStartVertex();
    if (holder == nullptr || !UnlinkOutEdge(holder, work)) {
        holder = nullptr;
        for (const auto &node : vertices)
            if (UnlinkOutEdge(node.get(), work)) {
                holder = node.get();
                break;
            }
        if (holder == nullptr)
            return;
        // The cleanup reads the start node from the work, so it must name the node whose chain
        // really held it.
        work->SetStartVertex(holder);
    }
    // UnlinkOutEdge lowered the out-degree; the cleanup below counts the work in it still.
    holder->StepOutDegree(1);
    ReleaseWorkVertices(work);
}

// Picks the cleanup by degrees that still count the work. In a chain A-B-C-D, deleting A-B finds A
// with 0 in and 1 out and drops A; deleting C-D drops D; deleting B-C keeps both nodes for the
// moment. A work standing alone matches the first case, which also handles its end node.
void Tpertgra::ReleaseWorkVertices(Tedge *work)
{
    const Tvertex *start = work->GetStartVertex();
    const Tvertex *end = work->GetEndVertex();
    if (end == nullptr) {
        DestroyWork(work);
        return;
    }
    if (start->GetInDegree() == 0 && start->GetOutDegree() == 1)
        RemoveWorkWithStartVertex(work);
    else if (!(end->GetInDegree() == 1 && end->GetOutDegree() == 0))
        RemoveWorkKeepVertices(work);
    else
        RemoveWorkWithEndVertex(work);
}

// Lowers the degrees at both ends and takes the work out of the store. Callers fetch the nodes,
// row or date they need beforehand and must not touch the work afterwards.
void Tpertgra::DestroyWork(Tedge *work)
{
    const auto change = ChangePassInputs();
    if (Tvertex *start = work->GetStartVertex())
        start->StepOutDegree(-1);
    if (Tvertex *end = work->GetEndVertex()) {
        end->StepInDegree(-1);
        end->RemoveInEdge(work);
    }
    // Both selections hold plain pointers to works, so they let go of this one before it leaves
    // the store.
    std::erase(selection, work);
    gantt.RemoveFromSelection({work});
    TakeEdge(work);
}

void Tpertgra::RemoveWorkWithEndVertex(Tedge *work)
{
    Tvertex *end = work->GetEndVertex();
    DestroyWork(work);
    DeleteVertex(end);
    SortTopologically();
    ComputeEventTimes();
    ComputeNodeTimes();
    NumberVertices();
}

// Drops a start node that only this work used. The end node stays if other works touch it;
// otherwise it goes too, and with it the row if nothing else lies there.
void Tpertgra::RemoveWorkWithStartVertex(Tedge *work)
{
    // Needed for the end node after the work is gone.
    const double startDate = work->GetStartDate(GetCalendar());
    const int row = work->GetRow();
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    DestroyWork(work);
    DeleteVertex(start);
    if (end->IsIsolated()) {
        DeleteVertex(end);
        SortTopologically();
        ComputeEventTimes();
        ComputeNodeTimes();
        RebaseStart();
        NumberVertices();
        if (!IsRowOccupied(row, nullptr))
            DeleteRows(row + 1, 1, nullptr);
        return;
    }
    ComputeEventTimes();
    ComputeNodeTimes();
    // With other works still coming in, the end node follows the latest of their finishes. With
    // none it becomes a start itself and takes over the deleted work's start date: after deleting
    // a work from day 3 to day 8, the node moves to day 3.
    if (end->GetInDegree() > 0) {
        end->MoveTime(GetLatestNonAuxFinish(*end, nullptr), *this);
        RebaseStart();
        NumberVertices();
    } else {
        MoveVertexToDate(end, startDate);
    }
}

// Used when other works touch both nodes. If the start node has lost its last outgoing work or the
// end node its last incoming one, the two are joined so the network does not fall apart there:
// A-B-C-D without B-C becomes A-B-D.
void Tpertgra::RemoveWorkKeepVertices(Tedge *work)
{
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    DestroyWork(work);
    ComputeEventTimes();
    ComputeNodeTimes();
    end->MoveTime(GetLatestNonAuxFinish(*end, nullptr), *this);
    NumberVertices();
    if (start->GetFirstOutEdge() == nullptr || end->GetInDegree() == 0)
        JoinVertexAndRetime(end, start);
}

void Tpertgra::DeleteWorks(const std::vector<Tedge *> &works)
{
    // The rows are noted now because the works can no longer be asked once they are deleted.
    std::vector<int> rows;
    CollectWorkRows(works, rows);
    // Decided before any deletion: deleting a container frees its members, and a
    // selection may list a work twice.
    std::vector<Tedge *> deleted;
    std::unordered_set<const Tedge *> seen;
    for (Tedge *work : works)
        if (HoldsWork(work) && seen.insert(work).second && !work->IsMemberOfAny(works))
            deleted.push_back(work);
    for (Tedge *work : deleted)
        DeleteWork(work);
    RemoveEmptyRowsOf(rows);
}

// Deletes the given piece and those after it; earlier pieces of the chain stay.
void Tpertgra::DeleteSegmentChain(Tedge *first)
{
    if (!HoldsWork(first))
        return;
    for (Tedge *piece : first->GetSegmentsFromHere())
        DeleteWork(piece);
}

// Gives the work a start node of its own on the same row and day, leaving the old node to the
// other works.
void Tpertgra::DetachWorkStart(Tedge *work)
{
    WaitForGeometryPass();
    if (!HoldsWork(work))
        return;
    Tvertex *start = work->GetStartVertex();
    // A total degree of 1 means the node already belongs to this work alone.
    if (start == nullptr || start->GetInDegree() + start->GetOutDegree() <= 1)
        return;
    if (work->ContinuesSegment()) {
        if (Tedge *previous = FindPrecedingSegment(*work))
            previous->SetNextSegment(nullptr);
        work->SetContinuesSegment(false);
        start->SetNoDateLabel(false);
    }
    // This also lowers the old node's out-degree, so only the new node's count is set by hand
    // below.
    if (!UnlinkOutEdge(start, work))
        return;
    SetVertexTime(start, start->GetTime());
    auto node = std::make_unique<Tvertex>();
    node->SetRow(work->GetRow());
    node->SetTime(work->GetStartDay());
    node->SetFirstOutEdge(work);
    node->SetOutDegree(1);
    work->SetStartVertex(AddVertex(std::move(node)));
    SortTopologically();
    ComputeEventTimes();
    Refresh();
}

void Tpertgra::DetachWorkEnd(Tedge *work)
{
    WaitForGeometryPass();
    if (!HoldsWork(work))
        return;
    Tvertex *end = work->GetEndVertex();
    // A node with this work as its only incoming one is still split if works leave it; those then
    // start without a predecessor here.
    if (end == nullptr || (end->GetInDegree() <= 1 && end->GetOutDegree() == 0))
        return;
    work->UnlinkNextSegment();
    // The new node's time is start day plus duration, so the start day must first agree with the
    // start node. A start at 4 with duration 6 puts the node at 10.
    if (work->GetStartVertex() != nullptr)
        work->AssignStartDay(work->GetStartVertex()->GetTime());
    auto node = std::make_unique<Tvertex>();
    node->SetRow(work->GetRow());
    node->SetTime(work->GetStartDay() + work->GetDuration());
    node->SetInDegree(1);
    node->AddInEdge(work);
    end->StepInDegree(-1);
    end->RemoveInEdge(work);
    work->SetEndVertex(AddVertex(std::move(node)));
    SortTopologically();
    ComputeEventTimes();
    PullInWorksToLatestStart(end);
    NumberVertices();
    Refresh();
}

Tvertex *Tpertgra::MoveWorkEndToVertex(Tedge *work, Tvertex *node)
{
    return MoveWorkSideToVertex(work, node, false);
}

Tvertex *Tpertgra::MoveWorkStartToVertex(Tedge *work, Tvertex *node)
{
    return MoveWorkSideToVertex(work, node, true);
}

// Returns the old node while other works still use it, and null if it was deleted or there was
// none, so callers must go on with the returned pointer rather than their own.
Tvertex *Tpertgra::MoveWorkSideToVertex(Tedge *work, Tvertex *node, bool start)
{
    Tvertex *old = work == nullptr ? nullptr : start ? work->GetStartVertex() : work->GetEndVertex();
    if (old == nullptr)
        return nullptr;
    const auto change = ChangePassInputs();
    // Without a node the work gets one of its own, on its row at that end's day.
    std::unique_ptr<Tvertex> made;
    if (node == nullptr) {
        made = std::make_unique<Tvertex>();
        made->SetRow(work->GetRow());
        made->SetTime(start ? work->GetStartDay() : work->GetFinishDay());
        node = made.get();
    }
    // If the move is refused, the node made above is discarded unused, as the document takes
    // ownership of it only after a successful move.
    if (!(start ? old->MoveOutEdgeTo(work, node) : old->MoveInEdgeTo(work, node)))
        return old;
    if (made)
        AddVertex(std::move(made));
    if (old->GetFirstOutEdge() != nullptr || old->GetInDegree() > 0)
        return old;
    DeleteVertex(old);
    return nullptr;
}

void Tpertgra::RecalculateFromFirstVertex()
{
    SortTopologically();
    const std::vector<Tvertex *> sorted = SortVertices();
    if (sorted.empty())
        return;
    SetVertexTime(sorted.front(), 0.0);
    NumberVerticesPerStart();
}

// Inserts one row at each clash, with the given nodes and works excepted from the shift.
void Tpertgra::ResolveRowClashes(const std::vector<Tvertex *> &nodes, const std::vector<Tedge *> &works)
{
    WaitForGeometryPass();
    for (const Tedge *work : works)
        if (IsRowBlockedForWork(*work, work->GetRow()))
            InsertRowsExcept(work->GetRow(), 1, nodes, works);
}

// Appends to the list without clearing it. A ratio of 0.99 does not count as finished, nor does a
// work without work data.
std::vector<Tedge *> &Tpertgra::CollectFinishedWorks(std::vector<Tedge *> &out) const
{
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            if (work->GetWorkData() != nullptr && work->GetWorkData()->GetFinishRatio() >= 1.0)
                out.push_back(work);
    return out;
}

void Tpertgra::RenewPlan()
{
    KeepUnfinishedWorks();
    SetStartDate(GetVanguardDate());
}

// The works in progress are collected after the deletion, so the list cannot hold a work that was
// just removed.
void Tpertgra::KeepUnfinishedWorks()
{
    std::vector<Tedge *> finished;
    DeleteWorks(CollectFinishedWorks(finished));
    std::vector<Tedge *> inProgress;
    CollectWorksInProgress(inProgress);
    Tedge::CutToRemaining(inProgress, *this);
    ComputeEventTimes();
}

// Adds each row once in the order met: works on rows 3, 5, 3 give 3, 5.
void Tpertgra::CollectWorkRows(const std::vector<Tedge *> &works, std::vector<int> &rows)
{
    for (const Tedge *work : works)
        if (std::find(rows.begin(), rows.end(), work->GetRow()) == rows.end())
            rows.push_back(work->GetRow());
}

// Incoming works are found by walking the outgoing chains of all nodes.
void Tpertgra::PullInWorksToLatestStart(Tvertex *node)
{
    if (node == nullptr)
        return;
    for (const auto &each : vertices)
        for (Tedge *work = each->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            if (work->GetEndVertex() != node)
                continue;
            // Only a work starting too late is moved. With start 12, latest start 9 and duration 5
            // it goes to 9, and the node is then set to 14.
            if (work->GetStartDay() > work->GetLatestStart())
                MoveWorkStart(work, work->GetLatestStart(), work->GetDuration());
            if (SameDouble(work->GetStartDay(), work->GetLatestStart(), 8))
                SetVertexTime(node, work->GetStartDay() + work->GetDuration());
        }
}
