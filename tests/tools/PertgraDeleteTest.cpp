/*
 * Checks what is left of a network plan when works are deleted, when an end is cut loose or moved
 * to another node, and when the plan is renewed at a progress date. Each test builds nodes and
 * works through the fixture, has the times calculated, runs the operation and then compares nodes,
 * rows, segments and times. Operations may destroy nodes and works, so survival is tested by
 * looking for the old address in the document. No recalculation is called between an operation and
 * its checks: the operation itself has to leave the times right.
 */
#include "network/NetworkFixture.h"

#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Compares addresses only and never follows the pointer, so it may be asked about a node that a
// deletion has already destroyed.
bool Holds(const Tpertgra &doc, const Tvertex *node)
{
    const auto &nodes = doc.GetVertices();
    return std::any_of(nodes.begin(), nodes.end(), [node](const auto &each) { return each.get() == node; });
}

// Like the node variant, this searches by address, so a deleted work can be passed. The list is
// collected afresh on each call and shows the document as it is now.
bool Holds(const Tpertgra &doc, const Tedge *work)
{
    std::vector<Tedge *> works;
    doc.CollectAllEdges(works);
    return std::find(works.begin(), works.end(), work) != works.end();
}

// Works on rows: every node and work of a test takes the row it is given.
class DeleteWorks : public ::testing::Test
{
protected:
    Tvertex *Node(double time, int row)
    {
        Tvertex *node = net.node(time);
        node->SetRow(row);
        return node;
    }
    // The start day is not derived from the node: callers pass a value that agrees with the time
    // of the from node, such as 3 for a work leaving a node at day 3.
    Tedge *Work(Tvertex *from, Tvertex *to, double start, double duration, int row = 0)
    {
        Tedge *work = net.work(from, to, start, duration);
        work->SetRow(row);
        return work;
    }

    // Declared before the network, so it is constructed first and destroyed last and is there for
    // the network's whole life.
    NotifyRecorder messages;
    TestNetwork net;
};

TEST_F(DeleteWorks, TheOnlyWorkOfAPlanTakesBothNodesAndItsRow)
{
    Tvertex *a = Node(0, 1);
    Tvertex *b = Node(5, 1);
    Tedge *only = Work(a, b, 0, 5, 1);
    // An unrelated work further down moves up into the emptied row.
    Tvertex *c = Node(0, 2);
    Tvertex *d = Node(3, 2);
    Tedge *below = Work(c, d, 0, 3, 2);
    net.recalculate();

    net.doc.DeleteWork(only);

    // Four nodes less a and b. Row 1 is empty once the work has gone, so the work below and its
    // nodes are renumbered from 2 to 1.
    EXPECT_EQ(net.doc.GetVertexCount(), 2);
    EXPECT_EQ(net.doc.GetWorkCount(), 1);
    EXPECT_EQ(below->GetRow(), 1);
    EXPECT_EQ(c->GetRow(), 1);
    net.doc.DeleteWork(below);
    EXPECT_TRUE(net.doc.IsEmpty());
    EXPECT_EQ(net.doc.GetWorkCount(), 0);
}

TEST_F(DeleteWorks, TheFirstWorkOfAChainLeavesTheNextStartNodeAtItsStartDate)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(3, 0);
    Tvertex *c = Node(7, 0);
    Tedge *first = Work(a, b, 0, 3);
    Tedge *second = Work(b, c, 3, 4);
    net.recalculate();
    // Read before the deletion, because the work may no longer exist afterwards.
    const double startDate = first->GetStartDate(net.doc.GetCalendar());

    net.doc.DeleteWork(first);

    EXPECT_FALSE(Holds(net.doc, a));
    ASSERT_TRUE(Holds(net.doc, b));
    EXPECT_EQ(b->GetInDegree(), 0);
    EXPECT_DOUBLE_EQ(net.doc.GetVertexDate(*b), startDate);
    EXPECT_DOUBLE_EQ(second->GetStartDate(net.doc.GetCalendar()), startDate);
    // The distance is checked rather than the two times: the remaining work must keep its four
    // days wherever its start node ends up.
    EXPECT_DOUBLE_EQ(c->GetTime() - b->GetTime(), 4.0);
}

TEST_F(DeleteWorks, TheLastWorkIntoAnEndNodeTakesTheEndNode)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(3, 0);
    Tvertex *c = Node(7, 0);
    Work(a, b, 0, 3);
    Tedge *last = Work(b, c, 3, 4);
    net.recalculate();

    net.doc.DeleteWork(last);

    EXPECT_FALSE(Holds(net.doc, c));
    EXPECT_EQ(net.doc.GetVertexCount(), 2);
    // Node b stays because the first work still ends in it; it just has nothing going out any
    // more.
    EXPECT_EQ(b->GetOutDegree(), 0);
}

