// The calculation compared with a plain reference model of it on generated networks:
// the reference walks the node and work pointers the straightforward way, and every
// time, flag, in-list and number must come out the same.

#include "NetworkBuilder.h"
#include "SameCalculation.h"

#include "foundation/LcNumbers.h"
#include "network/PertgraTestAccess.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace {

// ---- The reference model ---------------------------------------------------------

using NodeList = std::vector<Tvertex *>;

// Nodes in the document's own list order, which is the order RefKahn finds the start nodes in. The
// pointers are borrowed from the document.
NodeList RawNodes(const Tpertgra &doc)
{
    NodeList list;
    for (const auto &node : doc.GetVertices())
        list.push_back(node.get());
    return list;
}

// Position of each node in a list; the first position wins for a node listed twice.
std::unordered_map<const Tvertex *, int> Positions(const NodeList &nodes)
{
    std::unordered_map<const Tvertex *, int> index;
    // emplace leaves an existing key alone, which is what keeps the first position of a repeated
    // node.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        index.emplace(nodes[i], int(i));
    return index;
}

// Gives -1 for a node outside the list, which callers take as a reason to skip it.
int Find(const std::unordered_map<const Tvertex *, int> &index, const Tvertex *node)
{
    const auto found = index.find(node);
    return found == index.end() ? -1 : found->second;
}

// Kahn's method taking the last freed node first.
bool RefKahn(const NodeList &nodes, NodeList &order)
{
    const auto index = Positions(nodes);
    std::vector<int> count(nodes.size());
    std::vector<char> freed(nodes.size(), 0);
    std::vector<int> ready;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The count is the node's full in-degree, not the arrivals from within `nodes`. A node
        // with a work from outside the list therefore never gets down to 0, and the sort fails.
        count[i] = nodes[i]->GetInDegree();
        if (count[i] == 0) {
            freed[i] = 1;
            ready.push_back(int(i));
        }
    }
    order.clear();
    for (std::size_t step = 0; step < nodes.size(); ++step) {
        // Nothing is ready although nodes remain, so there is a loop or an arrival from outside.
        // The order is left empty, and RefEventTimes then does nothing.
        if (ready.empty()) {
            order.clear();
            return false;
        }
        // Taking from the back makes the result definite: of two start nodes A and B, listed in
        // that order, B comes out first.
        const int j = ready.back();
        ready.pop_back();
        order.push_back(nodes[std::size_t(j)]);
        for (Tedge *work = nodes[std::size_t(j)]->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            const int k = Find(index, work->GetEndVertex());
            if (k < 0 || freed[std::size_t(k)])
                continue;
            if (--count[std::size_t(k)] == 0) {
                freed[std::size_t(k)] = 1;
                ready.push_back(k);
            }
        }
    }
    return true;
}

// Every node reached from `start`; with `listed` set, only through the nodes it holds.
void RefReachable(Tvertex *start, NodeList &out, const std::unordered_set<const Tvertex *> *listed = nullptr)
{
    out.clear();
    std::unordered_set<const Tvertex *> seen {start};
    out.push_back(start);
    // The stack holds, for each node on the current path, the next work to try; this walks depth
    // first without recursion.
    std::vector<Tedge *> stack {start->GetFirstOutEdge()};
    while (!stack.empty()) {
        Tedge *work = stack.back();
        if (work == nullptr) {
            stack.pop_back();
            continue;
        }
        // The saved place moves on before the descent, so that the walk continues with the next
        // work when it comes back.
        stack.back() = work->GetNextOutEdge();
        Tvertex *end = work->GetEndVertex();
        // insert() comes last, so a node outside `listed` is not marked as seen. Its result is
        // true on the first visit alone, which also ends the walk in a loop.
        if (end != nullptr && (listed == nullptr || listed->count(end) != 0) && seen.insert(end).second) {
            out.push_back(end);
            stack.push_back(end->GetFirstOutEdge());
        }
    }
}

