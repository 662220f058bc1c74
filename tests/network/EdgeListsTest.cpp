/*
 * Builds small networks by hand and checks what a work answers about its kind, name, dates, end
 * node, neighbours and place in an order list. Each test makes nodes first, joins them with works,
 * then calls one query or edit on a work and compares pointers or order. The network object holds
 * the nodes and works, so the raw pointers are good only while it lives. The order list tests
 * share a fixture whose helper gives each work its number at creation.
 */
#include "LinkedNetwork.h"

#include "network/AovPert.h"
#include "network/WorkList.h"

#include <gtest/gtest.h>

namespace {

TEST(EdgeLists, KindsOfASegmentedWorkCountOnlyOnItsFirstSegment)
{
    // The two works form one chain: `first` points forward to `second`, and `second` is flagged as
    // a continuation. Both ends of that link are set here, and the flag on `second` goes with its
    // false answer although its kind is in the list.
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *joint = net.node(2);
    Tvertex *end = net.node(5);
    Tedge *first = linkWork(net, a, joint);
    Tedge *second = linkWork(net, joint, end);
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    const std::vector<QString> kinds {RealKind, MilestoneKind};
    EXPECT_TRUE(first->HasKindIn(kinds));
    EXPECT_FALSE(second->HasKindIn(kinds));
    EXPECT_FALSE(first->HasKindIn({DummyKind}));
    // The kind text carries a trailing space, so this fails if the comparison ever starts
    // trimming.
    EXPECT_FALSE(first->HasKindIn({QStringLiteral("实工作 ")}));
}

TEST(EdgeLists, DisplayRange)
{
    TestNetwork net;
    TPrjCalendar calendar;
    calendar.SetStartDate(datetime::encodeDate(2024, 5, 1));
    // With day 0 on 1 May, 1 June is day 31 and 30 June is day 60. The first case runs from day 19
    // to day 32 and so reaches into the range, while the last runs from day 21 to day 31 and only
    // touches its first day, which does not count as shown.
    const double june1 = datetime::encodeDate(2024, 6, 1);
    const double june30 = datetime::encodeDate(2024, 6, 30);
    struct Case
    {
        const char *what;
        double startDay;
        double duration;
        bool shown;
    };
    // Project days count from 1 May on a calendar without rest periods.
    const Case cases[] = {
        {"20 May to 2 June", 19, 13, true},
        {"1 to 5 July", 61, 4, false},
        {"wholly before", 0, 10, false},
        {"across the whole range", 0, 90, true},
        {"ends on the first day", 21, 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tedge *edge = net.work(net.node(c.startDay), net.node(c.startDay + c.duration), c.startDay, c.duration);
        // The range is set on a copy, so `calendar` stays without one. The second expectation
        // relies on that: with no range set, even the works outside June are shown.
        TPrjCalendar ranged = calendar;
        ranged.SetDateRange(june1, june30);
        EXPECT_EQ(edge->IsInDisplayRange(ranged), c.shown);
        EXPECT_TRUE(edge->IsInDisplayRange(calendar));
    }
}

TEST(EdgeLists, NamesCompareExactly)
{
    TestNetwork net;
    Tedge *edge = net.work(net.node(), net.node(1), 0, 1, QStringLiteral("Dig"));
    EXPECT_TRUE(edge->HasName(QStringLiteral("Dig")));
    // Neither case nor trailing blanks are forgiven.
    EXPECT_FALSE(edge->HasName(QStringLiteral("dig")));
    EXPECT_FALSE(edge->HasName(QStringLiteral("Dig ")));
}

TEST(EdgeLists, EndNodeResolvesByStoredNumber)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(2);
    // Two nodes share number 4 on purpose, so the outcome depends on their order in the list that
    // is searched.
    b->number = 4;
    c->number = 4;
    Tedge *edge = net.work(a, b, 0, 2);
    // Pointing the end at `a` gives a known value to compare with: the failed lookup of number 9
    // must return false and leave this pointer as it was.
    edge->SetEndVertex(a);
    edge->SetEndVertexNo(9);
    EXPECT_FALSE(edge->ResolveEndVertex({a, b, c}));
    EXPECT_EQ(edge->GetEndVertex(), a);
    edge->SetEndVertexNo(4);
    // The null entry is passed over, and `c` wins over `b` because it comes first in the list, not
    // because it was created first.
    EXPECT_TRUE(edge->ResolveEndVertex({a, nullptr, c, b}));
    EXPECT_EQ(edge->GetEndVertex(), c);
}

TEST(EdgeLists, SingleCodeBoxLinksThroughADummyToTheWorksBehindIt)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(2);
    Tvertex *d = net.node(5);
    // The network is a to b, a dummy from b to c, then two parallel works from c to d. The dummy
    // gets no box of its own, so four works give three boxes: `first`, then `y`, then `x`.
    Tedge *first = linkWork(net, a, b);
    linkWork(net, b, c, DummyKind);
    Tedge *x = linkWork(net, c, d);
    Tedge *y = linkWork(net, c, d);

