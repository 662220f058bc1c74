/*
 * Checks how a Tpertgra document orders its nodes, derives earliest and latest times, marks
 * critical works and numbers the nodes. Many tests build a network through NetworkBuilder, call
 * Recalculate and compare with values worked out by hand. Others run the steps singly, in the
 * order SortTopologically, ComputeEventTimes, ComputeNodeTimes, because each step works on what
 * the one before left in the document. The two tests with random networks compare SortByComparator
 * with a plain insertion sort that uses the same comparator.
 */
#include "NetworkBuilder.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"

#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

class PertgraCalc : public ::testing::Test
{
protected:
    Tpertgra doc;
    // Holds a reference to doc, so it must stay declared after it: members are built in the order
    // of declaration.
    NetworkBuilder net {doc};
};

TEST_F(PertgraCalc, OneWorkIsCriticalAndNumberedOneTwo)
{
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(0);
    Tedge *w = net.Work(a, b, 5);
    net.Recalculate();
    EXPECT_DOUBLE_EQ(a->earliestTime, 0);
    EXPECT_DOUBLE_EQ(b->earliestTime, 5);
    EXPECT_DOUBLE_EQ(a->latestTime, 0);
    EXPECT_DOUBLE_EQ(b->latestTime, 5);
    EXPECT_TRUE(w->IsCritical());
    EXPECT_DOUBLE_EQ(w->GetWorkData()->earliestStart, 0);
    EXPECT_DOUBLE_EQ(w->GetWorkData()->latestStart, 0);
    EXPECT_EQ(a->countNumber, 1);
    EXPECT_EQ(b->countNumber, 2);
    EXPECT_DOUBLE_EQ(b->GetTime(), 5);
    // The end of a work is reported by the node's number, the sequence in the whole document, and
    // not by countNumber, which restarts in each separate network.
    EXPECT_EQ(w->GetEndVertexNo(), b->number);
}

// The path p-q-r takes 2 + 3 = 5 and the direct work takes 4, so pr may start as late as 5 - 4 = 1
// and is not critical.
TEST_F(PertgraCalc, ParallelWorkHasFloat)
{
    Tvertex *p = net.Node(0);
    Tvertex *q = net.Node();
    Tvertex *r = net.Node();
    Tedge *pq = net.Work(p, q, 2);
    Tedge *qr = net.Work(q, r, 3);
    Tedge *pr = net.Work(p, r, 4);
    net.Recalculate();
    EXPECT_DOUBLE_EQ(r->earliestTime, 5);
    EXPECT_DOUBLE_EQ(pr->GetWorkData()->latestStart, 1);
    EXPECT_FALSE(pr->IsCritical());
    EXPECT_TRUE(pq->IsCritical());
    EXPECT_TRUE(qr->IsCritical());
    EXPECT_EQ(doc.FindEndVertex(), r);
}

// The chains last 6 + 4 = 10 and 1 + 3 = 4. Each must count back from its own end: if the shorter
// one were measured against day 10, it would gain a float of 6 and lose its critical works.
TEST_F(PertgraCalc, DisconnectedNetworksAreCalculatedAndNumberedOnTheirOwn)
{
    Tvertex *a1 = net.Node(0);
    Tvertex *a2 = net.Node();
    Tvertex *a3 = net.Node();
    net.Work(a1, a2, 6);
    net.Work(a2, a3, 4);
    Tvertex *b1 = net.Node(0);
    Tvertex *b2 = net.Node();
    Tvertex *b3 = net.Node();
    Tedge *b12 = net.Work(b1, b2, 1);
    Tedge *b23 = net.Work(b2, b3, 3);
    net.Recalculate();
    EXPECT_DOUBLE_EQ(a3->latestTime, 10);
    EXPECT_DOUBLE_EQ(b3->latestTime, 4);
    EXPECT_DOUBLE_EQ(b1->latestTime, 0);
    EXPECT_TRUE(b12->IsCritical());
    EXPECT_TRUE(b23->IsCritical());
    for (Tvertex *first : {a1, b1})
        EXPECT_EQ(first->countNumber, 1);
    EXPECT_EQ(a3->countNumber, 3);
    EXPECT_EQ(b3->countNumber, 3);
    std::set<int> sequence;
    for (const auto &node : doc.GetVertices())
        sequence.insert(node->number);
    // number runs through the whole document without a repeat, while countNumber above reaches 3
    // in both chains.
    EXPECT_EQ(sequence, (std::set<int> {1, 2, 3, 4, 5, 6}));
}

