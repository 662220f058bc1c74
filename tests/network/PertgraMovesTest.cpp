/*
 * Moves nodes and works in time and checks what follows them. SetVertexTime and MoveWorkStart
 * drive each other: a node takes outgoing works along, and an auxiliary work or a changed duration
 * moves the work's end node, which may move further works. Small cases pin down one rule each,
 * then TRecursiveTimeMove spells out both moves as plain recursion and is compared with the
 * document on random networks. A very long path checks that the document's moves do not need stack
 * in proportion to its length. The remaining cases cover shifting and rebasing all times, a plan
 * without a parent work, and split works.
 */
#include "NetworkFixture.h"

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

const QString Auxiliary = QStringLiteral("辅助工作");
const QString Milestone = QStringLiteral("里程碑");

Tedge *withKind(Tedge *work, const QString &kind)
{
    work->GetWorkData()->SetKindText(kind);
    return work;
}

TEST(PertgraSetVertexTime, NegativeTimePutsTheNodeAtDayZero)
{
    TestNetwork net;
    Tvertex *a = net.node(3.0);
    Tvertex *b = net.node(6.0);
    Tedge *w = net.work(a, b, 3.0, 3.0);
    // The time is raised to 0 before the difference is taken, so the node and its work both go
    // back by 3 days and not by 7.
    net.doc.SetVertexTime(a, -4.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 0.0);
}

TEST(PertgraSetVertexTime, LaterTimeTakesOnlyTheWorksStartingUpToIt)
{
    TestNetwork net;
    Tvertex *a = net.node(2.0);
    Tedge *early = net.work(a, net.node(8.0), 2.0, 3.0);
    Tedge *late = net.work(a, net.node(9.0), 6.0, 3.0);
    // Early starts on day 2, which is not after 5, and is pulled to 5; late starts on day 6 and
    // already fits behind the node.
    net.doc.SetVertexTime(a, 5.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 5.0);
    EXPECT_DOUBLE_EQ(early->GetStartDay(), 5.0);
    EXPECT_DOUBLE_EQ(late->GetStartDay(), 6.0);
    EXPECT_DOUBLE_EQ(early->GetDuration(), 3.0);
}

TEST(PertgraSetVertexTime, EarlierTimeMovesEveryOutgoingWorkBackByTheDifference)
{
    TestNetwork net;
    Tvertex *a = net.node(5.0);
    Tedge *first = net.work(a, net.node(9.0), 5.0, 2.0);
    Tedge *second = net.work(a, net.node(12.0), 7.0, 2.0);
    // The difference is 5 - 2 = 3, so second goes from 7 to 4 and keeps its distance of two days
    // from the node.
    net.doc.SetVertexTime(a, 2.0);
    EXPECT_DOUBLE_EQ(first->GetStartDay(), 2.0);
    EXPECT_DOUBLE_EQ(second->GetStartDay(), 4.0);
}

TEST(PertgraSetVertexTime, NothingForAnEmptyDocumentOrNoNode)
{
    TestNetwork empty;
    Tvertex stray;
    stray.SetTime(1.0);
    // The stray node belongs to no document; an empty document must return before it touches the
    // node.
    empty.doc.SetVertexTime(&stray, 3.0);
    EXPECT_DOUBLE_EQ(stray.GetTime(), 1.0);

    TestNetwork net;
    Tvertex *a = net.node(1.0);
    Tedge *work = net.work(a, net.node(4.0), 1.0, 3.0);
    net.doc.SetVertexTime(nullptr, 3.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(work->GetStartDay(), 1.0);
}

// One requested move and the state expected after it; the label also becomes the test's name.
struct StartMoveCase
{
    const char *label;
    QString kind;
    double start;
    double duration;
    double expectedStart;
    double expectedDuration;
    double expectedEndTime;
};

class PertgraMoveWorkStart : public ::testing::TestWithParam<StartMoveCase>
{ };

TEST_P(PertgraMoveWorkStart, MovesTheWorkAndItsEndNodeByKind)
{
    const StartMoveCase &c = GetParam();
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *b = net.node(5.0);
    // A milestone has no length, so it starts from 0 here; the other kinds fill the five days
    // between the nodes.
    const double initialDuration = c.kind == Milestone ? 0.0 : 5.0;
    Tedge *w = withKind(net.work(a, b, 0.0, initialDuration), c.kind);
    b->AddInEdge(w);
    net.doc.MoveWorkStart(w, c.start, c.duration);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), c.expectedStart) << c.label;
    EXPECT_DOUBLE_EQ(w->GetDuration(), c.expectedDuration) << c.label;
    EXPECT_DOUBLE_EQ(b->GetTime(), c.expectedEndTime) << c.label;
}

