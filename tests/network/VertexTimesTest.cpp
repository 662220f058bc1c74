/*
 * Checks how node times and work start days follow each other: a node is moved or shifted, takes
 * its time from incoming works, or pushes times downstream. The tests build networks on a
 * TestNetwork, put starts, durations or node times out of date on purpose, run an operation and
 * read the times back. Expected values are mostly worked out by hand; for the larger networks they
 * come from a longest-path calculation or from a slower walk over an identical network. Several
 * tests run no calculation and register incoming works themselves with AddInEdge.
 */
#include "network/FakeNetworkEdits.h"
#include "network/NetworkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace {

const QString Auxiliary = QStringLiteral("辅助工作");

// Writes the float window straight into the work data, so a test can choose the limits without
// running a calculation.
void setFloat(Tedge *edge, double earliest, double latest)
{
    edge->GetWorkData()->earliestStart = earliest;
    edge->GetWorkData()->latestStart = latest;
}

// N0 -X-> N1 at day 5; a (start 5) and b (start 8) leave N1 for N2, which a long work
// from N0 holds at day 30, so both have room to move.
struct MoveTimeNetwork
{
    MoveTimeNetwork()
    {
        Tvertex *n0 = net.node(0);
        n1 = net.node(5);
        Tvertex *n2 = net.node(30);
        net.work(n0, n1, 0, 5, QStringLiteral("X"));
        net.work(n0, n2, 0, 30, QStringLiteral("long"));
        a = net.work(n1, n2, 5, 2, QStringLiteral("a"));
        b = net.work(n1, n2, 8, 2, QStringLiteral("b"));
        // Runs after the four works are linked. It must leave N1 at day 5 and b at day 8, which
        // the move test asserts before it moves anything.
        net.recalculate();
    }

    // The raw pointers below lead into this network, so they are usable only while the struct
    // lives.
    TestNetwork net;
    Tvertex *n1 = nullptr;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
};

TEST(VertexTimes, MoveToTheSameTimeToEightDecimalsChangesNothing)
{
    MoveTimeNetwork m;
    // 5e-9 is half a unit in the eighth decimal. The move reports false, and neither the node nor
    // a, which starts there, picks up the tiny offset.
    EXPECT_FALSE(m.n1->MoveTime(5.0 + 5e-9, m.net.doc));
    EXPECT_EQ(m.n1->GetTime(), 5.0);
    EXPECT_EQ(m.a->GetStartDay(), 5.0);
}

TEST(VertexTimes, MoveTakesWorksAtTheNodeAndWorksItPasses)
{
    struct Case
    {
        double to;
        double startA;
        double startB;
    };
    // Moving N1 from 5 to 7 takes a along, since a starts at the node, but leaves b at 8. Moving
    // it to 9 passes b's start, so b is pushed to 9 as well.
    for (const Case &c : {Case {7, 7, 8}, Case {9, 9, 9}}) {
        SCOPED_TRACE(c.to);
        MoveTimeNetwork m;
        // These two preconditions give the cases their meaning: with b not at 8, a move to 7 or 9
        // would no longer fall on either side of it.
        ASSERT_DOUBLE_EQ(m.n1->GetTime(), 5.0);
        ASSERT_DOUBLE_EQ(m.b->GetStartDay(), 8.0);
        EXPECT_TRUE(m.n1->MoveTime(c.to, m.net.doc));
        EXPECT_DOUBLE_EQ(m.n1->GetTime(), c.to);
        EXPECT_NEAR(m.a->GetStartDay(), c.startA, 1e-9);
        EXPECT_NEAR(m.b->GetStartDay(), c.startB, 1e-9);
        // The work is moved, not stretched: with the node at 7, a runs from 7 to 9.
        EXPECT_DOUBLE_EQ(m.a->GetDuration(), 2.0);
    }
}

