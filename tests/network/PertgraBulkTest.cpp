/*
 * Checks operations that touch many works of a network at once: listing the works in progress,
 * drawing the progress line through them, spreading progress from one work, telling a plain chain,
 * adding flow sections, and editing flags, durations, groups and names in bulk. A typical test
 * builds a small network with chain() or TestNetwork, makes one call and reads the works back
 * through the pointers it kept. FakeInsertEdits supplies the insertion step for the flow section
 * tests, and ProgressByScan works out the expected ratios on random networks by a slower search.
 */
#include "NetworkBuilder.h"
#include "NetworkFixture.h"

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkInsertServices.h"
#include "network/PertgraFrameDocument.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

const QString Dummy = QStringLiteral("虚工作");

// The insertion operations done the plain way, with a record of the calls.
class FakeInsertEdits : public TNetworkInsertServices
{
public:
    // One copy of each source work in its order, chained from `node` (or a new node).
    std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double, Tvertex *node, double, const Tpertgra &source) override
    {
        std::vector<Tedge *> works;
        source.CollectEdges(works);
        std::vector<Tedge *> inserted;
        Tvertex *from = node;
        for (const Tedge *work : works) {
            // The first node is made inside the loop, so an empty source adds no stray node to the
            // document.
            if (from == nullptr)
                from = newNode(document, 0.0);
            // Each end node lies one duration after the node before it: two works of 2 days from
            // day 0 end on days 2 and 4.
            Tvertex *to = newNode(document, from->GetTime() + work->GetDuration());
            auto copy = std::make_unique<Tedge>();
            // The copy is a fresh work that takes over the source's work data; its two ends come
            // from the linking below.
            copy->SetWorkData(*work->GetWorkData());
            Tedge *added = document.LinkEdge(from, to, std::move(copy));
            to->AddInEdge(added);
            inserted.push_back(added);
            from = to;
        }
        // The order is that of CollectEdges on the source, so entry i is the copy of source work
        // i, and the tests pair the two chains by index.
        return inserted;
    }

private:
    static Tvertex *newNode(Tpertgra &document, double time)
    {
        // The document takes ownership of the node; the pointer handed back is borrowed.
        auto node = std::make_unique<Tvertex>();
        node->SetTime(time);
        return document.AddVertex(std::move(node));
    }
};

std::vector<Tedge *> DummiesLeaving(const Tvertex *node)
{
    std::vector<Tedge *> dummies;
    for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        if (work->IsDummy())
            dummies.push_back(work);
    return dummies;
}

// Ratios give the share done: 1 is finished, -0.01 is not started, and 0 already counts as in
// progress.
void setRatio(Tedge *work, double ratio)
{
    work->GetWorkData()->SetFinishRatio(ratio);
}

double ratioOf(const Tedge *work)
{
    return work->GetWorkData()->GetFinishRatio();
}

// A chain of works a -> b -> c -> ..., each `duration` long.
std::vector<Tedge *> chain(TestNetwork &net, int count, double duration = 2.0)
{
    // With count 3 and duration 2 the nodes lie on days 0, 2, 4 and 6, and the works w0, w1 and w2
    // start on days 0, 2 and 4.
    std::vector<Tedge *> works;
    Tvertex *from = net.node(0.0);
    for (int i = 0; i < count; ++i) {
        Tvertex *to = net.node(from->GetTime() + duration);
        works.push_back(net.work(from, to, from->GetTime(), duration, QStringLiteral("w%1").arg(i)));
        from = to;
    }
    // Runs once all links are in, so callers begin with a calculated network.
    net.recalculate();
    return works;
}

TEST(PertgraWorksInProgress, LeavesOutFinishedAndUnsetAndOrdersByRowKeepingTheWalk)
{
    TestNetwork net;
    std::vector<Tedge *> works;
    // Read together with `rows` by index: work 1 is finished and work 2 not started, which leaves
    // works 0 and 4 on row 2 and work 3 on row 1.
    const double ratios[] = {0.5, 1.0, -0.01, 0.0, 0.3};
    const int rows[] = {2, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        Tedge *w = net.work(net.node(0.0), net.node(2.0), 0.0, 2.0);
        setRatio(w, ratios[i]);
        w->SetRow(rows[i]);
        works.push_back(w);
    }
    std::vector<Tedge *> found;
    net.doc.CollectWorksInProgress(found);
    // Row 1 comes first, and the tie on row 2 keeps the order in which the works were made, hence
    // 3, 0, 4.
    EXPECT_EQ(found, (std::vector<Tedge *> {works[3], works[0], works[4]}));
}

