// Relation adjustment: another node becomes the start or end node of a work, or
// every work of a node moves to another node; and the joins that re-time the node
// they keep.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/Notify.h"

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <unordered_set>

// Takes the work out of the node's singly linked list without deleting it. The result is false
// when an argument is null or the work is not in that list, and then nothing has changed.
bool Tpertgra::UnlinkOutEdge(Tvertex *node, Tedge *work)
{
    WaitForGeometryPass();
    if (node == nullptr || work == nullptr)
        return false;
    // Trails one step behind the walk, because the list has no back links; it is still null when
    // the work is the first one.
    Tedge *before = nullptr;
    for (Tedge *each = node->GetFirstOutEdge(); each != nullptr; before = each, each = each->GetNextOutEdge()) {
        if (each != work)
            continue;
        if (before == nullptr)
            node->SetFirstOutEdge(work->GetNextOutEdge());
        else
            before->SetNextOutEdge(work->GetNextOutEdge());
        // Without this the work would pull the rest of the old node's list into the next list it
        // joins.
        work->SetNextOutEdge(nullptr);
        node->StepOutDegree(-1);
        return true;
    }
    return false;
}

// Expects sorted vertices and fresh event times; the callers here run SortTopologically and
// ComputeEventTimes just before. The node is then set to the latest finish of its non-auxiliary
// works.
void Tpertgra::RetimeJoinedVertex(Tvertex *node)
{
    const double latest = GetLatestNonAuxFinish(*node, nullptr);
    const double current = node->GetTime();
    if (!SameDouble(latest, current, 8)) {
        node->MoveTime(latest, *this);
    } else {
        // The time is already right, so MoveTime is not called. Works that arrived by the join may
        // still carry another start, so each outgoing work gets the node's date here.
        const TLcTime date(ProjectDayToDate(current, 1));
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            work->SetStartDate(date, *this);
    }
    ComputeNodeTimes();
    NumberVertices();
    GroupVerticesByTime(*node, *this);
}

// All nodes are joined first, and the network is sorted and timed once at the end instead of after
// each join.
void Tpertgra::JoinVerticesInto(const std::vector<Tvertex *> &nodes, Tvertex *target)
{
    if (target == nullptr)
        return;
    std::unordered_set<const Tvertex *> joined;
    // The duplicate test comes before HasNoDateLabel, so a repeated pointer is only compared and
    // not followed.
    for (Tvertex *node : nodes) {
        // A node listed twice is gone after its first join.
        if (node == target || !joined.insert(node).second || node->HasNoDateLabel())
            continue;
        // A node without works adds nothing; the target must survive for the next ones.
        if (node->IsIsolated())
            DeleteVertex(node);
        else
            JoinVertexInto(node, target);
    }
    SortTopologically();
    ComputeEventTimes();
    RetimeJoinedVertex(target);
}

bool Tpertgra::JoinVertexAndRetime(Tvertex *a, Tvertex *b)
{
    if (a == nullptr || a->HasNoDateLabel())
        return false;
    // The join itself reports which vertex is left, so the re-timing uses its result and not one
    // of the arguments.
    Tvertex *kept = JoinVertexInto(a, b);
    SortTopologically();
    ComputeEventTimes();
    // No vertex is left to re-time, but the links may have changed, so the node times and numbers
    // are still brought up to date as RetimeJoinedVertex would do.
    if (kept == nullptr) {
        ComputeNodeTimes();
        NumberVertices();
        return false;
    }
    RetimeJoinedVertex(kept);
    return true;
}

bool Tpertgra::AllowsStartChange(const QString &question)
{
    // An answer other than Yes counts as a refusal.
    notify::Message message {question, QStringLiteral("提示"), notify::Icon::Information, notify::Buttons::YesNo, true,
        notify::Answer::No};
    return notify::show(message) == notify::Answer::Yes;
}

namespace {

// The part of the network an adjustment carries along, each element once.
struct TCarriedPart
{
    std::vector<Tvertex *> nodes;
    std::vector<Tedge *> works;

