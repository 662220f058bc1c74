/*
 * Joins pairs of nodes, deletes nodes and merges a plan's several start or end nodes into one,
 * checking what becomes of the works around them. Each case builds a small network in the
 * fixture's TestNetwork, calls the document, then looks at degrees, chains, times and the node
 * count. Works survive a join and change their start or end node, so their pointers stay usable,
 * while a node that was joined away may only be compared by address. A NotifyRecorder is set up
 * where a case must also show that no message appeared.
 */
#include "NetworkFixture.h"
#include "network/PertgraTestAccess.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class PertgraJoin : public ::testing::Test
{
protected:
    // Compares addresses without reading through the pointer, so it can be asked about a node that
    // has already been deleted.
    bool Holds(const Tvertex *node) const
    {
        const auto &all = net.doc.GetVertices();
        return std::any_of(all.begin(), all.end(), [node](const auto &held) { return held.get() == node; });
    }

    // Follows the outgoing links from the first work on, so the result shows the order of the
    // chain as well as its members; a node without outgoing works gives an empty vector.
    std::vector<Tedge *> Chain(const Tvertex *node) const
    {
        std::vector<Tedge *> works;
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            works.push_back(work);
        return works;
    }

    TestNetwork net;
};

TEST_F(PertgraJoin, WorksOfTheJoinedNodeMoveAndItIsDeleted)
{
    Tvertex *p = net.node(0);
    Tvertex *a = net.node(2);
    Tvertex *b = net.node(2);
    Tvertex *x = net.node(5);
    Tvertex *y = net.node(6);
    Tedge *pa = net.work(p, a, 0, 2);
    Tedge *pb = net.work(p, b, 0, 2);
    Tedge *bx = net.work(b, x, 2, 3);
    Tedge *ay = net.work(a, y, 2, 4);
    net.recalculate();
    // Set on a alone, so finding the flag on b later shows that the join carries it over.
    a->SetNoDateLabel(true);

    EXPECT_EQ(net.doc.JoinVertexInto(a, b), b);
    EXPECT_FALSE(Holds(a));
    EXPECT_EQ(net.doc.GetVertexCount(), 4);
    // a's chain follows b's own.
    EXPECT_EQ(Chain(b), (std::vector<Tedge *> {bx, ay}));
    EXPECT_EQ(ay->GetStartVertex(), b);
    EXPECT_EQ(b->GetOutDegree(), 2);
    EXPECT_EQ(pa->GetEndVertex(), b);
    EXPECT_EQ(b->GetInDegree(), 2);
    // As with the outgoing chain, b's own entering work comes first and the one taken from a
    // follows.
    EXPECT_EQ(b->GetInEdges(), (std::vector<Tedge *> {pb, pa}));
    EXPECT_TRUE(b->HasNoDateLabel());

    // pa and pb now run side by side from p to b; the sort must accept such parallel works without
    // a message.
    NotifyRecorder messages;
    EXPECT_TRUE(net.doc.SortTopologically());
    EXPECT_TRUE(messages.empty());
}

TEST_F(PertgraJoin, RefusedForTheSameNodeAndForAMilestoneEnd)
{
    Tvertex *s = net.node(0);
    Tvertex *m = net.node(0);
    Tvertex *e = net.node(3);
    Tvertex *other = net.node(0);
    Tvertex *end = net.node(1);
    Tedge *milestone = net.work(s, m, 0, 0);
    // The kind text is what turns this zero-length work into a milestone.
    milestone->GetWorkData()->SetKindText(QStringLiteral("里程碑"));
    net.work(m, e, 0, 3);
    net.work(other, end, 0, 1);
    net.recalculate();

    EXPECT_EQ(net.doc.JoinVertexInto(e, e), nullptr);
    // s is the hidden start node of the milestone.
    EXPECT_EQ(net.doc.JoinVertexInto(s, other), nullptr);
    // The refusal must hold whichever of the two arguments is the milestone's start node.
    EXPECT_EQ(net.doc.JoinVertexInto(other, s), nullptr);
    EXPECT_EQ(net.doc.GetVertexCount(), 5);
    EXPECT_EQ(other->GetOutDegree(), 1);
    EXPECT_EQ(s->GetFirstOutEdge(), milestone);
}

TEST_F(PertgraJoin, TwoNodesWithoutWorksVanishTogether)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    // Filled by hand because this case never sorts. Both nodes go away, so the join must take them
    // out of this order too, or it would keep dangling pointers.
    TPertgraTestAccess::TopologicalOrder(net.doc) = {a, b};
    EXPECT_EQ(net.doc.JoinVertexInto(a, b), nullptr);
    EXPECT_TRUE(net.doc.IsEmpty());
    EXPECT_TRUE(net.doc.GetTopologicalOrder().empty());
}

