/*
 * Checks how starts, durations and floats of works respond to edits, and which dates are shown for
 * them. FloatNetwork offers a work with five days of float, KindNetwork a plain path without any,
 * and the remaining tests build their own networks. Most fixtures call recalculate first, because
 * the edits are checked against the earliest and latest starts it stores in the works. Refusals
 * come back as a return value plus either a message string or a box caught by NotifyRecorder.
 */
#include "NetworkFixture.h"

#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

namespace {

// Times are counted in days, so a millisecond is 1 / 86400000.
constexpr double OneMs = 1.0 / 86400000.0;
const QString Auxiliary = QStringLiteral("辅助工作");
const QString Real = QStringLiteral("实工作");

// N1 -A(2)-> N2 -B(3)-> N3 and N1 -D(10)-> N3: B can start from day 2 to day 7.
class FloatNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        n1 = net.node(0);
        n2 = net.node(2);
        n3 = net.node(10);
        a = net.work(n1, n2, 0, 2, QStringLiteral("A"));
        b = net.work(n2, n3, 2, 3, QStringLiteral("B"));
        d = net.work(n1, n3, 0, 10, QStringLiteral("D"));
        net.recalculate();
    }

    // The 1 converts the day as a start; the finish of the auxiliary work further down is
    // converted with 2.
    double dateOfDay(double day) const { return net.doc.ProjectDayToDate(day, 1); }

    TestNetwork net;
    Tvertex *n1 = nullptr;
    Tvertex *n2 = nullptr;
    Tvertex *n3 = nullptr;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    Tedge *d = nullptr;
};

TEST_F(FloatNetwork, CalculationGivesTheFloatOfTheMiddleWork)
{
    EXPECT_DOUBLE_EQ(b->GetEarliestStart(), 2.0);
    EXPECT_DOUBLE_EQ(b->GetLatestStart(), 7.0);
    // D fixes N3 at day 10, so B must start by 10 - 3 = 7, and 7 - 2 leaves 5 days.
    EXPECT_DOUBLE_EQ(b->GetTotalFloat(), 5.0);
    EXPECT_TRUE(d->IsCritical());
    EXPECT_FALSE(b->IsCritical());
    // N3 has no outgoing work: its own time counts.
    EXPECT_DOUBLE_EQ(b->GetFreeFloat(), 10.0 - 2.0 - 3.0);
    // A ends on day 2, exactly when B starts, so 2 - 0 - 2 leaves nothing.
    EXPECT_DOUBLE_EQ(a->GetFreeFloat(), 0.0);
}

TEST_F(FloatNetwork, DurationWithinAMillisecondChangesNothing)
{
    n3->earliestTime = -99.0; // any run of the calculation would overwrite it
    // A change too small to count still reports success, but the old value stays exactly 3.0 and
    // no calculation runs.
    EXPECT_TRUE(b->SetDuration(3.0 + 0.5 * OneMs, net.doc, true));
    EXPECT_EQ(b->GetDuration(), 3.0);
    EXPECT_EQ(n3->earliestTime, -99.0);
}

TEST_F(FloatNetwork, NegativeDurationIsRefusedUntouched)
{
    n3->earliestTime = -99.0;
    // The check comes before any write, so neither the duration nor the node times have changed
    // when false is returned.
    EXPECT_FALSE(b->SetDuration(-1.0, net.doc, true));
    EXPECT_EQ(b->GetDuration(), 3.0);
    EXPECT_EQ(n3->GetTime(), 10.0);
    EXPECT_EQ(n3->earliestTime, -99.0);
}

TEST_F(FloatNetwork, LongerDurationMovesTheEndNode)
{
    EXPECT_TRUE(b->SetDuration(12.0, net.doc, true));
    EXPECT_DOUBLE_EQ(b->GetDuration(), 12.0);
    // B starts on day 2 and now takes 12 days, which passes D's end on day 10 and pushes N3 to 14.
    EXPECT_DOUBLE_EQ(n3->GetTime(), 14.0);
}