// A source is independent when no node it reaches is reached from another source.
// With `listedOnly` the ways run through the nodes of the order alone, as they do
// for an order that lost a node.
std::vector<Tvertex *> RefIndependentSources(
    const NodeList &topological, const NodeList &sources, bool listedOnly = false)
{
    const std::unordered_set<const Tvertex *> listedNodes(topological.begin(), topological.end());
    const auto *listed = listedOnly ? &listedNodes : nullptr;
    std::unordered_map<const Tvertex *, std::unordered_set<const Tvertex *>> reachedFrom;
    NodeList part;
    for (Tvertex *source : topological) {
        if (source->GetInDegree() != 0)
            continue;
        RefReachable(source, part, listed);
        // A source reaches itself, so its own node counts it too.
        for (const Tvertex *node : part)
            reachedFrom[node].insert(source);
    }
    const auto index = Positions(topological);
    std::vector<Tvertex *> independent;
    for (Tvertex *source : sources) {
        if (Find(index, source) < 0)
            continue;
        RefReachable(source, part, listed);
        // If A and B both lead to C, then C is reached from two sources and neither is
        // independent. A separate D leading to E has one source throughout and qualifies.
        if (std::all_of(part.begin(), part.end(), [&](const Tvertex *n) { return reachedFrom[n].size() == 1; }))
            independent.push_back(source);
    }
    return independent;
}

// The flag lets the first start node set the value whether its time is above or below 0. Without a
// start node the result is 0.
double RefEarliestStart(const NodeList &nodes)
{
    bool found = false;
    double earliest = 0.0;
    for (const Tvertex *node : nodes)
        if (node->GetInDegree() == 0 && (!found || node->GetTime() < earliest)) {
            earliest = node->GetTime();
            found = true;
        }
    return earliest;
}

void RefPass(const NodeList &nodes, bool rebuildInEdges)
{
    if (nodes.size() < 2)
        return;
    // Read before the loop below, which may clear the in-lists that tell the start nodes.
    const double es = RefEarliestStart(nodes);
    for (Tvertex *node : nodes) {
        node->critical = false;
        // Start nodes keep their own time; the others begin at the earliest start and are raised
        // by the works that reach them. The in-degree has to be read before the node's in-list is
        // cleared.
        node->earliestTime = node->GetInDegree() == 0 ? node->GetTime() : es;
        if (rebuildInEdges)
            node->ClearInEdges();
    }
    double latestEvent = es;
    // Relies on `nodes` being in topological order, so that a node's earliest time is final before
    // its works pass it on.
    for (Tvertex *node : nodes)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            Tvertex *end = work->GetEndVertex();
            if (end == nullptr)
                continue;
            const double t = node->earliestTime + work->GetDuration();
            // Times go through datetime::compare here, while RefPassPerStart uses plain operators.
            // Near ties can come out differently, so the two passes cannot be merged.
            if (datetime::compare(t, end->earliestTime) > 0)
                end->earliestTime = t;
            if (datetime::compare(end->earliestTime, latestEvent) > 0)
                latestEvent = end->earliestTime;
            if (rebuildInEdges)
                end->AddInEdge(work);
        }
    // All nodes start from the latest event in the list, so a node without leaving works gets the
    // end of the whole list and not its own time.
    for (Tvertex *node : nodes)
        node->latestTime = latestEvent;
    // Runs backward from the last node but one; with three nodes it visits 1 and then 0. The index
    // is unsigned, so the early return for short lists also guards size() - 1.
    for (std::size_t i = nodes.size() - 1; i-- > 0;)
        for (Tedge *work = nodes[i]->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            if (work->GetEndVertex() == nullptr)
                continue;
            const double t = work->GetEndVertex()->latestTime - work->GetDuration();
            if (datetime::compare(t, nodes[i]->latestTime) < 0)
                nodes[i]->latestTime = t;
        }
    for (Tvertex *node : nodes)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            Tworkdata *data = work->GetWorkData();
            Tvertex *end = work->GetEndVertex();
            if (data == nullptr || end == nullptr)
                continue;
            data->earliestStart = node->earliestTime;
            data->latestStart = end->latestTime - work->GetDuration();
            // A work is critical when it has no room to move. Beside a 3-day work between the same
            // two nodes, a 2-day work can start on day 0 or as late as day 1 and is not critical,
            // while the 3-day one is.
            data->critical = datetime::same(data->earliestStart, data->latestStart);
            // One critical work marks both of its nodes; they were all reset at the start of the
            // pass.
            if (data->critical)
                node->critical = end->critical = true;
        }
}