// The auxiliary work ends on 3 + 5 = 8, past day 5, and takes the end node with it. The
// milestone's requested 4 days become 0, and the end node falls back to the latest finish, day 0.
// Start -2 and duration -1 are both raised to 0, which again brings the end node to day 0.
INSTANTIATE_TEST_SUITE_P(Kinds, PertgraMoveWorkStart,
    ::testing::Values(
        // The finish passes the end node, which stays for an ordinary work.
        StartMoveCase {"ordinary later", QStringLiteral("实工作"), 3.0, 5.0, 3.0, 5.0, 5.0},
        StartMoveCase {"auxiliary later", Auxiliary, 3.0, 5.0, 3.0, 5.0, 8.0},
        StartMoveCase {"milestone duration", Milestone, 0.0, 4.0, 0.0, 0.0, 0.0},
        StartMoveCase {"negatives", QStringLiteral("实工作"), -2.0, -1.0, 0.0, 0.0, 0.0},
        // A new duration drags the end node to the finish.
        StartMoveCase {"ordinary longer", QStringLiteral("实工作"), 0.0, 7.0, 0.0, 7.0, 7.0}),
    [](const auto &info) {
        // GoogleTest does not accept spaces in the names of parameterized tests.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(PertgraMoveWorkStartChain, AnEarlierStartStopsAtTheStartNode)
{
    TestNetwork net;
    Tvertex *a = net.node(2.0);
    Tvertex *b = net.node(9.0);
    Tedge *w = net.work(a, b, 4.0, 5.0);
    // Day 1 lies before the start node, so the work stops at day 2. It would now finish on day 7,
    // but an ordinary work with unchanged duration leaves its end node on day 9.
    net.doc.MoveWorkStart(w, 1.0, 5.0);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 2.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 9.0);
}

TEST(PertgraMoveWorkStartChain, AuxiliaryWorksDragEachOtherAlongTheChain)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *b = net.node(2.0);
    Tvertex *c = net.node(5.0);
    Tedge *first = withKind(net.work(a, b, 0.0, 2.0), Auxiliary);
    Tedge *second = withKind(net.work(b, c, 2.0, 3.0), Auxiliary);
    // The first work ends on 4 + 2 = 6 and moves b there; the second then starts on 6, ends on 6 +
    // 3 = 9 and moves c.
    net.doc.MoveWorkStart(first, 4.0, 2.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 6.0);
    EXPECT_DOUBLE_EQ(second->GetStartDay(), 6.0);
    EXPECT_DOUBLE_EQ(c->GetTime(), 9.0);
}

TEST(PertgraMoveWorkStartChain, ACycleOfAuxiliaryWorksEnds)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *b = net.node(2.0);
    Tedge *there = withKind(net.work(a, b, 0.0, 2.0), Auxiliary);
    withKind(net.work(b, a, 2.0, 3.0), Auxiliary);
    // Traced through the recursive form below: b goes to 3, the returning work ends on 6 and moves
    // a there, and a then tries to move b again, which is refused because b is still being moved.
    // The first work's own start is assigned last, so it ends up on day 1.
    net.doc.MoveWorkStart(there, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(there->GetStartDay(), 1.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 3.0);
}

// The two moves as they called each other, one call a node or work: the reference
// the moves on their own stack must match.
class TRecursiveTimeMove
{
public:
    explicit TRecursiveTimeMove(Tpertgra &document)
        : m_document(document)
    { }