TEST(PertgraProgress, TheVanguardLineBendsThroughTheWorksInProgressByRow)
{
    TestNetwork net;
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    Tedge *lower = net.work(net.node(0.0), net.node(4.0), 0.0, 4.0);
    Tedge *upper = net.work(net.node(2.0), net.node(8.0), 2.0, 6.0);
    // A finished work gives the line no bend, so two points are expected from three works.
    Tedge *done = net.work(net.node(0.0), net.node(3.0), 0.0, 3.0);
    lower->SetRow(3);
    upper->SetRow(1);
    setRatio(lower, 0.5);
    setRatio(upper, 0.25);
    setRatio(done, 1.0);
    const TPertgraFrameDocument frame(net.doc);
    // The 10 and 20 go into DayOffsetToX and GetWorkRowY below as well, so the expected points
    // share the same base.
    const std::vector<TPosition2D> points = frame.GetProgressPoints(10.0, 20.0);
    ASSERT_EQ(points.size(), 2u);
    // The bend lies at the start plus the share done: 2 + 0.25 * 6 = 3.5 for `upper`, and 0 + 0.5
    // * 4 = 2 for `lower`. The rest days are added after that.
    EXPECT_DOUBLE_EQ(points[0].x, net.doc.DayOffsetToX(10.0, net.doc.AddRestDaysForStart(3.5)));
    EXPECT_DOUBLE_EQ(points[0].y, net.doc.GetWorkRowY(20.0, *upper));
    EXPECT_DOUBLE_EQ(points[1].x, net.doc.DayOffsetToX(10.0, net.doc.AddRestDaysForStart(2.0)));
    EXPECT_DOUBLE_EQ(points[1].y, net.doc.GetWorkRowY(20.0, *lower));
    // The points run down the rows, so row 1 comes before row 3 though `lower` was created first.
    EXPECT_LT(points[0].y, points[1].y);
}

TEST(PertgraProgress, WorksBeforeBecomeCompleteAndWorksAfterNotStarted)
{
    TestNetwork net;
    const std::vector<Tedge *> w = chain(net, 4);
    // A common value that the call never sets itself makes every change, and every work left
    // alone, visible.
    for (Tedge *work : w)
        setRatio(work, 0.2);
    net.doc.SetProgressFrom(w[2], 0.5);
    EXPECT_DOUBLE_EQ(ratioOf(w[0]), 1.0);
    EXPECT_DOUBLE_EQ(ratioOf(w[1]), 1.0);
    EXPECT_DOUBLE_EQ(ratioOf(w[2]), 0.5);
    // Not started is -0.01 rather than 0, because 0 would list the work as in progress.
    EXPECT_DOUBLE_EQ(ratioOf(w[3]), -0.01);
}

TEST(PertgraProgress, RatioOneChangesOnlyTheGivenWork)
{
    TestNetwork net;
    const std::vector<Tedge *> w = chain(net, 3);
    for (Tedge *work : w)
        setRatio(work, 0.2);
    net.doc.SetProgressFrom(w[1], 1.0);
    EXPECT_DOUBLE_EQ(ratioOf(w[0]), 0.2);
    EXPECT_DOUBLE_EQ(ratioOf(w[1]), 1.0);
    EXPECT_DOUBLE_EQ(ratioOf(w[2]), 0.2);
    // A null work is allowed; the call has only to return.
    net.doc.SetProgressFrom(nullptr, 0.5);
}