    TAovBoxes boxes;
    TAovVertex *box = first->BuildAovVertex(boxes);
    ASSERT_EQ(boxes.list.size(), 3u);
    EXPECT_EQ(box, boxes.list[0].get());
    EXPECT_EQ(box->GetWork(), first->GetWorkData());
    // Collected y then x (chain order); each new link goes in front.
    std::vector<Tworkdata *> linked;
    for (const TAovLink &link : box->GetLinks())
        linked.push_back(link.target->GetWork());
    EXPECT_EQ(linked, (std::vector<Tworkdata *> {x->GetWorkData(), y->GetWorkData()}));
    EXPECT_EQ(boxes.list[1]->GetWork(), y->GetWorkData());
    EXPECT_EQ(boxes.list[1]->GetPredecessorCount(), 1);

    // Built again, the box is found, not made twice; the successors gain a second link.
    EXPECT_EQ(first->BuildAovVertex(boxes), box);
    EXPECT_EQ(boxes.list.size(), 3u);
    EXPECT_EQ(boxes.list[2]->GetPredecessorCount(), 2);
    // A work whose end node has no works keeps a bare box.
    EXPECT_TRUE(x->BuildAovVertex(boxes)->GetLinks().empty());
}

TEST(EdgeLists, PrecedesAlongOutgoingWorks)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(4);
    Tvertex *d = net.node(6);
    Tedge *ab = linkWork(net, a, b);
    Tedge *bc = linkWork(net, b, c);
    Tedge *cd = linkWork(net, c, d);
    Tedge *parallel = linkWork(net, a, b);
    // `bc` starts where `ab` ends, and `cd` is reached one work further on, so the search follows
    // more than one step. It goes forward only, and a parallel work between the same two nodes
    // does not count as following.
    EXPECT_TRUE(ab->Precedes(*bc));
    EXPECT_TRUE(ab->Precedes(*cd));
    EXPECT_FALSE(cd->Precedes(*ab));
    EXPECT_FALSE(ab->Precedes(*parallel));
}

TEST(EdgeLists, CompareStartDayToEightDecimals)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(9);
    Tedge *mine = net.work(a, b, 3, 1);
    Tedge *other = net.work(a, b, 3, 1);
    const struct
    {
        double otherStart;
        // The sign is that of this work's start against the other's: 3 against 2.5 gives 1. A gap
        // of 1e-10 vanishes at eight decimals and compares equal, while 1e-6 survives and gives
        // -1.
        int expected;
    } cases[] = {{3.0, 0}, {3.0 + 1e-10, 0}, {3.0 + 1e-6, -1}, {2.5, 1}};
    for (const auto &c : cases) {
        other->AssignStartDay(c.otherStart);
        EXPECT_EQ(mine->CompareStartDay(*other), c.expected) << c.otherStart;
    }
}

class OrderList : public ::testing::Test
{
protected:
    // Links a real work and overwrites its order number, so a test controls the numbers whatever
    // linking assigned.
    Tedge *numbered(Tvertex *from, Tvertex *to, std::int32_t number)
    {
        Tedge *edge = linkWork(net, from, to);
        edge->SetOrderNo(number);
        return edge;
    }

