#include "NetworkFixture.h"

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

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
    net.doc.SetVertexTime(a, 2.0);
    EXPECT_DOUBLE_EQ(first->GetStartDay(), 2.0);
    EXPECT_DOUBLE_EQ(second->GetStartDay(), 4.0);
}

TEST(PertgraSetVertexTime, NothingForAnEmptyDocumentOrNoNode)
{
    TestNetwork empty;
    Tvertex stray;
    stray.SetTime(1.0);
    empty.doc.SetVertexTime(&stray, 3.0);
    EXPECT_DOUBLE_EQ(stray.GetTime(), 1.0);

    TestNetwork net;
    Tvertex *a = net.node(1.0);
    Tedge *work = net.work(a, net.node(4.0), 1.0, 3.0);
    net.doc.SetVertexTime(nullptr, 3.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 1.0);
    EXPECT_DOUBLE_EQ(work->GetStartDay(), 1.0);
}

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
    const double initialDuration = c.kind == Milestone ? 0.0 : 5.0;
    Tedge *w = withKind(net.work(a, b, 0.0, initialDuration), c.kind);
    b->AddInEdge(w);
    net.doc.MoveWorkStart(w, c.start, c.duration);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), c.expectedStart) << c.label;
    EXPECT_DOUBLE_EQ(w->GetDuration(), c.expectedDuration) << c.label;
    EXPECT_DOUBLE_EQ(b->GetTime(), c.expectedEndTime) << c.label;
}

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
    net.doc.MoveWorkStart(there, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(there->GetStartDay(), 1.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 3.0);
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
    const TPrjCalendar before = net.doc.GetCalendar();
    const double firstStart = first->GetStartDate(before);
    const double secondFinish = second->GetFinishDate(before, false);

    net.doc.RebaseStart();
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 5.0);
    EXPECT_DOUBLE_EQ(c->GetTime(), 7.0);
    EXPECT_TRUE(datetime::same(net.startDate(), datetime::encodeDate(2024, 3, 4)));
    const TPrjCalendar after = net.doc.GetCalendar();
    EXPECT_TRUE(datetime::same(first->GetStartDate(after), firstStart));
    EXPECT_TRUE(datetime::same(second->GetFinishDate(after, false), secondFinish));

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
    const auto before = Tpertgra::Clone(net.doc);
    EXPECT_TRUE(net.doc.UpdateParentWork());
    EXPECT_TRUE(net.doc.IsEqual(before.get()));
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
    other->SetContinuesSegment(true);
    EXPECT_EQ(net.doc.FindPrecedingSegment(*other), nullptr);
}

} // namespace