    void SetVertexTime(Tvertex *node, double day)
    {
        // A node whose move is still under way is not entered again; this is what ends the
        // recursion on a loop.
        if (node == nullptr || m_document.IsEmpty() || !m_moving.insert(node).second)
            return;
        day = std::max(day, 0.0);
        const double old = node->GetTime();
        std::vector<Tedge *> works;
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            works.push_back(work);
        // The time must be set before the works move: MoveWorkStart stops an earlier start at the
        // node's time, so with the old time still in place the works could not go back past it.
        node->SetTime(day);
        // An unchanged time also takes this branch, which pulls works that start before the node
        // up to it.
        if (datetime::compare(day, old) >= 0) {
            for (Tedge *work : works)
                if (datetime::compare(work->GetStartDay(), day) <= 0)
                    MoveWorkStart(work, day, work->GetDuration());
        } else {
            for (Tedge *work : works)
                MoveWorkStart(work, work->GetStartDay() - (old - day), work->GetDuration());
        }
        // The mark covers only the current chain of calls, so a node reached again later along
        // another path can still move a second time.
        m_moving.erase(node);
    }

    void MoveWorkStart(Tedge *work, double start, double duration)
    {
        if (work == nullptr || work->GetWorkData() == nullptr)
            return;
        start = std::max(start, 0.0);
        duration = std::max(duration, 0.0);
        Tvertex *end = work->GetEndVertex();
        // Decided against the work's present start, so an unchanged start counts as a later one
        // and can still push an auxiliary work's end node.
        if (datetime::compare(start, work->GetStartDay()) >= 0) {
            // Measured with the present duration, since the new one is applied further down. In
            // this branch the end node is only pushed later, never pulled back.
            if (work->IsAuxiliary() && end != nullptr
                && datetime::compare(start + work->GetDuration(), end->GetTime()) > 0)
                SetVertexTime(end, start + work->GetDuration());
            // Assigned after the end node has moved, so if a loop leads back to this same work,
            // the start asked for here overrides the one set on the way.
            work->AssignStartDay(start);
        } else {
            const Tvertex *begin = work->GetStartVertex();
            const bool beforeNode = begin != nullptr && datetime::compare(start, begin->GetTime()) < 0;
            work->AssignStartDay(beforeNode ? begin->GetTime() : start);
            // When an auxiliary work goes back, its end node returns to the latest finish of the
            // non-auxiliary works entering it, or to day 0 if there is none.
            if (work->IsAuxiliary())
                SetVertexTime(end, Latest(end));
        }
        // With the same duration the end node is left where the steps above put it.
        if (datetime::same(duration, work->GetDuration()))
            return;
        // Dummy works and milestones stay at zero length whatever is asked, but their end node is
        // still set anew below.
        work->AssignDuration(work->IsDummy() || work->IsMilestone() ? 0.0 : duration);
        SetVertexTime(end, Latest(end));
    }

private:
    // Never below day 0, and 0 for a missing node; the null argument means that no entering work
    // is left out.
    double Latest(const Tvertex *node) const
    {
        return node == nullptr ? 0.0 : std::max(m_document.GetLatestNonAuxFinish(*node, nullptr), 0.0);
    }

    Tpertgra &m_document;
    // The nodes on the current chain of calls, not all nodes ever moved.
    std::unordered_set<const Tvertex *> m_moving;
};

