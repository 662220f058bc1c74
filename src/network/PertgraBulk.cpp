// Operations on many works of a document at once: progress, the flow sections, the
// durations from quantities, the outline state and the groups.

#include "network/Pertgra.h"

#include "model/WorkKinds.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/NetworkInsertServices.h"
#include "network/PointerIndex.h"
#include "network/Vertex.h"

#include <algorithm>
#include <utility>

namespace {

// A negative ratio stands for not started. It fails the ratio >= 0.0 test in
// CollectWorksInProgress, whereas a work at exactly 0.0 counts as in progress.
constexpr double NotStarted = -0.01;

std::vector<Tedge *> WorksOf(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    return works;
}

// Zero duration lets the record tie two nodes in order without adding time between them.
Tworkdata DummyRecord()
{
    Tworkdata record;
    record.SetKindText(workkind::Dummy());
    record.SetDuration(0.0);
    return record;
}

// A missing node answers false. Each call starts with an empty visited list, so one search cannot
// influence the next.
bool Reaches(const Tpertgra &document, Tvertex *from, Tvertex *to, const Tedge *excluded)
{
    if (from == nullptr || to == nullptr)
        return false;
    std::vector<Tvertex *> visited;
    return document.IsReachable(from, to, excluded, visited);
}

} // namespace

// A ratio of 0.0 is taken and 1.0 is not. Sorting happens in a local list, so works already in out
// keep their places and the new ones follow them.
void Tpertgra::CollectWorksInProgress(std::vector<Tedge *> &out) const
{
    std::vector<Tedge *> found;
    for (Tedge *work : WorksOf(*this)) {
        const Tworkdata *record = work->GetWorkData();
        if (record == nullptr)
            continue;
        const double ratio = record->GetFinishRatio();
        if (ratio >= 0.0 && ratio < 1.0)
            found.push_back(work);
    }
    // Works of one row keep the order of the walk.
    std::stable_sort(found.begin(), found.end(), [](const Tedge *a, const Tedge *b) { return a->GetRow() < b->GetRow(); });
    out.insert(out.end(), found.begin(), found.end());
}

void Tpertgra::SetProgressFrom(Tedge *work, double ratio)
{
    WaitForGeometryPass();
    if (work == nullptr || work->GetWorkData() == nullptr)
        return;
    work->GetWorkData()->SetFinishRatio(ratio);
    if (ratio >= 1.0)
        return;
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    // The works before the start node are done, those after the end node not started.
    // Without both nodes, on a loop, or with a work that leaves the listed nodes, the
    // searches answer what only they can answer.
    TProgressReach reach;
    const bool indexed = start != nullptr && end != nullptr && start != end && FindProgressReach(start, end, reach);
    for (const auto &node : vertices) {
        // The walk stops at the work itself. Those behind it in the chain leave the same start
        // node, so without a loop they lie neither before nor after it.
        for (Tedge *other = node->GetFirstOutEdge(); other != nullptr && other != work;
             other = other->GetNextOutEdge()) {
            Tworkdata *record = other->GetWorkData();
            if (record == nullptr)
                continue;
            const bool done = indexed
                ? reach.Before(other->GetEndVertex())
                : other->GetEndVertex() == start || Reaches(*this, other->GetEndVertex(), start, work);
            if (ratio >= 0.0 && done)
                record->SetFinishRatio(1.0);
            const bool notStarted = indexed
                ? reach.After(other->GetStartVertex())
                : other->GetStartVertex() == end || Reaches(*this, end, other->GetStartVertex(), work);
            // On a loop both tests can hold for one work; this one is written last and wins.
            if (notStarted)
                record->SetFinishRatio(NotStarted);
        }
    }
}

