#include "network/NetworkFixture.h"

#include "model/WorkKinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Reaches(const Tpertgra &doc, Tvertex *from, Tvertex *to, const Tedge *excluded = nullptr)
{
    std::vector<Tvertex *> visited;
    return doc.IsReachable(from, to, excluded, visited);
}

// a -ab-> b -bc-> c, and d -db-> b: a second way into b that a cannot take.
class Reachability : public ::testing::Test
{
protected:
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(5);
    Tvertex *d = net.node(0);
    Tedge *ab = net.work(a, b, 0, 2);
    Tedge *bc = net.work(b, c, 2, 3);
    Tedge *db = net.work(d, b, 0, 2);
};

TEST_F(Reachability, AnswersAlongTheWorksWithTheExclusionOnTheFirstLevelOnly)
{
    const struct
    {
        Tvertex *from;
        Tvertex *to;
        const Tedge *excluded;
        bool reachable;
    } cases[] = {
        {a, a, nullptr, false}, // no way back in an acyclic network
        {a, b, nullptr, true},
        {a, c, nullptr, true},
        {c, a, nullptr, false},
        {a, d, nullptr, false},
        // The excluded direct work is no answer, and no other way leads there.
        {a, b, ab, false},
        // What lies behind the excluded work is still searched.
        {a, c, ab, true},
        // The exclusion is for the first node's works: bc is walked from b.
        {a, c, bc, true},
    };
    for (const auto &t : cases)
        EXPECT_EQ(Reaches(net.doc, t.from, t.to, t.excluded), t.reachable) << t.from->number << " -> " << t.to->number;
}

TEST_F(Reachability, AnotherPathCountsWhenTheDirectWorkIsExcluded)
{
    Tvertex *e = net.node(1);
    net.work(a, e, 0, 1);
    net.work(e, b, 1, 1);
    EXPECT_TRUE(Reaches(net.doc, a, b, ab));
}

TEST(ReachabilityOnCycles, ATwoNodeCycleEndsTheSearch)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *outside = net.node(3);
    net.work(a, b, 0, 1);
    net.work(b, a, 1, 1);
    EXPECT_FALSE(Reaches(net.doc, a, outside));
    EXPECT_TRUE(Reaches(net.doc, a, a));
    std::vector<Tvertex *> visited;
    net.doc.IsReachable(a, outside, nullptr, visited);
    EXPECT_EQ(visited, (std::vector<Tvertex *> {a, b}));
}

TEST(ReachabilityOnCycles, AVeryLongChainIsSearchedWithoutRecursion)
{
    TestNetwork net;
    Tvertex *first = net.node(0);
    Tvertex *last = first;
    for (int i = 1; i <= 200000; ++i) {
        Tvertex *next = net.node(i);
        net.work(last, next, i - 1, 1);
        last = next;
    }
    EXPECT_TRUE(Reaches(net.doc, first, last));
    EXPECT_FALSE(Reaches(net.doc, last, first));
}

TEST(LatestNonAuxFinish, LeavesOutTheGivenAndTheAuxiliaryWorks)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *c = net.node(9);
    Tedge *six = net.work(a, c, 0, 6);
    net.work(a, c, 0, 4);
    Tedge *auxiliary = net.work(a, c, 0, 9);
    auxiliary->GetWorkData()->SetKindText(workkind::Auxiliary());
    net.recalculate();
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*c, nullptr), 6.0);
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*c, six), 4.0);
}

TEST(LatestNonAuxFinish, ANodeWithoutIncomingWorksGivesItsOwnTimeNeverBelowZero)
{
    TestNetwork net;
    Tvertex *a = net.node(7);
    Tvertex *b = net.node(9);
    Tedge *ab = net.work(a, b, 7, 2);
    net.recalculate();
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*a, nullptr), 7.0);
    // The in-degree decides, not an incoming list the calculation has not rebuilt yet.
    a->AddInEdge(ab);
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*a, nullptr), 7.0);
    b->ClearInEdges();
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*b, nullptr), 0.0);
    a->SetTime(-3.0);
    EXPECT_DOUBLE_EQ(net.doc.GetLatestNonAuxFinish(*a, nullptr), 0.0);
}

} // namespace