// The per-start numbering's pass: plain comparisons, the latest time run from the
// last node of the list, critical within 10^-4 days, nothing without a start node.
void RefPassPerStart(const NodeList &nodes, bool rebuildInEdges)
{
    if (nodes.size() < 2)
        return;
    // Returns before any field is reset, so the earlier results and in-lists stay as they were.
    if (std::none_of(nodes.begin(), nodes.end(), [](const Tvertex *node) { return node->GetInDegree() == 0; }))
        return;
    const double es = RefEarliestStart(nodes);
    for (Tvertex *node : nodes) {
        node->critical = false;
        node->earliestTime = node->GetInDegree() == 0 ? node->GetTime() : es;
        if (rebuildInEdges)
            node->ClearInEdges();
    }
    for (Tvertex *node : nodes)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            Tvertex *end = work->GetEndVertex();
            if (end == nullptr)
                continue;
            const double t = node->earliestTime + work->GetDuration();
            if (t > end->earliestTime)
                end->earliestTime = t;
            if (rebuildInEdges)
                end->AddInEdge(work);
        }
    // Takes the last node's time as the end even if another node lies later, where RefPass takes
    // the latest event of all.
    const double latestEvent = nodes.back()->earliestTime;
    for (Tvertex *node : nodes)
        node->latestTime = latestEvent;
    for (std::size_t i = nodes.size() - 1; i-- > 0;)
        for (Tedge *work = nodes[i]->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            if (work->GetEndVertex() == nullptr)
                continue;
            const double t = work->GetEndVertex()->latestTime - work->GetDuration();
            if (t < nodes[i]->latestTime)
                nodes[i]->latestTime = t;
        }
    for (Tvertex *node : nodes)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            Tworkdata *data = work->GetWorkData();
            Tvertex *end = work->GetEndVertex();
            if (data == nullptr || end == nullptr)
                continue;
            data->earliestStart = node->earliestTime;
            data->latestStart = end->latestTime - work->GetDuration();
            data->critical = SameDouble(data->latestStart, data->earliestStart, 4);
            if (data->critical)
                node->critical = end->critical = true;
        }
}

// Looks at direct links only; a way through a third node does not count.
bool RefLinksTo(const Tvertex *a, const Tvertex *b)
{
    for (Tedge *work = a->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
        if (work->GetEndVertex() == b)
            return true;
    return false;
}

// Tells whether `a` may stay ahead of `b`. It can be true both ways round, for instance for two
// end nodes of the same time that also have arrivals, so it is no strict ordering and must not be
// given to std::sort.
bool RefBefore(const Tvertex *a, const Tvertex *b)
{
    if (!SameDouble(a->GetTime(), b->GetTime(), 8))
        return a->GetTime() < b->GetTime();
    // At equal times a start node goes ahead of a node with arrivals only when it links to it
    // directly.
    if (a->GetInDegree() == 0 && b->GetInDegree() != 0)
        return RefLinksTo(a, b);
    // What is left after this test is a node with leaving works before an end node, which again
    // needs a direct link to keep its place.
    if (a->GetFirstOutEdge() == nullptr || b->GetFirstOutEdge() != nullptr)
        return true;
    return RefLinksTo(a, b);
}

// A plain insertion sort, whose result depends on the order it is given. A node moves forward
// until it meets one that may stay ahead of it, so replacing the method would change the numbers
// among ties.
void RefSort(NodeList &nodes)
{
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        Tvertex *moving = nodes[i];
        std::size_t j = i;
        while (j > 0 && !RefBefore(nodes[j - 1], moving)) {
            nodes[j] = nodes[j - 1];
            --j;
        }
        nodes[j] = moving;
    }
}

void RefAssign(const Tpertgra &, const NodeList &nodes)
{
    std::int32_t next = 0;
    // Nodes that are not drawn or carry no date label get 0 and use up no number: with such a node
    // in the middle, three nodes get 1, 0 and 2.
    for (Tvertex *node : nodes)
        node->countNumber = node->IsDrawn() && !node->HasNoDateLabel() ? ++next : 0;
}