// Replaces a search per work by two sweeps over flat link arrays. After a false result reach may
// be half filled and must not be asked.
bool Tpertgra::FindProgressReach(const Tvertex *start, const Tvertex *end, TProgressReach &reach) const
{
    std::vector<Tvertex *> nodes;
    nodes.reserve(vertices.size());
    for (const auto &node : vertices)
        nodes.push_back(node.get());
    // before and after are indexed by the positions this index returns, so all three belong to the
    // same node list.
    reach.place = TPointerIndex<Tvertex>(nodes);
    // Every work's link as node places: starts grouped by end (backwards) and ends
    // by start (forwards).
    std::vector<int> firstLater(nodes.size() + 1, 0);
    std::vector<int> later;
    // Counts are stored one place up, so that the running sum turns them into range starts. Links
    // 0-1, 0-2 and 1-2 count as {0,0,1,2} and sum to {0,0,1,3}; node 2 then owns entries 1 and 2
    // of earlier, which hold 0 and 1.
    std::vector<int> earlierCount(nodes.size() + 1, 0);
    std::vector<std::pair<int, int>> links;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const Tedge *edge = nodes[i]->GetFirstOutEdge(); edge != nullptr; edge = edge->GetNextOutEdge()) {
            if (edge->GetEndVertex() == nullptr)
                continue;
            const int next = reach.place.Find(edge->GetEndVertex());
            if (next < 0)
                return false;
            later.push_back(next);
            links.emplace_back(int(i), next);
            ++earlierCount[std::size_t(next) + 1];
        }
        // Written even for a node without works, which gets an empty range.
        firstLater[i + 1] = int(later.size());
    }
    for (std::size_t i = 1; i < earlierCount.size(); ++i)
        earlierCount[i] += earlierCount[i - 1];
    std::vector<int> earlier(links.size());
    // A copy serves as write positions, because the sweep below still needs the unmoved range
    // starts.
    std::vector<int> fill(earlierCount.begin(), earlierCount.end() - 1);
    for (const auto &[from, to] : links)
        earlier[std::size_t(fill[std::size_t(to)]++)] = from;
    // A node is marked before it is stacked, so it is stacked once and a loop still ends.
    const auto mark = [](int from, const std::vector<int> &first, const std::vector<int> &next, std::vector<char> &marked) {
        marked[std::size_t(from)] = 1;
        std::vector<int> pending {from};
        while (!pending.empty()) {
            const int node = pending.back();
            pending.pop_back();
            for (int k = first[std::size_t(node)]; k < first[std::size_t(node) + 1]; ++k)
                if (!marked[std::size_t(next[std::size_t(k)])]) {
                    marked[std::size_t(next[std::size_t(k)])] = 1;
                    pending.push_back(next[std::size_t(k)]);
                }
        }
    };
    const int startPlace = reach.place.Find(start);
    const int endPlace = reach.place.Find(end);
    if (startPlace < 0 || endPlace < 0)
        return false;
    reach.before.assign(nodes.size(), 0);
    reach.after.assign(nodes.size(), 0);
    // The work itself need not be excluded here: backwards it leads to start and forwards to end,
    // and both are marked from the outset.
    mark(startPlace, earlierCount, earlier, reach.before);
    mark(endPlace, firstLater, later, reach.after);
    return true;
}

// A null or unlisted node answers false, as in After.
bool Tpertgra::TProgressReach::Before(const Tvertex *node) const
{
    const int at = node != nullptr ? place.Find(node) : -1;
    return at >= 0 && before[std::size_t(at)] != 0;
}

bool Tpertgra::TProgressReach::After(const Tvertex *node) const
{
    const int at = node != nullptr ? place.Find(node) : -1;
    return at >= 0 && after[std::size_t(at)] != 0;
}

// Splits the link: the work now ends at a new joint, and the added work runs from there to the old
// end node. A work starting at 2 with duration 3 puts the joint at 5.
Tedge *Tpertgra::InsertWorkAtFinish(Tedge *work, const Tworkdata &record)
{
    if (work == nullptr || work->GetStartVertex() == nullptr || work->GetEndVertex() == nullptr)
        return nullptr;
    Tvertex *oldEnd = work->GetEndVertex();
    auto created = std::make_unique<Tvertex>();
    created->SetTime(work->GetStartVertex()->GetTime() + work->GetDuration());
    created->SetRow(work->GetRow());
    created->xOffset = 0.0;
    Tvertex *joint = AddVertex(std::move(created));

    // End pointer, in-degree and in-edge list are separate records and must move together; the
    // topological sort counts on the in-degree.
    work->SetEndVertex(joint);
    joint->StepInDegree(1);
    joint->AddInEdge(work);
    oldEnd->StepInDegree(-1);
    oldEnd->RemoveInEdge(work);

    auto added = std::make_unique<Tedge>();
    added->SetWorkData(record);
    Tedge *inserted = LinkEdge(joint, oldEnd, std::move(added));
    oldEnd->AddInEdge(inserted);
    InsertWorkIntoOrder(inserted);
    inserted->SetStartAndDuration(joint->GetTime(), record.GetDuration(), *this);
    inserted->SetRow(work->GetRow());
    return inserted;
}

