#include "network/Vertex.h"

#include "network/Edge.h"

#include <algorithm>
#include <unordered_set>

// The walks keep their own stack of frames instead of recursing, so a long chain of
// nodes cannot exhaust the call stack; each frame holds one node's outgoing chain and
// the place reached in it, which gives the same depth-first order as recursion.

namespace {

// The works leaving a node, in chain order. A damaged chain that runs into itself is
// cut at the first work met twice.
std::vector<Tedge *> OutChain(const Tvertex &vertex)
{
    std::vector<Tedge *> chain;
    std::unordered_set<const Tedge *> seen;
    for (Tedge *edge = vertex.GetFirstOutEdge(); edge && seen.insert(edge).second; edge = edge->GetNextOutEdge())
        chain.push_back(edge);
    return chain;
}

struct Frame
{
    explicit Frame(const Tvertex *node, std::vector<Tedge *> works)
        : vertex(node)
        , edges(std::move(works))
    { }

    const Tvertex *vertex;
    std::vector<Tedge *> edges;
    std::size_t next = 0;
};

// Collects the works that follow `start`: a work that `take` accepts is added, any other
// work is looked through to its end node. A node already on the current path is not
// entered again; otherwise nothing is remembered, so a work met along two paths is
// added twice.
template <typename Take> void CollectNextWorks(const Tvertex &start, std::vector<Tedge *> &out, Take take)
{
    std::vector<Frame> frames;
    std::unordered_set<const Tvertex *> onPath {&start};
    frames.emplace_back(&start, OutChain(start));
    while (!frames.empty()) {
        Frame &frame = frames.back();
        if (frame.next == frame.edges.size()) {
            onPath.erase(frame.vertex);
            frames.pop_back();
            continue;
        }
        Tedge *edge = frame.edges[frame.next++];
        if (take(*edge)) {
            out.push_back(edge);
            continue;
        }
        const Tvertex *end = edge->GetEndVertex();
        if (end && onPath.insert(end).second)
            frames.emplace_back(end, OutChain(*end));
    }
}

} // namespace

bool Tvertex::HasEdgeTo(const Tvertex *other) const
{
    if (!other || time > other->time)
        return false;
    // Asked for many pairs of nodes while they are spaced, so the walk allocates
    // nothing. A damaged list that loops ends when the walk comes back to a mark left
    // at each power of two steps: by then it has seen every work of the loop.
    const Tedge *mark = nullptr;
    std::size_t steps = 0;
    std::size_t nextMark = 1;
    for (const Tedge *edge = firstOutEdge; edge && edge != mark; edge = edge->GetNextOutEdge()) {
        if (edge->GetEndVertex() == other)
            return true;
        if (++steps == nextMark) {
            mark = edge;
            nextMark *= 2;
        }
    }
    return false;
}

bool Tvertex::CanReach(const Tvertex *target, const Tedge *excluded) const
{
    if (!target)
        return false;
    // The answer from a node never changes within one call, so a node that was searched
    // once is not searched again; this keeps the walk linear and ends it on a cycle.
    std::unordered_set<const Tvertex *> searched;
    std::vector<const Tvertex *> pending {this};
    while (!pending.empty()) {
        const Tvertex *vertex = pending.back();
        pending.pop_back();
        if (!searched.insert(vertex).second || vertex->time > target->time)
            continue;
        const std::vector<Tedge *> chain = OutChain(*vertex);
        for (const Tedge *edge : chain) {
            if (edge != excluded && edge->GetEndVertex() == target)
                return true;
        }
        // Pushed in reverse so that the first work of the chain is followed first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (*it != excluded && (*it)->GetEndVertex())
                pending.push_back((*it)->GetEndVertex());
        }
    }
    return false;
}

void Tvertex::CollectRedundantDummies(std::vector<Tedge *> &edges) const
{
    for (Tedge *edge : OutChain(*this)) {
        if (!edge->IsDummy())
            continue;
        const Tvertex *end = edge->GetEndVertex();
        if (outDegree == 1 || (end && end->inDegree == 1) || CanReach(end, edge))
            edges.push_back(edge);
    }
}

void Tvertex::GetAllEdges(std::list<Tedge *> &edges) const
{
    edges.assign(inEdges.begin(), inEdges.end());
    GetOutEdges(edges);
}