// Two starts that lead to one node form a single network. Node m is reached at max(3, 1) = 3, so
// s2 can wait until 3 - 1 = 2, and countNumber runs from 1 to 4 over both starts instead of
// restarting at each.
TEST_F(PertgraCalc, StartNodesMeetingKeepWholeNetworkValues)
{
    Tvertex *s1 = net.Node(0);
    Tvertex *s2 = net.Node(0);
    Tvertex *m = net.Node();
    Tvertex *e = net.Node();
    Tedge *shortWork = net.Work(s2, m, 1);
    net.Work(s1, m, 3);
    net.Work(m, e, 2);
    net.Recalculate();
    EXPECT_DOUBLE_EQ(s2->latestTime, 2);
    EXPECT_FALSE(shortWork->IsCritical());
    std::set<int> numbers;
    for (const auto &node : doc.GetVertices())
        numbers.insert(node->countNumber);
    EXPECT_EQ(numbers, (std::set<int> {1, 2, 3, 4}));
}

TEST_F(PertgraCalc, CycleShowsMessageOnceAndKeepsValues)
{
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node();
    Tedge *ab = net.Work(a, b, 5);
    // Calculated while the network has no loop, so that there are real values to compare once the
    // loop is closed.
    net.Recalculate();
    const int numberBefore = b->countNumber;
    const int sequenceBefore = b->number;
    const double latestBefore = b->latestTime;

    net.Work(b, a, 1);
    NotifyRecorder recorder;
    EXPECT_FALSE(doc.SortTopologically());
    EXPECT_TRUE(doc.GetTopologicalOrder().empty());
    // The failed sort has left the order empty. The three calls from here must neither show a
    // second message nor touch the values of the last good calculation.
    doc.ComputeEventTimes();
    doc.ComputeNodeTimes();
    doc.NumberVertices();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("网络图不能有回路"));
    EXPECT_EQ(recorder.last().caption, programTitle());
    EXPECT_EQ(recorder.last().icon, notify::Icon::None);
    EXPECT_EQ(recorder.last().buttons, notify::Buttons::Ok);
    EXPECT_EQ(b->countNumber, numberBefore);
    EXPECT_EQ(b->number, sequenceBefore);
    EXPECT_DOUBLE_EQ(b->latestTime, latestBefore);
    EXPECT_TRUE(ab->IsCritical());
}

// A false result alone does not mean a loop: with no nodes the sort also returns false, but shows
// nothing.
TEST_F(PertgraCalc, EmptyDocumentSortsToFalseWithoutMessage)
{
    NotifyRecorder recorder;
    EXPECT_FALSE(doc.SortTopologically());
    doc.ComputeEventTimes();
    doc.NumberVerticesPerStart();
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(doc.FindEndVertex(), nullptr);
}

// Both a and b are ready at the outset. Taking b first and then a frees c, which gives b, a, c; a
// queue would give a, b, c.
TEST_F(PertgraCalc, KahnTakesTheLastFreedNodeFirst)
{
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(0);
    Tvertex *c = net.Node();
    net.Work(a, c, 1);
    ASSERT_TRUE(doc.SortTopologically());
    // b is the last ready node in list order, so it is on top of the stack.
    EXPECT_EQ(doc.GetTopologicalOrder(), (std::vector<Tvertex *> {b, a, c}));
}

TEST_F(PertgraCalc, StoredInDegreeAtTheBottomOfItsRangeLeavesTheNodeUnordered)
{
    // A degree taken from a file as it was stored, which the links disagree with.
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node();
    net.Work(a, b, 1);
    // Overwrites the degree after the work is linked. Counting down from INT32_MIN would overflow
    // a signed 32-bit value, and the sort is expected to give up with an empty order.
    b->SetInDegree(INT32_MIN);
    NotifyRecorder recorder;
    EXPECT_FALSE(doc.SortTopologically());
    EXPECT_TRUE(doc.GetTopologicalOrder().empty());
}