// An empty document is no chain. A node without outgoing works skips the tests in the loop, its
// date label included.
bool Tpertgra::IsSimpleWorkChain() const
{
    if (vertices.empty())
        return false;
    for (const auto &node : vertices) {
        const Tedge *first = node->GetFirstOutEdge();
        if (first == nullptr)
            continue;
        if (first->IsDummy() || first->IsMilestone() || first->IsAuxiliary() || first->GetNextOutEdge() != nullptr
            || first->GetNextSegment() != nullptr || node->HasNoDateLabel())
            return false;
    }
    // Two branches meeting in one node pass the loop, since each node has one outgoing work, but
    // their two drawn start nodes fail here.
    return CollectStartVertices().size() < 2 && CollectEndVertices().size() < 2;
}

// A work listed twice gets the text twice; null entries are not allowed.
void Tpertgra::AppendToWorkNames(const std::vector<Tedge *> &works, const QString &text)
{
    for (Tedge *work : works)
        work->SetWorkName(work->GetWorkName() + text);
}

// The last work gets no dummy, so three works receive two. The list still holds the original
// works, whose end nodes are now the joints.
void Tpertgra::InsertDummiesAfterWorks(const std::vector<Tedge *> &works)
{
    if (works.empty())
        return;
    const Tworkdata dummy = DummyRecord();
    for (std::size_t i = 0; i + 1 < works.size(); ++i)
        InsertWorkAtFinish(works[i], dummy);
}

// The new section is attached at the end of the previous section's first work, or without a node
// when there is none.
std::vector<Tedge *> Tpertgra::AddFlowSection(const std::vector<Tedge *> &previous, const std::vector<Tedge *> &chain,
    int row, bool withDummies, TNetworkInsertServices &edits)
{
    const double y = RowToY(row);
    const Tpertgra section(chain);
    Tvertex *from = previous.empty() ? nullptr : previous.front()->GetEndVertex();
    std::vector<Tedge *> added = edits.InsertNetwork(*this, GetStartDate(), from, y, section);
    // With the dummies in place, a later call that takes this section as previous starts its links
    // at the joints.
    if (withDummies)
        InsertDummiesAfterWorks(added);
    LinkFlowSections(previous, added);
    // The size test keeps added[last] in range, and the empty test keeps size() - 1 from wrapping
    // around.
    if (!previous.empty() && added.size() >= previous.size()) {
        const std::size_t last = previous.size() - 1;
        JoinVertexAndRetime(previous[last]->GetEndVertex(), added[last]->GetStartVertex());
    }
    return added;
}

// With four previous works, indexes 1 and 2 are linked; with two, none. A shorter new section ends
// the linking early.
void Tpertgra::LinkFlowSections(const std::vector<Tedge *> &previous, const std::vector<Tedge *> &section)
{
    // The first and the last work of a section are joined by other means; only the
    // inner ones get a dummy work to the section after them.
    for (std::size_t i = 1; i + 1 < previous.size() && i < section.size(); ++i) {
        Tvertex *from = previous[i]->GetEndVertex();
        Tvertex *to = section[i]->GetStartVertex();
        if (from == nullptr || to == nullptr)
            continue;
        Tworkdata dummy = DummyRecord();
        dummy.SetStart(from->GetTime());
        const TPosition2D a = from->GetPosition();
        const TPosition2D b = to->GetPosition();
        // The position passed is the midpoint: nodes at (10, 20) and (30, 60) give (20, 40).
        AddConnectingWork(from, to, dummy, TPosition2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    }
}

// Descends through nested subplans, passing each work the document that holds it.
void Tpertgra::ComputeDurationsFromQuantities()
{
    for (Tedge *work : WorksOf(*this)) {
        work->SetDurationFromQuantity(*this);
        if (Tpertgra *subplan = work->GetSubplan())
            subplan->ComputeDurationsFromQuantities();
    }
}

void Tpertgra::SetAllWorksExpanded(std::int32_t flag)
{
    for (Tedge *work : WorksOf(*this)) {
        work->AssignExpanded(flag);
        if (Tpertgra *subplan = work->GetSubplan())
            subplan->SetAllWorksExpanded(flag);
    }
}

void TPertgraEditServices::SetAllWorksExpanded(Tpertgra &document, std::int32_t flag)
{
    document.SetAllWorksExpanded(flag);
}

// Returns the number of works given, not of those changed; nested works reached by recursive are
// not counted.
int SetGroupIndexInWorks(const std::vector<Tedge *> &works, const QString &group, std::int32_t number, bool recursive)
{
    for (Tedge *work : works)
        work->SetGroupOrder(group, number, recursive);
    return int(works.size());
}

int RenameGroupInWorks(const std::vector<Tedge *> &works, const QString &group, const QString &text, bool recursive)
{
    for (Tedge *work : works)
        work->RenameGroup(group, text, recursive);
    return int(works.size());
}
