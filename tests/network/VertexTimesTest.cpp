#include "network/FakeNetworkEdits.h"
#include "network/NetworkFixture.h"

#include <gtest/gtest.h>

namespace {

const QString Auxiliary = QStringLiteral("辅助工作");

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
        net.recalculate();
    }

    TestNetwork net;
    Tvertex *n1 = nullptr;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
};

TEST(VertexTimes, MoveToTheSameTimeToEightDecimalsChangesNothing)
{
    MoveTimeNetwork m;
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
    for (const Case &c : {Case {7, 7, 8}, Case {9, 9, 9}}) {
        SCOPED_TRACE(c.to);
        MoveTimeNetwork m;
        ASSERT_DOUBLE_EQ(m.n1->GetTime(), 5.0);
        ASSERT_DOUBLE_EQ(m.b->GetStartDay(), 8.0);
        EXPECT_TRUE(m.n1->MoveTime(c.to, m.net.doc));
        EXPECT_DOUBLE_EQ(m.n1->GetTime(), c.to);
        EXPECT_NEAR(m.a->GetStartDay(), c.startA, 1e-9);
        EXPECT_NEAR(m.b->GetStartDay(), c.startB, 1e-9);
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
    EXPECT_EQ(e->GetLatestInEdge(), nullptr);
    e->UpdateTimeFromInEdges();
    EXPECT_EQ(e->GetTime(), 9.0);
    Tedge *first = net.work(s, e, 0, 4);
    Tedge *second = net.work(s, e, 1, 3);
    e->AddInEdge(first);
    e->AddInEdge(second);
    EXPECT_EQ(e->GetLatestInEdge(), first);
    e->UpdateTimeFromInEdges();
    EXPECT_EQ(e->GetTime(), 4.0);
}

TEST(VertexTimes, EarliestTimeExceptAsksTheDocumentForThisNodeAndWork)
{
    TestNetwork net;
    FakeNetworkEdits edits;
    Tvertex *s = net.node(2);
    Tvertex *e = net.node(9);
    Tedge *only = net.work(s, e, 2, 5);
    EXPECT_DOUBLE_EQ(s->GetEarliestTimeExcept(net.doc, nullptr, edits), 2.0);
    EXPECT_DOUBLE_EQ(e->GetEarliestTimeExcept(net.doc, only, edits), 0.0);
    EXPECT_DOUBLE_EQ(e->GetEarliestTimeExcept(net.doc, nullptr, edits), 7.0);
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
    Tedge *a = net.work(n1, n2, 1, 2);
    Tedge *b = net.work(n2, n3, 7, 3);
    Tedge *c = net.work(n1, n3, 2, 4);
    n2->AddInEdge(a);
    n3->AddInEdge(b);
    n3->AddInEdge(c);
    FakeNetworkEdits edits;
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
    n3->ComputeEarliestTime();
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 4.0);
    // B's finish before its clamp (13) does not hold N3.
    EXPECT_DOUBLE_EQ(n3->GetTime(), 7.0);
    EXPECT_DOUBLE_EQ(n2->GetTime(), 3.0);

    Tvertex *lone = net.node(4);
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
    n1->ComputeEarliestTime();
    EXPECT_DOUBLE_EQ(n2->GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(n1->GetTime(), 1.0);
    n1->PropagateTimes(net.doc);
    EXPECT_DOUBLE_EQ(a->GetStartDay(), n1->GetTime());
    EXPECT_DOUBLE_EQ(b->GetStartDay(), n2->GetTime());
}

TEST(VertexTimes, WithinFloatHoldsForEveryWorkAndForNone)
{
    TestNetwork net;
    Tvertex *s = net.node(0);
    Tvertex *e = net.node(5);
    EXPECT_TRUE(s->AreOutEdgesWithinFloat());
    EXPECT_TRUE(e->AreInEdgesWithinFloat());
    Tedge *inside = net.work(s, e, 1, 2);
    Tedge *outside = net.work(s, e, 4, 1);
    e->AddInEdge(inside);
    e->AddInEdge(outside);
    setFloat(inside, 0, 2);
    setFloat(outside, 0, 3);
    EXPECT_FALSE(s->AreOutEdgesWithinFloat());
    EXPECT_FALSE(e->AreInEdgesWithinFloat());
    setFloat(outside, 4, 4);
    EXPECT_TRUE(s->AreOutEdgesWithinFloat());
    EXPECT_TRUE(e->AreInEdgesWithinFloat());
}

} // namespace