void RefNumber(Tpertgra &doc)
{
    NodeList sorted = TPertgraTestAccess::TopologicalOrder(doc);
    RefSort(sorted);
    // These numbers run through the whole network and are not restarted for the separate parts
    // below.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->number = std::int32_t(i + 1);
    // Needs a loop of its own after the numbering, since a work can copy its end node's number
    // only once all nodes have theirs.
    for (Tvertex *node : TPertgraTestAccess::TopologicalOrder(doc))
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (work->GetEndVertex() != nullptr)
                work->SetEndVertexNo(work->GetEndVertex()->number);
    RefAssign(doc, sorted);
    NodeList sources;
    Tpertgra::CollectSourceVertices(sorted, sources);
    if (sources.size() < 2)
        return;
    NodeList part;
    for (Tvertex *source : RefIndependentSources(TPertgraTestAccess::TopologicalOrder(doc), sources)) {
        RefReachable(source, part);
        NodeList order;
        // The parts come in depth-first order, so they are sorted topologically before RefSort. A
        // part of one node, or one that cannot be sorted, keeps its count from the whole network.
        if (part.size() > 1 && RefKahn(part, order)) {
            RefSort(order);
            // Counting restarts in each independent part: two separate chains of two labelled
            // nodes first get 1 to 4, then 1 and 2 each.
            RefAssign(doc, order);
        }
    }
}