// The ratios as the search per work set them: a work whose end node reaches the
// start node is complete, one whose start node the end node reaches not started.
void ProgressByScan(Tpertgra &document, Tedge *work, double ratio)
{
    work->GetWorkData()->SetFinishRatio(ratio);
    // Completing a work says nothing about its neighbours, so they keep their ratios.
    if (ratio >= 1.0)
        return;
    // A missing end node counts as not reached. The visited list starts empty for each search, so
    // that one search cannot cut the next one short.
    const auto reaches = [&document, work](Tvertex *from, Tvertex *to) {
        std::vector<Tvertex *> visited;
        return from != nullptr && to != nullptr && document.IsReachable(from, to, work, visited);
    };
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    // The inner walk ends at the given work, so works listed after it under the same start node
    // are not visited. This matters just where a loop runs through that node, since otherwise
    // neither condition below would hold for them.
    for (const auto &node : document.GetVertices())
        for (Tedge *other = node->GetFirstOutEdge(); other != nullptr && other != work;
             other = other->GetNextOutEdge()) {
            // With a negative ratio the work itself has not begun, so the works before it are not
            // forced to complete.
            if (ratio >= 0.0 && (other->GetEndVertex() == start || reaches(other->GetEndVertex(), start)))
                other->GetWorkData()->SetFinishRatio(1.0);
            // Tested second on purpose of order: in a loop a work can lie both before and after
            // the given one, and then -0.01 replaces the 1.0 just set.
            if (other->GetStartVertex() == end || reaches(end, other->GetStartVertex()))
                other->GetWorkData()->SetFinishRatio(-0.01);
        }
}

// Random networks, some with a loop, parallel works and works left unlinked at one
// end: the reach sets give every work the ratio the searches give it.
TEST(PertgraProgress, ReachSetsGiveTheRatiosOfTheSearches)
{
    // The values reach each branch: not started, just begun, partly done, almost done, and
    // complete, where the spreading stops.
    const double ratios[] = {-0.01, 0.0, 0.3, 0.99, 1.0};
    std::mt19937 random(139);
    for (int round = 0; round < 300; ++round) {
        const unsigned seed = unsigned(random());
        // Called twice with the same seed, so work i of one network corresponds to work i of the
        // other and results can be compared by index.
        const auto build = [seed](TestNetwork &net) {
            std::mt19937 r(seed);
            const int n = 2 + int(r() % 12);
            std::vector<Tvertex *> nodes;
            for (int i = 0; i < n; ++i)
                nodes.push_back(net.node(0.0));
            // Each node after the first gets one to three works from nodes of lower index, so
            // there is no loop yet and the list of works cannot be empty. Repeated picks of the
            // same node make parallel works.
            for (int i = 1; i < n; ++i)
                for (int k = int(r() % 3); k >= 0; --k)
                    net.work(nodes[r() % unsigned(i)], nodes[std::size_t(i)], 0, 1);
            // In about a quarter of the networks the last node links to a node picked at random.
            // That closes a loop if the picked node leads to the last one, or is the last one
            // itself.
            if (r() % 4 == 0)
                net.work(nodes[std::size_t(n - 1)], nodes[r() % unsigned(n)], 0, 1);
            std::vector<Tedge *> works;
            for (const auto &node : net.doc.GetVertices())
                for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
                    // 0.5 is not among the ratios tried nor a value the spreading sets, so an
                    // untouched work can be told apart.
                    work->GetWorkData()->SetFinishRatio(0.5);
                    works.push_back(work);
                }
            // Done after collecting, so the work that loses its end node stays in the list and is
            // compared too.
            if (r() % 5 == 0)
                works[r() % works.size()]->SetEndVertex(nullptr);
            return works;
        };
        TestNetwork ref;
        TestNetwork net;
        const std::vector<Tedge *> refWorks = build(ref);
        const std::vector<Tedge *> works = build(net);
        const std::size_t which = random() % works.size();
        const double ratio = ratios[random() % std::size(ratios)];
        ProgressByScan(ref.doc, refWorks[which], ratio);
        net.doc.SetProgressFrom(works[which], ratio);
        // Exact equality is right here, since the ratios are assigned constants and not results of
        // arithmetic.
        for (std::size_t i = 0; i < works.size(); ++i)
            ASSERT_EQ(ratioOf(works[i]), ratioOf(refWorks[i])) << "round " << round << " work " << i;
    }
}

TEST(PertgraSimpleChain, APlainChainIsOne)
{
    TestNetwork net;
    // A network without works is not a chain.
    EXPECT_FALSE(net.doc.IsSimpleWorkChain());
    chain(net, 3);
    EXPECT_TRUE(net.doc.IsSimpleWorkChain());
}

