/*
 * Checks how a work reports resources, quantities and durations when it owns a sub-plan that may
 * own another. The fixture nests three one-day works, and the collectors, sums and searches start
 * at the outermost and go down, counting each level's days from the start of the work that owns
 * it. Sub-plans carry a calendar of their own that can be stale, so several tests set it wrong
 * first and expect the right dates anyway. Two further topics are quantities passed down by
 * formula and durations derived from quantities.
 */
#include "NetworkFixture.h"

#include "model/ResListdt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const QString Steel = QStringLiteral("钢筋");

double may(int day)
{
    return datetime::encodeDate(2024, 5, day);
}

// Adds a work with two new nodes to the given plan and returns a plain pointer, as the plan takes
// the work over. Node times and the early and late starts are written by hand because no
// calculation runs here.
Tedge *addWork(Tpertgra &plan, double start, double duration)
{
    Tvertex *from = plan.AddVertex(std::make_unique<Tvertex>());
    Tvertex *to = plan.AddVertex(std::make_unique<Tvertex>());
    from->SetTime(start);
    to->SetTime(start + duration);
    auto work = std::make_unique<Tedge>();
    work->AssignStartDay(start);
    work->AssignDuration(duration);
    // As the calculation would leave them with one day of float.
    work->GetWorkData()->earliestStart = start;
    work->GetWorkData()->latestStart = start + 1;
    return plan.LinkEdge(from, to, std::move(work));
}

// A per-day line of steel, a planned quantity and one completed entry on `doneOn`.
void fill(Tedge *work, double steelPerDay, double quantity, double doneOn, double done)
{
    Tworkdata *record = work->GetWorkData();
    // Zero or less adds no resource line, so a work can have a quantity without using steel.
    if (steelPerDay > 0.0) {
        TRecSource steel(Steel);
        steel.SetQuantity(steelPerDay);
        TWorkRes line;
        line.Assign(steel, TWorkRes::PerDay);
        record->EditExtras().resList.Add(line);
    }
    record->SetQuantity(quantity);
    // Entries are keyed by date: filling again with the same day replaces the entry, another day
    // adds one.
    record->EditExtras().gclCal.progressItems[doneOn] = done;
}

std::vector<std::pair<double, double>> startsAndQuantities(const TResListdt &series)
{
    std::vector<std::pair<double, double>> out;
    for (const auto &segment : series.GetSegments())
        out.emplace_back(segment->GetStart(), segment->GetQuantity());
    // Sorted by start and then quantity, so the tests do not depend on the order in which the
    // levels are visited.
    std::sort(out.begin(), out.end());
    return out;
}

// A from 10 May owns a sub-plan with C at its day 3, and C one with G at its day 3;
// each lasts one day.
class NestedPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TPrjCalendar calendar;
        calendar.SetStartDate(may(10));
        net.doc.SetCalendar(calendar);
        a = addWork(net.doc, 0, 1);
        // Each sub-plan is created with the plan that holds its owning work: the document for A,
        // A's sub-plan for C. Day 3 after 10 May puts C on 13 May, and day 3 after that puts G on
        // 16 May.
        c = addWork(*a->GetOrCreateSubplan(net.doc), 3, 1);
        g = addWork(*c->GetOrCreateSubplan(*a->GetSubplan()), 3, 1);
        fill(a, 5, 100, may(10), 7);
        fill(c, 2, 20, may(13), 3);
        fill(g, 1, 4, may(16), 1);
    }

    TResListdt collect(const std::function<void(const TPrjCalendar &, TResListdt &)> &collector) const
    {
        TResListdt series;
        collector(net.doc.GetCalendar(), series);
        return series;
    }

    TestNetwork net;
    Tedge *a = nullptr;
    Tedge *c = nullptr;
    Tedge *g = nullptr;
};

