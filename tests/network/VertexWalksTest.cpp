/*
 * Checks the questions, walks and edits a node offers on the works around it: reachability,
 * redundant dummies, order numbers, moving works between nodes, and collecting what lies upstream
 * or downstream. Networks are built with linkWork, which puts a new work at the head of its start
 * node's out chain and also enters it in the end node's incoming list. Expected sequences
 * therefore depend on the order of the linkWork calls. Several walks use the caller's container
 * both as result and as record of what was already visited, so its content beforehand changes the
 * outcome.
 */
#include "network/LinkedNetwork.h"

#include <gtest/gtest.h>

namespace {

// Follows the next pointers until null, so it must not be called on a chain that loops.
std::vector<Tedge *> chainOf(const Tvertex *vertex)
{
    std::vector<Tedge *> chain;
    for (Tedge *edge = vertex->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
        chain.push_back(edge);
    return chain;
}

TEST(VertexWalks, ANodeLaterThanTheTargetReachesNothingEvenAlongADirectWork)
{
    TestNetwork net;
    Tvertex *late = net.node(10);
    Tvertex *early = net.node(4);
    linkWork(net, late, early);
    // The node times decide before the links do: day 10 lies after day 4, so both answers are
    // false although a work joins the two nodes. Stale times would therefore give wrong answers.
    EXPECT_FALSE(late->CanReach(early, nullptr));
    EXPECT_FALSE(late->HasEdgeTo(early));
}

TEST(VertexWalks, CanReachLeavesTheExcludedWorkOutAtEveryStep)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(4);
    Tvertex *d = net.node(6);
    Tedge *ab = linkWork(net, a, b);
    Tedge *cd = linkWork(net, c, d);
    linkWork(net, b, c);
    EXPECT_TRUE(a->CanReach(d, nullptr));
    // a-b-c-d is the single route at this point, so leaving out its first work or its last one
    // cuts it.
    EXPECT_FALSE(a->CanReach(d, ab));
    EXPECT_FALSE(a->CanReach(d, cd));
    EXPECT_FALSE(d->CanReach(a, nullptr));
    // HasEdgeTo looks at direct works only; c is reachable from a, but through b.
    EXPECT_FALSE(a->HasEdgeTo(c));
    EXPECT_TRUE(a->HasEdgeTo(b));
    linkWork(net, a, c);
    // The new work from a to c leads around the excluded one.
    EXPECT_TRUE(a->CanReach(d, ab));
}

// A damaged out list whose last work leads back to an earlier one: the question
// still sees every work of the list once and ends, wherever the loop closes.
TEST(VertexWalks, HasEdgeToEndsOnALoopedOutListAfterSeeingEveryWork)
{
    // The last work is linked back to each position in turn: 0 closes the whole list into a ring,
    // 5 makes the last work its own successor.
    for (std::size_t closesAt = 0; closesAt < 6; ++closesAt) {
        SCOPED_TRACE(closesAt);
        TestNetwork net;
        Tvertex *start = net.node(0);
        std::vector<Tvertex *> ends;
        for (int i = 0; i < 6; ++i) {
            ends.push_back(net.node(2 + i));
            linkWork(net, start, ends.back());
        }
        // Lies later than the start node, so the time check cannot give the answer. False can come
        // only from looking through the looped list and stopping.
        Tvertex *unlinked = net.node(20);
        // Recorded while the list still ends in null, since chainOf would not return once the loop
        // is closed.
        const std::vector<Tedge *> chain = chainOf(start);
        ASSERT_EQ(chain.size(), 6u);
        chain.back()->SetNextOutEdge(chain[closesAt]);
        for (const Tedge *work : chain)
            EXPECT_TRUE(start->HasEdgeTo(work->GetEndVertex()));
        EXPECT_FALSE(start->HasEdgeTo(unlinked));
        // The list ends in null again before the network is destroyed.
        chain.back()->SetNextOutEdge(nullptr);
    }
}

TEST(VertexWalks, RedundantDummies)
{
    TestNetwork net;
    // The only work leaving `lone` is a dummy into a node that another work enters too.
    Tvertex *lone = net.node(0);
    Tvertex *other = net.node(0);
    Tvertex *joint = net.node(3);
    Tedge *loneDummy = linkWork(net, lone, joint, DummyKind);
    linkWork(net, other, joint);
    // `fork` has a real work and a dummy; the dummy's end node has a second way in.
    Tvertex *fork = net.node(0);
    Tvertex *side = net.node(2);
    Tvertex *target = net.node(5);
    linkWork(net, fork, side);
    Tedge *needed = linkWork(net, fork, target, DummyKind);
    linkWork(net, other, target);

    std::vector<Tedge *> found;
    // The dummy is all that leaves `lone`, and `joint` has another work coming in, so it is
    // reported.
    lone->CollectRedundantDummies(found);
    EXPECT_EQ(found, std::vector<Tedge *> {loneDummy});

    found.clear();
    // `target` has a second way in too, but `fork` also has a real work. The dummy is then the one
    // link that places `target` after `fork`, so it stays.
    fork->CollectRedundantDummies(found);
    EXPECT_TRUE(found.empty());

    // Once `side` leads to the target as well, the dummy adds nothing.
    linkWork(net, side, target);
    // The route through `side` now puts `target` after `fork` without the dummy.
    fork->CollectRedundantDummies(found);
    EXPECT_EQ(found, std::vector<Tedge *> {needed});
}

TEST(VertexWalks, MoveOutEdgeRefusesAWorkOfAnotherNode)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    Tvertex *end = net.node(4);
    Tedge *fromA = linkWork(net, a, end);
    Tedge *fromB = linkWork(net, b, end);
    // fromB starts at b, so a must refuse it. The checks below make sure the refusal leaves both
    // chains, the degrees and the work's start node as they were.
    EXPECT_FALSE(a->MoveOutEdgeTo(fromB, end));
    EXPECT_EQ(chainOf(a), std::vector<Tedge *> {fromA});
    EXPECT_EQ(chainOf(b), std::vector<Tedge *> {fromB});
    EXPECT_EQ(a->GetOutDegree(), 1);
    EXPECT_EQ(b->GetOutDegree(), 1);
    EXPECT_EQ(end->GetOutDegree(), 0);
    EXPECT_EQ(fromB->GetStartVertex(), b);
}