TEST(VertexTimes, ShiftMovesTheNodeAndItsOutgoingStartsOnly)
{
    struct Case
    {
        int times;
        double node;
        double start;
    };
    // A node listed twice is shifted twice: 3 - 2 = 1 for one entry, 3 - 2 - 2 = -1 for two. The
    // second result also shows that times are not held at day 0.
    for (const Case &c : {Case {1, 1, 1}, Case {2, -1, -1}}) {
        SCOPED_TRACE(c.times);
        TestNetwork net;
        Tvertex *before = net.node(0);
        Tvertex *n = net.node(3);
        Tvertex *after = net.node(7);
        Tedge *in = net.work(before, n, 0, 3);
        Tedge *out = net.work(n, after, 3, 4);
        ShiftVertexTimes(std::vector<Tvertex *>(c.times, n), -2.0);
        EXPECT_DOUBLE_EQ(n->GetTime(), c.node);
        EXPECT_DOUBLE_EQ(out->GetStartDay(), c.start);
        EXPECT_DOUBLE_EQ(out->GetDuration(), 4.0);
        // The incoming work still runs from 0 to 3 although its end node now lies before day 3.
        // The shift does not reschedule works that enter the node.
        EXPECT_DOUBLE_EQ(in->GetStartDay(), 0.0);
        EXPECT_DOUBLE_EQ(in->GetDuration(), 3.0);
        EXPECT_DOUBLE_EQ(before->GetTime(), 0.0);
        EXPECT_DOUBLE_EQ(after->GetTime(), 7.0);
    }
}

TEST(VertexTimes, LatestInEdgeKeepsTheFirstOfEqualFinishes)
{
    TestNetwork net;
    Tvertex *s = net.node(0);
    Tvertex *e = net.node(9);
    // Without incoming works there is no latest one, and the update then keeps the node's own time
    // of 9 instead of resetting it.
    EXPECT_EQ(e->GetLatestInEdge(), nullptr);
    e->UpdateTimeFromInEdges();
    EXPECT_EQ(e->GetTime(), 9.0);
    // Both works finish on day 4 (0 + 4 and 1 + 3), so the order of the AddInEdge calls decides
    // which one is returned.
    Tedge *first = net.work(s, e, 0, 4);
    Tedge *second = net.work(s, e, 1, 3);
    e->AddInEdge(first);
    e->AddInEdge(second);
    EXPECT_EQ(e->GetLatestInEdge(), first);
    e->UpdateTimeFromInEdges();
    // The finish replaces the old time even when it is earlier: the node drops from 9 to 4.
    EXPECT_EQ(e->GetTime(), 4.0);
}

TEST(VertexTimes, EarliestTimeExceptAsksTheDocumentForThisNodeAndWork)
{
    TestNetwork net;
    FakeNetworkEdits edits;
    Tvertex *s = net.node(2);
    Tvertex *e = net.node(9);
    Tedge *only = net.work(s, e, 2, 5);
    // No work enters s, so its own time of 2 comes back. Leaving out the one work that enters e
    // gives 0 instead, not e's own 9.
    EXPECT_DOUBLE_EQ(s->GetEarliestTimeExcept(net.doc, nullptr, edits), 2.0);
    EXPECT_DOUBLE_EQ(e->GetEarliestTimeExcept(net.doc, only, edits), 0.0);
    // The work's finish counts, 2 + 5 = 7, and not the 9 stored in the node.
    EXPECT_DOUBLE_EQ(e->GetEarliestTimeExcept(net.doc, nullptr, edits), 7.0);
    // This work would finish on day 12, but its kind keeps it from holding the node, so the answer
    // stays 7.
    Tedge *aux = net.work(s, e, 2, 10);
    aux->GetWorkData()->SetKindText(Auxiliary);
    EXPECT_DOUBLE_EQ(e->GetEarliestTimeExcept(net.doc, nullptr, edits), 7.0);
}