// Each node belongs to the document that made it, so a pointer from elsewhere must leave both
// counts at 1.
TEST_F(PertgraJoin, DeleteVertexLeavesANodeOfAnotherDocumentAlone)
{
    TestNetwork other;
    Tvertex *foreign = other.node(0);
    net.node(0);
    net.doc.DeleteVertex(foreign);
    EXPECT_EQ(net.doc.GetVertexCount(), 1);
    EXPECT_EQ(other.doc.GetVertexCount(), 1);
}

TEST_F(PertgraJoin, StartNodesMergeIntoTheLeftmost)
{
    Tvertex *s1 = net.node(0);
    Tvertex *s2 = net.node(2);
    Tvertex *s3 = net.node(0);
    Tvertex *j = net.node(4);
    Tvertex *e = net.node(9);
    Tedge *w1 = net.work(s1, j, 0, 4);
    Tedge *w2 = net.work(s2, j, 2, 1);
    Tedge *w3 = net.work(s3, e, 0, 3);
    net.work(j, e, 4, 5);
    // The x position decides which node is kept. s2 wins at 10 although it lies on day 2 and the
    // others on day 0, so a choice by time would fail here.
    s1->SetPositionMm({30, s1->GetPositionMm().y});
    s2->SetPositionMm({10, s2->GetPositionMm().y});
    s3->SetPositionMm({10, s3->GetPositionMm().y}); // equal to s2 but later in the list
    net.recalculate();
    ASSERT_EQ(net.doc.CollectStartVertices().size(), 3u);

    NotifyRecorder messages;
    net.doc.MergeStartVertices();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(net.doc.CollectStartVertices(), (std::vector<Tvertex *> {s2}));
    EXPECT_FALSE(Holds(s1));
    EXPECT_FALSE(Holds(s3));
    for (Tedge *work : {w1, w2, w3}) {
        EXPECT_EQ(work->GetStartVertex(), s2);
        EXPECT_DOUBLE_EQ(work->GetStartDay(), s2->GetTime());
    }
    EXPECT_EQ(s2->GetOutDegree(), 3);
    EXPECT_DOUBLE_EQ(s2->GetTime(), 2); // the kept node keeps its time
    // Recalculated and renumbered as one network.
    EXPECT_EQ(net.doc.GetTopologicalOrder().size(), 3u);
    // A set drops duplicates, so equality with 1, 2, 3 for the three remaining nodes proves the
    // numbers distinct and without gaps.
    std::set<int> numbers;
    for (const auto &node : net.doc.GetVertices())
        numbers.insert(node->countNumber);
    EXPECT_EQ(numbers, (std::set<int> {1, 2, 3}));
    EXPECT_EQ(s2->countNumber, 1);
    // From day 2 the path through w1 takes 4 + 5 = 9 days, against 1 + 5 = 6 through w2 and 3
    // along w3.
    EXPECT_TRUE(w1->IsCritical());
}

TEST_F(PertgraJoin, EndNodesMergeIntoTheRightmostAtTheLatestRealFinish)
{
    Tvertex *s = net.node(0);
    Tvertex *m = net.node(2);
    Tvertex *e1 = net.node(5);
    Tvertex *e2 = net.node(3);
    Tvertex *e3 = net.node(7);
    net.work(s, m, 0, 2);
    net.work(m, e1, 2, 3);
    net.work(m, e2, 2, 1);
    // This work ends on day 7, later than the real finishes 2 + 3 = 5 and 2 + 1 = 3, so the merged
    // node's time tells whether it was counted.
    Tedge *aux = net.work(s, e3, 0, 7);
    aux->GetWorkData()->SetKindText(QStringLiteral("辅助工作"));
    e1->SetPositionMm({50, e1->GetPositionMm().y});
    e2->SetPositionMm({80, e2->GetPositionMm().y});
    e3->SetPositionMm({20, e3->GetPositionMm().y});
    net.recalculate();
    ASSERT_EQ(net.doc.CollectEndVertices().size(), 3u);

    net.doc.MergeEndVertices();
    EXPECT_EQ(net.doc.CollectEndVertices(), (std::vector<Tvertex *> {e2}));
    EXPECT_EQ(e2->GetInDegree(), 3);
    EXPECT_EQ(aux->GetEndVertex(), e2);
    // The auxiliary work's later finish does not count.
    EXPECT_DOUBLE_EQ(e2->GetTime(), 5);
    EXPECT_EQ(net.doc.GetVertexCount(), 3);
}

TEST_F(PertgraJoin, OneStartNodeIsLeftAlone)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    net.work(a, b, 0, 2);
    net.recalculate();
    NotifyRecorder messages;
    net.doc.MergeStartVertices();
    net.doc.MergeEndVertices();
    EXPECT_EQ(net.doc.GetVertexCount(), 2);
    EXPECT_TRUE(messages.empty());
}

} // namespace