TEST(VertexWalks, MovedOutEdgeHeadsTheTargetChain)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *target = net.node(0);
    Tvertex *end = net.node(4);
    // Linked in the order w3, w2, w1, so a's chain reads w1, w2, w3.
    Tedge *w3 = linkWork(net, a, end);
    Tedge *w2 = linkWork(net, a, end);
    Tedge *w1 = linkWork(net, a, end);
    Tedge *held = linkWork(net, target, end);
    // From the middle of the chain, then its head.
    ASSERT_TRUE(a->MoveOutEdgeTo(w2, target));
    // Taking w2 out of the middle has to join w1 to w3, or the rest of the chain would be lost.
    EXPECT_EQ(chainOf(a), (std::vector<Tedge *> {w1, w3}));
    EXPECT_EQ(chainOf(target), (std::vector<Tedge *> {w2, held}));
    EXPECT_EQ(w2->GetStartVertex(), target);
    EXPECT_EQ(target->GetOutDegree(), 2);
    EXPECT_EQ(a->GetOutDegree(), 2);
    ASSERT_TRUE(a->MoveOutEdgeTo(w1, target));
    EXPECT_EQ(chainOf(a), std::vector<Tedge *> {w3});
    EXPECT_EQ(a->GetOutDegree(), 1);
    // The work moved last comes first, ahead of w2 and held.
    EXPECT_EQ(target->GetFirstOutEdge(), w1);
}