// A node without a number keeps countNumber 0 and uses up no value, so m and e get 1 and 2. The
// start of the network also moves: m is collected as the start vertex although a work leads into
// it from s.
TEST_F(PertgraCalc, MilestoneStartAndSegmentJointGetNoNumber)
{
    Tvertex *s = net.Node(0);
    Tvertex *m = net.Node(0);
    Tvertex *j = net.Node();
    Tvertex *e = net.Node();
    net.Work(s, m, 0, QStringLiteral("里程碑"));
    net.Work(m, j, 2);
    net.Work(j, e, 3);
    j->SetNoDateLabel(true);
    net.Recalculate();
    EXPECT_EQ(s->countNumber, 0);
    EXPECT_EQ(j->countNumber, 0);
    EXPECT_EQ(m->countNumber, 1);
    EXPECT_EQ(e->countNumber, 2);
    EXPECT_EQ(doc.CollectStartVertices(), (std::vector<Tvertex *> {m}));
}

TEST_F(PertgraCalc, DrawnNodeNumbersRunWithoutGapsInEachSubNetwork)
{
    // A milestone start and a work split in two; beside it an independent chain.
    Tvertex *s = net.Node(0);
    Tvertex *m = net.Node(0);
    Tvertex *j = net.Node();
    Tvertex *e = net.Node();
    net.Work(s, m, 0, QStringLiteral("里程碑"));
    Tedge *first = net.Work(m, j, 2);
    Tedge *second = net.Work(j, e, 3);
    // The two halves are tied in both directions: the first names its successor and the second is
    // flagged as a continuation.
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    j->SetNoDateLabel(true);
    Tvertex *p = net.Node(0);
    Tvertex *q = net.Node();
    Tvertex *r = net.Node();
    net.Work(p, q, 1);
    net.Work(q, r, 1);
    net.Recalculate();

    TRecordingCanvas canvas;
    // A fixed width of 10 per character keeps the measured text independent of installed fonts.
    canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    const TNodeDrawServices &services = doc;
    const auto drawnText = [&](const Tvertex *node) {
        // Without clearing, the first text found could belong to a node drawn earlier. A node that
        // writes no text yields an empty string.
        canvas.clear();
        node->Draw(mode, services, -1e9, 1e9);
        const auto texts = canvas.recordsOf("textOut");
        return texts.empty() ? QString() : texts.front().text;
    };
    EXPECT_EQ(drawnText(s), QString()); // not drawn
    EXPECT_EQ(drawnText(m), "1");
    EXPECT_EQ(drawnText(j), QString()); // a joint shows no number
    EXPECT_EQ(drawnText(e), "2");
    EXPECT_EQ(drawnText(p), "1");
    EXPECT_EQ(drawnText(q), "2");
    EXPECT_EQ(drawnText(r), "3");
}

// Each event here lies before day 0, so a longest-path search that starts its maximum at 0 would
// wrongly put e there. Through c the end is -1 + 0.8 + 0.1 = -0.1, through b only -0.6, which
// leaves that branch a float of 0.5. The tolerance is needed because these fractions have no exact
// binary form.
TEST_F(PertgraCalc, NetworkStartingBeforeDayZeroKeepsItsLongestPath)
{
    Tvertex *a = net.Node(-1);
    Tvertex *b = net.Node();
    Tvertex *c = net.Node();
    Tvertex *e = net.Node();
    Tedge *ab = net.Work(a, b, 0.3);
    Tedge *be = net.Work(b, e, 0.1);
    Tedge *ac = net.Work(a, c, 0.8);
    Tedge *ce = net.Work(c, e, 0.1);
    net.Recalculate();
    EXPECT_NEAR(e->earliestTime, -0.1, 1e-9);
    EXPECT_NEAR(e->latestTime, -0.1, 1e-9);
    EXPECT_NEAR(b->latestTime, -0.2, 1e-9);
    EXPECT_TRUE(ac->GetWorkData()->critical);
    EXPECT_TRUE(ce->GetWorkData()->critical);
    EXPECT_FALSE(ab->GetWorkData()->critical);
    EXPECT_FALSE(be->GetWorkData()->critical);
    EXPECT_NEAR(ab->GetWorkData()->latestStart - ab->GetWorkData()->earliestStart, 0.5, 1e-9);
}