TEST(PertgraSimpleChain, DummyBranchOrSecondStartBreaksIt)
{
    {
        TestNetwork net;
        const std::vector<Tedge *> w = chain(net, 3);
        w[1]->GetWorkData()->SetKindText(Dummy);
        EXPECT_FALSE(net.doc.IsSimpleWorkChain());
    }
    {
        TestNetwork net;
        const std::vector<Tedge *> w = chain(net, 2);
        // A second way from the first node straight to the last, days 0 to 4, makes the network
        // branch.
        net.work(w[0]->GetStartVertex(), w[1]->GetEndVertex(), 0.0, 4.0);
        net.recalculate();
        EXPECT_FALSE(net.doc.IsSimpleWorkChain());
    }
    {
        TestNetwork net;
        const std::vector<Tedge *> w = chain(net, 2);
        // A new start node joins at the middle node, so two works arrive there.
        net.work(net.node(0.0), w[1]->GetStartVertex(), 0.0, 2.0);
        net.recalculate();
        EXPECT_FALSE(net.doc.IsSimpleWorkChain());
    }
}

TEST(PertgraFlowSections, DummiesFollowEveryWorkButTheLast)
{
    TestNetwork net;
    const std::vector<Tedge *> w = chain(net, 3);
    // Both end nodes are noted before the call, because the call links the works anew.
    Tvertex *lastEnd = w[2]->GetEndVertex();
    Tvertex *firstEnd = w[0]->GetEndVertex();
    net.doc.InsertDummiesAfterWorks(w);

    // Three works have four nodes; a new node and a dummy for each of the first two works make six
    // nodes and five works.
    EXPECT_EQ(net.doc.GetVertexCount(), 6);
    EXPECT_EQ(net.doc.GetWorkCount(), 5);
    EXPECT_EQ(w[2]->GetEndVertex(), lastEnd);
    // Every work, the dummies too, has its own order number.
    std::vector<Tedge *> all;
    net.doc.CollectEdges(all);
    std::vector<std::int32_t> numbers;
    for (const Tedge *work : all)
        numbers.push_back(work->GetOrderNo());
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::int32_t> {1, 2, 3, 4, 5}));
    // The first work ends at a new node, from which the dummy reaches its old end.
    Tvertex *joint = w[0]->GetEndVertex();
    EXPECT_NE(joint, firstEnd);
    EXPECT_DOUBLE_EQ(joint->GetTime(), 2.0);
    EXPECT_EQ(joint->GetInDegree(), 1);
    // Still 1: the dummy takes the place of the first work among the arrivals instead of adding to
    // them.
    EXPECT_EQ(firstEnd->GetInDegree(), 1);
    Tedge *dummy = joint->GetFirstOutEdge();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetEndVertex(), firstEnd);
    EXPECT_EQ(dummy->GetRow(), w[0]->GetRow());
}

TEST(PertgraFlowSections, AOneWorkChainAddsNoLinkingDummy)
{
    TestNetwork net;
    const std::vector<Tedge *> previous = chain(net, 1);
    FakeInsertEdits edits;
    const std::vector<Tedge *> section = net.doc.AddFlowSection(previous, previous, 1, true, edits);
    ASSERT_EQ(section.size(), 1u);
    // The one work is both first and last, so there is no inner work to link; the two chains are
    // joined by sharing a node instead.
    EXPECT_EQ(DummiesLeaving(previous[0]->GetEndVertex()).size(), 0u);
    // The previous chain's end node and the section's start node are one node now.
    EXPECT_EQ(previous[0]->GetEndVertex(), section[0]->GetStartVertex());
}

TEST(PertgraFlowSections, OnlyTheInnerWorksAreLinked)
{
    TestNetwork net;
    const std::vector<Tedge *> previous = chain(net, 4);
    FakeInsertEdits edits;
    const std::vector<Tedge *> section = net.doc.AddFlowSection(previous, previous, 1, false, edits);
    ASSERT_EQ(section.size(), 4u);
    // Of four works, indexes 1 and 2 are the inner ones, so the counts are 0, 1 and 1.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(DummiesLeaving(previous[i]->GetEndVertex()).size(), i == 0 ? 0u : 1u) << i;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<Tedge *> links = DummiesLeaving(previous[i + 1]->GetEndVertex());
        ASSERT_EQ(links.size(), 1u);
        Tedge *link = links[0];
        EXPECT_EQ(link->GetStartVertex(), previous[i + 1]->GetEndVertex());
        EXPECT_EQ(link->GetEndVertex(), section[i + 1]->GetStartVertex());
        // The link starts on the day of the node it leaves.
        EXPECT_DOUBLE_EQ(link->GetStartDay(), previous[i + 1]->GetEndVertex()->GetTime());
    }
}