    TestNetwork net;
};

TEST_F(OrderList, InsertByOrderNoKeepsEqualNumbersInInsertionOrder)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tedge *two = numbered(a, b, 2);
    Tedge *one = numbered(a, b, 1);
    Tedge *twoAgain = numbered(a, b, 2);
    Tedge *zero = numbered(a, b, 0);
    std::list<Tedge *> order;
    // A work goes in front of the first larger number. Inserting 2, 1, 2, 0 gives 2, then 1 2,
    // then 1 2 2, then 0 1 2 2, with the second 2 behind the first.
    for (Tedge *edge : {two, one, twoAgain, zero})
        edge->InsertByOrderNo(order);
    EXPECT_EQ(order, (std::list<Tedge *> {zero, one, two, twoAgain}));
    Tedge *keyed = numbered(a, b, 99);
    // The key decides the place, not the work's own number: 99 would send it to the back, but key
    // 1 puts it after `one` and before `two`.
    keyed->InsertByOrderNoKey(order, 1);
    EXPECT_EQ(order, (std::list<Tedge *> {zero, one, keyed, two, twoAgain}));
}

TEST_F(OrderList, PlaceInOrderListLeavesAListThatHoldsTheWork)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tedge *first = numbered(a, b, 5);
    Tedge *second = numbered(a, b, 1);
    // The numbers run 5, 1, so the list is out of order on purpose. A work already held is neither
    // moved nor added again.
    std::list<Tedge *> order {first, second};
    second->PlaceInOrderList(order);
    EXPECT_EQ(order, (std::list<Tedge *> {first, second}));
    std::list<Tedge *> empty;
    second->PlaceInOrderList(empty);
    EXPECT_EQ(empty, std::list<Tedge *> {second});
}

TEST_F(OrderList, NewWorkFollowsTheWorksAroundIt)
{
    // a -1-> b -2-> c -3-> d; a new work b -> c goes after the works downstream of b.
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *c = net.node(2);
    Tvertex *d = net.node(3);
    Tedge *w1 = numbered(a, b, 1);
    Tedge *w2 = numbered(b, c, 2);
    Tedge *w3 = numbered(c, d, 3);
    std::list<Tedge *> order {w1, w2, w3};
    // Number 0 does not pull the new work to the front; its place comes from its links. The works
    // downstream of b are w2 and w3, so it lands behind w3.
    Tedge *added = numbered(b, c, 0);
    added->PlaceInOrderList(order);
    EXPECT_EQ(order, (std::list<Tedge *> {w1, w2, w3, added}));
    // `added` was created with 0 yet stands behind 3. Renumbering makes the numbers follow the
    // list before the next work is placed.
    NumberWorksInOrder(order);

    // A work from a fresh start node goes just before the works leaving its end node.
    Tedge *lead = numbered(net.node(0), c, 0);
    lead->PlaceInOrderList(order);
    EXPECT_EQ(order, (std::list<Tedge *> {w1, w2, lead, w3, added}));

    // A work touching no other goes with the last one.
    Tedge *alone = numbered(net.node(7), net.node(8), 0);
    alone->PlaceInOrderList(order);
    EXPECT_EQ(order.back(), alone);
}

TEST_F(OrderList, NextWorksOfKindsStartAtTheEndNode)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *c = net.node(2);
    Tvertex *d = net.node(3);
    Tedge *ab = linkWork(net, a, b);
    linkWork(net, b, c, DummyKind);
    Tedge *milestone = linkWork(net, c, d, MilestoneKind);
    Tedge *real = linkWork(net, b, d);
    // The milestone leaves c, not b, and is found by passing through the dummy between them. The
    // real work leaves b directly, and the starting work itself is not returned although it is a
    // real one.
    EXPECT_EQ(ab->CollectNextWorksOfKinds({MilestoneKind}), std::vector<Tedge *> {milestone});
    EXPECT_EQ(ab->CollectNextWorksOfKinds({RealKind}), std::vector<Tedge *> {real});
}

} // namespace