// N1 -A(2)-> N2 -B(3)-> N3 and N1 -C(4)-> N3, with starts out of place and no calculation run.
TEST(VertexTimes, PropagateStartsEveryWorkAtItsNodeAndLastPassDecides)
{
    TestNetwork net;
    Tvertex *n1 = net.node(0);
    Tvertex *n2 = net.node(0);
    Tvertex *n3 = net.node(0);
    // The starts 1, 7 and 2 do not match the nodes at day 0, so the walk has to correct each of
    // them.
    Tedge *a = net.work(n1, n2, 1, 2);
    Tedge *b = net.work(n2, n3, 7, 3);
    Tedge *c = net.work(n1, n3, 2, 4);
    // No calculation runs here, so the incoming lists that decide the times of N2 and N3 are
    // filled by hand.
    n2->AddInEdge(a);
    n3->AddInEdge(b);
    n3->AddInEdge(c);
    FakeNetworkEdits edits;
    // The sub-plan is created while A still starts on day 1. Once A is pulled back to day 0, its
    // sub-plan has to start on the project's start date.
    a->GetOrCreateSubplan(net.doc);
    n1->PropagateTimes(net.doc);
    EXPECT_DOUBLE_EQ(a->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(c->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(n2->GetTime(), 2.0);
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 2.0);
    // The pass through C saw B's old finish (10); the pass through A corrected it.
    EXPECT_DOUBLE_EQ(n3->GetTime(), 5.0);
    EXPECT_DOUBLE_EQ(a->GetSubplan()->GetStartDate(), net.startDate());
}

// The walk as written first: depth first, each node entered once per path.
void PropagateAlongEveryPath(Tvertex *root, Tpertgra &doc)
{
    // Copied before the walk, so each step syncs sub-plans against the same calendar whatever the
    // steps do to the document.
    const TPrjCalendar calendar = doc.GetCalendar();
    // One level of the walk: a node on the current path and the outgoing work to follow next. A
    // vector of these replaces recursion.
    struct Frame
    {
        Tvertex *vertex;
        Tedge *next;
    };
    std::vector<Frame> path {{root, root->GetFirstOutEdge()}};
    // Holds just the nodes on the current path, not those visited before. A node is erased when
    // its frame is popped, so another path can enter it again, while a cycle cannot.
    std::unordered_set<const Tvertex *> onPath {root};
    while (!path.empty()) {
        Frame &frame = path.back();
        Tedge *edge = frame.next;
        if (!edge) {
            onPath.erase(frame.vertex);
            path.pop_back();
            continue;
        }
        // Advanced before the descent, because the push_back below may reallocate the vector and
        // leave this reference dangling.
        frame.next = edge->GetNextOutEdge();
        // The start has to be set first: the member works below are moved to GetStartDay().
        edge->AssignStartDay(frame.vertex->GetTime());
        edge->SyncSubplanCalendar(calendar);
        if (doc.IsWorkSetClosed(edge->GetMembers()))
            edge->MoveMembersTo(doc, edge->GetStartDay());
        edge->UpdateContainerSpans(doc);
        Tvertex *end = edge->GetEndVertex();
        if (!end || onPath.count(end))
            continue;
        // The end node gets its new time before its frame is pushed, because its outgoing works
        // will start at that time.
        end->UpdateTimeFromInEdges();
        onPath.insert(end);
        path.push_back({end, end->GetFirstOutEdge()});
    }
}

// 20 layers of two nodes between a start and an end node, each node linked to both
// nodes of the next layer (2^20 paths), listed last layer first, and a short cut
// from the start to the end node. After the
// calculation the durations change, so every node time is stale: a node visited
// before all of its predecessors would keep a finish that is no longer the latest.
TEST(VertexTimes, PropagateOnADiamondLatticeTakesTheLongestPaths)
{
    constexpr int Layers = 20;
    TestNetwork net;
    // Two extra layers hold the single start node and the single end node.
    std::vector<std::vector<Tvertex *>> layers(Layers + 2);
    layers[Layers + 1] = {net.node()};
    for (int i = Layers; i >= 1; --i)
        layers[std::size_t(i)] = {net.node(), net.node()};
    layers[0] = {net.node()};
    // Gets 2 + 19 * 4 + 2 = 80 works between neighbouring layers, plus the short cut, 81 in all.
    std::vector<Tedge *> works;
    for (std::size_t i = 0; i + 1 < layers.size(); ++i)
        for (Tvertex *from : layers[i])
            for (Tvertex *to : layers[i + 1])
                works.push_back(net.work(from, to, 0, 1));
    works.push_back(net.work(layers[0][0], layers[Layers + 1][0], 0, 1));
    net.recalculate();
    // Durations repeat as 1, 3, 5, 2, 4, so parallel routes differ in length. They are whole days,
    // which lets the sums below be compared exactly.
    for (std::size_t k = 0; k < works.size(); ++k)
        works[k]->AssignDuration(double((k * 7) % 5 + 1));

    layers[0][0]->PropagateTimes(net.doc);

    // An independent longest-path calculation. Works lead only to later layers, so a node's value
    // is final by the time its own outgoing works are read.
    std::unordered_map<const Tvertex *, double> longest {{layers[0][0], 0.0}};
    for (std::size_t i = 0; i + 1 < layers.size(); ++i)
        for (Tvertex *from : layers[i])
            for (Tedge *work = from->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
                EXPECT_EQ(work->GetStartDay(), longest[from]);
                // A node met for the first time is inserted with 0. The reference survives later
                // insertions, since unordered_map does not move its elements when it rehashes.
                double &end = longest[work->GetEndVertex()];
                end = std::max(end, longest[from] + work->GetDuration());
            }
    for (const auto &layer : layers)
        for (const Tvertex *node : layer)
            EXPECT_EQ(node->GetTime(), longest[node]);
}

// Generated networks with stale starts and node times, some with the project start
// away from day 0 (the first work rebases it) and a sub-plan: the walk along every
// path and the one pass leave the same times, starts and start date.
TEST(VertexTimes, PropagateMatchesTheWalkAlongEveryPath)
{
    // A third has no exact binary form, yet the results are compared with ASSERT_EQ, so both walks
    // must arrive at the very same doubles. A duration of 0 gives neighbouring nodes equal times.
    const double durations[] = {0, 1, 2, 0.5, 1.0 / 3, 2.5};
    std::mt19937 random(11);
    for (int round = 0; round < 150; ++round) {
        const unsigned seed = unsigned(random());
        // Reseeds its own generator on each call, so two calls in one round build the same
        // network. An extra draw made for just one of them would break the comparison.
        const auto build = [seed, &durations](TestNetwork &net) {
            std::mt19937 r(seed);
            const int n = 2 + int(r() % 12);
            std::vector<Tvertex *> nodes;
            for (int i = 0; i < n; ++i)
                nodes.push_back(net.node(r() % 3 == 0 ? double(r() % 4) : 0.0));
            // Works run from earlier to later entries of the shuffled list. That rules out cycles,
            // while the document's node order says nothing about the direction of the works.
            std::shuffle(nodes.begin(), nodes.end(), r);
            // Each node but the first gets one to three incoming works, and two of them may come
            // from the same node.
            for (int i = 1; i < n; ++i)
                for (int k = int(r() % 3); k >= 0; --k)
                    net.work(nodes[r() % unsigned(i)], nodes[std::size_t(i)], 0, durations[r() % std::size(durations)]);
            net.recalculate();
            // Runs after the calculation to make its results stale: some nodes move a day later,
            // durations are redrawn and about half of the starts are overwritten.
            for (const auto &node : net.doc.GetVertices()) {
                if (r() % 3 == 0)
                    node->SetTime(node->GetTime() + 1);
                for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
                    work->AssignDuration(durations[r() % std::size(durations)]);
                    if (r() % 2 == 0)
                        work->AssignStartDay(double(r() % 5));
                    if (r() % 25 == 0)
                        work->GetOrCreateSubplan(net.doc);
                }
            }
            // An index into the document's vertex list, not a pointer, so that it names the same
            // node in both networks.
            return std::size_t(r() % unsigned(n));
        };
        TestNetwork ref;
        TestNetwork doc;
        const std::size_t root = build(ref);
        build(doc);
        PropagateAlongEveryPath(ref.doc.GetVertices()[root].get(), ref.doc);
        doc.doc.GetVertices()[root]->PropagateTimes(doc.doc);
        SCOPED_TRACE(round);
        ASSERT_EQ(ref.startDate(), doc.startDate());
        for (std::size_t i = 0; i < ref.doc.GetVertices().size(); ++i) {
            const Tvertex &a = *ref.doc.GetVertices()[i];
            const Tvertex &b = *doc.doc.GetVertices()[i];
            ASSERT_EQ(a.GetTime(), b.GetTime()) << "node " << i;
            const Tedge *x = a.GetFirstOutEdge();
            const Tedge *y = b.GetFirstOutEdge();
            for (; x && y; x = x->GetNextOutEdge(), y = y->GetNextOutEdge()) {
                ASSERT_EQ(x->GetStartDay(), y->GetStartDay()) << "node " << i;
                // Both networks come from one seed, so a sub-plan on x has its counterpart on y.
                if (x->GetSubplan()) {
                    ASSERT_EQ(x->GetSubplan()->GetStartDate(), y->GetSubplan()->GetStartDate()) << "node " << i;
                }
            }
        }
    }
}