void RefNumberPerStart(Tpertgra &doc)
{
    NodeList sources;
    // Collected from the topological order, where RefNumber uses the sorted one, and before the
    // pass below rebuilds the in-lists.
    Tpertgra::CollectSourceVertices(TPertgraTestAccess::TopologicalOrder(doc), sources);
    NodeList sorted = TPertgraTestAccess::TopologicalOrder(doc);
    RefSort(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->number = std::int32_t(i + 1);
    for (Tvertex *node : TPertgraTestAccess::TopologicalOrder(doc))
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (work->GetEndVertex() != nullptr)
                work->SetEndVertexNo(work->GetEndVertex()->number);
    RefAssign(doc, sorted);
    // The pass follows the sorted order here, not the topological one. It alone rebuilds the
    // in-lists; the passes over the parts leave them as they are.
    RefPassPerStart(sorted, true);
    if (sources.size() < 2)
        return;
    NodeList part;
    // Independence is judged through the listed nodes alone, but the part is then collected along
    // all works, so it can take in a node that the order has lost.
    for (Tvertex *source : RefIndependentSources(TPertgraTestAccess::TopologicalOrder(doc), sources, true)) {
        RefReachable(source, part);
        NodeList order;
        if (part.size() > 1 && RefKahn(part, order)) {
            RefSort(order);
            RefPassPerStart(order, false);
            RefAssign(doc, order);
        }
    }
}

void RefEventTimes(Tpertgra &doc)
{
    // An empty order, as a loop leaves it, stops everything here, including the numbering at the
    // end.
    if (TPertgraTestAccess::TopologicalOrder(doc).empty())
        return;
    RefPass(TPertgraTestAccess::TopologicalOrder(doc), true);
    NodeList sources;
    Tpertgra::CollectSourceVertices(TPertgraTestAccess::TopologicalOrder(doc), sources);
    if (sources.size() >= 2) {
        NodeList part;
        for (Tvertex *source : RefIndependentSources(TPertgraTestAccess::TopologicalOrder(doc), sources)) {
            RefReachable(source, part);
            NodeList order;
            // The second pass measures a separate part against its own end. Beside a 10-day chain,
            // a 3-day chain first gets latest times that end on day 10 and is not critical; alone
            // it ends on day 3 and becomes critical.
            if (part.size() > 1 && RefKahn(part, order))
                RefPass(order, false);
        }
    }
    RefNumber(doc);
}

void RefNodeTimes(Tpertgra &doc)
{
    // All times are set first, because the second loop only pushes nodes later and needs the
    // earliest times as its base.
    for (const auto &node : doc.GetVertices())
        node->SetTime(node->earliestTime);
    for (const auto &node : doc.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            // The start is clamped before the finish day is read, since the finish decides how far
            // the end node is pushed. The walk follows the document's list, not the topological
            // order.
            work->ClampStartToFloat();
            if (work->GetEndVertex() != nullptr)
                work->GetEndVertex()->SetTime(std::max(work->GetEndVertex()->GetTime(), work->GetFinishDay()));
        }
}

// ---- Generated networks --------------------------------------------------------

// Durations that make ties and near-ties: equal sums, sums a few 10^-9 apart, a run
// of times each within 10^-8 of the next but not of all, thirds that round.
const double Durations[] = {0, 1, 2, 3, 0.5, 1.0 / 3, 2.0 / 3, 1 + 4e-9, 1 - 4e-9, 6e-9, 1e-3, 0.4e-3, 2.5};

struct Recipe
{
    unsigned seed;
    int nodes;
};

// The same network on any document for the same recipe: node times, works, kinds,
// segment joints, several sub-networks, node list not in topological order.
void Build(Tpertgra &doc, const Recipe &recipe, bool withCycle)
{
    // One generator serves all choices in a fixed order, so an added or removed draw changes
    // everything after it for the same seed.
    std::mt19937 random(recipe.seed);
    NetworkBuilder net {doc};
    const int n = recipe.nodes;
    std::vector<int> rank(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rank[std::size_t(i)] = i;
    std::shuffle(rank.begin(), rank.end(), random);
    std::vector<Tvertex *> byRank(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // About a quarter of the nodes get a time from the table less 1, which ranges from -1 to
        // 2, so start nodes can lie before day 0.
        const double time = random() % 4 == 0 ? Durations[random() % std::size(Durations)] - 1 : 0.0;
        // Nodes are created in list order but stored under a shuffled rank. Links follow the rank,
        // which is why the list itself is not in topological order.
        byRank[std::size_t(rank[std::size_t(i)])] = net.Node(time);
    }
    const int groups = 1 + int(random() % 3);
    for (int r = 1; r < n; ++r) {
        const int links = int(random() % 4);
        for (int k = 0; k < links; ++k) {
            int from = int(random() % unsigned(r));
            // Links stay within one remainder of the rank, so the groups are never joined here:
            // with two groups, ranks 0, 2, 4 and 1, 3, 5 stay apart. Each pick skipped also leaves
            // fewer links, and so more start nodes.
            if (from % groups != r % groups)
                continue;
            // Out of 16 draws one makes a milestone and one a dummy on average; the rest are real
            // works.
            const unsigned pick = random() % 16;
            const QString kind = pick == 0 ? QStringLiteral("里程碑")
                : pick == 1                ? QStringLiteral("虚工作")
                                           : QStringLiteral("实工作");
            // The duration is the single draw among these arguments, so the order in which they
            // are evaluated cannot change the network.
            net.Work(
                byRank[std::size_t(from)], byRank[std::size_t(r)], Durations[random() % std::size(Durations)], kind);
        }
        if (random() % 11 == 0)
            byRank[std::size_t(r)]->SetNoDateLabel(true);
    }
    // The link from the highest rank back to rank 0 closes a loop if rank 0 leads to the highest
    // rank; otherwise it just adds a work.
    if (withCycle && n > 2)
        net.Work(byRank[std::size_t(n - 1)], byRank[0], 1);
}


// Keeps the recorder alive for the whole of each test, from before the documents are made until
// after they are gone.
class PertgraCalcReference : public ::testing::Test
{
protected:
    NotifyRecorder notices;
};

TEST_F(PertgraCalcReference, RecalculationMatchesTheReferenceOnGeneratedNetworks)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 2000; ++round) {
        const Recipe recipe {unsigned(random()), 1 + int(random() % 45)};
        // Rounds 7, 57, 107 and so on get the extra link back, 40 of the 2000.
        const bool withCycle = round % 50 == 7;
        Tpertgra ref;
        Tpertgra doc;
        Build(ref, recipe, withCycle);
        Build(doc, recipe, withCycle);
        const std::string where = "round " + std::to_string(round);
        // Twice, the second time with changed durations and no change of links.
        for (int pass = 0; pass < 2; ++pass) {
            TPertgraTestAccess::TopologicalOrder(ref).clear();
            // Filled directly by the reference sort, so the reference never relies on the
            // document's own sorting.
            RefKahn(RawNodes(ref), TPertgraTestAccess::TopologicalOrder(ref));
            RefEventTimes(ref);
            RefNodeTimes(ref);
            // Numbers again, because RefNodeTimes has moved the times by which RefSort orders the
            // nodes.
            RefNumber(ref);
            doc.SortTopologically();
            doc.ComputeEventTimes();
            doc.ComputeNodeTimes();
            doc.NumberVertices();
            ExpectSameCalculation(ref, doc, where + " pass " + std::to_string(pass));
            // Stops at the first round that differs, so the output shows one network and not the
            // failures of all later rounds.
            if (HasFailure())
                return;
            for (Tpertgra *d : {&ref, &doc}) {
                // Seeded anew for each document, so that both get the same new durations on the
                // same works. About a third of the works change.
                std::mt19937 change(recipe.seed + 1);
                for (const auto &node : d->GetVertices())
                    for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
                        if (change() % 3 == 0)
                            work->GetWorkData()->SetDuration(Durations[change() % std::size(Durations)]);
            }
        }
    }
}