void Tvertex::GetOutEdges(std::list<Tedge *> &edges) const
{
    const std::vector<Tedge *> chain = OutChain(*this);
    edges.insert(edges.end(), chain.begin(), chain.end());
}

bool Tvertex::HasSameSuccessorsAs(const std::vector<Tvertex *> &vertices) const
{
    const std::vector<int> dummyOnly {1};
    std::vector<Tedge *> mine;
    CollectNextWorksSkippingKinds(mine, dummyOnly);
    std::vector<Tedge *> theirs;
    for (const Tvertex *vertex : vertices) {
        if (vertex)
            vertex->CollectNextWorksSkippingKinds(theirs, dummyOnly);
    }
    if (mine.size() != theirs.size())
        return false;
    return std::all_of(mine.begin(), mine.end(),
        [&theirs](const Tedge *edge) { return std::find(theirs.begin(), theirs.end(), edge) != theirs.end(); });
}

void Tvertex::CollectDownstreamVertices(std::vector<Tvertex *> &vertices) const
{
    std::unordered_set<const Tvertex *> held(vertices.begin(), vertices.end());
    held.insert(this);
    std::vector<Frame> frames;
    frames.emplace_back(this, OutChain(*this));
    while (!frames.empty()) {
        Frame &frame = frames.back();
        if (frame.next == frame.edges.size()) {
            frames.pop_back();
            continue;
        }
        Tvertex *end = frame.edges[frame.next++]->GetEndVertex();
        if (!end || !held.insert(end).second)
            continue;
        vertices.push_back(end);
        frames.emplace_back(end, OutChain(*end));
    }
}

void Tvertex::CollectDownstream(std::set<Tvertex *> &vertices, std::set<Tedge *> &edges) const
{
    // Which works and nodes end up in the sets does not depend on the order of the walk.
    std::vector<const Tvertex *> pending {this};
    while (!pending.empty()) {
        const Tvertex *vertex = pending.back();
        pending.pop_back();
        for (Tedge *edge : OutChain(*vertex)) {
            if (!edges.insert(edge).second)
                continue;
            Tvertex *end = edge->GetEndVertex();
            if (end && end != this && vertices.insert(end).second)
                pending.push_back(end);
        }
    }
}

void Tvertex::CollectUpstream(std::set<Tvertex *> &vertices, std::set<Tedge *> &edges) const
{
    std::vector<const Tvertex *> pending {this};
    while (!pending.empty()) {
        const Tvertex *vertex = pending.back();
        pending.pop_back();
        for (Tedge *edge : vertex->inEdges) {
            if (!edge || !edges.insert(edge).second)
                continue;
            Tvertex *start = edge->GetStartVertex();
            if (start && start != this && vertices.insert(start).second)
                pending.push_back(start);
        }
    }
}

void Tvertex::CollectDownstreamWorks(std::list<Tedge *> &edges) const
{
    // Every step down follows a work added just before, so the walk ends.
    std::unordered_set<const Tedge *> held(edges.begin(), edges.end());
    std::vector<Frame> frames;
    frames.emplace_back(this, OutChain(*this));
    while (!frames.empty()) {
        Frame &frame = frames.back();
        if (frame.next == frame.edges.size()) {
            frames.pop_back();
            continue;
        }
        Tedge *edge = frame.edges[frame.next++];
        if (!held.insert(edge).second)
            continue;
        edges.push_back(edge);
        if (const Tvertex *end = edge->GetEndVertex())
            frames.emplace_back(end, OutChain(*end));
    }
}

void CollectWorkVertices(const std::vector<Tedge *> &edges, std::vector<Tvertex *> &vertices)
{
    std::unordered_set<const Tvertex *> held(vertices.begin(), vertices.end());
    for (const Tedge *edge : edges) {
        if (!edge)
            continue;
        for (Tvertex *vertex : {edge->GetStartVertex(), edge->GetEndVertex()}) {
            if (vertex && held.insert(vertex).second)
                vertices.push_back(vertex);
        }
    }
}

void Tvertex::CollectNextWorksSkippingKinds(std::vector<Tedge *> &edges, const std::vector<int> &kindCodes) const
{
    CollectNextWorks(*this, edges, [&kindCodes](const Tedge &edge) {
        return std::find(kindCodes.begin(), kindCodes.end(), edge.GetKindCode()) == kindCodes.end();
    });
}