TEST_F(DeleteWorks, OneOfTwoParallelWorksKeepsBothNodes)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(5, 0);
    Tedge *longer = Work(a, b, 0, 5);
    Work(a, b, 0, 3, 1);
    net.recalculate();

    net.doc.DeleteWork(longer);

    EXPECT_TRUE(Holds(net.doc, a));
    EXPECT_TRUE(Holds(net.doc, b));
    EXPECT_EQ(a->GetOutDegree(), 1);
    EXPECT_EQ(b->GetInDegree(), 1);
    // The five-day work held b at day 5. With only the three-day work left, b moves to day 3, so
    // the deletion must recompute the times too.
    EXPECT_DOUBLE_EQ(b->GetTime(), 3.0);
}

TEST_F(DeleteWorks, TheMiddleOfThreeSegmentsLeavesOneTwoPieceChain)
{
    Tvertex *a = Node(0, 0);
    Tvertex *j1 = Node(2, 0);
    Tvertex *j2 = Node(5, 0);
    Tvertex *e = Node(9, 0);
    Tedge *p1 = Work(a, j1, 0, 2);
    Tedge *p2 = Work(j1, j2, 2, 3);
    Tedge *p3 = Work(j2, e, 5, 4);
    // Chains p1 to p2 and p2 to p3, so the three pieces count as one split work. Deleting the
    // middle piece has to close the gap twice, in the segment links and in the nodes.
    p1->RelinkSegment(p2);
    p2->RelinkSegment(p3);
    net.recalculate();

    net.doc.DeleteWork(p2);

    EXPECT_EQ(p1->GetNextSegment(), p3);
    EXPECT_TRUE(p3->ContinuesSegment());
    // The two joints around the deleted piece become one, which is why four nodes turn into three.
    // Being inside a split work, the joint that is left shows no date label.
    EXPECT_EQ(p1->GetEndVertex(), p3->GetStartVertex());
    EXPECT_TRUE(p1->GetEndVertex()->HasNoDateLabel());
    EXPECT_EQ(p1->GetSegmentsFromHere(), (std::vector<Tedge *> {p1, p3}));
    EXPECT_EQ(net.doc.GetVertexCount(), 3);
    EXPECT_EQ(net.doc.GetWorkCount(), 2);
}

TEST_F(DeleteWorks, AContainerTakesItsMembersFirst)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(6, 0);
    Tedge *container = Work(a, b, 0, 6);
    Tvertex *c = Node(0, 1);
    Tvertex *d = Node(2, 1);
    Tvertex *e = Node(4, 1);
    Tedge *m1 = Work(c, d, 0, 2, 1);
    Tedge *m2 = Work(d, e, 2, 2, 1);
    container->AddMember(m1);
    container->AddMember(m2);
    net.recalculate();

    // The member is listed too: it goes through its container, once.
    net.doc.DeleteWorks({m1, container});

    // The second member was not in the list, so a count of zero shows that the container took it
    // along. All five nodes go as well.
    EXPECT_EQ(net.doc.GetWorkCount(), 0);
    EXPECT_TRUE(net.doc.IsEmpty());
}

TEST_F(DeleteWorks, AListedTwiceOrForeignWorkIsDeletedOnceOrNotAtAll)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(2, 0);
    Tvertex *c = Node(5, 0);
    Tedge *first = Work(a, b, 0, 2);
    Work(b, c, 2, 3);
    TestNetwork other;
    // Belongs to the document of another network, so the deletion below must recognise that it is
    // not its own and leave it alone.
    Tedge *foreign = other.work(other.node(0), other.node(1), 0, 1);
    net.recalculate();

    // By the time the second entry is reached, its work is already deleted. The count falls from
    // two to one and the other document keeps its work.
    net.doc.DeleteWorks({first, first, foreign});

    EXPECT_EQ(net.doc.GetWorkCount(), 1);
    EXPECT_EQ(other.doc.GetWorkCount(), 1);
    EXPECT_TRUE(Holds(other.doc, foreign));
}

TEST_F(DeleteWorks, DetachingTheStartOfAWorkAloneOnItsNodeChangesNothing)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(4, 0);
    Tedge *work = Work(a, b, 0, 4);
    net.recalculate();

    net.doc.DetachWorkStart(work);

    // Node a has no other work to be separated from, so the work keeps the very same node and no
    // second one is created.
    EXPECT_EQ(work->GetStartVertex(), a);
    EXPECT_EQ(net.doc.GetVertexCount(), 2);
}