TEST(VertexWalks, MoveInEdgeChangesTheEndNode)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *end = net.node(4);
    Tvertex *target = net.node(6);
    Tedge *first = linkWork(net, a, end);
    Tedge *second = linkWork(net, a, end);
    // A move has to keep three things in step: the work's end node, both incoming lists and both
    // in-degrees.
    ASSERT_TRUE(end->MoveInEdgeTo(first, target));
    EXPECT_EQ(first->GetEndVertex(), target);
    EXPECT_EQ(end->GetInEdges(), std::vector<Tedge *> {second});
    EXPECT_EQ(end->GetInDegree(), 1);
    EXPECT_EQ(target->GetInEdges(), std::vector<Tedge *> {first});
    EXPECT_EQ(target->GetInDegree(), 1);
    // Not among the incoming works any more.
    EXPECT_FALSE(end->MoveInEdgeTo(first, target));
    // The refused second move must not count the work again.
    EXPECT_EQ(target->GetInDegree(), 1);
}

TEST(VertexWalks, SegmentLinksBlockTheMoves)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *joint = net.node(2);
    Tvertex *end = net.node(4);
    Tvertex *target = net.node(5);
    Tedge *firstPart = linkWork(net, a, joint);
    Tedge *secondPart = linkWork(net, joint, end);
    // The link between two segments is recorded on both works: the first names its successor, the
    // second is flagged as a continuation. The joint between them is then fixed from either side.
    firstPart->SetNextSegment(secondPart);
    secondPart->SetContinuesSegment(true);
    EXPECT_FALSE(joint->MoveInEdgeTo(firstPart, target));
    EXPECT_FALSE(joint->MoveOutEdgeTo(secondPart, target));
    EXPECT_EQ(firstPart->GetEndVertex(), joint);
    EXPECT_EQ(secondPart->GetStartVertex(), joint);
    EXPECT_EQ(joint->GetInDegree(), 1);
    EXPECT_EQ(joint->GetOutDegree(), 1);
    // The movable ends of the same works do move.
    std::list<Tedge *> none;
    // The first list holds works that enter the node, the second those that leave it. Here both
    // would be torn from the joint, so the call fails.
    EXPECT_FALSE(joint->MoveEdgesTo({firstPart}, {secondPart}, target));
    // The start of the first segment is not part of the link, so it can move to another node.
    EXPECT_TRUE(a->MoveEdgesTo(none, {firstPart}, target));
    EXPECT_EQ(firstPart->GetStartVertex(), target);
}

TEST(VertexWalks, WorksBehindTwoDummiesToOneNodeAreCollectedTwice)
{
    TestNetwork net;
    Tvertex *start = net.node(0);
    Tvertex *middle = net.node(0);
    Tvertex *end = net.node(3);
    Tedge *after = linkWork(net, middle, end, RealKind, QStringLiteral("after"));
    linkWork(net, start, middle, DummyKind);
    linkWork(net, start, middle, DummyKind);
    Tedge *direct = linkWork(net, start, end, RealKind);
    std::vector<Tedge *> next;
    start->CollectNextWorksSkippingKinds(next, {1});
    // Works are collected once per route, without removing duplicates: `after` is found behind
    // each of the two dummies. direct comes first because it was linked last and heads the chain.
    EXPECT_EQ(next, (std::vector<Tedge *> {direct, after, after}));

    next.clear();
    start->CollectNextWorksOfKinds(next, {RealKind});
    EXPECT_EQ(next, (std::vector<Tedge *> {direct, after, after}));
    next.clear();
    start->CollectNextWorksOfKinds(next, {DummyKind});
    // Asked for dummies, the walk returns the two dummies themselves.
    EXPECT_EQ(next.size(), 2u);
}