// Random networks of real, auxiliary, dummy and milestone works, now and then with
// a loop, moved at a random node or work: the same times and starts bit for bit.
TEST(PertgraTimeMoves, MatchTheMovesCallingEachOtherOnRandomNetworks)
{
    // Takes up any messages about loops while the networks are sorted; its contents are not
    // checked.
    const NotifyRecorder cycleMessages;
    // Auxiliary is listed twice so that it is drawn twice as often as each other kind, because it
    // is the one that passes moves on.
    const QString kinds[] = {QStringLiteral("实工作"), Auxiliary, Auxiliary, QStringLiteral("虚工作"), Milestone};
    std::mt19937 random(12);
    for (int round = 0; round < 400; ++round) {
        // One seed for both networks: each build starts its own generator from it and so makes the
        // same nodes and works.
        const unsigned seed = unsigned(random());
        const auto build = [seed, &kinds](TestNetwork &net) {
            std::mt19937 r(seed);
            const int n = 2 + int(r() % 10);
            std::vector<Tvertex *> nodes;
            for (int i = 0; i < n; ++i)
                nodes.push_back(net.node(double(r() % 8)));
            // Each later node gets one to three works from nodes with a smaller index, so the
            // network has no loop yet and every node can be reached from the first.
            for (int i = 1; i < n; ++i)
                for (int k = int(r() % 3); k >= 0; --k) {
                    Tvertex *from = nodes[r() % unsigned(i)];
                    withKind(net.work(from, nodes[std::size_t(i)], double(r() % 8), double(r() % 4)),
                        kinds[r() % std::size(kinds)]);
                }
            // About one network in five gets a work from the last node to the first, which always
            // closes a loop since the first reaches the last.
            if (r() % 5 == 0)
                withKind(net.work(nodes.back(), nodes.front(), 1.0, 2.0), Auxiliary);
            net.doc.SortTopologically();
            net.doc.ComputeEventTimes();
        };
        TestNetwork ref;
        TestNetwork net;
        build(ref);
        build(net);
        std::vector<Tedge *> refWorks;
        std::vector<Tedge *> works;
        // Both lists are filled node by node in chain order, so the same index means the same work
        // in each.
        for (std::size_t i = 0; i < ref.doc.GetVertices().size(); ++i) {
            for (Tedge *w = ref.doc.GetVertices()[i]->GetFirstOutEdge(); w; w = w->GetNextOutEdge())
                refWorks.push_back(w);
            for (Tedge *w = net.doc.GetVertices()[i]->GetFirstOutEdge(); w; w = w->GetNextOutEdge())
                works.push_back(w);
        }
        // Days run from -2 to 9 and durations from 0 to 4, so the raising of negative days to zero
        // is exercised too.
        const double day = double(random() % 12) - 2.0;
        const double duration = double(random() % 5);
        if (random() % 2 == 0) {
            const std::size_t which = random() % ref.doc.GetVertices().size();
            // A new object for each move, so no node is marked as moving at the start.
            TRecursiveTimeMove(ref.doc).SetVertexTime(ref.doc.GetVertices()[which].get(), day);
            net.doc.SetVertexTime(net.doc.GetVertices()[which].get(), day);
        } else {
            const std::size_t which = random() % works.size();
            TRecursiveTimeMove(ref.doc).MoveWorkStart(refWorks[which], day, duration);
            net.doc.MoveWorkStart(works[which], day, duration);
        }
        for (std::size_t i = 0; i < ref.doc.GetVertices().size(); ++i)
            ASSERT_EQ(net.doc.GetVertices()[i]->GetTime(), ref.doc.GetVertices()[i]->GetTime())
                << "round " << round << " node " << i;
        for (std::size_t i = 0; i < works.size(); ++i) {
            ASSERT_EQ(works[i]->GetStartDay(), refWorks[i]->GetStartDay()) << "round " << round << " work " << i;
            ASSERT_EQ(works[i]->GetDuration(), refWorks[i]->GetDuration()) << "round " << round << " work " << i;
        }
    }
}

// A path of 100,000 auxiliary works, its first work started a day later within a
// 256 KB stack: every node after it follows.
TEST(PertgraTimeMoves, ALongAuxiliaryPathMovesWithinASmallStack)
{
    constexpr int works = 100000;
    TestNetwork net;
    std::vector<Tvertex *> nodes {net.node(0.0)};
    for (int i = 0; i < works; ++i) {
        // Each work ends exactly on the day of its end node, so there is no slack and the one-day
        // delay has to pass through the whole path.
        nodes.push_back(net.node(double(i + 1)));
        withKind(net.work(nodes[std::size_t(i)], nodes.back(), double(i), 1.0), Auxiliary);
    }
    Tedge *first = nodes[0]->GetFirstOutEdge();
    // Run on a thread of its own because the stack size can only be chosen before a thread starts.
    // The lambda refers to net and first, which outlive it because the test waits for the thread.
    std::unique_ptr<QThread> thread(QThread::create([&] { net.doc.MoveWorkStart(first, 1.0, 1.0); }));
    thread->setStackSize(256 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait());
    // Starts at 1 because the first node is not moved, only the work leaving it; node i goes from
    // day i to i + 1.
    for (int i = 1; i <= works; ++i)
        ASSERT_EQ(nodes[std::size_t(i)]->GetTime(), double(i + 1)) << "node " << i;
}