// A topological order that lost a node (as a join leaves it until the next sort)
// and the passes run on alone, as the time moves run them.
TEST_F(PertgraCalcReference, StaleOrderAndLonePassesMatchTheReference)
{
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        const Recipe recipe {unsigned(random()), 2 + int(random() % 30)};
        Tpertgra ref;
        Tpertgra doc;
        Build(ref, recipe, false);
        Build(doc, recipe, false);
        // Built without a loop, so the order holds all nodes and the remainder below never divides
        // by zero.
        RefKahn(RawNodes(ref), TPertgraTestAccess::TopologicalOrder(ref));
        doc.SortTopologically();
        const std::size_t drop = random() % TPertgraTestAccess::TopologicalOrder(ref).size();
        // Even rounds drop a node and odd rounds keep the full order. The same index removes the
        // same node from both, as long as the two sorts agree.
        if (round % 2 == 0) {
            TPertgraTestAccess::TopologicalOrder(ref).erase(
                TPertgraTestAccess::TopologicalOrder(ref).begin() + long(drop));
            TPertgraTestAccess::TopologicalOrder(doc).erase(
                TPertgraTestAccess::TopologicalOrder(doc).begin() + long(drop));
        }
        // The node times are not moved between the event times and the numbering, so the numbers
        // must follow the times from Build.
        RefEventTimes(ref);
        doc.ComputeEventTimes();
        RefNumber(ref);
        doc.NumberVertices();
        ExpectSameCalculation(ref, doc, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

// After a recalculation, and on an order that lost an end node, where the
// numbering falls back to the pointer pass.
TEST_F(PertgraCalcReference, PerStartNumberingMatchesTheReference)
{
    std::mt19937 random(7);
    for (int round = 0; round < 1000; ++round) {
        const Recipe recipe {unsigned(random()), 1 + int(random() % 40)};
        Tpertgra ref;
        Tpertgra doc;
        Build(ref, recipe, false);
        Build(doc, recipe, false);
        // Both documents go through the program's own calculation, so they start alike and a
        // difference can come only from the numbering per start.
        for (Tpertgra *d : {&ref, &doc}) {
            d->SortTopologically();
            d->ComputeEventTimes();
            d->ComputeNodeTimes();
            d->NumberVertices();
        }
        // An end node dropped: the works into it leave the order, and no node is
        // left that only it leads to.
        if (round % 3 == 0 && TPertgraTestAccess::TopologicalOrder(ref).size() > 1) {
            std::size_t drop = random() % TPertgraTestAccess::TopologicalOrder(ref).size();
            // Steps on, wrapping round, to a node without leaving works. An order without a loop
            // has at least one, so the search ends.
            while (TPertgraTestAccess::TopologicalOrder(ref)[drop]->GetFirstOutEdge() != nullptr)
                drop = (drop + 1) % TPertgraTestAccess::TopologicalOrder(ref).size();
            TPertgraTestAccess::TopologicalOrder(ref).erase(
                TPertgraTestAccess::TopologicalOrder(ref).begin() + long(drop));
            TPertgraTestAccess::TopologicalOrder(doc).erase(
                TPertgraTestAccess::TopologicalOrder(doc).begin() + long(drop));
        }
        RefNumberPerStart(ref);
        doc.NumberVerticesPerStart();
        ExpectSameCalculation(ref, doc, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

} // namespace