TEST(PertgraBulkUpdates, ExpandedFlagReachesNestedSubplans)
{
    TestNetwork net;
    const std::vector<Tedge *> top = chain(net, 1);
    // Builds three levels, the document, `middle` and `inner`, each subplan created with the plan
    // above it as the argument.
    Tpertgra *middle = top[0]->GetOrCreateSubplan(net.doc);
    NetworkBuilder inMiddle {*middle};
    Tedge *middleWork = inMiddle.Work(inMiddle.Node(0.0), inMiddle.Node(1.0), 1.0);
    Tpertgra *inner = middleWork->GetOrCreateSubplan(*middle);
    NetworkBuilder inInner {*inner};
    Tedge *innerWork = inInner.Work(inInner.Node(0.0), inInner.Node(1.0), 1.0);

    // Set to 0 and then to 1, so the test sees the flag change whatever its initial value is.
    net.doc.SetAllWorksExpanded(0);
    EXPECT_EQ(top[0]->GetExpanded(), 0);
    EXPECT_EQ(middleWork->GetExpanded(), 0);
    EXPECT_EQ(innerWork->GetExpanded(), 0);
    net.doc.SetAllWorksExpanded(1);
    EXPECT_EQ(innerWork->GetExpanded(), 1);
}

TEST(PertgraBulkUpdates, DurationsFromQuantitiesReachSubplans)
{
    TestNetwork net;
    const std::vector<Tedge *> top = chain(net, 2);
    TLaodongLiang labour = top[0]->GetWorkData()->GetLaodongLiang();
    // With capacity 1, 2 units per shift and 1 shift, a quantity of 10 takes 5 days and one of 6
    // takes 3.
    labour.SetCapacityValues(1.0, 1.0);
    labour.unitsPerShift = 2.0;
    labour.shifts = 1.0;
    top[0]->GetWorkData()->SetLaodongLiang(labour);
    top[0]->GetWorkData()->SetQuantity(10.0);
    top[1]->GetWorkData()->SetKindText(QStringLiteral("辅助工作"));
    top[1]->GetWorkData()->SetLaodongLiang(labour);
    top[1]->GetWorkData()->SetQuantity(10.0);
    // The auxiliary work keeps its own duration, but the calculation must still go down into its
    // subplan.
    Tpertgra *plan = top[1]->GetOrCreateSubplan(net.doc);
    NetworkBuilder inPlan {*plan};
    Tedge *sub = inPlan.Work(inPlan.Node(0.0), inPlan.Node(1.0), 1.0);
    sub->GetWorkData()->SetLaodongLiang(labour);
    sub->GetWorkData()->SetQuantity(6.0);

    net.doc.ComputeDurationsFromQuantities();
    EXPECT_DOUBLE_EQ(top[0]->GetDuration(), 5.0);
    EXPECT_DOUBLE_EQ(top[1]->GetDuration(), 2.0); // auxiliary: kept
    EXPECT_DOUBLE_EQ(sub->GetDuration(), 3.0);
}

TEST(PertgraBulkUpdates, GroupsChangeOnlyWhereTheTextMatches)
{
    TestNetwork net;
    const std::vector<Tedge *> w = chain(net, 3);
    w[0]->GetWorkData()->EditExtras().groupName = QStringLiteral("A");
    w[1]->GetWorkData()->EditExtras().groupName = QStringLiteral("B");
    w[2]->GetWorkData()->EditExtras().groupName = QStringLiteral("A");
    // The result is 3 although two works are in group A, so it must not be read as the number of
    // works changed.
    EXPECT_EQ(SetGroupIndexInWorks(w, QStringLiteral("A"), 7, false), 3);
    EXPECT_EQ(w[0]->GetWorkData()->Extras().groupNumber, 7);
    EXPECT_EQ(w[1]->GetWorkData()->Extras().groupNumber, 0);
    EXPECT_EQ(RenameGroupInWorks(w, QStringLiteral("A"), QStringLiteral("C"), false), 3);
    EXPECT_EQ(w[2]->GetGroupText(), QStringLiteral("C"));
    EXPECT_EQ(w[1]->GetGroupText(), QStringLiteral("B"));
    // Only the works passed in are renamed; w[2] keeps its name.
    net.doc.AppendToWorkNames({w[0], w[1]}, QStringLiteral("-2"));
    EXPECT_EQ(w[0]->GetWorkName(), QStringLiteral("w0-2"));
    EXPECT_EQ(w[2]->GetWorkName(), QStringLiteral("w2"));
}

} // namespace
