/*
 * Checks the schedule document itself: its defaults, view modes, calendar, copying, and the links
 * between nodes, works and nested plans. The fixture replaces the clock for the length of each
 * test, and the networks are put together by a builder that writes into the document under test.
 * Several tests first leave links or numbers in a raw state, as after reading, then call one
 * repair step and check the result. The last test follows the ownership of works as they leave one
 * document and enter another.
 */
#include "NetworkBuilder.h"

#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PertgraDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock source is global, so the previous one is kept and put back in TearDown;
        // otherwise later tests would run on this date. The 0.75 sets the time to 18:00, which
        // shows whether a document drops the time of day.
        m_previous = datetime::setNowSource([] { return datetime::encodeDate(2024, 3, 5) + 0.75; });
    }
    void TearDown() override { datetime::setNowSource(m_previous); }

    datetime::NowSource m_previous;
};

TEST_F(PertgraDocument, NewDocumentDefaults)
{
    Tpertgra doc;
    const double today = datetime::encodeDate(2024, 3, 5);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("工程进度网络计划图"));
    EXPECT_EQ(doc.GetViewMode(), TViewMode::Gantt);
    EXPECT_TRUE(doc.IsEndMarkerShown());
    EXPECT_TRUE(doc.IsGridShown());
    EXPECT_NE(doc.GetNetworkGrid(), nullptr);
    EXPECT_FALSE(doc.IsVanguardLineShown());
    // The clock stands at 18:00, yet both dates are the whole day: the time of day is cut off.
    EXPECT_DOUBLE_EQ(doc.GetVanguardDate(), today);
    EXPECT_DOUBLE_EQ(doc.GetStartDate(), today);
    EXPECT_EQ(doc.GetTitleFont().Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(doc.GetTitleFont().Font().size(), 24);
    EXPECT_EQ(doc.GetTitleFont().Font().color(), 0xFF00FF);
    EXPECT_EQ(doc.GetSmallFont().Font().name(), QStringLiteral("Arial"));
    EXPECT_EQ(doc.GetSmallFont().Font().size(), 7);
    EXPECT_EQ(doc.GetSmallFont().Font().color(), 0xFF00);
    EXPECT_EQ(doc.GetPertgraRecord().titleGap, 20);
    EXPECT_TRUE(doc.IsTitleUnderlined());
    EXPECT_FALSE(doc.IsTitleFramed());
    EXPECT_EQ(doc.GetPertgraRecord().spareScreenColor, 0);
    EXPECT_EQ(doc.GetPertgraRecord().sparePrintColor, 0);
    EXPECT_EQ(doc.GetPertgraRecord().spareViewValue, 0);
}

TEST_F(PertgraDocument, ResourceGanttIsViewZeroWithSubModeSeven)
{
    Tpertgra doc;
    // The call returns the mode asked for, but GetViewMode reports plain Gantt afterwards. Code
    // that must tell the two apart has to ask IsResourceGanttMode.
    EXPECT_EQ(doc.SetViewMode(TViewMode::ResourceGantt), TViewMode::ResourceGantt);
    EXPECT_EQ(doc.GetViewMode(), TViewMode::Gantt);
    EXPECT_TRUE(doc.IsResourceGanttMode());
    EXPECT_EQ(doc.GetCurrentGrid(), doc.GetGanttGrid());
    doc.SetViewMode(TViewMode::TimeScaledNetwork);
    EXPECT_EQ(doc.GetCurrentGrid(), doc.GetNetworkGrid());
    // Choosing plain Gantt clears the resource mode, though GetViewMode gives the same value for
    // both.
    doc.SetViewMode(TViewMode::Gantt);
    EXPECT_FALSE(doc.IsResourceGanttMode());
}

TEST_F(PertgraDocument, CalendarCopyCarriesTheRestDays)
{
    Tpertgra doc;
    TPrjCalendar cal;
    TPertTime_out rest;
    rest.Append(Ttimeintval(45000, 45003));
    cal.SetStartAndRest(44990, rest);
    doc.SetCalendar(cal);
    EXPECT_TRUE(doc.GetCalendar().GetRestPeriods().IsEqual(rest));
    TPertTime_out more = rest;
    more.Append(Ttimeintval(45010, 45011));
    doc.SetRestPeriods(more);
    // The document keeps its own rest periods beside the stored calendar. GetCalendar joins them
    // and shows two, while CalendarRef still holds the one that SetCalendar brought.
    EXPECT_EQ(doc.GetCalendar().GetRestPeriods().Intervals().size(), 2u);
    EXPECT_EQ(doc.CalendarRef().GetRestPeriods().Intervals().size(), 1u);
    EXPECT_DOUBLE_EQ(doc.GetCalendar().GetStartDate(), 44990);
}