TEST_F(PertgraCalc, ComparatorTiesAtEqualTimes)
{
    Tvertex *start = net.Node(0);
    Tvertex *linked = net.Node(0);
    Tvertex *other = net.Node(0);
    net.Work(start, linked, 0);
    net.Node(0); // keeps `other` from being a source
    // Index 3 is the node added on the line before, counted from 0. Another node created earlier
    // in this test would shift it.
    net.Work(doc.GetVertex(3), other, 0);
    // A start node stays before a node it links to, not before one it does not.
    EXPECT_TRUE(VertexBefore(start, linked));
    EXPECT_FALSE(VertexBefore(start, other));
    // A node with outgoing works goes after an end node of the same time unless it links to it.
    Tvertex *end = net.Node(0);
    Tvertex *busy = net.Node(0);
    Tvertex *busyEnd = net.Node(9);
    net.Work(busy, busyEnd, 9);
    // This work and the next give busy and end a predecessor each, so that neither counts as a
    // start node in the ties below.
    net.Work(net.Node(0), busy, 0);
    net.Work(net.Node(0), end, 0);
    EXPECT_FALSE(VertexBefore(busy, end));
    EXPECT_TRUE(VertexBefore(end, busy));
    // The new link alone reverses the answer for the same pair.
    net.Work(busy, end, 0);
    EXPECT_TRUE(VertexBefore(busy, end));
    EXPECT_TRUE(VertexBefore(start, busyEnd));
}

TEST_F(PertgraCalc, MillisecondRuleOfThePassAndTheLooserRuleOfThePerStartNumbering)
{
    struct Case
    {
        // By how much w is shorter than the parallel work of 10, in days: 3e-9 is about 0.26 ms,
        // 5e-5 about 4.3 s and 1e-3 about 86 s. Only the middle case separates the two rules.
        double slack;
        bool criticalAfterPass;
        bool criticalPerStart;
    };
    for (const Case &c : {Case {3e-9, true, true}, Case {5e-5, false, true}, Case {1e-3, false, false}}) {
        Tpertgra d;
        NetworkBuilder b {d};
        Tvertex *s = b.Node(0);
        Tvertex *e = b.Node();
        b.Work(s, e, 10);
        Tedge *w = b.Work(s, e, 10 - c.slack);
        b.Recalculate();
        EXPECT_EQ(w->IsCritical(), c.criticalAfterPass) << c.slack;
        // Sets the critical flags anew by the looser rule, so the result of the pass has to be
        // checked before this call. At 5e-5 the flag turns from false to true.
        d.NumberVerticesPerStart();
        EXPECT_EQ(w->IsCritical(), c.criticalPerStart) << c.slack;
    }
}

// The path through b brings c to 4 + 2 = 6, so the work of length 1 can start at 6 - 1 = 5 at the
// latest. If day 30 were kept, c would be pushed to 31.
TEST_F(PertgraCalc, NodeTimesFollowEarliestTimesAndClampedStarts)
{
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node();
    Tvertex *c = net.Node();
    net.Work(a, b, 4);
    Tedge *late = net.Work(a, c, 1);
    net.Work(b, c, 2);
    late->AssignStartDay(30); // beyond its float: pulled back to its latest start
    doc.SortTopologically();
    doc.ComputeEventTimes();
    doc.ComputeNodeTimes();
    EXPECT_DOUBLE_EQ(late->GetStartDay(), 5);
    EXPECT_DOUBLE_EQ(c->GetTime(), 6);
}

// With one call frame per node, a recursive walk over 100001 nodes could exhaust the stack.
TEST_F(PertgraCalc, LongChainNeedsNoDeepRecursion)
{
    Tvertex *previous = net.Node(0);
    for (int i = 0; i < 100000; ++i) {
        Tvertex *next = net.Node();
        net.Work(previous, next, 1);
        previous = next;
    }
    net.Recalculate();
    EXPECT_DOUBLE_EQ(previous->GetTime(), 100000);
    EXPECT_EQ(previous->countNumber, 100001);
    std::vector<Tvertex *> reach;
    doc.CollectReachableVertices(doc.GetVertex(0), reach);
    // The node the search starts from is counted as reached too.
    EXPECT_EQ(reach.size(), 100001u);
}