TEST(VertexTimes, EarliestTimeClampsStartsAndRecomputesLateStartNodes)
{
    TestNetwork net;
    Tvertex *n1 = net.node(0);
    Tvertex *n2 = net.node(6);
    Tvertex *n3 = net.node(20);
    Tedge *a = net.work(n1, n2, 0, 3);
    Tedge *b = net.work(n2, n3, 10, 3);
    n2->AddInEdge(a);
    n3->AddInEdge(b);
    setFloat(a, 0, 0);
    setFloat(b, 2, 4);
    // b starts on day 10, outside its window of 2 to 4, and is clamped to 4, so N3 gets 4 + 3 = 7.
    // N2 at day 6 lies after that start and is recomputed from a's finish, 0 + 3 = 3.
    n3->ComputeEarliestTime();
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 4.0);
    // B's finish before its clamp (13) does not hold N3.
    EXPECT_DOUBLE_EQ(n3->GetTime(), 7.0);
    EXPECT_DOUBLE_EQ(n2->GetTime(), 3.0);

    Tvertex *lone = net.node(4);
    // A node without incoming works keeps its time.
    lone->ComputeEarliestTime();
    EXPECT_EQ(lone->GetTime(), 4.0);
}

TEST(VertexTimes, ACycleEndsBothRecursions)
{
    TestNetwork net;
    Tvertex *n1 = net.node(5);
    Tvertex *n2 = net.node(5);
    Tedge *a = net.work(n1, n2, 0, 1);
    Tedge *b = net.work(n2, n1, 0, 1);
    n2->AddInEdge(a);
    n1->AddInEdge(b);
    a->AssignStartDay(0);
    b->AssignStartDay(0);
    setFloat(a, 0, 10);
    setFloat(b, 0, 10);
    // Each node's time depends on the other's, so the recursion has to stop when it comes back to
    // N1. Both works start on day 0 and last a day, which puts both nodes at 1.
    n1->ComputeEarliestTime();
    EXPECT_DOUBLE_EQ(n2->GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(n1->GetTime(), 1.0);
    n1->PropagateTimes(net.doc);
    // A cycle has no longest path, so the check is only that each work starts at its node's time,
    // not on which day that is.
    EXPECT_DOUBLE_EQ(a->GetStartDay(), n1->GetTime());
    EXPECT_DOUBLE_EQ(b->GetStartDay(), n2->GetTime());
}

TEST(VertexTimes, WithinFloatHoldsForEveryWorkAndForNone)
{
    TestNetwork net;
    Tvertex *s = net.node(0);
    Tvertex *e = net.node(5);
    // With no works to break the rule, both questions answer true.
    EXPECT_TRUE(s->AreOutEdgesWithinFloat());
    EXPECT_TRUE(e->AreInEdgesWithinFloat());
    Tedge *inside = net.work(s, e, 1, 2);
    Tedge *outside = net.work(s, e, 4, 1);
    e->AddInEdge(inside);
    e->AddInEdge(outside);
    setFloat(inside, 0, 2);
    // One work outside its window is enough for false: it starts on day 4, after its latest start
    // of 3.
    setFloat(outside, 0, 3);
    EXPECT_FALSE(s->AreOutEdgesWithinFloat());
    EXPECT_FALSE(e->AreInEdgesWithinFloat());
    // Both limits are inclusive, so a window of 4 to 4 accepts a start on day 4.
    setFloat(outside, 4, 4);
    EXPECT_TRUE(s->AreOutEdgesWithinFloat());
    EXPECT_TRUE(e->AreInEdgesWithinFloat());
}

} // namespace