// The calendar that every conversion reads is the document's own, not a copy made
// (and the clock read) on each call, and it follows each change of its parts.
TEST_F(PertgraDocument, CalendarIsHandedOutOnceAndFollowsEachChange)
{
    Tpertgra doc;
    int clockReads = 0;
    // Installed after the document was built, so clock reads in its constructor are not counted.
    const datetime::NowSource fixed = datetime::setNowSource([&] {
        ++clockReads;
        return datetime::encodeDate(2024, 3, 5);
    });
    const TPrjCalendar &calendar = doc.GetCalendar();
    for (int i = 0; i < 10; ++i) {
        // Equal addresses prove that the same object is returned on each call, not an equal copy.
        EXPECT_EQ(&doc.GetCalendar(), &calendar);
        doc.ProjectDayToDate(i, 1);
        doc.DayOffsetToScaleX(i);
    }
    EXPECT_EQ(clockReads, 0);
    // The counting source refers to a local variable, so it must be replaced before the test
    // returns.
    datetime::setNowSource(fixed);

    TPertTime_out rest;
    rest.Append(Ttimeintval(45000, 45003));
    struct Change
    {
        const char *name;
        std::function<void(Tpertgra &)> apply;
    };
    // The changes are applied in turn to one document and add up; each is checked against the
    // state left by those before it.
    const Change changes[] = {
        {"calendar", [&](Tpertgra &d) {
             TPrjCalendar other;
             other.SetStartAndRest(44990, rest);
             d.SetCalendar(other);
         }},
        {"start date", [](Tpertgra &d) { d.SetCalendarStartDate(44995); }},
        {"hours per day", [](Tpertgra &d) { d.SetHoursPerDay(8); }},
        {"rest periods", [](Tpertgra &d) {
             TPertTime_out more;
             more.Append(Ttimeintval(45010, 45011));
             d.SetRestPeriods(more);
         }},
        {"members", [&](Tpertgra &d) {
             Tpertgra source;
             TPrjCalendar other;
             other.SetStartAndRest(44980, TPertTime_out());
             other.SetHoursPerDay(10);
             source.SetCalendar(other);
             source.SetRestPeriods(rest);
             d.AssignMembers(source);
         }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(doc);
        TPrjCalendar expected;
        // Builds the expected calendar afresh from its parts: the stored calendar for settings
        // such as the hours per day, then the document's own start date and rest days over it. A
        // setter that forgets to refresh the shared calendar fails the comparison.
        expected.Assign(doc.CalendarRef());
        expected.SetStartAndRest(doc.GetStartDate(), doc.GetRestDays());
        EXPECT_TRUE(doc.GetCalendar().IsEqual(expected));
        // Callers may hold the reference across changes, so an update has to happen in place, even
        // when the whole calendar or the members are assigned.
        EXPECT_EQ(&doc.GetCalendar(), &calendar);
    }
}

TEST_F(PertgraDocument, LinkEdgeRaisesAnEarlyStartAndCountsDegrees)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(4);
    Tvertex *b = net.Node(9);
    auto work = std::make_unique<Tedge>();
    work->AssignStartDay(1);
    // The document takes ownership of the work and returns a plain pointer to it. A start of 1 is
    // earlier than the start node's time 4, so it is raised to 4.
    Tedge *w = doc.LinkEdge(a, b, std::move(work));
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 4);
    EXPECT_EQ(a->GetOutDegree(), 1);
    EXPECT_EQ(b->GetInDegree(), 1);
    EXPECT_EQ(a->GetFirstOutEdge(), w);
    EXPECT_EQ(doc.GetWorkCount(), 1);
}

TEST_F(PertgraDocument, TotalDurationAndEmptyDocument)
{
    Tpertgra doc;
    EXPECT_DOUBLE_EQ(doc.GetTotalDuration(false), 0);
    EXPECT_EQ(doc.GetMaxRow(), -1);
    // Values that no result would give by chance, to show that a failed call leaves both arguments
    // untouched.
    double start = 7;
    double finish = 8;
    EXPECT_FALSE(doc.GetWorkDateRange(start, finish));
    EXPECT_DOUBLE_EQ(start, 7);
    EXPECT_DOUBLE_EQ(finish, 8);
    NetworkBuilder net {doc};
    for (double t : {2.0, 5.0, 9.0})
        net.Node(t);
    // The duration counts from day 0 to the latest node, so it is 9 and not the 7 between the
    // first and last node.
    EXPECT_DOUBLE_EQ(doc.GetTotalDuration(false), 9);
}