TEST_F(NestedPlan, CollectorsAddTheWorksOwnSegmentAndThenEachLevelOfItsSubplan)
{
    // The period is left at 0 to 0, yet the resource case below expects all three segments:
    // collecting goes by the resource and does not filter by these dates.
    const TRecSource_dt key(TRecSource(Steel), 0, 0);
    struct Case
    {
        const char *name;
        std::function<void(const TPrjCalendar &, TResListdt &)> collector;
        std::vector<std::pair<double, double>> expected;
    };
    // The number passed to the planned collector picks the start: 0 as planned, 1 earliest, 2
    // latest. For the latest, each work moves by its own day of float only. C falls on 14 May,
    // which is 10 + 3 + 1; if A's float were passed down as well, it would be 15 May.
    const std::vector<Case> cases = {
        {"planned", [&](const TPrjCalendar &k, TResListdt &s) { a->CollectPlannedUsage(k, 0, s); },
            {{may(10), 100}, {may(13), 20}, {may(16), 4}}},
        {"earliest", [&](const TPrjCalendar &k, TResListdt &s) { a->CollectPlannedUsage(k, 1, s); },
            {{may(10), 100}, {may(13), 20}, {may(16), 4}}},
        {"latest", [&](const TPrjCalendar &k, TResListdt &s) { a->CollectPlannedUsage(k, 2, s); },
            {{may(11), 100}, {may(14), 20}, {may(17), 4}}},
        {"actual", [&](const TPrjCalendar &k, TResListdt &s) { a->CollectActualUsage(k, s); },
            {{may(10), 7}, {may(13), 3}, {may(16), 1}}},
        // A per-day line over one day.
        {"resource", [&](const TPrjCalendar &k, TResListdt &s) { a->CollectSourceUsage(k, s, key); },
            {{may(10), 5}, {may(13), 2}, {may(16), 1}}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(startsAndQuantities(collect(t.collector)), t.expected);
    }
    TResListdt planned = collect([&](const TPrjCalendar &k, TResListdt &s) { a->CollectPlannedUsage(k, 0, s); });
    EXPECT_EQ(planned.GetRecSource().name, QStringLiteral("gcl"));
}

TEST_F(NestedPlan, RestPeriodsPushEachLevelsSegmentsOnFromItsOwningWork)
{
    // The period takes out 11 and 12 May; 13 May is a working day again. G counts three days on
    // from C's new date, 15 May, and so reaches 18 May.
    AddRestPeriod(net.doc, Ttimeintval(may(11), may(13)));
    const auto got
        = startsAndQuantities(collect([&](const TPrjCalendar &k, TResListdt &s) { a->CollectPlannedUsage(k, 0, s); }));
    // C: 10, 13, 14 May are days 0 to 2, so day 3 is 15 May; G counts on from there.
    const std::vector<std::pair<double, double>> expected = {{may(10), 100}, {may(15), 20}, {may(18), 4}};
    EXPECT_EQ(got, expected);
}

TEST_F(NestedPlan, AWorkWithoutTheResourceStillAsksItsSubplan)
{
    // With its list emptied, A gives no segment of its own, but the search must not stop there: C
    // and G still report theirs.
    a->GetWorkData()->EditExtras().resList = TWorkReslist();
    const TRecSource_dt key(TRecSource(Steel), 0, 0);
    const auto got
        = startsAndQuantities(collect([&](const TPrjCalendar &k, TResListdt &s) { a->CollectSourceUsage(k, s, key); }));
    const std::vector<std::pair<double, double>> expected = {{may(13), 2}, {may(16), 1}};
    EXPECT_EQ(got, expected);
}

TEST_F(NestedPlan, SumCountsTheSubplanUnderItsOwnCalendarAndSkipsOnlyTheExcludedWorksOwnTerm)
{
    const TRecSource steel(Steel);
    const TPrjCalendar calendar = net.doc.GetCalendar();
    // Stale sub-plan calendars: the sum must count from the owning works' starts.
    a->GetSubplan()->SetCalendarStartDate(may(1));
    c->GetSubplan()->SetCalendarStartDate(may(1));
    struct Case
    {
        const char *name;
        double from;
        double to;
        const Tedge *excluded;
        double expected;
    };
    // Each term is the daily amount times one day: 5 for A, 2 for C and 1 for G. Excluding a work
    // drops its own term and keeps its sub-plan, so without C the sum is still 5 + 1 with G
    // counted.
    const Case cases[] = {
        {"every work", may(10), may(20), nullptr, 5 + 2 + 1},
        {"without A", may(10), may(20), a, 2 + 1},
        {"without C", may(10), may(20), c, 5 + 1},
        // One day from 13 May holds C only.
        {"13 May", may(13), may(14), nullptr, 2},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_NEAR(a->SumResourceUsage(steel, t.from, t.to, calendar, t.excluded), t.expected, 1e-9);
    }
    // Summing has a lasting effect: it leaves the sub-plan calendars moved to the starts of their
    // owning works, 10 and 13 May in place of 1 May.
    EXPECT_DOUBLE_EQ(a->GetSubplan()->GetStartDate(), may(10));
    EXPECT_DOUBLE_EQ(c->GetSubplan()->GetStartDate(), may(13));
}

TEST_F(NestedPlan, ResourceListHoldsEveryNameOnceThroughTheSubplans)
{
    TRecSource other(QStringLiteral("模板"));
    TWorkRes line;
    line.Assign(other, TWorkRes::Total);
    g->GetWorkData()->EditExtras().resList.Add(line);
    std::vector<TRecSource> resources;
    // C is passed directly and is also reached through A, so its steel is met more than once and
    // must still be listed once. The order is that of first meeting: steel on A, then the resource
    // found only on G.
    CollectResourcesOfWorks({a, c}, resources);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].name, Steel);
    EXPECT_EQ(resources[1].name, QStringLiteral("模板"));
}

TEST_F(NestedPlan, ResourceQuantityMatchesByNameAloneAndIgnoresTheSubplan)
{
    // The other two fields differ from those on A's line; the name alone makes the match. The
    // result is A's own 5, without the 2 and 1 from the works below.
    TRecSource sameName(QStringLiteral("99"), Steel, QStringLiteral("人力"));
    EXPECT_DOUBLE_EQ(a->GetResourceQuantity(sameName), 5.0);
    EXPECT_DOUBLE_EQ(a->GetResourceQuantity(TRecSource(QStringLiteral("模板"))), 0.0);
    a->GetWorkData()->EditExtras().resList = TWorkReslist();
    EXPECT_DOUBLE_EQ(a->GetResourceQuantity(TRecSource(Steel)), 0.0);
}