// Past the last calendar day (about 2.96 million days) the times still order: every
// work of a long chain is critical and its latest start is its earliest.
TEST_F(PertgraCalc, MillionWorkChainStaysCriticalBeyondTheDateRange)
{
    std::vector<Tedge *> works;
    Tvertex *previous = net.Node(0);
    for (int i = 0; i < 1000000; ++i) {
        Tvertex *next = net.Node();
        // Each pair of works adds 3 + 5 = 8, and 500000 pairs make 4000000. The last index is odd,
        // so the final work lasts 5 and starts at 3999995.
        works.push_back(net.Work(previous, next, i % 2 == 0 ? 3 : 5));
        previous = next;
    }
    net.Recalculate();
    EXPECT_DOUBLE_EQ(previous->GetTime(), 4000000);
    // Latest and earliest starts are compared with == below, which holds because whole numbers of
    // this size are exact in a double.
    std::size_t critical = 0;
    for (const Tedge *work : works)
        if (work->IsCritical() && work->GetLatestStart() == work->GetEarliestStart())
            ++critical;
    EXPECT_EQ(critical, works.size());
    EXPECT_DOUBLE_EQ(works.back()->GetLatestStart(), 3999995);
}

// The fast numbering sort against the plain insertion sort of the comparator.
std::vector<Tvertex *> InsertionSort(std::vector<Tvertex *> nodes)
{
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        Tvertex *moving = nodes[i];
        std::size_t j = i;
        // Moves past a neighbour unless that neighbour is definitely before it. When neither is
        // before the other, the later node therefore goes in front, so the result depends on the
        // input order, and the fast sort has to reproduce this as well.
        while (j > 0 && !VertexBefore(nodes[j - 1], moving)) {
            nodes[j] = nodes[j - 1];
            --j;
        }
        nodes[j] = moving;
    }
    return nodes;
}

TEST_F(PertgraCalc, NumberingSortMatchesTheInsertionSortOnRandomNetworks)
{
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        Tpertgra d;
        NetworkBuilder b {d};
        const int count = 20 + int(random() % 200);
        std::vector<Tvertex *> nodes;
        for (int i = 0; i < count; ++i)
            nodes.push_back(b.Node(i % 5 == 0 ? double(random() % 3) : 0.0));
        // Works run from a lower index to a higher one, so no loop can arise. Starting at 1 also
        // avoids a remainder by zero. The same pair may be linked twice.
        for (int i = 1; i < count; ++i) {
            const int links = int(random() % 3);
            for (int k = 0; k < links; ++k)
                b.Work(nodes[random() % i], nodes[i], double(random() % 3));
        }
        // Tiny differences too, so that the 10^-8 rule decides some ties.
        if (round % 4 == 3)
            nodes[1]->SetTime(nodes[1]->GetTime() + 5e-9);
        d.SortTopologically();
        d.ComputeEventTimes();
        d.ComputeNodeTimes();
        const std::vector<Tvertex *> order = d.GetTopologicalOrder();
        // Both sorts must begin with the same sequence, since ties are settled by it.
        std::vector<Tvertex *> fast = order;
        Tpertgra::SortByComparator(fast);
        EXPECT_EQ(fast, InsertionSort(order)) << "round " << round;
    }
}

// Each hub gets about 30 works of length 0, against about one work per node in the test above, so
// many nodes share a time and the link decides.
TEST_F(PertgraCalc, NumberingSortMatchesTheInsertionSortAroundWideNodes)
{
    // Nodes with long chains at one time, so that ties ask about links out of them.
    std::mt19937 random(11);
    for (int round = 0; round < 10; ++round) {
        Tpertgra d;
        NetworkBuilder b {d};
        std::vector<Tvertex *> hubs;
        for (int h = 0; h < 3; ++h)
            hubs.push_back(b.Node(0));
        std::vector<Tvertex *> leaves;
        for (int i = 0; i < 60; ++i) {
            leaves.push_back(b.Node(0));
            for (Tvertex *hub : hubs)
                if (random() % 2 == 0)
                    b.Work(hub, leaves.back(), 0);
            // The first leaf has no earlier one to link from, and i = 0 would be a remainder by
            // zero. Linking only from earlier leaves keeps the network free of loops.
            if (i > 0 && random() % 3 == 0)
                b.Work(leaves[random() % i], leaves.back(), double(random() % 2));
        }
        d.SortTopologically();
        d.ComputeEventTimes();
        d.ComputeNodeTimes();
        const std::vector<Tvertex *> order = d.GetTopologicalOrder();
        std::vector<Tvertex *> fast = order;
        Tpertgra::SortByComparator(fast);
        EXPECT_EQ(fast, InsertionSort(order)) << "round " << round;
    }
}

} // namespace