TEST_F(PertgraDocument, ACopyFromTheWorksRebasesToDayZeroAndKeepsTheCalendarStart)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(3);
    Tvertex *b = net.Node(3);
    Tvertex *c = net.Node(3);
    net.Work(a, b, 2);
    net.Work(b, c, 4);
    net.Recalculate();
    doc.SetCalendarStartDate(45000);
    // The source has to start at day 3, or the shift to day zero below would prove nothing.
    ASSERT_DOUBLE_EQ(a->GetTime(), 3);

    const auto copy = std::make_unique<Tpertgra>();
    copy->CopyFrom(doc);
    ASSERT_EQ(copy->GetVertexCount(), 3);
    EXPECT_EQ(copy->GetWorkCount(), 2);
    EXPECT_DOUBLE_EQ(copy->GetEarliestStartTimeOfAll(), 0);
    // The works of 2 and 4 days follow each other, so the source runs from 3 to 9 and the copy
    // from 0 to 6. Its calendar start is taken over without adding the 3 days.
    EXPECT_DOUBLE_EQ(GetLatestVertex(copy->GetTopologicalOrder())->GetTime(), 6);
    EXPECT_DOUBLE_EQ(copy->GetStartDate(), 45000);
    for (const auto &node : copy->GetVertices())
        for (Tedge *w = node->GetFirstOutEdge(); w; w = w->GetNextOutEdge())
            EXPECT_EQ(w->GetStartVertex(), node.get());
    EXPECT_EQ(
        copy->GetVertex(0)->GetOutDegree() + copy->GetVertex(1)->GetOutDegree() + copy->GetVertex(2)->GetOutDegree(),
        2);
}

TEST_F(PertgraDocument, WorksMissingTheirEndNodeShareOneNewNode)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0);
    a->number = 1;
    Tedge *w1 = net.Work(a, a, 2);
    Tedge *w2 = net.Work(a, a, 2);
    // No node has the number 7. Until it is resolved, each work ends at its own start node.
    w1->SetEndVertexNo(7);
    w2->SetEndVertexNo(7);
    doc.ResolveEndVertices();
    // In-degrees are counted only once the ends are resolved, and from zero: node a drops to 0
    // although both works were built ending at it.
    doc.CountInDegrees();
    ASSERT_EQ(doc.GetVertexCount(), 2);
    EXPECT_EQ(w1->GetEndVertex(), doc.GetVertex(1));
    EXPECT_EQ(w2->GetEndVertex(), doc.GetVertex(1));
    // The new node takes its time from the works that reach it: start 0 plus duration 2.
    EXPECT_DOUBLE_EQ(doc.GetVertex(1)->GetTime(), 2);
    EXPECT_EQ(doc.GetVertex(1)->GetInDegree(), 2);
    EXPECT_EQ(a->GetInDegree(), 0);
}

TEST_F(PertgraDocument, RelinkedSegmentsFollowTheDegreesAsRead)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(2);
    Tvertex *c = net.Node(5);
    Tvertex *d = net.Node(5);
    Tvertex *e = net.Node(8);
    Tedge *ab = net.Work(a, b, 2);
    Tedge *by = net.Work(b, d, 3);
    // New works go to the head of a node's chain, so a walk over b meets this one before the one
    // that continues. Relinking has to pass over it instead of taking the first it finds.
    Tedge *bx = net.Work(b, c, 3); // head of b's chain, does not continue
    Tedge *ce = net.Work(c, e, 3);
    by->SetContinuesSegment(true);
    ab->SetNextSegment(bx); // stale links as a reader leaves them
    ab->SetContinuesSegment(true);
    a->SetNoDateLabel(true);
    by->SetNextSegment(ab);
    d->SetNoDateLabel(true);
    bx->SetNextSegment(ab);
    c->SetNoDateLabel(true);

    // Rebuilds the links from the continue flags and the node degrees and ignores the old links.
    // Those flags are themselves corrected on the way, as the checks for a and d show.
    doc.RelinkSegments();
    // The first work leaving b that continues a segment.
    EXPECT_EQ(ab->GetNextSegment(), by);
    EXPECT_TRUE(b->HasNoDateLabel());
    // A start node without incoming works continues nothing.
    EXPECT_FALSE(ab->ContinuesSegment());
    EXPECT_FALSE(a->HasNoDateLabel());
    // An end node without outgoing works ends the chain.
    EXPECT_EQ(by->GetNextSegment(), nullptr);
    EXPECT_FALSE(d->HasNoDateLabel());
    EXPECT_TRUE(by->ContinuesSegment());
    // No continuing work leaves c: the link goes, c's flag stays as it was.
    EXPECT_EQ(bx->GetNextSegment(), nullptr);
    EXPECT_TRUE(c->HasNoDateLabel());
    EXPECT_EQ(ce->GetNextSegment(), nullptr);
}

