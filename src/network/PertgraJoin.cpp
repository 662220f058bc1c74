// Joining one node into another, deleting nodes, and the merge of several start or
// end nodes into one.

#include "network/Pertgra.h"

#include "foundation/LcTime.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Vertex.h"

#include <algorithm>

void Tpertgra::DeleteVertex(Tvertex *node)
{
    const auto change = ChangePassInputs();
    // The node is looked up by address, so null or a node of another document is not found and
    // nothing changes.
    const auto found = std::find_if(
        vertices.begin(), vertices.end(), [node](const std::unique_ptr<Tvertex> &held) { return held.get() == node; });
    if (found == vertices.end())
        return;
    // The order and the selection only point at nodes; they must not keep a freed one.
    topoOrder.erase(std::remove(topoOrder.begin(), topoOrder.end(), node), topoOrder.end());
    // The list owns its nodes, so this frees the node and the caller's pointer is dead afterwards.
    vertices.erase(found);
}

// Hands a's outgoing and incoming works to b and deletes a. Null means either that the join was
// refused and both nodes are unchanged, or that b had no works left and was deleted too.
Tvertex *Tpertgra::JoinVertexInto(Tvertex *a, Tvertex *b)
{
    WaitForGeometryPass();
    if (a == nullptr || b == nullptr || a == b)
        return nullptr;
    if (!a->IsDrawn() || !b->IsDrawn())
        return nullptr;
    b->SetOutDegree(b->GetOutDegree() + a->GetOutDegree());
    if (Tedge *moved = a->GetFirstOutEdge()) {
        Tedge *last = b->GetFirstOutEdge();
        if (last == nullptr) {
            b->SetFirstOutEdge(moved);
        } else {
            // Appending at the tail keeps b's own works first and a's works after them in their
            // old order.
            while (last->GetNextOutEdge() != nullptr)
                last = last->GetNextOutEdge();
            last->SetNextOutEdge(moved);
        }
        // Node a stays in the list during the scan below; with its head kept, the moved works
        // would hang on two nodes.
        a->SetFirstOutEdge(nullptr);
        a->SetOutDegree(0);
    }
    LinkOutEdgesToVertex(b);
    // The works that end at a are found through every node's outgoing list, because a's incoming
    // list can be out of date between calculations.
    for (const auto &node : vertices) {
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            if (work->GetEndVertex() != a)
                continue;
            work->SetEndVertex(b);
            b->AddInEdge(work);
            b->StepInDegree(1);
        }
    }
    if (a->HasNoDateLabel())
        b->SetNoDateLabel(true);
    // By now no work in the outgoing lists ends at a, so freeing it leaves none of them pointing
    // at a dead node.
    DeleteVertex(a);
    if (b->GetFirstOutEdge() != nullptr || b->GetInDegree() > 0)
        return b;
    DeleteVertex(b);
    return nullptr;
}

double TPertgraEditServices::GetLatestNonAuxFinish(
    const Tpertgra &document, const Tvertex &node, const Tedge *skipped) const
{
    return document.GetLatestNonAuxFinish(node, skipped);
}

void TPertgraEditServices::DeleteWork(Tpertgra &document, Tedge *work)
{
    document.DeleteWork(work);
}

// Finishes of 4 and 7 give 7, or 4 when the second work is skipped. A node entered only by
// auxiliary works gives 0, not its own time.
double Tpertgra::GetLatestNonAuxFinish(const Tvertex &node, const Tedge *skipped) const
{
    // The in-degree decides: the incoming list is rebuilt only by the calculation.
    if (node.GetInDegree() == 0)
        return std::max(node.GetTime(), 0.0);
    double latest = 0.0;
    for (const Tedge *work : node.GetInEdges())
        if (work != skipped && !work->IsAuxiliary())
            latest = std::max(latest, work->GetFinishDay());
    return latest;
}

void Tpertgra::MergeStartVertices()
{
    MergeVerticesIntoOne(CollectStartVertices(), false);
}

void Tpertgra::MergeEndVertices()
{
    MergeVerticesIntoOne(CollectEndVertices(), true);
}

// Picks the leftmost or rightmost node and joins the others into it one by one. The comparison is
// strict, so of equal positions the earlier in the list stays: 10, 40, 40 with keepRightmost keeps
// the second node.
void Tpertgra::MergeVerticesIntoOne(const std::vector<Tvertex *> &nodes, bool keepRightmost)
{
    if (nodes.size() < 2)
        return;
    Tvertex *kept = nodes.front();
    for (Tvertex *node : nodes) {
        const double x = node->GetPositionMm().x;
        if (keepRightmost ? x > kept->GetPositionMm().x : x < kept->GetPositionMm().x)
            kept = node;
    }
    for (Tvertex *node : nodes) {
        if (node == kept)
            continue;
        // Two nodes without any work vanish together; the next one is kept instead.
        if (kept == nullptr) {
            kept = node;
            continue;
        }
        // Both nodes are drawn and distinct here, so a null result means that both are gone.
        if (node->IsDrawn() && kept->IsDrawn())
            kept = JoinVertexInto(node, kept);
    }
    SortTopologically();
    ComputeEventTimes();
    ComputeNodeTimes();
    // Null when the last pair vanished together. Otherwise the node moves first and the date is
    // read from its new time, so its outgoing works start where the node now stands.
    if (kept != nullptr) {
        kept->MoveTime(GetLatestNonAuxFinish(*kept, nullptr), *this);
        const TLcTime date(ProjectDayToDate(kept->GetTime(), 1));
        for (Tedge *work = kept->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->SetStartDate(date, *this);
    }
    NumberVertices();
}