TEST_F(DeleteWorks, DetachingTheStartGivesTheWorkANodeOfItsOwn)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(2, 0);
    Tvertex *c = Node(6, 0);
    Work(a, b, 0, 2);
    Tedge *work = Work(b, c, 2, 4, 1);
    net.recalculate();

    net.doc.DetachWorkStart(work);

    Tvertex *start = work->GetStartVertex();
    ASSERT_NE(start, b);
    EXPECT_EQ(start->GetInDegree(), 0);
    EXPECT_EQ(start->GetOutDegree(), 1);
    // The new node takes the row of the work, 1, and not that of the old node, 0, while its time
    // of day 2 is kept.
    EXPECT_EQ(start->GetRow(), 1);
    EXPECT_DOUBLE_EQ(start->GetTime(), 2.0);
    EXPECT_EQ(b->GetOutDegree(), 0);
    EXPECT_EQ(b->GetFirstOutEdge(), nullptr);
}

TEST_F(DeleteWorks, DetachingTheEndGivesANewEndNodeAndCutsTheChain)
{
    Tvertex *a = Node(0, 0);
    Tvertex *joint = Node(3, 0);
    Tvertex *e = Node(8, 0);
    Tvertex *other = Node(0, 1);
    Tedge *piece = Work(a, joint, 0, 3);
    Tedge *next = Work(joint, e, 3, 5);
    // This work also ends in the joint, so the joint stays in use after the piece has left it,
    // with an incoming count of one instead of two.
    Work(other, joint, 0, 3, 1);
    piece->RelinkSegment(next);
    net.recalculate();

    net.doc.DetachWorkEnd(piece);

    Tvertex *end = piece->GetEndVertex();
    ASSERT_NE(end, joint);
    EXPECT_EQ(end->GetRow(), 0);
    EXPECT_DOUBLE_EQ(end->GetTime(), 3.0);
    EXPECT_EQ(end->GetInDegree(), 1);
    EXPECT_EQ(joint->GetInDegree(), 1);
    // Pieces that no longer share a node cannot form one split work, so the link goes in both
    // directions and the joint, now an ordinary node, has a date label again.
    EXPECT_EQ(piece->GetNextSegment(), nullptr);
    EXPECT_FALSE(next->ContinuesSegment());
    EXPECT_FALSE(joint->HasNoDateLabel());
}

TEST_F(DeleteWorks, RenewingThePlanDropsFinishedWorksAndKeepsWhatIsLeft)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(4, 0);
    Tvertex *c = Node(14, 0);
    Tedge *done = Work(a, b, 0, 4);
    Tedge *going = Work(b, c, 4, 10);
    done->GetWorkData()->SetFinishRatio(1.0);
    going->GetWorkData()->SetFinishRatio(0.4);
    net.recalculate();
    const double checkDate = datetime::encodeDate(2024, 3, 9);
    net.doc.SetVanguardDate(checkDate);

    net.doc.RenewPlan();

    EXPECT_FALSE(Holds(net.doc, done));
    ASSERT_TRUE(Holds(net.doc, going));
    // Four tenths of the ten days are done, so 10 * (1 - 0.4) = 6 days are left. They are counted
    // from the check date, which becomes the start of the plan.
    EXPECT_DOUBLE_EQ(going->GetDuration(), 6.0);
    EXPECT_DOUBLE_EQ(going->GetWorkData()->GetFinishRatio(), -0.01);
    EXPECT_DOUBLE_EQ(net.doc.GetStartDate(), checkDate);
}