TEST_F(PertgraDocument, SubNetworksPointBackAtEveryDepth)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tedge *outer = net.Work(net.Node(0), net.Node(4), 4);
    Tpertgra *plan = outer->GetOrCreateSubplan(doc);
    NetworkBuilder inner {*plan};
    Tedge *middle = inner.Work(inner.Node(0), inner.Node(4), 4);
    Tpertgra *deep = middle->GetOrCreateSubplan(*plan);
    NetworkBuilder deepest {*deep};
    Tedge *leaf = deepest.Work(deepest.Node(0), deepest.Node(4), 4);
    // Cuts the back links at both levels, so the checks can pass only if one call on the top
    // document restores them all the way down.
    plan->SetParent(nullptr, nullptr);
    deep->SetParent(nullptr, nullptr);

    doc.LinkSubNetworks(nullptr);
    // The top works get the owner passed in, here none; deeper down, the owner is the work that
    // holds the plan.
    EXPECT_EQ(outer->GetOwner(), nullptr);
    EXPECT_EQ(plan->GetParentDocument(), &doc);
    EXPECT_EQ(plan->GetParentWork(), outer);
    EXPECT_EQ(middle->GetOwner(), outer);
    EXPECT_EQ(deep->GetParentDocument(), plan);
    EXPECT_EQ(deep->GetParentWork(), middle);
    EXPECT_EQ(leaf->GetOwner(), middle);
}

} // namespace

TEST_F(PertgraDocument, TakeEdgeHandsBackOnlyWorksTheDocumentHolds)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(5);
    // Each new work goes to the head of the chain: w3, w2, w1.
    Tedge *w1 = net.Work(a, b, 1);
    Tedge *w2 = net.Work(a, b, 2);
    Tedge *w3 = net.Work(a, b, 3);

    Tpertgra other;
    NetworkBuilder otherNet {other};
    Tedge *foreign = otherNet.Work(otherNet.Node(0), otherNet.Node(1), 1);
    // A work of another document and a null pointer are both answered with null, and nothing is
    // removed.
    EXPECT_EQ(doc.TakeEdge(foreign), nullptr);
    EXPECT_EQ(doc.TakeEdge(nullptr), nullptr);

    // The first work stored goes first, so the last one takes its place.
    w2->SetNextOutEdge(nullptr);
    std::unique_ptr<Tedge> taken1 = doc.TakeEdge(w1);
    EXPECT_EQ(taken1.get(), w1);
    // The pointer is still valid, because taken1 owns the work, but the document must no longer
    // recognise it.
    EXPECT_EQ(doc.TakeEdge(w1), nullptr);
    a->SetFirstOutEdge(w2);
    // Taking w1 moved w3 into the first place, so this finds it only if its stored place was
    // updated with the move.
    std::unique_ptr<Tedge> taken3 = doc.TakeEdge(w3);
    EXPECT_EQ(taken3.get(), w3);
    EXPECT_EQ(doc.TakeEdge(w3), nullptr);

    // A taken work can go into another document and come out of it again.
    Tedge *moved = other.LinkEdge(other.GetVertex(0), other.GetVertex(1), std::move(taken1));
    // The work now belongs to the other document, and any place it remembers there must not be
    // mistaken for one in this document.
    EXPECT_EQ(doc.TakeEdge(moved), nullptr);
    other.GetVertex(0)->SetFirstOutEdge(foreign);
    // The returned owner is a temporary, so the work is destroyed at the end of this check and w1
    // and moved must not be used after it.
    EXPECT_EQ(other.TakeEdge(moved).get(), w1);
    // Only w2 is left.
    EXPECT_EQ(doc.GetWorkCount(), 1);
}