TEST(PertgraShiftAllTimes, EveryNodeAndWorkStartMoves)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *b = net.node(4.0);
    Tedge *w = net.work(a, b, 0.0, 4.0);
    net.recalculate();
    net.doc.ShiftAllTimes(3.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 3.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 7.0);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 3.0);
}

TEST(PertgraRebaseStart, TheEarliestStartReturnsToDayZeroAndTheDatesStay)
{
    TestNetwork net;
    Tvertex *a = net.node(3.0);
    Tvertex *b = net.node(8.0);
    Tvertex *c = net.node(10.0);
    Tedge *first = net.work(a, b, 3.0, 5.0);
    Tedge *second = net.work(b, c, 8.0, 2.0);
    net.recalculate();
    // Copied before the rebase, since the old dates must be worked out with the calendar as it
    // was.
    const TPrjCalendar before = net.doc.GetCalendar();
    const double firstStart = first->GetStartDate(before);
    const double secondFinish = second->GetFinishDate(before, false);

    // The earliest start is day 3, so the times drop from 3, 8 and 10 to 0, 5 and 7, and the
    // project start moves the other way to keep every date where it was.
    net.doc.RebaseStart();
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 5.0);
    EXPECT_DOUBLE_EQ(c->GetTime(), 7.0);
    EXPECT_TRUE(datetime::same(net.startDate(), datetime::encodeDate(2024, 3, 4)));
    const TPrjCalendar after = net.doc.GetCalendar();
    EXPECT_TRUE(datetime::same(first->GetStartDate(after), firstStart));
    EXPECT_TRUE(datetime::same(second->GetFinishDate(after, false), secondFinish));

    // With the earliest start already on day 0, a second call must change neither times nor start
    // date.
    net.doc.RebaseStart();
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.0);
    EXPECT_TRUE(datetime::same(net.startDate(), datetime::encodeDate(2024, 3, 4)));
}

TEST(PertgraParentWork, ATopLevelDocumentAcceptsAndChangesNothing)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    net.work(a, net.node(4.0), 0.0, 4.0);
    net.recalculate();
    // A full copy taken beforehand, so the comparison covers the document and not just a few
    // picked values.
    const auto before = Tpertgra::Clone(net.doc);
    EXPECT_TRUE(net.doc.UpdateParentWork());
    EXPECT_TRUE(net.doc.IsEqual(before.get()));
    // Updating succeeds because there is nothing to do, but setting a duration fails because there
    // is no parent work to take it.
    EXPECT_FALSE(net.doc.SetParentWorkDuration(9.0));
}

TEST(PertgraFindPrecedingSegment, FindsTheWorkWhoseNextSegmentItIs)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *joint = net.node(2.0);
    Tedge *head = net.work(a, joint, 0.0, 2.0);
    Tedge *tail = net.work(joint, net.node(5.0), 2.0, 3.0);
    Tedge *other = net.work(a, net.node(1.0), 0.0, 1.0);
    EXPECT_EQ(net.doc.FindPrecedingSegment(*tail), nullptr);
    head->SetNextSegment(tail);
    tail->SetContinuesSegment(true);
    EXPECT_EQ(net.doc.FindPrecedingSegment(*tail), head);
    // The flag alone is not enough: no work names other as its next segment, so there is nothing
    // to find.
    other->SetContinuesSegment(true);
    EXPECT_EQ(net.doc.FindPrecedingSegment(*other), nullptr);
}

} // namespace