// A parent of ten days, 60 percent done, followed by three days; its sub-plan: X 0-4
// and W 0-3 done by day 6, Y 4-8 half done, Z 8-10 not started. What is left is two
// days of Y and Z: the parent lasts four days and the plan seven.
TEST_F(DeleteWorks, RenewingAParentCutsItsSubplanAtItsProgress)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(10, 0);
    Tvertex *c = Node(13, 0);
    Tedge *parent = Work(a, b, 0, 10);
    Tedge *after = Work(b, c, 10, 3);
    parent->GetWorkData()->SetFinishRatio(0.6);
    // The sub-plan is a document of its own. The fixture's helpers build into the outer one, so
    // nodes and works are added here by hand.
    Tpertgra &plan = *parent->GetOrCreateSubplan(net.doc);
    std::vector<Tvertex *> nodes;
    // Indexes follow this list: nodes[1] is day 3, nodes[2] is day 4, nodes[3] is day 8. The plan
    // takes ownership of each node and returns the pointer that is kept.
    for (const double time : {0.0, 3.0, 4.0, 8.0, 10.0}) {
        auto node = std::make_unique<Tvertex>();
        node->SetTime(time);
        node->number = int(nodes.size()) + 1;
        nodes.push_back(plan.AddVertex(std::move(node)));
    }
    // Start and duration come from the two nodes, so they cannot disagree with them: Y from day 4
    // to day 8 gets start 4 and duration 4.
    const auto subwork = [&plan](Tvertex *from, Tvertex *to, const char *name) {
        auto edge = std::make_unique<Tedge>();
        edge->AssignStartDay(from->GetTime());
        edge->AssignDuration(to->GetTime() - from->GetTime());
        edge->SetWorkName(QString::fromLatin1(name));
        return plan.LinkEdge(from, to, std::move(edge));
    };
    Tedge *x = subwork(nodes[0], nodes[2], "X");
    Tedge *w = subwork(nodes[0], nodes[1], "W");
    Tedge *y = subwork(nodes[2], nodes[3], "Y");
    Tedge *z = subwork(nodes[3], nodes[4], "Z");
    // The nodes are put in order before the times are computed, since a node's time depends on
    // those before it. The outer plan is recalculated last, when its sub-plan is complete.
    plan.SortTopologically();
    plan.ComputeEventTimes();
    plan.ComputeNodeTimes();
    net.recalculate();

    net.doc.RenewPlan();

    // The reference taken before the renewal is still used here, so the parent must keep the same
    // sub-plan object and have it cut in place.
    EXPECT_FALSE(Holds(plan, x));
    EXPECT_FALSE(Holds(plan, w));
    ASSERT_TRUE(Holds(plan, y));
    ASSERT_TRUE(Holds(plan, z));
    // The cut falls on day 0.6 * 10 = 6. Y has 8 - 6 = 2 days left and now starts at day 0, Z
    // follows from 2 to 4, and the work after the parent runs from 4 to 4 + 3 = 7.
    EXPECT_DOUBLE_EQ(y->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(y->GetDuration(), 2.0);
    EXPECT_DOUBLE_EQ(z->GetStartDay(), 2.0);
    EXPECT_DOUBLE_EQ(z->GetDuration(), 2.0);
    EXPECT_DOUBLE_EQ(y->GetWorkData()->GetFinishRatio(), -0.01);
    EXPECT_DOUBLE_EQ(parent->GetDuration(), 4.0);
    EXPECT_DOUBLE_EQ(parent->GetWorkData()->GetFinishRatio(), -0.01);
    EXPECT_DOUBLE_EQ(after->GetFinishDay(), 7.0);
    EXPECT_DOUBLE_EQ(net.doc.GetTotalDuration(false), 7.0);
}

TEST_F(DeleteWorks, RecalculatingFromTheFirstNodePutsItAtDayZero)
{
    Tvertex *a = Node(3, 0);
    Tvertex *b = Node(5, 0);
    Tedge *work = Work(a, b, 3, 2);
    net.recalculate();

    net.doc.RecalculateFromFirstVertex();

    // The plan was built from day 3 to day 5. The first node goes to day 0, the work moves with
    // it, and the numbering starts at 1.
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(work->GetStartDay(), 0.0);
    EXPECT_EQ(a->number, 1);
}

TEST_F(DeleteWorks, MovingAnEndToANewNodeDeletesTheOldOneLeftWithoutWorks)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(3, 0);
    Tedge *work = Work(a, b, 0, 3, 2);
    net.recalculate();

    // A null target asks for a new node. The result is the old node if it survives, or null if it
    // was deleted; b had no other work, so it goes.
    EXPECT_EQ(net.doc.MoveWorkEndToVertex(work, nullptr), nullptr);
    EXPECT_FALSE(Holds(net.doc, b));
    EXPECT_EQ(work->GetEndVertex()->GetRow(), 2);
    EXPECT_DOUBLE_EQ(work->GetEndVertex()->GetTime(), 3.0);
    EXPECT_EQ(work->GetEndVertex()->GetInDegree(), 1);

    Tvertex *c = Node(0, 0);
    // A second work into the same end node keeps that node in use, so the last move below returns
    // it instead of deleting it.
    net.work(c, work->GetEndVertex(), 0, 3);
    Tvertex *end = work->GetEndVertex();
    // Node a had only this work and is deleted once the start has moved to c, hence the null
    // result.
    EXPECT_EQ(net.doc.MoveWorkStartToVertex(work, c), nullptr);
    EXPECT_FALSE(Holds(net.doc, a));
    EXPECT_EQ(work->GetStartVertex(), c);
    EXPECT_EQ(net.doc.MoveWorkEndToVertex(work, nullptr), end);
}

} // namespace