    // Sets of pointers are walked by address, so the order inside a part has no meaning.
    void Add(const std::set<Tvertex *> &moreNodes, const std::set<Tedge *> &moreWorks)
    {
        for (Tvertex *node : moreNodes)
            Add(node);
        for (Tedge *work : moreWorks)
            Add(work);
    }
    void Add(Tvertex *node)
    {
        // Null nodes are dropped here, whereas works are added without a null test. The search is
        // linear, so adding many elements costs quadratic time.
        if (node != nullptr && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    void Add(Tedge *work)
    {
        if (std::find(works.begin(), works.end(), work) == works.end())
            works.push_back(work);
    }
};

// Everything downstream (or upstream) of the node: the works leading on from it and their nodes.
TCarriedPart Beyond(Tvertex *node, bool downstream)
{
    std::set<Tvertex *> nodes;
    std::set<Tedge *> works;
    if (downstream)
        node->CollectDownstream(nodes, works);
    else
        node->CollectUpstream(nodes, works);
    TCarriedPart part;
    part.Add(nodes, works);
    return part;
}

} // namespace

namespace {

// After Yes: the times run on from the node, and a sub-plan hands its span to its work.
void PropagateFrom(Tpertgra &document, Tvertex &node)
{
    // The node's own time is settled before it is passed on to what follows.
    node.ComputeEarliestTime();
    node.PropagateTimes(document);
    document.UpdateParentWork();
}

void Recalculate(Tpertgra &document)
{
    document.SortTopologically();
    document.ComputeEventTimes();
}

// A kept adjustment: numbers, layout, rooms for the carried part, refresh.
bool Keep(Tpertgra &document, const TCarriedPart &part)
{
    document.NumberVertices();
    document.Relayout();
    document.ResolveRowClashes(part.nodes, part.works);
    document.Refresh();
    return true;
}

} // namespace

bool Tpertgra::ReattachWorkStart(Tedge *work, Tvertex *node)
{
    return ReattachWorkSide(work, node, true);
}

bool Tpertgra::ReattachWorkEnd(Tedge *work, Tvertex *node)
{
    return ReattachWorkSide(work, node, false);
}

bool Tpertgra::ReattachWorkSide(Tedge *work, Tvertex *node, bool start)
{
    // The other end stays, and with it the part of the network beyond it.
    Tvertex *other = work == nullptr ? nullptr : start ? work->GetEndVertex() : work->GetStartVertex();
    // Inside a chain of segments the ends are shared with the neighbours. Of three linked
    // segments, only the first can change its start and only the last its end.
    if (other == nullptr || node == nullptr || (start ? work->ContinuesSegment() : work->GetNextSegment() != nullptr))
        return false;
    // Asked after the checks and before the first change, so a call that is turned down above
    // shows no question.
    const bool startsMayChange = AllowsStartChange(QStringLiteral("调整工作关系，允许改变开始时间吗？"));
    // Collected before the move, because afterwards the links no longer describe the same
    // surroundings. A start change carries what lies downstream of the end node, an end change
    // what lies upstream of the start node.
    TCarriedPart part = Beyond(other, start);
    part.Add(work);
    part.Add(other);
    Tvertex *old = MoveWorkSideToVertex(work, node, start);
    if (work->IsAuxiliary())
        work->RecheckAuxiliary(*this);
    // The float tests below need times computed over the new links.
    Recalculate(*this);
    // With Yes the times may move, so the change is kept and propagated. With No it is kept only
    // if it fits the float: a new start concerns this work alone, a new end the works on both
    // sides of the node.
    if (startsMayChange) {
        PropagateFrom(*this, *node);
    } else if (start ? work->IsStartWithinFloat() : node->AreOutEdgesWithinFloat() && node->AreInEdgesWithinFloat()) {
        if (!start)
            node->UpdateTimeFromInEdges();
    } else {
        // Puts the side back on its former node, then recalculates, since the first calculation
        // ran over the refused links.
        MoveWorkSideToVertex(work, old, start);
        Recalculate(*this);
        return false;
    }
    // The former node has lost a work, so its time and row are worked out again from what remains.
    if (old != nullptr) {
        old->UpdateTimeFromInEdges();
        old->UpdateRow();
    }
    return Keep(*this, part);
}

bool Tpertgra::MergeVertices(Tvertex *dragged, Tvertex *target)
{
    WaitForGeometryPass();
    if (dragged == nullptr || target == nullptr || dragged == target || dragged->HasNoDateLabel())
        return false;
    const bool startsMayChange = AllowsStartChange(QStringLiteral("调整工作关系，允许自动修改开始时间吗？"));
    TCarriedPart part = Beyond(dragged, true);
    const TCarriedPart upstream = Beyond(dragged, false);
    part.Add(std::set<Tvertex *>(upstream.nodes.begin(), upstream.nodes.end()),
        std::set<Tedge *>(upstream.works.begin(), upstream.works.end()));
    // What the undo puts back: the dragged node's works and where it stood.
    const std::vector<Tedge *> inEdges = dragged->GetInEdges();
    // Copied before the move, because MoveEdgesTo relinks the very lists that are walked here.
    const std::list<Tedge *> incoming(inEdges.begin(), inEdges.end());
    std::list<Tedge *> outgoing;
    for (Tedge *work = dragged->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        outgoing.push_back(work);
    const TPosition2D position = dragged->GetPositionMm();
    const double time = dragged->GetTime();
    const std::int32_t row = dragged->GetRow();
    const double xOffset = dragged->xOffset;
    {
        const auto change = ChangePassInputs();
        dragged->MoveEdgesTo(incoming, outgoing, target);
    }
    // Works may be left on the node after the move. Only an empty node is deleted, and only a
    // surviving one joins the carried part, which Keep passes on.
    if (dragged->GetFirstOutEdge() == nullptr && dragged->GetInDegree() == 0) {
        DeleteVertex(dragged);
        dragged = nullptr;
    } else {
        part.Add(dragged);
    }
    Recalculate(*this);
    if (startsMayChange) {
        PropagateFrom(*this, *target);
    } else if (target->AreOutEdgesWithinFloat() && target->AreInEdgesWithinFloat()) {
        target->UpdateTimeFromInEdges();
    } else {
        const auto change = ChangePassInputs();
        // The dragged node may be gone by now, so its works go to a fresh vertex with the saved
        // position, time, row and offset. A pointer to the dragged node must not be used after a
        // refused merge.
        auto rebuilt = std::make_unique<Tvertex>();
        if (!target->MoveEdgesTo(incoming, outgoing, rebuilt.get()))
            return false;
        rebuilt->SetPositionMm(position);
        rebuilt->SetTime(time);
        rebuilt->SetRow(row);
        rebuilt->xOffset = xOffset;
        // The new vertex must be in the document's list before the recalculation, so that it takes
        // part in the sort.
        AddVertex(std::move(rebuilt));
        Recalculate(*this);
        return false;
    }
    return Keep(*this, part);
}