TEST(VertexWalks, OrderNumbersAroundANode)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(4);
    // Without works on the side asked about, both answers are 0.
    EXPECT_EQ(a->GetMinOutOrderNo(), 0);
    EXPECT_EQ(a->GetMaxInOrderNo(), 0);
    linkWork(net, a, b)->SetOrderNo(-1);
    linkWork(net, a, b)->SetOrderNo(-1);
    // The two sides treat negative numbers differently: the maximum does not fall below 0, while
    // the minimum returns -1 as it is.
    EXPECT_EQ(b->GetMaxInOrderNo(), 0);
    EXPECT_EQ(a->GetMinOutOrderNo(), -1);
    linkWork(net, b, c)->SetOrderNo(7);
    linkWork(net, b, c)->SetOrderNo(3);
    // The minimum comes from the works, not from a starting value of 0, which would win against 3
    // and 7.
    EXPECT_EQ(b->GetMinOutOrderNo(), 3);
    EXPECT_EQ(c->GetMaxInOrderNo(), 7);
}

TEST(VertexWalks, MaxOrderNoDownstreamSkipsVisitedWorksAndMarksThemAfterTheirEndNode)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(4);
    Tedge *bc = linkWork(net, b, c);
    bc->SetOrderNo(9);
    Tedge *ab = linkWork(net, a, b);
    ab->SetOrderNo(2);
    Tedge *ac = linkWork(net, a, c);
    ac->SetOrderNo(5);
    std::vector<Tedge *> visited;
    // The largest of 5 (ac), 2 (ab) and 9 (bc, one node further on).
    EXPECT_EQ(a->GetMaxOrderNoDownstream(visited), 9);
    // ac heads the chain; ab joins after bc, which was examined below it.
    EXPECT_EQ(visited, (std::vector<Tedge *> {ac, bc, ab}));

    // With bc marked beforehand its 9 is not seen, and the larger of ac's 5 and ab's 2 remains. A
    // list left over from another question would hide works in the same way.
    visited = {bc};
    EXPECT_EQ(a->GetMaxOrderNoDownstream(visited), 5);
    EXPECT_EQ(c->GetMaxOrderNoDownstream(visited), 0);
}

TEST(VertexWalks, WalksReturnOnACycleOfNodesWithEqualTimes)
{
    TestNetwork net;
    // Equal times matter here: a comparison of node times cannot end the walk, so each one has to
    // notice by itself that it has come back.
    Tvertex *a = net.node(3);
    Tvertex *b = net.node(3);
    Tvertex *outside = net.node(5);
    Tedge *ab = linkWork(net, a, b, DummyKind);
    Tedge *ba = linkWork(net, b, a, DummyKind);
    ab->SetOrderNo(4);
    ba->SetOrderNo(6);

    EXPECT_FALSE(a->CanReach(outside, nullptr));
    std::vector<Tedge *> next;
    a->CollectNextWorksSkippingKinds(next, {1});
    EXPECT_TRUE(next.empty());
    a->CollectNextWorksOfKinds(next, {RealKind});
    EXPECT_TRUE(next.empty());
    std::vector<Tedge *> visited;
    EXPECT_EQ(a->GetMaxOrderNoDownstream(visited), 6);
    EXPECT_EQ(visited.size(), 2u);
    std::vector<Tvertex *> downstream;
    a->CollectDownstreamVertices(downstream);
    // The node the walk starts from is not listed, even though the cycle leads back to it.
    EXPECT_EQ(downstream, std::vector<Tvertex *> {b});
    std::list<Tedge *> works;
    a->CollectDownstreamWorks(works);
    // The work that closes the cycle is collected, although its end node is not entered again.
    EXPECT_EQ(works, (std::list<Tedge *> {ab, ba}));
    std::set<Tvertex *> vertices;
    std::set<Tedge *> edges;
    a->CollectUpstream(vertices, edges);
    EXPECT_EQ(vertices, std::set<Tvertex *> {b});
    EXPECT_EQ(edges.size(), 2u);
}