TEST_F(FloatNetwork, CheckedStartRefusals)
{
    struct Case
    {
        double nodeTime;
        double day;
        const char *reason;
    };
    // The cases fix the order of the checks. Day 8.5 is both after the latest start 7 and before
    // the node time 9, and the node message wins. Day 1 passes the node at 0.5 and fails only
    // against the earliest start 2.
    const Case cases[] = {
        {2.0, 8.0, "开始时间不能大于最迟开始时间！"},
        {9.0, 8.5, "开始时间不能小于前节点时间！"}, // also after the latest start
        {0.5, 1.0, "开始时间不能小于最早开始时间！"},
    };
    for (const Case &c : cases) {
        // Only the node moves; without a recalculation B keeps its stored limits of 2 and 7.
        n2->SetTime(c.nodeTime);
        QString message;
        EXPECT_EQ(b->SetStartDateChecked(dateOfDay(c.day), net.doc, message), 0) << c.reason;
        EXPECT_EQ(message, QStringLiteral("'B'") + QString::fromUtf8(c.reason));
        // A refused start leaves the old one in place, so each case begins from day 2 again.
        EXPECT_DOUBLE_EQ(b->GetStartDay(), 2.0);
    }
}

TEST_F(FloatNetwork, ARefusedWorkWithoutANameIsNamedByItsKind)
{
    n2->SetTime(2.0);
    // With no name to put between the quotes, the message falls back to the kind text.
    b->SetWorkName(QString());
    QString message;
    EXPECT_EQ(b->SetStartDateChecked(dateOfDay(8.0), net.doc, message), 0);
    EXPECT_EQ(message, QStringLiteral("'") + b->GetKindText() + QStringLiteral("'开始时间不能大于最迟开始时间！"));
    EXPECT_FALSE(b->GetKindText().isEmpty());
}

TEST_F(FloatNetwork, RefusedStartHasAlreadyReplacedTheStartOffset)
{
    b->GetWorkData()->noRestDays = true;
    // The 5.0 differs from the offset the call computes, so the overwrite can be seen although the
    // start itself is refused.
    b->GetWorkData()->EditExtras().startOffset = 5.0;
    QString message;
    EXPECT_EQ(b->SetStartDateChecked(dateOfDay(8.0), net.doc, message), 0);
    EXPECT_FALSE(message.isEmpty());
    // Without rest periods the entered date is the start day's own date.
    EXPECT_NEAR(b->GetWorkData()->Extras().startOffset, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 2.0);
}

TEST_F(FloatNetwork, CheckedStartAcceptsThePresentAndAFloatDay)
{
    QString message;
    EXPECT_EQ(b->SetStartDateChecked(dateOfDay(2.0), net.doc, message), 1);
    // Day 4 lies between the limits 2 and 7, and 4 + 3 = 7 stays before N3 at day 10, so no node
    // has to move.
    EXPECT_EQ(b->SetStartDateChecked(dateOfDay(4.0), net.doc, message), 1);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 4.0);
    EXPECT_DOUBLE_EQ(n3->GetTime(), 10.0);
    EXPECT_DOUBLE_EQ(b->GetStartDate(net.doc.GetCalendar()), dateOfDay(4.0));
}

TEST_F(FloatNetwork, StartBeforeItsNodeStartsAtTheNodeClampedIntoTheFloat)
{
    // Puts the start away from its node without any checks, so that the return to day 2 is
    // visible.
    b->AssignStartDay(5.0);
    EXPECT_TRUE(b->SetStartDay(1.0, net.doc));
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 2.0);

    // Crossed float: the earliest start wins.
    b->AssignStartDay(5.0);
    b->GetWorkData()->earliestStart = 4.0;
    b->GetWorkData()->latestStart = 3.0;
    // The node time 2 is below both limits. Capping at the latest start 3 and then raising to the
    // earliest start 4 gives 4; the opposite order would give 3.
    EXPECT_TRUE(b->SetStartDay(1.0, net.doc));
    EXPECT_DOUBLE_EQ(b->GetStartDay(), 4.0);
}

TEST_F(FloatNetwork, CutToRemainingKeepsTheUnfinishedPart)
{
    d->GetWorkData()->SetFinishRatio(0.4);
    EXPECT_TRUE(d->CutToRemaining(net.doc));
    // Of 10 days 40 percent are done, which leaves 10 * (1 - 0.4) = 6.
    EXPECT_DOUBLE_EQ(d->GetDuration(), 6.0);
    // The cut also resets the manually entered ratio to -0.01, since the shortened work no longer
    // has the finished part in it.
    EXPECT_DOUBLE_EQ(d->GetWorkData()->Extras().gclCal.manualFinishRatio, -0.01);
}