void Tvertex::CollectNextWorksOfKinds(std::vector<Tedge *> &edges, const std::vector<QString> &kindTexts) const
{
    CollectNextWorks(*this, edges, [&kindTexts](const Tedge &edge) {
        return std::find(kindTexts.begin(), kindTexts.end(), edge.GetKindText()) != kindTexts.end();
    });
}

std::int32_t Tvertex::GetMinOutOrderNo() const
{
    const std::vector<Tedge *> chain = OutChain(*this);
    if (chain.empty())
        return 0;
    std::int32_t smallest = chain.front()->GetOrderNo();
    for (const Tedge *edge : chain)
        smallest = std::min(smallest, edge->GetOrderNo());
    return smallest;
}

std::int32_t Tvertex::GetMaxInOrderNo() const
{
    std::int32_t largest = 0;
    for (const Tedge *edge : inEdges) {
        if (edge)
            largest = std::max(largest, edge->GetOrderNo());
    }
    return largest;
}

std::int32_t Tvertex::GetMaxOrderNoDownstream(std::vector<Tedge *> &visited) const
{
    // A frame's work in progress is the one whose end node is being examined; it joins
    // the visited works once that node's result is known.
    struct OrderFrame : Frame
    {
        using Frame::Frame;
        std::int32_t largest = 0;
        Tedge *pending = nullptr;
    };
    std::unordered_set<const Tedge *> seen(visited.begin(), visited.end());
    std::unordered_set<const Tvertex *> onPath {this};
    const auto settle = [&visited, &seen](OrderFrame &frame, std::int32_t below) {
        frame.largest = std::max({frame.largest, frame.pending->GetOrderNo(), below});
        visited.push_back(frame.pending);
        seen.insert(frame.pending);
        frame.pending = nullptr;
    };
    std::vector<OrderFrame> frames;
    frames.emplace_back(this, OutChain(*this));
    while (true) {
        OrderFrame &frame = frames.back();
        if (frame.next == frame.edges.size()) {
            const std::int32_t result = frame.largest;
            onPath.erase(frame.vertex);
            frames.pop_back();
            if (frames.empty())
                return result;
            settle(frames.back(), result);
            continue;
        }
        Tedge *edge = frame.edges[frame.next++];
        if (seen.count(edge))
            continue;
        frame.pending = edge;
        const Tvertex *end = edge->GetEndVertex();
        if (end && onPath.insert(end).second)
            frames.emplace_back(end, OutChain(*end));
        else
            settle(frame, 0);
    }
}

bool Tvertex::MoveInEdgeTo(Tedge *edge, Tvertex *target)
{
    if (!edge || !target || edge->GetNextSegment())
        return false;
    const auto found = std::find(inEdges.begin(), inEdges.end(), edge);
    if (found == inEdges.end())
        return false;
    inEdges.erase(found);
    StepInDegree(-1);
    edge->SetEndVertex(target);
    target->inEdges.push_back(edge);
    target->StepInDegree(1);
    return true;
}

bool Tvertex::MoveOutEdgeTo(Tedge *edge, Tvertex *target)
{
    if (!edge || !target || edge->ContinuesSegment())
        return false;
    const std::vector<Tedge *> chain = OutChain(*this);
    const auto found = std::find(chain.begin(), chain.end(), edge);
    if (found == chain.end())
        return false;
    if (found == chain.begin())
        firstOutEdge = edge->GetNextOutEdge();
    else
        (*(found - 1))->SetNextOutEdge(edge->GetNextOutEdge());
    edge->SetNextOutEdge(target->firstOutEdge);
    target->firstOutEdge = edge;
    edge->SetStartVertex(target);
    target->StepOutDegree(1);
    StepOutDegree(-1);
    return true;
}

bool Tvertex::MoveEdgesTo(
    const std::list<Tedge *> &inEdgesToMove, const std::list<Tedge *> &outEdgesToMove, Tvertex *target)
{
    bool moved = false;
    for (Tedge *edge : inEdgesToMove)
        moved = MoveInEdgeTo(edge, target) || moved;
    for (Tedge *edge : outEdgesToMove)
        moved = MoveOutEdgeTo(edge, target) || moved;
    return moved;
}