TEST_F(NestedPlan, QuantitiesGoDownThroughEachWorksFormula)
{
    a->GetWorkData()->SetQuantity(10);
    c->GetWorkData()->EditExtras().gclCal.multiplier = 2;
    c->GetWorkData()->EditExtras().gclCal.addend = 1;
    g->GetWorkData()->EditExtras().gclCal.multiplier = 0.5;
    g->GetWorkData()->EditExtras().gclCal.addend = 0;
    // The order is top down, since G needs the new value of C: 10 * 2 + 1 gives 21 for C, then 21
    // * 0.5 + 0 gives 10.5 for G. A is the source and keeps its 10.
    a->UpdateSubplanQuantities();
    EXPECT_DOUBLE_EQ(c->GetWorkData()->GetQuantity(), 21.0);
    EXPECT_DOUBLE_EQ(g->GetWorkData()->GetQuantity(), 10.5);
    EXPECT_DOUBLE_EQ(a->GetWorkData()->GetQuantity(), 10.0);
}

TEST_F(NestedPlan, DurationFromQuantityTakesTheSubplansSpan)
{
    // From the quantity alone, 100 units at half a day each would give 50 days. The sub-plan takes
    // precedence, and the last check rules that figure out.
    a->GetWorkData()->EditExtras().laodongLiang.SetCapacityValues(1, 0.5);
    a->SetDurationFromQuantity(net.doc);
    EXPECT_DOUBLE_EQ(a->GetDuration(), a->GetSubplan()->GetTotalDuration(false));
    EXPECT_NE(a->GetDuration(), 50.0);
}

TEST(EdgeResources, DurationFromQuantityByKind)
{
    struct Case
    {
        const char *kind;
        double quantity;
        double expected;
    };
    // Half a day a unit for one crew; the work lasts 3 days before.
    const Case cases[] = {
        {"实工作", 8, 4},
        {"里程碑", 8, 4},
        {"虚工作", 8, 3},
        {"辅助工作", 8, 3},
        {"实工作", -5, 0},
    };
    // For the first two kinds the quantity decides, 8 * 0.5 being 4 days. The next two keep the 3
    // days they had. A negative quantity ends at 0 instead of a negative duration.
    for (const Case &t : cases) {
        SCOPED_TRACE(std::string(t.kind) + " " + std::to_string(t.quantity));
        TestNetwork net;
        Tedge *work = net.work(net.node(0), net.node(3), 0, 3);
        net.recalculate();
        Tworkdata *record = work->GetWorkData();
        record->kindText = QString::fromUtf8(t.kind);
        record->SetQuantity(t.quantity);
        record->EditExtras().laodongLiang.SetCapacityValues(1, 0.5);
        work->SetDurationFromQuantity(net.doc);
        EXPECT_DOUBLE_EQ(work->GetDuration(), t.expected);
    }
}

} // namespace

TEST_F(NestedPlan, UsesResourceInPeriodFindsTheWorkOrTheFirstSubplanUser)
{
    const TPrjCalendar calendar = net.doc.GetCalendar();
    // Starting from 1 May, C would fall on 4 May. The expected 13 May shows that the search moves
    // the sub-plan to A's start before looking inside.
    a->GetSubplan()->SetCalendarStartDate(may(1));
    struct Case
    {
        const char *name;
        QString resource;
        double from;
        double to;
        bool steelOnA;
        bool used;
        double date;
    };
    const Case cases[] = {
        {"A's own day", Steel, may(10), may(11), true, true, may(10)},
        // Through the sub-plan, whose calendar is moved to A's start first.
        {"C's day, A without steel", Steel, may(13), may(14), false, true, may(13)},
        {"G's day two levels down", Steel, may(16), may(17), false, true, may(16)},
        // The end at midnight stands for the day before, which A does not reach.
        {"ends where A starts", Steel, may(9), may(10), true, false, -1},
        {"another resource", QStringLiteral("水泥"), may(10), may(11), true, false, -1},
        {"after every work", Steel, may(20), may(21), true, false, -1},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        if (!t.steelOnA)
            a->GetWorkData()->EditExtras().resList = TWorkReslist();
        // The date is reset before each call, so the -1 expected in unused cases proves that a
        // failed search leaves it untouched.
        double date = -1;
        EXPECT_EQ(a->UsesResourceInPeriod(TRecSource_dt(TRecSource(t.resource), t.from, t.to), date, calendar), t.used);
        EXPECT_DOUBLE_EQ(date, t.date);
        // The document asks each of its works alike.
        date = -1;
        EXPECT_EQ(net.doc.IsResourceUsed(TRecSource_dt(TRecSource(t.resource), t.from, t.to), date), t.used);
        EXPECT_DOUBLE_EQ(date, t.date);
        // Puts steel back on A for the next case, as some cases empty its list.
        fill(a, 5, 100, may(10), 7);
    }
}