TEST(EdgeTimes, LoneWorkOfASourceNodeMovesTheNodeAndRebases)
{
    TestNetwork net;
    Tvertex *start = net.node(0);
    Tedge *x = net.work(start, net.node(4), 0, 4);
    net.recalculate();
    const double firstDay = net.startDate();
    // The work is the only one at the network's first node, so the node moves along with it. The
    // network then counts from that node again: node and work return to day 0, and the start date
    // takes up the 3 days.
    EXPECT_TRUE(x->SetStartDay(3.0, net.doc));
    EXPECT_DOUBLE_EQ(start->GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(x->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(net.startDate(), firstDay + 3.0);
}

// A sub-plan whose parent work refuses the new start moves back where it was.
TEST(EdgeTimes, RefusedParentUpdateMovesTheSourceNodeBack)
{
    TestNetwork parent;
    Tvertex *p1 = parent.node(0);
    Tvertex *p2 = parent.node(10);
    Tedge *owner = parent.work(p1, p2, 0, 4, QStringLiteral("W"));
    parent.work(p1, p2, 0, 10, QStringLiteral("Z"));
    parent.recalculate();
    // W takes 4 of the 10 days that Z spans, so it can start no later than day 6. Both attempts
    // with 7 below rely on this limit.
    ASSERT_DOUBLE_EQ(owner->GetLatestStart(), 6.0);

    TestNetwork sub;
    Tvertex *s1 = sub.node(0);
    Tedge *x = sub.work(s1, sub.node(4), 0, 4);
    sub.recalculate();
    // From here on, a move of the sub-plan's start date is also tried on the parent's work.
    sub.doc.SetParent(&parent.doc, owner);
    const double firstDay = sub.startDate();

    // The call reports success even though the parent refuses day 7; only the unchanged start date
    // tells that the move was taken back.
    EXPECT_TRUE(x->SetStartDay(7.0, sub.doc));
    EXPECT_DOUBLE_EQ(sub.startDate(), firstDay);
    EXPECT_DOUBLE_EQ(owner->GetStartDay(), 0.0);

    QString message;
    // The checked variant behaves alike: it returns 1 and the start date is back where it was.
    EXPECT_EQ(x->SetStartDateChecked(firstDay + 7.0, sub.doc, message), 1);
    EXPECT_DOUBLE_EQ(sub.startDate(), firstDay);

    // Within the parent's float the move stands and the parent work follows.
    EXPECT_TRUE(x->SetStartDay(5.0, sub.doc));
    EXPECT_DOUBLE_EQ(sub.startDate(), firstDay + 5.0);
    EXPECT_DOUBLE_EQ(owner->GetStartDay(), 5.0);
}

TEST(EdgeTimes, ChainDurationOverSegments)
{
    Tedge first;
    Tedge gap;
    Tedge last;
    first.AssignDuration(2);
    gap.AssignDuration(1);
    gap.GetWorkData()->SetKindText(QStringLiteral("工作间隙"));
    last.AssignDuration(3);
    // A chain needs both sides set: the link to the next segment, and the flag on that segment
    // saying that it continues one.
    first.SetNextSegment(&gap);
    gap.SetContinuesSegment(true);
    gap.SetNextSegment(&last);
    last.SetContinuesSegment(true);
    // The first argument follows the chain, the second counts gaps too: 2 + 3 = 5 without the gap,
    // 2 + 1 + 3 = 6 with it, and 2 for the first segment alone.
    EXPECT_DOUBLE_EQ(first.GetChainDuration(true, false), 5.0);
    EXPECT_DOUBLE_EQ(first.GetChainDuration(true, true), 6.0);
    EXPECT_DOUBLE_EQ(first.GetChainDuration(false, false), 2.0);
    last.AssignStartDay(7);
    // The finish comes from the last segment, 7 + 3 = 10, and not from the sum of the durations.
    EXPECT_DOUBLE_EQ(first.GetChainFinishDay(true), 10.0);
    // A damaged chain that returns to its first segment ends there.
    last.SetNextSegment(&first);
    EXPECT_DOUBLE_EQ(first.GetChainDuration(true, true), 6.0);
}

TEST(EdgeTimes, AuxiliaryWorkSpansItsNodes)
{
    TestNetwork net;
    Tedge *aux = net.work(net.node(2), net.node(9), 2, 0);
    aux->GetWorkData()->SetKindText(Auxiliary);
    // Its own duration is 0; the span is taken from the nodes, 9 - 2 = 7, even when the chain is
    // not followed.
    EXPECT_DOUBLE_EQ(aux->GetChainDuration(false, false), 7.0);
    EXPECT_DOUBLE_EQ(aux->GetFinishDate(net.doc.GetCalendar(), true), net.doc.ProjectDayToDate(9, 2));
}

TEST(EdgeTimes, ShownDatesKeepToTheDisplayRange)
{
    TestNetwork net;
    Tedge *w = net.work(net.node(0), net.node(10), 0, 10);
    TPrjCalendar calendar = net.doc.GetCalendar();
    const double start = calendar.GetStartDate();
    EXPECT_DOUBLE_EQ(w->GetShownDuration(calendar, false), 10.0);
    // The range goes into the local calendar, which is the one handed to the getters. The work
    // runs from day 0 to 10 and is cut to 2 and 6.
    calendar.SetDateRange(start + 2, start + 6);
    EXPECT_DOUBLE_EQ(w->GetShownStartDate(calendar), start + 2);
    EXPECT_DOUBLE_EQ(w->GetShownFinishDate(calendar), start + 6);
}

// Both ends are held inside the range, and the finish never falls before the start. A range of 8
// to 10 after the work pulls both ends to 8; a range of 0 to 1 before it keeps the start at 2 and
// lifts the finish to 2. Either way the duration is 0.
TEST(EdgeTimes, ShownDatesAndDurationsOverDisplayRanges)
{
    // One work from day 2 for 5 days on a calendar without rest periods.
    const struct
    {
        const char *what;
        double rangeStart, rangeEnd; // days after the start date; -1 leaves the range unset
        bool noRestDays;
        double startOffset;
        // With an offset the start moves and the finish stays at 7, so 0.5 gives 7 - 2.5 = 4.5
        // days and -1 gives 7 - 1 = 6.
        double start, finish, duration; // days after the start date, and days
    } cases[] = {
        {"no range", -1, -1, false, 0, 2, 7, 5},
        {"range around the work", 0, 10, false, 0, 2, 7, 5},
        {"range cuts the start", 3, 10, false, 0, 3, 7, 4},
        {"range cuts the finish", 0, 6, false, 0, 2, 6, 4},
        {"range after the work", 8, 10, false, 0, 8, 8, 0},
        {"range before the work", 0, 1, false, 0, 2, 2, 0},
        {"without rest days, no range", -1, -1, true, 0.5, 2.5, 7, 4.5},
        {"without rest days, range cuts the start", 3, 10, true, 0.5, 3, 7, 4},
        {"without rest days, an earlier start", 0, 10, true, -1, 1, 7, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestNetwork net;
        Tedge *w = net.work(net.node(2), net.node(7), 2, 5);
        w->GetWorkData()->noRestDays = c.noRestDays;
        w->GetWorkData()->EditExtras().startOffset = c.startOffset;
        TPrjCalendar calendar = net.doc.GetCalendar();
        const double s = calendar.GetStartDate();
        // The unset marker -1 must not reach SetDateRange, where it would become a real range
        // starting a day before the project.
        if (c.rangeStart >= 0)
            calendar.SetDateRange(s + c.rangeStart, s + c.rangeEnd);
        EXPECT_NEAR(w->GetShownStartDate(calendar), s + c.start, 1e-9);
        EXPECT_NEAR(w->GetShownFinishDate(calendar), s + c.finish, 1e-9);
        EXPECT_NEAR(w->GetShownDuration(calendar, false), c.duration, 1e-9);
    }
}

TEST_F(FloatNetwork, StartDateInARestPeriodKeepsItsOffsetFromTheShownStart)
{
    // Rest from day 5 to day 7: a start entered on day 6 is project day 5, whose
    // date under the start rule is day 7, one day after the entered date.
    const double s = net.startDate();
    AddRestPeriod(net.doc, Ttimeintval(s + 5, s + 7));
    b->GetWorkData()->noRestDays = true;
    QString message;
    // Project day 5 lies within B's limits of 2 and 7, so the start is accepted.
    EXPECT_EQ(b->SetStartDateChecked(s + 6, net.doc, message), 1);
    EXPECT_NEAR(b->GetWorkData()->Extras().startOffset, -1.0, 1e-9);
    EXPECT_NEAR(b->GetStartDay(), 5.0, 1e-9);
    // The stored offset leads back to the entered date: day 7 under the start rule, less one day,
    // is day 6.
    EXPECT_NEAR(b->GetStartDate(net.doc.GetCalendar()), s + 6, 1e-9);
}

// Kinds: milestones and auxiliary works are tested against the network.
class KindNetwork : public ::testing::Test
{
protected:
    // N1 -> N2 -> N3 -> N4, one work each.
    void SetUp() override
    {
        // Nodes lie on days 0, 2, 4 and 6 and each work fills the two days between its nodes, so
        // no work has float.
        for (int i = 0; i < 4; ++i)
            nodes[i] = net.node(2.0 * i);
        for (int i = 0; i < 3; ++i)
            works[i] = net.work(nodes[i], nodes[i + 1], 2.0 * i, 2, QStringLiteral("W%1").arg(i));
        net.recalculate();
    }

    TestNetwork net;
    Tvertex *nodes[4] {};
    Tedge *works[3] {};
};

TEST_F(KindNetwork, MilestoneOnlyAtTheEndsOfTheNetwork)
{
    EXPECT_TRUE(works[0]->CanBeMilestone()); // (a)
    EXPECT_TRUE(works[2]->CanBeMilestone()); // (b)
    // The middle work has works on both sides and therefore cannot be a milestone.
    EXPECT_FALSE(works[1]->CanBeMilestone());
    TestNetwork lone;
    Tedge *single = lone.work(lone.node(), lone.node(1), 0, 1);
    EXPECT_TRUE(single->CanBeMilestone()); // (c)
    // A work with a sub-plan is refused even where its position would allow a milestone.
    single->ReplaceSubplan(&net.doc);
    EXPECT_FALSE(single->CanBeMilestone());
}

TEST_F(KindNetwork, RefusedMilestoneShowsAWarning)
{
    // Must exist before the call, so that the box is recorded.
    NotifyRecorder boxes;
    Tworkdata record;
    record.SetKindText(QStringLiteral("里程碑"));
    record.SetName(QStringLiteral("M"));
    EXPECT_EQ(works[1]->ApplyEditedData(record, net.doc.ProjectDayToDate(2, 1), 0, net.doc), 0);
    // Ends the test when nothing was recorded, because the checks below read the last message.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("此工作不能作为里程碑！"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(boxes.last().icon, notify::Icon::Warning);
    // A refused kind returns 0 before anything is taken over, so the name in the record is not
    // applied either.
    EXPECT_EQ(works[1]->GetWorkName(), QStringLiteral("W1"));
}

TEST_F(KindNetwork, AuxiliaryWithoutParallelPathIsRefused)
{
    NotifyRecorder boxes;
    Tworkdata record;
    record.SetKindText(Auxiliary);
    record.SetName(QStringLiteral("X"));
    EXPECT_EQ(works[1]->ApplyEditedData(record, net.doc.ProjectDayToDate(2, 1), 0, net.doc), 0);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("辅助工作的前后节点间必须还有其它工作，该工作不能设为辅助工作！"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(boxes.last().icon, notify::Icon::Warning);
    EXPECT_EQ(works[1]->GetKindText(), Real);
    EXPECT_EQ(works[1]->GetWorkName(), QStringLiteral("W1"));
    // The path for new work data makes the same check and shows a box of its own, which brings the
    // count to 2.
    EXPECT_EQ(works[1]->ApplyNewWorkData(record, net.doc), 0);
    EXPECT_EQ(boxes.messages().size(), 2u);
}

TEST_F(KindNetwork, AuxiliaryWithParallelPathStartsAtItsNodeWithoutDuration)
{
    // Runs from N1 to N3 beside W0 and W1, and these two form the parallel path an auxiliary work
    // needs.
    Tedge *bridge = net.work(nodes[0], nodes[2], 0, 4, QStringLiteral("B"));
    net.recalculate();
    NotifyRecorder boxes;
    Tworkdata record;
    record.SetKindText(Auxiliary);
    record.SetName(QStringLiteral("X"));
    EXPECT_EQ(bridge->ApplyEditedData(record, net.doc.ProjectDayToDate(0, 1), 4, net.doc), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(bridge->GetKindText(), Auxiliary);
    EXPECT_EQ(bridge->GetWorkName(), QStringLiteral("X"));
    // The 4 days passed in are dropped: an auxiliary work has no duration of its own and starts at
    // its node's time.
    EXPECT_DOUBLE_EQ(bridge->GetDuration(), 0.0);
    EXPECT_DOUBLE_EQ(bridge->GetStartDay(), nodes[0]->GetTime());
}

TEST_F(KindNetwork, RefusedStartIsShownTopmostAndTheRestApplied)
{
    NotifyRecorder boxes;
    Tworkdata record;
    record.SetName(QStringLiteral("N"));
    // W1 is critical: any later start lies beyond its latest start.
    EXPECT_EQ(works[1]->ApplyEditedData(record, net.doc.ProjectDayToDate(3, 1), 2, net.doc), 1);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("'N'开始时间不能大于最迟开始时间！"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(boxes.last().icon, notify::Icon::Information);
    EXPECT_TRUE(boxes.last().topmost);
    EXPECT_EQ(works[1]->GetWorkName(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(works[1]->GetStartDay(), 2.0);
}

TEST_F(KindNetwork, RecheckAuxiliaryTurnsALoneAuxiliaryIntoARealWork)
{
    NotifyRecorder boxes;
    // Sets the kind directly, past the check for a parallel path, to get a state the editing calls
    // would refuse.
    works[1]->GetWorkData()->SetKindText(Auxiliary);
    EXPECT_EQ(works[1]->RecheckAuxiliary(net.doc), 0);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("辅助工作的前后节点间必须还有其它工作，自动转为实工作！"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(works[1]->GetKindText(), Real);
    // As a real work it must fill the gap between its nodes, 4 - 2 = 2 days.
    EXPECT_DOUBLE_EQ(works[1]->GetDuration(), nodes[2]->GetTime() - nodes[1]->GetTime());

    net.work(nodes[1], nodes[2], 2, 2);
    // With a parallel work present the call makes the work auxiliary again, though the first call
    // had turned it into a real one, and clears its duration.
    EXPECT_EQ(works[1]->RecheckAuxiliary(net.doc), 1);
    EXPECT_EQ(works[1]->GetKindText(), Auxiliary);
    EXPECT_DOUBLE_EQ(works[1]->GetDuration(), 0.0);
}

TEST_F(KindNetwork, SwapExchangesRecordsAndKeepsTheStarts)
{
    works[0]->ReplaceSubplan(&net.doc);
    // Kept to show that the swap hands over this very object and makes no copy.
    Tpertgra *subplan = works[0]->GetSubplan();
    works[2]->AssignDuration(2);
    EXPECT_EQ(works[0]->SwapWorkData(*works[2], net.doc), 1);
    EXPECT_EQ(works[0]->GetWorkName(), QStringLiteral("W2"));
    EXPECT_EQ(works[2]->GetWorkName(), QStringLiteral("W0"));
    EXPECT_EQ(works[2]->GetSubplan(), subplan);
    // The sub-plan's link to its parent work must follow the swap, or its later moves would act on
    // the wrong work.
    EXPECT_EQ(subplan->GetParentWork(), works[2]);
    EXPECT_EQ(works[0]->GetSubplan(), nullptr);
    // Starts belong to the place in the network and not to the record, so they stay at 0 and 4.
    EXPECT_DOUBLE_EQ(works[0]->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(works[2]->GetStartDay(), 4.0);
    EXPECT_DOUBLE_EQ(works[0]->GetDuration(), 2.0);
    // W0's sub-plan, a copy of the whole six-day network, gives its new work its span.
    EXPECT_DOUBLE_EQ(works[2]->GetDuration(), 6.0);
}

} // namespace