// A diamond a -> (b, c) -> d with a tail d -> e; chains list the last linked first.
class VertexWalksDiamond : public ::testing::Test
{
protected:
    VertexWalksDiamond()
    {
        a = net.node(0);
        b = net.node(1);
        c = net.node(2);
        d = net.node(3);
        e = net.node(4);
        // The link order fixes the sequences expected below. ab is linked after ac and heads a's
        // chain, while d's incoming list keeps the link order, cd before bd.
        de = linkWork(net, d, e);
        cd = linkWork(net, c, d);
        bd = linkWork(net, b, d);
        ac = linkWork(net, a, c);
        ab = linkWork(net, a, b);
    }

    // gtest builds a new fixture object for each test, so nodes and works added in one do not
    // appear in another.
    TestNetwork net;
    Tvertex *a, *b, *c, *d, *e;
    Tedge *ab, *ac, *bd, *cd, *de;
};

TEST_F(VertexWalksDiamond, DownstreamCollectionsGoDepthFirstInChainOrder)
{
    // c is already listed, so it is neither added again nor entered. The walk goes through b to d
    // and e first.
    std::vector<Tvertex *> vertices {c};
    a->CollectDownstreamVertices(vertices);
    EXPECT_EQ(vertices, (std::vector<Tvertex *> {c, b, d, e}));

    // A work already in the list keeps its place and is not followed; ac is still added, but at c
    // the walk finds cd known.
    std::list<Tedge *> works {cd};
    a->CollectDownstreamWorks(works);
    EXPECT_EQ(works, (std::list<Tedge *> {cd, ab, bd, de, ac}));

    // c counts as visited, so ac is recorded on the way to it, but cd behind it is missing from
    // the result.
    std::set<Tvertex *> nodeSet {c};
    std::set<Tedge *> workSet;
    a->CollectDownstream(nodeSet, workSet);
    EXPECT_EQ(nodeSet, (std::set<Tvertex *> {b, c, d, e}));
    EXPECT_EQ(workSet, (std::set<Tedge *> {ab, ac, bd, de}));
}

TEST_F(VertexWalksDiamond, UpstreamAndTheNodesOfWorks)
{
    std::set<Tvertex *> nodeSet;
    std::set<Tedge *> workSet;
    e->CollectUpstream(nodeSet, workSet);
    EXPECT_EQ(nodeSet, (std::set<Tvertex *> {a, b, c, d}));
    EXPECT_EQ(workSet, (std::set<Tedge *> {ab, ac, bd, cd, de}));

    // For each work the start node comes before the end node, and known nodes are skipped: cd adds
    // c, ab adds a and b, de adds e.
    std::vector<Tvertex *> vertices {d};
    CollectWorkVertices({cd, ab, de}, vertices);
    EXPECT_EQ(vertices, (std::vector<Tvertex *> {d, c, a, b, e}));
}

TEST_F(VertexWalksDiamond, AllEdgesReplaceTheListOutEdgesAppend)
{
    // The entry put in beforehand shows the difference: GetAllEdges drops it and lists incoming
    // works before outgoing ones, while GetOutEdges adds to the end.
    std::list<Tedge *> edges {de};
    d->GetAllEdges(edges);
    EXPECT_EQ(edges, (std::list<Tedge *> {cd, bd, de}));
    a->GetOutEdges(edges);
    EXPECT_EQ(edges, (std::list<Tedge *> {cd, bd, de, ab, ac}));
}

TEST_F(VertexWalksDiamond, SameSuccessorsCountsEveryWorkOfBothSides)
{
    // Successors are compared as works, not as end nodes: b and c both lead to d, but through bd
    // and cd.
    EXPECT_FALSE(b->HasSameSuccessorsAs({c}));
    Tvertex *twin = net.node(1);
    linkWork(net, twin, b, DummyKind);
    // The dummy is looked through, so the twin is followed by bd, just as b is. Adding c to the
    // other side brings in cd, and an empty side lacks bd.
    EXPECT_TRUE(twin->HasSameSuccessorsAs({b}));
    EXPECT_FALSE(twin->HasSameSuccessorsAs({b, c}));
    EXPECT_FALSE(twin->HasSameSuccessorsAs({}));
}

} // namespace
